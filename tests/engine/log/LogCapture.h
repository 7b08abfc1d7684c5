#pragma once
// Collects every line the log produces while it lives.

#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"

struct CapturedLines {
    std::vector<std::string> lines;

    CapturedLines() {
        engine::log::setSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~CapturedLines() { engine::log::setSink(nullptr); }

    int containing(std::string_view text) const {
        int n = 0;
        for (const std::string& line : lines) n += line.find(text) != std::string::npos;
        return n;
    }
};

// errorOnce is once per process, so a test that counts error lines names things that no earlier
// test (nor an earlier --gtest_repeat round) has named: freshName("missing", ".png").
inline std::string freshName(std::string_view stem, std::string_view extension = "") {
    static int counter = 0;
    return std::string(stem) + "-" + std::to_string(++counter) + std::string(extension);
}
