#include "framework/PauseOverlay.h"

#include <algorithm>

#include "engine/nodes/Label.h"
#include "engine/scene/ColorRect.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {
// Over every z a mode gives its board, score, panel or help.
constexpr int kOverlayZ = 20000;
constexpr float kRowWidth = 420, kRowHeight = 120, kRowGap = 40;
}  // namespace

PauseOverlay* PauseOverlay::open(Layer& run, bool chinese, Choices choices) {
    Node* scene = run.parent();
    if (!scene) return nullptr;
    Ptr<PauseOverlay> overlay = make<PauseOverlay>(run, std::move(choices));
    overlay->build(chinese);
    scene->addChild(overlay.get(), kOverlayZ);
    return overlay.get();
}

PauseOverlay::PauseOverlay(Layer& run, Choices choices)
    : choices_(std::move(choices)), hold_(std::make_unique<Hold>(run)) {}

void PauseOverlay::build(bool chinese) {
    const Size win = Director::instance().winSize();
    addChild(ColorRect::create({0, 0, 0, 170}, win.width, win.height).get(), 0);
    const std::string font = chinese ? "STHeitiTC-Medium" : "Arial-BoldMT";
    Label::addTo(*this, chinese ? "已暂停" : "Paused", font, chinese ? 90 : 80, {255, 255, 255},
                 {win.width / 2, win.height / 2 + 300}, 1);
    const char* names[3][2] = {{"Resume", "继续"}, {"Again", "重来"}, {"Menu", "主菜单"}};
    for (int i = 0; i < 3; ++i) {
        Ptr<ColorRect> row = ColorRect::create({255, 255, 255, 255}, kRowWidth, kRowHeight);
        const float y = win.height / 2 + 100 - static_cast<float>(i) * (kRowHeight + kRowGap);
        row->setPosition((win.width - kRowWidth) / 2, y - kRowHeight);
        addChild(row.get(), 1);
        Label::addTo(*row, names[i][chinese ? 1 : 0], font, 50, {0, 0, 0}, {kRowWidth / 2, kRowHeight / 2}, 1);
        rows_[i] = row.get();
    }
    highlight_.build(*this, 2);
    showHighlight();
    setTouchEnabled(true);
    setKeyboardEnabled(true);
}

void PauseOverlay::showHighlight() { highlight_.showAround(rows_[highlighted_]->boundingBox()); }

bool PauseOverlay::keyPressed(const Key& key) {
    if (key.isAnyOf({"Escape", "P"})) choose(Choice::Resume);
    else if (key.isAnyOf({"Return", "Keypad Enter", "Space"})) choose(static_cast<Choice>(highlighted_));
    else if (key.isAnyOf({"Up", "Down"})) {
        highlighted_ = std::clamp(highlighted_ + (key.is("Up") ? -1 : 1), 0, 2);
        showHighlight();
    }
    // Every other key is swallowed: the held run must not hear it.
    return true;
}

bool PauseOverlay::touchBegan(Touch* touch) {
    const Vec2 at = convertToNodeSpace(touch->location());
    for (int i = 0; i < 3; ++i)
        if (rows_[i]->boundingBox().contains(at)) choose(static_cast<Choice>(i));
    return true;
}

void PauseOverlay::choose(Choice choice) {
    // Two presses in one tick (a key and a touch) choose once.
    if (chosen_) return;
    chosen_ = true;
    if (choice == Choice::Resume) {
        resume();
        return;
    }
    // The run stays held until its scene goes; the scene change waits for the next tick.
    if (choice == Choice::Again && choices_.again) choices_.again();
    if (choice == Choice::Menu && choices_.menu) choices_.menu();
}

void PauseOverlay::resume() {
    hold_.reset();
    Ptr<PauseOverlay> keep(this);
    removeFromParent();
}

void PauseOverlay::onExit() {
    Layer::onExit();
    // The run's scene has gone (Again, Menu): its sounds and time are free again.
    hold_.reset();
}
