#pragma once
// The menu's texts: the fonts of each language and one way to put a label on a page.

#include <string>

#include "engine/nodes/Label.h"

namespace menu_text {

inline const std::string kEnglishFont = "Arial-BoldMT";
inline const std::string kChineseFont = "STHeitiTC-Medium";

inline const std::string& font(bool chinese) { return chinese ? kChineseFont : kEnglishFont; }

// A label centred at `at` in `parent`.
inline constexpr auto& add = engine::Label::addTo;

}  // namespace menu_text
