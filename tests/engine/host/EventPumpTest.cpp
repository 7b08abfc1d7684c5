/*
 * Feeds hand-made SDL events to an EventPump and checks where they come out: as touches and keys
 * at layers of the running scene, as background and foreground calls at the application, in the
 * sound's level, or as a redraw of the next frame. The fixture puts two listening layers into a
 * scene and runs it in the shared Director before each test, so the effect of handle() can be read
 * from the layers right after the call. The Director outlives a test, so the test that changes the
 * volume sets it again at its end.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/host/Application.h"
#include "engine/host/headless/HeadlessHost.h"
#include "engine/host/window/EventPump.h"
#include "engine/host/window/FrameClock.h"
#include "engine/render/RepeatedFrameFilter.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/support/FrameLog.h"
#include "tests/support/SdlEvents.h"

using namespace engine;

namespace {

// Copies each location out during the call, so the checks do not depend on how long the Touch
// objects live. Ends are counted, so a touch that ended twice would show.
class Pad : public Layer {
public:
    Pad() { setTouchEnabled(true); }
    void touchesBegan(const std::vector<Touch*>& t) override {
        for (Touch* touch : t) began.push_back(touch->location());
    }
    void touchesEnded(const std::vector<Touch*>& t) override { ended += static_cast<int>(t.size()); }
    std::vector<Vec2> began;
    int ended = 0;
};

// Writes down the keys that reach it, down as "+Name" and up as "-Name".
class KeyLog : public Layer {
public:
    KeyLog() { setKeyboardEnabled(true); }
    bool keyPressed(const Key& key) override {
        log.push_back("+" + key.name());
        return true;
    }
    void keyReleased(const Key& key) override { log.push_back("-" + key.name()); }
    // Goes into the same log as the keys, so a test sees its place among them.
    void focusLost() override { log.push_back("focus lost"); }
    std::vector<std::string> log;
};

// Counts the calls where a flag would hide a repeated one.
class Lifecycle : public Application {
public:
    bool launched() override { return true; }
    void enteredBackground() override { ++backgrounds; }
    void willEnterForeground() override { ++foregrounds; }
    int backgrounds = 0, foregrounds = 0;
};

class EventPumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        Ptr<Scene> scene = Scene::create();
        pad = make<Pad>();
        scene->addChild(pad.get());
        keys = make<KeyLog>();
        scene->addChild(keys.get());
        Director::instance().runWithScene(scene.get());
    }
    // `which` is the mouse the event claims to come from: 0 for an ordinary one, SDL_TOUCH_MOUSEID
    // for the one SDL makes up from a finger.
    static SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) { return mouseButton(type, x, y, which); }
    // SDL gives a finger's place as fractions of the window, 0 to 1 from the top left, where a
    // mouse event has whole pixels.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event key(Uint32 type, SDL_Keycode code, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = code;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
    static SDL_Event window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }

    // The pump maps events through the renderer, as the window's does.
    std::unique_ptr<HeadlessHost> host = HeadlessHost::open({640, 1136});
    // Held here as well as in the scene, so a test can read what the layers noted.
    Ptr<Pad> pad;
    Ptr<KeyLog> keys;
    Lifecycle app;
    FrameClock clock{1.0 / 60};
    // Must stay below app, host and clock: members are built in the order they are declared, and
    // the pump takes all three. They are destroyed in reverse, so the pump goes first.
    EventPump pump{app, host->renderer(), nullptr, clock};
};

TEST_F(EventPumpTest, AFingerAndTheMouseEventsSdlMakesFromItArriveOnce) {
    pump.handle(finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f));
    // The finger again, as SDL's made-up mouse: 0.25 of 640 is 160 and 0.75 of 1136 is 852. Taken
    // for a click of its own, it would make two touches of one.
    pump.handle(mouse(SDL_MOUSEBUTTONDOWN, 160, 852, SDL_TOUCH_MOUSEID));
    pump.handle(mouse(SDL_MOUSEBUTTONUP, 160, 852, SDL_TOUCH_MOUSEID));
    pump.handle(finger(SDL_FINGERUP, 7, 0.25f, 0.75f));
    ASSERT_EQ(pad->began.size(), 1u);
    // The window counts y down and the design counts it up: 1136 - 852 = 284.
    EXPECT_EQ(pad->began[0], Vec2(160, 284)) << "design units, y up";
    EXPECT_EQ(pad->ended, 1);
}

TEST_F(EventPumpTest, TwoFingersAreTwoTouchesAndTheMouseIsOneMore) {
    pump.handle(finger(SDL_FINGERDOWN, 1, 0.1f, 0.5f));
    pump.handle(finger(SDL_FINGERDOWN, 2, 0.9f, 0.5f));
    pump.handle(mouse(SDL_MOUSEBUTTONDOWN, 320, 100));
    ASSERT_EQ(pad->began.size(), 3u);
    // Touches are noted in order of arrival, so the third is the mouse: 1136 - 100 = 1036.
    EXPECT_EQ(pad->began[2], Vec2(320, 1036));
    pump.handle(finger(SDL_FINGERUP, 1, 0.1f, 0.5f));
    pump.handle(finger(SDL_FINGERUP, 2, 0.9f, 0.5f));
    pump.handle(mouse(SDL_MOUSEBUTTONUP, 320, 100));
    EXPECT_EQ(pad->ended, 3);
}

TEST_F(EventPumpTest, MinimisingIsTheBackgroundAndRestoringComesBackOnce) {
    pump.handle(window(SDL_WINDOWEVENT_MINIMIZED));
    // A second minimise while already in the background must not tell the application again.
    pump.handle(window(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(pump.inBackground());
    pump.handle(window(SDL_WINDOWEVENT_RESTORED));
    // Restoring has already ended the background, so being shown adds no second foreground call.
    pump.handle(window(SDL_WINDOWEVENT_SHOWN));
    EXPECT_FALSE(pump.inBackground());
    EXPECT_EQ(app.backgrounds, 1);
    EXPECT_EQ(app.foregrounds, 1);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    pump.handle(quit);
    EXPECT_TRUE(pump.quit());
}

TEST_F(EventPumpTest, LosingTheKeyboardsFocusIsToldToTheLayersThatTakeKeys) {
    pump.handle(window(SDL_WINDOWEVENT_FOCUS_GAINED));
    pump.handle(window(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_EQ(keys->log, (std::vector<std::string>{"focus lost"}));
    // A window without the keyboard may still be in view, so losing focus alone does not pause the
    // game.
    EXPECT_FALSE(pump.inBackground());
}

TEST_F(EventPumpTest, MMutesTheSoundAndUnmutesItAtTheVolumeItHadAndTheGameNeverSeesIt) {
    Audio& audio = Director::instance().audio();
    audio.setVolume(0.6f);
    pump.handle(key(SDL_KEYDOWN, SDLK_m));
    // The press does the switching and the release nothing: the level is still 0 after it, and the
    // next press brings back 0.6.
    pump.handle(key(SDL_KEYUP, SDLK_m));
    EXPECT_EQ(audio.level(), 0);
    pump.handle(key(SDL_KEYDOWN, SDLK_m));
    EXPECT_FLOAT_EQ(audio.level(), 0.6f);
    EXPECT_TRUE(keys->log.empty());
    // The audio belongs to the shared Director, so later tests would otherwise start at 0.6.
    audio.setVolume(1);
}

// SDL's virtual joystick stands for a pad plugged in and out while the game runs.
TEST_F(EventPumpTest, APadPluggedInAtAnyTimeGivesItsButtonsAsPadKeysAndUnpluggedIsClosed) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    // Reads the virtual device's state, lets SDL turn changes into events, then hands the queue to
    // the pump until it is empty.
    auto pumpAll = [&] {
        SDL_JoystickUpdate();
        SDL_PumpEvents();
        for (SDL_Event e; SDL_PollEvent(&e);) pump.handle(e);
    };
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device, 0) << SDL_GetError();
    pumpAll();
    EXPECT_EQ(pump.padsOpen(), 1);

    // SDL counts the opens of a joystick, so this handle, needed to press buttons, is apart from
    // the pump's own, and closing it below does not close the pump's.
    SDL_Joystick* stick = SDL_JoystickOpen(device);
    ASSERT_NE(stick, nullptr);
    for (const int button : {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_START}) {
        SDL_JoystickSetVirtualButton(stick, button, SDL_PRESSED);
        // Pumped between press and release because SDL compares states at each update: a button
        // set and cleared before one update would give no event at all.
        pumpAll();
        SDL_JoystickSetVirtualButton(stick, button, SDL_RELEASED);
        pumpAll();
    }
    EXPECT_EQ(keys->log, (std::vector<std::string>{"+Pad a", "-Pad a", "+Pad start", "-Pad start"}));
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(device);
    // The pump learns of the unplugging from an event, so the count falls only after this.
    pumpAll();
    EXPECT_EQ(pump.padsOpen(), 0);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

TEST_F(EventPumpTest, KeysArriveByTheirSdlNamesAndTheSystemsRepeatIsNoNewPress) {
    pump.handle(key(SDL_KEYDOWN, SDLK_d));
    // The system's repeat of a held key: the log below has one "+D" for both.
    pump.handle(key(SDL_KEYDOWN, SDLK_d, /*repeat=*/true));
    pump.handle(key(SDL_KEYDOWN, SDLK_RETURN));
    pump.handle(key(SDL_KEYUP, SDLK_d));
    pump.handle(key(SDL_KEYUP, SDLK_RETURN));
    pump.handle(key(SDL_KEYDOWN, SDLK_F11));  // the window's own key
    pump.handle(key(SDL_KEYUP, SDLK_F11));
    EXPECT_EQ(keys->log, (std::vector<std::string>{"+D", "+Return", "-D", "-Return"}));
}

TEST_F(EventPumpTest, GoingToTheBackgroundLetsGoOfHeldKeysAndTheGameMayAskToQuit) {
    pump.handle(key(SDL_KEYDOWN, SDLK_LEFT));
    pump.handle(window(SDL_WINDOWEVENT_MINIMIZED));
    // No key-up was sent for Left; the release comes from going to the background. Without it the
    // game would think the key held while its real release went elsewhere.
    EXPECT_EQ(keys->log, (std::vector<std::string>{"+Left", "-Left"}));
    pump.handle(window(SDL_WINDOWEVENT_RESTORED));
    EXPECT_FALSE(pump.quit());
    Director::instance().requestQuit();
    EXPECT_TRUE(pump.quit());
    // Forgets the request in the shared Director, which would otherwise reach the next test's
    // pump.
    Director::instance().reset();
    EXPECT_FALSE(pump.quit()) << "a fresh start forgets the request";
}

// Whatever leaves the window without its picture, or with it misplaced, has the next frame
// drawn however still the screen is; other events do not.
TEST_F(EventPumpTest, EventsThatLoseThePictureHaveTheNextFrameDrawn) {
    SDL_Event reset{};
    reset.type = SDL_RENDER_TARGETS_RESET;
    SDL_Event deviceReset{};
    deviceReset.type = SDL_RENDER_DEVICE_RESET;
    const struct {
        SDL_Event event;
        bool redraws;
    } cases[] = {
        {window(SDL_WINDOWEVENT_EXPOSED), true},      {window(SDL_WINDOWEVENT_SHOWN), true},
        {window(SDL_WINDOWEVENT_RESTORED), true},     {window(SDL_WINDOWEVENT_MAXIMIZED), true},
        {window(SDL_WINDOWEVENT_SIZE_CHANGED), true}, {key(SDL_KEYDOWN, SDLK_F11), true},
        {reset, true},                                {deviceReset, true},
        {window(SDL_WINDOWEVENT_MOVED), false},       {window(SDL_WINDOWEVENT_ENTER), false},
        {key(SDL_KEYDOWN, SDLK_d), false},            {mouse(SDL_MOUSEMOTION, 10, 10), false},
    };
    for (const auto& c : cases) {
        // A fresh log, filter and pump for each case, so a redraw asked for by one event cannot
        // count for the next.
        FrameLog presented;
        RepeatedFrameFilter frames(presented);
        EventPump redrawing{app, host->renderer(), nullptr, clock, &frames};
        frames.beginFrame();
        frames.endFrame();
        redrawing.handle(c.event);
        // The same empty frame as before the event. The filter holds it back as a repeat, leaving
        // 1 presented, unless the event made the pump ask for a redraw, which gives 2.
        frames.beginFrame();
        frames.endFrame();
        EXPECT_EQ(presented.frames.size(), c.redraws ? 2u : 1u)
            << "event " << c.event.type << " (window event " << int{c.event.window.event} << ")";
    }
}

}  // namespace
