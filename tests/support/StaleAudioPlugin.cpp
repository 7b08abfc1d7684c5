// An audio plugin left from another build: the entry is there, its table is of another version.
#include "engine/audio/sdl/MixerPlugin.h"

extern "C" __attribute__((visibility("default"))) const engine::MixerPlugin* staccato_mixer_plugin() {
    static const engine::MixerPlugin stale = [] {
        engine::MixerPlugin table{};
        table.version = engine::kMixerPluginVersion + 1;
        return table;
    }();
    return &stale;
}
