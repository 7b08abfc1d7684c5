/*
 * Passes each input through the same steps: the dispatchers or layers get it while the delivering
 * flag is up, then the watcher is told, then the after-each callback runs. The flag is down again
 * before the watcher hears of the input. A refused touch skips all of this.
 */
#include "engine/input/HostInput.h"

#include "engine/input/SceneLayers.h"
#include "engine/scene/Layer.h"

namespace engine {

namespace {

// Marks the input as being delivered for the length of a scope.
class Delivering {
public:
    explicit Delivering(bool& flag) : flag_(flag) { flag_ = true; }
    // Runs on an exception too, so the flag cannot stay up after a handler throws.
    ~Delivering() { flag_ = false; }
    Delivering(const Delivering&) = delete;
    Delivering& operator=(const Delivering&) = delete;

private:
    bool& flag_;
};

}  // namespace

bool HostInput::touchBegan(const TouchDispatcher::Point& point) {
    // The limit holds for new ids only: with 20 down, a 21st id is refused, but a repeated down of
    // one of the 20 still passes.
    if (!touches_.isDown(point.id) && touches_.downCount() >= kMaxTouchesDown) return false;
    {
        Delivering d(delivering_);
        touches_.began({point});
    }
    if (watcher_) watcher_->touch(TouchPhase::Began, point);
    delivered();
    return true;
}

// A move or an end of a touch that is not down reaches nobody, so no watcher needs it.
void HostInput::touchMoved(const TouchDispatcher::Point& point) {
    const bool down = touches_.isDown(point.id);
    {
        Delivering d(delivering_);
        touches_.moved({point});
    }
    if (watcher_ && down) watcher_->touch(TouchPhase::Moved, point);
    delivered();
}

void HostInput::touchEnded(const TouchDispatcher::Point& point) {
    // Asked before the end is delivered, as afterwards the touch may no longer count as down and
    // the watcher would miss it.
    const bool down = touches_.isDown(point.id);
    {
        Delivering d(delivering_);
        touches_.ended({point});
    }
    if (watcher_ && down) watcher_->touch(TouchPhase::Ended, point);
    delivered();
}

void HostInput::key(const std::string& name, bool down) {
    {
        Delivering d(delivering_);
        if (down) keys_.down(name);
        else keys_.up(name);
    }
    if (watcher_) watcher_->key(name, down);
    delivered();
}

void HostInput::pad(const std::string& button, bool down) {
    {
        Delivering d(delivering_);
        // The prefix keeps a pad's "a" apart from the keyboard's A; the watcher gets the bare
        // name.
        if (down) keys_.down("Pad " + button);
        else keys_.up("Pad " + button);
    }
    if (watcher_) watcher_->pad(button, down);
    delivered();
}

void HostInput::enteringBackground() {
    {
        Delivering d(delivering_);
        touches_.cancelAll();
        keys_.releaseAll();
    }
    if (watcher_) watcher_->background(true);
    delivered();
}

void HostInput::focusLost() {
    {
        Delivering d(delivering_);
        for (const Ptr<Layer>& layer : layersOfRunningScene(LayerInput::Keys)) layer->focusLost();
    }
    if (watcher_) watcher_->focusLost();
    delivered();
}

void HostInput::enteredForeground() {
    if (watcher_) watcher_->background(false);
    delivered();
}

}  // namespace engine
