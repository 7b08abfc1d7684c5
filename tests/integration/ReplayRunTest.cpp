// A recorded Arcade run played again by the program itself, from nothing but its replay: the
// same panel, the same record in a folder that never saw the run, the same last frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <regex>
#include <string>

#include "Process.h"
#include "engine/host/replay/RecordingSession.h"
#include "framework/ModeNames.h"
#include "menu/ModeCells.h"
#include "tests/integration/DriverRun.h"

using namespace engine;

namespace {

class ReplayRun : public DriverRun {
protected:
    // Arcade from the title page, kept alive for `taps` taps, then let go until its panel.
    // The final frame is saved as `shot`; the panel's dump is returned.
    std::string playArcade(std::unique_ptr<replay::Recorder> recorder, const std::string& firstLine,
                           int taps, const std::filesystem::path& shot) {
        session.emplace(std::move(recorder), *store);
        driver = std::make_unique<Driver>(app, audio, *renderer, *store, Driver::Launch::AtFirstTick, modeNames());
        if (!firstLine.empty()) run(firstLine);
        run("tick 80");
        run("tap 320 431");
        run("tick 25");
        const ModeCellLook& look = lookOf(ModeCell::Arcade);
        tapAt({(static_cast<float>(look.column) + 0.5f) * 640 / 3,
               100 + (static_cast<float>(look.row) + 0.5f) * (1136 - 100) / 7});
        run("tick 25");
        for (int t = 0, tapped = 0; t < 2000 && tapped < taps; ++t) {
            if (const auto tile = shownLiveTile(run("dump"))) {
                tapAt(*tile);
                ++tapped;
            }
            run("tick 1");
        }
        std::string dump;
        for (int t = 0; t < 60 && !shows(dump, "best:") && dump.find("\"atlas\"") == std::string::npos; ++t) {
            run("tick 10");
            dump = run("dump");
        }
        run("tick 120");
        run("shot " + shot.string());
        dump = run("dump");
        session.reset();
        return dump;
    }

    // The program, in a fresh folder, on `script` and then `tail`; what it printed.
    std::string replayInTheProgram(const std::string& script, const std::string& tail) {
        const std::filesystem::path file = other / "script.txt";
        writeText(file, script + tail + "quit\n");
        const std::filesystem::path output = other / "output.txt";
        // The replay says which language; the program is told another one.
        Process program({STACCATO_BINARY, "--headless", "--lang", "zh", "--data", (other / "data").string(), "--script",
                         file.string()},
                        {}, output.string());
        EXPECT_TRUE(program.wait(std::chrono::seconds(120)));
        return readText(output);
    }

    static std::string dumpIn(const std::string& output) {
        const auto at = output.find("{\"kind\":\"scene\"");
        return at == std::string::npos ? "" : output.substr(at, output.find('\n', at) - at + 1);
    }

    std::optional<replay::RecordingSession> session;
    TempFolder other;
};

TEST_F(ReplayRun, ARecordedArcadeRunReplaysToTheSamePanelRecordAndFrame) {
    std::string error;
    auto recorder = replay::Recorder::toFile(data / "run.txt", error);
    ASSERT_TRUE(recorder) << error;
    const std::string panel = playArcade(std::move(recorder), "seed 2024", 40, data / "played.png");
    const std::string best = run("store bestNumMode2");
    ASSERT_EQ(best, "40\n");

    const std::string recorded = readText(data / "run.txt");
    EXPECT_EQ(recorded.rfind("seed 2024\nlang en\n", 0), 0u);
    const std::string output =
        replayInTheProgram(recorded, "shot " + (other / "replayed.png").string() + "\ndump\nstore bestNumMode2\n");
    EXPECT_EQ(dumpIn(output), panel) << "the same panel, with the same score";
    EXPECT_NE(output.find("\n" + best), std::string::npos) << "the same record, stored afresh";
    const std::string played = readText(data / "played.png");
    EXPECT_FALSE(played.empty());
    EXPECT_TRUE(played == readText(other / "replayed.png")) << "the same last frame";
}

TEST_F(ReplayRun, ARunThatSetsARecordLeavesItsReplayWhichSetsItAgain) {
    playArcade(replay::Recorder::inMemory(), "", 25, data / "played.png");
    ASSERT_EQ(run("store bestNumMode2"), "25\n");

    const std::filesystem::path kept = data / "replays" / "arcade.txt";
    ASSERT_TRUE(std::filesystem::is_regular_file(kept));
    const std::string replay = readText(kept);
    EXPECT_TRUE(std::regex_search(replay, std::regex("^seed [0-9]+\nmode arcade\nrecord bestNumMode2 int 25\nlang en\n"))) << replay.substr(0, 40);
    EXPECT_NE(replayInTheProgram(replay, "store bestNumMode2\n").find("\n25\n"), std::string::npos);
}

// The texts a dump shows, in order.
std::vector<std::string> textsIn(const std::string& dump) {
    std::vector<std::string> texts;
    const std::regex text("\"text\":(\"(?:[^\"\\\\]|\\\\.)*\")");
    for (auto it = std::sregex_iterator(dump.begin(), dump.end(), text); it != std::sregex_iterator(); ++it)
        texts.push_back((*it)[1]);
    return texts;
}

long ticksIn(const std::string& replay) {
    long ticks = 0;
    const std::regex tick("(^|\n)tick ([0-9]+)");
    for (auto it = std::sregex_iterator(replay.begin(), replay.end(), tick); it != std::sregex_iterator(); ++it)
        ticks += std::stol((*it)[2]);
    return ticks;
}

// A record's replay plays the record's run and its panel, not the session before it: a
// minute on the title page first is not in it.
TEST_F(ReplayRun, AKeptReplayStartsWhereTheRecordsRunStarts) {
    const std::string panel = playArcade(replay::Recorder::inMemory(), "tick 3000", 25, data / "played.png");
    ASSERT_EQ(run("store bestNumMode2"), "25\n");

    const std::string replay = readText(data / "replays" / "arcade.txt");
    EXPECT_TRUE(std::regex_search(replay, std::regex("^seed [0-9]+\nmode arcade\nrecord bestNumMode2 int 25\nlang en\n"
                                                     "start arcade\nrandom [0-9]+\nstore ")))
        << replay.substr(0, 200);
    EXPECT_LT(ticksIn(replay), 1500) << "the title page's 3000 ticks are left out";
    const std::string output = replayInTheProgram(replay, "dump\nstore bestNumMode2\n");
    EXPECT_NE(output.find("\n25\n"), std::string::npos) << "the same record, stored afresh";
    const std::string replayed = dumpIn(output);
    ASSERT_FALSE(replayed.empty()) << output.substr(0, 500);
    ASSERT_TRUE(shows(panel, "25")) << "the panel with its score";
    EXPECT_EQ(textsIn(replayed), textsIn(panel)) << "the same panel";
}

// The keyboard goes through the same door as the touches: a Classic run played with column
// keys alone, from the title page's Enter to a wrong key, replays to the same panel.
TEST_F(ReplayRun, AClassicRunPlayedWithKeysReplaysToTheSamePanel) {
    std::string error;
    auto recorder = replay::Recorder::toFile(data / "keys.txt", error);
    ASSERT_TRUE(recorder) << error;
    session.emplace(std::move(recorder), *store);
    driver = std::make_unique<Driver>(app, audio, *renderer, *store, Driver::Launch::AtFirstTick, modeNames());
    auto press = [&](const std::string& key) {
        run("key " + key);
        run("tick 1");
        run("keyup " + key);
        run("tick 12");
    };
    run("seed 77");
    run("tick 80");
    press("Return");  // the start button
    run("tick 25");
    press("Return");  // the grid opens with Classic framed
    run("tick 25");
    const char* const columns[] = {"D", "F", "J", "K"};
    int column = 0;
    for (int tap = 0; tap < 8; ++tap) {
        const auto tile = nextTileToTap(run("dump"));
        ASSERT_TRUE(tile) << "tap " << tap;
        column = static_cast<int>(tile->corner.x / 160);
        press(columns[column]);
    }
    press(columns[(column + 2) % 4]);  // two columns off: a wrong key
    run("tick 240");
    const std::string panel = run("dump");
    ASSERT_TRUE(shows(panel, "Classic Mode")) << "the losing panel";
    session.reset();

    const std::string recorded = readText(data / "keys.txt");
    EXPECT_NE(recorded.find("\nkey Return\n"), std::string::npos);
    EXPECT_NE(recorded.find("\nkeyup " + std::string(columns[(column + 2) % 4]) + "\n"), std::string::npos);
    EXPECT_EQ(dumpIn(replayInTheProgram(recorded, "dump\n")), panel);
}

}  // namespace
