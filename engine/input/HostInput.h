#pragma once
// Everything a host delivers from the player, through one door: touches, keys, and going to
// the background and back. The window's event pump and the headless driver both come in
// here, so a recorder that watches this door sees a session exactly as the game did.

#include <functional>
#include <string>

#include "engine/input/KeyDispatcher.h"
#include "engine/input/TouchDispatcher.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended };

// Told of each input after the game has had it, so that whatever the game read from the
// store while handling it is told first.
class InputWatcher {
public:
    virtual ~InputWatcher() = default;
    virtual void touch(TouchPhase phase, const TouchDispatcher::Point& point) = 0;
    virtual void key(const std::string& name, bool down) = 0;
    virtual void background(bool entered) = 0;
    virtual void focusLost() = 0;
    virtual void pad(const std::string& button, bool down) = 0;
};

class HostInput {
public:
    // More fingers than any hand has: a host that sends downs without ups is refused past it.
    static constexpr std::size_t kMaxTouchesDown = 20;

    HostInput(TouchDispatcher& touches, KeyDispatcher& keys) : touches_(touches), keys_(keys) {}

    // False (nothing delivered) when kMaxTouchesDown touches are already down.
    bool touchBegan(const TouchDispatcher::Point& point);
    void touchMoved(const TouchDispatcher::Point& point);
    void touchEnded(const TouchDispatcher::Point& point);
    // A key by its name, pressed or released.
    void key(const std::string& name, bool down);
    // A game pad's button by SDL's name for it ("a", "dpup", "start"): the key "Pad NAME".
    // Every pad presses the same keys.
    void pad(const std::string& button, bool down);
    // Before the application is told: every touch still down is cancelled, every key released.
    void enteringBackground();
    // After the application was told.
    void enteredForeground();
    // The window no longer has the keyboard: every layer that takes keys is told.
    void focusLost();

    // True while an input is being handed to the game (its watcher is told just after).
    bool delivering() const { return delivering_; }

    // Not owned; null for none.
    void setWatcher(InputWatcher* watcher) { watcher_ = watcher; }
    InputWatcher* watcher() const { return watcher_; }
    // Called after each input, once the watcher has been told (see Director::setStepEnd).
    void setAfterEach(std::function<void()> afterEach) { afterEach_ = std::move(afterEach); }

private:
    void delivered() {
        if (afterEach_) afterEach_();
    }

    TouchDispatcher& touches_;
    KeyDispatcher& keys_;
    InputWatcher* watcher_ = nullptr;
    bool delivering_ = false;
    std::function<void()> afterEach_;
};

}  // namespace engine
