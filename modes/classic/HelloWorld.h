#pragma once
// Classic: tap fifty dark tiles as fast as you can; the clock starts with the first tap and
// the lowest time is the record.

#include "framework/RestingBoardLayer.h"

class HelloWorld : public RestingBoardLayer {
public:
    static engine::Ptr<engine::Scene> scene() { return sceneWith<HelloWorld>(); }
    HelloWorld();

protected:
    engine::Ptr<engine::Scene> freshScene() const override { return scene(); }
};
