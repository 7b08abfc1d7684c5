#pragma once
// The whole game on the headless driver, the way an automation script plays it: one command
// at a time, its output read back, and taps where the dump says the next tile is.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>

#include "app/AppDelegate.h"
#include "engine/base/Json.h"
#include "engine/host/headless/Driver.h"
#include "tests/support/GameFixture.h"

// A whole run in one language: the language the game is told, and the title its panel shows.
struct RunLanguage {
    const char* name;
    const char* language;
    const char* title;
};
inline void PrintTo(const RunLanguage& c, std::ostream* os) { *os << c.name; }

class DriverRun : public GameFixture {
protected:
    // Runs a command that must be understood; its output.
    std::string run(const std::string& command) {
        std::ostringstream out, err;
        EXPECT_TRUE(driver->execute(command, ++line, out, err));
        EXPECT_EQ(err.str(), "") << command;
        return out.str();
    }

    // Past the splash, the start button, then the cell at (x, y) of the mode grid.
    void openFromTheGrid(float x, float y) {
        ASSERT_TRUE(app.launched());
        driver = std::make_unique<engine::Driver>(app, audio, *renderer, *store);
        run("tick 80");
        run("tap 320 431");
        run("tick 25");
        run("tap " + std::to_string(x) + " " + std::to_string(y));
        run("tick 25");
    }

    static bool shows(const std::string& dump, const std::string& text) {
        return dump.find("\"text\":" + engine::json::quoted(text)) != std::string::npos;
    }

    struct DumpedTile {
        engine::Vec2 corner;  // lower-left
        int tag;
    };
    // The lowest tile still to tap in a dump: a live one (tag 0) or an iced one (tag 9).
    static std::optional<DumpedTile> nextTileToTap(const std::string& dump) {
        static const std::regex tile(
            R"re("kind":"color","tag":(0|9),"z":1,"x":([-0-9.e]+),"y":([-0-9.e]+),"width":160)re");
        std::optional<DumpedTile> lowest;
        for (std::sregex_iterator it(dump.begin(), dump.end(), tile), end; it != end; ++it) {
            const DumpedTile t{{std::stof((*it)[2]), std::stof((*it)[3])}, std::stoi((*it)[1])};
            if (!lowest || t.corner.y < lowest->corner.y) lowest = t;
        }
        return lowest;
    }

    // The middle of the lowest live dark tile (tag 0) whose middle is on the screen: what a
    // player taps on a scrolling board, where red tiles and marks carry other tags.
    static std::optional<engine::Vec2> shownLiveTile(const std::string& dump) {
        static const std::regex tile(R"re("kind":"color","tag":0,"z":1,"x":([-0-9.e]+),"y":([-0-9.e]+),"width":160,"height":284)re");
        std::optional<engine::Vec2> lowest;
        for (std::sregex_iterator it(dump.begin(), dump.end(), tile), end; it != end; ++it) {
            const engine::Vec2 middle{std::stof((*it)[1]) + 80, std::stof((*it)[2]) + 142};
            if (middle.y < 1136 && (!lowest || middle.y < lowest->y)) lowest = middle;
        }
        return lowest;
    }
    void tapAt(engine::Vec2 p) { run("tap " + std::to_string(p.x) + " " + std::to_string(p.y)); }

    // Taps the middle of the next tile to tap in `dump`; false when it shows none.
    bool tapLowestDarkTile(const std::string& dump) {
        const auto tile = nextTileToTap(dump);
        if (!tile) return false;
        run("tap " + std::to_string(tile->corner.x + 80) + " " + std::to_string(tile->corner.y + 142));
        return true;
    }

    // Taps the next tile to tap `taps` times, `gap` ticks apart.
    void tapLowestDarkTiles(int taps, int gap) {
        for (int tap = 0; tap < taps; ++tap) {
            ASSERT_TRUE(tapLowestDarkTile(run("dump"))) << "tap " << tap;
            run("tick " + std::to_string(gap));
        }
    }

    AppDelegate app;
    std::unique_ptr<engine::Driver> driver;
    int line = 0;
};
