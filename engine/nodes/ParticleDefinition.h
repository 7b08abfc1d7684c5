#pragma once
// What a particle effect file says: how many particles, how often, and how each one starts and
// ends. Every value v with a variance dv is drawn as v + dv * uniform(-1, 1).

#include <optional>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {

class PlistDictionary;

struct ParticleColor {
    float r = 0, g = 0, b = 0, a = 0;
};

struct ParticleDefinition {
    std::string texture;
    int maxParticles = 0;
    float duration = -1;  // seconds of emission; negative: for ever
    float emissionRate = 0;  // particles per second
    float lifespan = 0, lifespanVariance = 0;
    float angle = 0, angleVariance = 0;  // degrees, 0 along +x, counter-clockwise
    float speed = 0, speedVariance = 0;
    Vec2 gravity;
    float radialAccel = 0, tangentialAccel = 0;
    Vec2 sourceVariance;
    float startSize = 0, startSizeVariance = 0, endSize = 0, endSizeVariance = 0;  // diameters
    float startSpin = 0, startSpinVariance = 0, endSpin = 0, endSpinVariance = 0;  // degrees, clockwise
    ParticleColor startColor{1, 1, 1, 1}, startColorVariance, endColor{1, 1, 1, 1}, endColorVariance;
    bool additive = false;

    // Missing keys keep the defaults above; numbers that make no sense (negative counts, NaN)
    // read as 0, and every number is held within bounds no effect comes near (a size within
    // 512 units, a speed within 5000 units a second, a spin within ten turns...).
    static ParticleDefinition fromDictionary(const PlistDictionary& dictionary);
    // The content file `name`; nullopt when it is missing or not a property list (logged by
    // the loader).
    static std::optional<ParticleDefinition> load(const std::string& name);
};

}  // namespace engine
