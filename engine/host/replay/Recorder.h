#pragma once
// Writes a session down as the driver's commands while it is played: its seed, then each
// input with the ticks that passed before it, and whatever the game read from the store that
// a replay must find there too. Nothing happens per tick: ticks are counted from the
// director's tick count whenever a line is written.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/host/replay/Command.h"
#include "engine/input/HostInput.h"

namespace engine::replay {

// What is kept in memory (the session, or the run since its start was marked) stops being
// kept past this (a day of tapping; moving a finger adds a line per event).
inline constexpr std::size_t kMaxKeptBytes = 16u << 20;

class Recorder final : public InputWatcher {
public:
    // Each line goes to `file` as it comes; null (with `error`) when it cannot be created.
    static std::unique_ptr<Recorder> toFile(const std::filesystem::path& file, std::string& error);
    // The session stays in memory, so that a run of it can be kept (keepRun).
    static std::unique_ptr<Recorder> inMemory();
    ~Recorder() override;

    // At launch, with the session's first seed: the first lines (seed, then the language the
    // game speaks), and tick 0.
    void begin(long seed);
    bool begun() const { return begun_; }

    // The game read `value` under `key` (as `type`: bool, int or float).
    void storedValue(const std::string& key, const char* type, const std::string& value);

    // A run's screen is about to be built: a run kept later holds only what comes
    // from here, after `storeLines` (what the game knows of the store now), the seed and the
    // state of the random numbers now. What came before is no longer kept.
    void markRunStart(std::string storeLines);

    // A conditional write stored `value` under `key`: the result a kept run reaches.
    void reached(const std::string& key, const char* type, const std::string& value);

    void touch(TouchPhase phase, const TouchDispatcher::Point& point) override;
    void key(const std::string& name, bool down) override;
    void background(bool entered) override;
    void focusLost() override;
    void pad(const std::string& button, bool down) override;

    // Keeps the session up to now (from the last run's start when one was marked, else from
    // the beginning) as replays/<name>.txt in the writable folder (atomically), its `mode`
    // and `start` lines naming `name`, and `ticksAfter` more ticks at its end, for what the
    // game goes on showing. Its `record` line names the last value reached, so that a replay
    // the store has moved past (a kill between the two writes, another copy's better run) is
    // not taken for the one that reached it (see setAsideUnmatchedReplays). Between two steps
    // of play (Director::setStepEnd), so that the input that led here is written down. The
    // file kept; none when it could not be written, or when this session cannot keep one (only
    // a session kept in memory can).
    std::optional<std::filesystem::path> keepRun(const std::string& name, long ticksAfter);

    // The ticks since the last line: a file written as it goes ends with them. Before the
    // director is reset, which forgets its ticks.
    void finish();

private:
    Recorder() = default;
    // `input`: the player's, which the watcher is told of once the game has had it.
    void write(const Command& command, bool input = false);
    void append(const std::string& line);
    // The set-up lines: seed, the mode and the record reached when given, language.
    std::string header(const std::optional<std::string>& mode) const;
    // Adds the tick lines from the last one written up to `ticks` (the director's count);
    // returns the ticks in lines then.
    std::uint64_t addTickLines(std::string& out, std::uint64_t ticks) const;

    std::FILE* file_ = nullptr;
    bool inMemory_ = false;
    bool overflowed_ = false;
    bool begun_ = false;
    long seed_ = 0;
    std::string language_;
    std::uint64_t start_ = 0;    // the director's tick count at begin
    std::uint64_t written_ = 0;  // ticks already in lines
    std::string kept_;           // the lines after the seed, in memory
    std::string line_;           // the line being written, its memory kept
    std::optional<Command> reached_;  // a `record` line
    struct RunStart {
        long seed;
        unsigned long long random;
        std::string storeLines;
    };
    std::optional<RunStart> runStart_;
    bool skipInput_ = false;  // the input being delivered opened the run: it is not the run's
};

}  // namespace engine::replay
