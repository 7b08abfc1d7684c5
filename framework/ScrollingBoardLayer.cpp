#include "framework/ScrollingBoardLayer.h"

#include <algorithm>
#include <cstdio>

#include "app/StoredKeys.h"
#include "engine/action/Blink.h"
#include "engine/action/Ease.h"
#include "engine/action/Move.h"
#include "engine/log/Log.h"
#include "engine/nodes/AtlasLabel.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "framework/Random.h"
#include "framework/ScorePanel.h"
#include "framework/TimeText.h"

using namespace engine;


ScrollingBoardLayer::ScrollingBoardLayer(ScrollingRules rules) : _rules(std::move(rules)) {}

// --- building ---

void ScrollingBoardLayer::Wbody() {
    _touchTolerance = _rules.touchTolerance;
    _score = 0;
    _isStarted = false;
    _speed = _rules.speed;
    _speedIncrement = _rules.speedIncrement;
    _noteCursor = 0;
    _timeLeft = _rules.timeLimit;
    _best = keys::read(keys::bestNumMode(_rules.modeNumber));

    buildBoard({"click.mp3", "error_piano.m4a", "newBest.wav"});
    if (hasTimeLimit()) schedule("gameLogic", [this](float) { gameLogic(); });
    addScoreLabels();

    _isBeginner = keys::read(keys::beginnerMode(_rules.modeNumber));
    addHelp();
    keys::write(keys::beginnerMode(_rules.modeNumber), false);
    _soundMode = keys::read(keys::soundMode);
}

void ScrollingBoardLayer::addScoreLabels() {
    const Vec2 top{W() / 2, H() - 50};
    Label* label = addLabel(this, hasTimeLimit() ? threeDecimals(_timeLeft) : "0", "Arial-BoldMT", 50,
                            {255, 0, 0}, top, 8);
    (hasTimeLimit() ? _clockLabel : _scoreLabel) = label;

    Ptr<Sprite> bg = Sprite::create("numBg.png");
    bg->setPosition(top);
    bg->setOpacity(180);
    addChild(bg.get(), 7);
    _scoreBg = bg.get();
}

void ScrollingBoardLayer::addHelp() {
    addHelpPanel({"Don't touch any white tile!", "不要踩到白块儿噢!"}, _rules.helpLine, _rules.helpLineSizeEn,
                 _rules.helpLineSizeZh, _isBeginner);
}

Size ScrollingBoardLayer::tileSize() const {
    return {W() / static_cast<float>(_rules.columns), H() / static_cast<float>(_rules.rowsOnScreen)};
}

void ScrollingBoardLayer::CreateTiles() {
    addVerticalGridLines(_rules.columns);
    addBoardRows();

    Node* first = _tilesArray.front().get();
    addStartLabel(first, _rules.startLabelSize);
    const Size tile = tileSize();
    childByTag(22)->setPosition(first->position() + Vec2(tile.width / 2, tile.height / 2));

    // Born touched: it leaves like a tapped tile and comes back as the first new row.
    Ptr<ColorRect> startRow = ColorRect::create({255, 255, 0, 255}, W(), tile.height);
    startRow->setPosition(0, 0);
    addChild(startRow.get(), 1, 1);
    _tilesArray.push_back(startRow);

    addErrorTile(tile.width, tile.height);
}

void ScrollingBoardLayer::addBoardRows() {
    for (int r = 0; r < _rules.darkRows; ++r) {
        const int c = getRandomNumber(0, _rules.columns);
        log::write("-- %d --", c);
        addRowTile(c, static_cast<float>(r + 1) * tileSize().height);
    }
}

void ScrollingBoardLayer::addNewRow(float y) { addRowTile(getRandomNumber(0, _rules.columns), y); }

ColorRect* ScrollingBoardLayer::addRowTile(int column, float y) {
    const Size tile = tileSize();
    ColorRect* dark = addDarkTile(static_cast<float>(column) * tile.width, y, tile.width, tile.height);
    // Ten window widths wide about its middle: it reaches past both edges from any column.
    Ptr<ColorRect> line = ColorRect::create({0, 0, 0, 150}, W(), 2);
    line->setPosition(-W(), 0);
    line->setScaleX(10);
    dark->addChild(line.get(), 1);
    return dark;
}

// --- the run ---

void ScrollingBoardLayer::Moved() {
    playNextNote();
    _score += 1;
    if (_scoreLabel) _scoreLabel->setString(std::to_string(_score));
    if (_isStarted) return;
    _isStarted = true;
    startPerFrameWork();
    removeStartLabelAndHelp();
}

void ScrollingBoardLayer::startPerFrameWork() {
    schedule("AutoMoved", [this](float) { AutoMoved(); });
    if (hasTimeLimit()) schedule("Timed", [this](float) { Timed(); });
}

void ScrollingBoardLayer::stopPerFrameWork() {
    ModeLayer::stopPerFrameWork();
    unschedule("AutoMoved");
}

void ScrollingBoardLayer::AutoMoved() {
    scrollBoard();
    changeSpeed();
    // Recycling adds and removes tiles, so the walk works on the ones found past the line.
    passed_.clear();
    for (const auto& tile : _tilesArray)
        if (hasPassedMissLine(*tile)) passed_.push_back(tile);
    for (const auto& tile : passed_) tilePassedMissLine(tile.get());
    passed_.clear();
}

void ScrollingBoardLayer::scrollBoard() {
    for (const auto& tile : _tilesArray) tile->setPosition(tile->x(), tile->y() - _speed);
}

void ScrollingBoardLayer::changeSpeed() {
    _speed += _speedIncrement;
    log::write("~~~ %f ~~~", _speed);
}

bool ScrollingBoardLayer::hasPassedMissLine(const Node& tile) const { return tile.y() <= -H() / 4; }

void ScrollingBoardLayer::tilePassedMissLine(Node* tile) {
    if (tile->tag() == 0) tileMissed(tile);
    else if (tile->tag() == 1) recycle(tile);
}

void ScrollingBoardLayer::recycle(Node* tile) {
    // The board holds its dark rows and one more: the new row lands right above the highest.
    addNewRow(tile->y() + static_cast<float>(_rules.darkRows + 1) * tile->contentSize().height);
    removeTile(tile);
}

void ScrollingBoardLayer::removeTile(Node* tile) {
    tile->removeFromParent();
    std::erase_if(_tilesArray, [tile](const Ptr<Node>& t) { return t.get() == tile; });
}

void ScrollingBoardLayer::tileMissed(Node* tile) {
    if (!endRun()) return;  // two dark tiles can pass in one step; the run ends once
    stopPerFrameWork();
    const Vec2 back = slideBackFor(*tile);
    for (const auto& t : _tilesArray) t->runAction(EaseSineOut::create(MoveBy::create(0.15f, back)).get());
    tile->runAction(Blink::create(1.2f, 8).get());
    const auto [piano, click] = errorSounds();
    playBySoundMode(piano, click);
    scheduleOnce("Win", [this] { Win(); }, 1.2f);
}

Vec2 ScrollingBoardLayer::slideBackFor(const Node& missed) const { return {0, -missed.y()}; }

// --- touch ---

void ScrollingBoardLayer::touchesBegan(const std::vector<Touch*>& touches) {
    if (touches.empty() || !isTouchEnabled()) return;
    judgeTouch(convertToNodeSpace(touches.front()->location()));
}

void ScrollingBoardLayer::judgeTouch(Vec2 p) {
    bool held = false;
    // By index: a mode's hit may add to the board while the walk goes on.
    for (std::size_t i = 0; i < _tilesArray.size(); ++i) {
        Ptr<Node> tile = _tilesArray[i];
        if (!boxHolds(*tile, p)) continue;
        held = true;
        if (touchedTile(tile.get(), p)) return;
    }
    if (!held) wrongTap(p);
}

bool ScrollingBoardLayer::boxHolds(const Node& tile, Vec2 p) const {
    // Tile-sized even for the full-width start row: only its left end shelters a tap.
    const Size s = tileSize();
    const auto m = static_cast<float>(_touchTolerance);
    return tile.x() - m < p.x && p.x < tile.x() + s.width + m && tile.y() - m < p.y && p.y < tile.y() + s.height + m;
}

bool ScrollingBoardLayer::touchedTile(Node* tile, Vec2) {
    if (tile->tag() != 0) return false;
    hitTile(tile);
    return true;
}

void ScrollingBoardLayer::wrongTap(Vec2 p) { wrongTapAt(errorTileAt(p)); }

Vec2 ScrollingBoardLayer::errorTileAt(Vec2 p) const {
    float y = _errorTile->y();
    for (const auto& t : _tilesArray)
        if (t->y() < p.y && p.y < t->y() + tileSize().height) y = t->y();
    return {columnOf(p.x, _rules.columns), y};
}

void ScrollingBoardLayer::removeRunLabels() {
    auto remove = [](auto*& node) {
        if (node) node->removeFromParent();
        node = nullptr;
    };
    remove(_scoreLabel);
    remove(_clockLabel);
    remove(_scoreBg);
}

// --- the end ---

void ScrollingBoardLayer::Win() { showScorePanel(_rules.winColour, false); }

void ScrollingBoardLayer::GameOver() {
    _helpPanel->setVisible(false);
    showScorePanel({229, 50, 50, 255}, true);
}

void ScrollingBoardLayer::showScorePanel(Color4B background, bool lost) {
    ColorRect* panel = beginResultPanel(background);
    if (!panel) return;
    ScorePanel numbers(*panel, _score, _best, _isChinese);
    if (lost) numbers.score().setColor({0, 0, 0});
    dressPanel(*panel, numbers, lost);
    addButtonBlock(panel, _rules.title, nullptr);
    if (numbers.takeRecord(_best, keys::bestNumMode(_rules.modeNumber))) scheduleNewRecord();
}
