#pragma once
// What a run takes from the game's host, handed to it by whoever builds its scene: the store
// its record lives in, the sound it plays, and who keeps the replays of records. A test hands
// in its own.

namespace engine {
class Audio;
class Store;
}  // namespace engine

class RecordReplays;

struct RunServices {
    engine::Store* store = nullptr;
    engine::Audio* audio = nullptr;
    RecordReplays* replays = nullptr;  // none: no replay is kept; else it outlives the run

    // The director's store and sound, and the replays the host's step end keeps.
    static RunServices ofHost();
};
