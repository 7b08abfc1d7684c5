// The run's record, on a store of its own: what it is measured against, and the note it leaves
// for the replay of a record, which whoever keeps the replays reads once.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/store/sqlite/SqliteStore.h"
#include "framework/Run.h"

namespace {

struct NoteCase {
    const char* name;
    int stored;
    std::vector<int> results;  // taken one after another, as a mode taking its record twice would
    std::vector<bool> notes;   // read after each take
};
void PrintTo(const NoteCase& c, std::ostream* os) { *os << c.name; }

class ARunsRecord : public ::testing::TestWithParam<NoteCase> {};

TEST_P(ARunsRecord, LeavesANoteReadOnceForEachRecordSet) {
    const NoteCase& c = GetParam();
    auto store = engine::SqliteStore::open(":memory:");
    store->writeInt("bestNumMode95", c.stored);
    ::Run run({}, RecordKey::count(keys::bestNumMode(95)));
    run.readRecord(*store);
    EXPECT_EQ(run.record().count(), c.stored);
    for (std::size_t i = 0; i < c.results.size(); ++i) {
        run.takeRecord(static_cast<float>(c.results[i]));
        EXPECT_EQ(run.takeRecordSetNote(), c.notes[i]) << "after " << c.results[i];
        EXPECT_FALSE(run.takeRecordSetNote()) << "a note is read once";
    }
}

INSTANTIATE_TEST_SUITE_P(Run, ARunsRecord,
                         ::testing::Values(NoteCase{"beaten", 2, {3}, {true}}, NoteCase{"equalled", 3, {3}, {false}},
                                           NoteCase{"beatenThenNot", 2, {5, 4}, {true, false}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ARunsRecord, WithAnotherKeyIsWrittenInTheSameStepOnlyWhenSet) {
    auto store = engine::SqliteStore::open(":memory:");
    ::Run run({}, RecordKey::count(keys::bestNumMode(95)));
    run.readRecord(*store);
    run.writeWithRecord(keys::bestLevelMode6, 4);
    ASSERT_TRUE(run.takeRecord(7));
    EXPECT_EQ(store->readInt("bestLevelMode6", 0), 4);
    run.writeWithRecord(keys::bestLevelMode6, 9);
    ASSERT_FALSE(run.takeRecord(6));
    EXPECT_EQ(store->readInt("bestLevelMode6", 0), 4) << "a result that sets nothing writes nothing with it";
}

}  // namespace
