#pragma once
// Sound whose backend is opened on a worker thread, so that the window and the first scene
// need not wait for the audio device (failing to find one can take a tenth of a second).
// Whatever the game asks for before the backend is there waits in a queue, in order, and
// reaches it as soon as it opens: preloads, pauses and effects alike, so a tap's note is late
// then but never lost. Asking never blocks on the device.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/Audio.h"

namespace engine {

class DeferredAudio : public Audio {
public:
    using Open = std::function<std::unique_ptr<Audio>()>;

    // Starts `open` on a worker thread and returns at once. It must give a backend (a silent
    // one when there is no device).
    explicit DeferredAudio(Open open);
    // Waits for the opening; what was queued has reached the backend by then.
    ~DeferredAudio() override;
    DeferredAudio(const DeferredAudio&) = delete;
    DeferredAudio& operator=(const DeferredAudio&) = delete;

    void preload(const std::string& name) override;
    void play(const std::string& name) override;
    void pauseAll() override;
    void resumeAll() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopAll() override;

    // The backend once it is open and has caught up with the queue; null until then.
    Audio* backend() const { return ready_.load(std::memory_order_acquire); }

protected:
    void levelChanged(float level) override;

private:
    using Call = std::function<void(Audio&)>;
    template <class F>
    void call(F f);
    void forward(Call call);
    void openAndCatchUp(const Open& open);

    std::mutex mutex_;
    std::vector<Call> waiting_;  // in the order asked
    std::unique_ptr<Audio> backend_;
    // Set once the queue is empty: from then on only the game's thread touches the backend,
    // and before it only the worker did.
    std::atomic<Audio*> ready_{nullptr};
    std::thread worker_;  // last, so that it starts once the rest is there
};

}  // namespace engine
