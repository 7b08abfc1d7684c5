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

// Areas that overlap become one, so that no pixel is drawn twice.
void addArea(std::vector<Rect>& areas, Rect area) {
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
            // A fill that ends just short of the area may still touch its edge pixels on a
            // scaled window: it is drawn too, cut to the area. A picture lies wholly inside
            // an area it reaches into at all (see changedAreas).
            const Rect reach{area.minX() - 2, area.minY() - 2, area.size.width + 4, area.size.height + 4};
            for (const Draw& draw : frame_)
                if (draw.kind == Draw::Kind::PushClip || draw.kind == Draw::Kind::PopClip ||
                    (draw.kind == Draw::Kind::Fill && overlaps(bounds(draw), reach)) ||
                    (draw.kind == Draw::Kind::Texture && reaches(placed(draw), area)))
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

Rect RepeatedFrameFilter::placed(const Draw& draw) { return draw.landing ? *draw.landing : bounds(draw); }

bool RepeatedFrameFilter::reaches(const Rect& box, const Rect& area) const {
    return overlaps(box, area) && overlaps(inner_.onPixels(box, false), inner_.onPixels(area, true));
}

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
        addArea(areas, {x0, y0, x1 - x0, y1 - y0});
    }
    // Where the renderer scales a picture cut by an area anew from a cut source, which moves
    // its texels by a pixel here and there, an area takes in every such picture that reaches
    // into it, whole, as far as the frame shows it, and on the window's pixels too, where the
    // area's edges and the picture's are cut to whole pixels each their own way. A turned
    // picture has no whole-pixel box to take in.
    const auto shown = [&](const Rect& box) {
        const float x0 = std::max(0.f, box.minX()), y0 = std::max(0.f, box.minY());
        return Rect{x0, y0, std::min(frame.width, box.maxX()) - x0, std::min(frame.height, box.maxY()) - y0};
    };
    for (bool grown = true; grown;) {
        grown = false;
        for (std::size_t a = 0; a < areas.size() && !grown; ++a)
            for (const Draw& draw : frame_) {
                if (draw.kind != Draw::Kind::Texture) continue;
                if (!draw.landing) {
                    if (overlaps(bounds(draw), areas[a])) return {};
                    continue;
                }
                if (inner_.cutsPicturesExactly(*draw.texture)) continue;
                const Rect box = shown(*draw.landing);
                if (!reaches(box, areas[a])) continue;
                Rect area = unite(areas[a], box);
                for (int step = 0; step < 4; ++step) {
                    const Rect pixels = inner_.onPixels(box, false), within = inner_.onPixels(area, true);
                    // The renderer's pixels count down from the top.
                    const float left = pixels.minX() < within.minX(), right = pixels.maxX() > within.maxX();
                    const float up = pixels.minY() < within.minY(), down = pixels.maxY() > within.maxY();
                    if (!left && !right && !up && !down) break;
                    area = shown({area.minX() - left, area.minY() - down, area.size.width + left + right,
                                  area.size.height + up + down});
                }
                if (area == areas[a]) continue;
                areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(a));
                addArea(areas, area);
                grown = true;
                break;
            }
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
    note({Draw::Kind::Fill, toDesign, size, color, nullptr, 0, {}, BlendMode::Alpha, inner_.landing(toDesign, size, false)});
}

void RepeatedFrameFilter::drawTexture(Texture& texture, const Rect& source, const AffineTransform& toDesign,
                                      Size size, Color4B tint, BlendMode blend) {
    if (!noting()) return inner_.drawTexture(texture, source, toDesign, size, tint, blend);
    if (offFrame(toDesign, size)) return;
    note({Draw::Kind::Texture, toDesign, size, tint, &texture, texture.version(), source, blend,
          inner_.landing(toDesign, size, true)});
}

void RepeatedFrameFilter::pushClip(const Rect& designRect) {
    if (!noting()) return inner_.pushClip(designRect);
    note({Draw::Kind::PushClip, {}, {}, {}, nullptr, 0, designRect, BlendMode::Alpha, std::nullopt});
}

void RepeatedFrameFilter::popClip() {
    if (!noting()) return inner_.popClip();
    note({Draw::Kind::PopClip, {}, {}, {}, nullptr, 0, {}, BlendMode::Alpha, std::nullopt});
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
