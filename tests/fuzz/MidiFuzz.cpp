// MIDI file bytes (the player's own songs), read as an import reads them.

#include <cstdint>
#include <string>

#include "engine/midi/MidiFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string fault;
    if (const auto file = engine::midi::parse({data, size}, fault))
        for (const auto& track : file->tracks)
            for (const auto& note : track.notes)
                if (note.key < 0 || note.key > 127 || note.channel < 1 || note.channel > 16 || note.pulses < 0)
                    __builtin_trap();
    return 0;
}
