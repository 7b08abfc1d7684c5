/*
 * Fills a panel with two digit labels and a text line, then keeps plain pointers to them so that
 * later recolouring and hiding reach the same nodes. Those pointers own nothing, so the object is
 * usable only while the labels live.
 */
#include "framework/ScorePanel.h"

#include <string>

#include "engine/nodes/AtlasLabel.h"
#include "engine/nodes/Label.h"
#include "framework/BestLine.h"

using namespace engine;

namespace {
AtlasLabel* addNumber(Node& panel, int value, Vec2 at, float scale) {
    Ptr<AtlasLabel> number = AtlasLabel::create(std::to_string(value), "img_num_2.png", 64, 86, '0');
    number->setPosition(at);
    number->setScale(scale);
    // Once added, the label is held by the panel, so the bare pointer returned stays valid after
    // the local Ptr is gone.
    panel.addChild(number.get(), 2);
    return number.get();
}
}  // namespace

ScorePanel::ScorePanel(Node& panel, int score, int best, bool chinese) {
    const float cw = panel.contentSize().width, ch = panel.contentSize().height;
    score_ = addNumber(panel, score, {cw / 2, ch / 2 + 150}, 1.3f);
    best_ = addNumber(panel, best, {cw / 2 + 60, ch / 2 + 40}, 0.45f);
    bestText_ = addBestText(panel, chinese, {cw / 2 - 80, ch / 2 + 40});
}

void ScorePanel::setColor(Color3B colour) {
    score_->setColor(colour);
    best_->setColor(colour);
    bestText_->setColor(colour);
}

void ScorePanel::hideBest() {
    best_->setVisible(false);
    bestText_->setVisible(false);
}
