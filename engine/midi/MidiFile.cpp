#include "engine/midi/MidiFile.h"

#include <glib.h>
#include <smf.h>

#include <cstring>
#include <memory>

namespace engine::midi {
namespace {

std::uint32_t be32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}
int be16(const std::uint8_t* p) { return p[0] << 8 | p[1]; }

std::string at(std::size_t offset) { return " at byte " + std::to_string(offset); }

// A variable-length number of at most four bytes at t[i], or -1 when it runs past `t` or on.
long readNumber(std::span<const std::uint8_t> t, std::size_t& i) {
    long value = 0;
    for (int n = 0; n < 4; ++n) {
        if (i >= t.size()) return -1;
        const std::uint8_t c = t[i++];
        value = value << 7 | (c & 0x7f);
        if (!(c & 0x80)) return value;
    }
    return -1;
}

// Every event of a track, walked as the standard writes them: libsmf assumes a well-formed
// stream (a malformed one can trip its assertions), and the events are counted before it
// allocates one. `start` is the track's place in the file, for the messages.
bool checkTrack(std::span<const std::uint8_t> t, std::size_t start, int number, int& events, std::string& fault) {
    const std::string track = " in track " + std::to_string(number);
    std::uint8_t running = 0;  // the status a data byte runs on; none after a meta or system event
    for (std::size_t i = 0; i < t.size();) {
        if (++events > kMaxEvents) return fault = "more than " + std::to_string(kMaxEvents) + " events", false;
        if (readNumber(t, i) < 0) return fault = "a bad delta time" + track + at(start + i), false;
        if (i >= t.size()) return fault = "a truncated event" + track + at(start + i), false;
        const std::size_t eventAt = start + i;
        std::uint8_t status = t[i];
        if (status & 0x80) {
            ++i;
        } else if (running) {
            status = running;
        } else {
            return fault = (events == 1 ? "running status at the start of track " + std::to_string(number)
                                        : "a data byte with no status" + track + at(eventAt)),
                   false;
        }
        if (status < 0xf0) {
            running = status;
            const std::size_t data = (status & 0xe0) == 0xc0 ? 1 : 2;  // program and channel pressure take one
            if (t.size() - i < data) return fault = "a truncated event" + track + at(eventAt), false;
            for (std::size_t k = 0; k < data; ++k)
                if (t[i + k] & 0x80) return fault = "a status byte where data was due" + track + at(start + i + k), false;
            i += data;
            continue;
        }
        running = 0;
        if (status == 0xff) {
            if (i >= t.size() || (t[i] & 0x80)) return fault = "a bad meta event" + track + at(eventAt), false;
            const std::uint8_t type = t[i++];
            const long length = readNumber(t, i);
            if (length < 0 || static_cast<std::size_t>(length) > t.size() - i)
                return fault = "a meta event longer than its track" + track + at(eventAt), false;
            i += static_cast<std::size_t>(length);
            if (type == 0x2f) {
                if (i != t.size()) return fault = "events after the end of track " + std::to_string(number), false;
                return true;
            }
        } else if (status == 0xf7) {
            // An escaped or continued system exclusive message: rare in songs, and libsmf
            // aborts on one.
            return fault = "a system exclusive escape (F7)" + track + at(eventAt) + " is not supported", false;
        } else if (status == 0xf0) {
            const long length = readNumber(t, i);
            if (length < 0 || static_cast<std::size_t>(length) > t.size() - i)
                return fault = "a system exclusive event longer than its track" + track + at(eventAt), false;
            i += static_cast<std::size_t>(length);
        } else {
            return fault = "a status byte that no file may hold" + track + at(eventAt), false;
        }
    }
    return fault = "no end of track " + std::to_string(number), false;
}

// The header, and the chunks walked one by one, before libsmf sees the file: what a hostile
// file could make the library allocate or misread is refused here by name. True when the
// file's frame is sound; `fault` says what is wrong otherwise.
bool checkFrame(std::span<const std::uint8_t> b, std::string& fault) {
    if (b.size() > kMaxBytes) return fault = "larger than " + std::to_string(kMaxBytes / 1024) + " KiB", false;
    if (b.size() < 8 || std::memcmp(b.data(), "MThd", 4) != 0) return fault = "not a MIDI file", false;
    const std::uint32_t headerLength = be32(b.data() + 4);
    if (headerLength > b.size() - 8)
        return fault = "a header length of " + std::to_string(headerLength) + " bytes runs past the end of the file", false;
    // The standard's header is 6 bytes; libsmf reads no other (and leaks on one).
    if (headerLength != 6) return fault = "a header chunk of " + std::to_string(headerLength) + " bytes, not 6", false;
    const int format = be16(b.data() + 8), tracks = be16(b.data() + 10), division = be16(b.data() + 12);
    if (format == 2) return fault = "format 2 (independent sequences) is not supported", false;
    if (format > 2) return fault = "unknown format " + std::to_string(format), false;
    if (tracks == 0) return fault = "no tracks", false;
    if (tracks > kMaxTracks)
        return fault = std::to_string(tracks) + " tracks (at most " + std::to_string(kMaxTracks) + ")", false;
    if (format == 0 && tracks != 1) return fault = "format 0 with " + std::to_string(tracks) + " tracks", false;
    if (division & 0x8000) return fault = "SMPTE timing is not supported", false;
    if (division == 0) return fault = "zero pulses per quarter note", false;

    int found = 0, events = 0;
    for (std::size_t offset = 8 + headerLength; offset < b.size();) {
        if (b.size() - offset < 8) return fault = "a truncated chunk" + at(offset), false;
        const std::uint32_t length = be32(b.data() + offset + 4);
        if (length > b.size() - offset - 8)
            return fault = "a chunk length of " + std::to_string(length) + at(offset) + " runs past the end of the file", false;
        if (std::memcmp(b.data() + offset, "MTrk", 4) == 0 && ++found <= tracks &&
            !checkTrack(b.subspan(offset + 8, length), offset + 8, found, events, fault))
            return false;
        offset += 8 + length;
    }
    if (found < tracks)
        return fault = "the header names " + std::to_string(tracks) + " tracks but the file holds " + std::to_string(found),
               false;
    return true;
}

// libsmf says what it refuses through GLib's log; the first line of a load is its fault.
struct LibraryMessages {
    std::string first;
    GLogFunc previous = nullptr;
    LibraryMessages() { previous = g_log_set_default_handler(&keep, this); }
    ~LibraryMessages() { g_log_set_default_handler(previous, nullptr); }
    static void keep(const gchar*, GLogLevelFlags, const gchar* message, gpointer self) {
        auto* messages = static_cast<LibraryMessages*>(self);
        if (messages->first.empty() && message) messages->first = message;
    }
};

struct SmfDeleter {
    void operator()(smf_t* smf) const { smf_delete(smf); }
};

// The text of a meta event (FF type length text) as the file holds it.
std::string metaText(const smf_event_t& event) {
    const unsigned char* p = event.midi_buffer;
    const int n = event.midi_buffer_length;
    int i = 2, length = 0;
    for (int shift = 0; i < n && shift < 4; ++shift) {
        const unsigned char c = p[i++];
        length = length << 7 | (c & 0x7f);
        if (!(c & 0x80)) break;
    }
    if (length < 0 || length > n - i) length = n - i;
    return std::string(reinterpret_cast<const char*>(p + i), static_cast<std::size_t>(length));
}

}  // namespace

std::optional<File> parse(std::span<const std::uint8_t> bytes, std::string& fault) {
    if (!checkFrame(bytes, fault)) return std::nullopt;
    std::unique_ptr<smf_t, SmfDeleter> smf;
    {
        LibraryMessages messages;
        smf.reset(smf_load_from_memory(bytes.data(), static_cast<int>(bytes.size())));
        if (!smf) {
            fault = messages.first.empty() ? "not a readable MIDI file" : "unreadable: " + messages.first;
            return std::nullopt;
        }
    }
    File file;
    file.format = smf->format;
    for (int t = 1; t <= smf->number_of_tracks; ++t) {
        const smf_track_t* track = smf_get_track_by_number(smf.get(), t);
        Track& out = file.tracks.emplace_back();
        if (!track) continue;
        for (int e = 1; e <= track->number_of_events; ++e) {
            const smf_event_t* event = smf_track_get_event_by_number(track, e);
            if (!event || event->midi_buffer_length < 2) continue;
            const unsigned char* m = event->midi_buffer;
            if (m[0] == 0xff && m[1] == 0x03 && out.name.empty()) {
                out.name = metaText(*event);
            } else if ((m[0] & 0xf0) == 0x90 && event->midi_buffer_length >= 3 && m[2] > 0) {
                out.notes.push_back({event->time_pulses, (m[0] & 0x0f) + 1, m[1] & 0x7f});
            }
        }
    }
    return file;
}

}  // namespace engine::midi
