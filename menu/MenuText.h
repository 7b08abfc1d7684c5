#pragma once
// The menu's texts: the fonts of each language and one way to put a label on a page.

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/nodes/Label.h"

namespace menu_text {

inline const std::string kEnglishFont = "Arial-BoldMT";
inline const std::string kChineseFont = "STHeitiTC-Medium";

inline const std::string& font(bool chinese) { return chinese ? kChineseFont : kEnglishFont; }

// A label centred at `at` in `parent`.
inline engine::Label* add(engine::Node& parent, const std::string& text, const std::string& fontName, float size,
                          engine::Color3B colour, engine::Vec2 at, int z) {
    engine::Ptr<engine::Label> label = engine::Label::create(text, fontName, size);
    label->setColor(colour);
    label->setPosition(at);
    parent.addChild(label.get(), z);
    return label.get();
}

}  // namespace menu_text
