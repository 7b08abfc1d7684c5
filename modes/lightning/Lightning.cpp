#include "modes/lightning/Lightning.h"

#include "engine/action/Blink.h"
#include "engine/action/Fade.h"
#include "engine/action/Move.h"
#include "engine/action/Sequence.h"
#include "engine/nodes/Label.h"

using namespace engine;

namespace {
constexpr float kCycleSeconds = 6, kFlickerSeconds = 0.5f, kLitSeconds = 3, kDuskSeconds = 2;
}  // namespace

Lightning::Lightning()
    : ScrollingBoardLayer({
          .mode = {.number = 12,
                   .title = {"Lightning Mode", "闪电模式"},
                   .help = {.line2 = {"It's getting dark, watch your step, do not miss one.",
                                      "夜幕即将来临，借闪电之光继续前进吧."},
                            .line2SizeEn = 28,
                            .line2SizeZh = 34},
                   .record = RecordKey::count(keys::bestNumMode(12)),
                   .winColour = {44, 173, 241, 255}},
          .speed = 12,
          .speedIncrement = 0.002f,
          .touchTolerance = 100,
      }) {}

void Lightning::Wbody() {
    ScrollingBoardLayer::Wbody();

    // Over the board and under the score; transparent until the first dusk.
    Ptr<ColorRect> mask = ColorRect::create({0, 0, 0, 255});
    addChild(mask.get(), 15);
    mask->setOpacity(0);
    _darkMask = mask.get();

    const Texts warning = {"Warning: It is getting dark!", "警告：闪电风暴接近中！"};
    _warningLabel = Label::addTo(*this, warning.in(_isChinese), _isChinese ? "STHeitiTC-Medium" : "Arial-BoldMT",
                                 _isChinese ? 50 : 46, {255, 0, 0}, warningPlace(), 9);
    _warningLabel->setOpacity(0);
}

void Lightning::Moved() {
    const bool first = !_isStarted;
    ScrollingBoardLayer::Moved();
    if (!first) return;
    lightingAni();
    _warning.start([this] { warningAni(); }, 1.0f);
    _lightning.start([this] { lightingAni(); }, kCycleSeconds);
}

void Lightning::onRunEnd(Outcome) {
    // The end is shown on a lit board: the slide-back and the blinking tile must be seen.
    // The bursts have stopped with the run; the steps already on their way may still run,
    // they touch only the hidden curtain and the warning, which the panel covers once it comes.
    _darkMask->stopAllActions();
    _darkMask->setVisible(false);
}

ModeLayer::NewRecordPlace Lightning::newRecordPlace() const {
    NewRecordPlace place = ScrollingBoardLayer::newRecordPlace();
    place.badgeZ = 22;
    place.starsZ = 21;
    return place;
}

// --- the light cycle ---

void Lightning::lightingAni() {
    // Blinking switches the curtain's visibility, whatever its opacity: on a black curtain
    // the board flashes five times.
    _darkMask->runAction(Blink::create(kFlickerSeconds, 5).get());
    _lightUp.start([this] { lightingAni2(); }, kFlickerSeconds);
}

void Lightning::lightingAni2() {
    _darkMask->setOpacity(0);
    _dusk.start([this] { lightingAni3(); }, kLitSeconds);
}

void Lightning::lightingAni3() { _darkMask->runAction(FadeIn::create(kDuskSeconds).get()); }

void Lightning::warningAni() {
    _warningLabel->setOpacity(255);
    _warningLabel->setPosition(warningPlace());
    _warningOff.start([this] { warningAni2(); }, 2.0f);
}

void Lightning::warningAni2() {
    _warningLabel->runAction(Spawn::create({MoveBy::create(0.6f, {0, 60}), FadeOut::create(0.6f)}).get());
}
