#pragma once
// What the game tells the engine before anything starts: its window title, its name (the
// program's, and that of its data and content folders), its version, desktop id and icon, and
// the size its screens are drawn at.

#include "app/Identity.h"
#include "engine/host/HostConfig.h"
#include "framework/ModeNames.h"
#include "framework/StoredKeys.h"

inline engine::HostConfig gameConfig() {
    return {.title = "Staccato",
            .name = "staccato",
            .version = releaseVersion(),
            .appId = desktopId(),
            .icon = windowIcon(),
            .designSize = {640, 1136},
            .modes = modeNames(),
            .keyType = keys::typeOf,
            .moreUsage = "\n  staccato --import-song FILE.mid [--title TEXT] [--track N] [--data DIR]\n"
                         "     makes a MIDI file's melody a song of your own, for the settings page's Song row\n"};
}
