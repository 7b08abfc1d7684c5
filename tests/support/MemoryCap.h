#pragma once
// Runs that feed the loaders hostile files cap their own memory, so a loader that stops
// bounding what it allocates fails its test instead of taking the machine with it.
//
// The cap is an address-space limit. AddressSanitizer reserves terabytes of shadow space up
// front and cannot run under one; its builds are capped by its own allocator options instead
// (max_allocation_size_mb and hard_rss_limit_mb, set by `make test` and by libFuzzer's
// -rss_limit_mb in `make fuzz`).

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define STACCATO_HAS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STACCATO_HAS_ASAN 1
#endif
#endif

inline constexpr std::size_t hostileFileMemory = std::size_t{1} << 30;

inline void capMemory(std::size_t bytes = hostileFileMemory) {
#ifndef STACCATO_HAS_ASAN
    const rlimit limit{bytes, bytes};
    setrlimit(RLIMIT_AS, &limit);
#else
    (void)bytes;
#endif
}

// A capped run is a death test. A plain fork would copy the process while a worker of the
// game's pool may hold a lock; the run gets a freshly started process of its own instead.
inline void capInFreshProcess() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
