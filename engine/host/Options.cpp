/*
 * Reads the command line into an Options value and holds the usage text. parse walks the arguments
 * once, left to right, and stops at the first mistake with nullopt and a message in error, which
 * runHost prints above the usage text. Rules about combinations wait until the walk is over, so
 * the order of options does not matter. A repeated option that takes a value keeps the last one.
 */
#include "engine/host/Options.h"

#include <charconv>

#include "engine/system/Language.h"

namespace engine {

std::string Options::usage(const std::string& program) {
    // Starting from a std::string makes each + build a string. The text ends in a newline because
    // runHost appends the game's own usage lines directly after it.
    return "usage: " + program + " [--log] [--seed N] [--data DIR] [--lang CODE] [--record FILE]\n" +
           "       " + program + " --headless [--seed N] [--data DIR] [--lang CODE] [--record FILE] [--script FILE]\n" +
           "       " + program + " [--log] [--lang CODE] --replay FILE\n" +
           "  --headless     no window, no sound device: run driver commands (from FILE or stdin)\n"
           "  --seed N       start the random draws from N, for repeatable runs\n"
           "  --data DIR     keep the settings store and screenshots in DIR\n"
           "  --lang CODE    play in this language (zh for Chinese) instead of the system's\n"
           "  --record FILE  write the session to FILE as it is played, as driver commands\n"
           "  --replay FILE  play a recorded session back in the window\n"
           "  --log          write the developer log to stderr\n"
           "  --version      print the version and exit\n";
}

std::optional<Options> Options::parse(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves i past it, so the loop does not read it as an option.
        // Whatever comes next is taken: "--data --log" names a folder called "--log".
        auto value = [&](const char* name) -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                error = std::string(name) + " needs a value";
                return std::nullopt;
            }
            return args[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--log") {
            o.log = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--seed") {
            auto v = value("--seed");
            if (!v) return std::nullopt;
            long seed = 0;
            auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), seed);
            // Both tests are needed: "12x" parses as 12 but stops before the x, while an empty or
            // out-of-range value sets ec. "-3" is accepted.
            if (ec != std::errc() || end != v->data() + v->size()) {
                error = "--seed needs a whole number, not '" + *v + "'";
                return std::nullopt;
            }
            o.seed = seed;
        } else if (a == "--data") {
            if (!(o.dataFolder = value("--data"))) return std::nullopt;
        } else if (a == "--script") {
            if (!(o.script = value("--script"))) return std::nullopt;
        } else if (a == "--record") {
            if (!(o.record = value("--record"))) return std::nullopt;
        } else if (a == "--replay") {
            if (!(o.replay = value("--replay"))) return std::nullopt;
        } else if (a == "--lang") {
            if (!(o.language = value("--lang"))) return std::nullopt;
            // An empty message means the language is known; the assignment also leaves error empty
            // in that case.
            if (error = system::unknownLanguage(*o.language); !error.empty()) {
                error = "--lang: " + error;
                return std::nullopt;
            }
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    if (o.script && !o.headless) {
        error = "--script goes with --headless";
        return std::nullopt;
    }
    if (o.replay && (o.headless || o.record)) {
        // With --headless and --record both beside --replay, the headless message is the one
        // given.
        error = o.headless ? "--replay plays in the window; headless, give the replay to --script"
                           : "--replay and --record do not go together";
        return std::nullopt;
    }
    return o;
}

}  // namespace engine
