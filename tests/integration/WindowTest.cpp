// The real windowed game under a virtual X server, played with the mouse as a person would.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <fstream>
#include <thread>

#include "Process.h"
#include "engine/base/Color.h"
#include "engine/render/Image.h"
#include "engine/store/sqlite/SqliteStore.h"
#include "menu/SettingsPage.h"
#include "tests/support/TempFolder.h"
#include "tests/support/VirtualDisplay.h"

using namespace std::chrono_literals;

namespace {

struct Window {
    std::string id;
    int width = 0, height = 0;

    // Design units (640 x 1136, y up) to window pixels, through the letterbox.
    std::pair<int, int> toPixels(float x, float y) const {
        const double s = std::min(width / 640.0, height / 1136.0);
        const double ox = (width - 640 * s) / 2, oy = (height - 1136 * s) / 2;
        return {static_cast<int>(ox + x * s), static_cast<int>(oy + (1136 - y) * s)};
    }
};

class WindowedGame : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xdotool", "import", "xprop"})
            if (capture(std::string("command -v ") + tool).empty()) GTEST_SKIP() << tool << " is not installed";
        xserver = std::make_unique<VirtualDisplay>();
        ASSERT_TRUE(xserver->ready()) << "Xvfb did not start";
        display = xserver->name();
    }

    std::string x(const std::string& command) { return capture("DISPLAY=" + display + " " + command + " 2>/dev/null"); }

    Window waitForWindow() {
        const std::string id = x("timeout 20 xdotool search --sync --onlyvisible --name '^Staccato$' | head -n 1");
        return id.empty() ? Window{} : measured(id);
    }

    // The window's size as the X server has it now.
    Window measured(const std::string& id) {
        Window w;
        w.id = id;
        const std::string geometry = x("xdotool getwindowgeometry --shell " + id);
        auto value = [&](const std::string& key) {
            const auto at = geometry.find(key + "=");
            return at == std::string::npos ? 0 : std::stoi(geometry.substr(at + key.size() + 1));
        };
        w.width = value("WIDTH");
        w.height = value("HEIGHT");
        return w;
    }

    // Measures until the window has the size `test` wants (the server takes a moment).
    Window waitForSize(const std::string& id, const std::function<bool(const Window&)>& test) {
        Window w = measured(id);
        for (int i = 0; i < 50 && !test(w); ++i) {
            std::this_thread::sleep_for(100ms);
            w = measured(id);
        }
        return w;
    }

    void click(const Window& w, float designX, float designY) {
        const auto [px, py] = w.toPixels(designX, designY);
        x("xdotool mousemove --window " + w.id + " " + std::to_string(px) + " " + std::to_string(py) + " click 1");
    }

    std::optional<engine::Image> shot(const Window& w, const std::string& name) {
        const auto file = folder / name;
        x("import -window " + w.id + " png:" + file.string());
        // STACCATO_SHOTS=DIR keeps every shot for a person to look at.
        if (const char* keep = std::getenv("STACCATO_SHOTS"))
            std::filesystem::copy_file(file, std::filesystem::path(keep) / name,
                                       std::filesystem::copy_options::overwrite_existing);
        std::ifstream in(file, std::ios::binary);
        std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        return engine::Image::decode(bytes);
    }

    // The colour at a design point of a window shot.
    static engine::Color4B at(const engine::Image& image, const Window& w, float designX, float designY) {
        const double sx = image.width() / static_cast<double>(w.width);
        const auto [px, py] = w.toPixels(designX, designY);
        const std::uint8_t* p = image.at(static_cast<int>(px * sx), static_cast<int>(py * sx));
        return {p[0], p[1], p[2], p[3]};
    }

    // A key as the keyboard sends it, to the window under the pointer (there is no window
    // manager to give focus otherwise).
    void key(const Window& w, const std::string& name) {
        x("xdotool mousemove --window " + w.id + " 20 20 key " + name);
    }

    static bool dark(engine::Color4B c) { return c.r < 60 && c.g < 60 && c.b < 60; }

    // The column of Classic's one dark tile at rest in the current row; -1 while there is
    // not exactly one.
    static int restingDarkColumn(const engine::Image& i, const Window& w) {
        int column = -1, darkCells = 0;
        for (int c = 0; c < 4; ++c)
            if (dark(at(i, w, c * 160 + 80, 300)) && dark(at(i, w, c * 160 + 80, 550))) column = c, ++darkCells;
        return darkCells == 1 ? column : -1;
    }
    static bool yellow(engine::Color4B c) { return c.r > 200 && c.g > 200 && c.b < 60; }
    static bool white(engine::Color4B c) { return c.r > 220 && c.g > 220 && c.b > 220; }

    // Shots until one passes `test` (a slow machine takes longer to get there); the last one.
    std::optional<engine::Image> waitForShot(const Window& w, const std::string& name,
                                             const std::function<bool(const engine::Image&)>& test) {
        std::optional<engine::Image> image;
        for (int i = 0; i < 50; ++i) {
            image = shot(w, name);
            if (image && test(*image)) return image;
            std::this_thread::sleep_for(200ms);
        }
        return image;
    }

    // The window of a game just started once its title page shows, past the splash, with
    // its buttons live; without an id when there is none.
    Window titlePage(Process& game) {
        if (!game.started()) return {};
        const Window w = waitForWindow();
        if (w.id.empty()) return w;
        auto shows = [&](const engine::Image& i) { return dark(at(i, w, 600, 900)) && !dark(at(i, w, 40, 900)); };
        const auto title = waitForShot(w, "title.png", shows);
        if (!title || !shows(*title)) return {};
        std::this_thread::sleep_for(300ms);  // the splash has gone and the buttons are live
        return w;
    }

    TempFolder folder;
    std::string display;
    std::unique_ptr<VirtualDisplay> xserver;
};

// Xvfb's only OpenGL is Mesa's software rasteriser: by default the game draws the window in
// software there, without loading OpenGL at all; asked for OpenGL, it draws through Mesa as on
// a GPU.
struct Drawing {
    const char* name;
    const char* renderDriver;  // SDL_RENDER_DRIVER, or empty for the game's own choice
    bool softwareRenderer;  // and no OpenGL loaded
};

class WindowedGameDrawing : public WindowedGame, public ::testing::WithParamInterface<Drawing> {};

INSTANTIATE_TEST_SUITE_P(Renderers, WindowedGameDrawing,
                         ::testing::Values(Drawing{"chosen", "", true}, Drawing{"opengl", "opengl", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(WindowedGameDrawing, OpensAWindowPlaysAFewTapsAndClosesCleanly) {
    std::map<std::string, std::string> env{{"DISPLAY", display},
                                           {"SDL_AUDIODRIVER", "dummy"},
                                           // The X11 and D-Bus libraries keep a few allocations for the life of the
                                           // process; our own code is leak-checked by the headless tests.
                                           {"ASAN_OPTIONS", "detect_leaks=0"},
                                           {"STACCATO_LOG", "1"}};  // says how it draws
    if (*GetParam().renderDriver) env["SDL_RENDER_DRIVER"] = GetParam().renderDriver;
    Process game({STACCATO_BINARY, "--seed", "3", "--data", (folder / "data").string()}, env,
                 (folder / "game.log").string());
    ASSERT_TRUE(game.started());
    const Window w = waitForWindow();
    ASSERT_FALSE(w.id.empty()) << "no window; log:\n" << readText(folder / "game.log");
    EXPECT_EQ(readText(folder / "game.log").find("drawing the window in software") != std::string::npos,
              GetParam().softwareRenderer)
        << readText(folder / "game.log");
    EXPECT_EQ(readText("/proc/" + std::to_string(game.pid()) + "/maps").find("libGL") == std::string::npos,
              GetParam().softwareRenderer)
        << "OpenGL is mapped only where it draws";
    EXPECT_GT(w.height, w.width) << "portrait";
    EXPECT_NEAR(w.height, 1700 * 0.85, 30) << "about 85% of the display's height";
    // What the desktop reads off the window: its class (the launcher entry's desktop id), its
    // icon and its smallest size, also when choosing the renderer made the window anew (the
    // window shows a moment before the renderer is made: the icon may come a little later).
    std::string props;
    for (int i = 0; i < 50; ++i) {
        props = x("xprop -id " + w.id + " WM_CLASS _NET_WM_ICON WM_NORMAL_HINTS");
        if (props.find("Icon (") != std::string::npos && props.find("minimum size") != std::string::npos) break;
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_NE(props.find("WM_CLASS(STRING) = \"io.github.staccato.Staccato\", \"io.github.staccato.Staccato\""),
              std::string::npos)
        << props.substr(0, 300);
    EXPECT_NE(props.find("Icon (64 x 64)"), std::string::npos) << "no _NET_WM_ICON";
    EXPECT_NE(props.find("minimum size: 320 by 568"), std::string::npos) << "no minimum size";
    // The title page after the splash (its black and white checkerboard), the mode grid, then
    // Classic's cell.
    auto title = waitForShot(w, "title.png", [&](const engine::Image& i) {
        return dark(at(i, w, 600, 900)) && !dark(at(i, w, 40, 900));
    });
    ASSERT_TRUE(title);
    std::this_thread::sleep_for(300ms);  // the splash has gone and the buttons are live
    click(w, 320, 431);  // start
    auto grid = waitForShot(w, "grid.png", [&](const engine::Image& i) { return dark(at(i, w, 100, 1100)); });
    ASSERT_TRUE(grid);
    std::this_thread::sleep_for(300ms);
    click(w, 100, 1100);  // Classic

    // The Classic board: a yellow start row at the bottom, one dark tile in the current row.
    auto board = waitForShot(w, "board.png", [&](const engine::Image& i) { return yellow(at(i, w, 240, 100)); });
    ASSERT_TRUE(board);
    EXPECT_TRUE(yellow(at(*board, w, 240, 100))) << "yellow start row";
    std::this_thread::sleep_for(300ms);

    for (int tap = 0; tap < 4; ++tap) {
        int column = -1;
        auto now = waitForShot(w, "tap" + std::to_string(tap) + ".png", [&](const engine::Image& i) {
            return (column = restingDarkColumn(i, w)) >= 0;
        });
        ASSERT_TRUE(now);
        ASSERT_GE(column, 0) << "a dark tile in the current row before tap " << tap;
        click(w, column * 160 + 80, 426);
        std::this_thread::sleep_for(300ms);
    }
    const auto afterTaps = shot(w, "running1.png");
    std::this_thread::sleep_for(400ms);
    const auto later = shot(w, "running2.png");
    ASSERT_TRUE(afterTaps && later);
    // The clock at the top centre keeps changing while the run is on.
    int changed = 0;
    for (float px = 240; px < 400; px += 4)
        for (float py = 1066; py < 1106; py += 4) {
            const auto a = at(*afterTaps, w, px, py), b = at(*later, w, px, py);
            changed += a.r != b.r || a.g != b.g || a.b != b.b;
        }
    EXPECT_GT(changed, 0) << "the clock runs";
    EXPECT_TRUE(game.running()) << "still playing: no wrong tap";

    EXPECT_TRUE(game.stop()) << "closes cleanly; log:\n" << readText(folder / "game.log");
}

// Xvfb runs no window manager: nobody carries out a fullscreen request there, and the game
// must still draw its whole picture in the window it really has, and map clicks by it.
TEST_F(WindowedGame, F11CoversTheDisplayAndASecondPressBringsTheWindowBackWhole) {
    Process game({STACCATO_BINARY, "--seed", "3", "--data", (folder / "data").string()},
                 {{"DISPLAY", display}, {"SDL_AUDIODRIVER", "dummy"}, {"ASAN_OPTIONS", "detect_leaks=0"}},
                 (folder / "game.log").string());
    ASSERT_TRUE(game.started());
    const Window framed = waitForWindow();
    ASSERT_FALSE(framed.id.empty()) << "no window; log:\n" << readText(folder / "game.log");
    auto titleShows = [&](const Window& w) {
        return [&, w](const engine::Image& i) { return dark(at(i, w, 600, 900)) && white(at(i, w, 40, 900)); };
    };
    ASSERT_TRUE(waitForShot(framed, "title.png", titleShows(framed)));
    std::this_thread::sleep_for(300ms);

    x("xdotool key --window " + framed.id + " F11");
    const Window full = waitForSize(framed.id, [](const Window& w) { return w.width == 1080; });
    EXPECT_EQ(full.width, 1080);
    EXPECT_EQ(full.height, 1700);
    // The whole title page, corners included, between bands of their own colour.
    auto whole = waitForShot(full, "full.png", [&](const engine::Image& i) {
        return titleShows(full)(i) && dark(at(i, full, 630, 1130)) && white(at(i, full, 10, 1130));
    });
    ASSERT_TRUE(whole);
    const std::uint8_t* band = whole->at(10, whole->height() / 2);
    EXPECT_EQ((engine::Color4B{band[0], band[1], band[2], 255}), (engine::Color4B{52, 54, 60, 255}))
        << "the band left of the picture";
    click(full, 320, 431);  // start, where the fullscreen picture shows it
    ASSERT_TRUE(waitForShot(full, "grid.png", [&](const engine::Image& i) { return dark(at(i, full, 100, 1100)); }));

    x("xdotool key --window " + framed.id + " F11");
    const Window back = waitForSize(framed.id, [&](const Window& w) { return w.width == framed.width; });
    EXPECT_EQ(back.width, framed.width);
    EXPECT_EQ(back.height, framed.height);
    // The grid again, whole: Classic black at the top left, Amazing white at the bottom.
    EXPECT_TRUE(waitForShot(back, "back.png", [&](const engine::Image& i) {
        return dark(at(i, back, 100, 1100)) && white(at(i, back, 320, 240)) && white(at(i, back, 320, 1000));
    }));
    EXPECT_TRUE(game.stop()) << "closes cleanly; log:\n" << readText(folder / "game.log");
}

TEST_F(WindowedGame, KeysOpenTheGridAndClassicAndPlayItsTiles) {
    Process game({STACCATO_BINARY, "--seed", "5", "--data", (folder / "data").string()},
                 {{"DISPLAY", display}, {"SDL_AUDIODRIVER", "dummy"}, {"ASAN_OPTIONS", "detect_leaks=0"}},
                 (folder / "game.log").string());
    const Window w = titlePage(game);
    ASSERT_FALSE(w.id.empty()) << "no title page; log:\n" << readText(folder / "game.log");
    key(w, "Return");  // the start button
    ASSERT_TRUE(waitForShot(w, "grid.png", [&](const engine::Image& i) { return dark(at(i, w, 100, 1100)); }));
    std::this_thread::sleep_for(300ms);
    key(w, "Return");  // the highlighted cell: Classic
    ASSERT_TRUE(waitForShot(w, "board.png", [&](const engine::Image& i) { return yellow(at(i, w, 240, 100)); }));

    const char* columnKeys[] = {"d", "f", "j", "k"};
    for (int press = 0; press < 3; ++press) {
        int column = -1;
        ASSERT_TRUE(waitForShot(w, "key" + std::to_string(press) + ".png", [&](const engine::Image& i) {
            return (column = restingDarkColumn(i, w)) >= 0;
        }));
        key(w, columnKeys[column]);
        std::this_thread::sleep_for(300ms);
    }
    // Three rows on: the yellow start row has left the screen, and the run goes on.
    ASSERT_TRUE(waitForShot(w, "played.png", [&](const engine::Image& i) { return !yellow(at(i, w, 240, 100)); }));
    EXPECT_TRUE(game.running()) << "no wrong key";
    EXPECT_TRUE(game.stop()) << "closes cleanly; log:\n" << readText(folder / "game.log");
}

// The settings page stands still: nothing on it moves, so the window is drawn only when it
// must be. A key, being uncovered and being resized must each still show the whole page.
TEST_F(WindowedGame, AStillPageShowsEveryChangeAndIsDrawnAgainWhenUncoveredOrResized) {
    Process game({STACCATO_BINARY, "--seed", "3", "--data", (folder / "data").string()},
                 {{"DISPLAY", display}, {"SDL_AUDIODRIVER", "dummy"}, {"ASAN_OPTIONS", "detect_leaks=0"}},
                 (folder / "game.log").string());
    const Window w = titlePage(game);
    ASSERT_FALSE(w.id.empty()) << "no title page; log:\n" << readText(folder / "game.log");
    key(w, "Left");  // the settings button
    // Its rows, white and black from the top, the orange highlight framing the one chosen.
    auto orange = [](engine::Color4B c) { return c.r > 200 && c.g > 100 && c.g < 190 && c.b < 60; };
    auto rowsShow = [&](const Window& v, int highlighted) {
        return [&, v, highlighted](const engine::Image& i) {
            for (int row = 0; row < kSettingsRows; ++row) {
                const float middle = 100 + (static_cast<float>(kSettingsRows - row) - 0.5f) * (1136 - 100) / kSettingsRows;
                const engine::Color4B c = at(i, v, 40, middle);
                if (row % 2 == 0 ? !white(c) : !dark(c)) return false;
                if (orange(at(i, v, 3, middle)) != (row == highlighted)) return false;
            }
            return true;
        };
    };
    // Shots until the page shows so (a slow machine takes longer to get there).
    auto pageShows = [&](const Window& v, const std::string& name, int highlighted) {
        const auto test = rowsShow(v, highlighted);
        const auto image = waitForShot(v, name, test);
        return image && test(*image);
    };
    ASSERT_TRUE(pageShows(w, "settings.png", 0));
    key(w, "Down");
    ASSERT_TRUE(pageShows(w, "settings-down.png", 1)) << "the highlight moved on";

    x("timeout 10 xdotool windowunmap --sync " + w.id);
    x("timeout 10 xdotool windowmap --sync " + w.id);
    EXPECT_TRUE(pageShows(w, "settings-mapped.png", 1)) << "drawn again when shown";

    x("timeout 10 xdotool windowsize --sync " + w.id + " 900 1000");
    const Window resized = waitForSize(w.id, [](const Window& v) { return v.width == 900 && v.height == 1000; });
    ASSERT_EQ(resized.width, 900);
    EXPECT_TRUE(pageShows(resized, "settings-resized.png", 1)) << "the whole page in the window's new size";
    const auto whole = shot(resized, "settings-band.png");
    ASSERT_TRUE(whole);
    const std::uint8_t* band = whole->at(10, whole->height() / 2);
    EXPECT_EQ((engine::Color4B{band[0], band[1], band[2], 255}), (engine::Color4B{52, 54, 60, 255}))
        << "the band left of the page";
    EXPECT_TRUE(game.stop()) << "closes cleanly; log:\n" << readText(folder / "game.log");
}

// A replay plays itself at real speed: the start button is pressed by the replay alone, and a
// click of the person watching opens no mode.
TEST_F(WindowedGame, PlaysAReplayAndIgnoresThePlayersClicks) {
    writeText(folder / "replay.txt", "seed 3\nlang en\ntick 80\ndown 320 431 0\nup 320 431 0\ntick 6000\n");
    Process game({STACCATO_BINARY, "--replay", (folder / "replay.txt").string(), "--data", (folder / "data").string()},
                 {{"DISPLAY", display}, {"SDL_AUDIODRIVER", "dummy"}, {"ASAN_OPTIONS", "detect_leaks=0"}},
                 (folder / "game.log").string());
    ASSERT_TRUE(game.started());
    const Window w = waitForWindow();
    ASSERT_FALSE(w.id.empty()) << "no window; log:\n" << readText(folder / "game.log");
    // The mode grid's Colorful cell, bottom right, teal (it glows now and then) where the
    // title page is white.
    auto gridShows = [&](const engine::Image& i) {
        const engine::Color4B c = at(i, w, 530, 160);
        return c.r < 200 && c.g > 150 && c.b > 130;
    };
    auto grid = waitForShot(w, "replay-grid.png", gridShows);
    ASSERT_TRUE(grid);
    ASSERT_TRUE(gridShows(*grid)) << "the replay opened the mode grid";
    click(w, 100, 1100);  // Classic, were it the player's turn
    std::this_thread::sleep_for(1000ms);
    const auto still = shot(w, "replay-still.png");
    ASSERT_TRUE(still);
    EXPECT_FALSE(yellow(at(*still, w, 240, 100))) << "no Classic board";
    EXPECT_TRUE(gridShows(*still));
    EXPECT_TRUE(game.stop()) << "closes cleanly; log:\n" << readText(folder / "game.log");
    EXPECT_FALSE(std::filesystem::exists(folder / "data" / "settings.sqlite")) << "the player's store stays untouched";
}

// Without a window manager nobody gives the focus away: it is handed to the root window, as a
// click on another program would take it.
TEST_F(WindowedGame, LosingTheFocusMidRunPausesItUnderTheVeilAndEscapeResumes) {
    Process game({STACCATO_BINARY, "--seed", "5", "--data", (folder / "data").string()},
                 {{"DISPLAY", display}, {"SDL_AUDIODRIVER", "dummy"}, {"ASAN_OPTIONS", "detect_leaks=0"}},
                 (folder / "game.log").string());
    const Window w = titlePage(game);
    ASSERT_FALSE(w.id.empty()) << "no title page; log:\n" << readText(folder / "game.log");
    key(w, "Return");
    ASSERT_TRUE(waitForShot(w, "grid.png", [&](const engine::Image& i) { return dark(at(i, w, 100, 1100)); }));
    std::this_thread::sleep_for(300ms);
    key(w, "Return");  // Classic
    int column = -1;
    ASSERT_TRUE(waitForShot(w, "board.png", [&](const engine::Image& i) {
        return yellow(at(i, w, 240, 100)) && (column = restingDarkColumn(i, w)) >= 0;
    }));
    const char* columnKeys[] = {"d", "f", "j", "k"};
    key(w, columnKeys[column]);  // the run starts
    std::this_thread::sleep_for(300ms);

    x("xdotool windowfocus --sync " + w.id);
    const std::string root = x("xdotool search --maxdepth 0 --name '' | head -n 1");
    x("xdotool windowfocus --sync " + root);
    // The Resume and Again choices white over a veil that leaves no cell of the row behind
    // them white, where a board alone always has a white cell at one end.
    auto paused = [&](const engine::Image& i) {
        return white(at(i, w, 200, 608)) && white(at(i, w, 440, 608)) && white(at(i, w, 200, 448)) &&
               !white(at(i, w, 40, 608)) && !white(at(i, w, 600, 608));
    };
    ASSERT_TRUE(waitForShot(w, "paused.png", paused)) << "log:\n" << readText(folder / "game.log");
    key(w, "Escape");
    EXPECT_TRUE(waitForShot(w, "resumed.png", [&](const engine::Image& i) { return !paused(i); }));
    EXPECT_TRUE(game.running());
    EXPECT_TRUE(game.stop()) << "closes cleanly; log:\n" << readText(folder / "game.log");
}

// Xvfb has no window manager to move windows: where the game puts its window is where it is.
TEST_F(WindowedGame, TheWindowOpensWhereAndAsLargeAsItWasLeftAndOffEveryDisplayItIsCentred) {
    const std::filesystem::path data = folder / "data";
    std::filesystem::create_directories(data);
    auto keep = [&](int x, int y, int width, int height) {
        auto store = engine::SqliteStore::open(data / "settings.sqlite");
        store->writeInt("windowX", x);
        store->writeInt("windowY", y);
        store->writeInt("windowWidth", width);
        store->writeInt("windowHeight", height);
    };
    struct Place {
        int x = 0, y = 0, width = 0, height = 0;
    };
    auto placeOf = [&](const std::string& id) {
        const std::string geometry = x("xdotool getwindowgeometry --shell " + id);
        auto value = [&](const std::string& key) {
            const auto at = geometry.find("\n" + key + "=");
            return at == std::string::npos ? -1 : std::stoi(geometry.substr(at + key.size() + 2));
        };
        return Place{value("X"), value("Y"), value("WIDTH"), value("HEIGHT")};
    };
    const std::map<std::string, std::string> env{
        {"DISPLAY", display}, {"SDL_AUDIODRIVER", "dummy"}, {"ASAN_OPTIONS", "detect_leaks=0"}};

    keep(30, 40, 360, 640);
    {
        Process game({STACCATO_BINARY, "--data", data.string()}, env, (folder / "game.log").string());
        const Window w = titlePage(game);
        ASSERT_FALSE(w.id.empty()) << "no title page; log:\n" << readText(folder / "game.log");
        const Place p = placeOf(w.id);
        EXPECT_EQ(p.x, 30);
        EXPECT_EQ(p.y, 40);
        EXPECT_EQ(p.width, 360);
        EXPECT_EQ(p.height, 640);
        x("timeout 10 xdotool windowmove --sync " + w.id + " 70 20");
        x("timeout 10 xdotool windowsize --sync " + w.id + " 400 720");
        waitForSize(w.id, [](const Window& v) { return v.width == 400 && v.height == 720; });
        EXPECT_TRUE(game.stop()) << "closes cleanly; log:\n" << readText(folder / "game.log");
    }
    {
        auto store = engine::SqliteStore::open(data / "settings.sqlite");
        EXPECT_EQ(store->readInt("windowX", -1), 70);
        EXPECT_EQ(store->readInt("windowY", -1), 20);
        EXPECT_EQ(store->readInt("windowWidth", -1), 400);
        EXPECT_EQ(store->readInt("windowHeight", -1), 720);
        EXPECT_FALSE(store->readBool("fullscreen", true));
    }

    keep(9000, 9000, 360, 640);  // on a display that is gone
    Process game({STACCATO_BINARY, "--data", data.string()}, env, (folder / "game.log").string());
    const Window w = titlePage(game);
    ASSERT_FALSE(w.id.empty()) << "no title page; log:\n" << readText(folder / "game.log");
    const Place p = placeOf(w.id);
    const std::string screen = x("xdotool getdisplaygeometry");
    const int screenWidth = std::stoi(screen), screenHeight = std::stoi(screen.substr(screen.find(' ') + 1));
    EXPECT_EQ(p.width, 360);
    EXPECT_EQ(p.x, (screenWidth - 360) / 2) << "centred";
    EXPECT_LE(p.y + p.height, screenHeight);
    EXPECT_TRUE(game.stop()) << "closes cleanly; log:\n" << readText(folder / "game.log");
}

}  // namespace
