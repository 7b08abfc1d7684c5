/*
 * Gives each test a freshly reset director running an empty scene, and resets it again afterwards
 * so nothing carries over.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

// A running scene on a director with nothing else pending.
class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::instance().reset();
        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene.get());
    }
    void TearDown() override { engine::Director::instance().reset(); }

    static void ticks(int n) {
        for (int i = 0; i < n; ++i) engine::Director::instance().tick();
    }

    // A reference beside the director's own; tests that count references must drop it first.
    engine::Ptr<engine::Scene> scene;
};
