#pragma once
// The headless driver's command language, one command a line. A replay is written in it too:
// `seed`, `lang`, `mode`, `record`, `start`, `random` and `store` set a session up, then
// `tick` and the player's input follow.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Geometry.h"

namespace engine::replay {

// Longer lines are refused unread, so a stray binary file cannot make the reader allocate.
inline constexpr std::size_t kMaxLineLength = 1024;
// The random generator's state has 48 bits.
inline constexpr long kRandomStates = 1L << 48;
// An hour of ticks: a typo in a count must not run a script for days.
inline constexpr long kMaxTicksPerCommand = 216000;

struct Command {
    enum class Kind {
        Tick, Down, Move, Up, Tap, Key, KeyUp, Pad, PadUp, Background, Foreground, Unfocus,  // time and the player
        Seed, Lang, Mode, Record, Start, Random, StoreWrite,                               // the session's start
        StoreRead, Shot, Dump, Sounds, Quit,                                               // automation only
    };
    Kind kind = Kind::Quit;
    long number = 0;  // ticks, the seed, the random state
    Vec2 at;          // touches, design units
    int id = 0;       // touches
    std::string name;   // the language, mode, key, stored key or file
    std::string type;   // StoreWrite, Record: bool, int or float
    std::string value;  // StoreWrite, Record, as text

    static Command of(Kind kind) {
        Command c;
        c.kind = kind;
        return c;
    }
    static Command counted(Kind kind, long number) {
        Command c = of(kind);
        c.number = number;
        return c;
    }
    static Command touch(Kind kind, Vec2 at, int id) {
        Command c = of(kind);
        c.at = at;
        c.id = id;
        return c;
    }
    static Command named(Kind kind, std::string name) {
        Command c = of(kind);
        c.name = std::move(name);
        return c;
    }
    static Command stored(std::string key, std::string type, std::string value, Kind kind = Kind::StoreWrite) {
        Command c = named(kind, std::move(key));
        c.type = std::move(type);
        c.value = std::move(value);
        return c;
    }

    // What recordings are made of.
    bool isReplayable() const;
    // Allowed only before the game starts.
    bool isSetUp() const {
        return kind == Kind::Seed || kind == Kind::Lang || kind == Kind::Mode || kind == Kind::Record ||
               kind == Kind::Start || kind == Kind::Random;
    }
    // The game must be running for it.
    bool needsGame() const;
};

// Nullopt either for a blank line or a comment (error left empty) or for a malformed line
// (error says why).
std::optional<Command> parseCommand(std::string_view line, std::string& error);

// The word a command's line begins with.
const char* commandWord(Command::Kind kind);

// One line, without its newline, that parseCommand reads back to the same command.
std::string formatCommand(const Command& command);
// The same line added to `out`, which a recorder reuses.
void appendCommand(std::string& out, const Command& command);

// Numbers as replays write them: the shortest text that reads back to the same float.
std::string formatNumber(float value);

}  // namespace engine::replay
