/*
 * Stores entries in a vector, in the order they were first set, beside a map from each key to its
 * place in that vector. Only set changes the two, and it must keep them in step, since find trusts
 * the stored place without checking it. The typed reads look their value up through find, then
 * convert it or fall back.
 */
#include "engine/plist/PlistDictionary.h"

#include <limits>

namespace engine {

void PlistDictionary::set(std::string key, PlistValue value) {
    if (const auto found = index_.find(key); found != index_.end()) {
        entries_[found->second].second = std::move(value);
        return;
    }
    // The index goes first because the next line moves key away. The size before the append is the
    // place the new entry will take, 0 for the first.
    index_.emplace(key, entries_.size());
    entries_.emplace_back(std::move(key), std::move(value));
}

// The pointer leads into entries_, so a later set that adds a key may move the storage and leave
// it dangling.
const PlistValue* PlistDictionary::find(std::string_view key) const {
    const auto found = index_.find(key);
    return found == index_.end() ? nullptr : &entries_[found->second].second;
}

int PlistDictionary::intValue(std::string_view key, int fallback) const {
    const PlistValue* value = find(key);
    const std::optional<long long> number = value ? value->asInteger() : std::nullopt;
    // The range is tested while the number is still a long long: 3000000000 would come out of the
    // cast as a different number.
    if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
        return fallback;
    return static_cast<int>(*number);
}

float PlistDictionary::floatValue(std::string_view key, float fallback) const {
    const PlistValue* value = find(key);
    const std::optional<double> number = value ? value->asReal() : std::nullopt;
    return number ? static_cast<float>(*number) : fallback;
}

bool PlistDictionary::boolValue(std::string_view key, bool fallback) const {
    const PlistValue* value = find(key);
    return value ? value->asBool().value_or(fallback) : fallback;
}

std::string PlistDictionary::stringValue(std::string_view key, std::string fallback) const {
    const PlistValue* value = find(key);
    std::optional<std::string> text = value ? value->asString() : std::nullopt;
    return text ? std::move(*text) : std::move(fallback);
}

// A missing key and an empty array look the same to the caller.
std::vector<float> PlistDictionary::floatArray(std::string_view key) const {
    std::vector<float> numbers;
    if (const PlistArray* items = arrayValue(key)) {
        numbers.reserve(items->size());
        for (const PlistValue& item : *items) numbers.push_back(static_cast<float>(item.asReal().value_or(0)));
    }
    return numbers;
}

const PlistArray* PlistDictionary::arrayValue(std::string_view key) const {
    const PlistValue* value = find(key);
    return value ? value->asArray() : nullptr;
}

const PlistDictionary* PlistDictionary::dictionaryValue(std::string_view key) const {
    const PlistValue* value = find(key);
    return value ? value->asDictionary() : nullptr;
}

std::vector<std::string> PlistDictionary::keys() const {
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (const auto& entry : entries_) names.push_back(entry.first);
    return names;
}

}  // namespace engine
