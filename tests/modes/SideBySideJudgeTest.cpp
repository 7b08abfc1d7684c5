// Boards whose tiles lie side by side: a tap on a tile scores that tile even where a
// neighbour's margin reaches over it; a tap on white within reach of two still goes to the
// first in the board's order, the lower one.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "modes/amazing/Amazing.h"
#include "modes/double/Double.h"
#include "modes/triple/Triple.h"
#include "tests/modes/MultiTileFixture.h"

using namespace engine;

namespace {

struct Board {
    const char* name;
    std::function<Ptr<Scene>()> scene;
    int columns, rowsOnScreen;
    bool diagonal;  // the neighbours looked for: in rows one above the other, else in one row
};
void PrintTo(const Board& b, std::ostream* os) { *os << b.name; }

class SideBySide : public MultiTileFixture, public ::testing::WithParamInterface<Board> {
protected:
    float tileW() const { return W / static_cast<float>(GetParam().columns); }
    float tileH() const { return H / static_cast<float>(GetParam().rowsOnScreen); }
    std::vector<Node*> tiles() const {
        std::vector<Node*> out;
        for (Node* t : liveTiles())
            if (std::abs(t->contentSize().width - tileW()) < 0.5f && t->y() + tileH() < H) out.push_back(t);
        return out;
    }
    void openBoard(long n) {
        seed(n);
        open(GetParam().scene());
        ticks(1);
    }
    // A seed whose fresh board has two neighbouring tiles, and their indices (the lower or
    // left one first).
    std::pair<long, std::pair<std::size_t, std::size_t>> neighbours() {
        for (long n = 1; n < 100; ++n) {
            openBoard(n);
            const std::vector<Node*> t = tiles();
            for (std::size_t a = 0; a < t.size(); ++a)
                for (std::size_t b = 0; b < t.size(); ++b) {
                    const float dx = t[b]->x() - t[a]->x(), dy = t[b]->y() - t[a]->y();
                    const bool fits = GetParam().diagonal
                                          ? std::abs(dy - tileH()) < 0.5f && std::abs(std::abs(dx) - tileW()) < 0.5f
                                          : std::abs(dy) < 0.5f && std::abs(dx - tileW()) < 0.5f;
                    if (fits) return {n, {a, b}};
                }
        }
        throw std::logic_error("no neighbours");
    }
};

// Where the tap lands, given the two neighbours; which of them it scores.
struct Spot {
    const char* name;
    std::function<Vec2(const Node& a, const Node& b, Vec2 tile)> at;
    bool scoresB;
    bool onlyDiagonal;
};

Vec2 insideNear(const Node& self, const Node& other, Vec2 tile) {
    const Vec2 o{other.x() + tile.x / 2, other.y() + tile.y / 2};
    return {std::clamp(o.x, self.x() + 5, self.x() + tile.x - 5), std::clamp(o.y, self.y() + 5, self.y() + tile.y - 5)};
}

// On white in b's column and a's row: `toA` beside a, `toB` below b.
Vec2 whiteBetween(const Node& a, const Node& b, Vec2 tile, float toA, float toB) {
    const float x = b.x() > a.x() ? a.x() + tile.x + toA : a.x() - toA;
    return {x, b.y() - toB};
}

const std::vector<Spot> kSpots = {
    {"theCentreOfB", [](const Node&, const Node& b, Vec2 t) { return Vec2(b.x() + t.x / 2, b.y() + t.y / 2); }, true,
     false},
    {"insideBByA", [](const Node& a, const Node& b, Vec2 t) { return insideNear(b, a, t); }, true, false},
    {"insideAByB", [](const Node& a, const Node& b, Vec2 t) { return insideNear(a, b, t); }, false, false},
    {"whiteNearerA", [](const Node& a, const Node& b, Vec2 t) { return whiteBetween(a, b, t, 10, 40); }, false, true},
    {"whiteNearerB", [](const Node& a, const Node& b, Vec2 t) { return whiteBetween(a, b, t, 40, 10); }, false, true},
};

TEST_P(SideBySide, TheTileUnderTheTapWinsElseTheFirst) {
    const auto [n, pair] = neighbours();
    for (const Spot& spot : kSpots) {
        if (spot.onlyDiagonal && !GetParam().diagonal) continue;
        SCOPED_TRACE(std::string(spot.name) + ", seed " + std::to_string(n));
        openBoard(n);
        const std::vector<Node*> t = tiles();
        Node& a = *t[pair.first];
        Node& b = *t[pair.second];
        tap(spot.at(a, b, {tileW(), tileH()}));
        EXPECT_TRUE(running());
        EXPECT_EQ(b.tag(), spot.scoresB ? 1 : 0);
        EXPECT_EQ(a.tag(), spot.scoresB ? 0 : 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, SideBySide,
                         ::testing::Values(Board{"Triple", [] { return Triple::scene(); }, 6, 6, false},
                                           Board{"Double", [] { return Double::scene(); }, 4, 4, true},
                                           Board{"Amazing", [] { return Amazing::scene(); }, 6, 6, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
