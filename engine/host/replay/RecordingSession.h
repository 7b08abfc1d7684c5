#pragma once
// A session being recorded: for its life the recorder watches the input the hosts deliver and
// the game's store is a RecordingStore in front of the real one. The window, the headless
// driver and the benches set one up the same way.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/host/Application.h"
#include "engine/host/replay/Recorder.h"
#include "engine/host/replay/RecordingStore.h"

namespace engine::replay {

class RecordingSession {
public:
    // Puts `recorder` and a recording store in front of `store` on the director.
    RecordingSession(std::unique_ptr<Recorder> recorder, Store& store);
    // The last ticks are written; the director is left with `store` and no watcher.
    ~RecordingSession();
    RecordingSession(const RecordingSession&) = delete;
    RecordingSession& operator=(const RecordingSession&) = delete;

    Recorder& recorder() { return *recorder_; }
    RecordingStore& recordingStore() { return recordingStore_; }
    static RecordingSession* active();

private:
    std::unique_ptr<Recorder> recorder_;
    Store& store_;
    RecordingStore recordingStore_;
};

// Launches the game (in the mode startIn named, if any); a session being recorded begins with
// its first seed, which is fixed from the clock now when nothing fixed it before.
bool launch(Application& app);

// A replay's `start` line: the next launch opens mode `mode`'s screen, not the first one.
void startIn(const std::string& mode);

// For the game, as a run's screen is about to be built: a run kept later starts
// here, with what the store and the random numbers hold now.
void markRunStart();

// For a host about to take the game down: the recording, if any, ends with its last ticks.
void finishRecording();

// For the game, between two steps of play: keeps the session as replays/<name>.txt when a
// session is being kept in memory (see Recorder::keepRun); else nothing. The file kept.
std::optional<std::filesystem::path> keepRun(const std::string& name, long ticksAfter);

}  // namespace engine::replay
