/*
 * Feeds short text scripts to the headless driver and checks what reaches the game, what is
 * printed and which lines are refused. The fixture launches a small app whose pad counts touches,
 * logs keys and plays a beep, and each run sends one script through a new Driver. The director,
 * app, store and audio carry over between runs, so tests of time take the tick count first and
 * compare the difference. Answers come back as the result of run, while complaints gather in err
 * under the script's line numbers.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/audio/headless/HeadlessAudio.h"
#include "engine/files/Resources.h"
#include "engine/host/Application.h"
#include "engine/host/headless/Driver.h"
#include "engine/host/headless/HeadlessHost.h"
#include "engine/nodes/Label.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/ColorRect.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/sqlite/SqliteStore.h"
#include "engine/system/Random.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace {

// A layer that counts what the driver sends it and beeps on every tap.
class TapPad : public Layer {
public:
    TapPad() {
        setTouchEnabled(true);
        setKeyboardEnabled(true);
    }
    // Counts calls, not touches, and reads the first touch without a check, so the list must not
    // be empty.
    void touchesBegan(const std::vector<Touch*>& t) override {
        ++downs;
        last = t[0]->location();
        Director::instance().audio().play("beep.wav");
    }
    void touchesMoved(const std::vector<Touch*>&) override { ++moves; }
    void touchesEnded(const std::vector<Touch*>&) override { ++ups; }
    // A press is logged with "+" and a release with "-", so one list shows both and their order.
    // Escape is logged before it asks to quit.
    bool keyPressed(const Key& key) override {
        keys.push_back("+" + key.name());
        if (key.is("Escape")) Director::instance().requestQuit();
        return true;
    }
    void keyReleased(const Key& key) override { keys.push_back("-" + key.name()); }
    int downs = 0, moves = 0, ups = 0;
    std::vector<std::string> keys;
    Vec2 last;
};

// Builds the scene that the dump and shot tests describe: a red 100 by 100 square at z 0 with tag
// 5, a label whose quotes need escaping, and the pad on top. It keeps its own pointer to the pad
// so that tests can read the counts.
class PadApp : public Application {
public:
    bool launched() override {
        Ptr<Scene> scene = Scene::create();
        pad = make<TapPad>();
        scene->addChild(ColorRect::create({255, 0, 0, 255}, 100, 100).get(), 0, 5);
        scene->addChild(Label::create("Ready \"go\"", "arial", 30).get(), 1);
        scene->addChild(pad.get(), 2);
        Director::instance().runWithScene(scene.get());
        return true;
    }
    // Stopping the animation is what holds the ticks back; the counters show that each command
    // reached the app once.
    void enteredBackground() override { Director::instance().stopAnimation(); ++backgrounds; }
    void willEnterForeground() override { Director::instance().startAnimation(); ++foregrounds; }
    Ptr<TapPad> pad;
    int backgrounds = 0, foregrounds = 0;
};

class DriverTest : public ::testing::Test {
protected:
    // A sound file name may hold any byte but '/' and NUL.
    static constexpr const char* kOddName = "tab\there\x01.wav";

    // The content folder and the store are set before the app is launched. The assertion on the
    // host comes before its first use, and a fatal failure here keeps the test body from running.
    void SetUp() override {
        // A beep the pad can play.
        std::string wav = "RIFF";
        // WAV numbers are little-endian, so the lowest byte goes first: 236 becomes EC 00 00 00.
        auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) wav += static_cast<char>(v >> (8 * i)); };
        auto u16 = [&](std::uint16_t v) { wav += static_cast<char>(v); wav += static_cast<char>(v >> 8); };
        // The size field counts what follows it, 36 bytes of headers and 200 of data. The sound is
        // 16-bit mono at 48000 Hz, so 96000 bytes a second, and the data holds 100 samples, about
        // 2 ms.
        u32(36 + 200); wav += "WAVEfmt "; u32(16); u16(1); u16(1); u32(48000); u32(96000); u16(2); u16(16);
        wav += "data"; u32(200); wav += std::string(200, '\x10');
        writeText(folder / "beep.wav", wav);
        writeText(folder / kOddName, wav);
        ASSERT_TRUE(host);
        host->setContentFolder(folder.path);
        host->setStore(store.get());
        app.launched();
    }
    // Runs a script; returns what it printed.
    std::string run(const std::string& script, Driver::Launch launch = Driver::Launch::Done) {
        std::istringstream in(script);
        // Both streams are emptied, so what a test reads comes from its latest run alone.
        out.str("");
        err.str("");
        // Only bestTime has a fixed type; null for other keys lets a script store them as
        // whichever type it names.
        const auto keyType = [](std::string_view key) -> const char* { return key == "bestTime" ? "float" : nullptr; };
        // A new Driver each time means line numbers start again at 1. The list holds the only mode
        // it accepts, and launch defaults to Done because SetUp has already launched the app.
        Driver(app, host->audio(), host->renderer(), *store, launch, {"solo"}, keyType).run(in, out, err);
        return out.str();
    }

    // Members are built in this order and destroyed in reverse: the folder exists before the store
    // opens its file there, and the store goes before the folder does.
    TempFolder folder;
    std::unique_ptr<SqliteStore> store = SqliteStore::open(folder / "settings.sqlite");
    std::unique_ptr<HeadlessHost> host = HeadlessHost::open({640, 1136});
    PadApp app;
    std::ostringstream out, err;
};

TEST_F(DriverTest, TimeMovesOnlyWhenTold) {
    run("tick 1\n");
    const auto start = Director::instance().tickCount();
    // Blank lines, comments and a tick of 0 are accepted but move nothing, so exactly 90 is added.
    run("tick 90\n\n# a comment\ntick 0\n");
    EXPECT_EQ(Director::instance().tickCount(), start + 90);
    EXPECT_EQ(err.str(), "");
}

TEST_F(DriverTest, TouchesArriveInDesignUnitsWithTheirIds) {
    run("tick 1\ndown 10 20 3\nmove 15 25 3\nup 15 25 3\ntap 320.5 568\n");
    // A tap is one down and one up without a move, so with the touch numbered 3 that makes 2, 1
    // and 2. The last place is the tap's.
    EXPECT_EQ(app.pad->downs, 2);
    EXPECT_EQ(app.pad->moves, 1);
    EXPECT_EQ(app.pad->ups, 2);
    EXPECT_EQ(app.pad->last, Vec2(320.5f, 568));
}

TEST_F(DriverTest, KeysArriveByTheirSdlNamesWhicheverWayTheyAreWritten) {
    run("tick 1\nkey d\nkey RETURN\nkeyup D\nkey Keypad Enter\nkey Nokey\nkeyup\n");
    // Case does not matter on the way in, but the pad sees one spelling. "Keypad Enter" shows that
    // a name may contain a space.
    EXPECT_EQ(app.pad->keys, (std::vector<std::string>{"+D", "+Return", "-D", "+Keypad Enter"}));
    for (const char* line : {"line 6: usage: key NAME", "line 7: usage: keyup NAME"})
        EXPECT_NE(err.str().find(line), std::string::npos) << line << " in:\n" << err.str();
}

TEST_F(DriverTest, PadButtonsArriveAsPadKeysBySdlsNamesAndAnUnknownButtonIsRefused) {
    run("tick 1\npad A\npad dpup\npadup a\npad trigger\npadup dpup\n");
    EXPECT_EQ(app.pad->keys, (std::vector<std::string>{"+Pad a", "+Pad dpup", "-Pad a", "-Pad dpup"}));
    EXPECT_NE(err.str().find("line 5: usage: pad NAME"), std::string::npos) << err.str();
}

TEST_F(DriverTest, AKeyThatEndsTheGameStopsReading) {
    run("tick 1\n");
    const auto start = Director::instance().tickCount();
    run("key Escape\ntick 10\n");
    EXPECT_EQ(Director::instance().tickCount(), start);
}

TEST_F(DriverTest, SoundsListsWhatPlayedSinceTheLastAsk) {
    // Asking also empties the list, so the second answer is an empty array.
    EXPECT_EQ(run("tick 1\ntap 1 1\ntap 2 2\nsounds\nsounds\n"), "[\"beep.wav\",\"beep.wav\"]\n[]\n");
}

TEST_F(DriverTest, SoundsStaysValidJsonForANameWithControlCharacters) {
    host->audio().play(kOddName);
    EXPECT_EQ(run("sounds\n"), "[\"tab\\there\\u0001.wav\"]\n");
}

TEST_F(DriverTest, DumpDescribesTheRunningScene) {
    const std::string json = run("tick 1\ndump\n");
    EXPECT_EQ(json.find("{\"kind\":\"scene\""), 0u);
    EXPECT_NE(json.find("\"kind\":\"color\",\"tag\":5,\"z\":0,\"x\":0,\"y\":0,\"width\":100,\"height\":100"), std::string::npos);
    // Three numbers for a colour made with four: the dump leaves out the alpha.
    EXPECT_NE(json.find("\"colour\":[255,0,0]"), std::string::npos);
    EXPECT_NE(json.find("\"text\":\"Ready \\\"go\\\"\""), std::string::npos) << "quotes are escaped";
    // The whole dump is one line, so a reader can take one answer per line.
    EXPECT_EQ(std::count(json.begin(), json.end(), '\n'), 1);
}

TEST_F(DriverTest, ShotWritesTheFrameAsAPng) {
    run("tick 1\nshot " + (folder / "frame.png").string() + "\n");
    // Found by its bare name because the shot was written into the content folder.
    auto bytes = files::readResource("frame.png");
    ASSERT_TRUE(bytes);
    auto image = Image::decode(*bytes);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 640);
    EXPECT_EQ(image->height(), 1136);
    // Image rows count from the top: 1125 of 1136 is 10 rows above the bottom one, well inside the
    // square.
    const std::uint8_t* corner = image->at(10, 1125);  // the red square, bottom-left
    EXPECT_EQ(corner[0], 255);
    EXPECT_EQ(corner[1], 0);
}

TEST_F(DriverTest, StorePrintsWhatIsStored) {
    store->writeInt("pageNum", 2);
    store->writeFloat("bestTime", 12.5f);
    EXPECT_EQ(run("store pageNum\nstore bestTime\nstore nothing\n"), "2\n12.5\n(none)\n");
}

TEST_F(DriverTest, BackgroundStopsTicksUntilForeground) {
    run("tick 1\n");
    const auto start = Director::instance().tickCount();
    run("background\ntick 50\nforeground\ntick 5\n");
    EXPECT_EQ(app.backgrounds, 1);
    EXPECT_EQ(app.foregrounds, 1);
    // The 50 ticks asked for in the background are lost, not saved up for later.
    EXPECT_EQ(Director::instance().tickCount(), start + 5);
}

TEST_F(DriverTest, BadLinesAreReportedWithTheirNumberAndTheDriverGoesOn) {
    run("tick\njump 3\ntap 1\ntick x\ndown 1 2 3 4\nshot\nshot /no/such/folder/x.png\ntick 2\n");
    const std::string e = err.str();
    for (const char* line : {"line 1: usage: tick N", "line 2: unknown command 'jump'", "line 3: usage: tap X Y",
                             "line 4: usage: tick N", "line 5: usage: down X Y [ID]", "line 6: usage: shot FILE",
                             "line 7: cannot write /no/such/folder/x.png"})
        EXPECT_NE(e.find(line), std::string::npos) << line << " in:\n" << e;
    EXPECT_EQ(e.find("line 8"), std::string::npos);
}

// What a script cannot do to the driver: touch outside every number, run for days, hold down
// fingers without end, or make it swallow a line of any length.
TEST_F(DriverTest, RefusesWhatNoPlayerCouldDoWithAnErrorLine) {
    struct Case {
        std::string line;
        const char* error;
    };
    // The tick limit is tried one past its edge, and the 20-digit number is too large for 64 bits,
    // so it must be refused rather than wrapped. The int for bestTime is well formed and fails
    // only against the type given by keyType.
    const Case cases[] = {
        {"tap nan 20", "tap: X and Y must be finite numbers"},
        {"down 10 inf 1", "down: X and Y must be finite numbers"},
        {"move -infinity 3", "move: X and Y must be finite numbers"},
        {"tick 216001", "tick: at most 216000 ticks (an hour) at a time"},
        {"tick 99999999999999999999", "usage: tick N"},
        {"tap " + std::string(2000, '1') + " 2", "longer than 1024 characters"},
        {"down 5 5 -1", "down: ID must be 0 or more"},
        {"store bestTime float nan", "a stored float must be a finite number"},
        {"store bestTime float -inf", "a stored float must be a finite number"},
        {"store bestTime int 5", "store: bestTime is kept as float, not int"},
        {"lang xx", "lang: unknown language 'xx' (the game speaks en, zh)"},
    };
    for (const Case& c : cases) {
        run("tick 1\n" + c.line + "\n");
        // Comparing the whole text also rules out a second message for the same line.
        EXPECT_EQ(err.str(), "line 2: " + std::string(c.error) + "\n") << c.line;
    }
    // The count runs across all the cases, so a single touch let through by any of them shows
    // here.
    EXPECT_EQ(app.pad->downs, 0);
    EXPECT_EQ(store->readAsText("bestTime"), std::nullopt) << "no refused value was stored";
}

TEST_F(DriverTest, DownsWithoutUpsStopAtTwentyTouches) {
    std::string script = "tick 1\n";
    for (int id = 0; id < 25; ++id) script += "down 5 5 " + std::to_string(id) + "\n";
    script += "up 5 5 0\ndown 5 5 30\n";
    run(script);
    EXPECT_EQ(app.pad->downs, 21) << "twenty, and one more once a finger went up";
    for (int line = 22; line <= 26; ++line)
        EXPECT_NE(err.str().find("line " + std::to_string(line) + ": too many touches down at once (at most 20)"),
                  std::string::npos) << line;
    EXPECT_EQ(err.str().find("line 28"), std::string::npos);
}

TEST_F(DriverTest, ASeedComesBeforeTheGameStartsAndStartsTheSessionsSeeds) {
    run("seed 41\nmode solo\ntick 1\nseed 42\nmode solo\n", Driver::Launch::AtFirstTick);
    EXPECT_EQ(system::sessionSeed(), 41);
    EXPECT_EQ(err.str(),
              "line 4: seed must come before the game starts (the first tick, touch or key)\n"
              "line 5: mode must come before the game starts (the first tick, touch or key)\n");
    // The default launch counts the game as started, so even a seed on the first line is too late.
    run("seed 43\n");
    EXPECT_NE(err.str().find("line 1: seed must come"), std::string::npos) << "the game was launched before";
    run("mode duet\n", Driver::Launch::AtFirstTick);
    EXPECT_EQ(err.str(), "line 1: this build has no mode 'duet'\n");
    // The session seed outlives this fixture, so it is cleared for the tests that follow.
    system::setSessionSeed(std::nullopt);
}

TEST_F(DriverTest, StoreWritesAValueOfItsType) {
    run("store a bool true\nstore b int -3\nstore c float 0.1\nstore d int 1.5\nstore e text x\n");
    EXPECT_TRUE(store->readBool("a", false));
    EXPECT_EQ(store->readInt("b", 0), -3);
    // Exact equality holds because 0.1 must be read as the nearest float and come back from the
    // store unchanged.
    EXPECT_EQ(store->readFloat("c", 0), 0.1f);
    EXPECT_EQ(err.str(),
              "line 4: usage: store KEY, or store KEY bool|int|float VALUE\n"
              "line 5: usage: store KEY, or store KEY bool|int|float VALUE\n");
}

TEST_F(DriverTest, QuitStopsReading) {
    run("tick 1\n");
    const auto start = Director::instance().tickCount();
    run("quit\ntick 10\n");
    // No tick after quit is run, so the count has not moved.
    EXPECT_EQ(Director::instance().tickCount(), start);
}

}  // namespace
