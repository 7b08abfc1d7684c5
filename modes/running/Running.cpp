/*
 * Runs a three-lane dodging game in which the runner keeps its height and the walls and red tiles
 * move down past it. Touches and keys end in moveRunner, which slides the runner sideways; onFrame
 * scrolls, scores, tests for a hit and replaces tiles that have left the screen. Input and frames
 * share only the runner's position, so a hit is judged by where the runner is in mid-slide. A hit
 * goes through crash, which ends the run.
 */
#include "modes/running/Running.h"

#include <cmath>
#include <cstdlib>

#include "engine/action/Blink.h"
#include "engine/action/Fade.h"
#include "engine/action/Move.h"
#include "engine/log/Log.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "framework/Random.h"
#include "framework/StoredKeys.h"
#include "framework/TileColours.h"

using namespace engine;

namespace {
constexpr Color4B kRed{255, 0, 0, 255};
// Kept as the tag of a red tile, so that each one scores once.
constexpr int kUnscored = 0, kScored = 1;
// Each red tile falls this many tile heights before it comes back.
constexpr float kCycle = 8;
}  // namespace

// The steps capture this before Running's own members are built, so they must not be called until
// construction is done.
Running::Running()
    : ModeLayer({.number = 16,
                 .title = {"Running Mode", "跑酷模式"},
                 .help = {.line1 = {"Tap to Start", "轻触屏幕开始游戏"},
                          .line1Size = 40,
                          .line2 = {"SWEEP to avoid the Red Tiles!", "左右滑动来躲避危险的红块儿!"},
                          .line2SizeEn = 45,
                          .line2SizeZh = 45,
                          .openings = 10},
                 .record = RecordKey::count(keys::bestNumMode(16)),
                 .winColour = {103, 82, 76, 255},
                 // A crash is how every run ends: the score panel, a little after it.
                 .ending = {.panel = Ending::Panel::Winning, .delay = 1.3f},
                 .steps = {.startGoes = [this] { fadeHelp(); },
                           .dragged = [this](Vec2 at, int id) { dragged(at, id); },
                           .released = [this](Vec2 at, int id) { released(at, id); },
                           .playKey = [this](const Key& key) { return swipeKey(key); }}}) {}

void Running::Wbody() {
    openBuild({"click.mp3", "over.mp3", "error_piano.m4a", "newBest.wav"}, {220, 220, 220, 255});
    addWall("groudL.png", {0, 0}, 0);
    addWall("groudR.png", {1, 0}, W());
    _tilesColor = tileColour(keys::read(store(), keys::tilesColorNum));
    _tilesColor.a = 255;
    for (int line = 1; line <= 2; ++line) {
        Ptr<ColorRect> l = ColorRect::create({0, 0, 0, 150}, 2, 14 * H());
        l->setPosition(laneX(line), 0);
        addChild(l.get(), 6);
    }

    Ptr<ColorRect> runner = ColorRect::create(_tilesColor, laneWidth(), tileHeight());
    runner->setPosition(laneX(1), kRunnerY);
    addChild(runner.get(), 1);
    _runner = runner.get();
    CreateTiles();
    setTouchEnabled(true);

    _scoreLabel = Label::addTo(*this, "0", "Arial-BoldMT", 50, kRed.rgb(), {W() / 2, H() - 50}, runLayers().runLabels);
    addScoreBackdrop();
    addHelpForFirstVisit(laneKeysHint());

    const float armY = kRunnerY + tileHeight() / 2;
    for (auto [image, x] : {std::pair{"jiantouR.png", laneX(1) + laneWidth() + 90}, std::pair{"jiantouL.png", laneX(1) - 90}}) {
        Ptr<Sprite> arrow = Sprite::create(image);
        arrow->setPosition(x, armY);
        arrow->setScale(0.85f);
        addChild(arrow.get(), 33);
        _arrows.push_back(arrow.get());
    }
}

void Running::addWall(const char* image, Vec2 anchor, float x) {
    Ptr<Sprite> wall = Sprite::create(image);
    wall->setAnchorPoint(anchor);
    wall->setPosition(x, 0);
    // Its twin on top keeps the wall whole while it scrolls down by one height.
    Ptr<Sprite> above = Sprite::create(image);
    above->setAnchorPoint({0, 0});
    above->setPosition(0, wall->contentSize().height);
    wall->addChild(above.get());
    addChild(wall.get(), 6);
    _walls.push_back(wall.get());
}

// The first tile avoids the middle lane, where the runner starts. The tiles start 4 tile heights
// apart, half of kCycle, so the gap stays even when either one comes back.
void Running::CreateTiles() {
    addRedTile(getRandomNumber(0, 2) == 0 ? 0 : 2, 2 * tileHeight() + kRunnerY);
    const int second = getRandomNumber(0, 3);
    log::write("-- %d --", second);
    addRedTile(second, 6 * tileHeight() + kRunnerY);
}

void Running::addRedTile(int lane, float y) {
    Ptr<ColorRect> tile = ColorRect::create(kRed, laneWidth(), tileHeight());
    tile->setPosition(laneX(lane), y);
    tile->setTag(kUnscored);
    addChild(tile.get(), 1);
    // The layer's child list keeps the tile; this is a plain pointer and must be erased when the
    // tile is removed.
    _redTiles.push_back(tile.get());
}

// --- input ---

void Running::pressed(Vec2 at, int id) {
    // Noted before the start check, so the touch that starts the run can also go on to swipe.
    _lastX[id] = at.x;
    if (_isStarted) return;
    beginRun();
    for (Sprite* arrow : _arrows) arrow->runAction(FadeOut::create(0.3f).get());
}

void Running::fadeHelp() {
    if (!_helpPanel->isVisible()) return;
    _helpPanel->runAction(FadeOut::create(0.3f).get());
    for (const auto& label : _helpPanel->children()) label->runAction(FadeOut::create(0.3f).get());
}

// The distance is measured from the finger's previous event, not from where the stroke began, so a
// slow drag of under kSwipe per event changes no lane. It is recorded even while swiping is
// locked, so the next event is not measured from an old place. A finger without a record counts as
// unmoved.
void Running::dragged(Vec2 at, int id) {
    const auto last = _lastX.find(id);
    const float dx = last == _lastX.end() ? 0 : at.x - last->second;
    _lastX[id] = at.x;
    if (!_canSwipe) return;
    // The lane is chosen from the actual position, even in mid-slide: a left swipe while the
    // runner is between lanes 1 and 2 sends it back to 1, not on to 0. In an outer lane a swipe
    // outwards does nothing and leaves swiping unlocked.
    const float r = _runner->x();
    if (dx >= kSwipe) {
        if (r < laneX(1)) moveRunner(1, 0.05f);
        else if (r < laneX(2)) moveRunner(2, 0.05f);
    } else if (dx <= -kSwipe) {
        if (r > laneX(1)) moveRunner(1, 0.08f);
        else if (r > kLeft) moveRunner(0, 0.08f);
    }
}

bool Running::swipeKey(const Key& key) {
    const float way = key.isAnyOf({"Left", "A"}) ? -1.0f : key.isAnyOf({"Right", "D"}) ? 1.0f : 0.0f;
    if (way == 0) return false;
    // Down, across and up at once: a key held is no finger held, so quick presses (the next
    // one down before the last one is up) each change lane.
    const Vec2 from = convertToWorldSpace({W() / 2, H() / 2});
    KeyFingers::swipe(from, from + Vec2(way * laneWidth(), 0));
    return true;
}

void Running::released(Vec2, int id) {
    // Forgetting the finger keeps a later touch with the same id from being measured against this
    // one. The lock is shared, so lifting any finger opens it.
    _lastX.erase(id);
    _canSwipe = true;
}

void Running::moveRunner(int lane, float seconds) {
    // One lane per stroke: the finger must lift before the next.
    _canSwipe = false;
    _runner->runAction(MoveTo::create(seconds, {laneX(lane), kRunnerY}).get());
    playNextNote();
}

// --- the run ---

bool Running::collides(const Node& tile) const {
    // Both tiles have the same size, so the distance between their positions gives the overlap,
    // which must exceed kInset on both axes. At a width of 640 a lane is about 166.7 wide: a tile
    // one lane away is too far at 166, while a runner halfway across, at 83, can be hit.
    const Vec2 d = tile.position() - _runner->position();
    return std::abs(static_cast<int>(d.x)) < laneWidth() - kInset &&
           std::abs(static_cast<int>(d.y)) < tileHeight() - kInset;
}

void Running::onFrame() {
    for (Sprite* wall : _walls) {
        wall->setPosition(wall->x(), wall->y() - _speed);
        // By now the twin has come down to the wall's starting place and the wall can take over
        // from it.
        if (wall->y() <= -wall->contentSize().height) wall->setPosition(wall->x(), 0);
    }
    for (ColorRect* tile : _redTiles) {
        // A tile scores once it is lower than the runner, though still partly beside it; swiping
        // into it then still ends the run.
        if (tile->y() < _runner->y() && tile->tag() == kUnscored) {
            tile->setTag(kScored);
            _run.scoreOne();
            _scoreLabel->setString(std::to_string(_run.score()));
        }
        if (collides(*tile)) {
            crash(*tile);
            // Leaves the tiles where they were at the hit, before this frame's fall.
            return;
        }
    }
    for (ColorRect* tile : _redTiles) tile->setPosition(tile->x(), tile->y() - _speed);
    // Raised after walls and tiles have moved, so both use one speed within a frame. From 15 it
    // reaches 17 after 1000 frames.
    _speed += 0.002f;
    log::write("~~~ %f ~~~", static_cast<double>(_speed));

    // The loop adds to and erases from _redTiles, so it walks a copy.
    const std::vector<ColorRect*> falling = _redTiles;
    for (ColorRect* tile : falling) {
        if (tile->y() > -tileHeight()) continue;
        // Counting from the old y keeps any overshoot and so the spacing: with a tile height of
        // 259, a tile at -265 comes back at 1807. A new tile also brings a new lane and an
        // unscored tag.
        addRedTile(getRandomNumber(0, 3), tile->y() + kCycle * tileHeight());
        std::erase(_redTiles, tile);
        tile->removeFromParent();
    }
}

void Running::crash(Node& tile) {
    playErrorSound();
    if (!endRun(Outcome::Crash)) return;
    // The blink takes 1.2 seconds and so ends before the panel's delay of 1.3.
    tile.runAction(Blink::create(1.2f, 8).get());
}
