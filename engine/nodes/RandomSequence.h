#pragma once
// A small deterministic generator (xorshift32) for effects. The game's own draws come from
// lrand48, and particles must not take numbers out of that sequence.

#include <cstdint>

namespace engine {

class RandomSequence {
public:
    explicit RandomSequence(std::uint32_t seed = 0x2545F491u) : state_(seed ? seed : 1) {}

    std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Uniform in [-1, 1].
    float nextSigned() { return static_cast<float>(next() >> 8) / static_cast<float>(1u << 23) - 1.0f; }

private:
    std::uint32_t state_;
};

}  // namespace engine
