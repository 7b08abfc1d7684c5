/*
 * Puts an offscreen renderer and silent audio on the shared director and takes them off again at
 * the end. open() makes and owns both, while the public constructor borrows them; either way the
 * rest of the code goes through the references. Since the director is a single shared object, one
 * host should be alive at a time.
 */
#include "engine/host/headless/HeadlessHost.h"

#include "engine/audio/headless/HeadlessAudio.h"
#include "engine/files/Resources.h"
#include "engine/files/WritableFolder.h"
#include "engine/log/Log.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/system/Language.h"
#include "engine/system/Random.h"

namespace engine {

std::unique_ptr<HeadlessHost> HeadlessHost::open(Size designSize) {
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::offscreen(designSize);
    if (!renderer) {
        log::error("cannot create the offscreen frame");
        return nullptr;
    }
    return std::unique_ptr<HeadlessHost>(new HeadlessHost(std::move(renderer), std::make_unique<HeadlessAudio>()));
}

// The owning pointers are declared before the references, so they are already filled when the
// references are bound to what they point at.
HeadlessHost::HeadlessHost(std::unique_ptr<SdlRenderer> renderer, std::unique_ptr<HeadlessAudio> audio)
    : ownRenderer_(std::move(renderer)), ownAudio_(std::move(audio)), renderer_(*ownRenderer_), audio_(*ownAudio_) {
    install();
}

HeadlessHost::HeadlessHost(SdlRenderer& renderer, HeadlessAudio& audio) : renderer_(renderer), audio_(audio) {
    install();
}

void HeadlessHost::install() {
    Director& director = Director::instance();
    director.reset();
    director.setRenderer(&renderer_);
    director.setAudio(&audio_);
    audio_.takePlayed();
}

HeadlessHost::~HeadlessHost() {
    Director& director = Director::instance();
    // Reset comes first, while the renderer and audio are still attached; the owned ones are
    // destroyed only after this body ends.
    director.reset();
    director.setRenderer(nullptr);
    director.setAudio(nullptr);
    director.setStore(nullptr);
    if (languageSet_) system::setLanguageOverride(std::nullopt);
    if (seedSet_) system::setSeedOverride(std::nullopt);
}

void HeadlessHost::setStore(Store* store) { Director::instance().setStore(store); }

void HeadlessHost::setContentFolder(const std::filesystem::path& folder) { files::setResourceRoot(folder); }

void HeadlessHost::setDataFolder(const std::filesystem::path& folder) { files::setWritableFolder(folder); }

void HeadlessHost::setLanguage(const std::string& language) {
    system::setLanguageOverride(language);
    languageSet_ = true;
}

void HeadlessHost::setSeed(long seed) {
    system::setSeedOverride(seed);
    // With the override already set this seeds from `seed`, not from the time, so the two calls
    // must stay in this order.
    system::seedFromClock();
    seedSet_ = true;
}

}  // namespace engine
