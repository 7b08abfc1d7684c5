#pragma once
// Every key the game keeps in the settings store, with its type and the default a read
// yields. All reads and writes go through here.

#include <optional>
#include <string>
#include <string_view>

#include "engine/store/Store.h"

namespace keys {

template <class T>
struct Key {
    std::string name;
    T fallback;
};
using BoolKey = Key<bool>;
using IntKey = Key<int>;
using FloatKey = Key<float>;

// Preferences.
inline const IntKey soundMode{"soundMode", 1};          // 1 piano, 2 click, anything else silent
inline const IntKey tilesColorNum{"tilesColorNum", 0};  // index into the tile colour table
inline const IntKey effectsVolume{"effectsVolume", 100};  // percent, in steps of 10 (framework/EffectsVolume.h)
inline const IntKey songNumber{"songNumber", 0};        // the song of every run (framework/Songs.h), 0 drawn

// The window as the program last closed it: its frame's place and size when windowed (a width
// of 0: none kept yet), and whether it covered its display.
inline const IntKey windowX{"windowX", 0};
inline const IntKey windowY{"windowY", 0};
inline const IntKey windowWidth{"windowWidth", 0};
inline const IntKey windowHeight{"windowHeight", 0};
inline const BoolKey fullscreen{"fullscreen", false};

// The keys of a board's four columns, left to right, by the key's number (engine::Key::codeOf);
// 0 (none chosen) for D F J K.
IntKey columnKey(int column);  // "columnKey<N>", N = 1 to 4

// Hand-over to the menu, consumed once by it.
inline const IntKey pageNum{"pageNum", 1};  // 2 = mode grid, anything else = title page
inline const BoolKey isLogoOn{"isLogoOn", true};

// First visits and counters.
inline const BoolKey beginner{"beginner_v4_12", true};
inline const BoolKey beginnerColorSelect{"beginnerColorSelect_v4_12", true};
BoolKey beginnerMode(int mode);    // "beginnerMode<N>_v4_12", N = 1 (Classic) to 20
IntKey playNumberMode(int mode);   // "playNumberMode<N>_v4_12": how often mode N was opened

// The player chose to rate the game.
inline const BoolKey pingFen{"PingFen_v4_12", false};

// Which side Side mode enters from; written, not read.
inline const BoolKey isRight{"isRight", true};

// Records. Times: lower is better and 600 means none yet. Counts and rates: higher is better.
inline const FloatKey bestTime{"bestTime", 600};
inline const FloatKey bestTimeColorful{"bestTimeColorful", 600};
inline const FloatKey bestTimeMode15{"bestTimeMode15", 600};
inline const FloatKey bestSpeedMode4{"bestSpeedMode4", 0};
IntKey bestNumMode(int mode);  // "bestNumMode<N>"
inline const IntKey bestLevelMode6{"bestLevelMode6", 1};

// The type a key above is kept as ("bool", "int", "float"); null for a key not listed here.
const char* typeOf(std::string_view name);

bool read(const BoolKey& key);
int read(const IntKey& key);
float read(const FloatKey& key);
void write(const BoolKey& key, bool value);
void write(const IntKey& key, int value);
void write(const FloatKey& key, float value);

// A record's write: `value` is stored only when it is strictly better than the stored one,
// read and written in one step of the store (see engine::Store).
// `withIt` is written in the same step, and only when `value` is.
engine::Kept<int> writeIfBetter(const IntKey& key, int value, engine::Better better, const engine::Entries& withIt = {});
engine::Kept<float> writeIfBetter(const FloatKey& key, float value, engine::Better better,
                                  const engine::Entries& withIt = {});

// The same, in a store handed in rather than the host's.
bool read(engine::Store& store, const BoolKey& key);
int read(engine::Store& store, const IntKey& key);
float read(engine::Store& store, const FloatKey& key);
void write(engine::Store& store, const BoolKey& key, bool value);
void write(engine::Store& store, const IntKey& key, int value);
engine::Kept<int> writeIfBetter(engine::Store& store, const IntKey& key, int value, engine::Better better,
                                const engine::Entries& withIt = {});
engine::Kept<float> writeIfBetter(engine::Store& store, const FloatKey& key, float value, engine::Better better,
                                  const engine::Entries& withIt = {});

}  // namespace keys
