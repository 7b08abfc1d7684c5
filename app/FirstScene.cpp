#include "app/FirstScene.h"

#include "framework/Navigation.h"

// The game opens on the main menu (which seeds the random numbers itself each time it is built).
engine::Ptr<engine::Scene> createFirstScene() { return createMenuScene(); }
