#pragma once
// The whole game on the headless driver, played the way an automation script plays it: from
// the title page to a mode's grid cell, then taps where the scene dump shows the next dark
// tile.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>

#include "app/AppDelegate.h"
#include "engine/base/Json.h"
#include "engine/host/headless/Driver.h"
#include "tests/support/GameFixture.h"

class DriverScript : public GameFixture {
protected:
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

    // The lowest live dark tile of the board in a dump: x and y of its lower-left corner.
    static std::optional<engine::Vec2> lowestDarkTile(const std::string& dump) {
        static const std::regex tile(R"re("kind":"color","tag":0,"z":1,"x":([-0-9.e]+),"y":([-0-9.e]+),"width":160)re");
        std::optional<engine::Vec2> lowest;
        for (std::sregex_iterator it(dump.begin(), dump.end(), tile), end; it != end; ++it) {
            const engine::Vec2 at{std::stof((*it)[1]), std::stof((*it)[2])};
            if (!lowest || at.y < lowest->y) lowest = at;
        }
        return lowest;
    }

    // Taps the middle of the lowest dark tile; false when the dump shows none.
    bool tapLowestDarkTile(const std::string& dump) {
        const auto tile = lowestDarkTile(dump);
        if (!tile) return false;
        run("tap " + std::to_string(tile->x + 80) + " " + std::to_string(tile->y + 142));
        return true;
    }

    static bool shows(const std::string& dump, const std::string& text) {
        return dump.find("\"text\":" + engine::json::quoted(text)) != std::string::npos;
    }

    AppDelegate app;
    std::unique_ptr<engine::Driver> driver;
    int line = 0;
};
