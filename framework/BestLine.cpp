/*
 * Adds the Chinese or English caption to a panel in the shared font and size.
 */
#include "framework/BestLine.h"

#include "engine/nodes/Label.h"

engine::Label* addBestText(engine::Node& panel, bool chinese, engine::Vec2 at, engine::Color3B colour) {
    return engine::Label::addTo(panel, chinese ? "最佳:" : "best:", kBestLineFont, kBestLineSize, colour, at, 1);
}
