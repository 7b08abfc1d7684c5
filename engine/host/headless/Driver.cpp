/*
 * Takes one command a line, asks the session rules whether it may come now, then either answers it
 * here or hands it to replay::perform. The game is launched late, by the first command that needs
 * it, so a seed, a language or stored values given earlier are in place by then. Answers go to
 * `out`, flushed line by line; a refused line is reported on `err` and the run goes on.
 */
#include "engine/host/headless/Driver.h"

#include <istream>
#include <ostream>

#include "engine/audio/headless/HeadlessAudio.h"
#include "engine/base/Json.h"
#include "engine/host/headless/SceneDump.h"
#include "engine/host/replay/Command.h"
#include "engine/host/replay/Lines.h"
#include "engine/host/replay/Perform.h"
#include "engine/host/replay/RecordingSession.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/Store.h"

namespace engine {

using replay::Command;

// `rules_` is built from `launched_`, so `launched_` must stay declared before it in the class:
// members are initialized in that order.
Driver::Driver(Application& app, HeadlessAudio& audio, Renderer& renderer, Store& store, Launch launch,
               std::vector<std::string> modes, replay::KeyTypes keyTypes)
    : app_(app),
      audio_(audio),
      renderer_(renderer),
      store_(store),
      launched_(launch == Launch::Done),
      rules_(std::move(modes), launched_, std::move(keyTypes)) {}

bool Driver::run(std::istream& in, std::ostream& out, std::ostream& err) {
    // Blank lines and comments are counted too, so the numbers in `err` match the input.
    int number = 0;
    for (std::optional<std::string> line; (line = replay::nextLine(in));)
        if (!execute(*line, ++number, out, err)) break;
    return !launchFailed_;
}

bool Driver::execute(const std::string& line, int number, std::ostream& out, std::ostream& err) {
    // Returns true because a refused line does not end the run; false is kept for that.
    auto fail = [&](const std::string& why) {
        err << "line " << number << ": " << why << '\n';
        return true;
    };
    std::string why;
    const std::optional<Command> parsed = replay::parseCommand(line, why);
    if (!parsed) return why.empty() ? true : fail(why);
    const Command& c = *parsed;
    if (why = rules_.admit(c); !why.empty()) return fail(why);

    Director& director = Director::instance();
    // Marked as launched before the attempt, so a failed launch is not tried again.
    if (c.needsGame() && !launched_) {
        launched_ = true;
        if (!replay::launch(app_)) {
            launchFailed_ = true;
            err << "line " << number << ": the game did not start\n";
            return false;
        }
    }

    using Kind = Command::Kind;
    switch (c.kind) {
        case Kind::Quit: return false;
        // `tick 0` runs no tick but still launches the game.
        case Kind::Tick:
            for (long i = 0; i < c.number; ++i) director.tick();
            return true;
        case Kind::Shot: {
            director.drawFrame();
            auto frame = renderer_.readFrame();
            if (!frame || !frame->savePng(c.name)) fail("cannot write " + c.name);
            return true;
        }
        case Kind::Dump: {
            Scene* scene = director.runningScene();
            out << (scene ? dumpScene(*scene) : "null") << std::endl;
            return true;
        }
        case Kind::Sounds: {
            std::string list = "[";
            for (const auto& name : audio_.takePlayed()) {
                // A length over 1 means a name already follows the bracket and needs a comma.
                if (list.size() > 1) list += ',';
                list += json::quoted(name);
            }
            out << list << ']' << std::endl;
            return true;
        }
        case Kind::StoreRead: {
            auto value = store_.readAsText(c.name);
            out << (value ? *value : "(none)") << std::endl;
            return true;
        }
        default:
            if (why = replay::perform(c, app_, store_); !why.empty()) fail(why);
            // Escape on the title page ends the game.
            return !director.quitRequested();
    }
}

}  // namespace engine
