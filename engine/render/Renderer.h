#pragma once
// What the nodes may ask of drawing. Every call is in design units (the size the game is
// drawn at, y up); the backend maps them onto its window or offscreen frame.

#include <optional>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace engine {

enum class BlendMode { Alpha, Additive };

class Renderer {
public:
    virtual ~Renderer() = default;

    virtual Size designSize() const = 0;

    // A frame: clear (letterbox bands black), draw, present.
    virtual void beginFrame() = 0;
    virtual void endFrame() = 0;
    // Whether a presented frame's pixels stay where the next frame does not draw (a window
    // drawn in software does; a GPU's next buffer holds anything).
    virtual bool keepsPixels() const { return false; }
    // A frame that draws only inside `area` (design units) and leaves the rest as the last
    // presented frame left it; only asked where keepsPixels().
    virtual void beginFrameWithin(const Rect& area) {
        (void)area;
        beginFrame();
    }
    // From here such a frame draws inside `area` instead, which starts as the clear leaves it.
    virtual void moveWithin(const Rect& area) { (void)area; }

    // The box (design units, on whole units) an upright fill or picture lands on, where the
    // renderer places it so: two such draws that land alike (with the same picture, colours
    // and clips) show the same pixels, whatever fractions their transforms carry. A picture
    // that lands inside the clips shows the same pixels whatever the clips. nullopt where the
    // fractions show.
    virtual std::optional<Rect> landing(const AffineTransform& toDesign, Size size, bool picture) const {
        (void)toDesign, (void)size, (void)picture;
        return std::nullopt;
    }

    // Whether a picture of `texture` landing on whole units shows the same pixels inside a
    // frame drawn within an area, however the area cuts it; where not, such an area takes
    // the picture in whole.
    virtual bool cutsPicturesExactly(Texture& texture) const {
        (void)texture;
        return false;
    }

    // The pixels (x and y from the top left) that a picture landing on `box` covers, or, as
    // an area, that a frame drawn within `box` may change; the design's units where the
    // renderer does not scale.
    virtual Rect onPixels(const Rect& box, bool asArea) const {
        (void)asArea;
        return {box.minX(), designSize().height - box.maxY(), box.size.width, box.size.height};
    }

    // A rectangle of `size` local units with its lower-left corner at the local origin,
    // placed into design space by `toDesign`.
    virtual void fillRect(const AffineTransform& toDesign, Size size, Color4B color) = 0;

    // The `source` rectangle of the texture (pixels, y from the top row) drawn as a quad of
    // `size` local units with its lower-left corner at the local origin, tinted by `tint`.
    virtual void drawTexture(Texture& texture, const Rect& source, const AffineTransform& toDesign,
                             Size size, Color4B tint, BlendMode blend = BlendMode::Alpha) = 0;

    virtual Ptr<Texture> createTexture(const Image& image) = 0;

    // A content image by name, cached: loading it again costs nothing. Null when the file is
    // missing or unreadable (logged once).
    virtual Ptr<Texture> loadTexture(const std::string& name) = 0;

    // Offscreen drawing (render-to-texture): between pushTarget and popTarget every draw goes
    // into the target, whose pixels map 1:1 to design units.
    virtual Ptr<Texture> createTarget(int width, int height) = 0;
    virtual void pushTarget(Texture& target) = 0;
    virtual void popTarget() = 0;
    virtual std::optional<Image> readTarget(Texture& target) = 0;

    // Draws only inside a design-space rectangle until the matching popClip (nested clips
    // intersect).
    virtual void pushClip(const Rect& designRect) = 0;
    virtual void popClip() = 0;

    // The last presented frame at design size (what the headless driver's shot saves).
    virtual std::optional<Image> readFrame() = 0;
};

}  // namespace engine
