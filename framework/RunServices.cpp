/*
 * Gathers a run's services from the host's single instances; audio stays null when the director
 * has none.
 */
#include "framework/RunServices.h"

#include "engine/scene/Director.h"
#include "framework/RecordReplays.h"

RunServices RunServices::ofHost() {
    engine::Director& director = engine::Director::instance();
    return {.store = &director.store(), .audio = director.hasAudio() ? &director.audio() : nullptr,
            .replays = &RecordReplays::ofHost()};
}
