#include "app/FirstScene.h"

#include "engine/system/Random.h"
#include "framework/Navigation.h"
#include "modes/HelloWorld.h"

// Until the menu opens the game, it starts on a Classic board.
engine::Ptr<engine::Scene> createFirstScene() {
    engine::system::seedFromClock();
    return HelloWorld::scene();
}

// The result panels' main-menu button starts a new Classic run until the menu exists.
engine::Ptr<engine::Scene> createMenuScene() {
    engine::system::seedFromClock();
    return HelloWorld::scene();
}
