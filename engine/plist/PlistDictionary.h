#pragma once
// A property-list dictionary: string keys in the order the file lists them. Lookups are by
// key (logarithmic); a key that appears twice keeps its first place and its last value.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/plist/PlistValue.h"

namespace engine {

class PlistDictionary {
public:
    void set(std::string key, PlistValue value);

    // nullptr when the key is missing.
    const PlistValue* find(std::string_view key) const;

    // Typed reads, each with the fallback for a missing key or a value that does not convert
    // (see PlistValue::asInteger and the others). intValue also falls back when the number
    // does not fit an int.
    int intValue(std::string_view key, int fallback = 0) const;
    float floatValue(std::string_view key, float fallback = 0) const;
    bool boolValue(std::string_view key, bool fallback = false) const;
    std::string stringValue(std::string_view key, std::string fallback = {}) const;
    // The numbers of an array (an item that is not a number reads as 0, so positions hold);
    // empty when the key is missing or not an array.
    std::vector<float> floatArray(std::string_view key) const;
    // nullptr when missing or of another kind.
    const PlistArray* arrayValue(std::string_view key) const;
    const PlistDictionary* dictionaryValue(std::string_view key) const;

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    // In file order.
    std::vector<std::string> keys() const;
    const std::vector<std::pair<std::string, PlistValue>>& entries() const { return entries_; }

private:
    std::vector<std::pair<std::string, PlistValue>> entries_;
    std::map<std::string, std::size_t, std::less<>> index_;  // key -> place in entries_
};

}  // namespace engine
