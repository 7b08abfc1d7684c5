/*
 * Passes the game's reads and writes to the real store and keeps in known_ the type and text of
 * what the game last saw or wrote for each key. A read that differs from that goes to the recorder
 * as a line; a write only updates known_, because a replay makes the same write itself. knownLines
 * turns the map into the store lines a marked run starts with.
 */
#include "engine/host/replay/RecordingStore.h"

#include <cstring>
#include <variant>

#include "engine/host/replay/Command.h"
#include "engine/host/replay/Recorder.h"

namespace engine::replay {
namespace {

std::string text(bool v) { return v ? "true" : "false"; }
std::string text(int v) { return std::to_string(v); }
std::string text(float v) { return formatNumber(v); }
// These are string literals, as they must be: known_ keeps the bare pointer, not a copy of the
// characters.
const char* typeName(bool) { return "bool"; }
const char* typeName(int) { return "int"; }
const char* typeName(float) { return "float"; }

}  // namespace

void RecordingStore::read(const std::string& key, const char* type, const std::string& value) {
    auto it = known_.find(key);
    // Type and text must both match. A key read as an int and then as a float is recorded again,
    // even if both have the same text.
    if (it != known_.end() && std::strcmp(it->second.first, type) == 0 && it->second.second == value) return;
    known_[key] = {type, value};
    recorder_.storedValue(key, type, value);
}

void RecordingStore::wrote(const std::string& key, const char* type, const std::string& value) {
    known_[key] = {type, value};
}

bool RecordingStore::readBool(const std::string& key, bool fallback) {
    // The value recorded is the one the game got, fallback included, so a key missing from the
    // store is replayed with the fallback's value.
    const bool v = store_.readBool(key, fallback);
    read(key, "bool", text(v));
    return v;
}

int RecordingStore::readInt(const std::string& key, int fallback) {
    const int v = store_.readInt(key, fallback);
    read(key, "int", text(v));
    return v;
}

float RecordingStore::readFloat(const std::string& key, float fallback) {
    const float v = store_.readFloat(key, fallback);
    read(key, "float", text(v));
    return v;
}

void RecordingStore::writeBool(const std::string& key, bool value) {
    store_.writeBool(key, value);
    wrote(key, "bool", text(value));
}

void RecordingStore::writeInt(const std::string& key, int value) {
    store_.writeInt(key, value);
    wrote(key, "int", text(value));
}

void RecordingStore::writeFloat(const std::string& key, float value) {
    store_.writeFloat(key, value);
    wrote(key, "float", text(value));
}

std::string RecordingStore::knownLines() const {
    std::string lines;
    for (const auto& [key, known] : known_) {
        appendCommand(lines, Command::stored(key, known.first, known.second));
        lines += '\n';
    }
    return lines;
}

void RecordingStore::wrote(const Entries& entries) {
    // The lambda is generic, so the type held in each entry picks the matching typeName and text.
    for (const Entry& e : entries) std::visit([&](auto v) { wrote(e.key, typeName(v), text(v)); }, e.value);
}

// The old value has to be noted before the new one, or known_ would already hold the new one and
// the comparison would be wrong. If the game knew 10, kept.stored is 12 and a value of 15 was
// written, a line for 12 is recorded, then known_ holds 15 and the recorder is told 15 was
// reached. When nothing was written, only the read counts.
template <class T>
Kept<T> RecordingStore::noted(const std::string& key, T value, const Entries& withIt, const Kept<T>& kept) {
    read(key, typeName(value), text(kept.stored));
    if (kept.written) {
        wrote(key, typeName(value), text(value));
        recorder_.reached(key, typeName(value), text(value));
        wrote(withIt);
    }
    return kept;
}

Kept<int> RecordingStore::writeIntIfBetter(const std::string& key, int value, int fallback, Better better,
                                           const Entries& withIt) {
    // The store's comparison runs as the argument, so it is over before noted looks at its result.
    return noted(key, value, withIt, store_.writeIntIfBetter(key, value, fallback, better, withIt));
}

Kept<float> RecordingStore::writeFloatIfBetter(const std::string& key, float value, float fallback, Better better,
                                               const Entries& withIt) {
    return noted(key, value, withIt, store_.writeFloatIfBetter(key, value, fallback, better, withIt));
}

}  // namespace engine::replay
