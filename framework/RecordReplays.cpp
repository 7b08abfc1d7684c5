/*
 * Lists the runs in play and, between steps, keeps a replay under the mode name of each run that
 * has set its record. A run removed in mid-step leaves its mode in left_, which atStepEnd works
 * through and empties.
 */
#include "framework/RecordReplays.h"

#include <algorithm>

#include "engine/host/replay/RecordingSession.h"
#include "engine/log/Log.h"
#include "framework/Run.h"

RecordReplays& RecordReplays::ofHost() {
    // Never destroyed: layers still alive at exit leave it from their destructors.
    static auto* replays = new RecordReplays;
    return *replays;
}

void RecordReplays::runStarts() { engine::replay::markRunStart(); }

void RecordReplays::add(Run& run, std::string mode) { runs_.push_back({&run, std::move(mode)}); }

void RecordReplays::remove(Run& run) {
    const auto gone = std::find_if(runs_.begin(), runs_.end(), [&](const InPlay& p) { return p.run == &run; });
    if (gone == runs_.end()) return;
    // The note is read now, since the run may be gone by the step's end; the mode name is enough
    // to keep its replay.
    if (run.takeRecordSetNote()) left_.push_back(gone->mode);
    runs_.erase(gone);
}

namespace {
void keep(const std::string& mode) {
    if (const auto file = engine::replay::keepRun(mode, kRecordReplayTailTicks))
        engine::log::write("kept the record's replay as %s", file->c_str());
}
}  // namespace

void RecordReplays::atStepEnd() {
    for (const std::string& mode : left_) keep(mode);
    left_.clear();
    for (InPlay& p : runs_)
        if (p.run->takeRecordSetNote()) keep(p.mode);
}
