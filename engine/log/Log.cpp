#include "engine/log/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <unordered_set>

namespace engine::log {
namespace {

// Everything the log remembers. The game is single-threaded, but the audio thread and the
// loading workers may report an error, so every access goes through the one mutex.
struct State {
    std::mutex mutex;
    std::optional<bool> enabled;  // unset until first asked: then the build and STACCATO_LOG decide
    Sink sink;
    std::unordered_set<std::string> seenErrorKeys;
};

// Never destroyed: a loading worker may still report an error while the program exits.
State& state() {
    static State* s = new State;
    return *s;
}

bool defaultEnabled() {
#ifdef STACCATO_DEBUG_LOG
    bool on = true;
#else
    bool on = false;
#endif
    if (const char* env = std::getenv("STACCATO_LOG")) {
        if (std::strcmp(env, "1") == 0) on = true;
        if (std::strcmp(env, "0") == 0) on = false;
    }
    return on;
}

// Caller holds the mutex.
bool enabledLocked(State& s) {
    if (!s.enabled) s.enabled = defaultEnabled();
    return *s.enabled;
}

std::string format(const char* fmt, va_list args) {
    char small[512];
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(small, sizeof small, fmt, copy);
    va_end(copy);
    if (n < 0) return fmt;  // a broken format still says where it came from
    if (static_cast<std::size_t>(n) < sizeof small) return std::string(small, static_cast<std::size_t>(n));
    std::string big(static_cast<std::size_t>(n), '\0');
    std::vsnprintf(big.data(), big.size() + 1, fmt, args);
    return big;
}

enum class Kind { developer, error };

// The sink sees the bare text; stderr gets one whole line per call (errors marked), written
// with a single fwrite so lines from two threads never interleave mid-line.
void emit(Kind kind, const std::string& text) {
    State& s = state();
    Sink sink;
    {
        std::lock_guard lock(s.mutex);
        if (kind == Kind::developer && !enabledLocked(s)) return;
        sink = s.sink;  // called outside the lock, so a sink may log in turn
    }
    if (sink) {
        // Sounds decode on worker threads: one line at a time reaches the sink, and a sink
        // that logs in turn may take the lock again.
        static std::recursive_mutex calling;
        std::lock_guard one(calling);
        sink(text);
        return;
    }
    std::string line = kind == Kind::error ? "error: " + text : text;
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace

void setEnabled(bool on) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.enabled = on;
}

bool isEnabled() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return enabledLocked(s);
}

void write(const char* fmt, ...) {
    if (!isEnabled()) return;  // skip the formatting when nobody will read it
    va_list args;
    va_start(args, fmt);
    const std::string text = format(fmt, args);
    va_end(args);
    emit(Kind::developer, text);
}

void error(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    const std::string text = format(fmt, args);
    va_end(args);
    emit(Kind::error, text);
}

void errorOnce(const std::string& key, const char* fmt, ...) {
    {
        State& s = state();
        std::lock_guard lock(s.mutex);
        if (!s.seenErrorKeys.insert(key).second) return;
    }
    va_list args;
    va_start(args, fmt);
    const std::string text = format(fmt, args);
    va_end(args);
    emit(Kind::error, text);
}

void setSink(Sink sink) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.sink = std::move(sink);
}

}  // namespace engine::log
