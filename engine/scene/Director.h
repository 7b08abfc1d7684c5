#pragma once
// The director runs one scene at a time on a fixed 60 Hz tick and holds the services the
// host chose (renderer, audio, store). Game code reaches everything through it.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Transition.h"

namespace engine {

class Audio;
class Renderer;
class Store;
class Scene;
class Scheduler;
class ActionRunner;
class TouchDispatcher;
class KeyDispatcher;
class HostInput;

// The window's fullscreen, where there is a window.
class Fullscreen {
public:
    virtual ~Fullscreen() = default;
    virtual bool isOn() const = 0;
    virtual void toggle() = 0;

    // Told after every change, from F11 as from the game's own button, so that what shows
    // the state cannot fall behind it. One listener at a time; `owner` names it, so that a
    // listener going away clears only itself, not one that has replaced it.
    void listen(const void* owner, std::function<void(bool on)> listener) {
        owner_ = owner;
        listener_ = std::move(listener);
    }
    void stopListening(const void* owner) {
        if (owner_ != owner) return;
        owner_ = nullptr;
        listener_ = nullptr;
    }

protected:
    void changed() const {
        if (listener_) listener_(isOn());
    }

private:
    const void* owner_ = nullptr;
    std::function<void(bool)> listener_;
};

class Director {
public:
    static constexpr float kTickSeconds = 1.0f / 60.0f;

    static Director& instance();

    // --- services, owned by the host ---
    void setRenderer(Renderer* r) { renderer_ = r; }
    void setAudio(Audio* a) { audio_ = a; }
    void setStore(Store* s) { store_ = s; }
    Renderer& renderer() { return *renderer_; }
    Audio& audio() { return *audio_; }
    Store& store() { return *store_; }
    bool hasRenderer() const { return renderer_ != nullptr; }
    bool hasAudio() const { return audio_ != nullptr; }
    // Null without a window.
    void setFullscreen(Fullscreen* f) { fullscreen_ = f; }
    Fullscreen* fullscreen() const { return fullscreen_; }

    Scheduler& scheduler() { return *scheduler_; }
    ActionRunner& actions() { return *actions_; }
    TouchDispatcher& touches() { return *touches_; }
    KeyDispatcher& keys() { return *keys_; }
    // Where the hosts deliver the player's input.
    HostInput& input() { return *input_; }

    // The game asks to end the program; the host stops at its next look.
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // The design size, whatever the window: the renderer's, which the host made at the size
    // the game asked for (none without a renderer).
    Size winSize() const;

    // --- scenes ---
    void runWithScene(Scene* scene);
    // Takes effect at the start of the next tick, so a button may replace the scene that
    // holds it.
    void replaceScene(Scene* scene, Transition transition = Transition::none());
    Scene* runningScene() const { return running_.get(); }
    bool isInTransition() const;

    // --- the frame loop ---
    // One tick: the pending scene switch, actions, scheduled calls, the transition.
    void tick();
    void drawFrame();
    // Stopped: ticks do nothing (backgrounded application).
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    std::uint64_t tickCount() const { return ticks_; }
    // Called where one step of play ends and the next has not begun: after every tick that
    // ran, and after every input the host delivered, once the input's watcher was told. What
    // the game settles between steps (writes down what a step left behind) goes here.
    void setStepEnd(std::function<void()> stepEnd);
    // Ticks finished: during a tick, the one running is not counted yet.
    std::uint64_t ticksDone() const { return ticking_ ? ticks_ - 1 : ticks_; }

    // Leaves the running scene and forgets every pending call (tests, shutdown).
    void reset();

private:
    Director();
    ~Director();
    void switchTo(Ptr<Scene> next, Transition transition);
    void finishTransition();

    Renderer* renderer_ = nullptr;
    Audio* audio_ = nullptr;
    Store* store_ = nullptr;
    Fullscreen* fullscreen_ = nullptr;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionRunner> actions_;
    std::unique_ptr<TouchDispatcher> touches_;
    std::unique_ptr<KeyDispatcher> keys_;
    std::unique_ptr<HostInput> input_;
    bool quitRequested_ = false;

    bool animating_ = true;
    std::uint64_t ticks_ = 0;
    bool ticking_ = false;
    std::function<void()> stepEnd_;

    Ptr<Scene> running_;
    Ptr<Scene> pending_;
    Transition pendingTransition_;
    bool hasPending_ = false;

    // A transition in progress: the scene being left and the time so far.
    Ptr<Scene> leaving_;
    Transition transition_;
    double transitionElapsed_ = 0;
};

}  // namespace engine
