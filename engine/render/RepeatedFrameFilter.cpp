#include "engine/render/RepeatedFrameFilter.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

Rect bounds(const AffineTransform& toDesign, Size size) { return toDesign.applyToRect({0, 0, size.width, size.height}); }

bool overlaps(const Rect& a, const Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

Rect unite(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.minX(), b.minX()), y0 = std::min(a.minY(), b.minY());
    return {x0, y0, std::max(a.maxX(), b.maxX()) - x0, std::max(a.maxY(), b.maxY()) - y0};
}

}  // namespace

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
    if (const std::vector<Rect> changed = changedAreas(); !changed.empty()) {
        // The title page's bobbing button redraws its own strip, not the page; the grid its
        // pulsing labels.
        for (const Rect& area : changed) {
            if (&area == &changed.front())
                inner_.beginFrameWithin(area);
            else
                inner_.moveWithin(area);
            // A draw that ends just short of the area may still touch its edge pixels on a
            // scaled window: it is drawn too, cut to the area.
            const Rect reach{area.minX() - 2, area.minY() - 2, area.size.width + 4, area.size.height + 4};
            for (const Draw& draw : frame_)
                if (draw.kind == Draw::Kind::PushClip || draw.kind == Draw::Kind::PopClip ||
                    overlaps(bounds(draw), reach))
                    replay(draw);
        }
    } else {
        inner_.beginFrame();
        for (const Draw& draw : frame_) replay(draw);
    }
    inner_.endFrame();
    std::swap(presented_, frame_);
    frame_.clear();
    havePresented_ = true;
    stale_ = false;
}

Rect RepeatedFrameFilter::bounds(const Draw& draw) { return engine::bounds(draw.toDesign, draw.size); }

std::vector<Rect> RepeatedFrameFilter::changedAreas() const {
    if (!havePresented_ || stale_ || !inner_.keepsPixels() || frame_.size() != presented_.size()) return {};
    // Whole pixels round each change at any scale of the window, and a scaled copy's filtering.
    constexpr float kMargin = 3;
    const Size frame = inner_.designSize();
    std::vector<Rect> areas;
    for (std::size_t i = 0; i < frame_.size(); ++i) {
        const Draw &now = frame_[i], &before = presented_[i];
        if (now == before) continue;
        // A clip that changes changes what every draw inside it shows.
        if (now.kind != before.kind || now.kind == Draw::Kind::PushClip || now.kind == Draw::Kind::PopClip) return {};
        const Rect both = unite(bounds(now), bounds(before));
        const float x0 = std::max(0.f, std::floor(both.minX() - kMargin));
        const float y0 = std::max(0.f, std::floor(both.minY() - kMargin));
        const float x1 = std::min(frame.width, std::ceil(both.maxX() + kMargin));
        const float y1 = std::min(frame.height, std::ceil(both.maxY() + kMargin));
        if (x1 <= x0 || y1 <= y0) continue;
        Rect area{x0, y0, x1 - x0, y1 - y0};
        // Areas that overlap become one, so that no pixel is drawn twice.
        for (auto other = areas.begin(); other != areas.end();)
            if (overlaps(*other, area)) {
                area = unite(area, *other);
                areas.erase(other);
                other = areas.begin();
            } else {
                ++other;
            }
        areas.push_back(area);
    }
    // Many areas, or past half the frame: a whole frame is drawn, the clips would only slow it.
    constexpr std::size_t kMostAreas = 32;
    float covered = 0;
    for (const Rect& area : areas) covered += area.size.width * area.size.height;
    if (areas.size() > kMostAreas || covered > frame.width * frame.height / 2) return {};
    return areas;
}

// Drawn wholly beyond the design area it shows nothing, as the pages of a menu that wait
// beside the one on screen, however they move.
bool RepeatedFrameFilter::offFrame(const AffineTransform& toDesign, Size size) const {
    const Rect box = engine::bounds(toDesign, size);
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
