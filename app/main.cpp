/*
 * Sends an import command to its own runner, which never reaches runHost, and otherwise starts the
 * host with a factory for AppDelegate.
 */
#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/GameConfig.h"
#include "app/ImportSongCommand.h"
#include "engine/host/Host.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (isImportSongCommand(args)) return runImportSongCommand(args, gameConfig().name);
    return engine::runHost(argc, argv, gameConfig(), [] { return std::make_unique<AppDelegate>(); });
}
