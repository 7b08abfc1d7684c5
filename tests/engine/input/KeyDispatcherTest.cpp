/*
 * Drives the Director's key dispatcher and KeyFingers directly and checks what reaches the layers
 * of a scene. A press is offered from the topmost layer down until keyPressed returns true, and
 * the release then goes to that layer alone. KeyFingers turns held keys into touches, which arrive
 * through the touch callbacks of FingerPad.
 */
#include "engine/input/KeyDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/KeyFingers.h"
#include "engine/scene/Layer.h"
#include "tests/engine/scene/SceneFixture.h"

using namespace engine;

namespace {
// Takes the keys it is told to and writes down what reaches it.
class KeyPad : public Layer {
public:
    explicit KeyPad(std::string takes) : takes_(std::move(takes)) { setKeyboardEnabled(true); }
    // Notes the key before answering, so pressed also lists keys this layer declined; released can
    // only list keys it took.
    bool keyPressed(const Key& key) override {
        pressed.push_back(key.name());
        return key.is(takes_);
    }
    void keyReleased(const Key& key) override { released.push_back(key.name()); }
    std::vector<std::string> pressed, released;

private:
    std::string takes_;
};

// A finger pad: where touches go down, and how many are down now.
class FingerPad : public Layer {
public:
    FingerPad() { setTouchEnabled(true); }
    void touchesBegan(const std::vector<Touch*>& t) override {
        for (Touch* touch : t) began.push_back(touch->location()), ++down;
    }
    void touchesMoved(const std::vector<Touch*>& t) override { moved += static_cast<int>(t.size()); }
    void touchesEnded(const std::vector<Touch*>& t) override { down -= static_cast<int>(t.size()); }
    std::vector<Vec2> began;
    // down is a balance, raised by each touch that begins and lowered by each that ends, so a
    // touch ended twice would push it too low.
    int down = 0, moved = 0;
};
}  // namespace

using KeyDispatcherTest = SceneFixture;

// "D" is offered to above, which declines it, and then to below, which takes it. The repeat and
// the lower-case "d" count as the key already held and add nothing. Case is ignored on release
// too: "escape" ends the hold on "Escape", so the second release finds nothing to end.
TEST_F(KeyDispatcherTest, AHeldKeyIsPressedOnceAndItsReleaseGoesToTheLayerThatTookIt) {
    Ptr<KeyPad> below = make<KeyPad>("D");
    Ptr<KeyPad> above = make<KeyPad>("Escape");
    scene->addChild(below.get(), 0);
    scene->addChild(above.get(), 5);
    auto& keys = Director::instance().keys();
    keys.down("D");
    keys.down("D");  // the system repeating it
    keys.down("d");  // the same key, written otherwise
    keys.up("D");
    keys.down("Escape");
    keys.up("escape");
    keys.up("Escape");  // not held any more

    EXPECT_EQ(above->pressed, (std::vector<std::string>{"D", "Escape"})) << "topmost first";
    EXPECT_EQ(above->released, (std::vector<std::string>{"Escape"}));
    EXPECT_EQ(below->pressed, (std::vector<std::string>{"D"})) << "the one above declined it";
    EXPECT_EQ(below->released, (std::vector<std::string>{"D"}));

    // A layer that stops listening is passed over: its one press from before stays the only one.
    below->setKeyboardEnabled(false);
    keys.down("D");
    keys.up("D");
    EXPECT_EQ(below->pressed.size(), 1u);
}

// One tick puts the transition under way and twenty more see it finished. The release comes after
// the end but is still dropped, because no layer took the press. The final press shows that the
// pad does listen once the transition is over.
TEST_F(KeyDispatcherTest, AKeyPressedDuringATransitionIsNotDeliveredNorItsRelease) {
    Ptr<Scene> next = Scene::create();
    Ptr<KeyPad> pad = make<KeyPad>("D");
    next->addChild(pad.get());
    Director::instance().replaceScene(next.get(), Transition::moveInFromRight(0.3f));
    ticks(1);
    auto& keys = Director::instance().keys();
    keys.down("D");
    ticks(20);
    keys.up("D");
    EXPECT_TRUE(pad->pressed.empty());
    EXPECT_TRUE(pad->released.empty());
    keys.down("D");
    EXPECT_EQ(pad->pressed.size(), 1u);
}

TEST_F(KeyDispatcherTest, KeysHeldTogetherAreFingersDownTogether) {
    Ptr<FingerPad> pad = make<FingerPad>();
    scene->addChild(pad.get());
    KeyFingers fingers;
    fingers.press(Key("D"), {80, 426});
    fingers.press(Key("J"), {400, 426});
    // A key already down starts no second touch, so two fingers are down, not three.
    fingers.press(Key("J"), {400, 426});  // already down
    EXPECT_EQ(pad->down, 2);
    EXPECT_EQ(pad->began, (std::vector<Vec2>{{80, 426}, {400, 426}}));
    fingers.release(Key("D"));
    // The second release of "D" has no finger left to lift; if it did end a touch, down would be 0
    // here instead of 1.
    fingers.release(Key("D"));
    EXPECT_EQ(pad->down, 1);
    fingers.release(Key("J"));
    EXPECT_EQ(pad->down, 0);

    // swipe is static and needs no key held: it begins, moves once and ends within the call, so
    // moved is 1 and down is back at 0.
    KeyFingers::swipe({320, 568}, {500, 568});
    EXPECT_EQ(pad->moved, 1);
    EXPECT_EQ(pad->down, 0) << "a whole swipe in one call";
}
