#pragma once
// A started scrolling board on the headless services, kept alive by a player who taps the
// lowest dark tile as soon as it shows and, on a board that forgives it, taps white now and
// then; and the cost of one of its scroll ticks, with and without its software-drawn frame,
// fresh and after a long run (tiles are recycled, so a long run must cost the same); and the
// cost of a tick with the player's input, plain or recorded as every window session is.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "bench/HeadlessGame.h"
#include "bench/IterationClock.h"
#include "engine/host/replay/RecordingSession.h"
#include "engine/scene/Layer.h"

// What is measured beside the tick.
enum class Player {
    Untimed,
    Timed,
    TimedAndRecorded,  // the session kept in memory, for the replays of records
};

template <class Mode>
struct ScrollingRun : HeadlessGame {
    int wrongTapEvery;  // ticks; 0: never
    long played = 0;
    std::optional<engine::replay::RecordingSession> recording;

    explicit ScrollingRun(int wrongTapEvery, bool recorded = false) : HeadlessGame(&Mode::scene), wrongTapEvery(wrongTapEvery) {
        if (recorded) {
            recording.emplace(engine::replay::Recorder::inMemory(), *store);
            recording->recorder().begin(1);
        }
        engine::Director::instance().tick();
    }

    bool running() const { return static_cast<engine::Layer&>(layer()).isTouchEnabled(); }
    // The board's tiles and marks: solid rectangles at z 1 with a tile's tag.
    static bool onBoard(const engine::Node& n) {
        return n.zOrder() == 1 && (n.tag() == 0 || n.tag() == 1 || n.tag() == 3);
    }
    // A point more than a tolerance from every tile and mark, high on the screen.
    std::optional<engine::Vec2> whiteSpot() const {
        for (float y = 1000; y > 60; y -= 20)
            for (float x = 20; x < 640; x += 40) {
                bool near = false;
                for (const auto& n : layer().children())
                    near = near || (onBoard(*n) && n->x() - 110 < x && x < n->x() + 270 && n->y() - 110 < y &&
                                    y < n->y() + 394);
                if (!near) return engine::Vec2{x, y};
            }
        return std::nullopt;
    }
    // The dark tiles of the lowest row once its first shows; none while none does. A row of
    // partners lies under its leader, so every dark tile of the board is looked at. They come
    // in the order the board laid them, the leader first: a tap on one may fall within reach of
    // a neighbour, and the board gives it to the first live tile that reaches it.
    std::vector<engine::Ptr<engine::Node>> lowestDarkRow() const {
        auto dark = [](const engine::Node& n) {
            return n.tag() == 0 && n.zOrder() <= 1 && std::string_view(n.kind()) == "color";
        };
        const engine::Node* lowest = nullptr;
        for (const auto& n : layer().children())
            if (dark(*n) && (!lowest || n->y() < lowest->y())) lowest = n.get();
        std::vector<engine::Ptr<engine::Node>> row;
        if (!lowest || lowest->y() + lowest->contentSize().height / 2 >= 1136) return row;
        for (const auto& n : layer().children())
            if (dark(*n) && n->y() == lowest->y()) row.push_back(n);
        std::stable_partition(row.begin(), row.end(), [](const engine::Ptr<engine::Node>& n) { return n->zOrder() == 1; });
        return row;
    }
    static engine::Vec2 middleOf(const engine::Node& n) {
        return n.position() + engine::Vec2(n.contentSize().width / 2, n.contentSize().height / 2);
    }
    // The player's move before a tick.
    void move() {
        ++played;
        if (wrongTapEvery > 0 && played % wrongTapEvery == 0)
            if (const auto spot = whiteSpot()) tap(*spot);
        tapLowestDarkTile();
    }
    void play(long ticks) {
        for (long i = 0; i < ticks; ++i) {
            move();
            engine::Director::instance().tick();
        }
    }
};

// The argument is how many ticks the run had lasted before the measured ones. Registered with
// UseManualTime: see timeAlone.
template <class Mode, bool withFrame, Player player = Player::Untimed>
void scrollingTick(benchmark::State& state, int wrongTapEvery = 0) {
    std::unique_ptr<ScrollingRun<Mode>> run;
    auto start = [&] {
        run.reset();
        run = std::make_unique<ScrollingRun<Mode>>(wrongTapEvery, player == Player::TimedAndRecorded);
        run->play(state.range(0) + 1);  // the first tap starts the board
    };
    start();
    long sinceStart = 0;
    for (auto _ : state) {
        // A fresh run now and then keeps the speed near the one being measured.
        if (++sinceStart > 2000) {
            start();
            sinceStart = 0;
        }
        if constexpr (player == Player::Untimed) run->move();
        timeAlone(state, [&] {
            if constexpr (player != Player::Untimed) run->move();
            engine::Director::instance().tick();
            if constexpr (withFrame) engine::Director::instance().drawFrame();
        });
    }
    if (!run->running()) state.SkipWithError("the player missed a tile");
}
