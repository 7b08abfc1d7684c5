#include "engine/host/window/EventPump.h"

#include "engine/host/Application.h"
#include "engine/host/window/FrameClock.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/Director.h"

namespace engine {

double secondsNow() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

bool EventPump::quit() const { return quit_ || Director::instance().quitRequested(); }

void EventPump::handle(const SDL_Event& e) {
    auto& touches = Director::instance().touches();
    switch (e.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_APP_WILLENTERBACKGROUND: toBackground(); break;
        case SDL_APP_WILLENTERFOREGROUND: toForeground(); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) toBackground();
            if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) toForeground();
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) renderer_.outputResized();
            break;
        case SDL_KEYDOWN:
            // The system's repeat of a held key is no new press.
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_F11) fullscreen_.toggle();
            else Director::instance().keys().down(SDL_GetKeyName(e.key.keysym.sym));
            break;
        case SDL_KEYUP:
            if (e.key.keysym.sym != SDLK_F11) Director::instance().keys().up(SDL_GetKeyName(e.key.keysym.sym));
            break;
        // Touch screens also produce mouse events; those carry SDL_TOUCH_MOUSEID and are
        // skipped so that no touch arrives twice.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                touches.began({{kMouseTouchId, renderer_.mouseToDesign(e.button.x, e.button.y)}});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
                touches.moved({{kMouseTouchId, renderer_.mouseToDesign(e.motion.x, e.motion.y)}});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                touches.ended({{kMouseTouchId, renderer_.mouseToDesign(e.button.x, e.button.y)}});
            break;
        case SDL_FINGERDOWN: touches.began({finger(e.tfinger)}); break;
        case SDL_FINGERMOTION: touches.moved({finger(e.tfinger)}); break;
        case SDL_FINGERUP: touches.ended({finger(e.tfinger)}); break;
        default: break;
    }
}

TouchDispatcher::Point EventPump::finger(const SDL_TouchFingerEvent& f) const {
    const int id = static_cast<int>(f.fingerId & 0x3fffffff);
    return {id, renderer_.fingerToDesign(f.x, f.y)};
}

void EventPump::toBackground() {
    if (background_) return;
    background_ = true;
    Director::instance().touches().cancelAll();
    Director::instance().keys().releaseAll();
    app_.enteredBackground();
}

void EventPump::toForeground() {
    if (!background_) return;
    background_ = false;
    app_.willEnterForeground();
    clock_.restart(secondsNow());  // no catch-up for the time spent away
}

}  // namespace engine
