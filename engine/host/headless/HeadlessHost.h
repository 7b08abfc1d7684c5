#pragma once
// The director's services for a run without a window: a frame in memory drawn in software,
// sound that plays into nothing and writes down what played, and the settings store. They are
// on the director while the host lives; at its end the running scene is left and every
// service and override the host set is taken down. The headless driver runs on one, and so do
// the tests and the benches.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {

class HeadlessAudio;
class SdlRenderer;
class Store;

class HeadlessHost {
public:
    // With a frame of `designSize` and silent audio of its own; null (with an error line)
    // when the frame cannot be made.
    static std::unique_ptr<HeadlessHost> open(Size designSize);
    // With a frame and audio lent for the host's life. Tests share one of each across the
    // program: the notes then decode and the fonts draw once. What was played before is
    // forgotten.
    HeadlessHost(SdlRenderer& renderer, HeadlessAudio& audio);
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    SdlRenderer& renderer() const { return renderer_; }
    HeadlessAudio& audio() const { return audio_; }

    // What the game reads and writes through the director; not owned, null for none.
    void setStore(Store* store);
    // Where content is read from and where the game writes; both stay after the host.
    void setContentFolder(const std::filesystem::path& folder);
    void setDataFolder(const std::filesystem::path& folder);
    // For the host's life: the game speaks `language`, and every random draw follows `seed`
    // (the generator is seeded with it at once, too).
    void setLanguage(const std::string& language);
    void setSeed(long seed);

private:
    HeadlessHost(std::unique_ptr<SdlRenderer> renderer, std::unique_ptr<HeadlessAudio> audio);
    void install();

    std::unique_ptr<SdlRenderer> ownRenderer_;
    std::unique_ptr<HeadlessAudio> ownAudio_;
    SdlRenderer& renderer_;
    HeadlessAudio& audio_;
    bool languageSet_ = false;
    bool seedSet_ = false;
};

}  // namespace engine
