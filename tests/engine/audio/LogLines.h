#pragma once
// The log lines said while one of these lives, instead of on stderr.

#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"

namespace engine::testing {

class LogLines {
public:
    LogLines() {
        log::setSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~LogLines() { log::setSink(nullptr); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    int mentioning(const std::string& word) const {
        int n = 0;
        for (const auto& line : lines) n += line.find(word) != std::string::npos;
        return n;
    }

    std::vector<std::string> lines;
};

}  // namespace engine::testing
