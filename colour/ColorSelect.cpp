/*
 * Builds the colour chooser and carries a choice from the swatches to the stored settings. scene()
 * makes the layer and calls Wbody, which has to run before any input because it creates the nodes
 * the handlers use. A touch on a swatch or a key press ends in choose(), which changes only
 * fields; updateColors then paints the preview tiles from them while AutoMoved scrolls the board.
 * The choice is stored only when buttonBack_callback leaves for the menu. Child nodes are kept as
 * raw pointers, which stay valid as long as their parents hold them.
 */
#include "colour/ColorSelect.h"

#include <algorithm>
#include <string>

#include "colour/TableViewLayer.h"
#include "engine/audio/Audio.h"
#include "engine/log/Log.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Director.h"
#include "engine/system/Language.h"
#include "engine/ui/ImageButton.h"
#include "engine/ui/Menu.h"
#include "framework/ButtonSound.h"
#include "framework/HelpKeys.h"
#include "framework/Random.h"
#include "framework/Songs.h"
#include "framework/StoredKeys.h"

using namespace engine;

namespace {

constexpr Color4B kLine{0, 0, 0, 150};
constexpr float kSlideSeconds = 0.3f;

// A static inside the function exists from the first call on, so setMenuScene can fill it however
// early it runs. Until then the factory is empty.
SceneFactory& menuScene() {
    static SceneFactory menu;
    return menu;
}

}  // namespace

Ptr<Scene> ColorSelect::scene() {
    Ptr<ColorSelect> layer = make<ColorSelect>();
    layer->Wbody();
    Ptr<Scene> scene = Scene::create();
    scene->addChild(layer.get());
    return scene;
}

ColorSelect::ColorSelect() = default;

Color4B ColorSelect::previewColour(int number) { return TableViewLayer::swatchColour(number); }

void ColorSelect::Wbody() {
    _winSize = Director::instance().winSize();
    const float W = _winSize.width;
    const float H = _winSize.height;
    Audio& audio = Director::instance().audio();
    for (const char* n : {"click.mp3", "error_piano.m4a"}) audio.preload(n);
    for (int i = 0; i < 21; ++i) audio.preload(noteFile(pianoNoteForIndex(i)));
    for (const char* n : {"merge.wav", "move.wav"}) audio.preload(n);
    log::write(keys::read(keys::pingFen) ? "!!已评分!!" : "!!未评分!!");
    _isChinese = system::deviceLanguageIsChinese();

    addChild(ColorRect::create({0, 0, 0, 255}, W, H).get(), -2);

    Ptr<Sprite> frame = Sprite::create("colorSelectBg.png");
    frame->setAnchorPoint({0.5f, 1});
    frame->setPosition(W / 2, H - 17);
    addChild(frame.get(), 10);
    _previewFrame = frame.get();

    // At z -10 the screen lies behind its parent, so the frame's picture is drawn over its edges.
    // A quarter of its width and height makes one tile, and CreateTiles and addTile need both
    // sizes.
    Ptr<Sprite> screen = Sprite::create("colorSelectScreen.png");
    screen->setPosition(_previewFrame->contentSize().width / 2, 684);
    _previewFrame->addChild(screen.get(), -10);
    _previewScreen = screen.get();
    _tileWidth = _previewScreen->contentSize().width / 4;
    _tileHeight = _previewScreen->contentSize().height / 4;

    // The stored number is kept as read, even outside the table, and goes back unchanged if
    // nothing is chosen. The colour must be set before CreateTiles, since addTile paints with it.
    _tilesColorNum = keys::read(keys::tilesColorNum);
    _tilesColor = previewColour(_tilesColorNum);

    CreateTiles();

    setTouchEnabled(true);
    setKeyboardEnabled(true);
    schedule("AutoMoved", [this](float) { AutoMoved(); });
    schedule("updateColors", [this](float) { updateColors(); });

    Ptr<ImageButton> back =
        ImageButton::create("button_back2.png", "button_back2_P.png", [this](ImageButton*) { buttonBack_callback(); });
    back->setPosition(50, H / 2 + 100);
    back->setOpacity(180);
    Ptr<Menu> menu = Menu::create({back.get()});
    menu->setPosition(0, 0);
    menu->setAnchorPoint({0, 0});
    addChild(menu.get(), 21);

    _isBeginner = keys::read(keys::beginnerColorSelect);
    Ptr<ColorRect> help = ColorRect::create({60, 60, 60, 230}, W, 200);
    help->setPosition(0, 3 * H / 4 - 100);
    addChild(help.get(), 800);
    _helpPanel = help.get();
    const float size = _isChinese ? 45 : 40;
    Label::addTo(*_helpPanel, _isChinese ? "请选择你喜欢的颜色" : "Touch to select your tiles color", "arial", size,
                 {255, 0, 0}, {W / 2, 100 + 40}, 1);
    Label::addTo(*_helpPanel, _isChinese ? "拖动颜色条可选择更多颜色" : "Drag to see more colors", "arial", size,
                 {0, 255, 0}, {W / 2, 100 - 40}, 1);
    addKeysStrip(*_helpPanel, swatchKeysHint(), _isChinese);
    // The flag is cleared as soon as the help has been built, not when it is dismissed, so the
    // next visit starts without it.
    _helpPanel->setVisible(_isBeginner);
    if (_isBeginner) log::write("显示帮助");
    keys::write(keys::beginnerColorSelect, false);

    _soundMode = keys::read(keys::soundMode);

    Ptr<TableViewLayer> list = TableViewLayer::create([this](int number) { choose(number); }, [this] { stripTouched(); });
    addChild(list.get(), 20);
    _colorList = list.get();

    // The highlight needs a real swatch even when the stored number has none: 15 previews as (40,
    // 40, 40) but puts the highlight on 11.
    _highlighted = std::clamp(_tilesColorNum, 0, TableViewLayer::kSwatches - 1);
    _highlight.build(*this, 25);

    Ptr<ColorRect> strip = ColorRect::create({255, 255, 255, 255}, W, 110);
    strip->setPosition(0, 87);
    strip->setOpacity(75);
    addChild(strip.get(), 15);

    Ptr<ColorRect> top = ColorRect::create({227, 216, 202, 255}, W, 30);
    top->setPosition(0, H - 30);
    addChild(top.get(), 11);
}

ColorRect* ColorSelect::addTile(float column, float y) {
    Ptr<ColorRect> tile = ColorRect::create(_tilesColor, _tileWidth, _tileHeight);
    tile->setTag(0);
    tile->setPosition(column * _tileWidth, y);
    // The row line crosses the whole screen at the tile's lower edge.
    Ptr<ColorRect> line = ColorRect::create(kLine, 4 * _tileWidth, 2);
    line->setPosition(-_tileWidth, 0);
    line->setScaleX(10);
    tile->addChild(line.get(), 0);
    _previewScreen->addChild(tile.get(), 1);
    _tilesArray.push_back(tile.get());
    return tile.get();
}

// Four rows fill the screen and six are laid, so the two spare ones wait above the edge to scroll
// in. The column lines at z 8 stay above the tiles at z 1.
void ColorSelect::CreateTiles() {
    for (int i = 1; i <= 3; ++i) {
        Ptr<ColorRect> line = ColorRect::create(kLine, 2, 4 * _tileHeight);
        line->setPosition(i * _tileWidth, 0);
        _previewScreen->addChild(line.get(), 8);
    }
    for (int r = 0; r < 6; ++r) {
        const int c = getRandomNumber(0, 4);
        log::write("-- %d --", c);
        addTile(static_cast<float>(c), r * _tileHeight);
    }
}

// A tile that has wholly left the bottom is replaced by one six heights above it, which carries
// the overshoot along and keeps the rows evenly spaced. With a height of 250, the lowest tile goes
// after 21 steps of 12, at -252; its successor stands at 1248, exactly 250 above the top tile at
// 998.
void ColorSelect::AutoMoved() {
    for (ColorRect* tile : _tilesArray) tile->setPosition(tile->position() - Vec2(0, _speed));
    // Renewing appends, so walk the tiles that were there before this frame.
    const std::vector<ColorRect*> before = _tilesArray;
    for (ColorRect* tile : before) {
        if (tile->position().y > -_tileHeight) continue;
        addTile(static_cast<float>(getRandomNumber(0, 4)), tile->position().y + 6 * _tileHeight);
        // Taken off the list before its parent lets go of it, so the list never holds a pointer to
        // a tile that may be gone.
        std::erase(_tilesArray, tile);
        tile->removeFromParent();
    }
}

void ColorSelect::updateColors() {
    for (ColorRect* tile : _tilesArray) {
        tile->setColor(_tilesColor.rgb());
        tile->setOpacity(_tilesColor.a);
    }
}

void ColorSelect::touchesBegan(const std::vector<Touch*>&) { started(); }

bool ColorSelect::keyPressed(const Key& key) {
    if (key.is("Escape")) buttonBack_callback();
    else if (key.is("Left")) moveHighlight(-1);
    else if (key.is("Right")) moveHighlight(1);
    else if (key.isAnyOf({"Return", "Keypad Enter", "Space"})) {
        // While the highlight is hidden, Enter only brings it up, so a swatch is never chosen by
        // key before it has been framed.
        if (_highlight.isShown()) choose(_highlighted);
        else moveHighlight(0);
    } else {
        return false;
    }
    return true;
}

void ColorSelect::moveHighlight(int by) {
    // The first press shows where the highlight is; the next ones move it.
    if (_highlight.isShown()) _highlighted = std::clamp(_highlighted + by, 0, TableViewLayer::kSwatches - 1);
    TableView& strip = *_colorList->tableView();
    const float width = TableViewLayer::kCellSize.width, left = static_cast<float>(_highlighted) * width;
    // Scrolled so that the whole swatch shows.
    const float shownFrom = -strip.contentOffset(), room = strip.contentSize().width;
    // The content offset is zero or negative as the strip scrolls right. With 620 of room and
    // offset 0, swatch 7 spans 700 to 800, so the offset becomes -180 and its right edge meets the
    // strip's. Going back to swatch 1, 100 lies left of 180 and the offset becomes -100.
    if (left < shownFrom) strip.setContentOffset(-left);
    else if (left + width > shownFrom + room) strip.setContentOffset(room - (left + width));
    // The offset is read again because it may just have changed. The corner goes through world
    // space since the highlight is placed in this layer's coordinates, not the strip's.
    const Vec2 corner = convertToNodeSpace(strip.convertToWorldSpace({left + strip.contentOffset(), 0}));
    _highlight.showAround({corner.x, corner.y, width, TableViewLayer::kCellSize.height});
}

// Numbers outside the table leave everything as it was. Moving the highlight along lets the arrow
// keys carry on from a touched swatch: after a touch on 5, the first press shows 5 and a second
// one, Right, goes to 6.
void ColorSelect::choose(int index) {
    log::write("cell touched at index: %i", index);
    if (index < 0 || index >= TableViewLayer::kSwatches) return;
    _tilesColorNum = index;
    _tilesColor = TableViewLayer::swatchColour(index);
    _highlighted = index;
}

void ColorSelect::stripTouched() {
    started();
    _highlight.hide();
}

void ColorSelect::setMenuScene(SceneFactory menu) { menuScene() = std::move(menu); }

void ColorSelect::started() {
    if (_isStarted) return;
    _isStarted = true;
    _helpPanel->setVisible(false);
}

// The flag keeps a second press during the slide from playing the sound and replacing the scene
// again.
void ColorSelect::buttonBack_callback() {
    if (_leaving) return;
    _leaving = true;
    keys::write(keys::tilesColorNum, _tilesColorNum);
    playButtonSound(_soundMode);
    keys::write(keys::pageNum, 1);
    keys::write(keys::isLogoOn, false);
    // Built after the keys are written, so a menu that reads them while it is made finds the new
    // values.
    Ptr<Scene> menu = menuScene() ? menuScene()() : nullptr;
    if (menu) Director::instance().replaceScene(menu.get(), Transition::moveInFromBottom(kSlideSeconds));
}
