#include "modes/battle/Battle.h"

#include <string>

#include "engine/action/Blink.h"
#include "engine/action/Ease.h"
#include "engine/action/Fade.h"
#include "engine/action/Move.h"
#include "engine/action/Sequence.h"
#include "engine/log/Log.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "framework/KeyColumns.h"
#include "framework/Random.h"
#include "framework/Songs.h"
#include "framework/StoredKeys.h"

using namespace engine;

namespace {
constexpr Color4B kDark{30, 30, 30, 255};
constexpr Color4B kYellow{255, 255, 0, 255};
constexpr Color4B kBlue{0, 112, 238, 255};
constexpr Color4B kRed{229, 50, 50, 255};
}  // namespace

// No title, help panel or record: the panels show pictures and the advice is the mode's own.
Battle::Battle() : ModeLayer({.number = 7}) {
    _players[0].number = 1;
    _players[1].number = 2;
}

void Battle::Wbody() {
    setTouchEnabled(false);
    openBuild({"click.mp3", "error_piano.m4a", "cheer.mp3", "newBest.wav", "start_in.wav", "start_out.wav"},
              {255, 255, 255, 255}, /*songAtBuild=*/false);
    for (Player& p : _players) chooseSong(p);
    CreateTiles();
    scheduleOnce("ready", [this] { ready(); }, 0.5f);

    const keys::BoolKey firstVisit = keys::beginnerMode(7);
    _isBeginner = keys::read(store(), firstVisit);
    log::write(_isBeginner ? "首次！" : "非首次！");
    _adviceLabel = Label::addTo(*this, advice(_isChinese), "arial", 42, {255, 0, 0}, {W() / 2, H() - 50}, 10000);
    // Two lines at this size are still wider than the window in English: set condensed.
    const float room = W() - 24;
    if (_adviceLabel->contentSize().width > room) _adviceLabel->setScaleX(room / _adviceLabel->contentSize().width);
    _adviceLabel->setVisible(_isBeginner);
    if (_isBeginner) log::write("显示帮助");
    keys::write(store(), firstVisit, false);
}

const char* Battle::advice(bool chinese) {
    // Two players at one desktop: one big touch screen, or one keyboard with a hand each side.
    return chinese ? "双人对战：共用一块大触摸屏，\n或共用键盘：A S D 和 J K L"
                   : "Two players: share a big touch screen,\nor the keyboard: A S D and J K L";
}

void Battle::chooseSong(Player& p) {
    p.song = songForRun(store(), audio(), 5);
    log::write("~~~玩家%d：%s~~~", p.number, songAt(p.song).logName.c_str());
}

void Battle::CreateTiles() {
    addStripsAndLines();
    const float m = _stripHeight, e = laneHeight();
    _players[0].board = std::make_unique<Board>(
        *this, BoardShape{.area = {0, m, W(), 3 * e}, .columns = 3, .rowsOnScreen = 4, .travel = Travel::Left});
    _players[1].board = std::make_unique<Board>(
        *this, BoardShape{.area = {0, H() / 2, W(), 3 * e}, .columns = 3, .rowsOnScreen = 4, .travel = Travel::Right});
    for (Player& p : _players) {
        layBoard(p);
        // The touch is logged once for both halves, before either judges it.
        p.judge.emplace(RestingJudge::Rules{.tolerance = _touchTolerance, .innerMargin = _innerMargin, .logTouches = false});
        p.judge->hit = [this, &p](Tile& tile) { hit(p, tile); };
        p.judge->wrong = [this, &p](Vec2 at) { wrongTap(p, at.x); };
        p.judge->ended = [this] { return runEnded(); };
    }

    Ptr<ColorRect> error = ColorRect::create(kRed, columnWidth(), e);
    error->setPosition(0, H() / 4);
    error->setVisible(false);
    addChild(error.get(), 1);
    _errorTile = error.get();
}

void Battle::addStripsAndLines() {
    const float m = _stripHeight, e = laneHeight();
    auto rect = [this](Color4B colour, Rect r, int z) {
        Ptr<ColorRect> node = ColorRect::create(colour, r.size.width, r.size.height);
        node->setPosition(r.origin);
        addChild(node.get(), z);
    };
    rect({50, 50, 50, 255}, {0, 0, W(), m}, 9999);
    rect({50, 50, 50, 255}, {0, H() - m, W(), m}, 9999);
    rect({49, 152, 21, 255}, {0, H() / 2 - 5, W(), 10}, 9999);
    for (int i = 1; i <= 3; ++i) rect({0, 0, 0, 150}, {i * W() / 4, 0, 2, 14 * H()}, 6);
    for (int j = 1; j <= 5; ++j) rect({0, 0, 0, 150}, {0, m + j * e, W(), 2}, 6);
}

void Battle::layBoard(Player& p) {
    Board& board = *p.board;
    // Rows 1 to 6 from the near edge; the first target is row 1, next to the start row.
    for (int i = 0; i < 6; ++i) {
        const int lane = getRandomNumber(0, 3);
        log::write("-- %d --", lane);
        const int row = p.number == 1 ? i + 1 : 6 - i;
        Tile& tile = board.addTile(TileKind::Dark, lane, row, kDark);
        if (row == 1) {
            const ColorRect& node = tile.node();
            p.startLabel = addStartLabel(node.position() + Vec2(node.contentSize().width / 2, node.contentSize().height / 2),
                                         {"Start", "开始"}, 40);
            p.startLabel->setRotation(p.facing());
        }
    }
    board.addRow(TileKind::StartRow, 0, kYellow, 2);
}

// --- the start ---

void Battle::addBanner(Player& p, Color4B colour, Vec2 at) {
    const float h = 3 * laneHeight();
    Ptr<ColorRect> banner = ColorRect::create(colour, 126, h);
    banner->setPosition(at);
    addChild(banner.get(), 30);
    Label::addTo(*banner, _isChinese ? "准备 开始!" : "Ready Go!", "arial", 56, {255, 255, 255}, {63, h / 2}, 1)
        ->setRotation(p.facing());
    p.banner = banner.get();
}

void Battle::ready() {
    const float m = _stripHeight;
    addBanner(_players[0], {190, 43, 23, 255}, {W(), m});
    addBanner(_players[1], {22, 93, 201, 255}, {-126, m + 3 * laneHeight()});
    // In along its player's board: out of the far edge, over the half, back a little.
    for (Player& p : _players)
        p.banner->runAction(Sequence::create({MoveBy::create(0.2f, p.board->travelBy(W() / 2 + 63 + 30)),
                                              MoveBy::create(0.15f, p.board->travelBy(-30))})
                                .get());
    playBySoundMode("start_in.wav", "start_in.wav");
    scheduleOnce("go", [this] { go(); }, 1.2f);
}

void Battle::go() {
    for (Player& p : _players)
        p.banner->runAction(Sequence::create({MoveBy::create(0.15f, p.board->travelBy(30)),
                                              MoveBy::create(0.15f, p.board->travelBy(-(W() / 2 + 63 + 30)))})
                                .get());
    playBySoundMode("start_out.wav", "start_out.wav");
    scheduleOnce("realStart", [this] { realStart(); }, 0.3f);
}

void Battle::realStart() {
    for (Player& p : _players) removeAndForget(p.banner);
    setTouchEnabled(true);
}

// --- the touch ---

void Battle::pressed(Vec2 at, int) {
    log::write("!!! POSX : %.3f POSY : %.3f !!!", at.x, at.y);
    const float lanes = 3 * laneHeight();
    for (Player& p : _players) {
        const Vec2 onBoard = p.board->toBoard(at);
        // Inside the half, not on a strip or the divider's middle, and not in its far part.
        if (onBoard.x > 0 && onBoard.x < lanes && onBoard.y <= 3 * columnWidth()) p.judge->judge(*p.board, onBoard);
    }
}

std::optional<Vec2> Battle::keyTouchAt(const Key& key) const {
    static constexpr std::array<std::array<const char*, 3>, 2> kLanes{{{"A", "S", "D"}, {"J", "K", "L"}}};
    for (std::size_t p = 0; p < _players.size(); ++p)
        for (std::size_t lane = 0; lane < 3; ++lane)
            if (key.is(kLanes[p][lane])) {
                // The target's column: the second from the edge the board leaves by.
                const Board& board = *_players[p].board;
                return inScreenOrder(*this, board.columnMiddles(1.5f * board.rowHeight()))[lane];
            }
    return std::nullopt;
}

void Battle::hit(Player& p, Tile& tile) {
    log::write("~~摸到了~~");
    p.board->tap(tile);
    p.number == 1 ? Moved() : Moved2();
}

void Battle::correctTap(Player& p) {
    Board& board = *p.board;
    playNextNote(p.song, p.noteCursor);
    p.count += 1;
    // Just beyond the far edge, so that this step brings it into the last column.
    if (p.count == _tilesGoal - 2)
        board.addTileAt(TileKind::Finish, 0, board.advanced() + 4, {0, W()}, {3 * laneHeight(), columnWidth()}, kBlue);
    if (p.count == _tilesGoal) {
        playBySoundMode("cheer.mp3", "cheer.mp3");
        p.won = true;
        endRun(Outcome::Goal);
    }
    if (!p.started) {
        // The advice goes with the first correct tap of either player.
        if (!other(p).started && _adviceLabel->isVisible()) _adviceLabel->runAction(FadeOut::create(0.3f).get());
        p.started = true;
        _isStarted = true;  // the run is going on: Escape and P pause it
        removeAndForget(p.startLabel);
    }
    if (p.count < _tilesGoal - 2) recycle(p);
    board.advance(_moveDuration, /*eased=*/false);
}

void Battle::recycle(Player& p) {
    Board& board = *p.board;
    for (const auto& t : board.tiles()) {
        if (t->kind() != TileKind::Dark || !t->isTapped() || board.cornerOf(*t).y > -columnWidth()) continue;
        board.renew(*t, getRandomNumber(0, 3), t->row() + 6, kDark);
    }
}

void Battle::wrongTap(Player& p, float across) {
    if (!endRun(Outcome::WrongTap)) return;
    log::write("~~~~Game Over~~~~~");
    playErrorSound();
    const float e = laneHeight();
    // The lane of the touch; a touch on a lane's edge goes to the lane nearer the strip for
    // player 2 and to the lower lane for player 1, as the screen's y decides.
    const int lane = p.number == 1 ? (across <= e ? 0 : across <= 2 * e ? 1 : 2)
                                   : (across >= 2 * e ? 2 : across >= e ? 1 : 0);
    _errorTile->setPosition(p.board->toLayer(Rect(lane * e, columnWidth(), e, columnWidth())).origin);
    _errorTile->setVisible(true);
    _errorTile->runAction(Blink::create(1.5f, 5).get());
    other(p).won = true;
}

// --- the end ---

void Battle::Win() {
    showPanel(winner(), true);
    showPanel(_players[winner().number == 1 ? 1 : 0], false);
}

void Battle::GameOver() {
    showPanel(_players[winner().number == 1 ? 1 : 0], false);
    showPanel(winner(), true);
}

NotePlace Battle::notePlace() const {
    const float half = H() / 2 - _stripHeight;
    return {{W() - 55, _stripHeight + half / 2}, _players[0].facing(), 11, half - 20};
}

void Battle::showPanel(const Player& p, bool won) {
    resultPanelsShown();
    log::write("玩家%d 获胜", winner().number);
    ResultPanel panel = resultPanel(ResultPanel::Kind::Verdict, !won);
    panel.colour = won ? kBlue : kRed;
    // The upper panel faces player 2 across the table.
    const float height = H() / 2 - _stripHeight;
    panel.half = p.number == 1 ? ResultPanel::Half{{0, _stripHeight, W(), height}}
                               : ResultPanel::Half{{0, H() / 2, W(), height}, 180};
    panel.addTo(*this, 10, _run, 0);
}
