#pragma once
// Stands in front of a window's renderer and leaves out a frame that would show exactly what
// the last presented one shows, so that an idle screen costs neither drawing nor a present
// (a present through a software OpenGL waits on its threads and on the display server).
//
// The draws of a frame are noted and handed on at its end, unless they are the last
// presented frame's again: the same textures at the same version, the same geometry,
// colours, blending and clips. Whatever the draws cannot show (the window uncovered or
// resized, the renderer's textures lost) is told through invalidate().

#include <optional>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class RepeatedFrameFilter : public Renderer {
public:
    explicit RepeatedFrameFilter(Renderer& inner) : inner_(inner) {}

    // The window's pixels are no longer the last frame's: the next frame is presented.
    void invalidate() { stale_ = true; }

    Size designSize() const override { return inner_.designSize(); }
    void beginFrame() override;
    void endFrame() override;
    void fillRect(const AffineTransform& toDesign, Size size, Color4B color) override;
    void drawTexture(Texture& texture, const Rect& source, const AffineTransform& toDesign, Size size,
                     Color4B tint, BlendMode blend = BlendMode::Alpha) override;
    Ptr<Texture> createTexture(const Image& image) override { return inner_.createTexture(image); }
    Ptr<Texture> loadTexture(const std::string& name) override { return inner_.loadTexture(name); }
    Ptr<Texture> createTarget(int width, int height) override { return inner_.createTarget(width, height); }
    void pushTarget(Texture& target) override;
    void popTarget() override { inner_.popTarget(); }
    std::optional<Image> readTarget(Texture& target) override { return inner_.readTarget(target); }
    void pushClip(const Rect& designRect) override;
    void popClip() override;
    std::optional<Image> readFrame() override { return inner_.readFrame(); }

private:
    struct Draw {
        enum class Kind { Fill, Texture, PushClip, PopClip };
        Kind kind;
        AffineTransform toDesign;
        Size size;
        Color4B color;
        // Held, so that no other texture can take its address while it is compared.
        Ptr<Texture> texture;
        std::uint64_t version = 0;
        Rect source;  // the texture's, or the clip's rectangle
        BlendMode blend = BlendMode::Alpha;
        // Where the renderer lands it on whole units, if it does (see Renderer::landing).
        std::optional<Rect> landing;

        bool operator==(const Draw& o) const {
            const bool placed = landing && o.landing ? *landing == *o.landing : toDesign == o.toDesign && size == o.size;
            return kind == o.kind && placed && color == o.color && texture.get() == o.texture.get() &&
                   version == o.version && source == o.source && blend == o.blend;
        }
    };

    // Draws are noted between beginFrame and endFrame, unless the frame is being handed on.
    bool noting() const { return inFrame_ && !handingOn_; }
    void note(Draw draw) { frame_.push_back(std::move(draw)); }
    bool offFrame(const AffineTransform& toDesign, Size size) const;
    // Where this frame's pixels can differ from the last presented one's, when only a few of
    // its draws changed and the renderer keeps its pixels; none when all may differ.
    std::vector<Rect> changedAreas() const;
    static Rect bounds(const Draw& draw);
    // Where a draw lands, on whole units where the renderer places it so.
    static Rect placed(const Draw& draw);
    // Whether a picture landing on `box` has pixels inside a frame drawn within `area`.
    bool reaches(const Rect& box, const Rect& area) const;
    // What was noted goes to the inner renderer, and the rest of the frame straight after it.
    void handOn();
    void replay(const Draw& draw);

    Renderer& inner_;
    std::vector<Draw> frame_;
    std::vector<Draw> presented_;
    bool havePresented_ = false;
    bool stale_ = false;
    bool inFrame_ = false;
    bool handingOn_ = false;
};

}  // namespace engine
