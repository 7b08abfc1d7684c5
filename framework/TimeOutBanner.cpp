/*
 * Restyles the clock's backdrop and blinks a red label over it.
 */
#include "framework/TimeOutBanner.h"

#include "engine/action/Blink.h"
#include "engine/nodes/Label.h"

using namespace engine;

void showTimeOutBanner(Node& layer, Node& scoreBg, bool chinese) {
    // The move is relative, so a second call would lower it again; the label's position is read
    // afterwards.
    scoreBg.setPosition(scoreBg.position() + Vec2(0, -20));
    scoreBg.setScale(1.2f);
    Ptr<Label> banner = Label::create(chinese ? "时间到!!" : "Time Out!!", "arial", 50);
    banner->setColor({255, 0, 0});
    banner->setPosition(scoreBg.position());
    layer.addChild(banner.get(), 8);
    banner->runAction(Blink::create(1.5f, 5).get());
}
