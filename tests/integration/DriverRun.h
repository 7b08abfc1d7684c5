#pragma once
// The whole game on the headless host, played through its driver the way an automation script
// plays it: commands in, what they print out, taps where the dump says the tiles are.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>

#include "app/AppDelegate.h"
#include "engine/host/headless/Driver.h"
#include "tests/support/GameFixture.h"

class DriverRun : public GameFixture {
protected:
    std::string run(const std::string& command) {
        std::ostringstream out, err;
        EXPECT_TRUE(driver->execute(command, ++line, out, err));
        EXPECT_EQ(err.str(), "") << command;
        return out.str();
    }

    // The lowest live dark tile in a dump: x and y of its lower-left corner.
    static std::optional<engine::Vec2> lowestDarkTile(const std::string& dump) {
        static const std::regex tile(R"re("kind":"color","tag":0,"z":1,"x":([-0-9.e]+),"y":([-0-9.e]+),"width":160)re");
        std::optional<engine::Vec2> lowest;
        for (std::sregex_iterator it(dump.begin(), dump.end(), tile), end; it != end; ++it) {
            const engine::Vec2 at{std::stof((*it)[1]), std::stof((*it)[2])};
            if (!lowest || at.y < lowest->y) lowest = at;
        }
        return lowest;
    }

    AppDelegate app;
    std::unique_ptr<engine::Driver> driver;
    int line = 0;
};
