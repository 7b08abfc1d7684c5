/*
 * Turns the command line into one of three runs: a headless driver, a live window, or a replay in
 * a window. runHost handles the options that only print, reads a replay if one is named, sets the
 * log, folders and language, and then branches. Live runs open the settings store on disk and wrap
 * the game in a recording session; a replay gets a store in memory instead. In each run the store
 * must be in place before the application is made and must outlive it. Exit status 2 means a
 * refused command line or replay, 1 a failed start or headless run.
 */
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
#include "engine/host/replay/KeptReplays.h"
#include "engine/host/replay/Playback.h"
#include "engine/host/replay/RecordingSession.h"
#include "engine/host/replay/ReplayFile.h"
#include "engine/host/window/WindowHost.h"
#include "engine/log/Log.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/store/sqlite/SqliteStore.h"
#include "engine/system/Clock.h"
#include "engine/system/Language.h"
#include "engine/system/Random.h"
#include "engine/text/TextRasterizer.h"

namespace engine {

namespace {

// What --record names, else the session kept in memory for the replays of records.
std::unique_ptr<replay::Recorder> recorderFor(const Options& options) {
    // Without --record there is still a recorder, so the callers treat a null result purely as a
    // failure to open the named file.
    if (!options.record) return replay::Recorder::inMemory();
    std::string error;
    auto recorder = replay::Recorder::toFile(*options.record, error);
    if (!recorder) log::error("%s", error.c_str());
    return recorder;
}

int runHeadless(const HostConfig& config, const Options& options, Store& store, const MakeApplication& makeApplication) {
    // Declared first so that it is destroyed last: the driver holds this host's audio and
    // renderer, and the application and session also go before it.
    std::unique_ptr<HeadlessHost> host = HeadlessHost::open(config.designSize);
    if (!host) return 1;
    std::unique_ptr<replay::Recorder> recorder = recorderFor(options);
    if (!recorder) return 1;
    std::ifstream script;
    if (options.script) {
        script.open(*options.script);
        // An unreadable script ends the run before the application is made, instead of reading as
        // an empty list of commands.
        if (!script) {
            log::error("cannot read script %s", options.script->c_str());
            return 1;
        }
    }
    host->setStore(&store);
    std::unique_ptr<Application> app = makeApplication();
    replay::RecordingSession session(std::move(recorder), store);
    Driver driver(*app, host->audio(), host->renderer(), store, Driver::Launch::AtFirstTick, config.modes,
                  config.keyType);
    // Standard input is read only when no --script was given. The driver's true becomes exit
    // status 0 and its false 1.
    return driver.run(options.script ? static_cast<std::istream&>(script) : std::cin, std::cout, std::cerr) ? 0 : 1;
}

int runWindow(const HostConfig& config, const Options& options, Store& store, const MakeApplication& makeApplication) {
    std::unique_ptr<replay::Recorder> recorder = recorderFor(options);
    if (!recorder) return 1;
    Director::instance().setStore(&store);
    std::unique_ptr<Application> app = makeApplication();
    int status = 0;
    {
        // The inner block ends the session, and with it the recorder it took over, while the
        // application and the Director's store still exist.
        replay::RecordingSession session(std::move(recorder), store);
        status = WindowHost().run(*app, config);
    }
    // The application is destroyed before the Director lets go of the store, so its teardown can
    // still reach the settings. The store belongs to runHost and outlives both steps.
    app.reset();
    Director::instance().setStore(nullptr);
    return status;
}

// Watching a replay changes nothing of the player's: its store lives in memory.
int runReplay(const HostConfig& config, replay::ReplayScript script, const MakeApplication& makeApplication) {
    // Declared before the application and the playback, which both work on it, so it is destroyed
    // after them.
    std::unique_ptr<SqliteStore> store = SqliteStore::open(":memory:");
    Director::instance().setStore(store.get());
    std::unique_ptr<Application> app = makeApplication();
    replay::Playback playback(std::move(script), *app, *store);
    // The playback is prepared after the application exists but before the window host starts
    // running it.
    playback.setUp();
    const int status = WindowHost().run(*app, config, &playback);
    app.reset();
    Director::instance().setStore(nullptr);
    return status;
}

}  // namespace

int runHost(int argc, char** argv, const HostConfig& config, const MakeApplication& makeApplication) {
    std::string error;
    // The range skips argv[0], the program's own path; messages use config.name instead.
    auto options = Options::parse({argv + 1, argv + argc}, error);
    if (!options) {
        std::fprintf(stderr, "%s: %s\n%s%s", config.name.c_str(), error.c_str(), Options::usage(config.name).c_str(),
                     config.moreUsage.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs((Options::usage(config.name) + config.moreUsage).c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("%s %s\n", config.name.c_str(), config.version.c_str());
        return 0;
    }
    // A replay this build cannot play is refused before anything opens.
    std::optional<replay::ReplayScript> replayed;
    // The assignment inside the condition runs only when --replay was given. An empty result is a
    // refusal with its reason in error; otherwise replayed stays filled and picks the replay
    // branch below.
    if (options->replay && !(replayed = replay::readReplay(*options->replay, config.modes, error, config.keyType))) {
        std::fprintf(stderr, "%s: %s: %s\n", config.name.c_str(), options->replay->c_str(), error.c_str());
        return 2;
    }
    // --headless turns the log on even without --log.
    if (options->log || options->headless) log::setEnabled(true);
    files::setResourceRoot(files::defaultResourceRoot(config.name));
    files::setWritableFolder(options->dataFolder ? std::filesystem::path(*options->dataFolder)
                                                 : files::defaultWritableFolder(config.name));
    // Set ahead of the branch below, so the language holds for a replay as well as for live runs,
    // and before any application is made.
    if (options->language) system::setLanguageOverride(*options->language);
    // Leaving here keeps a replay away from the settings file, the kept replays and the session
    // seed set below.
    if (replayed) return runReplay(config, std::move(*replayed), makeApplication);

    // Started now, the text rasterizer has fontconfig read its font lists on a worker while
    // the store opens and the first screen is built.
    TextRasterizer::shared();
    // Every session can be replayed from its first seed.
    system::setSessionSeed(options->seed.value_or(static_cast<long>(system::millisecondsSinceEpoch())));
    // The call to writableFolder() tries to create the folder, which has to happen before SQLite
    // opens a file in it.
    auto store = SqliteStore::open(files::writableFolder() / "settings.sqlite");
    // A store in memory may not hold what the file does: nothing is judged by it.
    if (!store->isInMemory()) replay::setAsideUnmatchedReplays(files::writableFolder() / "replays", *store);
    return options->headless ? runHeadless(config, *options, *store, makeApplication)
                             : runWindow(config, *options, *store, makeApplication);
}

}  // namespace engine
