#include "engine/render/RepeatedFrameFilter.h"

#include <utility>

namespace engine {

void RepeatedFrameFilter::beginFrame() {
    inFrame_ = true;
    handingOn_ = false;
    frame_.clear();
}

void RepeatedFrameFilter::endFrame() {
    inFrame_ = false;
    if (handingOn_) {
        inner_.endFrame();
        // Drawn partly into a target: not noted whole, so not to be compared with.
        havePresented_ = false;
        frame_.clear();
        return;
    }
    if (havePresented_ && !stale_ && frame_ == presented_) return;
    inner_.beginFrame();
    for (const Draw& draw : frame_) replay(draw);
    inner_.endFrame();
    std::swap(presented_, frame_);
    frame_.clear();
    havePresented_ = true;
    stale_ = false;
}

// Drawn wholly beyond the design area it shows nothing, as the pages of a menu that wait
// beside the one on screen, however they move.
bool RepeatedFrameFilter::offFrame(const AffineTransform& toDesign, Size size) const {
    const Rect box = toDesign.applyToRect({0, 0, size.width, size.height});
    const Size frame = inner_.designSize();
    return box.maxX() <= 0 || box.maxY() <= 0 || box.minX() >= frame.width || box.minY() >= frame.height;
}

void RepeatedFrameFilter::fillRect(const AffineTransform& toDesign, Size size, Color4B color) {
    if (!noting()) return inner_.fillRect(toDesign, size, color);
    if (offFrame(toDesign, size)) return;
    note({Draw::Kind::Fill, toDesign, size, color, nullptr, 0, {}, BlendMode::Alpha});
}

void RepeatedFrameFilter::drawTexture(Texture& texture, const Rect& source, const AffineTransform& toDesign,
                                      Size size, Color4B tint, BlendMode blend) {
    if (!noting()) return inner_.drawTexture(texture, source, toDesign, size, tint, blend);
    if (offFrame(toDesign, size)) return;
    note({Draw::Kind::Texture, toDesign, size, tint, &texture, texture.version(), source, blend});
}

void RepeatedFrameFilter::pushClip(const Rect& designRect) {
    if (!noting()) return inner_.pushClip(designRect);
    note({Draw::Kind::PushClip, {}, {}, {}, nullptr, 0, designRect, BlendMode::Alpha});
}

void RepeatedFrameFilter::popClip() {
    if (!noting()) return inner_.popClip();
    note({Draw::Kind::PopClip, {}, {}, {}, nullptr, 0, {}, BlendMode::Alpha});
}

// A target drawn into during a frame may be read back before the frame ends, so from there on
// every draw goes through at once.
void RepeatedFrameFilter::pushTarget(Texture& target) {
    if (noting()) handOn();
    inner_.pushTarget(target);
}

void RepeatedFrameFilter::handOn() {
    handingOn_ = true;
    inner_.beginFrame();
    for (const Draw& draw : frame_) replay(draw);
}

void RepeatedFrameFilter::replay(const Draw& draw) {
    switch (draw.kind) {
        case Draw::Kind::Fill: inner_.fillRect(draw.toDesign, draw.size, draw.color); break;
        case Draw::Kind::Texture:
            inner_.drawTexture(*draw.texture, draw.source, draw.toDesign, draw.size, draw.color, draw.blend);
            break;
        case Draw::Kind::PushClip: inner_.pushClip(draw.source); break;
        case Draw::Kind::PopClip: inner_.popClip(); break;
    }
}

}  // namespace engine
