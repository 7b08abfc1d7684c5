#include "engine/host/window/WindowHost.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <thread>
#include <vector>

#include "engine/audio/DeferredAudio.h"
#include "engine/audio/sdl/SdlAudio.h"
#include "engine/files/Resources.h"
#include "engine/host/Application.h"
#include "engine/host/HostConfig.h"
#include "engine/host/window/EventPump.h"
#include "engine/host/window/EventWait.h"
#include "engine/host/window/FrameClock.h"
#include "engine/host/window/FrameThread.h"
#include "engine/host/replay/Playback.h"
#include "engine/host/replay/RecordingSession.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/log/Log.h"
#include "engine/render/Image.h"
#include "engine/render/RepeatedFrameFilter.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

// About 85% of the display's height, in the design's proportions.
SDL_Rect windowSize(Size design) {
    SDL_Rect usable{0, 0, 800, 1000};
    SDL_GetDisplayUsableBounds(0, &usable);
    int h = static_cast<int>(usable.h * 0.85);
    int w = static_cast<int>(std::lround(h * design.width / design.height));
    if (w > usable.w) {
        w = usable.w;
        h = static_cast<int>(std::lround(w * design.height / design.width));
    }
    return {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(w, 160), std::max(h, 284)};
}

// The place kept from the last time, where a display still shows some of it; its size alone,
// centred, where none does (the display it was on is gone).
SDL_Rect keptOrFirst(const std::optional<WindowPlace>& kept, Size design) {
    SDL_Rect first = windowSize(design);
    if (!kept || kept->width < 160 || kept->height < 160) return first;
    const SDL_Rect place{kept->x, kept->y, kept->width, kept->height};
    for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
        SDL_Rect display;
        if (SDL_GetDisplayBounds(d, &display) == 0 && SDL_HasIntersection(&place, &display)) return place;
    }
    return {first.x, first.y, place.w, place.h};
}

// The desktop matches a window to its launcher entry and icon by the window's class (X11) or
// app id (Wayland): both are the desktop id. SDL reads them from the environment when it
// opens the display; one the user set is kept.
void nameTheApplication(const HostConfig& config) {
    if (!config.appId.empty()) {
        setenv("SDL_VIDEO_X11_WMCLASS", config.appId.c_str(), 0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", config.appId.c_str(), 0);
    }
    SDL_SetHint(SDL_HINT_APP_NAME, config.title.c_str());
}

void setIcon(SDL_Window* window, std::span<const std::uint8_t> png) {
    if (png.empty()) return;
    std::optional<Image> icon = Image::decode(png);
    if (!icon) {
        log::error("the window icon is not a PNG the game reads");
        return;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon->pixels().data(), icon->width(), icon->height(),
                                                              32, icon->width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

}  // namespace

int WindowHost::run(Application& app, const HostConfig& config, replay::Playback* playback) {
    nameTheApplication(config);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log::error("cannot start the window system: %s", SDL_GetError());
        return 1;
    }
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Without pads the game plays on as ever.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) log::write("no game pads: %s", SDL_GetError());
    const std::optional<WindowPlace> kept = app.lastWindowPlace();
    const SDL_Rect size = keptOrFirst(kept, config.designSize);
    SDL_Window* window = SDL_CreateWindow(config.title.c_str(), size.x, size.y, size.w, size.h,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        log::error("cannot open the window: %s", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    int status = 0;
    {
        auto renderer = SdlRenderer::forWindow(window, config.designSize);
        if (!renderer) {
            // Already said why; without a way to draw there is no game to show.
            SDL_DestroyWindow(window);
            SDL_Quit();
            return 1;
        }
        // Set once the renderer is made: choosing one may make the window anew.
        setIcon(window, config.icon);
        // Half the design size: below it the texts no longer read.
        SDL_SetWindowMinimumSize(window, static_cast<int>(config.designSize.width / 2),
                                 static_cast<int>(config.designSize.height / 2));
        // The plugin loads and the device opens while the first scene is built.
        DeferredAudio audio([plugin = audioPlugin_] {
            return SdlAudio::open(plugin.empty() ? SdlAudio::pluginFor(files::programFolder()) : plugin);
        });
        // A frame like the last one is not drawn again: an idle screen then sleeps.
        RepeatedFrameFilter frames(*renderer);
        Director& director = Director::instance();
        director.setRenderer(&frames);
        director.setAudio(&audio);

        FrameClock clock(Director::kTickSeconds);
        EventPump pump(app, *renderer, window, clock, &frames);
        EventWait events;
        if (playback) pump.ignorePlayerInput();
        director.setFullscreen(&pump.fullscreen());
        if (kept && kept->fullscreen) pump.fullscreen().toggle();
        if (!replay::launch(app)) status = 1;
        clock.restart(secondsNow());
        bool shown = false;
        // SDL's wait on the window system counts whole milliseconds and wakes a millisecond
        // or more late, and a busy machine adds to it: left this much before the tick is due,
        // the rest of the wait is slept by the clock. Input in those last moments waits for
        // the tick, which follows at once.
        constexpr double kLeftEarly = 0.002;
        while (status == 0 && !pump.quit()) {
            // Sleep until the next tick, waking at once for input so a tap's note starts
            // before the next tick's work.
            SDL_Event e;
            const double wait = pump.inBackground() ? 0.1 : clock.untilNext(secondsNow());
            if (events.next(e, std::max(0.0, wait - kLeftEarly))) {
                pump.handle(e);
                while (events.poll(e)) pump.handle(e);
            } else if (!pump.inBackground()) {
                std::this_thread::sleep_for(std::chrono::duration<double>(clock.untilNext(secondsNow())));
            }
            if (pump.inBackground()) continue;
            const int due = clock.due(secondsNow());
            for (int i = 0; i < due; ++i) {
                if (playback) playback->beforeTick();
                director.tick();
            }
            if (due > 0) {
                director.drawFrame();
                // Benchmarks time the start to this line.
                if (!shown) {
                    log::write("first frame shown");
                    // After the first frame: asking RealtimeKit may take a round trip.
                    const FrameThreadHurry hurry = hurryFrameThread();
                    log::write("frame thread: priority %s, %s", hurry.raised ? "raised" : "as it was",
                               hurry.shortTurns ? "short turns" : "the kernel's turns");
                }
                shown = true;
            }
        }
        const SDL_Rect windowed = pump.fullscreen().windowed();
        app.windowClosing({windowed.x, windowed.y, windowed.w, windowed.h, pump.fullscreen().isOn()});
        replay::finishRecording();
        if (ended_) ended_(status);
        director.setFullscreen(nullptr);
        director.reset();
        director.setRenderer(nullptr);
        director.setAudio(nullptr);
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}

}  // namespace engine
