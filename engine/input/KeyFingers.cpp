#include "engine/input/KeyFingers.h"

#include <cctype>
#include <vector>

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {
TouchDispatcher& touches() { return Director::instance().touches(); }

// The gestures finish in the call that starts them, so one id serves them all.
constexpr int kGestureId = KeyFingers::kFirstId;
}  // namespace

int KeyFingers::idOf(const Key& key) {
    // One id per key name for the life of the program, whichever layer presses it.
    static std::map<std::string, int> ids;
    std::string name;
    for (char c : key.name()) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto [it, added] = ids.try_emplace(name, kGestureId + 1 + static_cast<int>(ids.size()));
    return it->second;
}

void KeyFingers::press(const Key& key, Vec2 at) {
    const int id = idOf(key);
    if (!down_.try_emplace(id, at).second) return;
    touches().began({{id, at}});
}

void KeyFingers::release(const Key& key) {
    const auto it = down_.find(idOf(key));
    if (it == down_.end()) return;
    const auto [id, at] = *it;
    down_.erase(it);
    touches().ended({{id, at}});
}

void KeyFingers::tap(Vec2 at) {
    touches().began({{kGestureId, at}});
    touches().ended({{kGestureId, at}});
}

void KeyFingers::swipe(Vec2 from, Vec2 to) {
    touches().began({{kGestureId, from}});
    touches().moved({{kGestureId, to}});
    touches().ended({{kGestureId, to}});
}

}  // namespace engine
