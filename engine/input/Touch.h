#pragma once
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

// One finger (or the mouse) from down to up, in design units with y up.
class Touch : public Ref {
public:
    Touch(int id, Vec2 at) : id_(id), location_(at), previous_(at), start_(at) {}
    int id() const { return id_; }
    Vec2 location() const { return location_; }
    Vec2 previousLocation() const { return previous_; }
    Vec2 startLocation() const { return start_; }
    void moveTo(Vec2 at) {
        previous_ = location_;
        location_ = at;
    }

private:
    int id_;
    Vec2 location_, previous_, start_;
};

}  // namespace engine
