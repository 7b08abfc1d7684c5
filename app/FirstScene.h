#pragma once
#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"

// The scene the game opens on.
engine::Ptr<engine::Scene> createFirstScene();
