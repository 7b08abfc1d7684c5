#pragma once
// Standard MIDI Files, formats 0 and 1 timed in pulses per quarter note: the notes each track
// starts, and its name. A file is untrusted input: it is refused, with the fault in a few
// words, before anything is allocated by what it claims.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine::midi {

// Bounds on what a file may hold. A song of a few thousand notes is a few tens of kilobytes.
inline constexpr std::size_t kMaxBytes = 512 * 1024;
inline constexpr int kMaxTracks = 256;
inline constexpr int kMaxEvents = 200000;

struct NoteOn {
    int pulses;   // from the start of the file
    int channel;  // 1 to 16
    int key;      // 0 to 127
};

struct Track {
    std::string name;  // the first track-name event's text, as the file has it (any bytes)
    std::vector<NoteOn> notes;
};

struct File {
    int format = 0;
    std::vector<Track> tracks;  // in the file's order
};

// The notes of the file in `bytes`, or nullopt with `fault` set ("a truncated chunk at byte
// 90", "SMPTE timing is not supported", ...). Writes nothing to the log.
std::optional<File> parse(std::span<const std::uint8_t> bytes, std::string& fault);

}  // namespace engine::midi
