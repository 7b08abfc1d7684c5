#pragma once
// Fingers that keys stand for. A key's press puts a touch down at a point of the view
// (design units, y up) through the touch dispatcher, exactly as a finger would, so whatever
// judges touches judges the key; its release lifts the touch where it went down. Every key
// is a finger of its own, so keys held together are several touch points. (A scene change
// cancels every touch, so a finger whose key is still down when its layer goes is gone too.)

#include <map>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/input/Key.h"

namespace engine {

class KeyFingers {
public:
    void press(const Key& key, Vec2 at);
    void release(const Key& key);
    // A whole gesture for one press: down and up at one point, or down, one move and up.
    static void tap(Vec2 at);
    static void swipe(Vec2 from, Vec2 to);

    // Above every id the window gives fingers and the mouse.
    static constexpr int kFirstId = (1 << 30) + 1;

private:
    static int idOf(const Key& key);

    std::map<int, Vec2> down_;  // by touch id, where each went down
};

}  // namespace engine
