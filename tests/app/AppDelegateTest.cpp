// The game as AppDelegate runs it, on a content folder that has lost or damaged files: it still
// starts and plays, reports each bad file once, and pauses while in the background.
#include <gtest/gtest.h>

#include "app/AppDelegate.h"
#include "modes/classic/Classic.h"
#include "engine/log/Log.h"
#include "engine/plist/PlistFile.h"
#include "tests/support/GameFixture.h"

using namespace engine;

namespace {

class BrokenContent : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        for (const auto& entry : std::filesystem::directory_iterator(STACCATO_RESOURCES_DIR))
            std::filesystem::create_symlink(entry.path(), content / entry.path().filename().string());
        // Damage what every Classic screen loads.
        auto replace = [&](const std::string& name, const std::string& bytes) {
            std::filesystem::remove(content / name);
            writeText(content / name, bytes);
        };
        const std::string png = readText(std::filesystem::path(STACCATO_RESOURCES_DIR) / "numBg.png");
        replace("numBg.png", png.substr(0, png.size() / 3));           // truncated picture
        replace("click.mp3", "not a sound at all");                     // garbage audio
        replace("ailisi.plist", "<plist><dict><key>1</key><string>");  // broken song
        std::filesystem::remove(content / "newBest.wav");               // missing file
        files::setResourceRoot(content.path);
        forgetLoadedPlists();
        log::setSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override {
        log::setSink(nullptr);
        files::setResourceRoot(STACCATO_RESOURCES_DIR);
        forgetLoadedPlists();
        GameFixture::TearDown();
    }
    int mentions(const std::string& name) const {
        int n = 0;
        for (const auto& l : lines) n += l.find(name) != std::string::npos;
        return n;
    }

    TempFolder content;
    std::vector<std::string> lines;
};

TEST_F(BrokenContent, TheGameStartsPlaysAndReportsEachBadFileOnce) {
    AppDelegate app;
    ASSERT_TRUE(app.launched());
    ticks(200);
    // Build a few Classic boards on the broken folder and tap through them.
    for (int run = 0; run < 3; ++run) {
        store->writeInt("soundMode", run == 0 ? 2 : 1);
        show(Classic::scene());
        ticks(5);
        for (int i = 0; i < 20; ++i) {
            tap(80 + 160 * (i % 4), 426);
            ticks(10);
        }
        ticks(200);
    }
    EXPECT_NE(Director::instance().runningScene(), nullptr);
    EXPECT_EQ(mentions("numBg.png"), 1);
    EXPECT_EQ(mentions("click.mp3"), 1);
    EXPECT_LE(mentions("newBest.wav"), 1);
    EXPECT_LE(mentions("ailisi.plist"), 1);
}

TEST_F(BrokenContent, GoingToTheBackgroundPausesAndComingBackResumes) {
    AppDelegate app;
    ASSERT_TRUE(app.launched());
    ticks(2);
    const auto before = Director::instance().tickCount();
    app.enteredBackground();
    EXPECT_FALSE(Director::instance().isAnimating());
    ticks(30);
    EXPECT_EQ(Director::instance().tickCount(), before);
    app.willEnterForeground();
    ticks(30);
    EXPECT_EQ(Director::instance().tickCount(), before + 30);
    EXPECT_EQ(Director::instance().winSize(), Size(640, 1136));
}

}  // namespace
