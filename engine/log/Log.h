#pragma once
// Two outputs. The developer log carries the game's own trace lines (on in debug builds, with
// --log, and always in the headless driver); it has no levels and never changes behaviour.
// Errors (a missing content file, a store that had to be kept aside) always reach stderr.

#include <functional>
#include <string>
#include <string_view>

namespace engine::log {

void setEnabled(bool on);
bool isEnabled();

// One developer log line (a newline is added).
void write(const char* format, ...) __attribute__((format(printf, 1, 2)));

// One error line, always written.
void error(const char* format, ...) __attribute__((format(printf, 1, 2)));

// An error line written only the first time `key` is seen in this process.
void errorOnce(const std::string& key, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Tests capture lines: while a sink is set it receives every line (developer lines only when
// enabled) instead of stderr. Pass nullptr to restore stderr. The sink gets the bare text;
// on stderr an error line starts with "error: ".
using Sink = std::function<void(std::string_view line)>;
void setSink(Sink sink);

}  // namespace engine::log
