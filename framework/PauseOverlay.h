#pragma once
// The pause screen: the run's layer is held (engine/scene/Hold.h), so its clock, scroll,
// actions, timers and sounds stand still under a dim veil, and three choices lie over it:
// Resume, Again and Menu. Escape or P resumes; the arrows move the orange highlight over the
// choices and Enter (or Space) presses the one it frames, Resume at first. The overlay is a
// sibling of the run's layer in its scene, so nothing of the run's draws over it.

#include <array>
#include <functional>
#include <memory>

#include "engine/scene/Hold.h"
#include "engine/scene/Layer.h"
#include "framework/Highlight.h"

namespace engine {
class ColorRect;
}  // namespace engine

class PauseOverlay : public engine::Layer {
public:
    struct Choices {
        std::function<void()> again, menu;
    };
    // Holds `run` and lays a pause screen over it; null when `run` is not in a scene.
    static PauseOverlay* open(engine::Layer& run, bool chinese, Choices choices);

    PauseOverlay(engine::Layer& run, Choices choices);

    // The overlay goes and the run goes on where it stopped.
    void resume();

    bool keyPressed(const engine::Key& key) override;
    bool claimsTouches() const override { return true; }
    // Every touch is the overlay's: nothing under it may be pressed.
    bool touchBegan(engine::Touch* touch) override;
    void onExit() override;

    enum class Choice { Resume, Again, Menu };

private:
    void build(bool chinese);
    void choose(Choice choice);
    void showHighlight();

    Choices choices_;
    std::unique_ptr<engine::Hold> hold_;
    std::array<engine::ColorRect*, 3> rows_{};
    Highlight highlight_;
    int highlighted_ = 0;
    bool chosen_ = false;
};
