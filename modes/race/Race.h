#pragma once
// Race: levels of 30, 40, 50 ... dark tiles against a clock that gives every level ten
// seconds and carries what is left into the next. A banner slides through before each
// level; the run ends only when the clock runs out or a tap lands on white, and the red panel
// counts the tiles of every level. The highest total is the record.

#include <array>

#include "framework/RestingBoardLayer.h"

class Race : public RestingBoardLayer {
public:
    static engine::Ptr<engine::Scene> scene() { return sceneWith<Race>(); }
    Race();

protected:
    engine::Ptr<engine::Scene> freshScene() const override { return scene(); }

    // No touch until the first banner has gone; the song waits for the level's start.
    void Wbody() override;
    void startValues() override;
    // The board of one level; the grid and the error tile are the screen's, built once.
    void CreateTiles() override { layRows(); }
    void addRunLabels() override { zhuangTaiLan(); }
    // The status bar: the clock, the level's count and the level, hidden between levels.
    void zhuangTaiLan();
    void addLevelBanner();

    // --- a level ---
    void LevelStart();
    void LevelStartOut();
    void setTouchTrue();
    int levelTapsLeft() const { return _levelTarget - _levelCount; }
    void Moved() override;
    void onFrame() override { Timed(); }
    void Timed();
    // The level is finished: not a result panel, the next level's start.
    void levelDone();
    void ResetGame();
    void LevelEnd();

    // --- the end ---
    // A finished level is not an end: whatever ends a race ends it on the red panel.
    void removeClockLabels() override;
    void removeRunLabels() override;
    // A band across the board; the status bar stays.
    void timeOutBand();
    void GameOver() override;
    // The level reached, beside the total.
    void addLevel(engine::ColorRect& panel, const ScorePanel& numbers) const;

    int _level = 1;
    int _levelCount = 0;
    int _levelTarget = 30;
    int _targetStep = 10;
    int _totalCount = 0;
    int _levelTime = 10;
    float _carriedTime = 0;
    int _bestLevel = 1;

    engine::ColorRect* _levelBanner = nullptr;
    engine::Label* _bannerLevel = nullptr;
    engine::Label* _bannerTarget = nullptr;
    engine::Label* _bannerCarried = nullptr;

    engine::Label* _timeLabel = nullptr;
    engine::Label* _secondMarkLabel = nullptr;
    engine::Label* _countLabel = nullptr;
    engine::Label* _levelText = nullptr;
    engine::Label* _levelLabel = nullptr;
    engine::ColorRect* _statusBg = nullptr;

private:
    std::array<engine::Node*, 6> statusBar() const;
    void showStatusBar(bool visible) const;
    void showTime();

    // The banner's steps, and the board laid anew after a level.
    OneShot levelStart_{*this}, levelStartOut_{*this}, touchBack_{*this}, resetGame_{*this};
};
