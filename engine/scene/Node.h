#pragma once
// The node tree. Children are owned through Ptr; a parent draws them sorted by z-order, then
// by order of addition. Negative z draws behind the parent's own content.
//
// Placement: a node's position is where its anchor point sits in the parent, except for nodes
// that ignore the anchor for placement (scenes, layers, solid-colour rectangles): their
// position is their lower-left corner. Either way the anchor is the pivot of scale and
// rotation.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Action;
class Layer;
class Renderer;

class Node : public Ref {
public:
    static constexpr int kNoTag = -1;

    Node();
    ~Node() override;
    static Ptr<Node> create() { return make<Node>(); }

    // --- tree ---
    void addChild(Node* child, int z = 0, int tag = kNoTag);
    // Cleanup stops the child's actions and scheduled calls (recursively).
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    Node* childByTag(int tag) const;
    Node* parent() const { return parent_; }
    // Null but for a layer.
    virtual Layer* asLayer() { return nullptr; }
    // The layers with touch on, and with keys on, among this node and all below it: the
    // input's walks over the scene, at every touch and key, skip a branch with none.
    struct InputLayers {
        int touch = 0, keys = 0;
    };
    const InputLayers& inputLayersHeld() const { return inputLayers_; }
    // Sorted in drawing order.
    const std::vector<Ptr<Node>>& children() const;
    int zOrder() const { return z_; }

    // --- geometry ---
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition({x, y}); }
    Vec2 position() const { return position_; }
    float x() const { return position_.x; }
    float y() const { return position_.y; }
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Vec2 anchorPoint() const { return anchor_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float scale() const { return scaleX_; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // Degrees, clockwise on screen.
    void setRotation(float degrees) { rotation_ = degrees; }
    float rotation() const { return rotation_; }
    virtual void setContentSize(Size s) { contentSize_ = s; }
    Size contentSize() const { return contentSize_; }
    void setIgnoreAnchorForPosition(bool ignore) { ignoreAnchorForPosition_ = ignore; }
    bool ignoresAnchorForPosition() const { return ignoreAnchorForPosition_; }

    // The node's box in its parent's space.
    Rect boundingBox() const;
    AffineTransform nodeToParent() const;
    AffineTransform nodeToWorld() const;
    AffineTransform worldToNode() const { return nodeToWorld().inverted(); }
    // World space is design space: the running scene's coordinates.
    Vec2 convertToNodeSpace(Vec2 world) const { return worldToNode().apply(world); }
    Vec2 convertToWorldSpace(Vec2 local) const { return nodeToWorld().apply(local); }

    // --- appearance ---
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }
    virtual void setColor(Color3B c) { color_ = c; }
    Color3B color() const { return color_; }
    virtual void setOpacity(std::uint8_t o) { opacity_ = o; }
    std::uint8_t opacity() const { return opacity_; }
    // When on, children are drawn with this node's opacity multiplied in.
    void setCascadeOpacity(bool on) { cascadeOpacity_ = on; }
    bool cascadesOpacity() const { return cascadeOpacity_; }

    // --- actions ---
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    int runningActionCount() const;

    // --- scheduled calls, by name ---
    // Every frame when interval is 0, else every `interval` seconds. Scheduling a name again
    // replaces the earlier call.
    void schedule(const std::string& name, std::function<void(float dt)> call, float interval = 0);
    void scheduleOnce(const std::string& name, std::function<void()> call, float delay);
    void unschedule(const std::string& name);
    void unscheduleAll();
    bool isScheduled(const std::string& name) const;

    // --- lifecycle ---
    // Entering the running scene resumes the node's actions and calls; leaving pauses them.
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops actions and scheduled calls of this node and all below it.
    void cleanup();
    // Held (engine/scene/Hold.h): this node or one above it stands still and takes no input.
    bool isHeld() const;
    void setHeld(bool held) { held_ = held; }
    bool isHeldHere() const { return held_; }

    // --- drawing ---
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld, std::uint8_t parentOpacity);
    // Draws the node's own content in its local space.
    virtual void draw(Renderer&, const AffineTransform& toWorld, std::uint8_t displayedOpacity);

    // --- description, for scene dumps ---
    virtual const char* kind() const { return "node"; }
    virtual std::string text() const { return {}; }
    virtual std::string image() const { return {}; }

    // Used by move actions so that stacked moves end exactly on the sum of their deltas.
    void moveBegan(Vec2 delta);
    void moveStep(Vec2 step) { position_ += step; }
    void moveEnded(Vec2 unapplied);
    // True while a move action is carrying the node.
    bool isMoving() const { return activeMoves_ > 0; }

protected:
    // For a layer whose touch or keys go on (+1) or off (-1).
    void countInputLayer(InputLayers change) { addInputLayers(change, 1); }

private:
    void sortChildren() const;
    // To this node and every one above it, `sign` times.
    void addInputLayers(InputLayers n, int sign);

    Node* parent_ = nullptr;
    mutable std::vector<Ptr<Node>> children_;
    mutable bool childrenSorted_ = true;
    InputLayers inputLayers_;
    int z_ = 0;
    unsigned arrival_ = 0;

    Vec2 position_;
    Vec2 anchor_{0.5f, 0.5f};
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    Size contentSize_;
    bool ignoreAnchorForPosition_ = false;

    bool visible_ = true;
    int tag_ = kNoTag;
    Color3B color_ = colors::white;
    std::uint8_t opacity_ = 255;
    bool cascadeOpacity_ = false;
    bool running_ = false;
    bool held_ = false;

    int activeMoves_ = 0;
    Vec2 moveOrigin_, moveTotal_;
};

}  // namespace engine
