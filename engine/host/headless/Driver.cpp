#include "engine/host/headless/Driver.h"

#include <SDL.h>

#include <charconv>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

#include "engine/audio/headless/HeadlessAudio.h"
#include "engine/base/Json.h"
#include "engine/host/Application.h"
#include "engine/host/headless/SceneDump.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/Store.h"

namespace engine {

namespace {

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

template <class T>
bool parse(const std::string& s, T& value) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

void Driver::run(std::istream& in, std::ostream& out, std::ostream& err) {
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!execute(line, number, out, err)) return;
    }
}

bool Driver::execute(const std::string& line, int number, std::ostream& out, std::ostream& err) {
    const auto w = words(line);
    if (w.empty() || w[0][0] == '#') return true;
    const std::string& cmd = w[0];
    auto fail = [&](const std::string& why) { err << "line " << number << ": " << why << '\n'; };
    Director& director = Director::instance();

    if (cmd == "quit") return false;

    if (cmd == "tick") {
        long n = 0;
        if (w.size() != 2 || !parse(w[1], n) || n < 0) return fail("usage: tick N"), true;
        for (long i = 0; i < n; ++i) director.tick();
        return true;
    }

    if (cmd == "down" || cmd == "move" || cmd == "up" || cmd == "tap") {
        float x = 0, y = 0;
        int id = 0;
        const bool withId = cmd != "tap" && w.size() == 4;
        if ((w.size() != 3 && !withId) || !parse(w[1], x) || !parse(w[2], y) || (withId && !parse(w[3], id)))
            return fail(cmd == "tap" ? "usage: tap X Y" : "usage: " + cmd + " X Y [ID]"), true;
        const std::vector<TouchDispatcher::Point> p{{id, {x, y}}};
        auto& touches = director.touches();
        if (cmd == "down" || cmd == "tap") touches.began(p);
        if (cmd == "move") touches.moved(p);
        if (cmd == "up" || cmd == "tap") touches.ended(p);
        return true;
    }

    if (cmd == "key" || cmd == "keyup") {
        // Every word after the command: some names have a space ("Keypad Enter").
        std::string given;
        for (std::size_t i = 1; i < w.size(); ++i) given += (i > 1 ? " " : "") + w[i];
        const SDL_Keycode code = SDL_GetKeyFromName(given.c_str());
        if (given.empty() || code == SDLK_UNKNOWN) return fail("usage: " + cmd + " NAME (an SDL key name)"), true;
        const std::string name = SDL_GetKeyName(code);
        if (cmd == "key") director.keys().down(name);
        else director.keys().up(name);
        return !director.quitRequested();
    }

    if (cmd == "shot") {
        if (w.size() != 2) return fail("usage: shot FILE"), true;
        director.drawFrame();
        auto frame = renderer_.readFrame();
        if (!frame || !frame->savePng(w[1])) fail("cannot write " + w[1]);
        return true;
    }

    if (cmd == "dump") {
        if (w.size() != 1) return fail("usage: dump"), true;
        Scene* scene = director.runningScene();
        out << (scene ? dumpScene(*scene) : "null") << std::endl;
        return true;
    }

    if (cmd == "sounds") {
        if (w.size() != 1) return fail("usage: sounds"), true;
        std::string list = "[";
        for (const auto& name : audio_.takePlayed()) list += (list.size() > 1 ? "," : "") + json::quoted(name);
        out << list << ']' << std::endl;
        return true;
    }

    if (cmd == "background" || cmd == "foreground") {
        if (w.size() != 1) return fail("usage: " + cmd), true;
        if (cmd == "background") app_.enteredBackground();
        else app_.willEnterForeground();
        return true;
    }

    if (cmd == "store") {
        if (w.size() != 2) return fail("usage: store KEY"), true;
        auto value = store_.readAsText(w[1]);
        out << (value ? *value : "(none)") << std::endl;
        return true;
    }

    fail("unknown command '" + cmd + "'");
    return true;
}

}  // namespace engine
