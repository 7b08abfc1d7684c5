#include "engine/store/sqlite/KeepAside.h"

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

namespace {

TEST(KeepAside, TakesTheFirstFreeNameAndMovesTheSideFiles) {
    TempFolder temp;
    writeText(temp / "s.sqlite", "main");
    writeText(temp / "s.sqlite-wal", "wal");
    writeText(temp / "s.sqlite-shm", "shm");
    writeText(temp / "s.sqlite.corrupt-20240102-030405", "older");
    writeText(temp / "s.sqlite.corrupt-20240102-030405-1-wal", "older log");

    std::string whyNot;
    const auto aside = engine::keepAside(temp / "s.sqlite", "20240102-030405", &whyNot);
    ASSERT_TRUE(aside) << whyNot;
    EXPECT_TRUE(whyNot.empty()) << whyNot;
    EXPECT_EQ(*aside, temp / "s.sqlite.corrupt-20240102-030405-2");
    EXPECT_EQ(readText(*aside), "main");
    EXPECT_EQ(readText(aside->string() + "-wal"), "wal");
    EXPECT_EQ(readText(aside->string() + "-shm"), "shm");
    EXPECT_EQ(temp.names(), (std::vector<std::string>{"s.sqlite.corrupt-20240102-030405",
                                                      "s.sqlite.corrupt-20240102-030405-1-wal",
                                                      "s.sqlite.corrupt-20240102-030405-2",
                                                      "s.sqlite.corrupt-20240102-030405-2-shm",
                                                      "s.sqlite.corrupt-20240102-030405-2-wal"}));
}

TEST(KeepAside, StampIsLocalDateAndTime) {
    const std::string stamp = engine::keepAsideStampNow();
    ASSERT_EQ(stamp.size(), 15u);
    EXPECT_EQ(stamp[8], '-');
    for (std::size_t i = 0; i < stamp.size(); ++i) {
        if (i == 8) continue;
        EXPECT_TRUE(stamp[i] >= '0' && stamp[i] <= '9') << stamp;
    }
}

}  // namespace
