#include "engine/system/Clock.h"

#include <sys/time.h>

namespace engine::system {
namespace {

timeval now() {
    timeval tv{};
    gettimeofday(&tv, nullptr);
    return tv;
}

}  // namespace

std::int64_t millisecondsSinceEpoch() {
    const timeval tv = now();
    return static_cast<std::int64_t>(tv.tv_sec) * 1000 + tv.tv_usec / 1000;
}

std::int64_t microsecondsSinceEpoch() {
    const timeval tv = now();
    return static_cast<std::int64_t>(tv.tv_sec) * 1000000 + tv.tv_usec;
}

std::int64_t microsecondsOfDay() {
    const timeval tv = now();
    const time_t seconds = tv.tv_sec;
    std::tm local{};
    localtime_r(&seconds, &local);
    const std::int64_t secondsOfDay = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    return secondsOfDay * 1000000 + tv.tv_usec;
}

std::tm localTimeNow() {
    // From gettimeofday like the others: time() reads a coarser clock that can lag by a tick.
    const time_t seconds = now().tv_sec;
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

}  // namespace engine::system
