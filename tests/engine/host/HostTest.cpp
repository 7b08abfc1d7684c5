// runHost for a game other than ours: what its configuration says reaches the usage text, the
// data folder and the frame.
#include "engine/host/Host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/scene/ColorRect.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/engine/render/Pixels.h"
#include "tests/support/SavedVariable.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace {

// Each value is one a test looks for: the name in the data folder, the usage text and the error
// lines, the design size in the frame. The leading newline of moreUsage makes the blank line that
// sets the game's own commands apart.
const HostConfig kPianist{.title = "Pianist",
                          .name = "pianist",
                          .version = "2.5",
                          .appId = "org.example.Pianist",
                          .icon = {},
                          .designSize = {320, 480},
                          .modes = {"solo"},
                          .keyType = {},
                          .moreUsage = "\n  pianist --tune FILE\n     a command of the game's own\n"};

// A red square in the lower-left corner.
class Square : public Application {
public:
    // The square covers 10 by 10 units from the scene's origin, so the corner pixel of a shot
    // tells whether the scene was drawn.
    bool launched() override {
        Ptr<Scene> scene = Scene::create();
        scene->addChild(ColorRect::create({255, 0, 0, 255}, 10, 10).get());
        Director::instance().runWithScene(scene.get());
        return true;
    }
    void enteredBackground() override {}
    void willEnterForeground() override {}
};

// Takes the arguments by value because argv needs pointers to writable characters; the strings
// live in `args` until runHost returns. Each run gets a Square of its own from the factory.
int run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return runHost(static_cast<int>(argv.size()), argv.data(), kPianist, [] { return std::make_unique<Square>(); });
}

TEST(RunHost, TheGameNamesItsDataFolderAndSizesTheFrame) {
    TempFolder temp;
    // Comes before setenv so that it sees the variable as it was.
    const SavedVariable xdg("XDG_DATA_HOME");
    setenv("XDG_DATA_HOME", temp.path.c_str(), 1);
    // The tick comes before the shot so that the scene has run once when the picture is taken.
    writeText(temp / "script.txt", "tick 1\nshot " + (temp / "frame.png").string() + "\nquit\n");

    EXPECT_EQ(run({"pianist", "--headless", "--script", (temp / "script.txt").string()}), 0);
    // No --data is given, so the folder is XDG_DATA_HOME plus the configured name.
    EXPECT_TRUE(std::filesystem::is_regular_file(temp / "pianist" / "settings.sqlite"));
    // The file is read as text but holds bytes, so it is copied into the byte vector that decode
    // takes.
    const std::string png = readText(temp / "frame.png");
    const auto frame = Image::decode(std::vector<std::uint8_t>(png.begin(), png.end()));
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->width(), 320);
    EXPECT_EQ(frame->height(), 480);
    EXPECT_EQ(pixelAt(*frame, 0, 0), (Color4B{255, 0, 0, 255}));
    EXPECT_FALSE(Director::instance().hasRenderer()) << "the host took its services down";
}

TEST(RunHost, AReplayThisBuildCannotPlayIsRefusedBeforeAnythingOpens) {
    TempFolder temp;
    writeText(temp / "replay.txt", "seed 3\nmode solo\ntick 4\nmode duet\n");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(run({"pianist", "--data", (temp / "data").string(), "--replay", (temp / "replay.txt").string()}), 2);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "pianist: " + (temp / "replay.txt").string() +
                       ": line 4: mode must come before the game starts (the first tick, touch or key)\n");
    // The whole replay is checked before the data folder is made, so a refusal leaves nothing
    // behind on disk.
    EXPECT_FALSE(std::filesystem::exists(temp / "data")) << "no store, no window";
}

TEST(RunHost, TheVersionIsTheGamesAndNothingOpens) {
    TempFolder temp;
    const SavedVariable xdg("XDG_DATA_HOME");
    setenv("XDG_DATA_HOME", temp.path.c_str(), 1);
    ::testing::internal::CaptureStdout();
    // --version wins over --headless: the run prints its line and ends with 0 without starting a
    // game.
    EXPECT_EQ(run({"pianist", "--version", "--headless"}), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "pianist 2.5\n");
    EXPECT_FALSE(std::filesystem::exists(temp / "pianist")) << "no store";
}

TEST(RunHost, ABadOptionIsReportedUnderTheGamesName) {
    ::testing::internal::CaptureStderr();
    // Status 2 marks a command line or replay that was refused, where a finished run gives 0.
    EXPECT_EQ(run({"pianist", "--fast"}), 2);
    const std::string err = ::testing::internal::GetCapturedStderr();
    // rfind from position 0 asks whether the text starts with this. The options listed between
    // here and the ending checked below are left free to change.
    EXPECT_EQ(err.rfind("pianist: unknown option '--fast'\n"
                        "usage: pianist [--log] [--seed N] [--data DIR] [--lang CODE] [--record FILE]\n"
                        "       pianist --headless [--seed N] [--data DIR] [--lang CODE] [--record FILE] [--script FILE]\n"
                        "       pianist [--log] [--lang CODE] --replay FILE\n",
                        0),
              0u)
        << err;
    EXPECT_TRUE(err.ends_with("  --log          write the developer log to stderr\n"
                              "\n  pianist --tune FILE\n     a command of the game's own\n"))
        << "the game's own lines close the usage text: " << err;
}

}  // namespace
