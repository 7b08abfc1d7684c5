#pragma once
// JSON string literals for what the headless driver prints: the scene dump and the sounds
// played. Names and texts come from content files, so anything may be in them.

#include <string>
#include <string_view>

namespace engine::json {

// Appends `text` in double quotes. Quotes, backslashes and every control character below 0x20
// are escaped (\n, \t, \r, \b, \f, else \u00XX), so the line stays valid JSON whatever the
// text holds; UTF-8 passes through as it is.
void appendQuoted(std::string& out, std::string_view text);

inline std::string quoted(std::string_view text) {
    std::string out;
    appendQuoted(out, text);
    return out;
}

}  // namespace engine::json
