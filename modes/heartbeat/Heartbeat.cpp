/*
 * Plays a scrolling board on a stock of hearts that serves as both lives and the number on screen.
 * Correct taps reach Moved, wrong ones tapOnWhite, and rows going off the screen rowLeftScreen;
 * the last two take hearts through loseHearts. None of them ends the run: onFrame looks at _hearts
 * before moving the board and calls heartsGone once the stock is spent. The result comes from
 * _rowsPassed, so hearts left over do not count toward it.
 */
#include "modes/heartbeat/Heartbeat.h"

#include <algorithm>
#include <string>

#include "engine/action/Blink.h"
#include "engine/action/CallFunc.h"
#include "engine/action/Delay.h"
#include "engine/action/Scale.h"
#include "engine/action/Sequence.h"
#include "engine/log/Log.h"
#include "engine/nodes/AtlasLabel.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "framework/ScorePanel.h"

using namespace engine;

namespace {
// Enough for two slips before the first heart is earned; a third brings 15 - 3 * 5 = 0 and ends
// the run.
constexpr int kStartHearts = 15;
constexpr int kHeartsPerSlip = 5;
// Turns rows into the result: 25 rows gone by make 200 metres, missed ones included.
constexpr int kMetresPerRow = 8;
constexpr Color3B kPink{255, 68, 166};
constexpr Color4B kMarkerRed{229, 50, 50, 255};
// popUp uses it both for the animation and for the room kept at the screen's edges, so the two
// stay in step.
constexpr float kPopUpPeak = 1.6f;  // the pop-ups' largest scale

// The runner's picture, faint, behind the distance.
void addRunningPicture(ColorRect& panel, bool) {
    Ptr<Sprite> picture = Sprite::create("runningBg.png");
    picture->setPosition(panel.contentSize().width / 2, panel.contentSize().height / 2);
    picture->setOpacity(200);
    panel.addChild(picture.get(), 1);
}

// The distance's unit, right of its digits.
void addMetres(ColorRect& panel, const ScorePanel& numbers) {
    const AtlasLabel& distance = numbers.score();
    // contentSize is taken before scaling, so half the drawn width needs the scale: a width of 200
    // at 0.5 ends 50 right of the centre, and the unit is placed 35 beyond that.
    const float scale = distance.scale();
    Label::addTo(panel, "m", "arial", 70, colors::white,
                 {distance.x() + distance.contentSize().width * scale * 0.5f + 35, distance.y() - 18}, 2);
}
}  // namespace

// Two hooks shape the mode: wrongTap sends a tap on white to tapOnWhite, which costs hearts, and
// scoreBackdrop puts the hearts' picture behind the number.
Heartbeat::Heartbeat()
    : ScrollingBoardLayer({
          .mode = {.number = 19,
                   .title = {"Heartbeat Mode", "心跳模式"},
                   .help = {.line1 = {"Don't Lose Your Heart!", "心跳加速中..."},
                            .line2 = {"One tile one heart. if miss, 5 hearts will be lost.",
                                      "一个块儿得一颗心，漏掉或点错 减5颗心."},
                            .line2SizeEn = 30,
                            .line2SizeZh = 34,
                            .line3 = {"When heart number is 0, the Game is Over!", "心的数量为0时，游戏结束."},
                            .line3SizeEn = 30,
                            .line3SizeZh = 34,
                            .height = 250,
                            .line1At = 50,
                            .line2At = -15,
                            .line3At = -70,
                            .openings = 10},
                   .record = RecordKey::count(keys::bestNumMode(19)),
                   .winColour = {116, 20, 10, 255},
                   .panel = {.decorate = addRunningPicture,
                             .dressNumbers = addMetres,
                             .dressTitle = [this](ColorRect& panel, Label& title) { addDistanceTag(panel, title); }},
                   .steps = {.scoreBackdrop = [this] { addHeartsBackdrop(); }}},
          .speed = 15,
          .speedIncrement = 0.003f,
          .touchTolerance = 50,
          .effects = {"click.mp3", "error_piano.m4a", "newBest.wav", "tileDrop.wav", "tileDropC.wav"},
          .gridZ = 5,
          .errorTile = false,
          .wrongTap = [this](Vec2 p) { tapOnWhite(p); },
      }) {}

// --- building ---

void Heartbeat::startValues() {
    ScrollingBoardLayer::startValues();
    // The member starts at 0, which onFrame takes for a spent stock, so it must be filled before
    // the first frame.
    _hearts = kStartHearts;
    _rowsPassed = 0;
}

void Heartbeat::addRunLabels() {
    // The label that shows the score elsewhere shows the hearts here.
    _scoreLabel = Label::addTo(*this, std::to_string(_hearts), "Arial-BoldMT", 50, kPink, {W() / 2, H() - 50}, 8);
}

void Heartbeat::addHeartsBackdrop() {
    Ptr<Sprite> bg = Sprite::create("numBg2.png");
    bg->setPosition(W() / 2 - 20, H() - 50);
    bg->setOpacity(230);
    addChild(bg.get(), 7);
    const Size s = bg->contentSize();
    Ptr<Sprite> heart = Sprite::create("heart.png");
    heart->setPosition(0.19f * s.width, s.height / 2 - 3);
    heart->setScale(0.56f);
    // As a child of the backdrop the heart moves and goes with it, so _scoreBg is the one pointer
    // to keep.
    bg->addChild(heart.get(), 1);
    _scoreBg = bg.get();
}

// --- the run ---

void Heartbeat::showHearts() { _scoreLabel->setString(std::to_string(_hearts)); }

void Heartbeat::Moved() {
    playNextNote();
    // The stock has no upper limit, so a long clean stretch pays for later slips.
    _hearts += 1;
    showHearts();
    beginRun();
}

void Heartbeat::loseHearts() {
    // The count may fall below zero, as from 3 to -2, which is why onFrame tests for zero or less.
    _hearts -= kHeartsPerSlip;
    showHearts();
    playBySoundMode("tileDrop.wav", "tileDrop.wav");
}

void Heartbeat::onFrame() {
    // Seen by the step after the slip that spent them; that step moves nothing more.
    if (_hearts <= 0) {
        // Returning here keeps the base step from moving the board or letting another row go by
        // after the stock is spent.
        heartsGone();
        return;
    }
    ScrollingBoardLayer::onFrame();
}

void Heartbeat::heartsGone() {
    // endRun refuses a run that has already ended, so the overlay and the sound come once even if
    // further frames arrive.
    if (!endRun(Outcome::LivesGone)) return;
    log::write("!!!Game Over!!!");
    hideRunLabels();
    // The overlay at 6 covers the pop-ups at 5, while the backdrop at 7 and the number at 8 stay
    // bright.
    addChild(ColorRect::create({0, 0, 0, 150}).get(), 6);
    Ptr<Sprite> bg = Sprite::create("numBg3.png");
    bg->setPosition(W() / 2 - 20, 0.6f * H());
    addChild(bg.get(), 7);
    // Written as a fixed 0, since _hearts itself may be negative by now.
    Label* none = Label::addTo(*this, "0", "Arial-BoldMT", 100, kPink, {W() / 2 + 20, 0.6f * H()}, 8);
    none->runAction(Blink::create(1.5f, 8).get());
    playErrorSound();
}

void Heartbeat::rowLeftScreen(Tile& tile) {
    // A mark leaves as it came: no heart, no distance, no row in its place.
    if (tile.kind() == TileKind::Marker) {
        board().remove(tile);
        return;
    }
    // Counted before the tile is looked at: a missed row adds its distance just as a tapped one
    // does.
    _rowsPassed += 1;
    log::write("GoGoGoGo!");
    // A tile still live here was never tapped, and that is the slip.
    if (tile.isLive()) {
        loseHearts();
        log::write("红叉现身！");
        const Size s = tile.node().contentSize();
        // The point lies 160 above the tile's upper edge, to bring the pictures back into view
        // from a tile that has gone; the penalty goes 100 higher so that the two do not cover each
        // other.
        const Vec2 at = tile.node().position() + Vec2(s.width / 2, s.height + 160);
        RedTag(at);
        JianFen(at + Vec2(0, 100));
    }
    // Comes last, after the tile's state and position have been read for the penalty.
    recycle(tile);
}

void Heartbeat::tapOnWhite(Vec2 p) {
    // Before the first tile the board stands still and a stray tap costs nothing.
    if (!_isStarted) return;
    log::write("~~~~没摸到，扣5颗心~~~~~");
    loseHearts();
    // It marks the cell and travels with the board, in no row of its own; a tap on it is a
    // tap near a tile, which does nothing.
    const Vec2 corner = BoxJudge::errorTileAt(board(), p, _errorTile);
    // Row -1 keeps the mark apart from the real rows, and its kind lets rowLeftScreen drop it
    // without a further penalty.
    Tile& marker = board().addTileAt(TileKind::Marker, board().columnAt(p.x), -1, corner, board().cellSize(), kMarkerRed);
    marker.node().runAction(Blink::create(1.0f, 5).get());
    // The tap is in the board's coordinates but the pop-up is a child of the layer, so the point
    // is converted first.
    JianFen(board().toLayer(p) + Vec2(0, 80));
}

// --- the pop-ups ---

void Heartbeat::RedTag(Vec2 at) { popUp("dropped.png", at); }

void Heartbeat::JianFen(Vec2 at) { popUp("jianfen.png", at); }

void Heartbeat::popUp(const std::string& image, Vec2 at) {
    Ptr<Sprite> sprite = Sprite::create(image);
    // Kept whole on screen even at its largest: a slip by the edge still reads.
    const Size s = sprite->contentSize();
    // Half the size at the peak. A picture 200 wide needs 160 on each side, so in a window 640
    // wide a slip at x = 40 shows at 160. The enlarged picture must fit the window, or the clamp's
    // lower limit would exceed its upper one.
    const float halfW = s.width * kPopUpPeak / 2, halfH = s.height * kPopUpPeak / 2;
    sprite->setPosition(std::clamp(at.x, halfW, W() - halfW), std::clamp(at.y, halfH, H() - halfH));
    // Starts tiny and springs past full size; the whole sequence lasts 0.6 seconds.
    sprite->setScale(0.1f);
    addChild(sprite.get(), 5);
    // Both go once shrunk away: a long run leaves none behind.
    sprite->runAction(Sequence::create({ScaleTo::create(0.06f, kPopUpPeak), ScaleTo::create(0.06f, 1.0f),
                                        DelayTime::create(0.3f), ScaleTo::create(0.1f, 1.5f),
                                        ScaleTo::create(0.08f, 0.01f),
                                        CallFunc::create([this](Node* n) { deleteRedTag(n); })})
                          .get());
}

// Serves both kinds of pop-up, as the last step of their shared sequence.
void Heartbeat::deleteRedTag(Node* popUp) { popUp->removeFromParent(); }

// --- the panel ---

float Heartbeat::runResult() const { return static_cast<float>(_rowsPassed * kMetresPerRow); }

void Heartbeat::addDistanceTag(ColorRect& panel, Label& title) const {
    // The title moves first because the tag is placed from its new position. For a title 60 high
    // the tag's centre ends 30 - 30 - 35 = -35 from where the title's was.
    title.setPosition(title.position() + Vec2(0, 30));
    Ptr<Sprite> tag = Sprite::create(_isChinese ? "distanceTagCN.png" : "distanceTag.png");
    tag->setPosition(title.position() + Vec2(0, -(title.contentSize().height / 2 + 35)));
    tag->setOpacity(200);
    panel.addChild(tag.get(), 2);
}
