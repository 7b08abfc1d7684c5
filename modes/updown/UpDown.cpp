/*
 * Swings the board's speed between 15 and 30 in fixed steps and fades a caption over the board at
 * the turns. The board holds rollerSpeed as its changeSpeed callback; each call first decides
 * whether to turn, then adds the step. Both captions are built once, in addRunLabels, and reused,
 * so that must run before either is shown. The first climb is announced by a timer started in
 * Moved, not by rollerSpeed.
 */
#include "modes/updown/UpDown.h"

#include "engine/action/Fade.h"
#include "engine/action/Move.h"
#include "engine/log/Log.h"
#include "engine/nodes/Label.h"

using namespace engine;

UpDown::UpDown()
    : ScrollingBoardLayer({
          .mode = {.number = 20,
                   .title = {"Up&Down Mode", "过山车模式"},
                   .help = {.line2 = {"Tiles Speed Up and Slow Down, Don't miss one.", "速度如过山车般快慢交替，当心哦."},
                            .line2SizeEn = 30,
                            .line2SizeZh = 36,
                            .openings = 8},
                   .record = RecordKey::count(keys::bestNumMode(20)),
                   .winColour = {135, 40, 175, 255},
                   // The winning panel behind the roller coaster.
                   .panel = {.decorate =
                                 [](ColorRect& panel, bool lost) {
                                     if (!lost) addPanelPicture(panel, "feicheBg.png", {320, 568});
                                 }}},
          .speed = 10,
          .touchTolerance = 100,
          .touchToleranceY = 150,
          .changeSpeed = [this] { rollerSpeed(); },
      }) {}

void UpDown::addRunLabels() {
    ScrollingBoardLayer::addRunLabels();
    auto caption = [&](const Texts& text, Color3B colour) {
        Label* label = Label::addTo(*this, text.in(_isChinese), _isChinese ? "STHeitiTC-Medium" : "Arial-BoldMT",
                                    _isChinese ? 60 : 70, colour, {W() / 2, static_cast<float>(0.8 * H())}, 9);
        label->setOpacity(0);
        return label;
    };
    _speedUpLabel = caption({"Speed Up!", "开始加速!"}, {0, 255, 0});
    _slowDownLabel = caption({"Slow Down...", "要减速了..."}, {255, 0, 0});
}

void UpDown::Moved() {
    // Taken before the base call, so that a change it makes to _isStarted cannot hide the first
    // step.
    const bool first = !_isStarted;
    ScrollingBoardLayer::Moved();
    // The first climb's caption: its turn came silently, at the first step.
    if (first) upCaption_.start([this] { UpAni(); }, 1.0f);
}

void UpDown::rollerSpeed() {
    // The direction flag keeps the sign from flipping on every call beyond a bound. The first call
    // finds 10 and a step of -0.05, turns the step to +0.05 and leaves 10.05; the next still finds
    // a speed under 15 but is already rising, so it only adds.
    if (_speed <= _speedMin && !_speedRising) {
        _speedRising = true;
        _speedStep = -_speedStep;
        if (!_upShown) _upShown = true;
        else UpAni();
    }
    if (_speed >= _speedMax && _speedRising) {
        _speedRising = false;
        _speedStep = -_speedStep;
        DownAni();
    }
    _speed += _speedStep;
    log::write("~~~ %.2f ~~~", _speed);
}

// A run that ended within a second of its first tap has no climb to announce.
void UpDown::UpAni() {
    if (!runEnded()) showCaption(*_speedUpLabel, {0, 80});
}

void UpDown::DownAni() { showCaption(*_slowDownLabel, {0, -240}); }

void UpDown::showCaption(Label& caption, Vec2 drift) {
    // A caption may still be moving from its last turn, and MoveBy works from where the label
    // stands, so actions, opacity and position are reset first.
    caption.stopAllActions();
    caption.setOpacity(255);
    caption.setPosition(W() / 2, static_cast<float>(0.8 * H()));
    caption.runAction(MoveBy::create(0.5f, drift).get());
    caption.runAction(FadeOut::create(0.5f).get());
}
