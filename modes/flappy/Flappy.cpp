/*
 * Runs a one-button flight in which the ball keeps its x while pipes and ground move left past it.
 * Wbody builds the waiting scene; the first call of pressed starts the run and the pipe timer, and
 * later calls just renew the lift. onFrame moves the pipes, then the ball, then tests ground and
 * pipes, so a hit is judged on that frame's positions. A hit goes through crash to onRunEnd, whose
 * timer drops the ball with HoresDie until that calls GameOver.
 */
#include "modes/flappy/Flappy.h"

#include <algorithm>
#include <string>

#include "engine/action/Fade.h"
#include "engine/action/Move.h"
#include "engine/action/Sequence.h"
#include "engine/log/Log.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "framework/KeyColumns.h"
#include "framework/Random.h"
#include "framework/StoredKeys.h"
#include "framework/TileColours.h"

using namespace engine;

namespace {
// pressed stops the idle bobbing by this tag; left running, it would go on moving the ball during
// the flight.
constexpr int kBobbing = 1001;
// The tags the dump shows: a pipe still to score, any other pipe, a cap.
constexpr int kUnscoredPipe = 9, kPipe = 90, kCap = 99;
constexpr float kPipeWidth = 108, kPipeHeight = 680, kCapWidth = 118, kCapHeight = 54, kGap = 230;
constexpr Color3B kPassed{150, 150, 150};

// Edges count, as they do for a point in a box: boxes that share an edge touch.
bool overlap(const Rect& a, const Rect& b) {
    return a.minX() <= b.maxX() && b.minX() <= a.maxX() && a.minY() <= b.maxY() && b.minY() <= a.maxY();
}
}  // namespace

Flappy::Flappy()
    : ModeLayer({.number = 17,
                 .title = {"Flappy Mode", "贱鸟模式"},
                 .help = {.line1 = {"Flappy Bird is coming!", "像素鸟回来了!"},
                          .line2 = {"Are you ready, are you all ready?", "不要碰到任何一根管子哦"},
                          .line2SizeZh = 38},
                 .record = RecordKey::count(keys::bestNumMode(17)),
                 // The panel comes once the ball has dropped to the ground.
                 .ending = {.panel = Ending::Panel::ModeShowsIt},
                 // Every run is lost: the panel is the sky's, the pipes' picture on it.
                 .panel = {.lostColour = {0, 135, 147, 255},
                           .lostScoreColour = colors::white,
                           .decorate = [](ColorRect& panel, bool) { addPanelPicture(panel, "flappyBg.png", {320, 568}); }}}) {}

// The division is done in integers and cuts toward zero before the cast: r = 0 gives -1920 / 25 =
// -76, r = 2 gives 0 and r = 9 gives 6720 / 25 = 268.
float Flappy::gapShift(int r) { return static_cast<float>((r - 2) * 960 / 25); }

// --- building ---

void Flappy::Wbody() {
    static const std::array<const char*, 4> balls = {"ball01.png", "ball02.png", "ball03.png", "ball04.png"};
    // The upper bound is left out of the draw, so the index stays within 0 to 3.
    const char* ball = balls[getRandomNumber(0, 4)];
    chooseSong(5);
    _pipeStartX = static_cast<float>(1.4 * W());
    openBuild({"click.mp3", "error_piano.m4a", "newBest.wav", "sfx_hit.caf", "sfx_point.aif", "sfx_wing.caf"},
              {255, 255, 255, 255}, false);

    Ptr<Sprite> ground = Sprite::create("ground.png");
    ground->setAnchorPoint({0, 0.5f});
    ground->setPosition(0, H() / 2 - 380);
    Ptr<Sprite> second = Sprite::create("ground.png");
    second->setAnchorPoint({0, 0});
    // The copy is a child one ground's width to the right: it moves with the first and fills the
    // space that one leaves as it scrolls out.
    second->setPosition(ground->contentSize().width, 0);
    ground->addChild(second.get());
    addChild(ground.get(), 14);
    _ground = ground.get();
    if (H() == 1136) _ground->setPosition(0, H() / 2 - 460);
    addChild(ColorRect::create({211, 211, 211, 255}, W(), 160).get(), 13);

    Ptr<Sprite> flyer = Sprite::create(ball);
    flyer->setPosition(W() / 2 - 110, H() / 2 + flyer->contentSize().height * 0.25f);
    flyer->setScale(0.28f);
    addChild(flyer.get(), 8);
    Ptr<MoveBy> bob = MoveBy::create(0.3f, {0, 20});
    Ptr<RepeatForever> bobbing = RepeatForever::create(Sequence::create({bob, bob->reverse()}));
    bobbing->setTag(kBobbing);
    flyer->runAction(bobbing.get());
    _ball = flyer.get();

    Ptr<Sprite> hint = Sprite::create("helpFinger.png");
    hint->setPosition(_ball->position() + Vec2(110, -20));
    addChild(hint.get(), 9);
    _startHint = hint.get();

    _tilesColor = tileColour(keys::read(store(), keys::tilesColorNum));
    _scoreLabel = Label::addTo(*this, "0", "Arial-BoldMT", 50, {255, 0, 0}, {W() / 2, H() - 50}, runLayers().runLabels);
    addScoreBackdrop();

    // At z 12 it darkens the pipes, the ball and the score, but not the ground at 13 and 14. It
    // stays hidden until the ball has landed.
    Ptr<ColorRect> shade = ColorRect::create({0, 0, 0, 150});
    shade->setVisible(false);
    addChild(shade.get(), 12);
    _deathShade = shade.get();
    setTouchEnabled(true);
    _groundScroll.start([this] { BgPosUpate(); });
    addHelpForFirstVisit(flapKeysHint());
}

// --- the flight ---

void Flappy::pressed(Vec2, int) {
    if (!_isStarted) {
        _startHint->runAction(FadeOut::create(0.5f).get());
        _ball->stopActionByTag(kBobbing);
        beginRun();
        CreateZhuzi();
        // The first pair is made at once, since the timer's own first pair is due an interval
        // later. At 60 frames a second, 1.4 seconds is 84 frames of 4.6, so pairs stand about 386
        // apart.
        _pipeTimer.start([this] { CreateZhuzi(); }, _pipeInterval);
    }
    // The speeds are set, not added to, so quick taps do not pile up, and a flap in mid-fall
    // clears the speed gained so far.
    _riseSpeed = 20;
    _fallSpeed = 1.5f;
    playSound();
}

void Flappy::playSound() { playNextNote("sfx_wing.caf"); }

std::optional<Vec2> Flappy::keyTouchAt(const Key& key) const {
    // Any point will do: a flap does not look where the finger is.
    if (key.isAnyOf({"Space", "Up"}) || columnOfKey(key, 4) || columnOfKey(key, 6)) return Vec2(W() / 2, H() / 2);
    return std::nullopt;
}

void Flappy::onFrame() {
    AutoMoved();
    HoresDown();
    HoresDownGround();
    // The ground test just before may have ended the run; a pipe passed in that same frame must
    // then no longer score.
    if (!runEnded()) Score();
}

void Flappy::HoresDown() {
    // The lift fades by 15 percent a frame: 17, 14.45, 12.28 and so on. From 20 it lasts 17 frames
    // and raises the ball by about 106; then falling takes over.
    if (static_cast<double>(_riseSpeed) > 1.4) {
        _riseSpeed = static_cast<float>(_riseSpeed * 0.85);
        _ball->setPosition(_ball->position() + Vec2(0, _riseSpeed));
        return;
    }
    // The fall gathers speed more gently as it gets faster, the factor dropping past 4 and again
    // past 8. The first falling frame moves 1.5 * 1.16 = 1.74.
    const double growth = _fallSpeed <= 4 ? 1.16 : _fallSpeed <= 8 ? 1.09 : 1.04;
    _fallSpeed = static_cast<float>(_fallSpeed * growth);
    _ball->setPosition(_ball->position() - Vec2(0, _fallSpeed));
}

void Flappy::CreateZhuzi() {
    const int r = getRandomNumber(0, 10);
    // y0 is the gap's upper edge, where the upper pipe begins. With H at 1136 and r = 2 it is
    // 681.6, and the lower pipe ends 230 below, at 451.6.
    const float y0 = static_cast<float>(H() * 0.6 + gapShift(r));
    auto pipe = [&](int tag, float y, float capY) {
        Ptr<ColorRect> p = ColorRect::create(_tilesColor, kPipeWidth, kPipeHeight);
        p->setPosition(_pipeStartX, y);
        p->setTag(tag);
        Ptr<ColorRect> cap = ColorRect::create(_tilesColor, kCapWidth, kCapHeight);
        // A cap is 10 wider than its pipe, so -5 centres it. It sits at the pipe's end that faces
        // the gap: 0 for the upper, 680 - 54 = 626 for the lower.
        cap->setPosition(-5, capY);
        p->addChild(cap.get(), 0, kCap);
        addChild(p.get(), 1);
        // The lower pipe enters as already scored, which is how a pair gives one point and not
        // two.
        _pipes.push_back({p.get(), cap.get(), tag != kUnscoredPipe});
    };
    pipe(kUnscoredPipe, y0, 0);
    pipe(kPipe, y0 - kPipeHeight - kGap, kPipeHeight - kCapHeight);
}

void Flappy::AutoMoved() {
    for (const Pipe& p : _pipes) p.node->setPosition(p.node->position() - Vec2(_pipeSpeed, 0));
    // Node and entry go together, as _pipes holds plain pointers that must not outlive the nodes.
    // In a window 640 wide the limit is -160, where a pipe of 108 is fully out of sight.
    std::erase_if(_pipes, [this](const Pipe& p) {
        if (p.node->x() > -W() / 4) return false;
        p.node->removeFromParent();
        return true;
    });
}

void Flappy::BgPosUpate() {
    _ground->setPosition(_ground->position() - Vec2(_pipeSpeed, 0));
    // After one full width the copy lies exactly where the first began, so jumping back to 0
    // hardly shows; the overshoot dropped is less than one step.
    if (_ground->x() <= -_ground->contentSize().width) _ground->setPosition(0, _ground->y());
}

void Flappy::Score() {
    for (Pipe& pipe : _pipes) {
        ColorRect* p = pipe.node;
        // A pipe counts as passed at its middle, while the ball may still be beside it. The point
        // is given before the overlap test, so a crash in the same frame keeps it.
        if (_ball->x() > p->x() + kPipeWidth / 2) {
            p->setColor(kPassed);
            pipe.cap->setColor(kPassed);
            if (!pipe.scored) {
                pipe.scored = true;
                p->setTag(kPipe);
                _run.scoreOne();
                playBySoundMode("sfx_point.aif", "sfx_point.aif");
                _scoreLabel->setString(std::to_string(_run.score()));
            }
        }
        // Two pipes may touch the ball in one frame: the first crashes it.
        if (overlap(p->boundingBox(), _ball->boundingBox())) {
            crash();
            return;
        }
    }
    // Holds the ball at the top edge, so it cannot fly over the pipes.
    if (_ball->y() >= H()) _ball->setPosition(_ball->x(), H());
}

void Flappy::HoresDownGround() {
    if (_ball->y() <= _ball->contentSize().height / 4) crash();
}

// --- the crash ---

void Flappy::crash() {
    // The ground and a pipe can both be hit in one frame; the ball crashes once.
    if (!endRun(Outcome::Crash)) return;
    log::write("!!!!GameOver!!!!");
    playBySoundMode("error_piano.m4a", "sfx_hit.caf");
    // A ball that sank to the ground is at or below a quarter of its picture's height, so it gets
    // neither flash nor shake; a hit higher up gets both.
    if (_ball->y() > _ball->contentSize().height / 2) {
        Ptr<ColorRect> flash = ColorRect::create({255, 255, 255, 150});
        flash->runAction(FadeOut::create(0.3f).get());
        addChild(flash.get(), 16);
        CameraShockBig(1);
    }
}

void Flappy::onRunEnd(Outcome) {
    for (const Pipe& p : _pipes) p.node->stopAllActions();
    // The drop starts slowly again, whatever speed the ball had when it hit.
    _fallSpeed = 1.5f;
    _fall.start([this] { HoresDie(); });
}

void Flappy::HoresDie() {
    // The ground is anchored at half its height, so this is its upper edge.
    const float g = _ground->y() + _ground->contentSize().height / 2;
    // Tested before moving: a step that overshoots the edge is put right on the next one, and a
    // ball that had already sunk below it is lifted onto it. Stopping the timer first keeps
    // GameOver to one call.
    if (_ball->y() <= g) {
        _fall.stop();
        _ball->setPosition(_ball->x(), g);
        _deathShade->setVisible(true);
        GameOver();
        return;
    }
    _fallSpeed = static_cast<float>(_fallSpeed * 1.13);
    _ball->setPosition(_ball->position() - Vec2(0, _fallSpeed));
}

// --- the panel ---

ModeLayer::NewRecordPlace Flappy::newRecordPlace() const {
    NewRecordPlace place = ModeLayer::newRecordPlace();
    // Both values lie above the panel's layer, 18, so the badge and stars are not hidden behind
    // it.
    place.badgeZ = 22;
    place.starsZ = 21;
    return place;
}
