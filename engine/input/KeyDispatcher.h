#pragma once
// The one way keys enter the game: the window's key events and the driver's `key` and
// `keyup` commands both come here, by the key's name, down or up.
//
// A key held down is pressed once, however often the system repeats it. A press goes to the
// layers of the running scene that take keys, topmost first, until one takes it; its release
// goes to that layer. As with touches, a key that goes down during a scene transition or in
// the background is not delivered, nor is its release.

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/input/Key.h"

namespace engine {

class Layer;

class KeyDispatcher {
public:
    void down(const std::string& name);
    void up(const std::string& name);
    // Every held key released (the game went to the background).
    void releaseAll();

private:
    struct Held {
        Key key;
        Ptr<Layer> taker;  // null when no layer took it
    };
    std::vector<Held>::iterator find(const Key& key);

    std::vector<Held> held_;
};

}  // namespace engine
