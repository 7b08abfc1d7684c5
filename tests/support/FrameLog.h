#pragma once
// A renderer that draws nothing and writes down each frame it is given, one line a call, so
// that a test sees which frames reached it and what they held.

#include <optional>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

class FrameLog : public engine::Renderer {
public:
    class Picture : public engine::Texture {
    public:
        Picture() : Texture(8, 8) {}
    };

    // Every presented frame, its calls in order; and the calls made outside a frame.
    std::vector<std::vector<std::string>> frames;
    std::vector<std::string> outside;

    engine::Size designSize() const override { return {640, 1136}; }
    void beginFrame() override {
        inFrame_ = true;
        frames.emplace_back();
    }
    void endFrame() override { inFrame_ = false; }
    // As a window drawn in software: a frame may then draw only part of itself.
    bool keeps = false;
    bool keepsPixels() const override { return keeps; }
    void beginFrameWithin(const engine::Rect& area) override {
        beginFrame();
        moveWithin(area);
    }
    void moveWithin(const engine::Rect& area) override {
        write("within " + number(area.minX()) + "," + number(area.minY()) + " " + number(area.size.width) + "x" +
              number(area.size.height));
    }
    // Every upright draw where its transform puts it, fractions and all.
    std::optional<engine::Rect> landing(const engine::AffineTransform& t, engine::Size size, bool) const override {
        if (t.b != 0 || t.c != 0) return std::nullopt;
        return t.applyToRect({0, 0, size.width, size.height});
    }
    void fillRect(const engine::AffineTransform& t, engine::Size size, engine::Color4B c) override {
        write("fill " + number(t.tx) + "," + number(t.ty) + " " + number(size.width) + "x" + number(size.height) +
              " a" + std::to_string(c.a));
    }
    void drawTexture(engine::Texture&, const engine::Rect&, const engine::AffineTransform& t, engine::Size,
                     engine::Color4B, engine::BlendMode) override {
        write("texture " + number(t.tx) + "," + number(t.ty));
    }
    engine::Ptr<engine::Texture> createTexture(const engine::Image&) override { return engine::make<Picture>(); }
    engine::Ptr<engine::Texture> loadTexture(const std::string&) override { return engine::make<Picture>(); }
    engine::Ptr<engine::Texture> createTarget(int, int) override { return engine::make<Picture>(); }
    void pushTarget(engine::Texture& target) override {
        target.pixelsChanged();
        write("pushTarget");
    }
    void popTarget() override { write("popTarget"); }
    std::optional<engine::Image> readTarget(engine::Texture&) override { return std::nullopt; }
    void pushClip(const engine::Rect&) override { write("pushClip"); }
    void popClip() override { write("popClip"); }
    std::optional<engine::Image> readFrame() override { return std::nullopt; }

private:
    static std::string number(float v) { return std::to_string(static_cast<int>(v)); }
    void write(const std::string& call) { (inFrame_ ? frames.back() : outside).push_back(call); }
    bool inFrame_ = false;
};
