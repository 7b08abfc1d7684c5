#pragma once
// Runs the game: parses the command line, opens the settings store and the content folder,
// then hands over to the window host or the headless driver.

#include <functional>
#include <memory>

#include "engine/host/Application.h"

namespace engine {

int runHost(int argc, char** argv, const std::function<std::unique_ptr<Application>()>& makeApplication);

}  // namespace engine
