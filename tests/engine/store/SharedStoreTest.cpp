// Two copies of the game on one data folder share the store: SQLite's locks keep the file
// whole, and a record is kept by comparing and writing in one step.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/store/sqlite/SqliteStore.h"
#include "tests/engine/log/LogCapture.h"
#include "tests/engine/store/StoreFolder.h"
#include "tests/support/CopiesTogether.h"

namespace {

using engine::Better;
using engine::SqliteStore;

// What a copy of the game reports by its exit status.
enum CopyStatus { Shared = 0, InMemory = 10, LostItsWrite = 11 };

// A copy that does what a starting game does with the store: opens it, writes a setting and
// finishes a run with a record.
[[noreturn]] void runCopy(const std::filesystem::path& file, int copy) {
    auto store = SqliteStore::open(file);
    if (store->isInMemory()) _exit(InMemory);
    const std::string key = "copy" + std::to_string(copy);
    store->writeInt(key, copy + 1);
    store->writeFloatIfBetter("bestTime", 20.0f + copy, 600, Better::Lower, {});
    store->writeIntIfBetter("bestNumMode2", 30 + copy, 0, Better::Higher, {});
    _exit(store->readInt(key, 0) == copy + 1 ? Shared : LostItsWrite);
}

TEST_F(Store, TwoCopiesStartedTogetherOnAnEmptyFolderShareOneFile) {
    constexpr int rounds = 100;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::filesystem::path folder = temp / std::to_string(round);
        std::filesystem::create_directory(folder);
        const std::filesystem::path store = folder / "settings.sqlite";

        const std::vector<int> statuses = runCopiesTogether(2, [&](int copy) { runCopy(store, copy); });
        EXPECT_EQ(statuses, (std::vector<int>{Shared, Shared}));
        for (const std::string& name : TempFolder::namesIn(folder))
            EXPECT_EQ(name.find(".corrupt-"), std::string::npos) << name;

        CapturedLines captured;
        auto both = SqliteStore::open(store);
        EXPECT_EQ(both->readInt("copy0", 0), 1);
        EXPECT_EQ(both->readInt("copy1", 0), 2);
        EXPECT_EQ(both->readFloat("bestTime", 600), 20.0f) << "the lower time";
        EXPECT_EQ(both->readInt("bestNumMode2", 0), 31) << "the higher count";
        EXPECT_TRUE(captured.lines.empty());
        if (HasFailure()) break;
    }
}

// Each copy read the record when its screen was built; the one that finishes second with a
// worse result must not replace the better one.
struct RaceCase {
    const char* name;
    float first, second;  // the results of the two copies, in the order they finish
    Better better;
    bool isCount;
    bool secondSetsIt;
};
void PrintTo(const RaceCase& c, std::ostream* os) { *os << c.name; }

class ARecordRace : public Store, public testing::WithParamInterface<RaceCase> {};

TEST_P(ARecordRace, KeepsTheBetterValue) {
    const RaceCase& c = GetParam();
    auto one = SqliteStore::open(file);
    auto other = SqliteStore::open(file);
    const float fallback = c.better == Better::Lower ? 600 : 0;
    auto write = [&](SqliteStore& copy, float value) -> engine::Kept<float> {
        const engine::Entries withIt{{"level", static_cast<int>(value)}, {"levelShown", true}};
        if (!c.isCount) return copy.writeFloatIfBetter("record", value, fallback, c.better, withIt);
        const auto kept = copy.writeIntIfBetter("record", static_cast<int>(value), static_cast<int>(fallback),
                                                c.better, withIt);
        return {static_cast<float>(kept.stored), kept.written};
    };
    auto read = [&](SqliteStore& copy) {
        return c.isCount ? static_cast<float>(copy.readInt("record", -1)) : copy.readFloat("record", -1);
    };

    const auto firstKept = write(*one, c.first);
    EXPECT_TRUE(firstKept.written);
    EXPECT_EQ(firstKept.stored, fallback);
    const auto secondKept = write(*other, c.second);
    EXPECT_EQ(secondKept.written, c.secondSetsIt);
    EXPECT_EQ(secondKept.stored, c.first) << "the second copy learns the stored best";
    const float kept = c.secondSetsIt ? c.second : c.first;
    EXPECT_EQ(read(*one), kept);
    EXPECT_EQ(read(*other), kept);
    EXPECT_EQ(one->readInt("level", -1), static_cast<int>(kept)) << "written with its record";
    EXPECT_TRUE(one->readBool("levelShown", false)) << "each entry in its own type";
}

INSTANTIATE_TEST_SUITE_P(Store, ARecordRace,
                         testing::Values(RaceCase{"worseTime", 20.5f, 31.25f, Better::Lower, false, false},
                                         RaceCase{"betterTime", 31.25f, 20.5f, Better::Lower, false, true},
                                         RaceCase{"equalTime", 20.5f, 20.5f, Better::Lower, false, false},
                                         RaceCase{"lowerRate", 4.5f, 3.25f, Better::Higher, false, false},
                                         RaceCase{"lowerCount", 57, 41, Better::Higher, true, false},
                                         RaceCase{"higherCount", 41, 57, Better::Higher, true, true},
                                         RaceCase{"equalCount", 41, 41, Better::Higher, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Store, AResultNoBetterThanTheDefaultIsNotWritten) {
    auto store = SqliteStore::open(file);
    EXPECT_FALSE(store->writeFloatIfBetter("bestTime", 600, 600, Better::Lower, {{"level", 3}}).written);
    EXPECT_FALSE(store->writeIntIfBetter("bestNumMode2", 0, 0, Better::Higher, {{"level", 3}}).written);
    EXPECT_EQ(store->readAsText("bestTime"), std::nullopt);
    EXPECT_EQ(store->readAsText("bestNumMode2"), std::nullopt);
    EXPECT_EQ(store->readAsText("level"), std::nullopt);
}

}  // namespace
