#pragma once
// What a result panel shows in the modes that score by count: the score in large digits in
// the middle, and below it the best in small digits beside "best:".

#include "engine/base/Color.h"

namespace engine {
class AtlasLabel;
class Label;
class Node;
}  // namespace engine

class ScorePanel {
public:
    // Adds the numbers to `panel`, placed relative to its lower-left corner.
    ScorePanel(engine::Node& panel, int score, int best, bool chinese);

    engine::AtlasLabel& score() const { return *score_; }
    engine::AtlasLabel& best() const { return *best_; }
    engine::Label& bestText() const { return *bestText_; }

    // Light panels draw the numbers and "best:" dark.
    void setColor(engine::Color3B colour);

    // A new record: the best line leaves the panel to the new-record badge.
    void hideBest();

private:
    engine::AtlasLabel* score_;
    engine::AtlasLabel* best_;
    engine::Label* bestText_;
};
