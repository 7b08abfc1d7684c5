/*
 * Puts a refilling clock and a progress bar on a resting board. A tap reaches Moved, which updates
 * the leg before the base class handles the tap, while each frame reaches Timed, which counts down
 * and recolours the clock. The two paths meet in the run's time left, which newLeg sets back to
 * full.
 */
#include "modes/relay/Relay.h"

#include <algorithm>

#include "engine/action/Fade.h"
#include "engine/action/Move.h"
#include "engine/action/Scale.h"
#include "engine/action/Sequence.h"
#include "engine/log/Log.h"
#include "engine/nodes/Label.h"
#include "framework/TimeText.h"

using namespace engine;

namespace {
// Serves as the first time limit and as each refill. The colour ramp in Timed is written for ten
// seconds, so the two change together.
constexpr float kLegSeconds = 10;
constexpr Color3B kGreen{0, 255, 0};
}  // namespace

Relay::Relay()
    : RestingBoardLayer({
          .mode = {.number = 9,
                   .title = {"Relay Mode", "接力模式"},
                   .help = {.line2 = {"Get 50 black tiles in 10\", then you will", "10秒内完成50块儿，然后会有多"},
                            .line2SizeEn = 36,
                            .line2SizeZh = 40,
                            .line3 = {"get more 10\" for another 50 tiles...", "10秒去完成新的50块儿"},
                            .line3SizeEn = 36,
                            .line3SizeZh = 40,
                            .height = 250,
                            .line1At = 50,
                            .line2At = -15,
                            .line3At = -70},
                   .record = RecordKey::count(keys::bestNumMode(9)),
                   .winColour = {140, 140, 140, 255},
                   .darkNumbersOnWin = true},
          .goal = 0,
          .darkRows = 6,
          .easedAdvance = false,
          .timeLimit = kLegSeconds,
          .logColumns = true,
          .logTouches = false,
      }) {}

void Relay::addRunLabels() {
    Ptr<ColorRect> bar = ColorRect::create({255, 0, 0, 255}, W(), 6);
    bar->setPosition(0, H() - 6);
    bar->setAnchorPoint({0, 0});  // it grows from its left end
    bar->setScaleX(0);
    Ptr<ColorRect> shadow = ColorRect::create({120, 120, 120, 120}, W(), 6);
    shadow->setPosition(0, -3);
    bar->addChild(shadow.get(), -1);
    addChild(bar.get(), 9);
    _progressBar = bar.get();

    _bonusLabel = Label::addTo(*this, "10\"", "Arial-BoldMT", 110, kGreen, {W() / 2, static_cast<float>(0.8 * H())}, 9);
    // Stays hidden until newLeg shows it.
    _bonusLabel->setOpacity(0);

    const Vec2 top{W() / 2, H() - 50};
    _clockLabel = Label::addTo(*this, threeDecimals(_run.timeLeft()), "Arial-BoldMT", 50, kGreen, top, 8);
    _secondMarkLabel = Label::addTo(*this, "\"", "Arial-BoldMT", 50, kGreen, top, 8);
    _secondMarkLabel->setPosition(top.x + _clockLabel->contentSize().width / 2 + 10, top.y);
}

void Relay::Moved() {
    countLeg();
    // The note, the count, the start of the clock, and the board one row on.
    RestingBoardLayer::Moved();
}

// Tap 51 finds the count at 50 and still belongs to the old leg; tap 52 finds 51, resets, and is
// then counted as tap 1. The reset therefore has to come before the increment.
void Relay::countLeg() {
    log::write("~~~ 数量: %d ~~~~", _legCount);
    if (_legCount > 50) newLeg();
    _legCount += 1;
    _barScale = static_cast<float>(static_cast<double>(_barScale) + 0.02);
    // The target is kept in _barScale because the bar itself may still be growing from an earlier
    // tap. Tap 10 aims at 0.2, tap 50 at full width.
    _progressBar->runAction(make<ScaleTo>(0.2f, _barScale, 1.0f).get());
    // Red turning yellow over the first half of the leg, yellow turning green over the second.
    if (_legCount <= 25) {
        const int green = 10 * _legCount;
        log::write("~~c2: %d~~~", green);
        _progressBar->setColor({255, static_cast<std::uint8_t>(green), 0});
    } else if (_legCount <= 50) {
        // Tap 26 gives red 245 and tap 50 gives 5, so the value stays within a byte.
        const int red = 255 - 10 * (_legCount - 25);
        log::write("~~c1: %d~~~", red);
        log::write("~~c2: %d~~~", 255);
        _progressBar->setColor({static_cast<std::uint8_t>(red), 255, 0});
    }
}

void Relay::newLeg() {
    _legCount = 0;
    _barScale = 0;
    // A fill still growing from the last tap must not carry on over the empty bar.
    _progressBar->stopAllActions();
    _progressBar->setScaleX(0);
    // Set, not added: with 3 seconds left the clock goes to 10, not 13.
    _run.setTimeLeft(kLegSeconds);
    _bonusLabel->stopAllActions();
    _bonusLabel->setOpacity(255);
    // MoveBy works from the current place, so without this each pop-up would start 60 higher than
    // the last.
    _bonusLabel->setPosition(W() / 2, static_cast<float>(0.8 * H()));
    _bonusLabel->runAction(Spawn::create({MoveBy::create(0.6f, {0, 60}), FadeOut::create(0.6f)}).get());
}

void Relay::Timed() {
    countDown();
    const float t = _run.timeLeft();
    const auto channel = [](float v) { return static_cast<std::uint8_t>(std::clamp(static_cast<int>(v), 0, 255)); };
    // Full green at 10 seconds, red channel 127 at 7.5, yellow at 5, green channel 127 at 2.5,
    // pure red at 0.
    const Color3B colour = t > 5 ? Color3B{channel((10 - t) * 255 / 5), 255, 0} : Color3B{255, channel(t * 255 / 5), 0};
    _clockLabel->setColor(colour);
    _secondMarkLabel->setColor(colour);
    // The seconds text changes width as it counts, so the mark is placed again each frame.
    _secondMarkLabel->setPosition(_clockLabel->x() + _clockLabel->contentSize().width / 2 + 10, _clockLabel->y());
}

void Relay::removeClockLabels() {
    RestingBoardLayer::removeClockLabels();
    if (_secondMarkLabel) _secondMarkLabel->removeFromParent();
    _secondMarkLabel = nullptr;
}

