#pragma once
// Time stands still for one branch of the scene (a paused game under its pause screen): the
// branch's actions and scheduled calls (per-frame steps and timers alike) wait, it takes no
// touches or keys, and every sound pauses. When the hold ends all of it goes on exactly where
// it stopped, as if no tick had passed. The rest of the scene runs as ever.

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Hold {
public:
    // Holds `branch`: every touch still down and every held key is let go first, so that the
    // branch hears them end before it stops.
    explicit Hold(Node& branch);
    // Ends the hold.
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

    // True while any hold lasts: coming back from the background must not wake its sounds.
    static bool anyHeld();

private:
    Ptr<Node> branch_;
};

}  // namespace engine
