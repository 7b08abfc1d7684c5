#include "framework/OneShot.h"

namespace {
// The game runs on one thread.
unsigned long handlesMade = 0;
}  // namespace

OneShot::OneShot(engine::Node& owner) : owner_(owner), name_("oneShot" + std::to_string(++handlesMade)) {}
