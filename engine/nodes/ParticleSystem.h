#pragma once
// A particle effect from a definition file. Particles live in the emitter's own space, so
// they move, turn and scale with it. The emitter advances once per tick while it is in the
// running scene.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/nodes/ParticleDefinition.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class ParticleSystem : public Node {
public:
    struct Particle {
        Vec2 position, velocity;  // emitter space
        float timeToLive = 0;
        float size = 0, sizePerSecond = 0;
        float rotation = 0, rotationPerSecond = 0;
        ParticleColor color, colorPerSecond;
        float radialAccel = 0, tangentialAccel = 0;
    };

    // A missing or unreadable definition gives an emitter that has already finished.
    static Ptr<ParticleSystem> create(const std::string& definitionName);
    static Ptr<ParticleSystem> create(const ParticleDefinition& definition);

    explicit ParticleSystem(std::optional<ParticleDefinition> definition, std::string name = {});

    // Removes the emitter from its parent once emission has ended and the last particle died.
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool autoRemovesOnFinish() const { return autoRemove_; }

    // Ends emission; particles already out live on.
    void stopSystem() { emitting_ = false; }
    // Empties the emitter and starts its emission again from the beginning.
    void resetSystem();
    bool isActive() const { return emitting_; }
    bool isFinished() const { return !emitting_ && particles_.empty(); }
    std::size_t particleCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }
    const ParticleDefinition& definition() const { return definition_; }

    // One step of the simulation (the per-tick call; tests may drive it directly).
    void update(float dt);

    void onEnter() override;
    const char* kind() const override { return "particle"; }
    std::string image() const override { return definition_.texture; }
    std::string text() const override { return name_; }
    void draw(Renderer& renderer, const AffineTransform& toWorld, std::uint8_t displayedOpacity) override;

private:
    void emit();

    ParticleDefinition definition_;
    std::string name_;
    std::vector<Particle> particles_;
    bool emitting_;
    bool autoRemove_ = false;
    double elapsed_ = 0;
    double toEmit_ = 0;  // particles owed by the emission rate, fractions carried over
    Ptr<Texture> texture_;
    bool textureLoaded_ = false;
};

}  // namespace engine
