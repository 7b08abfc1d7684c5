#pragma once
// Battle: two players on one device, each on a sideways board of three lanes in one half of
// the screen. The first to tap fifty tiles wins; a wrong tap hands the other the win. No
// clock, no record.
//
// Player 1 sits at the lower long side (board travelling left, texts turned 90 degrees),
// player 2 at the upper one (travelling right, texts turned -90). Both boards take touches
// from the same events: every finger is judged by where it lands, in its own half.

#include <array>
#include <memory>
#include <optional>

#include "framework/Board.h"
#include "framework/ModeLayer.h"
#include "framework/RestingJudge.h"

class Battle : public ModeLayer {
public:
    static engine::Ptr<engine::Scene> scene() { return sceneWith<Battle>(); }
    Battle();
    // The first opening's advice on how two players share the game, in two lines.
    static const char* advice(bool chinese);

    // One player's half: its board and everything of the run that is that player's own.
    struct Player {
        int number = 1;  // 1 below, 2 above
        std::unique_ptr<Board> board;
        // The resting board's judge, one a half.
        std::optional<RestingJudge> judge;
        int count = 0;
        int song = 0;
        int noteCursor = 0;
        bool started = false;
        bool won = false;
        engine::Label* startLabel = nullptr;
        engine::ColorRect* banner = nullptr;
        // Which way the player's texts face.
        float facing() const { return number == 1 ? 90.0f : -90.0f; }
    };

protected:
    engine::Ptr<engine::Scene> freshScene() const override { return scene(); }

    void Wbody() override;
    void CreateTiles();
    void ready();
    void go();
    void realStart();

    void pressed(engine::Vec2 at, int id) override;
    // Player 1's lanes under A S D, player 2's under J K L, each from the bottom of the screen.
    std::optional<engine::Vec2> keyTouchAt(const engine::Key& key) const override;
    // Player 1's and player 2's correct tap.
    void Moved() { correctTap(_players[0]); }
    void Moved2() { correctTap(_players[1]); }

    // The winner's and the loser's half; either one shows both, in the order the end asks.
    void Win() override;
    void GameOver() override;
    // Share's and rate's note on player 1's half, in the free strip beside its banner, turned
    // to read as that half's buttons do.
    NotePlace notePlace() const override;

    static constexpr int _stripHeight = 100;
    static constexpr int _touchTolerance = 70;
    static constexpr int _innerMargin = 10;
    static constexpr float _moveDuration = 0.15f;
    static constexpr int _tilesGoal = 50;

    std::array<Player, 2> _players;
    engine::ColorRect* _errorTile = nullptr;
    engine::Label* _adviceLabel = nullptr;

private:
    float laneHeight() const { return (H() - 2 * _stripHeight) / 6; }
    float columnWidth() const { return W() / 4; }
    void addStripsAndLines();
    void layBoard(Player& p);
    void chooseSong(Player& p);
    void addBanner(Player& p, engine::Color4B colour, engine::Vec2 at);
    void hit(Player& p, Tile& tile);
    void correctTap(Player& p);
    void recycle(Player& p);
    void wrongTap(Player& p, float across);
    Player& other(const Player& p) { return _players[p.number == 1 ? 1 : 0]; }
    const Player& winner() const { return _players[0].won ? _players[0] : _players[1]; }
    void showPanel(const Player& p, bool won);

    // The banners' steps before the first tap.
    OneShot ready_{*this}, go_{*this}, realStart_{*this};
};
