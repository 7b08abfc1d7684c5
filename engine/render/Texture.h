#pragma once
// An image the renderer can draw. Backends subclass it; game code only holds Ptr<Texture>.

#include <cstdint>

#include "engine/base/Ref.h"

namespace engine {

class Texture : public Ref {
public:
    int width() const { return width_; }
    int height() const { return height_; }
    // Goes up whenever its pixels change after it was made (a target drawn into), so that a
    // texture drawn again can be told from the same one changed.
    std::uint64_t version() const { return version_; }
    void pixelsChanged() { ++version_; }

protected:
    Texture(int width, int height) : width_(width), height_(height) {}

private:
    int width_, height_;
    std::uint64_t version_ = 0;
};

}  // namespace engine
