// The way back to the menu from every mode: a result panel's main-menu button writes
// "pageNum" = 2 and "isLogoOn" = false, then opens this scene, which therefore shows the
// mode grid at once and without the splash.

#include "framework/Navigation.h"
#include "menu/StartLayer.h"

engine::Ptr<engine::Scene> createMenuScene() { return StartLayer::scene(); }
