// Cost of a started Triple board, three tiles a row on nine rows: one scroll tick, with and
// without its software-drawn frame, fresh and after a long run, beside Arcade's figures.
#include <string>
#include <vector>

#include "bench/ScrollingRun.h"
#include "modes/triple/Mode14.h"

// Its player taps every dark tile of the lowest row as it shows, one finger each: the
// partners lie under the leader, which the single-finger player of the other benches skips.
template <>
void ScrollingRun<Mode14>::move() {
    ++played;
    const engine::Node* lowest = nullptr;
    for (const auto& n : layer().children())
        if (n->tag() == 0 && n->zOrder() <= 1 && std::string(n->kind()) == "color" && (!lowest || n->y() < lowest->y()))
            lowest = n.get();
    if (!lowest || lowest->y() + lowest->contentSize().height / 2 >= 1136) return;
    std::vector<engine::TouchDispatcher::Point> fingers;
    for (const auto& n : layer().children())
        if (n->tag() == 0 && n->zOrder() <= 1 && std::string(n->kind()) == "color" && n->y() == lowest->y())
            fingers.push_back({++touch, n->position() + engine::Vec2(n->contentSize().width / 2, n->contentSize().height / 2)});
    engine::Director::instance().touches().began(fingers);
    engine::Director::instance().touches().ended(fingers);
}

namespace {

void BM_TripleTickAndSoftwareFrame(benchmark::State& state) { scrollingTick<Mode14, true>(state); }
BENCHMARK(BM_TripleTickAndSoftwareFrame)->Arg(0)->Arg(3000)->Unit(benchmark::kMicrosecond);

void BM_TripleTickAlone(benchmark::State& state) { scrollingTick<Mode14, false>(state); }
BENCHMARK(BM_TripleTickAlone)->Arg(0)->Arg(3000)->Iterations(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
