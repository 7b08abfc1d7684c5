#include "engine/host/Host.h"

#include <cstdio>
#include <fstream>
#include <iostream>

#include "engine/audio/headless/HeadlessAudio.h"
#include "engine/files/Resources.h"
#include "engine/files/WritableFolder.h"
#include "engine/host/Options.h"
#include "engine/host/headless/Driver.h"
#include "engine/host/headless/HeadlessHost.h"
#include "engine/host/window/WindowHost.h"
#include "engine/log/Log.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/store/sqlite/SqliteStore.h"
#include "engine/system/Language.h"
#include "engine/system/Random.h"
#include "engine/text/TextRasterizer.h"

namespace engine {

namespace {

int runHeadless(const HostConfig& config, const Options& options, Store& store, const MakeApplication& makeApplication) {
    std::unique_ptr<HeadlessHost> host = HeadlessHost::open(config.designSize);
    if (!host) return 1;
    host->setStore(&store);
    std::unique_ptr<Application> app = makeApplication();
    if (!app->launched()) return 1;
    Driver driver(*app, host->audio(), host->renderer(), store);
    if (!options.script) {
        driver.run(std::cin, std::cout, std::cerr);
        return 0;
    }
    std::ifstream script(*options.script);
    if (!script) {
        log::error("cannot read script %s", options.script->c_str());
        return 1;
    }
    driver.run(script, std::cout, std::cerr);
    return 0;
}

int runWindow(const HostConfig& config, Store& store, const MakeApplication& makeApplication) {
    Director::instance().setStore(&store);
    std::unique_ptr<Application> app = makeApplication();
    const int status = WindowHost().run(*app, config);
    app.reset();
    Director::instance().setStore(nullptr);
    return status;
}

}  // namespace

int runHost(int argc, char** argv, const HostConfig& config, const MakeApplication& makeApplication) {
    std::string error;
    auto options = Options::parse({argv + 1, argv + argc}, error);
    if (!options) {
        std::fprintf(stderr, "%s: %s\n%s", config.name.c_str(), error.c_str(), Options::usage(config.name).c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(Options::usage(config.name).c_str(), stdout);
        return 0;
    }
    if (options->log || options->headless) log::setEnabled(true);
    files::setResourceRoot(files::defaultResourceRoot(config.name));
    files::setWritableFolder(options->dataFolder ? std::filesystem::path(*options->dataFolder)
                                                 : files::defaultWritableFolder(config.name));
    system::setSeedOverride(options->seed);
    if (options->language) system::setLanguageOverride(*options->language);

    // Started now, the text rasterizer has fontconfig read its font lists on a worker while
    // the store opens and the first screen is built.
    TextRasterizer::shared();
    auto store = SqliteStore::open(files::writableFolder() / "settings.sqlite");
    return options->headless ? runHeadless(config, *options, *store, makeApplication)
                             : runWindow(config, *store, makeApplication);
}

}  // namespace engine
