/*
 * Hands the engine the game's configuration and a factory for its delegate.
 */
#include <memory>

#include "app/AppDelegate.h"
#include "app/GameConfig.h"
#include "engine/host/Host.h"

int main(int argc, char** argv) {
    return engine::runHost(argc, argv, gameConfig(), [] { return std::make_unique<AppDelegate>(); });
}
