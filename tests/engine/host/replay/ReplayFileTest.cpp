/*
 * Checks reading a replay back: which files are accepted, what is said of the others, and what an
 * accepted one costs in memory. readReplay() checks the whole file first and returns a
 * ReplayScript, whose next() then hands out one command at a time until it is empty. Most tests go
 * through read(), which writes the text to a file and collects the commands.
 */
#include "engine/host/replay/ReplayFile.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include "tests/support/TempFolder.h"

using namespace engine::replay;

namespace {

const std::vector<std::string> kModes = {"arcade", "zen"};

// The key type function knows one key, "bestTime", as a float. For the others it returns null,
// which leaves their type unchecked, so "store soundMode int 2" passes.
std::optional<ReplayScript> readScript(const TempFolder& folder, std::string& error) {
    const auto keyType = [](std::string_view key) -> const char* { return key == "bestTime" ? "float" : nullptr; };
    return readReplay(folder / "replay.txt", kModes, error, keyType);
}

// An empty result means the file was refused before any command was handed out, with the reason in
// `error`.
std::optional<std::vector<Command>> read(const TempFolder& folder, const std::string& text, std::string& error) {
    writeText(folder / "replay.txt", text);
    std::optional<ReplayScript> script = readScript(folder, error);
    if (!script) return std::nullopt;
    std::vector<Command> commands;
    while (std::optional<Command> c = script->next()) commands.push_back(std::move(*c));
    return commands;
}

TEST(ReplayFile, ReadsWhatARecorderWrites) {
    TempFolder folder;
    std::string error;
    const auto commands = read(folder,
                               "seed -7\nmode zen\nlang zh\nstart zen\nrandom 281474976710655\nstore soundMode int 2\n# a note\n\n"
                               "tick 80\ndown 320.25 431 0\n"
                               "move 1e-05 431 0\nup 320 431 0\nkey space\nkeyup space\nbackground\nforeground\nunfocus\n"
                               "pad a\npadup a\ntick 3",
                               error);
    ASSERT_TRUE(commands) << error;
    ASSERT_EQ(commands->size(), 18u);
    EXPECT_EQ(commands->front().number, -7);
    // The largest number `random` takes, 281474976710655; one more is refused in the table below.
    EXPECT_EQ((*commands)[4].number, (1L << 48) - 1);
    EXPECT_EQ((*commands)[7].at, engine::Vec2(320.25f, 431));
    // Compares the text of each command before and after another round of parsing, so a number
    // that lost digits on the way would show.
    for (const Command& c : *commands) {
        std::string why;
        const auto again = parseCommand(formatCommand(c), why);
        ASSERT_TRUE(again) << why;
        EXPECT_EQ(formatCommand(*again), formatCommand(c)) << "written back as it was read";
    }
    // A very small coordinate keeps its exponent form, which the parser must therefore accept.
    EXPECT_EQ(formatCommand((*commands)[8]), "move 1e-05 431 0");
}

// Nothing of a replay plays unless all of it can: the first line at fault is named.
TEST(ReplayFile, RefusesAReplayThisBuildCannotPlayAtItsFirstBadLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"tick 5\n", "line 1: a replay begins with its seed (seed N)"},
        {"seed x\n", "line 1: usage: seed N"},
        {"seed 1\nmode battle\ntick 1\n", "line 2: this build has no mode 'battle'"},
        {"seed 1\ntick 1\nseed 2\n", "line 3: seed must come before the game starts (the first tick, touch or key)"},
        {"seed 1\ndown 3 4 0\nmode zen\n", "line 3: mode must come before the game starts (the first tick, touch or key)"},
        {"seed 1\nkey a\nlang en\n", "line 3: lang must come before the game starts (the first tick, touch or key)"},
        {"seed 1\nlang\n", "line 2: usage: lang CODE"},
        {"seed 1\n\ntick 2\ndown nan 4 0\n", "line 4: down: X and Y must be finite numbers"},
        {"seed 1\ntick 1\nshot x.png\n", "line 3: 'shot x.png' is not part of a replay"},
        {"seed 1\nwiggle 3\n", "line 2: unknown command 'wiggle'"},
        {"seed 1\nstore soundMode int many\n", "line 2: usage: store KEY, or store KEY bool|int|float VALUE"},
        {"seed 1\nstore bestTime float nan\n", "line 2: a stored float must be a finite number"},
        {"seed 1\nrecord bestTime float inf\n", "line 2: a stored float must be a finite number"},
        {"seed 1\nstore bestTime int 5\n", "line 2: store: bestTime is kept as float, not int"},
        {"seed 1\nlang xx\n", "line 2: lang: unknown language 'xx' (the game speaks en, zh)"},
        {"seed 1\ntick 1\nup 3 4 -2\n", "line 3: up: ID must be 0 or more"},
        {"seed 1\nstart battle\n", "line 2: this build has no mode 'battle'"},
        {"seed 1\nrandom 281474976710656\n", "line 2: usage: random N (0 to 2^48 - 1)"},
        {"seed 1\ntick 1\nrandom 5\n", "line 3: random must come before the game starts (the first tick, touch or key)"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        std::string error;
        // A folder for each case, so no case can read the file of another.
        EXPECT_FALSE(read(folder, c.text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(ReplayFile, RefusesWhatIsNoReplayAtAllUnread) {
    TempFolder folder;
    std::string error;
    EXPECT_FALSE(readReplay(folder / "missing.txt", kModes, error));
    EXPECT_EQ(error, "cannot read " + (folder / "missing.txt").string());
    // A file with nothing but notes is no replay, and gets a message of its own without a line
    // number.
    EXPECT_FALSE(read(folder, "# nothing\n", error));
    EXPECT_EQ(error, (folder / "replay.txt").string() + " holds no replay");
    // Grows the file to one byte past the limit without having to write that much. The size is
    // reported, not the contents.
    std::filesystem::resize_file(folder / "replay.txt", kMaxReplayBytes + 1);
    EXPECT_FALSE(readReplay(folder / "replay.txt", kModes, error));
    EXPECT_NE(error.find("is larger than a replay can be"), std::string::npos) << error;
}

// A replay held for playing costs about its file: the lines are read again as they play, not
// kept as commands many times their size.
TEST(ReplayFile, AReplayHeldForPlayingCostsAboutItsFile) {
    TempFolder folder;
    std::string text = "seed 1\n";
    int written = 0;
    // Each round adds 19 bytes, so reaching 4 MiB takes 220753 rounds, and `written` is the number
    // of taps to expect.
    for (; text.size() < (4u << 20); ++written) text += "tick 1\ntap 320 431\n";
    writeText(folder / "replay.txt", text);
    // Taken while `text` is already in memory, so the difference below leaves the test's own copy
    // out.
    const std::size_t before = mallinfo2().uordblks;
    if (before == 0) GTEST_SKIP() << "this allocator does not say what it holds";
    std::string error;
    std::optional<ReplayScript> script = readScript(folder, error);
    ASSERT_TRUE(script) << error;
    const std::size_t held = mallinfo2().uordblks - before;
    // Measured before the first next(), so it covers the script as it is held, and twice the
    // file's size leaves room for some bookkeeping.
    EXPECT_LT(held, 2 * text.size()) << held << " bytes for a file of " << text.size();
    int taps = 0;
    while (std::optional<Command> c = script->next()) taps += c->kind == Command::Kind::Tap;
    // The tap lines all come back, so the small footprint is not won by dropping part of the
    // replay.
    EXPECT_EQ(taps, written);
}

}  // namespace
