/*
 * Builds a panel's short note as one node holding a dim strip and a label, which removes itself
 * after its fade, and shortens file paths under the home folder for display.
 */
#include "framework/PanelNote.h"

#include <algorithm>
#include <cstdlib>

#include "engine/action/CallFunc.h"
#include "engine/action/Delay.h"
#include "engine/action/Fade.h"
#include "engine/action/Sequence.h"
#include "engine/nodes/Label.h"
#include "engine/scene/ColorRect.h"

using namespace engine;

namespace {
constexpr float kTextSize = 26, kPadX = 18, kPadY = 8;
constexpr float kShownFor = 1.4f, kFadesIn = 0.4f;
}  // namespace

void showPanelNote(Node& layer, int tag, const std::string& text, const NotePlace& place) {
    layer.removeChildByTag(tag);
    Ptr<Node> note = make<Node>();
    // The fade runs on the parent node, so its opacity must cascade to reach the strip and the
    // label.
    note->setCascadeOpacity(true);
    note->setPosition(place.at);
    note->setRotation(place.rotation);
    Ptr<Label> label = Label::create(text, "arial", kTextSize);
    // A long folder name shrinks to the panel rather than running over its edges.
    const float fit = std::min(1.0f, (place.maxWidth - 2 * kPadX) / std::max(1.0f, label->contentSize().width));
    label->setScale(fit);
    // With maxWidth 600 the text has 564 to itself: a label 1128 wide is scaled by 0.5 and its
    // strip comes out exactly 600 wide.
    const Size strip{label->contentSize().width * fit + 2 * kPadX, label->contentSize().height * fit + 2 * kPadY};
    Ptr<ColorRect> dim = ColorRect::create({0, 0, 0, 120}, strip.width, strip.height);
    dim->setPosition(-strip.width / 2, -strip.height / 2);
    note->addChild(dim.get(), 0);
    note->addChild(label.get(), 1);
    layer.addChild(note.get(), place.z, tag);
    note->runAction(Sequence::create({DelayTime::create(kShownFor), FadeOut::create(kFadesIn),
                                      CallFunc::create([](Node* n) { n->removeFromParent(); })})
                        .get());
}

std::string shownPath(const std::string& file) {
    const char* home = std::getenv("HOME");
    if (!home || !*home) return file;
    // The closing slash keeps a home of "/home/ab" from matching "/home/abc/x".
    const std::string prefix = std::string(home) + (std::string(home).back() == '/' ? "" : "/");
    return file.rfind(prefix, 0) == 0 ? "~/" + file.substr(prefix.size()) : file;
}
