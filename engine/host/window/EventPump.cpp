/*
 * Sorts SDL events into what concerns the window and what concerns the game. Window keys, sizes,
 * lost pixels and the move to or from the background are dealt with here, while keys, touches and
 * pad buttons go to the director's HostInput if takesInput_ is set. Mouse and finger positions are
 * turned into design coordinates on the way. Pads are opened and closed as they come and go, and
 * the destructor closes those still connected.
 */
#include "engine/host/window/EventPump.h"

#include "engine/audio/Audio.h"
#include "engine/host/Application.h"
#include "engine/host/window/FrameClock.h"
#include "engine/input/HostInput.h"
#include "engine/render/RepeatedFrameFilter.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/Director.h"

namespace engine {

double secondsNow() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

EventPump::~EventPump() {
    for (const auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

// Either side can end the program: the window by being closed, or the game by asking the director.
bool EventPump::quit() const { return quit_ || Director::instance().quitRequested(); }

void EventPump::handle(const SDL_Event& e) {
    HostInput& input = Director::instance().input();
    switch (e.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_APP_WILLENTERBACKGROUND: toBackground(); break;
        case SDL_APP_WILLENTERFOREGROUND: toForeground(); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) toBackground();
            // One return to the window can bring both events; toForeground ignores the second.
            if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) toForeground();
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && takesInput_) input.focusLost();
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) renderer_.outputResized();
            // Shown again, uncovered or resized: what the window held is gone or misplaced.
            if (e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_MAXIMIZED ||
                e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                redrawWhole();
            break;
        // The renderer lost its textures' or the window's pixels.
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET: redrawWhole(); break;
        case SDL_KEYDOWN:
            // The system's repeat of a held key is no new press.
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_F11) {
                fullscreen_.toggle();
                redrawWhole();
            } else if (e.key.keysym.sym == SDLK_m) {
                toggleMute();
            } else if (takesInput_) input.key(SDL_GetKeyName(e.key.keysym.sym), true);
            break;
        case SDL_KEYUP:
            if (takesInput_ && !isWindowKey(e.key.keysym.sym)) input.key(SDL_GetKeyName(e.key.keysym.sym), false);
            break;
        // Touch screens also produce mouse events; those carry SDL_TOUCH_MOUSEID and are
        // skipped so that no touch arrives twice.
        case SDL_MOUSEBUTTONDOWN:
            if (takesInput_ && e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                input.touchBegan({kMouseTouchId, renderer_.mouseToDesign(e.button.x, e.button.y)});
            break;
        case SDL_MOUSEMOTION:
            // The mouse counts as a finger only while the left button is down, so moving it freely
            // sends nothing.
            if (takesInput_ && e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
                input.touchMoved({kMouseTouchId, renderer_.mouseToDesign(e.motion.x, e.motion.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            if (takesInput_ && e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                input.touchEnded({kMouseTouchId, renderer_.mouseToDesign(e.button.x, e.button.y)});
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // When a pad is added, `which` is a device index, but in the removal event it is the
            // instance id. The map is therefore keyed by the instance id, so that removal finds
            // the right pad.
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
                pads_.emplace(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)), pad);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
                SDL_GameControllerClose(it->second);
                pads_.erase(it);
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // SDL gives null for a button it has no name for, and such a button is ignored.
            if (const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button));
                name && takesInput_)
                input.pad(name, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_FINGERDOWN: if (takesInput_) input.touchBegan(finger(e.tfinger)); break;
        case SDL_FINGERMOTION: if (takesInput_) input.touchMoved(finger(e.tfinger)); break;
        case SDL_FINGERUP: if (takesInput_) input.touchEnded(finger(e.tfinger)); break;
        default: break;
    }
}

TouchDispatcher::Point EventPump::finger(const SDL_TouchFingerEvent& f) const {
    // SDL's finger ids are 64 bits wide and the game's are int. The low 30 bits are kept, which
    // always fit and are never negative: 0x140000005 becomes 5.
    const int id = static_cast<int>(f.fingerId & 0x3fffffff);
    return {id, renderer_.fingerToDesign(f.x, f.y)};
}

bool EventPump::isWindowKey(SDL_Keycode key) { return key == SDLK_F11 || key == SDLK_m; }

void EventPump::toggleMute() {
    Director& director = Director::instance();
    // audio() is asked for only once hasAudio has said there is one, so the mute key does nothing
    // without sound.
    if (director.hasAudio()) director.audio().setMuted(!director.audio().isMuted());
}

void EventPump::redrawWhole() {
    // The frame filter is optional. Where there is one, it must forget the last frame, or an
    // unchanged picture could be taken for a repeat and never drawn again over what was lost.
    if (frames_) frames_->invalidate();
}

void EventPump::toBackground() {
    // Minimizing and the system's own background event can both arrive for one change; the flag
    // lets the first through, so the game hears of each change once.
    if (background_) return;
    background_ = true;
    // The input is told before the app on the way out and after it on the way back, so the app's
    // willEnterForeground has run by the time the input resumes.
    Director::instance().input().enteringBackground();
    app_.enteredBackground();
}

void EventPump::toForeground() {
    if (!background_) return;
    background_ = false;
    app_.willEnterForeground();
    Director::instance().input().enteredForeground();
    clock_.restart(secondsNow());  // no catch-up for the time spent away
}

}  // namespace engine
