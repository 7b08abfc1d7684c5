/*
 * Turns a line of text into a Command and back. parseCommand splits the line into words, finds the
 * kind, then checks the arguments that kind takes; appendCommand writes the same words in the same
 * order, so the two must change together. A new kind with arguments needs an entry in kNames and a
 * case in both switches, and the defaults of isReplayable and needsGame answer true for it.
 */
#include "engine/host/replay/Command.h"

#include <SDL.h>

#include <charconv>
#include <cmath>
#include <vector>

#include "engine/system/Language.h"

namespace engine::replay {
namespace {

using Kind = Command::Kind;

// The words are views into `line` and last only as long as its text. A run of blanks is one gap
// and `\r` is a blank, so files with `\r\n` endings read the same: "tap  3 4\r" gives tap, 3 and
// 4.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// Takes the whole word or fails: from_chars stops at the first character it cannot use, so 12x
// reads as 12 and is refused by the end check. A number too large for T comes back as an error
// code.
template <class T>
bool parse(std::string_view s, T& value) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() && end == s.data() + s.size();
}

struct Name {
    const char* word;
    Kind kind;
};
// `store` and `record` are not here because parseCommand handles them first; `store` stands for
// two kinds, told apart by the number of words.
constexpr Name kNames[] = {
    {"tick", Kind::Tick}, {"down", Kind::Down}, {"move", Kind::Move}, {"up", Kind::Up}, {"tap", Kind::Tap},
    {"key", Kind::Key}, {"keyup", Kind::KeyUp}, {"pad", Kind::Pad}, {"padup", Kind::PadUp},
    {"background", Kind::Background}, {"foreground", Kind::Foreground}, {"unfocus", Kind::Unfocus},
    {"seed", Kind::Seed}, {"lang", Kind::Lang}, {"mode", Kind::Mode},
    {"start", Kind::Start}, {"random", Kind::Random}, {"shot", Kind::Shot},
    {"dump", Kind::Dump}, {"sounds", Kind::Sounds}, {"quit", Kind::Quit},
};

// Tells only whether the text reads as its type. "inf" and "nan" pass as floats, since from_chars
// reads them; storedValueProblem refuses them afterwards.
bool validStoredValue(std::string_view type, std::string_view value) {
    if (type == "bool") return value == "true" || value == "false";
    if (type == "int") {
        int v = 0;
        return parse(value, v);
    }
    if (type == "float") {
        float v = 0;
        return parse(value, v);
    }
    return false;
}

// Why a value of a `store` or `record` line is refused; empty when it is not.
std::string storedValueProblem(std::string_view type, std::string_view value) {
    if (!validStoredValue(type, value)) return "usage: store KEY, or store KEY bool|int|float VALUE";
    float v = 0;
    if (type == "float" && parse(value, v) && !std::isfinite(v)) return "a stored float must be a finite number";
    return {};
}

}  // namespace

// The kinds that kNames leaves out are answered first; "?" is left for a kind in neither place.
const char* commandWord(Command::Kind kind) {
    if (kind == Kind::StoreWrite || kind == Kind::StoreRead) return "store";
    if (kind == Kind::Record) return "record";
    for (const Name& n : kNames)
        if (n.kind == kind) return n.word;
    return "?";
}

bool Command::isReplayable() const {
    switch (kind) {
        case Kind::StoreRead: case Kind::Shot: case Kind::Dump: case Kind::Sounds: case Kind::Quit: return false;
        default: return true;
    }
}

// Decides where the launch falls: Driver launches before the first command that answers true, and
// Playback::setUp stops at it. Stored values are reached without the game, so they can be written
// before it starts.
bool Command::needsGame() const {
    switch (kind) {
        case Kind::Seed: case Kind::Lang: case Kind::Mode: case Kind::Record: case Kind::Start: case Kind::Random:
        case Kind::StoreWrite: case Kind::StoreRead: case Kind::Quit:
            return false;
        default: return true;
    }
}

std::optional<Command> parseCommand(std::string_view line, std::string& error) {
    error.clear();
    if (line.size() > kMaxLineLength) {
        error = "longer than " + std::to_string(kMaxLineLength) + " characters";
        return std::nullopt;
    }
    const auto w = words(line);
    // words() gives no empty word, so `w[0][0]` exists. A # further along is an ordinary word:
    // `quit # done` is refused for having too many.
    if (w.empty() || w[0][0] == '#') return std::nullopt;
    const std::string word(w[0]);
    auto fail = [&](const std::string& why) -> std::optional<Command> {
        error = why;
        return std::nullopt;
    };

    Command c;
    if (word == "store") {
        if (w.size() == 2) {
            c.kind = Kind::StoreRead;
        } else if (w.size() == 4 && storedValueProblem(w[2], w[3]).empty()) {
            c.kind = Kind::StoreWrite;
            c.type = w[2];
            c.value = w[3];
        } else {
            return fail(w.size() == 4 ? storedValueProblem(w[2], w[3])
                                      : "usage: store KEY, or store KEY bool|int|float VALUE");
        }
        c.name = w[1];
        return c;
    }
    if (word == "record") {
        // Bad types and unreadable values stop here with the usage of `record`, so the next check
        // is left with just the float that is not finite.
        if (w.size() != 4 || !validStoredValue(w[2], w[3])) return fail("usage: record KEY bool|int|float VALUE");
        if (const std::string why = storedValueProblem(w[2], w[3]); !why.empty()) return fail(why);
        return Command::stored(std::string(w[1]), std::string(w[2]), std::string(w[3]), Kind::Record);
    }
    bool known = false;
    for (const Name& n : kNames)
        if (word == n.word) {
            c.kind = n.kind;
            known = true;
        }
    if (!known) return fail("unknown command '" + word + "'");

    switch (c.kind) {
        case Kind::Tick:
            // The word count is tested first, here and in the cases below, so that `||` stops
            // before `w[1]` is read from a line without arguments.
            if (w.size() != 2 || !parse(w[1], c.number) || c.number < 0) return fail("usage: tick N");
            if (c.number > kMaxTicksPerCommand)
                return fail("tick: at most " + std::to_string(kMaxTicksPerCommand) + " ticks (an hour) at a time");
            return c;
        case Kind::Seed:
            if (w.size() != 2 || !parse(w[1], c.number)) return fail("usage: seed N");
            return c;
        case Kind::Random:
            if (w.size() != 2 || !parse(w[1], c.number) || c.number < 0 || c.number >= kRandomStates)
                return fail("usage: random N (0 to 2^48 - 1)");
            return c;
        case Kind::Down: case Kind::Move: case Kind::Up: case Kind::Tap: {
            // Only down, move and up take an ID. `down 10 20` leaves it at 0, `down 10 20 1` sets
            // it to 1, and `tap 10 20 1` is refused.
            const bool withId = c.kind != Kind::Tap && w.size() == 4;
            if ((w.size() != 3 && !withId) || !parse(w[1], c.at.x) || !parse(w[2], c.at.y) ||
                (withId && !parse(w[3], c.id)))
                return fail(c.kind == Kind::Tap ? "usage: tap X Y" : "usage: " + word + " X Y [ID]");
            // from_chars reads "nan" and "inf" as floats, so they get this far.
            if (!std::isfinite(c.at.x) || !std::isfinite(c.at.y)) return fail(word + ": X and Y must be finite numbers");
            if (c.id < 0) return fail(word + ": ID must be 0 or more");
            return c;
        }
        case Kind::Key: case Kind::KeyUp: {
            // Every word after the command: some names have a space ("Keypad Enter").
            std::string given;
            // Joined with single spaces whatever blanks the line had, since SDL's names have one.
            for (std::size_t i = 1; i < w.size(); ++i) (given += i > 1 ? " " : "") += w[i];
            const SDL_Keycode code = SDL_GetKeyFromName(given.c_str());
            if (given.empty() || code == SDLK_UNKNOWN) return fail("usage: " + word + " NAME (an SDL key name)");
            // SDL ignores case when it looks a name up, so its own spelling is kept: `key a` and
            // `key A` both store A.
            c.name = SDL_GetKeyName(code);
            return c;
        }
        case Kind::Pad: case Kind::PadUp: {
            // With any other word count the name stays empty and the count check below refuses the
            // line.
            const std::string given = w.size() == 2 ? std::string(w[1]) : "";
            const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(given.c_str());
            if (w.size() != 2 || button == SDL_CONTROLLER_BUTTON_INVALID)
                return fail("usage: " + word + " NAME (an SDL game controller button: a, b, x, y, start, dpup ...)");
            c.name = SDL_GameControllerGetStringForButton(button);
            return c;
        }
        case Kind::Lang: case Kind::Mode: case Kind::Start: case Kind::Shot:
            // A name is a single word, so a file name with a space in it is refused.
            if (w.size() != 2)
                return fail("usage: " + word +
                            (c.kind == Kind::Shot ? " FILE" : c.kind == Kind::Lang ? " CODE" : " NAME"));
            c.name = w[1];
            if (c.kind == Kind::Lang)
                if (const std::string why = system::unknownLanguage(c.name); !why.empty()) return fail("lang: " + why);
            return c;
        default:
            // Kinds without arguments: an extra word is an error, not ignored.
            if (w.size() != 1) return fail("usage: " + word);
            return c;
    }
}

namespace {

template <class T>
void appendNumber(std::string& out, T value) {
    // Room enough for both uses: a 64-bit long takes at most 20 characters with its sign, and a
    // float in shortest form takes fewer.
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    if (ec == std::errc()) out.append(text, end);
}

}  // namespace

std::string formatNumber(float value) {
    std::string text;
    appendNumber(text, value);
    return text;
}

// Checks nothing. A space inside a name would split it into more words, which parseCommand joins
// again only for key and keyup.
void appendCommand(std::string& out, const Command& c) {
    out += commandWord(c.kind);
    auto then = [&](std::string_view word) {
        out += ' ';
        out += word;
    };
    switch (c.kind) {
        case Kind::Tick: case Kind::Seed: case Kind::Random:
            out += ' ';
            appendNumber(out, c.number);
            return;
        case Kind::Down: case Kind::Move: case Kind::Up: case Kind::Tap:
            out += ' ';
            appendNumber(out, c.at.x);
            out += ' ';
            appendNumber(out, c.at.y);
            // A tap's line has no place for an ID. The other touches write theirs even when it was
            // left out: `down 3 4` comes back as `down 3 4 0`.
            if (c.kind == Kind::Tap) return;
            out += ' ';
            appendNumber(out, c.id);
            return;
        case Kind::StoreWrite: case Kind::Record:
            then(c.name);
            then(c.type);
            then(c.value);
            return;
        case Kind::StoreRead: case Kind::Key: case Kind::KeyUp: case Kind::Pad: case Kind::PadUp: case Kind::Lang:
        case Kind::Mode: case Kind::Start: case Kind::Shot:
            then(c.name);
            return;
        default: return;
    }
}

std::string formatCommand(const Command& c) {
    std::string line;
    appendCommand(line, c);
    return line;
}

}  // namespace engine::replay
