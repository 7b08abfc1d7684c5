/*
 * Drives the scenes: a requested scene waits until the next tick, which swaps it in, advances
 * actions and scheduled calls, and then moves any transition on. During a transition two scenes
 * are held, the new one as running and the old one as leaving, and drawFrame shows them according
 * to the elapsed time. Drawing changes none of this state, so the pace of play depends on ticks
 * alone.
 */
#include "engine/scene/Director.h"

#include <algorithm>

#include "engine/action/ActionRunner.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/input/HostInput.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

Director& Director::instance() {
    // Never destroyed: nodes still alive at exit may call back into it from their destructors.
    static Director* director = new Director;
    return *director;
}

// HostInput is built on the two dispatchers, so input_ has to stay declared after them in the
// class.
Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actions_(std::make_unique<ActionRunner>()),
      touches_(std::make_unique<TouchDispatcher>()),
      keys_(std::make_unique<KeyDispatcher>()),
      input_(std::make_unique<HostInput>(*touches_, *keys_)) {}

Director::~Director() = default;

void Director::runWithScene(Scene* scene) {
    if (running_) {
        replaceScene(scene);
        return;
    }
    switchTo(scene, Transition::none());
}

// A later call before the tick overrides an earlier one. The separate flag lets a null scene be a
// real request, to run none.
void Director::replaceScene(Scene* scene, Transition transition) {
    pending_ = scene;
    pendingTransition_ = transition;
    hasPending_ = true;
}

Size Director::winSize() const { return renderer_ ? renderer_->designSize() : Size(); }

bool Director::isInTransition() const { return leaving_.get() != nullptr; }

// Only one leaving scene can be held, so a transition still under way is ended first. Without a
// transition the old scene exits before the new one enters; with one, the new scene enters now and
// the old exits in finishTransition().
void Director::switchTo(Ptr<Scene> next, Transition transition) {
    if (leaving_) finishTransition();
    touches_->cancelAll();
    Ptr<Scene> old = running_;
    running_ = next;
    if (!old || transition.kind == Transition::Kind::None || transition.seconds <= 0) {
        if (old) {
            old->onExit();
            old->cleanup();
        }
        if (next) next->onEnter();
        return;
    }
    leaving_ = old;
    transition_ = transition;
    transitionElapsed_ = 0;
    if (next) next->onEnter();
}

void Director::finishTransition() {
    Ptr<Scene> old = leaving_;
    // Cleared before the callbacks, so isInTransition() is already false in them; the local Ptr
    // keeps the scene alive meanwhile.
    leaving_.reset();
    transitionElapsed_ = 0;
    if (old) {
        old->onExit();
        old->cleanup();
    }
}

void Director::tick() {
    if (!animating_) return;
    ++ticks_;
    ticking_ = true;
    if (hasPending_) {
        // The request is cleared before the switch, so a replaceScene() made from onEnter()
        // survives for the next tick.
        hasPending_ = false;
        Ptr<Scene> next = pending_;
        pending_.reset();
        switchTo(next, pendingTransition_);
    }
    actions_->update(kTickSeconds);
    scheduler_->update(kTickSeconds);
    if (leaving_) {
        transitionElapsed_ += kTickSeconds;
        // The margin absorbs rounding in the summed ticks. The switching tick counts too, so half
        // a second ends on the 30th.
        if (transitionElapsed_ >= transition_.seconds - 1e-6) finishTransition();
    }
    // Lowered before the callback, so ticksDone() there includes this tick.
    ticking_ = false;
    if (stepEnd_) stepEnd_();
}

void Director::setStepEnd(std::function<void()> stepEnd) {
    stepEnd_ = stepEnd;
    input_->setAfterEach(std::move(stepEnd));
}

void Director::drawFrame() {
    if (!renderer_) return;
    Renderer& r = *renderer_;
    r.beginFrame();
    const AffineTransform identity;
    if (!leaving_) {
        if (running_) running_->visit(r, identity, 255);
        r.endFrame();
        return;
    }
    // The divisor is above zero, as switchTo() sets leaving_ only for a positive duration.
    const float t = static_cast<float>(std::min(1.0, transitionElapsed_ / transition_.seconds));
    const Size s = r.designSize();
    if (transition_.kind == Transition::Kind::Fade) {
        // Out to black in the first half, in from black in the second.
        Scene* shown = t < 0.5f ? leaving_.get() : running_.get();
        if (shown) shown->visit(r, identity, 255);
        // At t 0.25 and again at 0.75 this is 0.5, an alpha of 127; the scenes change places at
        // full black.
        const float dark = t < 0.5f ? t * 2 : (1 - t) * 2;
        r.fillRect(identity, s, {0, 0, 0, static_cast<std::uint8_t>(std::clamp(dark, 0.0f, 1.0f) * 255)});
        r.endFrame();
        return;
    }
    Vec2 from;
    switch (transition_.kind) {
        case Transition::Kind::MoveInFromLeft: from = {-s.width, 0}; break;
        case Transition::Kind::MoveInFromRight: from = {s.width, 0}; break;
        case Transition::Kind::MoveInFromTop: from = {0, s.height}; break;
        case Transition::Kind::MoveInFromBottom: from = {0, -s.height}; break;
        default: break;
    }
    // The new scene slides over the old, which stays put: from the left at width 640, t 0.25 puts
    // it at -480.
    const Vec2 offset = from * (1 - t);
    leaving_->visit(r, identity, 255);
    if (running_) running_->visit(r, AffineTransform::translation(offset.x, offset.y), 255);
    r.endFrame();
}

void Director::reset() {
    touches_->cancelAll();
    keys_->releaseAll();
    quitRequested_ = false;
    hasPending_ = false;
    pending_.reset();
    // Each pointer is emptied before its scene's callbacks run. Actions and scheduled calls go
    // afterwards, which also catches those added during the exits.
    for (Ptr<Scene>* s : {&leaving_, &running_}) {
        if (!*s) continue;
        Ptr<Scene> old = *s;
        s->reset();
        old->onExit();
        old->cleanup();
    }
    actions_->removeEverything();
    scheduler_->unscheduleEverything();
    animating_ = true;
    ticks_ = 0;
}

}  // namespace engine
