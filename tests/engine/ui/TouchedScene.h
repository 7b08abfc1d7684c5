/*
 * Gives touch tests a headless host and a running scene, and turns down, move, up and tap into
 * events for the director's dispatcher. They all use touch id 1, so an up() belongs to the down()
 * before it.
 */
#pragma once
// A running scene with the game's content, touched by one finger at design coordinates.

#include <gtest/gtest.h>

#include "engine/host/headless/HeadlessHost.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {

class TouchedScene : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host);
        host->setContentFolder(STACCATO_RESOURCES_DIR);
        scene = Scene::create();
        Director::instance().runWithScene(scene.get());
    }
    static void down(float x, float y) { Director::instance().touches().began({{1, {x, y}}}); }
    static void move(float x, float y) { Director::instance().touches().moved({{1, {x, y}}}); }
    static void up(float x, float y) { Director::instance().touches().ended({{1, {x, y}}}); }
    static void tap(float x, float y) { down(x, y); up(x, y); }

    // Built before SetUp() runs and declared before the scene, so the fixture lets go of its scene
    // first.
    std::unique_ptr<HeadlessHost> host = HeadlessHost::open({640, 1136});
    Ptr<Scene> scene;
};

}  // namespace engine
