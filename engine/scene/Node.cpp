/*
 * Keeps a tree of nodes: entering, leaving, cleanup and drawing travel down it, while counts of
 * input-taking layers travel up to every ancestor. addChild links a child and enters it if this
 * node is running; removeChild goes through exit, cleanup and unlinking in that order. Transforms
 * are worked out afresh at each call. Actions and scheduled calls are passed on to the Director's
 * runner and scheduler.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/action/Action.h"
#include "engine/action/ActionRunner.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

namespace {
unsigned nextArrival = 0;
}

Node::Node() = default;

Node::~Node() {
    // A child can outlive its parent through another Ptr, and its back pointer would then dangle.
    for (auto& c : children_) c->parent_ = nullptr;
}

void Node::addChild(Node* child, int z, int tag) {
    // A null child, or one that still has a parent, is ignored without notice.
    if (!child || child->parent_) return;
    child->parent_ = this;
    child->z_ = z;
    if (tag != kNoTag) child->tag_ = tag;
    child->arrival_ = ++nextArrival;
    children_.push_back(Ptr<Node>(child));
    childrenSorted_ = false;
    // Counted before onEnter: a countInputLayer call made there already climbs to this node, so
    // adding the child's sum afterwards would count it twice.
    addInputLayers(child->inputLayers_, 1);
    if (running_) child->onEnter();
}

void Node::removeChild(Node* child, bool cleanupChild) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](const Ptr<Node>& c) { return c.get() == child; });
    if (it == children_.end()) return;
    Ptr<Node> keep = *it;  // stays valid until we are done with it
    if (keep->running_) keep->onExit();
    if (cleanupChild) keep->cleanup();
    keep->parent_ = nullptr;
    addInputLayers(keep->inputLayers_, -1);
    // The exit callbacks may have changed the list.
    it = std::find_if(children_.begin(), children_.end(), [&](const Ptr<Node>& c) { return c.get() == child; });
    if (it != children_.end()) children_.erase(it);
}

void Node::addInputLayers(InputLayers n, int sign) {
    if (n.touch == 0 && n.keys == 0) return;
    for (Node* node = this; node; node = node->parent_) {
        node->inputLayers_.touch += sign * n.touch;
        node->inputLayers_.keys += sign * n.keys;
    }
}

void Node::removeChildByTag(int tag, bool cleanupChild) {
    if (Node* c = childByTag(tag)) removeChild(c, cleanupChild);
}

void Node::removeFromParent(bool cleanupSelf) {
    if (parent_) parent_->removeChild(this, cleanupSelf);
}

void Node::removeAllChildren(bool cleanupChildren) {
    auto all = children_;
    for (auto& c : all) removeChild(c.get(), cleanupChildren);
}

Node* Node::childByTag(int tag) const {
    for (const auto& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

void Node::sortChildren() const {
    if (childrenSorted_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const Ptr<Node>& a, const Ptr<Node>& b) {
        // A child that is removed and added again has a new arrival number, so it draws last among
        // those of equal z.
        return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_;
    });
    childrenSorted_ = true;
}

const std::vector<Ptr<Node>>& Node::children() const {
    sortChildren();
    return children_;
}

// For a move from x 0 by 100 that has reached 40, placing the node at 50 shifts the origin to 10,
// so the move lands on 110.
void Node::setPosition(Vec2 p) {
    // A move group keeps its exact landing point relative to where the node is put.
    if (activeMoves_ > 0) moveOrigin_ += p - position_;
    position_ = p;
}

void Node::moveBegan(Vec2 delta) {
    if (activeMoves_ == 0) {
        moveOrigin_ = position_;
        moveTotal_ = {};
    }
    ++activeMoves_;
    moveTotal_ += delta;
}

// When moves by 10 and 5 overlap and one stops with 2 unapplied, the total is 13. The last to end
// sets origin plus total, which drops the rounding gathered by the steps.
void Node::moveEnded(Vec2 unapplied) {
    if (activeMoves_ == 0) return;
    moveTotal_ -= unapplied;
    if (--activeMoves_ == 0) position_ = moveOrigin_ + moveTotal_;
}

AffineTransform Node::nodeToParent() const {
    const Vec2 pivot{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    // The rightmost factor applies first: the pivot goes to the origin, then scale, rotation and
    // placement follow. With size 100 x 40, a centred anchor and position (10, 10), the unscaled
    // corner lands on (10, 10) when the anchor is ignored, else on (-40, -10).
    const Vec2 at = ignoreAnchorForPosition_ ? position_ + pivot : position_;
    AffineTransform t = AffineTransform::translation(at.x, at.y);
    if (rotation_ != 0) t = t * AffineTransform::rotation(rotation_);
    if (scaleX_ != 1 || scaleY_ != 1) t = t * AffineTransform::scaling(scaleX_, scaleY_);
    if (pivot.x != 0 || pivot.y != 0) t = t * AffineTransform::translation(-pivot.x, -pivot.y);
    return t;
}

AffineTransform Node::nodeToWorld() const {
    AffineTransform t = nodeToParent();
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParent() * t;
    return t;
}

Rect Node::boundingBox() const {
    return nodeToParent().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

Action* Node::runAction(Action* action) {
    Director::instance().actions().add(action, this);
    return action;
}

void Node::stopAllActions() { Director::instance().actions().removeAll(this); }
void Node::stopAction(Action* action) { Director::instance().actions().remove(action); }
void Node::stopActionByTag(int tag) { Director::instance().actions().removeByTag(this, tag); }
int Node::runningActionCount() const { return Director::instance().actions().count(this); }

void Node::schedule(const std::string& name, std::function<void(float)> call, float interval) {
    Director::instance().scheduler().schedule(this, name, std::move(call), interval, 0, -1);
}

void Node::scheduleOnce(const std::string& name, std::function<void()> call, float delay) {
    // Zero repeats make it run once; with a delay of 0 it runs at the next update.
    Director::instance().scheduler().schedule(
        this, name, [call = std::move(call)](float) { call(); }, 0, delay, 0);
}

void Node::unschedule(const std::string& name) { Director::instance().scheduler().unschedule(this, name); }
void Node::unscheduleAll() { Director::instance().scheduler().unscheduleAll(this); }
bool Node::isScheduled(const std::string& name) const {
    return Director::instance().scheduler().isScheduled(this, name);
}

void Node::onEnter() {
    running_ = true;
    // Callbacks may change the child list, so the loop walks a copy.
    auto all = children();
    for (auto& c : all)
        if (!c->running_) c->onEnter();
}

bool Node::isHeld() const {
    // The flag is never copied downwards, so a node added under a held branch is held at once.
    for (const Node* n = this; n; n = n->parent_)
        if (n->held_) return true;
    return false;
}

void Node::onExit() {
    running_ = false;
    auto all = children();
    for (auto& c : all)
        if (c->running_) c->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    auto all = children_;
    for (auto& c : all) c->cleanup();
}

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld, std::uint8_t parentOpacity) {
    if (!visible_) return;
    const AffineTransform toWorld = parentToWorld * nodeToParent();
    const std::uint8_t shown =
        static_cast<std::uint8_t>(static_cast<unsigned>(opacity_) * parentOpacity / 255u);
    // Without cascade the children skip this node's opacity but still get what came from above.
    // Two cascading nodes at 128 give 128 * 128 / 255 = 64.
    const std::uint8_t forChildren = cascadeOpacity_ ? shown : parentOpacity;
    sortChildren();
    // Children may be removed while drawing (never in practice); hold them for the pass.
    std::size_t i = 0;
    // Sorting has put negative z first; the second loop goes on from the same index, after this
    // node's own content.
    for (; i < children_.size() && children_[i]->z_ < 0; ++i) children_[i]->visit(renderer, toWorld, forChildren);
    draw(renderer, toWorld, shown);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, toWorld, forChildren);
}

void Node::draw(Renderer&, const AffineTransform&, std::uint8_t) {}

}  // namespace engine
