#pragma once
// Turns the window's SDL events into what the game sees: touches in design units, keys by
// their SDL names, game pads' buttons (pads are opened as they are plugged in, at any time),
// going to the background and back, fullscreen on F11, the sound muted and unmuted on M, and
// the request to quit (the window's, or the game's own).

#include <SDL.h>

#include <map>

#include "engine/host/window/FullscreenToggle.h"
#include "engine/input/TouchDispatcher.h"

namespace engine {

class Application;
class FrameClock;
class RepeatedFrameFilter;
class SdlRenderer;

// Seconds on SDL's high-resolution clock.
double secondsNow();

class EventPump {
public:
    // The mouse is one touch, with an id no finger gets.
    static constexpr int kMouseTouchId = 1 << 30;

    // `window` may be null (no fullscreen then), as in tests. `frames`, if given, is told
    // whenever the window's pixels must be drawn anew.
    EventPump(Application& app, SdlRenderer& renderer, SDL_Window* window, FrameClock& clock,
              RepeatedFrameFilter* frames = nullptr)
        : app_(app), renderer_(renderer), clock_(clock), fullscreen_(window), frames_(frames) {}
    ~EventPump();
    EventPump(const EventPump&) = delete;
    EventPump& operator=(const EventPump&) = delete;

    // A replay plays: touches and keys are not the player's to give.
    void ignorePlayerInput() { takesInput_ = false; }

    bool quit() const;
    FullscreenToggle& fullscreen() { return fullscreen_; }
    bool inBackground() const { return background_; }
    int padsOpen() const { return static_cast<int>(pads_.size()); }

    void handle(const SDL_Event& e);

private:
    TouchDispatcher::Point finger(const SDL_TouchFingerEvent& f) const;
    void toBackground();
    void toForeground();
    void redrawWhole();
    // The window's own keys, which the game never sees: F11 and M (sound off and on again).
    static bool isWindowKey(SDL_Keycode key);
    void toggleMute();

    Application& app_;
    SdlRenderer& renderer_;
    FrameClock& clock_;
    FullscreenToggle fullscreen_;
    RepeatedFrameFilter* frames_;
    bool quit_ = false;
    bool background_ = false;
    bool takesInput_ = true;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
};

}  // namespace engine
