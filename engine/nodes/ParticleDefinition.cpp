#include "engine/nodes/ParticleDefinition.h"

#include <algorithm>
#include <cmath>

#include "engine/plist/PlistDictionary.h"
#include "engine/plist/PlistFile.h"

namespace engine {

namespace {

float finite(float v) { return std::isfinite(v) ? v : 0.0f; }

class Reader {
public:
    explicit Reader(const PlistDictionary& d) : d_(d) {}

    float number(const char* key, float fallback = 0) const {
        return d_.find(key) ? finite(d_.floatValue(key, fallback)) : fallback;
    }
    float positive(const char* key, float fallback = 0) const { return std::max(0.0f, number(key, fallback)); }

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
    def.emissionRate = read.positive("emissionRate");
    def.lifespan = read.positive("lifespan");
    def.lifespanVariance = read.number("lifespanVariance");
    def.angle = read.number("angle");
    def.angleVariance = read.number("angleVariance");
    def.speed = read.number("speed");
    def.speedVariance = read.number("speedVariance");
    def.gravity = {read.number("gravityX"), read.number("gravityY")};
    def.radialAccel = read.number("radialAccel");
    def.tangentialAccel = read.number("tangentialAccel");
    def.sourceVariance = {read.number("sourceVarianceX"), read.number("sourceVarianceY")};
    def.startSize = read.positive("startSize");
    def.startSizeVariance = read.number("startSizeVariance");
    def.endSize = read.positive("endSize");
    def.endSizeVariance = read.number("endSizeVariance");
    def.startSpin = read.number("startSpin");
    def.startSpinVariance = read.number("startSpinVariance");
    def.endSpin = read.number("endSpin");
    def.endSpinVariance = read.number("endSpinVariance");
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
