#pragma once
// Runs the game: parses the command line, opens the settings store and the content folder,
// then hands over to the window host or the headless driver.

#include <functional>
#include <memory>

#include "engine/host/Application.h"
#include "engine/host/HostConfig.h"

namespace engine {

using MakeApplication = std::function<std::unique_ptr<Application>()>;

int runHost(int argc, char** argv, const HostConfig& config, const MakeApplication& makeApplication);

}  // namespace engine
