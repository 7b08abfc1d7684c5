#pragma once
// An image the renderer can draw. Backends subclass it; game code only holds Ptr<Texture>.

#include "engine/base/Ref.h"

namespace engine {

class Texture : public Ref {
public:
    int width() const { return width_; }
    int height() const { return height_; }

protected:
    Texture(int width, int height) : width_(width), height_(height) {}

private:
    int width_, height_;
};

}  // namespace engine
