/*
 * Switches the log on and collects its lines in order for one scope, to be counted by exact text
 * or picked by prefix.
 */
#pragma once
// Every developer log line written while it lives (the tests run with the log off).

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"

struct LogLines {
    std::vector<std::string> lines;

    LogLines() {
        engine::log::setEnabled(true);
        engine::log::setSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~LogLines() {
        engine::log::setSink(nullptr);
        engine::log::setEnabled(false);
    }
    // The sink holds this object's address, so a copy would receive no lines, and its destructor
    // would cut the original off.
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    long count(const std::string& line) const { return std::count(lines.begin(), lines.end(), line); }
    std::vector<std::string> starting(const std::string& start) const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.rfind(start, 0) == 0) out.push_back(l);
        return out;
    }
};
