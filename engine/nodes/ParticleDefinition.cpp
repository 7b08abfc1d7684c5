#include "engine/nodes/ParticleDefinition.h"

#include <algorithm>
#include <cmath>

#include "engine/plist/PlistDictionary.h"
#include "engine/plist/PlistFile.h"

namespace engine {

namespace {

float finite(float v) { return std::isfinite(v) ? v : 0.0f; }

// Bounds far beyond any effect of ours, in design units and seconds: a definition file is
// content, and a particle as large as a house or as fast as light reaches the rasteriser as a
// quad it cannot draw.
constexpr float maxSize = 512;        // a diameter, most of the screen's width
constexpr float maxSpeed = 5000;      // per second
constexpr float maxAccel = 10000;     // per second squared
constexpr float maxDistance = 2000;   // from the emitter
constexpr float maxDegrees = 3600;    // ten turns
constexpr float maxLifespan = 60;     // seconds
constexpr float maxRate = 10000;      // particles per second

class Reader {
public:
    explicit Reader(const PlistDictionary& d) : d_(d) {}

    float number(const char* key, float fallback = 0) const {
        return d_.find(key) ? finite(d_.floatValue(key, fallback)) : fallback;
    }
    // A number within [-bound, bound].
    float bounded(const char* key, float bound) const { return std::clamp(number(key), -bound, bound); }
    // A number within [0, bound].
    float positive(const char* key, float bound) const { return std::clamp(number(key), 0.0f, bound); }

    ParticleColor color(const char* key, ParticleColor fallback) const {
        const std::vector<float> v = d_.floatArray(key);
        if (v.empty()) return fallback;
        auto at = [&](std::size_t i, float otherwise) { return i < v.size() ? finite(v[i]) : otherwise; };
        return {at(0, fallback.r), at(1, fallback.g), at(2, fallback.b), at(3, fallback.a)};
    }

private:
    const PlistDictionary& d_;
};

}  // namespace

ParticleDefinition ParticleDefinition::fromDictionary(const PlistDictionary& d) {
    const Reader read(d);
    ParticleDefinition def;
    def.texture = d.stringValue("texture");
    // A bound on memory and drawing time that no effect comes near.
    def.maxParticles = std::clamp(d.intValue("maxParticles"), 0, 10000);
    def.duration = read.number("duration", -1);
    def.emissionRate = read.positive("emissionRate", maxRate);
    def.lifespan = read.positive("lifespan", maxLifespan);
    def.lifespanVariance = read.bounded("lifespanVariance", maxLifespan);
    def.angle = read.bounded("angle", maxDegrees);
    def.angleVariance = read.bounded("angleVariance", maxDegrees);
    def.speed = read.bounded("speed", maxSpeed);
    def.speedVariance = read.bounded("speedVariance", maxSpeed);
    def.gravity = {read.bounded("gravityX", maxAccel), read.bounded("gravityY", maxAccel)};
    def.radialAccel = read.bounded("radialAccel", maxAccel);
    def.tangentialAccel = read.bounded("tangentialAccel", maxAccel);
    def.sourceVariance = {read.bounded("sourceVarianceX", maxDistance), read.bounded("sourceVarianceY", maxDistance)};
    def.startSize = read.positive("startSize", maxSize);
    def.startSizeVariance = read.bounded("startSizeVariance", maxSize);
    def.endSize = read.positive("endSize", maxSize);
    def.endSizeVariance = read.bounded("endSizeVariance", maxSize);
    def.startSpin = read.bounded("startSpin", maxDegrees);
    def.startSpinVariance = read.bounded("startSpinVariance", maxDegrees);
    def.endSpin = read.bounded("endSpin", maxDegrees);
    def.endSpinVariance = read.bounded("endSpinVariance", maxDegrees);
    def.startColor = read.color("startColor", def.startColor);
    def.startColorVariance = read.color("startColorVariance", {});
    def.endColor = read.color("endColor", def.endColor);
    def.endColorVariance = read.color("endColorVariance", {});
    def.additive = d.boolValue("additive");
    return def;
}

std::optional<ParticleDefinition> ParticleDefinition::load(const std::string& name) {
    const std::shared_ptr<const PlistDictionary> dictionary = loadPlistDictionary(name);
    if (!dictionary) return std::nullopt;
    return fromDictionary(*dictionary);
}

}  // namespace engine
