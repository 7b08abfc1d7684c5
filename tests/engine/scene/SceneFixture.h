/*
 * Opens a headless host, starts a new scene on the shared director before each test, and lets
 * tests advance time one tick at a time.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/host/headless/HeadlessHost.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

// A running scene of 640 x 1136 on a director with nothing else pending.
class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host);
        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene.get());
    }

    static void ticks(int n) {
        for (int i = 0; i < n; ++i) engine::Director::instance().tick();
    }

    // Declared before the scene, so it is destroyed after it.
    std::unique_ptr<engine::HeadlessHost> host = engine::HeadlessHost::open({640, 1136});
    engine::Ptr<engine::Scene> scene;
};
