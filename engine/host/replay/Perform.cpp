/*
 * Carries out one command on the director's input, the application, the store or the session's
 * settings, and answers with an empty string or a reason. It keeps no state and uses names and
 * numbers as parseCommand left them. Tick is refused here as "not an input", because Driver and
 * Playback each handle it before calling.
 */
#include "engine/host/replay/Perform.h"

#include <charconv>

#include "engine/host/Application.h"
#include "engine/host/replay/RecordingSession.h"
#include "engine/input/HostInput.h"
#include "engine/scene/Director.h"
#include "engine/store/Store.h"
#include "engine/system/Language.h"
#include "engine/system/Random.h"

namespace engine::replay {
namespace {

// The conversions are not checked, so the text must already read as its type, which parseCommand
// sees to. Text with no number in it would be stored as 0.
void write(Store& store, const Command& c) {
    if (c.type == "bool") {
        store.writeBool(c.name, c.value == "true");
    } else if (c.type == "int") {
        int v = 0;
        std::from_chars(c.value.data(), c.value.data() + c.value.size(), v);
        store.writeInt(c.name, v);
    } else {
        float v = 0;
        std::from_chars(c.value.data(), c.value.data() + c.value.size(), v);
        store.writeFloat(c.name, v);
    }
}

}  // namespace

std::string perform(const Command& c, Application& app, Store& store) {
    using Kind = Command::Kind;
    HostInput& input = Director::instance().input();
    const TouchDispatcher::Point point{c.id, c.at};
    switch (c.kind) {
        case Kind::Down:
        case Kind::Tap:
            // A refused touch returns before touchEnded, so a tap does not end a touch that never
            // began.
            if (!input.touchBegan(point))
                return "too many touches down at once (at most " + std::to_string(HostInput::kMaxTouchesDown) + ")";
            if (c.kind == Kind::Tap) input.touchEnded(point);
            return {};
        case Kind::Move: input.touchMoved(point); return {};
        case Kind::Up: input.touchEnded(point); return {};
        case Kind::Key: input.key(c.name, true); return {};
        case Kind::KeyUp: input.key(c.name, false); return {};
        case Kind::Pad: input.pad(c.name, true); return {};
        case Kind::PadUp: input.pad(c.name, false); return {};
        case Kind::Background:
            // Input is told first on the way out and last on the way back, so its time in the
            // background encloses the application's.
            input.enteringBackground();
            app.enteredBackground();
            return {};
        case Kind::Foreground:
            app.willEnterForeground();
            input.enteredForeground();
            return {};
        case Kind::Unfocus: input.focusLost(); return {};
        case Kind::StoreWrite: write(store, c); return {};
        case Kind::Seed: system::setSessionSeed(c.number); return {};
        case Kind::Lang: system::setLanguageOverride(c.name); return {};
        case Kind::Mode: return {};    // checked before the session started
        case Kind::Record: return {};  // what the replay reaches, checked against the store at start-up
        case Kind::Start: startIn(c.name); return {};
        // parseCommand keeps the number between 0 and 2^48 - 1, so the cast meets no negative
        // value.
        case Kind::Random: system::setRandomState(static_cast<unsigned long long>(c.number)); return {};
        default: return "not an input";
    }
}

}  // namespace engine::replay
