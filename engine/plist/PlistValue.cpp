/*
 * Builds property-list values and converts them on request into the type a caller asks for. The
 * factories fill one variant, and every reader inspects that variant without changing it, so calls
 * may come in any order. Scalar readers visit the variant and answer nullopt for kinds they cannot
 * convert; numbers held as text go through the parsing helpers first. Bytes, arrays and
 * dictionaries sit behind shared pointers to const, so copies of a value share one block.
 */
#include "engine/plist/PlistValue.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "engine/plist/PlistDictionary.h"

namespace engine {
namespace {

// The result is a view into the caller's text, so it must not outlive it. For " -4 " the first
// kept index is 1 and the last is 2, giving a length of 2 and "-4".
std::string_view trimmed(std::string_view text) {
    constexpr std::string_view space = " \t\n\r\f\v";
    const std::size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// from_chars takes '-' but not '+'; a leading '+' is fine as long as a digit follows.
std::string_view withoutPlus(std::string_view text) {
    // "+-4" keeps its plus and so fails to parse; stripping it would let it through as -4. A lone
    // "+" fails as well.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

std::optional<long long> wholeNumber(std::string_view text) {
    text = withoutPlus(trimmed(text));
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing must reach the end of the text: "23abc" stops at 'a' and "2.5" at the point, so both
    // are refused. A number too big for long long sets ec.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::optional<double> decimalNumber(std::string_view text) {
    text = withoutPlus(trimmed(text));
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan", which the finite check turns away. An exponent is
    // accepted, so "1e3" gives 1000.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Folds only `a`, and only ASCII letters, so `b` must already be lower case.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char x = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (x != b[i]) return false;
    }
    return true;
}

// Merges several lambdas into one visitor. A lambda naming the exact type wins over the generic
// `const auto&` one, which therefore catches just the remaining kinds.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

PlistValue PlistValue::integer(long long value) { return PlistValue(Storage(value)); }
PlistValue PlistValue::real(double value) { return PlistValue(Storage(value)); }
PlistValue PlistValue::boolean(bool value) { return PlistValue(Storage(value)); }
PlistValue PlistValue::string(std::string value) { return PlistValue(Storage(std::move(value))); }
PlistValue PlistValue::date(PlistDate value) { return PlistValue(Storage(value)); }
// The bytes are moved into a block that is const from then on, which is what makes sharing it
// between copies harmless.
PlistValue PlistValue::data(PlistData bytes) {
    return PlistValue(Storage(std::make_shared<const PlistData>(std::move(bytes))));
}
PlistValue PlistValue::array(PlistArray items) {
    return PlistValue(Storage(std::make_shared<const PlistArray>(std::move(items))));
}
PlistValue PlistValue::dictionary(PlistDictionary entries) {
    return PlistValue(Storage(std::make_shared<const PlistDictionary>(std::move(entries))));
}

// A new kind must take the same position in both lists, or values report the wrong kind.
PlistValue::Kind PlistValue::kind() const {
    // The order of the alternatives in Storage is the order of Kind.
    return static_cast<Kind>(storage_.index());
}

std::optional<long long> PlistValue::asInteger() const {
    return std::visit(Overloaded{
                          [](long long v) -> std::optional<long long> { return v; },
                          [](double v) -> std::optional<long long> {
                              // -2^63 and 2^63 are exact as doubles; a long long holds [-2^63, 2^63).
                              const double t = std::trunc(v);
                              // The range test comes before the cast because casting an
                              // out-of-range double is undefined. NaN fails both comparisons, so
                              // the negated form catches it too. -2.7 truncates to -2 and passes.
                              if (!(t >= -9223372036854775808.0 && t < 9223372036854775808.0))
                                  return std::nullopt;  // out of range, or NaN
                              return static_cast<long long>(t);
                          },
                          [](bool v) -> std::optional<long long> { return v ? 1 : 0; },
                          [](const std::string& v) { return wholeNumber(v); },
                          [](const auto&) -> std::optional<long long> { return std::nullopt; },
                      },
                      storage_);
}

// Integers beyond 2^53 may be rounded. A stored real is returned as it is, even infinite or NaN,
// whereas text must be finite.
std::optional<double> PlistValue::asReal() const {
    return std::visit(Overloaded{
                          [](long long v) -> std::optional<double> { return static_cast<double>(v); },
                          [](double v) -> std::optional<double> { return v; },
                          [](bool v) -> std::optional<double> { return v ? 1.0 : 0.0; },
                          [](const std::string& v) { return decimalNumber(v); },
                          [](const auto&) -> std::optional<double> { return std::nullopt; },
                      },
                      storage_);
}

// Text is stricter than numbers: integer 2 is true, but the string "2" gives nullopt.
std::optional<bool> PlistValue::asBool() const {
    return std::visit(Overloaded{
                          [](long long v) -> std::optional<bool> { return v != 0; },
                          [](double v) -> std::optional<bool> { return v != 0; },
                          [](bool v) -> std::optional<bool> { return v; },
                          [](const std::string& v) -> std::optional<bool> {
                              const std::string_view t = trimmed(v);
                              for (const char* yes : {"true", "yes", "1"})
                                  if (equalsIgnoringCase(t, yes)) return true;
                              for (const char* no : {"false", "no", "0"})
                                  if (equalsIgnoringCase(t, no)) return false;
                              return std::nullopt;
                          },
                          [](const auto&) -> std::optional<bool> { return std::nullopt; },
                      },
                      storage_);
}

std::optional<std::string> PlistValue::asString() const {
    return std::visit(Overloaded{
                          [](long long v) -> std::optional<std::string> { return std::to_string(v); },
                          [](double v) -> std::optional<std::string> {
                              // The shortest form of a double needs at most 24 characters, as in
                              // "-2.2250738585072014e-308", so the conversion always fits.
                              // to_chars writes no terminating NUL, hence the string is built from
                              // the end pointer.
                              char text[32];
                              const auto result = std::to_chars(text, text + sizeof text, v);
                              return std::string(text, result.ptr);
                          },
                          [](bool v) -> std::optional<std::string> { return v ? "true" : "false"; },
                          [](const std::string& v) -> std::optional<std::string> { return v; },
                          [](const auto&) -> std::optional<std::string> { return std::nullopt; },
                      },
                      storage_);
}

std::optional<PlistDate> PlistValue::asDate() const {
    if (const PlistDate* date = std::get_if<PlistDate>(&storage_)) return *date;
    return std::nullopt;
}

// The pointer is borrowed: it stays good only while this value or a copy of it still holds the
// block.
const PlistData* PlistValue::asData() const {
    const auto* data = std::get_if<std::shared_ptr<const PlistData>>(&storage_);
    return data ? data->get() : nullptr;
}

const PlistArray* PlistValue::asArray() const {
    const auto* array = std::get_if<std::shared_ptr<const PlistArray>>(&storage_);
    return array ? array->get() : nullptr;
}

// Gives nullptr for any other kind, with no conversion tried.
const PlistDictionary* PlistValue::asDictionary() const {
    const auto* dictionary = std::get_if<std::shared_ptr<const PlistDictionary>>(&storage_);
    return dictionary ? dictionary->get() : nullptr;
}

}  // namespace engine
