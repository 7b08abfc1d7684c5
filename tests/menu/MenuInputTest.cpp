// The menu played the way a player plays it: taps at window coordinates, ticks of 1/60 s,
// then a look at the pages, the stored keys, the sounds and the scene that runs.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/ColorRect.h"
#include "engine/ui/Menu.h"
#include "framework/EffectsVolume.h"
#include "modes/classic/Classic.h"
#include "modes/arcade/Arcade.h"
#include "tests/engine/log/LogCapture.h"
#include "tests/support/MidiBytes.h"
#include "framework/SongImport.h"

#include <fstream>

using namespace engine;

namespace {

using MenuInput = MenuFixture;

// Design units with y counted from the bottom, as 320, 431.68 for this one. openMenuOnPage taps
// the same start and settings points, so a button that moves has to be followed in both places.
const Vec2 kStartButton{kWindowWidth / 2, 0.38f * kWindowHeight};
const Vec2 kSettingsButton{0.25f * kWindowWidth, 0.2f * kWindowHeight};
const Vec2 kColourButton{0.75f * kWindowWidth, 0.2f * kWindowHeight};

// True for names such as "35.mp3": a digit 1 to 3, a digit 1 to 7, then the ending. The length is
// tested first, which keeps substr and the indexing within the string. A note played below full
// volume would fail, since its "@90%" makes the name longer.
bool isNoteFile(const std::string& name) {
    return name.size() == 6 && name.substr(2) == ".mp3" && name[0] >= '1' && name[0] <= '3' && name[1] >= '1' &&
           name[1] <= '7';
}

// Wraps a scene factory in the same transition the standard launcher uses for most cells. At 1/60
// s a tick, 0.3 s is 18 ticks, so the tests' ticks(20) goes past the end of it.
Launch standIn(SceneFactory scene) { return {std::move(scene), Transition::moveInFromRight(0.3f), nullptr}; }

TEST_F(MenuInput, TheSplashBlocksTheTitleButtonsFor1_05Seconds) {
    StartLayer* m = openMenu();
    // openMenu has already used one tick, so these 59 make 60. The splash holds until 1.05 s,
    // which is 63 ticks, and both taps fall inside that time.
    ticks(59);  // 1.0 s since the menu opened
    tap(kStartButton.x, kStartButton.y);
    tap(kSettingsButton.x, kSettingsButton.y);
    ticks(1);
    EXPECT_EQ(m->currentPage(), 1);
    EXPECT_EQ(m->x(), 0);
    EXPECT_TRUE(played().empty());

    // The count is now 60 + 1 + 5 = 66 ticks, three past the 63 of the splash.
    ticks(5);  // 1.1 s: the splash has gone
    EXPECT_FALSE(m->logoSplash()->isVisible());
    tap(kStartButton.x, kStartButton.y);
    EXPECT_EQ(m->currentPage(), 2);
    ticks(18);
    EXPECT_FLOAT_EQ(m->x(), -W);
    EXPECT_EQ(played().size(), 1u) << "the button sound";
}

TEST_F(MenuInput, TheStartSettingsAndBackButtonsSlideThePagesByOneWindowInAThirdOfASecond) {
    StartLayer* m = openMenuOnPage(1);
    tap(kStartButton.x, kStartButton.y);
    EXPECT_EQ(m->currentPage(), 2) << "the page changes when the slide starts";
    // Half of the 18-tick slide. A sine ease-out has covered sin(45°) = 0.71 of the way by then,
    // about -453, which lies between the two bounds of -420 and -640. A linear slide would stand
    // at -320 and fail.
    ticks(9);
    // Sine ease-out: further than half-way at half the time.
    EXPECT_LT(m->x(), -W / 2 - 100);
    EXPECT_GT(m->x(), -W);
    ticks(9);
    EXPECT_FLOAT_EQ(m->x(), -W);

    // The tag stays while the node behind it is replaced on the way back to the title page, so the
    // button has to be looked up again after each return. The old pointer serves for comparison
    // only.
    Node* oldStart = m->childByTag(StartLayer::kStartMenuTag);
    const Vec2 back = cellCentre(0, 0);
    tap(back.x, back.y);
    EXPECT_EQ(m->currentPage(), 1);
    EXPECT_NE(m->childByTag(StartLayer::kStartMenuTag), oldStart) << "a new start button";
    ticks(18);
    EXPECT_FLOAT_EQ(m->x(), 0);

    tap(kSettingsButton.x, kSettingsButton.y);
    EXPECT_EQ(m->currentPage(), 3);
    ticks(18);
    // The pages lie side by side: the layer stands at 0 for the title, at -W for the grid on its
    // right and at +W for the settings on its left.
    EXPECT_FLOAT_EQ(m->x(), W);

    oldStart = m->childByTag(StartLayer::kStartMenuTag);
    const Vec2 backRow = rowCentre(SettingsRow::Back);
    tap(backRow.x, backRow.y);
    EXPECT_EQ(m->currentPage(), 1);
    EXPECT_NE(m->childByTag(StartLayer::kStartMenuTag), oldStart);
    ticks(18);
    EXPECT_FLOAT_EQ(m->x(), 0);
    // played() has not been called since the menu opened, so the list holds the sounds of all four
    // taps.
    EXPECT_EQ(played().size(), 4u) << "start, back cell, settings, back row";
}

TEST_F(MenuInput, TheStartButtonPaintsTheColorfulCellAfresh) {
    StartLayer* m = openMenuOnPage(1);
    tap(kStartButton.x, kStartButton.y);
    const Color4B now = m->colorfulColor();
    // The layer keeps its colour with an alpha and the cell is compared without one, hence rgb().
    // The two have to agree after the press.
    EXPECT_EQ(m->grid().cell(ModeCell::Colorful)->color(), now.rgb());
}

// One tap on the sound row: the stored mode it starts from, the label it leaves showing, the sound
// it previews and the mode it stores. At most one of the two flags is set; with neither, the tap
// has to be silent, as in the step from 2 to 3.
struct SoundStep {
    int from;
    std::string nowShowing;
    bool playsClick, playsNote;
    int to;
};

// "piano_to_classic": the case's name in the test list.
void PrintTo(const SoundStep& step, std::ostream* os) {
    // Indexed by the mode itself, so the empty entry fills slot 0 and a mode has to be 1, 2 or 3.
    // The result is also used as the test's name, where GoogleTest accepts letters, digits and
    // underscores only.
    static const char* const modes[] = {"", "piano", "classic", "off"};
    *os << modes[step.from] << "_to_" << modes[step.to];
}

// MenuFixture is already a test class, so the parameter comes in through WithParamInterface rather
// than TestWithParam, which would bring in a second test base.
class SoundRow : public MenuFixture, public ::testing::WithParamInterface<SoundStep> {};

TEST_P(SoundRow, CyclesPianoClassicOffWithItsPreview) {
    const SoundStep step = GetParam();
    // Stored before the menu is built, so that the menu starts out in this mode.
    keys::write(keys::soundMode, step.from);
    StartLayer* m = openMenuOnPage(3);
    const Vec2 row = rowCentre(SettingsRow::Sound);
    tap(row.x, row.y);

    std::vector<std::string> visible;
    for (Label* l : {m->settings().pianoLabel(), m->settings().classicLabel(), m->settings().offLabel()})
        if (l->isVisible()) visible.push_back(l->string());
    // The three labels take turns in one row. Comparing the whole list with a single text fails
    // both when two labels show at once and when none does.
    EXPECT_EQ(visible, std::vector<std::string>{step.nowShowing});
    const std::vector<std::string> sounds = played();
    // The preview belongs to the mode being entered, not to the one being left: going from 1 to 2
    // clicks, from 2 to 3 is silent and from 3 to 1 plays a note.
    if (step.playsClick) {
        EXPECT_EQ(sounds, std::vector<std::string>{"click.mp3"});
    } else if (step.playsNote) {
        ASSERT_EQ(sounds.size(), 1u);
        EXPECT_TRUE(isNoteFile(sounds[0])) << sounds[0];
    } else {
        EXPECT_TRUE(sounds.empty());
    }
    // The layer's own value and the stored key are checked separately, because a change that
    // updates only one of them would leave the two apart.
    EXPECT_EQ(m->soundMode(), step.to);
    EXPECT_EQ(keys::read(keys::soundMode), step.to);
    EXPECT_EQ(m->currentPage(), 3);
}

INSTANTIATE_TEST_SUITE_P(FromEachMode, SoundRow,
                         ::testing::Values(SoundStep{1, "Sound: Classic", true, false, 2},
                                           SoundStep{2, "Sound: OFF", false, false, 3},
                                           SoundStep{3, "Sound: Piano", false, true, 1}),
                         [](const auto& info) { return ::testing::PrintToString(info.param); });

TEST_F(MenuInput, TheVolumeRowStepsDownByTenFromSilenceBackToFullAndEveryEffectPlaysAtIt) {
    // Mode 2 makes the button sound the fixed "click.mp3"; in mode 1 it would be one of several
    // notes.
    keys::write(keys::soundMode, 2);
    StartLayer* m = openMenuOnPage(3);
    EXPECT_EQ(m->settings().volumeLabel()->string(), "Volume: 100%");
    const Vec2 row = rowCentre(SettingsRow::Volume);
    tap(row.x, row.y);
    EXPECT_EQ(m->settings().volumeLabel()->string(), "Volume: 90%");
    EXPECT_EQ(keys::read(keys::effectsVolume), 90);
    // The played name carries the volume when it is below full. Seeing 90% here means that the new
    // volume was in force before the row's own sound was played.
    EXPECT_EQ(played(), std::vector<std::string>{"click.mp3@90%"}) << "heard at the new volume";
    // Nine more steps of ten go from 90 down to 0. The tap after them wraps round to 100.
    for (int i = 0; i < 9; ++i) tap(row.x, row.y);
    EXPECT_EQ(keys::read(keys::effectsVolume), 0);
    tap(row.x, row.y);
    EXPECT_EQ(keys::read(keys::effectsVolume), 100);
    EXPECT_EQ(m->settings().volumeLabel()->string(), "Volume: 100%");
}

TEST_F(MenuInput, TheFullscreenRowTurnsItOnAndOffAndKeepsTheChoiceWhereThereIsNoWindow) {
    StartLayer* m = openMenuOnPage(3);
    EXPECT_EQ(m->settings().fullscreenLabel()->string(), "Fullscreen: Off");
    const Vec2 row = rowCentre(SettingsRow::Fullscreen);
    // This test gives the director no Fullscreen of its own, yet the label and the stored key both
    // have to turn with each tap.
    tap(row.x, row.y);
    EXPECT_EQ(m->settings().fullscreenLabel()->string(), "Fullscreen: On");
    EXPECT_TRUE(keys::read(keys::fullscreen));
    tap(row.x, row.y);
    EXPECT_EQ(m->settings().fullscreenLabel()->string(), "Fullscreen: Off");
    EXPECT_FALSE(keys::read(keys::fullscreen));
}

// A window's fullscreen that F11 turns, as the window host's does.
struct F11Fullscreen : Fullscreen {
    bool on = false;
    bool isOn() const override { return on; }
    // The flag turns before changed() tells anyone, so a listener that asks isOn() in reply gets
    // the new state.
    void toggle() override {
        on = !on;
        changed();
    }
};

TEST_F(MenuInput, TheFullscreenRowFollowsF11AndAMenuThatHasGoneHearsNoMore) {
    // Declared ahead of the menu and taken back from the director at the end, because the director
    // is given only its address.
    F11Fullscreen window;
    Director::instance().setFullscreen(&window);
    StartLayer* m = openMenuOnPage(3);
    // Turned from outside, not through the row: the label has to follow the window's own state.
    // The tap below then goes the other way, from the row to the window.
    window.toggle();  // F11 while the settings show
    EXPECT_EQ(m->settings().fullscreenLabel()->string(), "Fullscreen: On");
    const Vec2 row = rowCentre(SettingsRow::Fullscreen);
    tap(row.x, row.y);
    EXPECT_FALSE(window.on);
    EXPECT_EQ(m->settings().fullscreenLabel()->string(), "Fullscreen: Off");

    // A second menu takes over before the first is gone; the first going leaves it heard.
    Ptr<Scene> second = StartLayer::scene();
    // Both menus exist at this point and both have been built with the same window. When the first
    // goes, it may withdraw only its own listening, not that of the second.
    Director::instance().replaceScene(second.get());
    ticks(1);
    // Gives up the test's own reference, so that the director's reset below can really destroy the
    // second menu.
    second.reset();
    StartLayer* now = menu();
    ASSERT_NE(now, nullptr);
    ASSERT_NE(now, m);
    window.toggle();
    EXPECT_EQ(now->settings().fullscreenLabel()->string(), "Fullscreen: On");
    Director::instance().reset();
    // A listener left behind by a destroyed menu would be called here and would reach into a layer
    // that is gone.
    window.toggle();  // no menu left to tell
    // The window is a local of this test, so the director has to let go of it before the test
    // returns.
    Director::instance().setFullscreen(nullptr);
}

TEST_F(MenuInput, AStoredVolumeOffTheStepsOrOutOfRangeShowsWithinRangeAndStepsOntoTheSteps) {
    struct Case {
        int stored, shown, down, up;
    };
    // Each case gives the stored number, the value shown and one step either way with wrapping on.
    // 45 shows as it is and steps onto 40 or 50. -20 shows as 0, from which down wraps to 100. 250
    // shows as 100, from which up wraps to 0.
    for (const Case c : {Case{45, 45, 40, 50}, Case{-20, 0, 100, 10}, Case{250, 100, 90, 0}}) {
        keys::write(keys::effectsVolume, c.stored);
        EXPECT_EQ(storedVolume(), c.shown) << c.stored;
        EXPECT_EQ(steppedVolume(storedVolume(), -1, true), c.down) << c.stored;
        EXPECT_EQ(steppedVolume(storedVolume(), 1, true), c.up) << c.stored;
    }
    // The last argument chooses between wrapping and stopping: with false, a step beyond 0 or 100
    // leaves the value where it is.
    EXPECT_EQ(steppedVolume(0, -1, false), 0) << "the arrows stop at the ends";
    EXPECT_EQ(steppedVolume(100, 1, false), 100);
}

TEST_F(MenuInput, AnOutOfRangeSoundModeChangesNoLabelOnTheFirstPressAndThenGoesOnAt1) {
    keys::write(keys::soundMode, 7);
    StartLayer* m = openMenuOnPage(3);
    EXPECT_TRUE(m->settings().offLabel()->isVisible()) << "out of range is silent";
    const Vec2 row = rowCentre(SettingsRow::Sound);

    // Label and preview go by the mode that the tap finds, and 7 matches none of the three steps.
    // The labels and the silence therefore stay as they were, while the stored number is brought
    // back to 1.
    tap(row.x, row.y);
    EXPECT_TRUE(m->settings().offLabel()->isVisible());
    EXPECT_FALSE(m->settings().pianoLabel()->isVisible());
    EXPECT_FALSE(m->settings().classicLabel()->isVisible());
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(keys::read(keys::soundMode), 1);

    // This tap finds 1 and takes the ordinary step to 2, so the row goes from OFF straight to
    // Classic without having shown Piano.
    tap(row.x, row.y);
    EXPECT_TRUE(m->settings().classicLabel()->isVisible());
    EXPECT_FALSE(m->settings().offLabel()->isVisible());
    EXPECT_EQ(played(), std::vector<std::string>{"click.mp3"});
    EXPECT_EQ(keys::read(keys::soundMode), 2);
}

TEST_F(MenuInput, InSoundMode3EveryButtonIsSilentButTheSoundRowPreviewsThePiano) {
    keys::write(keys::soundMode, 3);
    StartLayer* m = openMenuOnPage(3);
    const Vec2 rate = rowCentre(SettingsRow::Rate), more = rowCentre(SettingsRow::MoreGames), back = rowCentre(SettingsRow::Back);
    tap(rate.x, rate.y);
    tap(more.x, more.y);
    tap(back.x, back.y);
    // Lets the slide back to the title page finish, so that the start button is in its place for
    // the next tap.
    ticks(20);
    tap(kStartButton.x, kStartButton.y);
    ticks(20);
    EXPECT_EQ(m->currentPage(), 2);
    EXPECT_TRUE(played().empty());

    m = openMenuOnPage(3);
    const Vec2 sound = rowCentre(SettingsRow::Sound);
    // The tap leaves mode 3 for mode 1 and its preview plays in the new mode, which is why this
    // one button is heard.
    tap(sound.x, sound.y);
    const std::vector<std::string> sounds = played();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_TRUE(isNoteFile(sounds[0]));
}

TEST_F(MenuInput, TheRateRowStoresTheChoiceMoreGamesOnlySoundsAndContactDoesNothing) {
    keys::write(keys::soundMode, 2);
    StartLayer* m = openMenuOnPage(3);
    const Vec2 rate = rowCentre(SettingsRow::Rate), more = rowCentre(SettingsRow::MoreGames), contact = rowCentre(SettingsRow::Contact);

    tap(contact.x, contact.y);
    EXPECT_TRUE(played().empty());
    EXPECT_TRUE(traffic().traffic.empty());

    tap(more.x, more.y);
    EXPECT_EQ(played(), std::vector<std::string>{"click.mp3"});
    // The traffic lists reads as well as writes. An empty list after an audible tap shows that the
    // button sound did not look up the mode in the store.
    EXPECT_TRUE(traffic().traffic.empty());

    tap(rate.x, rate.y);
    // played() hands over what has sounded since it was last called, so this is the rate row's own
    // click and not the earlier one.
    EXPECT_EQ(played(), std::vector<std::string>{"click.mp3"});
    EXPECT_EQ(traffic().traffic, std::vector<std::string>{"write PingFen_v4_12 true"});
    ticks(20);
    EXPECT_EQ(m->currentPage(), 3);
    EXPECT_FLOAT_EQ(m->x(), W);
}

TEST_F(MenuInput, ATouchOnTheStripUnderTheGridOrTheSettingsRowsDoesNothing) {
    int made = 0;
    Launcher launcher = Launcher::standard();
    for (const ModeCellLook& look : modeCellLooks())
        if (look.cell != ModeCell::Back) launcher.set(look.cell, standIn(countingScene(made)));

    StartLayer* m = openMenuOnPage(2, launcher);
    // Cells and rows begin at y = 100, so 99 is one unit below them. The x values try both window
    // edges, the middle and the line between two columns.
    for (float x : {1.0f, W / 3, W / 2, W - 1}) tap(x, 99);
    tap(W / 2, 1);
    ticks(20);
    EXPECT_EQ(made, 0);
    EXPECT_EQ(m->currentPage(), 2);
    EXPECT_FLOAT_EQ(m->x(), -W);
    EXPECT_EQ(menu(), m);

    m = openMenuOnPage(3);
    for (float x : {1.0f, W / 2, W - 1}) tap(x, 99);
    ticks(20);
    EXPECT_EQ(m->currentPage(), 3);
    EXPECT_FLOAT_EQ(m->x(), W);
    // Opening the settings page cleared both lists, so these two checks speak for the taps on the
    // settings page.
    EXPECT_TRUE(played().empty());
    EXPECT_TRUE(traffic().traffic.empty());
}

TEST_F(MenuInput, ATouchDuringTheSlideIsTestedWhereTheCellsAreAtThatMoment) {
    int arcade = 0, zen = 0;
    Launcher launcher = Launcher::standard();
    launcher.set(ModeCell::Arcade, standIn(countingScene(arcade)));
    launcher.set(ModeCell::Zen, standIn(countingScene(zen)));
    StartLayer* m = openMenuOnPage(1, launcher);

    tap(kStartButton.x, kStartButton.y);
    // Six of the 18 ticks: sin(30°) = 0.5, so the layer stands near -320.
    ticks(6);
    // A third of the way in time, half of the way in distance: the right edge of the window
    // shows the Arcade cell, which ends up in the middle when the slide is over (Zen ends up there).
    ASSERT_GT(m->x(), -W / 2 - 60);
    ASSERT_LT(m->x(), -W / 2 + 60);
    // Window x 620 is then layer x 940, which is 300 into the grid page and in the middle column,
    // 213 to 427. Anywhere within the 60 units allowed above, the point stays between 240 and 360,
    // still in that column. After the slide the same point would be at 620, in the right-hand
    // column.
    tap(W - 20, 1100);
    EXPECT_EQ(arcade, 1);
    EXPECT_EQ(zen, 0);
}

TEST_F(MenuInput, ATouchOnAnEdgeThatCellsShareOpensTheFirstInLauncherOrderOnly) {
    int classic = 0, arcade = 0, crazy = 0, flappy = 0, amazing = 0;
    Launcher launcher = Launcher::standard();
    launcher.set(ModeCell::Classic, standIn(countingScene(classic)));
    launcher.set(ModeCell::Arcade, standIn(countingScene(arcade)));
    launcher.set(ModeCell::Crazy, standIn(countingScene(crazy)));
    launcher.set(ModeCell::Flappy, standIn(countingScene(flappy)));
    launcher.set(ModeCell::Amazing, standIn(countingScene(amazing)));

    // The corner that Classic, Arcade, Crazy and Flappy share. Opened on the grid page, the
    // layer stands exactly at -W, so the point lands on the edges exactly.
    keys::write(keys::pageNum, 2);
    keys::write(keys::isLogoOn, false);
    StartLayer* m = openMenu(launcher);
    const ColorRect* arcadeCell = m->grid().cell(ModeCell::Arcade);
    const Vec2 corner = m->convertToWorldSpace(arcadeCell->position());
    // A cell's position is its lower left corner, and boxes include their edges, so this one point
    // lies in several cells together. These checks make sure that the tap is really ambiguous
    // before the winner is judged.
    ASSERT_TRUE(m->grid().cell(ModeCell::Classic)->boundingBox().contains(arcadeCell->position()));
    ASSERT_TRUE(m->grid().cell(ModeCell::Flappy)->boundingBox().contains(arcadeCell->position()));
    tap(corner.x, corner.y);
    ticks(1);
    EXPECT_EQ(classic, 1);
    EXPECT_EQ(arcade + crazy + flappy, 0);
    tap(corner.x, corner.y);  // the transition has begun: no second scene
    ticks(20);
    EXPECT_EQ(classic, 1);

    // Back comes before Amazing: the edge between them slides to the title page.
    m = openMenu(launcher);
    const ColorRect* amazingCell = m->grid().cell(ModeCell::Amazing);
    const Vec2 edge = m->convertToWorldSpace(amazingCell->position() + Vec2(0, 20));
    tap(edge.x, edge.y);
    EXPECT_EQ(m->currentPage(), 1);
    ticks(20);
    EXPECT_EQ(amazing, 0);
    EXPECT_EQ(menu(), m);
}

TEST_F(MenuInput, TwoTouchesInOneTickOpenOneScene) {
    int classic = 0, zen = 0;
    Launcher launcher = Launcher::standard();
    launcher.set(ModeCell::Classic, standIn(countingScene(classic)));
    launcher.set(ModeCell::Zen, standIn(countingScene(zen)));
    openMenuOnPage(2, launcher);
    const Vec2 a = cellCentre(0, 6), b = cellCentre(2, 6);
    // Two touch ids and no tick in between: the scene changes only on the next tick, so the menu
    // is still running when the second touch arrives and has to refuse it itself.
    tap(a.x, a.y, 1);
    tap(b.x, b.y, 2);
    ticks(20);
    EXPECT_EQ(classic + zen, 1);
}

TEST_F(MenuInput, TheClassicCellSlidesAClassicBoardInFromTheRight) {
    CapturedLines log;
    const bool wasLogging = engine::log::isEnabled();
    // Turned on for the line expected below; the former setting is kept to be put back at the end.
    engine::log::setEnabled(true);
    StartLayer* m = openMenuOnPage(2);
    const Vec2 classic = cellCentre(0, 6);
    tap(classic.x, classic.y);
    EXPECT_EQ(log.containing("!!!进入经典模式!!!"), 1);
    const std::vector<std::string> sounds = played();
    ASSERT_FALSE(sounds.empty());
    EXPECT_TRUE(isNoteFile(sounds[0])) << "the button sound comes first";
    EXPECT_EQ(menu(), m) << "the scene changes on the next tick";

    ticks(9);
    // During the transition the running scene is already the incoming one, so runningLayer() gives
    // the Classic board while the menu is still being drawn.
    ASSERT_TRUE(Director::instance().isInTransition());
    EXPECT_NE(dynamic_cast<Classic*>(runningLayer()), nullptr);
    // Half-way: the menu still on the left, the Classic board coming in on the right.
    const Image half = frame();
    EXPECT_EQ(pixelAt(half, 100, 1100), Color4B(0, 0, 0, 255));         // the Classic cell
    EXPECT_EQ(pixelAt(half, 600, 150), Color4B(255, 255, 0, 255));       // Classic's start row

    // Together with the nine before, 19 ticks: the 18 of the transition and one for the switch
    // itself.
    ticks(10);
    EXPECT_FALSE(Director::instance().isInTransition());
    EXPECT_NE(dynamic_cast<Classic*>(runningLayer()), nullptr);
    // Nothing in this test writes this key, so finding it false is taken as the trace that
    // building the layer leaves in the store.
    EXPECT_FALSE(keys::read(keys::beginnerMode(1))) << "the Classic layer was built";
    engine::log::setEnabled(wasLogging);
}

TEST_F(MenuInput, TheArcadeCellOpensArcade) {
    openMenuOnPage(2);
    const Vec2 arcade = cellCentre(1, 6);
    tap(arcade.x, arcade.y);
    ticks(20);
    EXPECT_NE(dynamic_cast<Arcade*>(runningLayer()), nullptr);
    EXPECT_FALSE(keys::read(keys::beginnerMode(2))) << "the Arcade layer was built";
}

TEST_F(MenuInput, ModesThatHaveNotLandedDoNothingAndTheTableSaysHowEachComesIn) {
    const Launcher standard = Launcher::standard();
    EXPECT_TRUE(standard.of(ModeCell::Classic).scene);
    EXPECT_TRUE(standard.of(ModeCell::Arcade).scene);
    for (const ModeCellLook& look : modeCellLooks()) {
        // Back slides the pages instead of opening a scene, so it has no transition to check.
        if (look.cell == ModeCell::Back) continue;
        const Transition::Kind expected =
            look.cell == ModeCell::Multiplayer ? Transition::Kind::MoveInFromTop : Transition::Kind::MoveInFromRight;
        EXPECT_EQ(standard.of(look.cell).transition.kind, expected) << look.english;
        EXPECT_FLOAT_EQ(standard.of(look.cell).transition.seconds, 0.3f);
    }
    EXPECT_EQ(standard.colourScene().transition.kind, Transition::Kind::MoveInFromTop);

    // Every cell whose mode has no scene yet: no sound, no scene, the menu stays.
    StartLayer* m = openMenuOnPage(2);
    for (const ModeCellLook& look : modeCellLooks()) {
        // Judged by the launcher's table and not by a list of names, so a mode leaves this loop as
        // soon as it is given a scene.
        if (look.cell == ModeCell::Back || standard.of(look.cell).scene) continue;
        const Vec2 at = cellCentre(look.column, look.row);
        tap(at.x, at.y);
        // A scene change takes effect on the next tick, so without this one the menu would still
        // be running even if the tap had opened something.
        ticks(1);
        EXPECT_EQ(menu(), m) << look.english;
        EXPECT_EQ(m->currentPage(), 2);
    }
    EXPECT_TRUE(played().empty());
}

TEST_F(MenuInput, TheColourButtonOpensTheColourSceneFromTheTopOnceItExists) {
    StartLayer* m = openMenuOnPage(1);
    // Applies only while the standard launcher has no colour scene; the rest of the test brings
    // its own and runs either way.
    if (!Launcher::standard().colourScene().scene) {
        tap(kColourButton.x, kColourButton.y);
        ticks(20);
        EXPECT_EQ(menu(), m);
        EXPECT_TRUE(played().empty());
    }

    int made = 0;
    Launcher launcher = Launcher::standard();
    launcher.setColourScene({countingScene(made), Transition::moveInFromTop(0.3f), nullptr});
    m = openMenuOnPage(1, launcher);
    tap(kColourButton.x, kColourButton.y);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(played().size(), 1u);
    ticks(9);
    // Half-way down: the stand-in covers the top half, the title page still shows below it.
    const Image half = frame();
    // y counts from the bottom, so 1130 is near the top edge, where a scene coming down arrives
    // first, and 20 is near the bottom, which it reaches last.
    EXPECT_EQ(pixelAt(half, 600, 1130), kStandInRed);
    EXPECT_EQ(pixelAt(half, 600, 20), Color4B(255, 255, 255, 255));  // the white bottom-right quarter
    ticks(10);
    EXPECT_EQ(menu(), nullptr);
}

TEST_F(MenuInput, TheClassicResultPanelsMainMenuButtonGoesBackToTheGridWithoutTheSplash) {
    openMenuOnPage(2);
    const Vec2 classic = cellCentre(0, 6);
    tap(classic.x, classic.y);
    ticks(20);
    Node* board = runningLayer();
    ASSERT_NE(dynamic_cast<Classic*>(board), nullptr);

    // A wrong tap: white in the current row, far from its dark tile.
    std::vector<Node*> current = find(board, [&](Node* n) {
        return n->parent() == board && std::string(n->kind()) == "color" && n->tag() == 0 && n->y() == H / 4;
    });
    // Exactly one dark tile at y = 284, the foot of the current row, is needed to know which side
    // is white.
    ASSERT_EQ(current.size(), 1u);
    // Taps 40 units in from the window edge opposite the tile, at y = 284 + 142 = 426, half-way up
    // the row.
    tap(current[0]->x() < W / 2 ? W - 40 : 40, H / 4 + H / 8);
    // 1.6 s is 96 ticks, so 100 leaves four to spare before the 40 for the scale-in. A tap on the
    // button before it has its full size could miss.
    ticks(100 + 40);  // the losing panel after 1.6 s, and its scale-in

    tap(W / 2, H / 2 - 140 - 140);  // the main-menu button
    ticks(20);
    // This menu comes from the factory that SetUp gave to ModeLayer, not from openMenu, so nothing
    // in the fixture has chosen its page.
    StartLayer* m = menu();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->currentPage(), 2);
    EXPECT_FLOAT_EQ(m->x(), -W);
    EXPECT_EQ(m->logoSplash(), nullptr);
    // The page and splash choices hold for one build only: while the grid still shows, the store
    // is already back at page 1 with the splash on.
    EXPECT_EQ(keys::read(keys::pageNum), 1);
    EXPECT_TRUE(keys::read(keys::isLogoOn));

    // Another build (say, from the colour scene) shows the title page with the splash.
    m = openMenu();
    EXPECT_EQ(m->currentPage(), 1);
    EXPECT_NE(m->logoSplash(), nullptr);
}

}  // namespace

namespace {

// The song row's texts in one language, indexed by the stored song number: 0 is Random, 1 to 11
// are the built-in songs and 12 is the player's own, 13 texts in all.
struct SongRowLanguage {
    const char* language;
    std::vector<std::string> texts;  // Random, the eleven, then the player's song
};
void PrintTo(const SongRowLanguage& c, std::ostream* os) { *os << c.language; }

class SongRow : public MenuFixture, public ::testing::WithParamInterface<SongRowLanguage> {};

TEST_P(SongRow, CyclesRandomTheElevenAndThePlayersOwnAndStoresTheNumber) {
    // Set before the menu is built, since the labels get their language's texts from then on.
    system::setLanguageOverride(std::string(GetParam().language));
    std::string fault;
    // A single track of eight notes named "Ode". The row is expected to end in "Ode" with its
    // capital, as the track has it, while the file is called ode.mid.
    const midi_bytes::Bytes ode = midi_bytes::file({midi_bytes::trackEvents(
        {{.key = 64}, {.key = 64}, {.key = 65}, {.key = 67}, {.key = 67}, {.key = 65}, {.key = 64}, {.key = 62}}, "Ode")});
    // The stream is a temporary that closes at the end of this statement, so the whole file is on
    // disk before importSong reads it.
    std::ofstream(data / "ode.mid", std::ios::binary)
        .write(reinterpret_cast<const char*>(ode.data()), static_cast<std::streamsize>(ode.size()));
    // Imported before the menu opens, because number 12 counts as a song only when the player has
    // one.
    ASSERT_TRUE(importSong(data / "ode.mid", {}, fault)) << fault;
    keys::write(keys::soundMode, 2);

    StartLayer* m = openMenuOnPage(3);
    const Vec2 row = rowCentre(SettingsRow::Song);
    const std::vector<std::string>& texts = GetParam().texts;
    EXPECT_EQ(m->settings().songLabel()->string(), texts[0]);
    // The row starts at 0, so the first tap gives 1. The thirteenth goes from 12 back to 0, which
    // closes the cycle.
    const std::vector<int> numbers = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0};
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        tap(row.x, row.y);
        EXPECT_EQ(keys::read(keys::songNumber), numbers[i]);
        EXPECT_EQ(m->settings().songLabel()->string(), texts[static_cast<std::size_t>(numbers[i])]);
        // With the layer at +W the settings page covers -640 to 0 of it, so a right edge above 0
        // would be cut off by the window.
        EXPECT_LE(m->settings().songLabel()->boundingBox().maxX(), 0) << "inside the page";
        EXPECT_EQ(played(), std::vector<std::string>{"click.mp3"});
    }
}

// Each list has to keep the order of the song numbers. Only the word in front changes for the
// player's song, whose title is the same in both languages.
INSTANTIATE_TEST_SUITE_P(
    BothLanguages, SongRow,
    ::testing::Values(SongRowLanguage{"en",
                                      {"Song: Random", "Song: Für Elise", "Song: Greensleeves", "Song: Old MacDonald",
                                       "Song: Bridal Chorus", "Song: Canon", "Song: Ode to Joy", "Song: The Entertainer",
                                       "Song: Jingle Bells", "Song: Morning Mood", "Song: The Blue Danube",
                                       "Song: Jasmine Flower", "Song: Ode"}},
                      SongRowLanguage{"zh",
                                      {"歌曲：随机", "歌曲：致爱丽丝", "歌曲：绿袖子", "歌曲：王老先生有块地", "歌曲：婚礼合唱",
                                       "歌曲：卡农", "歌曲：欢乐颂", "歌曲：艺人", "歌曲：铃儿响叮当", "歌曲：晨景",
                                       "歌曲：蓝色多瑙河", "歌曲：茉莉花", "歌曲：Ode"}}),
    [](const auto& info) { return std::string(info.param.language); });

TEST_F(MenuInput, AStoredSongNumberThatNamesNoSongReadsAsRandomAndTheRowGoesOnAtTheFirstSong) {
    // 12 would be the player's own song, but none is imported in this test; 99 is above the range
    // and -3 below it.
    for (int stale : {12, 99, -3}) {
        keys::write(keys::songNumber, stale);
        StartLayer* m = openMenuOnPage(3);
        EXPECT_EQ(m->settings().songLabel()->string(), "Song: Random");
        const Vec2 row = rowCentre(SettingsRow::Song);
        tap(row.x, row.y);
        // The tap counts on from Random, which is 0, and not from the stale number: 12 becomes 1,
        // not 13.
        EXPECT_EQ(keys::read(keys::songNumber), 1);
    }
}

}  // namespace
