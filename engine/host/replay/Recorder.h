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

#include "engine/input/HostInput.h"

namespace engine::replay {

struct Command;

// A session kept in memory stops being kept past this (a day of tapping; moving a finger
// adds a line per event).
inline constexpr std::size_t kMaxKeptBytes = 16u << 20;
// Played after a record's run: its panel and the new-record badge.
inline constexpr long kRecordTailTicks = 180;

class Recorder final : public InputWatcher {
public:
    // Each line goes to `file` as it comes; null (with `error`) when it cannot be created.
    static std::unique_ptr<Recorder> toFile(const std::filesystem::path& file, std::string& error);
    // The session stays in memory, so that the run of a record can be kept.
    static std::unique_ptr<Recorder> inMemory();
    ~Recorder() override;

    // At launch, with the session's first seed: the first lines (seed, then the language the
    // game speaks), and tick 0.
    void begin(long seed);
    bool begun() const { return begun_; }

    // The game read `value` under `key` (as `type`: bool, int or float).
    void storedValue(const std::string& key, const char* type, const std::string& value);

    void touch(TouchPhase phase, const TouchDispatcher::Point& point) override;
    void key(const std::string& name, bool down) override;
    void background(bool entered) override;
    void focusLost() override;
    void pad(const std::string& button, bool down) override;

    // Keeps the session up to now, and kRecordTailTicks more, as replays/<mode>.txt in the
    // writable folder (atomically), once the input being delivered is written down. Only a
    // session kept in memory can; false when this one cannot.
    bool keepRecordRun(const std::string& mode);

    // The ticks since the last line: a file written as it goes ends with them. Before the
    // director is reset, which forgets its ticks.
    void finish();

private:
    Recorder() = default;
    void write(const Command& command);
    void append(const std::string& line);
    // The set-up lines: seed, the mode when given, language.
    std::string header(const std::optional<std::string>& mode) const;
    // Adds the tick lines from the last one written up to `ticks` (the director's count);
    // returns the ticks in lines then.
    std::uint64_t addTickLines(std::string& out, std::uint64_t ticks) const;
    void keepNow();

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
    std::optional<std::string> keepPending_;
};

}  // namespace engine::replay
