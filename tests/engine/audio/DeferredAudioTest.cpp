/*
 * Checks that calls made before the audio device is open are kept and handed to the real backend
 * in their order. SlowDevice stands in for a device whose opening blocks until the test releases
 * it, and the Recorder it then creates logs what reaches it. Both tests ask for the same calls and
 * compare the log with kEverything, once after the backend appears and once after the
 * DeferredAudio is destroyed.
 */
#include "engine/audio/DeferredAudio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <future>
#include <thread>

namespace engine {
namespace {

// A backend that writes down what it is asked, in order.
class Recorder : public Audio {
public:
    explicit Recorder(std::vector<std::string>& log) : log_(log) {}
    void preload(const std::string& name) override { log_.push_back("preload " + name); }
    void play(const std::string& name) override { log_.push_back("play " + name); }
    void pauseAll() override { log_.push_back("pauseAll"); }
    void resumeAll() override { log_.push_back("resumeAll"); }
    void pauseMusic() override { log_.push_back("pauseMusic"); }
    void resumeMusic() override { log_.push_back("resumeMusic"); }
    void stopAll() override { log_.push_back("stopAll"); }

protected:
    // Volume and mute both arrive here as one resulting level. Rounding to whole percent keeps
    // float error out of the log.
    void levelChanged(float level) override { log_.push_back("level " + std::to_string(std::lround(level * 100))); }

private:
    std::vector<std::string>& log_;
};

// A device that takes until the test lets it open.
struct SlowDevice {
    std::promise<void> letOpen;
    // Made from letOpen, so it must be declared after it.
    std::shared_future<void> opened = letOpen.get_future().share();
    std::vector<std::string> log;  // the worker's until the backend is handed over
    DeferredAudio::Open open() {
        // Captures the device itself, which therefore has to outlive the DeferredAudio. The tests
        // declare it first for that reason.
        return [this] {
            opened.wait();
            return std::make_unique<Recorder>(log);
        };
    }
};

void askForEverything(Audio& audio) {
    audio.preload("a.wav");
    audio.play("a.wav");
    audio.pauseMusic();
    audio.pauseAll();
    audio.play("b.wav");
    audio.resumeMusic();
    audio.resumeAll();
    audio.setVolume(0.5f);
    audio.setMuted(true);
    audio.setVolume(0.3f);  // heard once unmuted
    audio.setMuted(false);
    audio.stopAll();
}
// Twelve calls leave eleven entries: setting 0.3 while muted logs nothing, and unmuting then gives
// level 30.
const std::vector<std::string> kEverything{"preload a.wav", "play a.wav", "pauseMusic", "pauseAll", "play b.wav",
                                           "resumeMusic",   "resumeAll",  "level 50",   "level 0",  "level 30",
                                           "stopAll"};

TEST(DeferredAudio, WhatIsAskedWhileTheDeviceOpensWaitsForItInOrderAndHoldsNoOneUp) {
    SlowDevice device;
    DeferredAudio audio(device.open());
    askForEverything(audio);  // returns although the device is not there
    EXPECT_EQ(audio.backend(), nullptr);

    device.letOpen.set_value();
    // Waits up to 5 s for the worker. The log may be read only once the backend is there, because
    // until then the worker writes to it.
    for (int i = 0; i < 500 && !audio.backend(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_NE(audio.backend(), nullptr);
    EXPECT_EQ(device.log, kEverything);

    audio.play("c.wav");
    EXPECT_EQ(device.log.back(), "play c.wav") << "straight through once open";
}

TEST(DeferredAudio, ClosedBeforeTheDeviceOpenedItStillHandsOverEverything) {
    SlowDevice device;
    {
        DeferredAudio audio(device.open());
        askForEverything(audio);
        // Released before the scope ends; the opening would otherwise wait for ever. The log must
        // be complete when the destructor returns.
        device.letOpen.set_value();
    }
    EXPECT_EQ(device.log, kEverything);
}

}  // namespace
}  // namespace engine
