#pragma once
// Standard MIDI Files written byte by byte, for the tests of the import and the fuzz corpus.

#include <cstdint>
#include <string>
#include <vector>

namespace midi_bytes {

using Bytes = std::vector<std::uint8_t>;

inline void append(Bytes& to, const Bytes& more) { to.insert(to.end(), more.begin(), more.end()); }

inline Bytes be(std::uint32_t v, int width) {
    Bytes out;
    for (int i = width - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return out;
}

// A variable-length quantity.
inline Bytes vlq(std::uint32_t n) {
    Bytes out{static_cast<std::uint8_t>(n & 0x7f)};
    while (n >>= 7) out.insert(out.begin(), static_cast<std::uint8_t>((n & 0x7f) | 0x80));
    return out;
}

struct Note {
    int key;
    int channel = 1;   // 1 to 16
    int after = 0;     // pulses after the previous note ends (0: at once)
    int length = 96;   // 0: a note that starts with the next (a chord)
};

// A track's events: its name, then each note on and off, then the end of track.
inline Bytes trackEvents(const std::vector<Note>& notes, const std::string& name = "") {
    Bytes e;
    if (!name.empty()) {
        append(e, {0x00, 0xff, 0x03});
        append(e, vlq(static_cast<std::uint32_t>(name.size())));
        e.insert(e.end(), name.begin(), name.end());
    }
    std::vector<Note> held;
    for (const Note& n : notes) {
        const auto status = static_cast<std::uint8_t>(n.channel - 1);
        append(e, vlq(static_cast<std::uint32_t>(n.after)));
        append(e, {static_cast<std::uint8_t>(0x90 | status), static_cast<std::uint8_t>(n.key), 100});
        held.push_back(n);
        if (n.length == 0) continue;
        for (std::size_t i = 0; i < held.size(); ++i) {
            append(e, vlq(i == 0 ? static_cast<std::uint32_t>(n.length) : 0));
            append(e, {static_cast<std::uint8_t>(0x80 | (held[i].channel - 1)), static_cast<std::uint8_t>(held[i].key), 0});
        }
        held.clear();
    }
    append(e, {0x00, 0xff, 0x2f, 0x00});
    return e;
}

inline Bytes chunk(const char* id, const Bytes& body) {
    Bytes out(id, id + 4);
    append(out, be(static_cast<std::uint32_t>(body.size()), 4));
    append(out, body);
    return out;
}

inline Bytes header(int format, int tracks, int division = 96) {
    Bytes body = be(static_cast<std::uint32_t>(format), 2);
    append(body, be(static_cast<std::uint32_t>(tracks), 2));
    append(body, be(static_cast<std::uint32_t>(division), 2));
    return chunk("MThd", body);
}

// A whole file: format 0 for one track, else format 1.
inline Bytes file(const std::vector<Bytes>& tracks) {
    Bytes out = header(tracks.size() == 1 ? 0 : 1, static_cast<int>(tracks.size()));
    for (const Bytes& t : tracks) append(out, chunk("MTrk", t));
    return out;
}

}  // namespace midi_bytes
