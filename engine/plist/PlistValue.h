#pragma once
// One value of a property list (a song file, a particle definition), read once into our own
// types so that no libplist object outlives the parse. Values are immutable and cheap to copy:
// arrays and dictionaries are shared, not duplicated.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class PlistValue;
class PlistDictionary;

using PlistArray = std::vector<PlistValue>;
using PlistData = std::vector<std::uint8_t>;

// A <date>: seconds since 2001-01-01 00:00:00 UTC, as property lists count them.
struct PlistDate {
    double secondsSince2001 = 0;
    bool operator==(const PlistDate&) const = default;
};

class PlistValue {
public:
    enum class Kind { none, integer, real, boolean, string, date, data, array, dictionary };

    PlistValue() = default;  // Kind::none: every as... answers "no"
    static PlistValue integer(long long value);
    static PlistValue real(double value);
    static PlistValue boolean(bool value);
    static PlistValue string(std::string value);
    static PlistValue date(PlistDate value);
    static PlistValue data(PlistData bytes);
    static PlistValue array(PlistArray items);
    static PlistValue dictionary(PlistDictionary entries);

    Kind kind() const;

    // Song files store note numbers sometimes as <integer>, sometimes as <string> or <real>,
    // so the readers convert where the meaning is clear and say nullopt where it is not:
    // integers as they are; reals truncated toward zero (nullopt when out of range);
    // booleans 0 or 1; strings that hold a whole decimal number with an optional sign and
    // surrounding white space ("23", " -4 "; not "23abc", "2.5" or "").
    std::optional<long long> asInteger() const;
    // Numbers (booleans 0 or 1) and strings that hold a finite decimal number.
    std::optional<double> asReal() const;
    // Booleans; numbers (non-zero is true); strings "true"/"yes"/"1" and "false"/"no"/"0",
    // in any case.
    std::optional<bool> asBool() const;
    // Strings; numbers in their shortest text form ("23", "23.9"); booleans "true"/"false".
    std::optional<std::string> asString() const;
    std::optional<PlistDate> asDate() const;
    const PlistData* asData() const;
    const PlistArray* asArray() const;
    const PlistDictionary* asDictionary() const;

private:
    using Storage = std::variant<std::monostate, long long, double, bool, std::string, PlistDate,
                                 std::shared_ptr<const PlistData>, std::shared_ptr<const PlistArray>,
                                 std::shared_ptr<const PlistDictionary>>;
    explicit PlistValue(Storage storage) : storage_(std::move(storage)) {}

    Storage storage_;
};

}  // namespace engine
