#pragma once
// Render-to-texture for the share button: a node drawn alone, as the running scene places it.

#include <filesystem>

#include "engine/scene/Node.h"

namespace engine {

// Draws `node` and its children, with the transform it has in the scene, into a transparent
// design-sized target and writes that as a PNG, atomically. False when there is no renderer
// or the file cannot be written (a missing or read-only folder); no partial file is left.
bool renderNodeToPng(Node& node, const std::filesystem::path& file);

}  // namespace engine
