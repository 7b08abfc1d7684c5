#pragma once
// A scene to go to, made when it is needed: how a screen names the screens it leaves for
// without including them (the menu and the screens it opens would include each other).

#include <functional>

#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"

using SceneFactory = std::function<engine::Ptr<engine::Scene>()>;
