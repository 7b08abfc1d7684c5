#include "modes/race/Race.h"

#include <cstdio>
#include <string>

#include "engine/action/Blink.h"
#include "engine/action/Ease.h"
#include "engine/action/Move.h"
#include "engine/log/Log.h"
#include "engine/nodes/AtlasLabel.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "framework/ScorePanel.h"
#include "framework/TimeText.h"

using namespace engine;

namespace {
constexpr Color3B kRed{255, 0, 0};
constexpr Color4B kStatusGrey{128, 128, 128, 200};
// The clock's step a frame: a little less than a sixtieth, so the clock counts frames.
constexpr float kTick = 0.015f;

std::string twoDecimals(float seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", seconds);
    return buf;
}
}  // namespace

Race::Race()
    : RestingBoardLayer({
          .mode = {.number = 6,
                   .title = {"Race Mode", "竞技模式"},
                   .help = {.line2 = {"10 seconds for very level,If mission completed,",
                                      "每局限时10秒,完成一定数量的黑块儿."},
                            .line2SizeEn = 30,
                            .line2SizeZh = 35,
                            .line3 = {"The left time will cumulate to next level.",
                                      "若提前完成,则剩余时间会累计到下一局."},
                            .line3SizeEn = 30,
                            .line3SizeZh = 35,
                            .height = 230,
                            .line1At = 50,
                            .line2At = -10,
                            .line3At = -60},
                   .record = RecordKey::count(keys::bestNumMode(6)),
                   // The run ends only when the clock runs out or a tap lands on white: the red panel.
                   .ending = {.panel = Ending::Panel::Losing},
                   // The total stays white on the red panel.
                   .panel = {.lostScoreColour = std::nullopt,
                             .dressNumbers = [this](ColorRect& panel, const ScorePanel& numbers) { addLevel(panel, numbers); }},
                   .steps = {.announceTimeOut = [this] { timeOutBand(); }}},
          .goal = 30,
          .darkRows = 6,
          .easedAdvance = false,
          .effects = {"click.mp3", "error_piano.m4a", "cheer.mp3", "newBest.wav", "start_in.wav", "start_out.wav"},
          .startRowZ = 2,
          .startText = {"Go!", "开始!"},
          .startLabelSize = 60,
          .logColumns = true,
          .tapsLeft = [this] { return levelTapsLeft(); },
      }) {}

void Race::startValues() {
    RestingBoardLayer::startValues();
    _touchTolerance = _rules.touchTolerance;
    // Level 1 asks for the goal; every level after it for ten tiles more.
    _levelTarget = _tilesGoal;
}

void Race::Wbody() {
    startValues();
    _bestLevel = keys::read(store(), keys::bestLevelMode6);
    openBuild(_rules.effects, _rules.ground, /*songAtBuild=*/false);
    buildBoard();
    addLevelBanner();
    scheduleOnce("LevelStart", [this] { LevelStart(); }, 0.3f);
    addVerticalGridLines();
    addHorizontalGridLines();
    addErrorTile();
    zhuangTaiLan();
    addHelpForFirstVisit(columnKeysHint(_board->shape().columns));
}

void Race::addLevelBanner() {
    // It waits right of the window, centred on the line 0.6H.
    Ptr<ColorRect> banner = ColorRect::create({84, 86, 133, 255}, W(), 250);
    banner->setPosition(W(), 0.6f * H() - 125);
    addChild(banner.get(), 99);
    _levelBanner = banner.get();
    const Vec2 middle{W() / 2, 125};
    Ptr<Sprite> picture = Sprite::create(_isChinese ? "levelStartCN.png" : "levelStart.png");
    picture->setPosition(middle);
    banner->addChild(picture.get(), 1);
    // The picture leaves room for the numbers: after "LEVEL", or in the middle in Chinese.
    _bannerLevel = Label::addTo(*banner, std::to_string(_level), "Arial-BoldMT", 56, colors::white,
                                middle + Vec2(_isChinese ? 0 : 120, 45), 1);
    _bannerTarget = Label::addTo(*banner, std::to_string(_levelTarget), "arial", 40, colors::white,
                                 middle + Vec2(-95, -42), 1);
    // The Chinese picture's unit after the time is wider: the time stands further left.
    _bannerCarried = Label::addTo(*banner, twoDecimals(_carriedTime), "arial", 40, {76, 232, 0},
                                  middle + Vec2(_isChinese ? 205 : 230, -42), 1);
}

void Race::zhuangTaiLan() {
    _run.setTimeLeft(static_cast<float>(_levelTime) + _carriedTime);
    const float y = H() - 40;
    _timeLabel = Label::addTo(*this, threeDecimals(_run.timeLeft()), "Arial-BoldMT", 50, kRed, {W() - 110, y}, 9);
    _secondMarkLabel = Label::addTo(*this, "\"", "Arial-BoldMT", 50, kRed, {W() - 110, y}, 9);
    showTime();
    _countLabel = Label::addTo(*this, "0", "Arial-BoldMT", 50, kRed, {80, y}, 9);
    _levelText = Label::addTo(*this, _isChinese ? "关卡" : "LEVEL", "arial", 45, colors::white, {W() / 2 - 40, y}, 9);
    _levelLabel = Label::addTo(*this, "1", "arial", 45, colors::white, {W() / 2 + 60, y}, 9);
    Ptr<ColorRect> bg = ColorRect::create(kStatusGrey, W(), 80);
    bg->setPosition(0, H() - 80);
    addChild(bg.get(), 8);
    _statusBg = bg.get();
    showStatusBar(false);
}

std::array<Node*, 6> Race::statusBar() const {
    return {_timeLabel, _secondMarkLabel, _countLabel, _levelText, _levelLabel, _statusBg};
}

void Race::showStatusBar(bool visible) const {
    for (Node* n : statusBar())
        if (n) n->setVisible(visible);
}

void Race::showTime() {
    _timeLabel->setString(threeDecimals(_run.timeLeft()));
    _secondMarkLabel->setPosition(_timeLabel->x() + _timeLabel->contentSize().width / 2 + 10, _timeLabel->y());
}

// --- a level ---

void Race::LevelStart() {
    _noteCursor = 0;
    chooseSong();
    _levelCount = 0;
    _bannerLevel->setString(std::to_string(_level));
    _bannerTarget->setString(std::to_string(_levelTarget));
    _bannerCarried->setString(twoDecimals(_carriedTime));
    showTime();
    _countLabel->setString(std::to_string(_levelCount));
    _levelLabel->setString(std::to_string(_level));
    _levelBanner->runAction(EaseSineOut::create(MoveBy::create(0.3f, {-W(), 0})).get());
    playBySoundMode("start_in.wav", "start_in.wav");
    scheduleOnce("LevelStartOut", [this] { LevelStartOut(); }, 1.2f);
}

void Race::LevelStartOut() {
    _levelBanner->runAction(EaseSineIn::create(MoveBy::create(0.2f, {-W(), 0})).get());
    playBySoundMode("start_out.wav", "start_out.wav");
    scheduleOnce("setTouchTrue", [this] { setTouchTrue(); }, 0.2f);
}

void Race::setTouchTrue() {
    _levelBanner->setPosition(_levelBanner->position() + Vec2(2 * W(), 0));
    setTouchEnabled(true);
    // The clock of this level starts with its first tap.
    _isStarted = false;
    showStatusBar(true);
    watchTheClock();
}

void Race::Moved() {
    playNextNote();
    _levelCount += 1;
    _countLabel->setString(std::to_string(_levelCount));
    if (levelTapsLeft() == 2) bringInFinishPanel();
    // The board still moves on under the cheer until the next level lays it anew.
    if (levelTapsLeft() <= 0) levelDone();
    beginRun();
    advanceBoard();
}

void Race::Timed() {
    _run.setTimeLeft(_run.timeLeft() - kTick);
    // The watch runs before the clock in a frame: left to it, the clock would show a time
    // below zero for a frame, and a tap in that frame could still finish the level.
    if (_run.timeLeft() <= 0) {
        gameLogic();
        return;
    }
    showTime();
}

void Race::levelDone() {
    setTouchEnabled(false);
    showStatusBar(false);
    playBySoundMode("cheer.mp3", "cheer.mp3");
    // The clock and its watch stop until the next level.
    stopRunTimers();
    scheduleOnce("ResetGame", [this] { ResetGame(); }, 0.1f);
}

void Race::ResetGame() {
    board().clear();
    log::write("!!!! _tilesArray数量 ： %d !!!!!", static_cast<int>(board().tiles().size()));
    CreateTiles();
    LevelEnd();
    LevelStart();
}

void Race::LevelEnd() {
    _totalCount += _levelCount;
    log::write("NUM: %d", _levelCount);
    log::write("TOTAL: %d", _totalCount);
    _carriedTime = _run.timeLeft();
    _level += 1;
    _levelTarget += _targetStep;
    _run.setTimeLeft(_carriedTime + static_cast<float>(_levelTime));
}

// --- the end ---

void Race::removeClockLabels() {
    removeAndForget(_timeLabel);
    removeAndForget(_secondMarkLabel);
    removeAndForget(_countLabel);
}

void Race::removeRunLabels() {
    removeClockLabels();
    removeAndForget(_statusBg);
    removeAndForget(_levelText);
    removeAndForget(_levelLabel);
}

void Race::timeOutBand() {
    // A band across the board, 200 high about the line 0.6H, in the status bar's grey; the
    // bar itself stays at the top behind the level, which stays readable there.
    Ptr<ColorRect> band = ColorRect::create(kStatusGrey, W(), 200);
    band->setPosition(0, 0.6f * H() - 100);
    addChild(band.get(), _statusBg->zOrder());
    Label* text = Label::addTo(*this, _isChinese ? "时间到!!" : "Time Out!!", "arial", 90, kRed, {W() / 2, 0.6f * H()}, 8);
    text->runAction(Blink::create(1.5f, 5).get());
}

void Race::GameOver() {
    _totalCount += _levelCount;
    log::write("~~总数:%d~~", _totalCount);
    _run.setScore(_totalCount);
    // The level goes with the count it was reached with, even below an earlier run's level,
    // and in the same step, so another copy's record never ends up with this run's level.
    _run.writeWithRecord(keys::bestLevelMode6, _level);
    RestingBoardLayer::GameOver();
}

void Race::addLevel(ColorRect& panel, const ScorePanel& numbers) const {
    const AtlasLabel& total = numbers.score();
    const Vec2 at = total.position() + Vec2(total.contentSize().width / 2 + 80, -30);
    Label::addTo(panel, _isChinese ? "关卡:" : "Level:", "arial", 34, colors::white, at, 1);
    Label::addTo(panel, std::to_string(_level), "arial", 34, colors::white, at + Vec2(68, 0), 1);
}
