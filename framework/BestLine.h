#pragma once
// The line under a result on every panel: "best:" (最佳:) and the record beside it.
//
// Its pieces stand at fixed places around the record's middle, so only the widths of the
// figures decide whether "best:" and a record past a minute ("9:59.87"") keep apart. The
// line is set in Arial's narrow cut: the pieces then meet as one line would set them, the
// colon and the mark two gaps wide, and "best:" keeps a space before the record.

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

inline const std::string kBestLineFont = "ArialNarrow";
inline constexpr float kBestLineSize = 60;

// The "best:" text of a panel, centred at `at`.
engine::Label* addBestText(engine::Node& panel, bool chinese, engine::Vec2 at,
                           engine::Color3B colour = {255, 255, 255});
