// The menu as it is built: which page, splash, labels and badges the settings store asks for,
// and the order in which the build talks to the store.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/ColorRect.h"
#include "tests/engine/log/LogCapture.h"

using namespace engine;

namespace {

using MenuPages = MenuFixture;

// Frames are compared pixel by pixel with these, alpha included, so a pixel the menu left
// half-transparent or blended would match neither.
constexpr Color4B kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255};

TEST_F(MenuPages, AnEmptyStoreOpensTheTitlePageBehindTheSplashWithPianoAndEveryBadge) {
    // The 5 has to be stored before the menu is built. The build finds no beginner flag, takes
    // this for a first start and puts the colour back to 0, which the read further down confirms.
    keys::write(keys::tilesColorNum, 5);  // a colour stored before the first start of these keys
    StartLayer* m = openMenu();

    EXPECT_EQ(m->currentPage(), 1);
    // The layer is moved as a whole to bring a page into the window: x is 0 for the title page, -W
    // for the grid and W for the settings.
    EXPECT_EQ(m->x(), 0);
    // An ASSERT rather than an EXPECT, because the lines below dereference the splash and must not
    // run without one.
    ASSERT_NE(m->logoSplash(), nullptr);
    EXPECT_TRUE(m->logoSplash()->isVisible());
    EXPECT_EQ(m->logoSplash()->image(), "logo_ip5.png");
    EXPECT_EQ(m->logoSplash()->zOrder(), 50);

    EXPECT_TRUE(m->settings().pianoLabel()->isVisible());
    EXPECT_FALSE(m->settings().classicLabel()->isVisible());
    EXPECT_FALSE(m->settings().offLabel()->isVisible());
    EXPECT_EQ(m->settings().pianoLabel()->string(), "Sound: Piano");

    EXPECT_TRUE(m->colorBadge()->isVisible());
    for (const BadgedCell& b : kBadgedCells) {
        ASSERT_NE(m->grid().badge(b.cell), nullptr);
        EXPECT_TRUE(m->grid().badge(b.cell)->isVisible()) << b.mode;
    }
    // The build has also written to the store by now: the colour is reset, the first start is
    // marked as over, and the page and splash are back at the values an ordinary start uses.
    EXPECT_EQ(keys::read(keys::tilesColorNum), 0);
    EXPECT_FALSE(keys::read(keys::beginner));
    EXPECT_EQ(keys::read(keys::pageNum), 1);
    EXPECT_TRUE(keys::read(keys::isLogoOn));

    // The splash covers the window, then slides away and shows the title page.
    const Color4B underSplash = pixelAt(frame(), 600, 1100);
    // This point lies in the title page's top-right quarter, which is black. Neither black nor
    // white here means the splash is what the window shows.
    EXPECT_NE(underSplash, kBlack);
    EXPECT_NE(underSplash, kWhite);
    // At 60 ticks a second this is about 1.17 s, enough for the splash to finish its slide and be
    // hidden.
    ticks(70);
    EXPECT_FALSE(m->logoSplash()->isVisible());
    const Image title = frame();
    // Pixel coordinates count upwards from the bottom-left corner, so y = 5 is near the bottom
    // edge and y = 1130 near the top.
    EXPECT_EQ(pixelAt(title, 5, 5), kBlack);              // bottom-left quarter
    EXPECT_EQ(pixelAt(title, 635, 5), kWhite);            // bottom-right quarter
    EXPECT_EQ(pixelAt(title, 5, 1130), kWhite);           // top-left quarter
    EXPECT_EQ(pixelAt(title, 600, 700), kBlack);          // top-right quarter
}

TEST_F(MenuPages, TheColourChosenAfterTheFirstStartIsKept) {
    // This first build writes the beginner flag as false. Without it the second build would still
    // count as a first start and reset the 5 to 0.
    openMenu();
    keys::write(keys::tilesColorNum, 5);
    openMenu();
    EXPECT_EQ(keys::read(keys::tilesColorNum), 5);
}

TEST_F(MenuPages, ComingBackFromAModeShowsTheGridAtOnceWithoutSplashAndOnlyOnce) {
    // Both values must be in the store before the build, which reads them once and then writes
    // back page 1 and splash on.
    keys::write(keys::pageNum, 2);
    keys::write(keys::isLogoOn, false);
    StartLayer* m = openMenu();

    EXPECT_EQ(m->currentPage(), 2);
    // The grid is laid out one window width to the right of the title page, so the layer moves
    // left by W to show it.
    EXPECT_EQ(m->x(), -W);
    EXPECT_EQ(m->logoSplash(), nullptr);
    const Image grid = frame();
    EXPECT_EQ(pixelAt(grid, 100, 1100), kBlack);  // Classic
    EXPECT_EQ(pixelAt(grid, 320, 1130), kWhite);  // Arcade

    // Nothing is stored between the two builds, so this one sees what the first wrote back and
    // opens like an ordinary start.
    m = openMenu();
    EXPECT_EQ(m->currentPage(), 1);
    EXPECT_EQ(m->x(), 0);
    ASSERT_NE(m->logoSplash(), nullptr);
    EXPECT_TRUE(m->logoSplash()->isVisible());
}

TEST_F(MenuPages, AnyStoredPageOtherThan2OpensTheTitlePage) {
    for (int page : {0, 1, 3, -7}) {
        // Stored anew on each pass, since the build before it left 1 behind. Even 3, the number of
        // the settings page, is not honoured when it comes from the store.
        keys::write(keys::pageNum, page);
        StartLayer* m = openMenu();
        EXPECT_EQ(m->currentPage(), 1) << page;
        EXPECT_EQ(m->x(), 0);
        EXPECT_EQ(keys::read(keys::pageNum), 1);
    }
}

TEST_F(MenuPages, TheBuildTalksToTheStoreInItsFixedOrder) {
    Ptr<Scene> first = StartLayer::scene();
    // The whole list is compared, so an added, dropped or swapped access fails. The page is reset
    // right after it is read, and the colour is reset before the beginner flag is cleared. The
    // badge flags are read in the order 16, 18, 19, 20, 12.
    EXPECT_EQ(traffic().traffic, (std::vector<std::string>{
                                  "read pageNum",
                                  "write pageNum 1",
                                  "read beginner_v4_12",
                                  "write tilesColorNum 0",
                                  "write beginner_v4_12 false",
                                  "read beginnerColorSelect_v4_12",
                                  "read soundMode",
                                  "read effectsVolume",
                                  "read songNumber",
                                  "read beginnerMode16_v4_12",
                                  "read beginnerMode18_v4_12",
                                  "read beginnerMode19_v4_12",
                                  "read beginnerMode20_v4_12",
                                  "read beginnerMode12_v4_12",
                                  "read isLogoOn",
                                  "write isLogoOn true",
                              }));

    // Once the first start is over, the colour is left alone.
    traffic().traffic.clear();
    Ptr<Scene> second = StartLayer::scene();
    // Guards the two lookups by index below, which would read past the end of a shorter list.
    ASSERT_GE(traffic().traffic.size(), 4u);
    EXPECT_EQ(traffic().traffic[2], "read beginner_v4_12");
    // In the first build this place held the write of tilesColorNum. With that one gone the later
    // entries move up by one, and 16 accesses become 15.
    EXPECT_EQ(traffic().traffic[3], "write beginner_v4_12 false");
    EXPECT_EQ(traffic().traffic.size(), 15u);
}

TEST_F(MenuPages, TheGridHasItsTwentyOneCellsTextsAndPictures) {
    StartLayer* m = openMenu();
    // Three columns and seven rows above a strip 100 high. With a 640 by 1136 window a cell is
    // about 213.3 by 148, so row 6 starts at 100 + 6 * 148 = 988 and ends at the top edge.
    const float cw = W / 3, ch = (H - 100) / 7;
    for (const ModeCellLook& look : modeCellLooks()) {
        ColorRect* cell = m->grid().cell(look.cell);
        ASSERT_NE(cell, nullptr);
        // Positions are in the layer's own space, where the grid starts at W: column 1 is at about
        // 640 + 213.3 = 853.3 and reaches the window at 213.3 once the layer is at -W.
        EXPECT_FLOAT_EQ(cell->x(), W + static_cast<float>(look.column) * cw) << look.english;
        EXPECT_FLOAT_EQ(cell->y(), 100 + static_cast<float>(look.row) * ch) << look.english;
        EXPECT_EQ(cell->contentSize(), Size(cw, ch));
        Label* label = m->grid().label(look.cell);
        EXPECT_EQ(label->string(), look.english);
        EXPECT_EQ(label->fontName(), "Arial-BoldMT");
        EXPECT_EQ(label->fontSize(), look.englishSize);
        // Black text goes on white cells and white text on every other shade, the coloured ones
        // included.
        EXPECT_EQ(label->color(), look.shade == CellShade::White ? colors::black : colors::white) << look.english;
        EXPECT_EQ(label->runningActionCount(), 1) << "pulses";
    }
    // Written out here as plain numbers, so that a change to the table the loop above compares
    // with cannot slip through for these three.
    EXPECT_EQ(m->grid().label(ModeCell::Multiplayer)->fontSize(), 37);
    EXPECT_EQ(m->grid().label(ModeCell::Flappy)->fontSize(), 40);
    EXPECT_EQ(m->grid().label(ModeCell::UpDown)->fontSize(), 34);

    const std::vector<std::string> images = imagesBelow(m);
    for (const char* picture : {"flappyBg3.png", "upDownBg2.png", "runBg2.png", "IceBlock2.png", "lightingBg2.png",
                                "vsBg2.png", "heartBg2.png", "button_back.png"})
        EXPECT_EQ(std::count(images.begin(), images.end(), picture), 1) << picture;

    // The Colorful cell is one of the four colours.
    const Color4B colorful = m->colorfulColor();
    // The cell's colour has no alpha, so only the red, green and blue parts are compared.
    EXPECT_EQ(m->grid().cell(ModeCell::Colorful)->color(), colorful.rgb());
    const std::vector<Color4B> four{{0, 203, 31, 255}, {0, 187, 164, 255}, {255, 41, 77, 255}, {255, 112, 0, 255}};
    EXPECT_NE(std::find(four.begin(), four.end(), colorful), four.end());
}

TEST_F(MenuPages, TheStripUnderTheGridAndUnderTheSettingsRowsShowsNothingOfTheLayer) {
    // Has to be taken before any menu is opened, since it is the reference for both pages. Both
    // strips are sampled at y = 50, half way up the 100 left free at the bottom.
    const Image empty = frame();  // no scene yet: what the window shows without the menu
    keys::write(keys::pageNum, 2);
    keys::write(keys::isLogoOn, false);
    openMenu();
    Image grid = frame();
    for (int x : {5, 320, 635}) EXPECT_EQ(pixelAt(grid, x, 50), pixelAt(empty, x, 50)) << x;

    StartLayer* m = openMenuOnPage(3);
    // The settings lie one window width to the left of the title page, so the layer moves right to
    // show them.
    EXPECT_EQ(m->x(), W);
    Image settings = frame();
    for (int x : {5, 320, 635}) EXPECT_EQ(pixelAt(settings, x, 50), pixelAt(empty, x, 50)) << x;
    // Shows that the settings really are in the window; otherwise the strip checks above would
    // also pass on a frame without them.
    EXPECT_EQ(pixelAt(settings, 5, 1130), kWhite);  // the sound row
}

TEST_F(MenuPages, ABadgeIsGoneOnceItsModeHasBeenOpenedAndTheOthersStay) {
    int made = 0;
    // Only the entry for Running is replaced below; the counter then tells whether the tap built
    // that scene.
    Launcher launcher = Launcher::standard();
    // A stand-in for Running, which writes its flag when it is built.
    launcher.set(ModeCell::Running,
                 {countingScene(made, [] { keys::write(keys::beginnerMode(16), false); }),
                  Transition::moveInFromRight(0.3f), nullptr});
    openMenuOnPage(2, launcher);
    const Vec2 running = cellCentre(2, 4);
    tap(running.x, running.y);
    // The transition takes 0.3 s, which is 18 ticks at 60 a second, so it is over by now.
    ticks(20);
    ASSERT_EQ(made, 1);

    // A badge's visibility is checked on a newly built menu, because the flags are read during the
    // build.
    StartLayer* m = openMenu();
    EXPECT_FALSE(m->grid().badge(ModeCell::Running)->isVisible());
    for (ModeCell other : {ModeCell::Side, ModeCell::Heartbeat, ModeCell::UpDown, ModeCell::Lightning})
        EXPECT_TRUE(m->grid().badge(other)->isVisible());
    EXPECT_TRUE(m->colorBadge()->isVisible());
}

// Each badge by the key its mode writes when it is built, spelt as the store keeps it.
struct BadgeCase {
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    ModeCell cell;
    // The key as literal text instead of through keys::, so a change in how the keys are spelt,
    // which would lose players' stored flags, fails here.
    const char* flag;
};
// GoogleTest finds this by its name and argument types and prints the case with it, instead of
// dumping the struct's bytes.
void PrintTo(const BadgeCase& c, std::ostream* os) { *os << c.name; }

class Badge : public MenuFixture, public ::testing::WithParamInterface<BadgeCase> {};

TEST_P(Badge, GoesWithItsOwnFlagAlone) {
    GameFixture::store->writeBool(GetParam().flag, false);
    StartLayer* m = openMenu();
    // Checks both directions in one comparison. With the flag for Side cleared, Side must be
    // hidden (false == false) and each other badge visible (true == true).
    for (const BadgedCell& b : kBadgedCells)
        EXPECT_EQ(m->grid().badge(b.cell)->isVisible(), b.cell != GetParam().cell) << lookOf(b.cell).english;
}

INSTANTIATE_TEST_SUITE_P(Flags, Badge,
                         ::testing::Values(BadgeCase{"Running", ModeCell::Running, "beginnerMode16_v4_12"},
                                           BadgeCase{"Side", ModeCell::Side, "beginnerMode18_v4_12"},
                                           BadgeCase{"Heartbeat", ModeCell::Heartbeat, "beginnerMode19_v4_12"},
                                           BadgeCase{"UpAndDown", ModeCell::UpDown, "beginnerMode20_v4_12"},
                                           BadgeCase{"Lightning", ModeCell::Lightning, "beginnerMode12_v4_12"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuPages, TheStoredSoundModeChoosesTheOneVisibleLabel) {
    // The 7 stands for a value outside the three known modes: soundMode() still reports 7 as
    // stored, while the label falls back to OFF.
    for (auto [mode, text] : std::vector<std::pair<int, std::string>>{
             {1, "Sound: Piano"}, {2, "Sound: Classic"}, {3, "Sound: OFF"}, {7, "Sound: OFF"}}) {
        keys::write(keys::soundMode, mode);
        StartLayer* m = openMenu();
        EXPECT_EQ(m->soundMode(), mode);
        std::vector<std::string> visible;
        for (Label* l : {m->settings().pianoLabel(), m->settings().classicLabel(), m->settings().offLabel()})
            if (l->isVisible()) visible.push_back(l->string());
        // Comparing the whole list checks at once that exactly one label is visible and that it is
        // the right one.
        EXPECT_EQ(visible, std::vector<std::string>{text}) << mode;
    }
}

TEST_F(MenuPages, TheTitlePageHasLogoStartSettingsColourAndVersion) {
    StartLayer* m = openMenu();
    const std::vector<std::string> images = imagesBelow(m);
    for (const char* name : {"gameLogo.png", "button_set.png", "button_color.png", "newFlag2.png"})
        EXPECT_EQ(std::count(images.begin(), images.end(), name), 1) << name;
    // The start button uses one of four pictures, numbered 0 to 3. The sum does not care which one
    // this build took, only that there is a single one.
    int starts = 0;
    for (int k = 0; k < 4; ++k)
        starts += static_cast<int>(std::count(images.begin(), images.end(), "button_start" + std::to_string(k) + ".png"));
    EXPECT_EQ(starts, 1);

    Label* version = labelWithText(m, "Version: 4.12");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->fontName(), "arial");
    EXPECT_EQ(version->fontSize(), 28);
    // The place depends on the measured text: a label 200 wide would sit at 640 - 200 + 60 = 500,
    // and a longer version text moves it further left.
    EXPECT_FLOAT_EQ(version->x(), W - version->contentSize().width + 60);
    EXPECT_FLOAT_EQ(version->y(), H - 26);
    // On the black top-right quarter, inside the window.
    EXPECT_LE(version->boundingBox().maxX(), W);
    EXPECT_GE(version->boundingBox().minX(), W / 2);

    // The start button bobs for ever.
    Node* startMenu = m->childByTag(StartLayer::kStartMenuTag);
    ASSERT_NE(startMenu, nullptr);
    EXPECT_EQ(startMenu->zOrder(), 6);
    ticks(35);  // 0.6 s with the tick that opened the menu
    // The top of the bob, 8 up after 36 ticks. Another 36 bring it back to 0, so a full bob takes
    // 1.2 s. The tolerance absorbs rounding in the summed tick times.
    EXPECT_NEAR(startMenu->y(), 8, 0.05);
    ticks(36);
    EXPECT_NEAR(startMenu->y(), 0, 0.05);
    EXPECT_EQ(m->childByTag(StartLayer::kTitleMenuTag)->zOrder(), 8);
}

TEST_F(MenuPages, TheSettingsPageHasItsRowsAndTheContactAddressFitsTheWindow) {
    StartLayer* m = openMenu();
    for (int j = 0; j < kSettingsRows; ++j) {
        ColorRect* row = m->settings().row(static_cast<SettingsRow>(j));
        EXPECT_FLOAT_EQ(row->x(), -W);
        // Row 0 is the topmost and the last row rests on the strip at y = 100, so the index runs
        // against y.
        EXPECT_FLOAT_EQ(row->y(), 100 + static_cast<float>(kSettingsRows - 1 - j) * (H - 100) / kSettingsRows);
        EXPECT_EQ(row->color(), j % 2 == 0 ? colors::white : colors::black);
    }
    for (const char* text : {"Sound: Piano", "Song: Random", "Volume: 100%", "Fullscreen: Off", "Keys: D F J K",
                             "Rate The Game", "More Games", "Back"}) {
        // The x condition keeps the search to labels centred on the settings page, so the same
        // text elsewhere in the layer is not counted.
        std::vector<Node*> found = find(m, [&](Node* n) { return n->text() == text && n->x() == -W / 2; });
        ASSERT_EQ(found.size(), 1u) << text;
        EXPECT_EQ(static_cast<Label*>(found.front())->fontSize(), 50);
        EXPECT_EQ(static_cast<Label*>(found.front())->fontName(), "Arial-BoldMT");
    }
    Label* contact = labelWithText(m, "Contact Us: support@staccato.example");
    ASSERT_NE(contact, nullptr);
    EXPECT_EQ(contact->fontName(), "Arial-BoldMT");
    EXPECT_EQ(contact->fontSize(), 35);
    EXPECT_NE(contact->color(), m->settings().row(SettingsRow::Contact)->color()) << "reads on its row";
    // In the layer's space the settings page spans -W to 0, so these two checks keep the whole
    // text inside the window when that page is shown.
    EXPECT_GE(contact->boundingBox().minX(), -W);
    EXPECT_LE(contact->boundingBox().maxX(), 0);
}

TEST_F(MenuPages, InChineseEveryTextAndPictureHasItsChineseForm) {
    // Must come before the menu is opened, as texts, fonts and pictures are chosen while it is
    // built.
    system::setLanguageOverride(std::string("zh_CN.UTF-8"));
    StartLayer* m = openMenu();
    for (const ModeCellLook& look : modeCellLooks()) {
        Label* label = m->grid().label(look.cell);
        EXPECT_EQ(label->string(), look.chinese);
        EXPECT_EQ(label->fontName(), "STHeitiTC-Medium");
        EXPECT_EQ(label->fontSize(), 45);
    }
    const std::vector<std::string> images = imagesBelow(m);
    for (const char* name : {"gameLogoCN.png", "button_setCN.png", "button_colorCN.png"})
        EXPECT_EQ(std::count(images.begin(), images.end(), name), 1) << name;
    for (const std::string& name : images) {
        EXPECT_NE(name, "gameLogo.png");
        // Both sides are equal for a picture that is no start button (false == false) and for a
        // Chinese one (true == true). Something like button_start2.png gives true against false
        // and fails.
        EXPECT_EQ(name.rfind("button_start", 0) == 0, name.rfind("button_startCN", 0) == 0) << name;
    }
    Label* contact = labelWithText(m, "建议与反馈: support@staccato.example");
    ASSERT_NE(contact, nullptr);
    EXPECT_EQ(contact->fontName(), "arail");
    EXPECT_EQ(contact->fontSize(), 35);
    EXPECT_GT(contact->contentSize().width, 0) << "the unknown font name falls back to a real font";
    EXPECT_LE(contact->boundingBox().maxX(), 0);
    for (const char* text : {"音效：钢琴音", "评分", "更多游戏", "返回"}) {
        std::vector<Node*> found = find(m, [&](Node* n) { return n->text() == text && n->x() == -W / 2; });
        ASSERT_EQ(found.size(), 1u) << text;
        EXPECT_EQ(static_cast<Label*>(found.front())->fontName(), "STHeitiTC-Medium");
        EXPECT_EQ(static_cast<Label*>(found.front())->fontSize(), 50);
    }
}

TEST_F(MenuPages, EveryBuildSeedsTheRandomNumbersAfresh) {
    CapturedLines log;
    // Logging is a setting shared by the whole process, so its state is kept here and put back at
    // the end. The checks between are EXPECTs, which carry on after a failure, so the last line is
    // still reached.
    const bool wasLogging = engine::log::isEnabled();
    engine::log::setEnabled(true);
    StartLayer* first = openMenu();
    // Copied before the second menu is opened, so that the first layer need not be touched
    // afterwards.
    const Color4B a = first->colorfulColor();
    StartLayer* second = openMenu();
    // A fixed seed (the --seed option) makes every build draw the same numbers.
    EXPECT_EQ(second->colorfulColor(), a);
    // One such line for each build, which shows that the second build seeded again and did not
    // just go on with the first one's numbers.
    EXPECT_EQ(log.containing("NUM:"), 2);
    engine::log::setEnabled(wasLogging);
}

}  // namespace
