#pragma once
#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"

// The menu scene that a result panel's main-menu button opens.
engine::Ptr<engine::Scene> createMenuScene();
