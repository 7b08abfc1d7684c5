#pragma once
// Command-line options. The game itself has no settings files; these only pick the host and
// make runs repeatable.

#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Options {
    bool headless = false;
    bool log = false;
    std::optional<long> seed;
    std::optional<std::string> dataFolder;
    std::optional<std::string> script;
    std::optional<std::string> record;  // the session, written as it is played
    std::optional<std::string> replay;  // played back in the window
    std::optional<std::string> language;
    bool help = false;
    bool version = false;

    // Parses argv; on a bad option fills `error` and returns nullopt.
    static std::optional<Options> parse(const std::vector<std::string>& args, std::string& error);
    // For the program called `program`.
    static std::string usage(const std::string& program);
};

}  // namespace engine
