// Property-list bytes (songs and particle definitions both load through this parser), with
// every value read back through each of the typed readers.

#include <cstdint>

#include "engine/plist/PlistDictionary.h"
#include "engine/plist/PlistFile.h"

namespace {

void readAll(const engine::PlistValue& value);

void readAll(const engine::PlistDictionary& dictionary) {
    for (const auto& [key, value] : dictionary.entries()) {
        readAll(value);
        dictionary.intValue(key);
        dictionary.floatArray(key);
    }
}

void readAll(const engine::PlistValue& value) {
    value.asInteger();
    value.asReal();
    value.asBool();
    value.asString();
    if (const engine::PlistArray* items = value.asArray())
        for (const engine::PlistValue& item : *items) readAll(item);
    if (const engine::PlistDictionary* inner = value.asDictionary()) readAll(*inner);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const auto dictionary = engine::parsePlistDictionary({data, size})) readAll(*dictionary);
    return 0;
}
