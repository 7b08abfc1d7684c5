/*
 * Checks JSON string quoting against a table of input and expected output; each row runs as a test
 * of its own, and the expected text includes the surrounding quotes.
 */
#include "engine/base/Json.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Quoting {
    const char* label;
    std::string text;
    std::string json;
};

const Quoting quotings[] = {
    {"plain", "tap.wav", R"("tap.wav")"},
    {"empty", "", R"("")"},
    {"quote_and_backslash", R"(say "a\b")", R"("say \"a\\b\"")"},
    {"short_escapes", "1\n2\t3\r4\b5\f6", R"("1\n2\t3\r4\b5\f6")"},
    {"other_controls_as_u00xx", std::string("\x01\x1b\x1f", 3), R"("\u0001\u001b\u001f")"},
    {"nul_inside", std::string("a\0b", 3), R"("a\u0000b")"},
    {"utf8_and_delete_pass_through", "开始\x7f", "\"开始\x7f\""},
};

// GoogleTest finds this overload by the argument's type and prints the label for a row instead of
// the struct's raw bytes.
void PrintTo(const Quoting& q, std::ostream* os) { *os << q.label; }

class JsonQuoted : public ::testing::TestWithParam<Quoting> {};

TEST_P(JsonQuoted, EscapesWhatJsonForbidsInAString) { EXPECT_EQ(engine::json::quoted(GetParam().text), GetParam().json); }

INSTANTIATE_TEST_SUITE_P(Texts, JsonQuoted, ::testing::ValuesIn(quotings),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
