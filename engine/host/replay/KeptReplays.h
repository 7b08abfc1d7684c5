#pragma once
// The records' replays in the data folder (replays/<mode>.txt) stay paired with the store: a
// kept replay names the value its run reaches in a `record` line, and one that the store no
// longer holds (the game killed between storing a record and keeping its replay, another copy
// of the game with a better run) is set aside at start-up, so it is never taken for the
// record's.

#include <filesystem>

#include "engine/store/Store.h"

namespace engine::replay {

// Renames each replay in `folder` whose `record` line disagrees with `store` to
// "<name>.unmatched" (replacing an older one), with one log line each. A replay without a
// `record` line (an older game's) is left as it is.
void setAsideUnmatchedReplays(const std::filesystem::path& folder, Store& store);

}  // namespace engine::replay
