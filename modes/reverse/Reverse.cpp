#include "modes/reverse/Reverse.h"

#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"

using namespace engine;

namespace {
constexpr float kHalfTurn = 180;
}  // namespace

Reverse::Reverse()
    : ScrollingBoardLayer({
          .mode = {.number = 13,
                   .title = {"Reverse Mode", "颠倒模式"},
                   .help = {.line2 = {"The world is Reverse, Watch your step.", "乾坤已颠倒，请小心前行."},
                            .line2SizeEn = 31,
                            .line2SizeZh = 36},
                   .record = RecordKey::count(keys::bestNumMode(13)),
                   .winColour = {210, 70, 137, 255},
                   .panel = {.rotation = kHalfTurn}},
          .speed = 15,
          .speedIncrement = 0.005f,
          .touchTolerance = 100,
      }) {}

void Reverse::Wbody() {
    ScrollingBoardLayer::Wbody();
    // The bottom of the layer is the top of the screen.
    for (Node* label : {static_cast<Node*>(_scoreLabel), static_cast<Node*>(_scoreBg)}) {
        label->setPosition(W() / 2, 50);
        label->setRotation(kHalfTurn);
    }
    // Its middle on the line that shows at three quarters of the screen's height.
    _helpPanel->setPosition(0, H() / 4 - _helpPanel->contentSize().height / 2);
    _helpPanel->setRotation(kHalfTurn);
    if (Node* start = childByTag(22)) start->setRotation(kHalfTurn);
    // Touches reach the rules through this turn, so the rules need no change.
    setRotation(kHalfTurn);
}

ModeLayer::NewRecordPlace Reverse::newRecordPlace() const {
    NewRecordPlace place = ScrollingBoardLayer::newRecordPlace();
    place.at = {W() / 2, H() / 2 - 40};
    place.rotation = kHalfTurn;
    return place;
}

NotePlace Reverse::notePlace() const {
    NotePlace place = ScrollingBoardLayer::notePlace();
    place.at = {W() - place.at.x, H() - place.at.y};
    place.rotation = kHalfTurn;
    return place;
}
