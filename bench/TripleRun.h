#pragma once
// A started Triple board, three tiles a row on nine rows, and its player.

#include <vector>

#include "bench/ScrollingRun.h"
#include "modes/triple/Triple.h"

// Its player taps every dark tile of the lowest row as it shows, one finger each: the
// partners lie under the leader, which the single-finger player of the other benches skips.
template <>
inline void ScrollingRun<Triple>::move() {
    ++played;
    std::vector<engine::TouchDispatcher::Point> fingers;
    for (const auto& tile : lowestDarkRow()) fingers.push_back({++touch, middleOf(*tile)});
    if (fingers.empty()) return;
    engine::Director::instance().touches().began(fingers);
    engine::Director::instance().touches().ended(fingers);
}
