/*
 * Ties a branch's held state to an object's lifetime, with one count shared by all holds deciding
 * when sound pauses and resumes.
 */
#include "engine/scene/Hold.h"

#include "engine/audio/Audio.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
int& holds() {
    static int count = 0;
    return count;
}
}  // namespace

Hold::Hold(Node& branch) : branch_(&branch) {
    Director& director = Director::instance();
    director.touches().cancelAll();
    director.keys().releaseAll();
    branch.setHeld(true);
    // With overlapping holds, only the step from 0 to 1 pauses the sound.
    if (holds()++ == 0 && director.hasAudio()) director.audio().pauseAll();
}

Hold::~Hold() {
    branch_->setHeld(false);
    if (--holds() == 0 && Director::instance().hasAudio()) Director::instance().audio().resumeAll();
}

bool Hold::anyHeld() { return holds() > 0; }

}  // namespace engine
