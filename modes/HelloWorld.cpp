/*
 * Plays a run of fifty dark tiles against a clock made of four separate labels. Wbody resets the
 * run's state, reads the stored best and creates the labels, and CreateTiles stacks the rows that
 * the run moves through. Timed advances _totalTime and redraws the clock; Win compares that total
 * with _best and stores a lower one. The label pointers are null once removeClock has run, so the
 * clock must not be updated after that.
 */
#include "modes/HelloWorld.h"

#include "app/StoredKeys.h"
#include "engine/log/Log.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "framework/Random.h"

using namespace engine;

namespace {
const Texts kTitle{"Classic Mode", "经典模式"};
}  // namespace

void HelloWorld::Wbody() {
    _moveDuration = 0.15f;
    _touchTolerance = 150;
    _innerMargin = 30;
    _totalTime = 0;
    _isStarted = false;
    _score = 0;
    // CreateTiles takes both the number of dark rows and the height of the finish row from this
    // value, so it has to be set before the tiles are laid.
    _tilesGoal = 50;
    _noteCursor = 0;
    _best = keys::read(keys::bestTime);

    buildBoard({"click.mp3", "over.mp3", "error_piano.m4a", "cheer.mp3", "newBest.wav"});

    const Vec2 top{W() / 2, H() - 50};
    _timeLabel = addLabel(this, "0.000", "Arial-BoldMT", 50, {255, 0, 0}, top, 8);
    _colonLabel = addLabel(this, ":", "Arial-BoldMT", 50, {255, 0, 0}, top, 8);
    _minuteLabel = addLabel(this, "0", "Arial-BoldMT", 50, {255, 0, 0}, top, 8);
    _secondMarkLabel = addLabel(this, "\"", "Arial-BoldMT", 50, {255, 0, 0}, top, 8);
    // The four labels were all created at one point and would overlap without this call.
    clock().placeAroundSeconds(10);
    _colonLabel->setVisible(false);
    _minuteLabel->setVisible(false);

    Ptr<Sprite> bg = Sprite::create("numBg.png");
    bg->setPosition(top);
    bg->setOpacity(180);
    addChild(bg.get(), 7);
    _scoreBg = bg.get();

    _isBeginner = keys::read(keys::beginnerMode(1));
    addHelpPanel({"Don't touch any white tile!", "不要踩到白块儿噢!"},
                 {"Get 50 black tiles as soon as possible.", "用最快速度完成50个黑块儿."}, 35, 35, _isBeginner);
    // Cleared only after the flag was read above, so the help panel still learns that this is the
    // first visit.
    keys::write(keys::beginnerMode(1), false);
    _soundMode = keys::read(keys::soundMode);
}

void HelloWorld::CreateTiles() {
    addVerticalGridLines();
    for (int j = 1; j <= 3; ++j) {
        Ptr<ColorRect> line = ColorRect::create({0, 0, 0, 150}, W(), 2);
        line->setPosition(0, static_cast<float>(j) * H() / 4);
        addChild(line.get(), 6);
    }
    // Row r sits at (r + 1) * H() / 4, which leaves the lowest quarter for the start row. With a
    // goal of 50 the last dark row is at 50 quarters and the finish at 51.
    for (int r = 0; r < _tilesGoal; ++r) {
        const int c = getRandomNumber(0, 4);
        addDarkTile(static_cast<float>(c) * W() / 4, static_cast<float>(r + 1) * H() / 4, W() / 4, H() / 4);
    }
    addStartLabel(_tilesArray.front().get());

    Ptr<ColorRect> startRow = ColorRect::create({255, 255, 0, 255}, W(), H() / 4);
    startRow->setPosition(0, 0);
    addChild(startRow.get(), 1);
    _tilesArray.push_back(startRow);

    Ptr<ColorRect> finish = ColorRect::create({0, 112, 238, 255}, W(), H() / 4);
    finish->setPosition(0, static_cast<float>(_tilesGoal + 1) * H() / 4);
    addChild(finish.get(), 1);
    _tilesArray.push_back(finish);

    addErrorTile(W() / 4, H() / 4);
}

void HelloWorld::Timed() {
    // A fixed step per call, not a measured interval: 60 calls add 0.85. Another step would make
    // new times incomparable with the stored best.
    _totalTime += 0.014166667f;
    const TimeText text = formatTime(_totalTime);
    clock().show(text);
    // The seconds move 25 to the right to make room for minutes, before the other labels are
    // arranged around them.
    _timeLabel->setPosition(W() / 2 + (text.minutesForm ? 25 : 0), H() - 50);
    clock().placeAroundSeconds(10);
}

void HelloWorld::removeClock() {
    // The four pointers are set and cleared together, so testing one is enough, and a second call
    // does nothing.
    if (!_timeLabel) return;
    clock().removeFromParent();
    _timeLabel = _colonLabel = _minuteLabel = _secondMarkLabel = nullptr;
}

void HelloWorld::removeRunLabels() {
    removeClock();
    _scoreBg->removeFromParent();
    _scoreBg = nullptr;
}

void HelloWorld::GameOver() {
    _helpPanel->setVisible(false);
    ColorRect* panel = beginResultPanel({229, 50, 50, 255});
    if (!panel) return;
    addButtonBlock(panel, kTitle, [&](Vec2 titleAt) {
        Ptr<Sprite> lose = Sprite::create(_isChinese ? "loseCN.png" : "lose.png");
        lose->setPosition(titleAt + Vec2(0, -200));
        lose->setScale(0.9f);
        panel->addChild(lose.get(), 2);
    });
}

void HelloWorld::Win() {
    endRun();
    // Timed uses _timeLabel without a null check, so it must not run again once the clock is gone.
    unschedule("Timed");
    removeClock();
    playBySoundMode("cheer.mp3", "cheer.mp3");
    ColorRect* panel = beginResultPanel({0, 112, 238, 255});
    if (!panel) return;
    const float cw = panel->contentSize().width, ch = panel->contentSize().height;

    auto timeLabels = [&](float size, const TimeText& text, Vec2 at, float gap) {
        TimeLabels l;
        l.seconds = addLabel(panel, text.seconds, "arial", size, colors::white, at, 1);
        l.colon = addLabel(panel, ":", "arial", size, colors::white, at, 1);
        l.minutes = addLabel(panel, text.minutes.empty() ? "0" : text.minutes, "arial", size, colors::white, at, 1);
        l.mark = addLabel(panel, "\"", "arial", size, colors::white, at, 1);
        l.show(text);
        l.placeAroundSeconds(gap);
        return l;
    };

    const TimeText run = formatTime(_totalTime);
    timeLabels(150, run, {cw / 2 + (run.minutesForm ? 50 : 0), ch / 2 + 140}, 20);

    log::write("~~~~~bestTime:%f~~~~~~", _best);
    TimeLabels record;
    // 600 stands for no record yet, which shows dashes without the seconds mark.
    if (_best == 600) {
        record = timeLabels(60, {false, "", "---"}, {cw / 2 + 80, ch / 2 + 40}, 8);
        record.mark->setVisible(false);
    } else {
        const TimeText best = formatTime(_best);
        record = timeLabels(60, best, {cw / 2 + (best.minutesForm ? 90.0f : 80.0f), ch / 2 + 40}, 8);
    }
    Label* bestText = addLabel(panel, _isChinese ? "最佳:" : "best:", "arial", 60, colors::white, {cw / 2 - 80, ch / 2 + 40}, 1);

    addButtonBlock(panel, kTitle, nullptr);

    // Strictly lower, so a tie keeps the old record. The labels above were built from the old best
    // and are hidden: with a best of 30.5, a run of 29.9 is stored and the 30.5 disappears.
    if (_totalTime < _best) {
        _best = _totalTime;
        keys::write(keys::bestTime, _best);
        bestText->setVisible(false);
        record.setVisible(false);
        scheduleNewRecord();
    }
}
