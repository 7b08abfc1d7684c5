#include "modes/rush/Rush.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/nodes/Label.h"
#include "framework/TimeText.h"

using namespace engine;

Rush::Rush()
    : ScrollingBoardLayer({
          .mode = {.number = 4,
                   .title = {"Rush Mode", "极速模式"},
                   .help = {.line2 = {"Tile's speed is faster and faster, Don't miss one.",
                                      "不要漏掉任何一个黑块儿,速度会越来越快."},
                            .line2SizeEn = 29,
                            .line2SizeZh = 34},
                   .record = RecordKey::rate(keys::bestSpeedMode4),
                   .winColour = {221, 117, 32, 255}},
          .speed = 20,
          .speedIncrement = 0.003f,
          .touchTolerance = 100,
      }) {}

void Rush::addRunLabels() {
    _rateLabel = Label::addTo(*this, "0.000", "Arial-BoldMT", 50, {255, 0, 0}, {W() / 2 - 10, H() - 50}, 8);
    // Placed once by the narrow text: a gauge of two digits moves its number left instead.
    _gaugeRight = _rateLabel->boundingBox().maxX();
    const Vec2 unitAt = _rateLabel->position() + Vec2(_rateLabel->contentSize().width / 2 + 20, 0);
    _unitLabel = Label::addTo(*this, "/s", "Arial-BoldMT", 50, {255, 0, 0}, unitAt, 8);
}

void Rush::onFrame() {
    AutoMoved();
    // A miss in this step has stopped the gauge at its last value.
    if (!runEnded()) gauge();
}

void Rush::gauge() {
    log::write("~~ %f ~~", 1.0f / 60);
    _elapsed += 1.0f / 60;
    // The first ten taps follow a fixed curve from about 3; from the tenth on, the real rate
    // takes over, so the gauge may jump either way there.
    if (_run.score() > 9) _rate = static_cast<float>(_run.score()) / _elapsed + _elapsed * 0.25f;
    else _rate = static_cast<float>((_run.score() * 0.12 + 3.0) + _elapsed * 0.25);
    showRate();
}

void Rush::showRate() {
    _rateLabel->setString(threeDecimals(_rate));
    // Past ten the wider text grows to the left: it ends where the narrow one does, clear
    // of the unit.
    _rateLabel->setPosition(std::min(W() / 2 - 10, _gaugeRight - _rateLabel->contentSize().width / 2), H() - 50);
}

void Rush::removeRunLabels() {
    for (Label** label : {&_rateLabel, &_unitLabel}) {
        if (*label) (*label)->removeFromParent();
        *label = nullptr;
    }
    ScrollingBoardLayer::removeRunLabels();
}
