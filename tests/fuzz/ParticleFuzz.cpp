// A particle definition read from property-list bytes, run for 0.4 s and drawn three times
// into a small software frame, as the game's offscreen renderer draws it. The textures
// are the content's own, so a definition that names one draws real quads.

#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine/files/Resources.h"
#include "engine/log/Log.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/plist/PlistFile.h"
#include "engine/render/sdl/SdlRenderer.h"

namespace {

// Fewer particles than a definition may ask for keep runs quick; the bounds on each particle
// are what is under test.
constexpr int maxParticles = 64;
constexpr int ticks = 24;

std::unique_ptr<engine::SdlRenderer> renderer;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::files::setResourceRoot(STACCATO_RESOURCES_DIR);
    engine::log::setSink([](std::string_view) {});  // a missing texture per input is no news
    // The game's design size drawn into a frame an eighth as large.
    renderer = engine::SdlRenderer::offscreen({640, 1136}, 80, 142);
    return renderer ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto dictionary = engine::parsePlistDictionary({data, size});
    if (!dictionary) return 0;
    engine::ParticleDefinition definition = engine::ParticleDefinition::fromDictionary(*dictionary);
    definition.maxParticles = std::min(definition.maxParticles, maxParticles);
    const engine::Ptr<engine::ParticleSystem> emitter = engine::ParticleSystem::create(definition);
    // Where the new-record burst sits, at its scale.
    const engine::AffineTransform place =
        engine::AffineTransform::translation(320, 608) * engine::AffineTransform::scaling(1.6f, 1.6f);
    for (int tick = 1; tick <= ticks; ++tick) {
        emitter->update(1.0f / 60);
        if (tick != 1 && tick != ticks / 2 && tick != ticks) continue;
        renderer->beginFrame();
        emitter->draw(*renderer, place, 255);
        renderer->endFrame();
    }
    return 0;
}
