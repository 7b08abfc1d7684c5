#pragma once
// Decides how many fixed ticks are due. Game time follows real time: when drawing falls
// behind, the missed ticks are caught up, a bounded number at a time, so a slow frame never
// turns into a long burst of simulation.

#include <cstdint>

namespace engine {

class FrameClock {
public:
    static constexpr int kMaxCatchUp = 5;

    explicit FrameClock(double tickSeconds) : tick_(tickSeconds) {}

    void restart(double now) { next_ = now; }

    // Ticks to run now (0 to kMaxCatchUp).
    int due(double now) {
        int n = 0;
        while (now >= next_ && n < kMaxCatchUp) {
            next_ += tick_;
            ++n;
        }
        // Still far behind (a stall): drop the backlog rather than fast-forward.
        if (now - next_ > tick_ * kMaxCatchUp) next_ = now;
        return n;
    }

    // Seconds until the next tick is due (0 when it already is).
    double untilNext(double now) const { return next_ > now ? next_ - now : 0; }

private:
    double tick_;
    double next_ = 0;
};

}  // namespace engine
