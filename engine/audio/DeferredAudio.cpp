/*
 * Turns each Audio request into a closure that runs at once on the opened backend or, before that,
 * joins a queue. The worker drains the queue in batches until it finds it empty, then publishes
 * the backend. The mutex covers both queueing and publishing, so no request falls between them.
 */
#include "engine/audio/DeferredAudio.h"

namespace engine {

DeferredAudio::DeferredAudio(Open open) : worker_([this, open = std::move(open)] { openAndCatchUp(open); }) {}

DeferredAudio::~DeferredAudio() { worker_.join(); }

void DeferredAudio::openAndCatchUp(const Open& open) {
    std::unique_ptr<Audio> audio = open();
    for (;;) {
        std::vector<Call> calls;
        {
            std::lock_guard lock(mutex_);
            if (waiting_.empty()) {
                backend_ = std::move(audio);
                ready_.store(backend_.get(), std::memory_order_release);
                return;
            }
            // Leaves waiting_ empty, so requests made while this batch runs form the next one and
            // keep their order.
            calls.swap(waiting_);
        }
        // Outside the lock: a note waiting for its decoding holds up no one asking meanwhile.
        for (const Call& call : calls) call(*audio);
    }
}

void DeferredAudio::forward(Call call) {
    {
        std::lock_guard lock(mutex_);
        // Checked again under the lock: the worker may have published since call() looked, and
        // nothing would drain a request queued after that.
        if (!ready_.load(std::memory_order_acquire)) {
            waiting_.push_back(std::move(call));
            return;
        }
    }
    call(*backend());
}

// Once open, each call goes straight through: a tap costs what it did without the queue.
template <class F>
void DeferredAudio::call(F f) {
    if (Audio* audio = backend()) return f(*audio);
    forward(std::move(f));
}

void DeferredAudio::preload(const std::string& name) {
    // The name is captured by copy because the closure may run after the caller's string is gone.
    call([name](Audio& audio) { audio.preload(name); });
}
void DeferredAudio::play(const std::string& name) {
    call([name](Audio& audio) { audio.play(name); });
}
void DeferredAudio::pauseAll() {
    call([](Audio& audio) { audio.pauseAll(); });
}
void DeferredAudio::resumeAll() {
    call([](Audio& audio) { audio.resumeAll(); });
}
void DeferredAudio::pauseMusic() {
    call([](Audio& audio) { audio.pauseMusic(); });
}
void DeferredAudio::resumeMusic() {
    call([](Audio& audio) { audio.resumeMusic(); });
}
void DeferredAudio::levelChanged(float level) {
    call([level](Audio& audio) { audio.setVolume(level); });
}
void DeferredAudio::stopAll() {
    call([](Audio& audio) { audio.stopAll(); });
}

}  // namespace engine
