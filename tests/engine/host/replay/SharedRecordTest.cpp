// Copies of the game on one data folder finishing runs at the same moment: each plays through
// the recording store, as every session does, and the best of their results is the one kept,
// with the value written alongside it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/host/replay/RecordingSession.h"
#include "engine/scene/Director.h"
#include "engine/store/sqlite/SqliteStore.h"
#include "tests/support/CopiesTogether.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Better;
using engine::Director;
using engine::SqliteStore;

constexpr int kCopies = 10;
constexpr int kBestCopy = 6;  // neither the first nor the last to start

float timeOf(int copy) { return copy == kBestCopy ? 8.25f : 9.0f + static_cast<float>(copy); }
int countOf(int copy) { return copy == kBestCopy ? 90 : 40 + copy; }
int levelOf(int copy) { return 100 + copy; }

// A copy finishes its run through the recording store.
[[noreturn]] void runCopy(const std::filesystem::path& file, int copy) {
    auto store = SqliteStore::open(file);
    if (store->isInMemory()) _exit(10);
    engine::replay::RecordingSession session(engine::replay::Recorder::inMemory(), *store);
    engine::Store& game = Director::instance().store();
    game.readFloat("bestTime", 600);  // as its screen was built
    game.readInt("bestNumMode6", 0);
    game.writeFloatIfBetter("bestTime", timeOf(copy), 600, Better::Lower, {});
    game.writeIntIfBetter("bestNumMode6", countOf(copy), 0, Better::Higher, {{"bestLevelMode6", levelOf(copy)}});
    _exit(0);
}

TEST(SharedRecord, CopiesFinishingTogetherThroughTheRecordingStoreKeepTheBest) {
    TempFolder temp;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::filesystem::path folder = temp / std::to_string(round);
        std::filesystem::create_directory(folder);
        const std::filesystem::path file = folder / "settings.sqlite";
        if (round % 2 == 1) {  // an older record, worse than every copy's
            auto older = SqliteStore::open(file);
            older->writeFloat("bestTime", 25.5f);
            older->writeInt("bestNumMode6", 12);
            older->writeInt("bestLevelMode6", 3);
        }

        const std::vector<int> statuses = runCopiesTogether(kCopies, [&](int copy) { runCopy(file, copy); });
        EXPECT_EQ(statuses, std::vector<int>(kCopies, 0));
        auto all = SqliteStore::open(file);
        EXPECT_EQ(all->readFloat("bestTime", 600), timeOf(kBestCopy));
        EXPECT_EQ(all->readInt("bestNumMode6", 0), countOf(kBestCopy));
        EXPECT_EQ(all->readInt("bestLevelMode6", 1), levelOf(kBestCopy)) << "the level of the run that set it";
        if (HasFailure()) break;
    }
}

}  // namespace
