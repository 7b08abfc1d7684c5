/*
 * Carries typed reads and writes of settings to the engine's store, passing each key's name and,
 * for reads and records, its fallback. The overloads without a store argument fetch the director's
 * store and otherwise do the same work as those that are handed one. Keys that exist once per mode
 * or column are built on demand from their number.
 */
#include "framework/StoredKeys.h"

#include "engine/scene/Director.h"
#include "engine/store/Store.h"

namespace keys {

namespace {
// Asked of the director on each call, so no reference to a store is kept here.
engine::Store& store() { return engine::Director::instance().store(); }
}  // namespace

// The built text is the stored name itself: mode 3 gives "beginnerMode3_v4_12". Changing a prefix
// or suffix points at a different entry, and the player's earlier value is no longer found.
BoolKey beginnerMode(int mode) { return {"beginnerMode" + std::to_string(mode) + "_v4_12", true}; }
IntKey columnKey(int column) { return {"columnKey" + std::to_string(column), 0}; }
IntKey playNumberMode(int mode) { return {"playNumberMode" + std::to_string(mode) + "_v4_12", 0}; }
IntKey bestNumMode(int mode) { return {"bestNumMode" + std::to_string(mode), 0}; }

const char* typeOf(std::string_view name) {
    for (const BoolKey* key : {&isLogoOn, &beginner, &beginnerColorSelect, &pingFen, &isRight})
        if (key->name == name) return "bool";
    for (const IntKey* key : {&soundMode, &songNumber, &tilesColorNum, &pageNum, &bestLevelMode6})
        if (key->name == name) return "int";
    for (const FloatKey* key : {&bestTime, &bestTimeColorful, &bestTimeMode15, &bestSpeedMode4})
        if (key->name == name) return "float";
    // Names with a mode number are rebuilt for modes 1 to 20 and compared whole. bestLevelMode6
    // and bestTimeMode15 do not follow these patterns, so they stand in the lists above.
    for (int mode = 1; mode <= 20; ++mode) {
        if (beginnerMode(mode).name == name) return "bool";
        if (playNumberMode(mode).name == name || bestNumMode(mode).name == name) return "int";
    }
    return nullptr;
}

bool read(const BoolKey& key) { return read(store(), key); }
int read(const IntKey& key) { return read(store(), key); }
float read(const FloatKey& key) { return read(store(), key); }
void write(const BoolKey& key, bool value) { write(store(), key, value); }
void write(const IntKey& key, int value) { write(store(), key, value); }
// Goes straight to the store, as there is no float overload of write that takes one.
void write(const FloatKey& key, float value) { store().writeFloat(key.name, value); }

engine::Kept<int> writeIfBetter(const IntKey& key, int value, engine::Better better, const engine::Entries& withIt) {
    return writeIfBetter(store(), key, value, better, withIt);
}
engine::Kept<float> writeIfBetter(const FloatKey& key, float value, engine::Better better,
                                  const engine::Entries& withIt) {
    return writeIfBetter(store(), key, value, better, withIt);
}

bool read(engine::Store& store, const BoolKey& key) { return store.readBool(key.name, key.fallback); }
int read(engine::Store& store, const IntKey& key) { return store.readInt(key.name, key.fallback); }
float read(engine::Store& store, const FloatKey& key) { return store.readFloat(key.name, key.fallback); }
void write(engine::Store& store, const BoolKey& key, bool value) { store.writeBool(key.name, value); }
void write(engine::Store& store, const IntKey& key, int value) { store.writeInt(key.name, value); }
engine::Kept<int> writeIfBetter(engine::Store& store, const IntKey& key, int value, engine::Better better,
                                const engine::Entries& withIt) {
    // The comparison happens inside the store, so the fallback has to travel with the value. The
    // key does not say which direction is better; each caller must pass the one that suits the
    // record.
    return store.writeIntIfBetter(key.name, value, key.fallback, better, withIt);
}
engine::Kept<float> writeIfBetter(engine::Store& store, const FloatKey& key, float value, engine::Better better,
                                  const engine::Entries& withIt) {
    return store.writeFloatIfBetter(key.name, value, key.fallback, better, withIt);
}

}  // namespace keys
