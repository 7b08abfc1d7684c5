#pragma once
#include <string>

namespace engine {

class Node;

// The node tree as one line of JSON: kind, tag, z, geometry, colour, text or image, children.
std::string dumpScene(const Node& root);

// A float in its shortest exact form, the way the dumps and the store command print them.
std::string formatNumber(float value);

}  // namespace engine
