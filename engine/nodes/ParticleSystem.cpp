/*
 * Simulates an emitter's particles and draws them as textured quads. In each step, update first
 * ages and moves the particles already out, then spends the emission debt on new ones, and last
 * checks whether the emitter should leave its parent; draw reads the result without changing any
 * particle. A particle's random values are fixed at birth as a start and a rate per second, so
 * update only has to add them up. The random numbers come from one sequence shared by all
 * emitters, so a change in the number or order of draws changes every effect that follows.
 */
#include "engine/nodes/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/nodes/RandomSequence.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// One sequence for every emitter: runs repeat exactly, and two emitters made in the same
// tick still differ.
RandomSequence& randomness() {
    static RandomSequence sequence;
    return sequence;
}

// A variance of 0 still takes a number from the sequence, so each particle uses up the same count
// whatever its definition says.
float vary(float base, float variance) { return base + variance * randomness().nextSigned(); }

ParticleColor vary(const ParticleColor& base, const ParticleColor& variance) {
    auto channel = [](float b, float v) { return std::clamp(vary(b, v), 0.0f, 1.0f); };
    return {channel(base.r, variance.r), channel(base.g, variance.g), channel(base.b, variance.b),
            channel(base.a, variance.a)};
}

// Adding 0.5 rounds to the nearest byte instead of down: 0.5 becomes 127.5 + 0.5 = 128. The clamp
// catches channels that summed steps have carried slightly past 0 or 1.
std::uint8_t toByte(float unit) { return static_cast<std::uint8_t>(std::clamp(unit, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

Ptr<ParticleSystem> ParticleSystem::create(const std::string& definitionName) {
    return make<ParticleSystem>(ParticleDefinition::load(definitionName), definitionName);
}

Ptr<ParticleSystem> ParticleSystem::create(const ParticleDefinition& definition) {
    return make<ParticleSystem>(definition);
}

ParticleSystem::ParticleSystem(std::optional<ParticleDefinition> definition, std::string name)
    : definition_(definition.value_or(ParticleDefinition{})), name_(std::move(name)), emitting_(definition.has_value()) {
    // Room for the full count up front means emission never reallocates. maxParticles must not be
    // negative: the cast would turn it into a huge size.
    particles_.reserve(static_cast<std::size_t>(definition_.maxParticles));
}

void ParticleSystem::resetSystem() {
    particles_.clear();
    elapsed_ = 0;
    toEmit_ = 0;
    emitting_ = true;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    schedule("particles", [this](float dt) { update(dt); });
}

void ParticleSystem::emit() {
    const ParticleDefinition& d = definition_;
    Particle p;
    p.position = {vary(0, d.sourceVariance.x), vary(0, d.sourceVariance.y)};
    const float radians = vary(d.angle, d.angleVariance) * static_cast<float>(M_PI) / 180.0f;
    const float speed = vary(d.speed, d.speedVariance);
    p.velocity = {std::cos(radians) * speed, std::sin(radians) * speed};
    p.timeToLive = std::max(0.0f, vary(d.lifespan, d.lifespanVariance));
    // A particle that lives no time at all still shows its start for the frame it is born in.
    const float life = std::max(p.timeToLive, 1e-6f);

    p.size = std::max(0.0f, vary(d.startSize, d.startSizeVariance));
    const float endSize = std::max(0.0f, vary(d.endSize, d.endSizeVariance));
    // Rates are the whole change spread over the life: from size 10 to 30 in 2 seconds is 10 per
    // second. The enormous rates of a particle with no life are never applied, since update drops
    // it before moving it.
    p.sizePerSecond = (endSize - p.size) / life;
    p.rotation = vary(d.startSpin, d.startSpinVariance);
    p.rotationPerSecond = (vary(d.endSpin, d.endSpinVariance) - p.rotation) / life;
    p.color = vary(d.startColor, d.startColorVariance);
    const ParticleColor end = vary(d.endColor, d.endColorVariance);
    p.colorPerSecond = {(end.r - p.color.r) / life, (end.g - p.color.g) / life, (end.b - p.color.b) / life,
                        (end.a - p.color.a) / life};
    p.radialAccel = d.radialAccel;
    p.tangentialAccel = d.tangentialAccel;
    particles_.push_back(p);
}

// Ageing comes before emission, so a newborn is drawn once exactly as emit made it, and places
// freed by the dead can be filled in the same step.
void ParticleSystem::update(float dt) {
    // Age and move the particles already out; the dead leave by swapping with the last.
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        // Lifespans are whole numbers of ticks more often than not; summed float ticks fall
        // a hair short of them.
        if (p.timeToLive <= 1e-4f) {
            // The index stays where it is, because the particle moved into this place has not been
            // aged yet. This changes the order of the particles, and with it the order they are
            // drawn in.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        Vec2 outward;
        // A particle exactly on the emitter's origin has no outward direction; the test avoids
        // dividing by zero there.
        if (const float length = std::hypot(p.position.x, p.position.y); length > 0)
            outward = {p.position.x / length, p.position.y / length};
        // The outward direction turned a quarter turn from +x towards +y: (1, 0) gives (0, 1).
        const Vec2 around{-outward.y, outward.x};
        const Vec2 accel = definition_.gravity + outward * p.radialAccel + around * p.tangentialAccel;
        // Velocity changes before position, so this step's acceleration already counts: 100 over
        // 0.1 seconds adds 10 to the speed and 1 to the distance. Swapping the two lines would
        // alter every path.
        p.velocity += accel * dt;
        p.position += p.velocity * dt;
        p.size = std::max(0.0f, p.size + p.sizePerSecond * dt);
        p.rotation += p.rotationPerSecond * dt;
        p.color.r += p.colorPerSecond.r * dt;
        p.color.g += p.colorPerSecond.g * dt;
        p.color.b += p.colorPerSecond.b * dt;
        p.color.a += p.colorPerSecond.a * dt;
        ++i;
    }

    if (emitting_) {
        const std::size_t room = static_cast<std::size_t>(definition_.maxParticles);
        // At 25 per second and a step of 0.1, 2.5 are owed: two come out and 0.5 is carried, so
        // the next step owes 3 and emits three.
        toEmit_ += definition_.emissionRate * dt;
        while (toEmit_ >= 1 && particles_.size() < room) {
            emit();
            toEmit_ -= 1;
        }
        // A full emitter does not save up a burst for when particles die.
        if (particles_.size() >= room) toEmit_ = std::min(toEmit_, 1.0);
        elapsed_ += dt;
        // Tested after emitting, so the step that reaches the end still emits, and a duration of 0
        // gives exactly one step of emission. The small margin absorbs rounding in the summed
        // steps.
        if (definition_.duration >= 0 && elapsed_ >= definition_.duration - 1e-6) emitting_ = false;
    }

    if (autoRemove_ && isFinished() && parent()) {
        // The emitter may be destroyed when this goes out of scope, so nothing after the block may
        // touch a member.
        Ptr<Node> keepAlive(this);  // the parent may hold the last reference
        removeFromParent();
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& toWorld, std::uint8_t displayedOpacity) {
    if (particles_.empty()) return;
    if (!textureLoaded_) {
        if (!definition_.texture.empty()) texture_ = renderer.loadTexture(definition_.texture);
        // Set even when loading fails, so a missing image is not asked for again on each frame.
        textureLoaded_ = true;
    }
    if (!texture_) return;
    const Rect whole(0, 0, texture_->width(), texture_->height());
    const BlendMode blend = definition_.additive ? BlendMode::Additive : BlendMode::Alpha;
    const Color3B node = color();
    for (const Particle& p : particles_) {
        if (p.size <= 0) continue;
        const float half = p.size / 2;
        // The rightmost transform acts first: the quad is centred on the origin, turned, moved to
        // the particle's position and then placed by the emitter. Turning before centring would
        // swing it about its corner.
        AffineTransform t = toWorld * AffineTransform::translation(p.position.x, p.position.y);
        if (p.rotation != 0) t = t * AffineTransform::rotation(p.rotation);
        t = t * AffineTransform::translation(-half, -half);
        const Color4B tint{static_cast<std::uint8_t>(toByte(p.color.r) * node.r / 255),
                           static_cast<std::uint8_t>(toByte(p.color.g) * node.g / 255),
                           static_cast<std::uint8_t>(toByte(p.color.b) * node.b / 255),
                           static_cast<std::uint8_t>(toByte(p.color.a) * displayedOpacity / 255)};
        renderer.drawTexture(*texture_, whole, t, {p.size, p.size}, tint, blend);
    }
}

}  // namespace engine
