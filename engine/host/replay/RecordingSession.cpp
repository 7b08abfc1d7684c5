/*
 * Connects a recorder to the running game and gives the rest of the program plain functions to
 * reach it. A RecordingSession installs itself in a static pointer, which launch, markRunStart,
 * finishRecording and keepRun look up; with no session they leave recording alone. launch has to
 * begin the recorder before the app starts, since the recorder ignores what comes earlier.
 */
#include "engine/host/replay/RecordingSession.h"

#include <optional>
#include <utility>

#include "engine/host/Application.h"
#include "engine/input/HostInput.h"
#include "engine/scene/Director.h"
#include "engine/system/Clock.h"
#include "engine/system/Random.h"

namespace engine::replay {
namespace {

RecordingSession*& current() {
    static RecordingSession* session = nullptr;
    return session;
}

std::optional<std::string>& startMode() {
    static std::optional<std::string> mode;
    return mode;
}

}  // namespace

// recordingStore_ refers to *recorder_, which works because recorder_ is declared first in the
// class and so is filled first.
RecordingSession::RecordingSession(std::unique_ptr<Recorder> recorder, Store& store)
    : recorder_(std::move(recorder)), store_(store), recordingStore_(store, *recorder_) {
    Director& director = Director::instance();
    director.setStore(&recordingStore_);
    director.input().setWatcher(recorder_.get());
    current() = this;
}

RecordingSession::~RecordingSession() {
    // The body runs before the members are destroyed: the last ticks are written while the
    // recorder lives, then the director lets go of the recorder and the recording store before
    // they vanish.
    recorder_->finish();
    Director& director = Director::instance();
    director.input().setWatcher(nullptr);
    director.setStore(&store_);
    // A session created later may have taken the place, and it stays active.
    if (current() == this) current() = nullptr;
}

RecordingSession* RecordingSession::active() { return current(); }

bool launch(Application& app) {
    if (RecordingSession* session = RecordingSession::active()) {
        if (!system::sessionSeed()) system::setSessionSeed(static_cast<long>(system::millisecondsSinceEpoch()));
        session->recorder().begin(*system::sessionSeed());
    }
    // Taken out as it is read, so the mode named by startIn serves one launch and the next opens
    // the first screen again.
    const std::optional<std::string> mode = std::exchange(startMode(), std::nullopt);
    return mode ? app.launchedIn(*mode) : app.launched();
}

void startIn(const std::string& mode) { startMode() = mode; }

void markRunStart() {
    if (RecordingSession* session = RecordingSession::active())
        session->recorder().markRunStart(session->recordingStore().knownLines());
}

void finishRecording() {
    if (RecordingSession* session = RecordingSession::active()) session->recorder().finish();
}

std::optional<std::filesystem::path> keepRun(const std::string& name, long ticksAfter) {
    RecordingSession* session = RecordingSession::active();
    return session ? session->recorder().keepRun(name, ticksAfter) : std::nullopt;
}

}  // namespace engine::replay
