#include "engine/render/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/files/Resources.h"
#include "engine/log/Log.h"
#include "engine/render/PngHeader.h"
#include "engine/render/sdl/QuadPlacement.h"
#include "engine/render/sdl/ScaledCopy.h"
#include "engine/render/sdl/TurnedCopy.h"
#include "engine/render/sdl/WindowRenderer.h"
#include "engine/system/WorkerPool.h"

namespace engine {

namespace {

SDL_Color toSdlColor(Color4B c) { return {c.r, c.g, c.b, c.a}; }

float snap(float v) { return std::floor(v + 0.5f); }

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Image imageFrom(SDL_Surface* rgba) {
    Image image(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.at(0, y), static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    return image;
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::forWindow(SDL_Window* window, Size design) {
    SDL_Renderer* r = createWindowRenderer(window);
    if (!r) {
        // Otherwise SDL would hand the software frame to the window through OpenGL.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) {
        log::error("cannot create a renderer: %s", SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info;
    const bool software = SDL_GetRendererInfo(r, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    std::unique_ptr<SdlRenderer> renderer(new SdlRenderer(r, nullptr, software, design));
    renderer->bands_ = kWindowBands;
    return renderer;
}

std::unique_ptr<SdlRenderer> SdlRenderer::offscreen(Size design) {
    return offscreen(design, static_cast<int>(design.width), static_cast<int>(design.height));
}

std::unique_ptr<SdlRenderer> SdlRenderer::offscreen(Size design, int width, int height) {
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!frame) {
        log::error("cannot create a %d x %d frame: %s", width, height, SDL_GetError());
        return nullptr;
    }
    // The frame is read back by blitting it; blending would mix in whatever it is copied onto.
    SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(frame);
    if (!r) {
        log::error("cannot create the software renderer: %s", SDL_GetError());
        SDL_FreeSurface(frame);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, frame, true, design));
}

void SdlRenderer::FreeSurface::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* frame, bool software, Size design)
    : frame_(frame),
      renderer_(renderer, SDL_DestroyRenderer),
      software_(software),
      designWidth_(static_cast<int>(design.width)),
      designHeight_(static_cast<int>(design.height)),
      targetHeight_(static_cast<float>(designHeight_)) {
    SDL_RenderSetLogicalSize(renderer, designWidth_, designHeight_);
}

// Computed here rather than by SDL_RenderWindowToLogical, which needs a window and so fails
// for the offscreen frame.
SDL_Rect SdlRenderer::letterbox(int w, int h) const {
    const float scale = std::min(static_cast<float>(w) / static_cast<float>(designWidth_),
                                 static_cast<float>(h) / static_cast<float>(designHeight_));
    const int bw = std::min(w, static_cast<int>(std::floor(static_cast<float>(designWidth_) * scale)));
    const int bh = std::min(h, static_cast<int>(std::floor(static_cast<float>(designHeight_) * scale)));
    return {(w - bw) / 2, (h - bh) / 2, bw, bh};
}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::outputResized() {
    // Setting the logical size again makes SDL place its viewport and scale, which it also
    // maps mouse and finger events by, from the output size it reports now.
    SDL_RenderSetLogicalSize(renderer_.get(), designWidth_, designHeight_);
}

void SdlRenderer::beginFrame() {
    while (!targets_.empty()) popTarget();
    clips_.back().clear();
    applyClip();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    frameIsDesign_ = w == designWidth_ && h == designHeight_;
    clearPending_ = true;
    partial_ = false;
    held_.clear();
}

void SdlRenderer::beginFrameWithin(const Rect& area) {
    beginFrame();
    if (!keepsPixels()) return;
    pushClip(area);
    partial_ = true;
}

void SdlRenderer::moveWithin(const Rect& area) {
    if (!partial_) return;
    drawHeld();
    while (!targets_.empty()) popTarget();
    clips_.back().clear();
    pushClip(area);
    clearPending_ = true;
}

// Fills land on axisAlignedBox's box and upright copies on copyPlacement's, both on whole
// units, which SDL then scales to the window. A turned or mirrored copy keeps its fractions.
std::optional<Rect> SdlRenderer::landing(const AffineTransform& toDesign, Size size, bool picture) const {
    const float height = static_cast<float>(designHeight_);
    const auto frame = [&](Vec2 p) { return SDL_FPoint{p.x, height - p.y}; };
    const QuadCorners quad{frame(toDesign.apply({0, 0})), frame(toDesign.apply({size.width, 0})),
                           frame(toDesign.apply({0, size.height}))};
    std::optional<SDL_FRect> box;
    if (!picture) {
        box = axisAlignedBox(quad);
    } else if (const std::optional<CopyPlacement> copy = copyPlacement(quad);
               copy && copy->degrees == 0 && copy->flip == SDL_FLIP_NONE) {
        box = copy->rect;
    }
    if (!box) return std::nullopt;
    return Rect{box->x, height - box->y - box->h, box->w, box->h};
}

// As SDL's software renderer scales them: a copy's corner and size each scaled in floats and
// cut to whole pixels, a clip's in doubles and floored. The viewport's offset is the same for both.
Rect SdlRenderer::onPixels(const Rect& box, bool asArea) const {
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_.get(), &sx, &sy);
    const float top = static_cast<float>(designHeight_) - box.maxY();
    if (asArea)
        return {static_cast<float>(std::floor(static_cast<double>(box.minX()) * sx)),
                static_cast<float>(std::floor(static_cast<double>(top) * sy)),
                static_cast<float>(std::floor(static_cast<double>(box.size.width) * sx)),
                static_cast<float>(std::floor(static_cast<double>(box.size.height) * sy))};
    return {static_cast<float>(static_cast<int>(box.minX() * sx)), static_cast<float>(static_cast<int>(top * sy)),
            static_cast<float>(static_cast<int>(box.size.width * sx)),
            static_cast<float>(static_cast<int>(box.size.height * sy))};
}

void SdlRenderer::endFrame() {
    drawHeld();
    settleClear();
    SDL_RenderPresent(renderer_.get());
}

void SdlRenderer::setDrawState(Color4B color, SDL_BlendMode mode) {
    if (!(color == drawColor_)) {
        SDL_SetRenderDrawColor(renderer_.get(), color.r, color.g, color.b, color.a);
        drawColor_ = color;
    }
    if (mode != drawBlend_) {
        SDL_SetRenderDrawBlendMode(renderer_.get(), mode);
        drawBlend_ = mode;
    }
}

QuadCorners SdlRenderer::corners(const AffineTransform& t, Size size) const {
    return {toSdl(t.apply({0, 0})), toSdl(t.apply({size.width, 0})), toSdl(t.apply({0, size.height}))};
}

// The clear of a frame waits for its first draw: most screens begin with an opaque ground
// over the whole frame, and the software rasteriser then fills every pixel once less.
void SdlRenderer::settleClear() {
    if (!clearPending_) return;
    clearPending_ = false;
    if (partial_) {
        // Only the area being drawn again starts black; SDL cuts the fill to the clip.
        SDL_Rect area;
        if (SDL_Surface* out = windowSurface(area)) {
            if (!clippedAway_) fillPixels(*out, windowClip(area), {0, 0, 0, 255});
            return;
        }
        setDrawState({0, 0, 0, 255}, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_.get(), nullptr);
        return;
    }
    if (clearWindowDirectly(true)) return;
    const Color4B black{0, 0, 0, 255};
    const bool bands = !frameIsDesign_ && !(bands_ == black);
    setDrawState(bands ? bands_ : black, SDL_BLENDMODE_NONE);
    SDL_RenderClear(renderer_.get());  // the whole output, bands included
    if (!bands) return;
    // The design area (the viewport) starts black, as it does without bands.
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
    setDrawState(black, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_.get(), nullptr);
    applyClip();
}

bool SdlRenderer::outsideTarget(const QuadCorners& quad) const {
    const float targetWidth =
        static_cast<float>(targets_.empty() ? designWidth_ : targets_.back()->width());
    const SDL_FPoint upperRight = quad.upperRight();
    const auto [minX, maxX] = std::minmax({quad.lowerLeft.x, quad.lowerRight.x, quad.upperLeft.x, upperRight.x});
    const auto [minY, maxY] = std::minmax({quad.lowerLeft.y, quad.lowerRight.y, quad.upperLeft.y, upperRight.y});
    return maxX <= 0 || maxY <= 0 || minX >= targetWidth || minY >= targetHeight_;
}

bool SdlRenderer::coversFrame(const SDL_FRect& box) const {
    return (frameIsDesign_ || drawsOnWindowSurface()) && targets_.empty() && clips_.back().empty() && box.x <= 0 && box.y <= 0 &&
           box.x + box.w >= static_cast<float>(designWidth_) && box.y + box.h >= static_cast<float>(designHeight_);
}

// A frame drawn within an area need not clear it black first where its first fill is opaque
// and covers every pixel of the area (each cut to whole pixels as SDL cuts it).
bool SdlRenderer::coversArea(const SDL_FRect& box) const {
    if (!partial_ || !targets_.empty() || clips_.back().size() != 1) return false;
    const SDL_Rect& clip = clips_.back().front();
    const float top = static_cast<float>(designHeight_);
    const Rect fill = onPixels({box.x, top - box.y - box.h, box.w, box.h}, false);
    const Rect area = onPixels({static_cast<float>(clip.x), top - static_cast<float>(clip.y + clip.h),
                                static_cast<float>(clip.w), static_cast<float>(clip.h)},
                               true);
    return fill.minX() <= area.minX() && fill.minY() <= area.minY() && fill.maxX() >= area.maxX() &&
           fill.maxY() >= area.maxY();
}

// Every pixel of the frame a draw of the quad may touch, with one to spare on each side.
SDL_FRect SdlRenderer::pixelBounds(const QuadCorners& quad) const {
    const SDL_FPoint upperRight = quad.upperRight();
    const auto [minX, maxX] = std::minmax({quad.lowerLeft.x, quad.lowerRight.x, quad.upperLeft.x, upperRight.x});
    const auto [minY, maxY] = std::minmax({quad.lowerLeft.y, quad.lowerRight.y, quad.upperLeft.y, upperRight.y});
    const float left = std::max(0.f, std::floor(minX) - 1), top = std::max(0.f, std::floor(minY) - 1);
    const float right = std::min(static_cast<float>(designWidth_), std::ceil(maxX) + 1);
    const float bottom = std::min(static_cast<float>(designHeight_), std::ceil(maxY) + 1);
    return {left, top, std::max(0.f, right - left), std::max(0.f, bottom - top)};
}

bool SdlRenderer::holdsDraws() const { return software_ && drawsOnOwnFrame() && clips_.back().empty(); }

void SdlRenderer::drawHeld() {
    if (held_.empty()) return;
    // Taken out first: drawing them must not hold them again.
    std::vector<HeldDraw> draws;
    draws.swap(held_);
    for (HeldDraw& d : draws) {
        if (d.texture)
            drawTextureNow(*d.texture, d.source, d.toDesign, d.size, d.color, d.blend);
        else
            fillRectNow(d.toDesign, d.size, d.color);
    }
    draws.clear();
    held_.swap(draws);  // keeps its room for the next frame
}

void SdlRenderer::fillRect(const AffineTransform& toDesign, Size size, Color4B color) {
    if (!holdsDraws()) {
        drawHeld();
        fillRectNow(toDesign, size, color);
        return;
    }
    if (clippedAway_ || color.a == 0 || size.width <= 0 || size.height <= 0) return;
    const QuadCorners quad = corners(toDesign, size);
    // An opaque upright fill hides every draw before it that lies wholly inside it.
    if (const std::optional<SDL_FRect> box = axisAlignedBox(quad); box && color.a == 255) dropHiddenBy(*box);
    held_.push_back({nullptr, {}, toDesign, size, color, BlendMode::Alpha, pixelBounds(quad)});
}

void SdlRenderer::dropHiddenBy(const SDL_FRect& box) {
    const auto hidden = [&](const HeldDraw& d) {
        return d.bounds.x >= box.x && d.bounds.y >= box.y && d.bounds.x + d.bounds.w <= box.x + box.w &&
               d.bounds.y + d.bounds.h <= box.y + box.h;
    };
    held_.erase(std::remove_if(held_.begin(), held_.end(), hidden), held_.end());
}

// The box a large opaque picture, drawn upright and untinted by alpha, covers whole; it hides
// what lies under it as an opaque fill does. The splash so leaves the menu beneath it undrawn
// on the first frames, and the menu's pictures need not be decoded for them. Smaller pictures
// are not asked: whether a picture is opaque is known only once it is decoded.
std::optional<SDL_FRect> SdlRenderer::opaqueCover(Texture& texture, const QuadCorners& quad, Color4B tint,
                                                  BlendMode blend) {
    if (clippedAway_ || blend != BlendMode::Alpha || tint.a != 255 || outsideTarget(quad) ||
        farLargerThanFrame(quad, static_cast<float>(designWidth_), targetHeight_))
        return std::nullopt;
    const std::optional<CopyPlacement> copy = copyPlacement(quad);
    if (!copy || copy->degrees != 0 || copy->flip != SDL_FLIP_NONE ||
        copy->rect.w * copy->rect.h < static_cast<float>(designWidth_) * targetHeight_ / 4)
        return std::nullopt;
    SdlTexture* own = ownTexture(texture);
    if (!own || !own->handle() || !own->isOpaque()) return std::nullopt;
    return axisAlignedBox(quad);
}

void SdlRenderer::drawTexture(Texture& texture, const Rect& source, const AffineTransform& toDesign, Size size,
                              Color4B tint, BlendMode blend) {
    // Held, it must stay alive until drawn: only a texture some handle owns is held.
    if (!holdsDraws() || texture.referenceCount() == 0) {
        drawHeld();
        drawTextureNow(texture, source, toDesign, size, tint, blend);
        return;
    }
    const QuadCorners quad = corners(toDesign, size);
    if (source.size.width > 0 && source.size.height > 0)
        if (const std::optional<SDL_FRect> box = opaqueCover(texture, quad, tint, blend)) dropHiddenBy(*box);
    held_.push_back({Ptr<Texture>(&texture), source, toDesign, size, tint, blend, pixelBounds(quad)});
}

void SdlRenderer::fillRectNow(const AffineTransform& toDesign, Size size, Color4B color) {
    if (clippedAway_ || color.a == 0 || size.width <= 0 || size.height <= 0) return;
    const QuadCorners quad = corners(toDesign, size);
    const std::optional<SDL_FRect> box = axisAlignedBox(quad);
    if (clearPending_ && color.a == 255 && box && coversFrame(*box))
        clearWindowDirectly(false);  // the bands round it, if any
    else if (!(clearPending_ && color.a == 255 && box && (coversArea(*box) || clearAround(*box))))
        settleClear();
    clearPending_ = false;
    // An opaque fill needs no blending, and the software rasteriser fills much faster without.
    setDrawState(color, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (box) {
        if (box->w > 0 && box->h > 0 && !fillFrameDirectly(*box, color)) SDL_RenderFillRectF(renderer_.get(), &*box);
        return;
    }
    const SDL_FPoint upperRight = quad.upperRight();
    const SDL_Color c = toSdlColor(color);
    const SDL_Vertex v[4] = {{quad.lowerLeft, c, {0, 0}}, {quad.lowerRight, c, {0, 0}}, {upperRight, c, {0, 0}},
                             {quad.upperLeft, c, {0, 0}}};
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_.get(), nullptr, v, 4, kQuad, 6);
}

// SDL's software fill stalls on the short tail it writes at the end of some rows: a
// 107-wide tile took eight times as long as a 160-wide one. An opaque box on our own frame,
// drawn at one pixel a unit and unclipped, is written here instead, after what SDL queued.
bool SdlRenderer::fillFrameDirectly(const SDL_FRect& box, Color4B color) {
    if (color.a != 255) return false;
    if (!drawsOnOwnFrame()) return fillWindowDirectly(box, color);
    if (!clips_.back().empty()) return false;
    SDL_RenderFlush(renderer_.get());
    const int x0 = std::clamp(static_cast<int>(box.x), 0, frame_->w);
    const int x1 = std::clamp(static_cast<int>(box.x + box.w), 0, frame_->w);
    const int y0 = std::clamp(static_cast<int>(box.y), 0, frame_->h);
    const int y1 = std::clamp(static_cast<int>(box.y + box.h), 0, frame_->h);
    fillPixels(*frame_, {x0, y0, x1 - x0, y1 - y0}, color);
    return true;
}

void SdlRenderer::fillPixels(SDL_Surface& surface, const SDL_Rect& area, Color4B color) {
    const Uint32 pixel = SDL_MapRGBA(surface.format, color.r, color.g, color.b, 255);
    auto* rows = static_cast<Uint8*>(surface.pixels);
    for (int y = area.y; y < area.y + area.h; ++y)
        std::fill_n(reinterpret_cast<Uint32*>(rows + static_cast<std::ptrdiff_t>(y) * surface.pitch) + area.x, area.w,
                    pixel);
}

bool SdlRenderer::drawsOnWindowSurface() const { return software_ && !frame_ && targets_.empty(); }

bool SdlRenderer::cutsPicturesExactly(Texture& texture) const {
    const auto* own = dynamic_cast<const SdlTexture*>(&texture);
    return software_ && !frame_ && own && !own->isTarget();
}

// The surface SDL's software renderer draws the window on, once what it has queued is drawn,
// and where the design area lies on it; null where it does not draw on a 32-bit surface.
SDL_Surface* SdlRenderer::windowSurface(SDL_Rect& designArea) {
    if (!drawsOnWindowSurface()) return nullptr;
    SDL_RenderFlush(renderer_.get());
    SDL_Surface* out = SDL_GetWindowSurface(SDL_RenderGetWindow(renderer_.get()));
    if (!out || out->format->BytesPerPixel != 4) return nullptr;
    designArea = letterbox(out->w, out->h);
    return out;
}

// The same fill on a window SDL's software renderer draws, at the window's scale: a window of
// 639 x 1135 cost three times one of 640 x 1136 through SDL's fill.
bool SdlRenderer::fillWindowDirectly(const SDL_FRect& box, Color4B color) {
    SDL_Rect area;
    SDL_Surface* out = windowSurface(area);
    if (!out) return false;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_.get(), &sx, &sy);
    // Placed as SDL's software renderer places a fill: its corner and its size each scaled
    // and cut to whole pixels, then cut to the design area and the clips.
    const SDL_Rect scaled{area.x + static_cast<int>(box.x * sx), area.y + static_cast<int>(box.y * sy),
                          std::max(static_cast<int>(box.w * sx), 1), std::max(static_cast<int>(box.h * sy), 1)};
    const SDL_Rect clip = windowClip(area);
    SDL_Rect shown;
    if (SDL_IntersectRect(&scaled, &clip, &shown)) fillPixels(*out, shown, color);
    return true;
}

// SDL scales a clip's corner and size in doubles and floors each, then moves it by the
// viewport and cuts it to the viewport.
SDL_Rect SdlRenderer::windowClip(const SDL_Rect& area) const {
    const std::optional<SDL_Rect> clip = clipRect();
    if (!clip) return area;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_.get(), &sx, &sy);
    const auto scaled = [](int v, float scale) { return static_cast<int>(std::floor(static_cast<double>(v) * scale)); };
    const SDL_Rect onWindow{area.x + scaled(clip->x, sx), area.y + scaled(clip->y, sy), scaled(clip->w, sx),
                            scaled(clip->h, sy)};
    SDL_Rect shown;
    if (!SDL_IntersectRect(&onWindow, &area, &shown)) return {area.x, area.y, 0, 0};
    return shown;
}

std::optional<SDL_Rect> SdlRenderer::clipRect() const {
    const std::vector<SDL_Rect>& clips = clips_.back();
    if (clips.empty()) return std::nullopt;
    SDL_Rect area = clips.front();
    for (const SDL_Rect& clip : clips)
        if (!SDL_IntersectRect(&area, &clip, &area)) return SDL_Rect{0, 0, 0, 0};
    return area;
}

// SDL's software renderer stretches a scaled copy whole into a scratch surface and blends
// that onto the window, cut to the clips; the same stretched pixels, kept by the texture,
// are blended here. A label or a cell's picture is then stretched once, not every frame, and
// a copy cut by a clip shows exactly the pixels the whole copy shows there (SDL would stretch
// the cut part on its own, moving its texels by a pixel here and there).
bool SdlRenderer::drawScaledOnWindow(SdlTexture& texture, const SDL_Rect& source, const SDL_FRect& rect, Color4B tint) {
    SDL_Rect area;
    SDL_Surface* out = windowSurface(area);
    if (!out || texture.isTarget()) return false;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_.get(), &sx, &sy);
    // Placed as SDL places a copy: its corner and its size each scaled in floats and cut to
    // whole pixels, then moved by the viewport.
    SDL_Rect to{area.x + static_cast<int>(rect.x * sx), area.y + static_cast<int>(rect.y * sy),
                static_cast<int>(rect.w * sx), static_cast<int>(rect.h * sy)};
    if (to.w <= 0 || to.h <= 0) return true;
    // Not scaled: SDL's plain blit, whose pixels do not depend on the cut.
    if (to.w == source.w && to.h == source.h) return false;
    SdlTexture::ScaledCopy& kept = texture.scaledCopy();
    if (!kept.pixels || !SDL_RectEquals(&kept.source, &source) || kept.width != to.w || kept.height != to.h) {
        kept.source = source, kept.width = to.w, kept.height = to.h;
        kept.pixels.reset();
        if (!drawWithPixelsOf(texture, [&](const Texels& texels) { keepStretched(texels, kept); }) || !kept.pixels)
            return false;
    }
    SDL_Surface* stretched = kept.pixels.get();
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture.handle(), &blend);
    SDL_SetSurfaceBlendMode(stretched, blend);
    SDL_SetSurfaceColorMod(stretched, tint.r, tint.g, tint.b);
    SDL_SetSurfaceAlphaMod(stretched, tint.a);
    // SDL sets the window's clip again before each draw of its own.
    const SDL_Rect clip = windowClip(area);
    SDL_SetClipRect(out, &clip);
    SDL_BlitSurface(stretched, nullptr, out, &to);
    return true;
}

// A window's clear on SDL's software renderer: the bands round the design area and, unless a
// fill is about to cover it, the design area black.
bool SdlRenderer::clearWindowDirectly(bool designArea) {
    SDL_Rect area;
    SDL_Surface* out = windowSurface(area);
    if (!out) return false;
    for (const SDL_Rect strip : {SDL_Rect{0, 0, out->w, area.y}, SDL_Rect{0, area.y + area.h, out->w, out->h - area.y - area.h},
                                 SDL_Rect{0, area.y, area.x, area.h}, SDL_Rect{area.x + area.w, area.y, out->w - area.x - area.w, area.h}})
        if (strip.w > 0 && strip.h > 0) fillPixels(*out, strip, bands_);
    if (designArea) fillPixels(*out, area, {0, 0, 0, 255});
    return true;
}

// A first fill that leaves only a strip of the frame (the panel, shaken by the camera) clears
// just that strip: clearing the whole frame first cost as much as the fill. A fill that leaves
// more than a quarter of the frame is cleared round by SDL, which clears a whole frame faster.
bool SdlRenderer::clearAround(const SDL_FRect& box) {
    if (!drawsOnOwnFrame() || !clips_.back().empty()) return false;
    const float w = static_cast<float>(frame_->w), h = static_cast<float>(frame_->h);
    const float x0 = std::clamp(box.x, 0.f, w), x1 = std::clamp(box.x + box.w, 0.f, w);
    const float y0 = std::clamp(box.y, 0.f, h), y1 = std::clamp(box.y + box.h, 0.f, h);
    if ((x1 - x0) * (y1 - y0) < w * h * 3 / 4) return false;
    const Color4B black{0, 0, 0, 255};
    for (const SDL_FRect strip : {SDL_FRect{0, 0, w, y0}, SDL_FRect{0, y1, w, h - y1}, SDL_FRect{0, y0, x0, y1 - y0},
                                  SDL_FRect{x1, y0, w - x1, y1 - y0}})
        if (strip.w > 0 && strip.h > 0) fillFrameDirectly(strip, black);
    return true;
}

bool SdlRenderer::drawsOnOwnFrame() const { return frame_ && frameIsDesign_ && targets_.empty(); }

template <class Draw>
bool SdlRenderer::drawWithPixelsOf(SdlTexture& texture, Draw draw) {
    void* pixels = nullptr;
    int pitch = 0;
    if (texture.isTarget() || SDL_LockTexture(texture.handle(), nullptr, &pixels, &pitch) != 0) return false;
    SDL_RenderFlush(renderer_.get());
    draw(Texels{static_cast<const std::uint8_t*>(pixels), pitch, texture.width(), texture.height()});
    SDL_UnlockTexture(texture.handle());
    return true;
}

// A turned copy of a whole small texture, which SDL's software renderer makes through
// temporary surfaces.
bool SdlRenderer::drawTurnedDirectly(SdlTexture& texture, const Rect& source, const QuadCorners& quad, Color4B tint,
                                     BlendMode blend) {
    if (!drawsOnOwnFrame() || texture.width() * texture.height() > kTurnedDirectlyPixels ||
        !(source == Rect(0, 0, texture.width(), texture.height())))
        return false;
    return drawWithPixelsOf(texture, [&](const Texels& texels) {
        drawTurnedCopy(texels, quad, tint, blend == BlendMode::Additive, *frame_, visibleArea());
    });
}

// SDL gives the copy's pixels exactly when the copy lies inside the visible area, or when it
// reaches past the frame (SDL then scales it whole and only cuts the blend to the clips); a
// copy inside the frame but cut by a clip is rescaled by SDL from a cut source, so SDL draws it.
bool SdlRenderer::drawScaledDirectly(SdlTexture& texture, const SDL_Rect& source, const SDL_FRect& rect, Color4B tint,
                                     BlendMode blend) {
    const SDL_Rect to{static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.w),
                      static_cast<int>(rect.h)};
    if (!drawsOnOwnFrame() || blend != BlendMode::Alpha || !(tint == Color4B{255, 255, 255, 255}) || source.w < 2 ||
        source.h < 2 || (source.w == to.w && source.h == to.h))
        return false;
    const SDL_Rect visible = visibleArea();
    const bool insideFrame = to.x >= 0 && to.y >= 0 && to.x + to.w <= frame_->w && to.y + to.h <= frame_->h;
    const bool insideVisible = to.x >= visible.x && to.y >= visible.y && to.x + to.w <= visible.x + visible.w &&
                               to.y + to.h <= visible.y + visible.h;
    if (insideFrame && !insideVisible) return false;
    SdlTexture::ScaledCopy& kept = texture.scaledCopy();
    if (SDL_RectEquals(&kept.source, &source) && kept.width == to.w && kept.height == to.h) {
        kept.asked = std::min(kept.asked + 1, SdlTexture::ScaledCopy::kAskedToKeep);
    } else {
        kept.source = source, kept.width = to.w, kept.height = to.h, kept.asked = 1;
        kept.pixels.reset();
    }
    if (!insideFrame || kept.asked < SdlTexture::ScaledCopy::kAskedToKeep)
        return drawWithPixelsOf(texture,
                                [&](const Texels& texels) { drawScaledCopy(texels, source, to, *frame_, visible, scaledScratch_); });
    if (!kept.pixels && !drawWithPixelsOf(texture, [&](const Texels& texels) { keepStretched(texels, kept); }))
        return false;
    if (!kept.pixels) return false;
    // SDL's own second pass: the stretched pixels blended onto the frame.
    SDL_RenderFlush(renderer_.get());
    SDL_Rect from{0, 0, to.w, to.h}, onto = to;
    return SDL_LowerBlit(kept.pixels.get(), &from, frame_.get(), &onto) == 0;
}

// Stretched by SDL itself, into a surface the texture keeps.
void SdlRenderer::keepStretched(const Texels& texels, SdlTexture::ScaledCopy& kept) {
    SurfacePtr whole(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(texels.pixels), texels.width,
                                                        texels.height, 32, texels.pitch, SDL_PIXELFORMAT_RGBA32));
    kept.bytes.resize(static_cast<std::size_t>(kept.width) * static_cast<std::size_t>(kept.height) * 4);
    SDL_Surface* stretched = SDL_CreateRGBSurfaceWithFormatFrom(kept.bytes.data(), kept.width, kept.height, 32,
                                                                kept.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!whole || !stretched || SDL_SoftStretchLinear(whole.get(), &kept.source, stretched, nullptr) != 0) {
        SDL_FreeSurface(stretched);
        return;
    }
    SDL_SetSurfaceBlendMode(stretched, SDL_BLENDMODE_BLEND);
    kept.pixels.reset(stretched);
}

void SdlRenderer::drawTextureNow(Texture& texture, const Rect& source, const AffineTransform& toDesign, Size size,
                                 Color4B tint, BlendMode blend) {
    if (clippedAway_ || tint.a == 0 || size.width == 0 || size.height == 0 || source.size.width <= 0 ||
        source.size.height <= 0)
        return;
    SdlTexture* own = ownTexture(texture);
    if (!own) return;
    const QuadCorners quad = corners(toDesign, size);
    // Off the target it would draw nothing; its pixels need not even be decoded yet.
    if (outsideTarget(quad)) return;
    const float frameWidth =
        static_cast<float>(targets_.empty() ? designWidth_ : targets_.back()->width());
    if (farLargerThanFrame(quad, frameWidth, targetHeight_)) {
        log::errorOnce("huge quad", "a texture drawn far larger than the frame (%g x %g) was skipped",
                       static_cast<double>(size.width), static_cast<double>(size.height));
        return;
    }
    SDL_Texture* tex = own->handle();
    if (!tex) return;
    settleClear();
    SDL_SetTextureBlendMode(tex, blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);

    // SDL's software rasteriser turns or mirrors a copy in scratch surfaces the size of the
    // whole quad; triangles cost only what shows, so a quad past a quarter of the frame goes so.
    std::optional<CopyPlacement> copy = copyPlacement(quad);
    if (copy && software_ && (copy->degrees != 0 || copy->flip != SDL_FLIP_NONE) &&
        copy->rect.w * copy->rect.h > frameWidth * targetHeight_ / 4)
        copy.reset();
    if (copy) {
        if (copy->rect.w <= 0 || copy->rect.h <= 0) return;
        // An opaque picture drawn upright and untinted by alpha covers what is beneath it: a
        // plain copy gives the same pixels, and the software rasteriser copies several times
        // faster than it blends (the splash fills the frame).
        if (own->isOpaque() && blend == BlendMode::Alpha && tint.a == 255 && copy->degrees == 0 &&
            copy->flip == SDL_FLIP_NONE)
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(tex, tint.a);
        SDL_Rect src{static_cast<int>(snap(source.minX())), static_cast<int>(snap(source.minY())),
                     static_cast<int>(snap(source.size.width)), static_cast<int>(snap(source.size.height))};
        SDL_FRect rect = copy->rect;
        if (copy->degrees != 0 && drawTurnedDirectly(*own, source, quad, tint, blend)) return;
        if (drawsOnWindowSurface() && copy->degrees == 0 && copy->flip == SDL_FLIP_NONE && !own->isTarget()) {
            // Cut to the frame alone, so that the clips do not change what is stretched.
            const SDL_Rect frame{0, 0, designWidth_, designHeight_};
            const std::optional<ClippedCopy> shown = clipCopy(src, rect, copy->flip, frame);
            if (!shown) return;
            src = shown->source;
            rect = shown->rect;
            if (drawScaledOnWindow(*own, src, rect, tint)) return;
        } else if (software_ && copy->degrees == 0) {
            const std::optional<ClippedCopy> shown = clipCopy(src, rect, copy->flip, visibleArea());
            if (!shown) return;
            src = shown->source;
            rect = shown->rect;
            if (copy->flip == SDL_FLIP_NONE && drawScaledDirectly(*own, src, rect, tint, blend)) return;
        }
        if (copy->degrees == 0 && copy->flip == SDL_FLIP_NONE)
            SDL_RenderCopyF(renderer_.get(), tex, &src, &rect);
        else
            SDL_RenderCopyExF(renderer_.get(), tex, &src, &rect, copy->degrees, nullptr,
                              static_cast<SDL_RendererFlip>(copy->flip));
        return;
    }

    // Skewed (or large and turned): two textured triangles, the tint carried by the vertex colours.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    const float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
    const float u0 = source.minX() / tw, u1 = source.maxX() / tw;
    const float vTop = source.minY() / th, vBottom = source.maxY() / th;
    const SDL_Color c = toSdlColor(tint);
    const SDL_FPoint upperRight = quad.upperRight();
    const SDL_Vertex v[4] = {
        {quad.lowerLeft, c, {u0, vBottom}},
        {quad.lowerRight, c, {u1, vBottom}},
        {upperRight, c, {u1, vTop}},
        {quad.upperLeft, c, {u0, vTop}},
    };
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_.get(), tex, v, 4, kQuad, 6);
}

Ptr<Texture> SdlRenderer::createTexture(const Image& image) {
    if (image.width() <= 0 || image.height() <= 0) return nullptr;
    SDL_Texture* tex = uploadTexture(renderer_.get(), image, lendsPixels());
    if (!tex) return nullptr;
    return make<SdlTexture>(tex, image.width(), image.height(), renderer_, false);
}

// A PNG is laid out from its header at once and decoded on a worker until it is first drawn;
// a file that is not one, or is cut short, is decoded here as before.
Ptr<Texture> SdlRenderer::loadTexture(const std::string& name) {
    if (auto found = loaded_.find(name); found != loaded_.end()) return found->second;
    Ptr<Texture> texture;
    // A missing file is reported by readResource; only a file that does not decode is ours.
    if (auto bytes = files::readResource(name)) {
        const std::optional<PngSize> size = readPngSize(*bytes);
        std::string problem;
        if (size && size->width <= Image::kMaxSide && size->height <= Image::kMaxSide) {
            auto pixels = system::WorkerPool::shared().submit(
                system::WorkerPool::Priority::Soon,
                [file = std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes))] {
                    std::optional<SdlTexture::Decoded> decoded;
                    if (std::optional<Image> image = Image::decode(*file)) {
                        const bool opaque = image->isOpaque();
                        decoded = SdlTexture::Decoded{std::move(*image), opaque};
                    }
                    return decoded;
                });
            texture = make<SdlTexture>(std::move(pixels), name, size->width, size->height, renderer_, lendsPixels());
        } else if (auto image = Image::decode(*bytes, &problem)) {
            texture = createTexture(*image);
        } else {
            const std::string why = problem.empty() ? "" : " (" + problem + ")";
            log::errorOnce("image:" + name, "cannot decode image %s%s", name.c_str(), why.c_str());
        }
    }
    loaded_.emplace(name, texture);
    return texture;
}

Ptr<Texture> SdlRenderer::createTarget(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    drawHeld();
    SDL_Texture* tex = SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!tex) {
        log::error("cannot create a %d x %d render target: %s", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    // A new target starts transparent, whatever the driver leaves in fresh memory.
    bind(tex);
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 0);
    SDL_RenderClear(renderer_.get());
    SDL_SetRenderDrawColor(renderer_.get(), drawColor_.r, drawColor_.g, drawColor_.b, drawColor_.a);
    bindTop();
    return make<SdlTexture>(tex, width, height, renderer_, true);
}

SdlTexture* SdlRenderer::ownTexture(Texture& texture) const {
    auto* own = dynamic_cast<SdlTexture*>(&texture);
    if (!own || !own->belongsTo(renderer_)) {
        log::errorOnce("foreign texture", "a texture from another renderer was drawn; it is skipped");
        return nullptr;
    }
    return own;
}

void SdlRenderer::bind(SDL_Texture* target) { SDL_SetRenderTarget(renderer_.get(), target); }

void SdlRenderer::bindTop() {
    if (targets_.empty()) {
        bind(nullptr);
        targetHeight_ = static_cast<float>(designHeight_);
    } else {
        bind(targets_.back()->handle());
        targetHeight_ = static_cast<float>(targets_.back()->height());
    }
    applyClip();
}

void SdlRenderer::applyClip() {
    const std::optional<SDL_Rect> area = clipRect();
    clippedAway_ = false;
    if (!area) {
        SDL_RenderSetClipRect(renderer_.get(), nullptr);
        return;
    }
    // SDL reads an empty clip as "no clip", so an empty one is kept here instead.
    if (area->w <= 0 || area->h <= 0) {
        clippedAway_ = true;
        return;
    }
    SDL_RenderSetClipRect(renderer_.get(), &*area);
}

SDL_Rect SdlRenderer::visibleArea() const {
    SDL_Rect area{0, 0, targets_.empty() ? designWidth_ : targets_.back()->width(), static_cast<int>(targetHeight_)};
    for (const SDL_Rect& clip : clips_.back()) SDL_IntersectRect(&area, &clip, &area);
    return area;
}

void SdlRenderer::pushClip(const Rect& designRect) {
    drawHeld();
    const int left = static_cast<int>(snap(designRect.minX())), right = static_cast<int>(snap(designRect.maxX()));
    const int top = static_cast<int>(snap(targetHeight_ - designRect.maxY()));
    const int bottom = static_cast<int>(snap(targetHeight_ - designRect.minY()));
    clips_.back().push_back({left, top, std::max(0, right - left), std::max(0, bottom - top)});
    applyClip();
}

void SdlRenderer::popClip() {
    if (clips_.back().empty()) return;
    clips_.back().pop_back();
    applyClip();
}

void SdlRenderer::pushTarget(Texture& target) {
    SdlTexture* own = ownTexture(target);
    if (!own || !own->isTarget()) {
        log::errorOnce("not a target", "pushTarget needs a texture made by createTarget");
        return;
    }
    drawHeld();
    if (targets_.empty()) settleClear();
    own->pixelsChanged();
    targets_.emplace_back(own);
    clips_.emplace_back();
    bindTop();
}

void SdlRenderer::popTarget() {
    if (targets_.empty()) return;
    targets_.pop_back();
    clips_.pop_back();
    bindTop();
}

std::optional<Image> SdlRenderer::readTarget(Texture& target) {
    SdlTexture* own = ownTexture(target);
    if (!own || !own->isTarget()) return std::nullopt;
    Image image(target.width(), target.height());
    bind(own->handle());
    const int rc = SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels().data(),
                                        image.width() * 4);
    bindTop();
    if (rc != 0) return std::nullopt;
    return image;
}

std::optional<Image> SdlRenderer::readFrame() {
    drawHeld();
    bind(nullptr);
    settleClear();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    const SDL_Rect area = letterbox(w, h);
    std::optional<Image> result;
    if (frame_) {
        SDL_RenderFlush(renderer_.get());
        if (w == designWidth_ && h == designHeight_) {
            // No bands: the frame is the shot, row for row.
            result = imageFrom(frame_.get());
        } else if (SurfacePtr view(
                       SDL_CreateRGBSurfaceWithFormat(0, designWidth_, designHeight_, 32, SDL_PIXELFORMAT_RGBA32));
                   view) {
            SDL_Rect from = area;
            if (area.w == designWidth_ && area.h == designHeight_)
                SDL_BlitSurface(frame_.get(), &from, view.get(), nullptr);
            else
                SDL_BlitScaled(frame_.get(), &from, view.get(), nullptr);
            result = imageFrom(view.get());
        }
    } else {
        // A window: read the back buffer's design area (used for debugging only).
        SurfacePtr read(SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_RGBA32));
        SurfacePtr view(SDL_CreateRGBSurfaceWithFormat(0, designWidth_, designHeight_, 32, SDL_PIXELFORMAT_RGBA32));
        // The rectangle is in output pixels, bands included.
        if (read && view &&
            SDL_RenderReadPixels(renderer_.get(), &area, SDL_PIXELFORMAT_RGBA32, read->pixels, read->pitch) == 0) {
            SDL_SetSurfaceBlendMode(read.get(), SDL_BLENDMODE_NONE);
            SDL_BlitScaled(read.get(), nullptr, view.get(), nullptr);
            result = imageFrom(view.get());
        }
    }
    bindTop();
    return result;
}
}  // namespace engine
