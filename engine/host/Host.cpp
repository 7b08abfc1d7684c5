#include "engine/host/Host.h"

#include <cstdio>
#include <fstream>
#include <iostream>

#include "engine/audio/headless/HeadlessAudio.h"
#include "engine/files/WritableFolder.h"
#include "engine/host/Options.h"
#include "engine/host/headless/Driver.h"
#include "engine/host/window/WindowHost.h"
#include "engine/log/Log.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/store/sqlite/SqliteStore.h"
#include "engine/system/Language.h"
#include "engine/system/Random.h"

namespace engine {

namespace {

int runHeadless(Application& app, const Options& options, Store& store) {
    auto renderer = SdlRenderer::offscreen(640, 1136);
    if (!renderer) {
        log::error("cannot create the offscreen frame");
        return 1;
    }
    HeadlessAudio audio;
    Director& director = Director::instance();
    director.setRenderer(renderer.get());
    director.setAudio(&audio);

    int status = 0;
    if (app.launched()) {
        Driver driver(app, audio, *renderer, store);
        if (options.script) {
            std::ifstream script(*options.script);
            if (!script) {
                log::error("cannot read script %s", options.script->c_str());
                status = 1;
            } else {
                driver.run(script, std::cout, std::cerr);
            }
        } else {
            driver.run(std::cin, std::cout, std::cerr);
        }
    } else {
        status = 1;
    }
    director.reset();
    director.setRenderer(nullptr);
    director.setAudio(nullptr);
    return status;
}

}  // namespace

int runHost(int argc, char** argv, const std::function<std::unique_ptr<Application>()>& makeApplication) {
    std::string error;
    auto options = Options::parse({argv + 1, argv + argc}, error);
    if (!options) {
        std::fprintf(stderr, "staccato: %s\n%s", error.c_str(), Options::usage());
        return 2;
    }
    if (options->help) {
        std::fputs(Options::usage(), stdout);
        return 0;
    }
    if (options->log || options->headless) log::setEnabled(true);
    if (options->dataFolder) files::setWritableFolder(*options->dataFolder);
    system::setSeedOverride(options->seed);
    if (options->language) system::setLanguageOverride(*options->language);

    auto store = SqliteStore::open(files::writableFolder() / "settings.sqlite");
    Director::instance().setStore(store.get());
    auto app = makeApplication();
    int status = options->headless ? runHeadless(*app, *options, *store) : WindowHost().run(*app);
    app.reset();
    Director::instance().setStore(nullptr);
    return status;
}

}  // namespace engine
