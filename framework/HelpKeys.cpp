/*
 * Hangs a strip in the panel's own colour and opacity directly below it and centres one line of
 * key names on it, in Chinese or English.
 */
#include "framework/HelpKeys.h"

#include "engine/nodes/Label.h"
#include "engine/scene/ColorRect.h"

using namespace engine;

namespace {
constexpr float kHeight = 50, kFontSize = 30, kMargin = 12;
}  // namespace

void addKeysStrip(ColorRect& panel, const KeyHint& keys, bool chinese) {
    const float width = panel.contentSize().width;
    const Color3B grey = panel.color();
    Ptr<ColorRect> strip = ColorRect::create({grey.r, grey.g, grey.b, panel.opacity()}, width, kHeight);
    strip->setPosition(0, -kHeight);
    panel.addChild(strip.get());
    Label* line = Label::addTo(*strip, chinese ? keys.zh : keys.en, "arial", kFontSize, {255, 255, 255},
                               {width / 2, kHeight / 2}, 0);
    // Set condensed rather than run over the screen's edges.
    const float room = width - 2 * kMargin;
    if (line->contentSize().width > room) line->setScaleX(room / line->contentSize().width);
}
