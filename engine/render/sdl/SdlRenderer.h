#pragma once
// Drawing through SDL_Renderer: the GPU in a window, or the software rasteriser into a plain
// surface for the headless build. Only the host that picks the backend includes this header.

#include <SDL2/SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/sdl/ScaledCopy.h"
#include "engine/render/sdl/SdlTexture.h"
#include "engine/render/sdl/Texels.h"

namespace engine {

struct QuadCorners;

class SdlRenderer : public Renderer {
public:
    // On the GPU where there is one, else with SDL's software renderer (createWindowRenderer
    // says which), whose fills and clears are written here. The design area is shown whole,
    // scaled by one factor, with bands of kWindowBands where the window's proportions differ.
    static std::unique_ptr<SdlRenderer> forWindow(SDL_Window* window, Size design);
    // A dark neutral that reads as outside the game: neither the black of the tiles and of the
    // title page's quarters nor the near-black of the darkest tile colour.
    static constexpr Color4B kWindowBands{52, 54, 60, 255};
    // A frame in memory: no window, no video subsystem. The frame is the design size unless
    // given another, which then shows the design area between bands as a window would.
    static std::unique_ptr<SdlRenderer> offscreen(Size design);
    static std::unique_ptr<SdlRenderer> offscreen(Size design, int frameWidth, int frameHeight);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    Size designSize() const override { return {static_cast<float>(designWidth_), static_cast<float>(designHeight_)}; }
    void beginFrame() override;
    void endFrame() override;
    bool keepsPixels() const override { return software_ && !frame_; }
    void beginFrameWithin(const Rect& area) override;
    void moveWithin(const Rect& area) override;
    std::optional<Rect> landing(const AffineTransform& toDesign, Size size, bool picture) const override;
    Rect onPixels(const Rect& box, bool asArea) const override;
    bool cutsPicturesExactly(Texture& texture) const override;
    void fillRect(const AffineTransform& toDesign, Size size, Color4B color) override;
    void drawTexture(Texture& texture, const Rect& source, const AffineTransform& toDesign, Size size,
                     Color4B tint, BlendMode blend = BlendMode::Alpha) override;
    Ptr<Texture> createTexture(const Image& image) override;
    Ptr<Texture> loadTexture(const std::string& name) override;
    Ptr<Texture> createTarget(int width, int height) override;
    void pushTarget(Texture& target) override;
    void popTarget() override;
    std::optional<Image> readTarget(Texture& target) override;
    void pushClip(const Rect& designRect) override;
    void popClip() override;
    std::optional<Image> readFrame() override;

    // With the logical size set, SDL hands mouse events over in logical units (y down) and
    // finger events normalised over the logical area; these turn them into design units.
    Vec2 mouseToDesign(int logicalX, int logicalY) const {
        return {static_cast<float>(logicalX), static_cast<float>(designHeight_ - logicalY)};
    }
    Vec2 fingerToDesign(float x, float y) const {
        return {x * static_cast<float>(designWidth_), (1 - y) * static_cast<float>(designHeight_)};
    }
    bool isSoftware() const { return software_; }
    // The window's drawable changed size (or SDL says it did): the design area is placed anew
    // in the output size SDL now reports, the one its mouse and finger events are mapped by.
    void outputResized();

private:
    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* frame, bool software, Size design);
    // Where the design area lies in an output of w x h pixels: the largest centred box of the
    // design's proportions, as SDL_RenderSetLogicalSize places it.
    SDL_Rect letterbox(int w, int h) const;

    SdlTexture* ownTexture(Texture& texture) const;
    void bind(SDL_Texture* target);
    void bindTop();
    void applyClip();
    // The current target's area inside its clips, in SDL pixels.
    SDL_Rect visibleArea() const;
    // Design y points up; SDL's y points down from the top of the current target.
    SDL_FPoint toSdl(Vec2 p) const { return {p.x, targetHeight_ - p.y}; }
    QuadCorners corners(const AffineTransform& toDesign, Size size) const;
    void settleClear();
    bool coversFrame(const SDL_FRect& box) const;
    bool coversArea(const SDL_FRect& box) const;
    // Wholly beyond the edges of the current target.
    bool outsideTarget(const QuadCorners& quad) const;
    void setDrawState(Color4B color, SDL_BlendMode mode);
    // An opaque box written straight into our own frame; false where SDL must draw it.
    bool fillFrameDirectly(const SDL_FRect& box, Color4B color);
    static void fillPixels(SDL_Surface& surface, const SDL_Rect& area, Color4B color);
    // A window drawn by SDL's software renderer: its fills and clears are written into the
    // window's surface directly, at the window's scale.
    bool drawsOnWindowSurface() const;
    SDL_Surface* windowSurface(SDL_Rect& designArea);
    bool fillWindowDirectly(const SDL_FRect& box, Color4B color);
    // Where SDL's software renderer lets a draw on the window change pixels: the design area,
    // inside the clips as SDL scales them.
    SDL_Rect windowClip(const SDL_Rect& designArea) const;
    // The clips of the current target, one inside the other; nullopt where there are none.
    std::optional<SDL_Rect> clipRect() const;
    // An upright scaled copy on that window, from stretched pixels the texture keeps.
    bool drawScaledOnWindow(SdlTexture& texture, const SDL_Rect& source, const SDL_FRect& rect, Color4B tint);
    bool clearWindowDirectly(bool designArea);
    // The frame's pending clear, made black round `box` only; false where SDL must clear it.
    bool clearAround(const SDL_FRect& box);
    // Whether a draw lands on our own frame at one pixel a design unit, so that it may be
    // written there directly (after what SDL has queued).
    bool drawsOnOwnFrame() const;
    // Textures are made streaming where we draw in software, so that their pixels can be read.
    bool lendsPixels() const { return software_; }
    // Textures up to this many pixels are drawn turned by drawTurnedCopy on our own frame.
    static constexpr int kTurnedDirectlyPixels = 64 * 64;
    // A turned copy drawn by drawTurnedCopy; false where SDL must draw it.
    bool drawTurnedDirectly(SdlTexture& texture, const Rect& source, const QuadCorners& quad, Color4B tint,
                            BlendMode blend);
    // An upright scaled copy drawn by drawScaledCopy on our own frame; false where SDL must draw it.
    bool drawScaledDirectly(SdlTexture& texture, const SDL_Rect& source, const SDL_FRect& rect, Color4B tint,
                            BlendMode blend);
    static void keepStretched(const Texels& texels, SdlTexture::ScaledCopy& kept);
    // Calls draw with the texture's pixels, after what SDL has queued; false when SDL lends none.
    template <class Draw>
    bool drawWithPixelsOf(SdlTexture& texture, Draw draw);

    // On our own frame, unclipped, draws are held until something needs them drawn (the end
    // of the frame, a target, a clip, a read): an opaque upright fill then drops every draw it
    // hides. The result panel covers the board it ends (even while the camera shakes them
    // both), which cost the software rasteriser half a millisecond a frame to draw unseen.
    struct HeldDraw {
        Ptr<Texture> texture;  // null: a fill
        Rect source;
        AffineTransform toDesign;
        Size size;
        Color4B color;
        BlendMode blend;
        SDL_FRect bounds;  // SDL pixels
    };
    SDL_FRect pixelBounds(const QuadCorners& quad) const;
    bool holdsDraws() const;
    void dropHiddenBy(const SDL_FRect& box);
    std::optional<SDL_FRect> opaqueCover(Texture& texture, const QuadCorners& quad, Color4B tint, BlendMode blend);
    void drawHeld();
    void fillRectNow(const AffineTransform& toDesign, Size size, Color4B color);
    void drawTextureNow(Texture& texture, const Rect& source, const AffineTransform& toDesign, Size size, Color4B tint,
                        BlendMode blend);

    struct FreeSurface {
        void operator()(SDL_Surface* s) const;
    };
    // Declared first so that it goes last: the software renderer draws into it to the end.
    std::unique_ptr<SDL_Surface, FreeSurface> frame_;  // offscreen only
    std::shared_ptr<SDL_Renderer> renderer_;
    bool software_;
    int designWidth_, designHeight_;
    float targetHeight_;
    std::vector<Ptr<SdlTexture>> targets_;
    // The clips of the frame and of each pushed target (SDL pixels): a target starts unclipped.
    std::vector<std::vector<SDL_Rect>> clips_{1};
    bool clippedAway_ = false;  // the clips do not overlap: nothing shows
    bool clearPending_ = false;
    bool partial_ = false;  // the frame draws inside its first clip only
    bool frameIsDesign_ = false;  // no letterbox bands: a full-design fill covers the frame
    std::vector<HeldDraw> held_;
    ScaledCopyScratch scaledScratch_;
    std::unordered_map<std::string, Ptr<Texture>> loaded_;  // null: failed, never retried
    Color4B bands_{0, 0, 0, 255};  // round the design area; the design area itself clears black
    Color4B drawColor_{0, 0, 0, 0};
    SDL_BlendMode drawBlend_ = SDL_BLENDMODE_INVALID;
};

}  // namespace engine
