#include "app/AppDelegate.h"

#include "colour/ColorSelect.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Director.h"
#include "engine/scene/Hold.h"
#include "engine/scene/Scene.h"
#include "framework/EffectsVolume.h"
#include "framework/KeyColumns.h"
#include "framework/ModeLayer.h"
#include "framework/ModeNames.h"
#include "framework/RecordReplays.h"
#include "framework/SongImport.h"
#include "framework/StoredKeys.h"
#include "menu/Launcher.h"
#include "menu/StartLayer.h"

using engine::Director;

namespace {
// What every start sets up before the first scene: where a result panel's main-menu button
// goes, and the replays of records, kept between two steps of play.
void setUpRuns() {
    ModeLayer::setMenuScene([] { return StartLayer::scene(); });
    Director::instance().setStepEnd([] { RecordReplays::ofHost().atStepEnd(); });
}
}  // namespace

bool AppDelegate::launched() {
    Director& director = Director::instance();
    // Every result panel's main-menu button comes back to a fresh menu.
    setUpRuns();
    applyStoredVolume();
    readColumnKeys();
    ColorSelect::setMenuScene([] { return StartLayer::scene(); });
    // MIDI files the player dropped into the songs folder since the last start.
    importDroppedSongs();
    // The game opens on the main menu, which seeds the random numbers each time it is built.
    engine::Ptr<engine::Scene> first = StartLayer::scene();
    if (!first) return false;
    director.runWithScene(first.get());
    return true;
}

bool AppDelegate::launchedIn(const std::string& mode) {
    setUpRuns();
    const Launcher launcher = Launcher::standard();
    for (int cell = 0; cell < kModeCellCount; ++cell) {
        const Launch& launch = launcher.of(static_cast<ModeCell>(cell));
        if (!launch.scene || launch.mode == 0 || modeName(launch.mode) != mode) continue;
        engine::Ptr<engine::Scene> first = launch.scene();
        if (!first) return false;
        Director::instance().runWithScene(first.get());
        return true;
    }
    return false;
}

void AppDelegate::enteredBackground() {
    Director& director = Director::instance();
    director.stopAnimation();
    director.audio().pauseMusic();
    director.audio().pauseAll();
}

void AppDelegate::willEnterForeground() {
    Director& director = Director::instance();
    director.startAnimation();
    director.audio().resumeMusic();
    // A paused game's sounds wait for the player to resume it.
    if (!engine::Hold::anyHeld()) director.audio().resumeAll();
}

std::optional<engine::WindowPlace> AppDelegate::lastWindowPlace() {
    const int width = keys::read(keys::windowWidth), height = keys::read(keys::windowHeight);
    if (width <= 0 || height <= 0) return std::nullopt;
    return engine::WindowPlace{keys::read(keys::windowX), keys::read(keys::windowY), width, height,
                               keys::read(keys::fullscreen)};
}

void AppDelegate::windowClosing(const engine::WindowPlace& place) {
    keys::write(keys::windowX, place.x);
    keys::write(keys::windowY, place.y);
    keys::write(keys::windowWidth, place.width);
    keys::write(keys::windowHeight, place.height);
    keys::write(keys::fullscreen, place.fullscreen);
}
