#include "engine/host/window/WindowHost.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/sdl/SdlAudio.h"
#include "engine/host/Application.h"
#include "engine/host/window/FrameClock.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/log/Log.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

constexpr int kMouseTouchId = 1 << 30;  // beyond any finger id SDL hands out

double secondsNow() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// About 85% of the display's height, in the design's portrait proportions.
SDL_Rect windowSize() {
    SDL_Rect usable{0, 0, 800, 1000};
    SDL_GetDisplayUsableBounds(0, &usable);
    const Size design = Director::instance().winSize();
    int h = static_cast<int>(usable.h * 0.85);
    int w = static_cast<int>(std::lround(h * design.width / design.height));
    if (w > usable.w) {
        w = usable.w;
        h = static_cast<int>(std::lround(w * design.height / design.width));
    }
    return {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(w, 160), std::max(h, 284)};
}

class EventPump {
public:
    EventPump(Application& app, SdlRenderer& renderer, SDL_Window* window, FrameClock& clock)
        : app_(app), renderer_(renderer), window_(window), clock_(clock) {}

    bool quit() const { return quit_; }
    bool inBackground() const { return background_; }

    void handle(const SDL_Event& e) {
        auto& touches = Director::instance().touches();
        switch (e.type) {
            case SDL_QUIT: quit_ = true; break;
            case SDL_APP_WILLENTERBACKGROUND: toBackground(); break;
            case SDL_APP_WILLENTERFOREGROUND: toForeground(); break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) toBackground();
                if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) toForeground();
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
                    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                }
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

private:
    TouchDispatcher::Point finger(const SDL_TouchFingerEvent& f) {
        const int id = static_cast<int>(f.fingerId & 0x3fffffff);
        return {id, renderer_.fingerToDesign(f.x, f.y)};
    }

    void toBackground() {
        if (background_) return;
        background_ = true;
        Director::instance().touches().cancelAll();
        app_.enteredBackground();
    }

    void toForeground() {
        if (!background_) return;
        background_ = false;
        app_.willEnterForeground();
        clock_.restart(secondsNow());  // no catch-up for the time spent away
    }

    Application& app_;
    SdlRenderer& renderer_;
    SDL_Window* window_;
    FrameClock& clock_;
    bool quit_ = false;
    bool background_ = false;
};

}  // namespace

int WindowHost::run(Application& app, Store& store) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log::error("cannot start the window system: %s", SDL_GetError());
        return 1;
    }
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    const SDL_Rect size = windowSize();
    SDL_Window* window = SDL_CreateWindow("Staccato", size.x, size.y, size.w, size.h,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        log::error("cannot open the window: %s", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    int status = 0;
    {
        auto renderer = SdlRenderer::forWindow(window);
        auto audio = SdlAudio::open();
        Director& director = Director::instance();
        director.setRenderer(renderer.get());
        director.setAudio(audio.get());
        director.setStore(&store);

        FrameClock clock(Director::kTickSeconds);
        EventPump pump(app, *renderer, window, clock);
        if (!app.launched()) status = 1;
        clock.restart(secondsNow());
        while (status == 0 && !pump.quit()) {
            // Sleep until the next tick, waking at once for input so a tap's note starts
            // before the next tick's work.
            SDL_Event e;
            const double wait = pump.inBackground() ? 0.1 : clock.untilNext(secondsNow());
            if (SDL_WaitEventTimeout(&e, static_cast<int>(wait * 1000))) {
                pump.handle(e);
                while (SDL_PollEvent(&e)) pump.handle(e);
            }
            if (pump.inBackground()) continue;
            const int due = clock.due(secondsNow());
            for (int i = 0; i < due; ++i) director.tick();
            if (due > 0) director.drawFrame();
        }
        director.reset();
        director.setRenderer(nullptr);
        director.setAudio(nullptr);
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}

}  // namespace engine
