/*
 * Builds the menu layer and turns touches and keys into presses on its three pages. Construction
 * reads the settings store once, in a fixed order, and fills the grid, the settings page and the
 * title menus. After that a touch is tested against the page in _currentPage, and each slide
 * changes that number along with the layer's position. Keys mostly end as a tap at the middle of a
 * node, so they take the same path as fingers. Settings presses write the store and refresh their
 * row's text. Once a scene replacement is asked for, _leaving turns further touches and keys away.
 */
#include "menu/StartLayer.h"

#include <algorithm>
#include <string>

#include "framework/StoredKeys.h"
#include "engine/action/Ease.h"
#include "engine/action/Move.h"
#include "engine/action/Sequence.h"
#include "engine/audio/Audio.h"
#include "engine/input/KeyFingers.h"
#include "engine/log/Log.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ColorRect.h"
#include "engine/scene/Director.h"
#include "engine/system/Clock.h"
#include "engine/system/Language.h"
#include "engine/system/Random.h"
#include "engine/ui/Menu.h"
#include "framework/ButtonSound.h"
#include "framework/EffectsVolume.h"
#include "framework/Random.h"
#include "framework/Songs.h"
#include "menu/MenuText.h"

using namespace engine;

namespace {

Audio& audio() { return Director::instance().audio(); }

// drawColorfulColor indexes this table with getRandomNumber(0, 4), so the number of entries and
// that bound must change together.
constexpr Color4B kColorfulColors[4] = {
    {0, 203, 31, 255},
    {0, 187, 164, 255},
    {255, 41, 77, 255},
    {255, 112, 0, 255},
};

constexpr float kSlideSeconds = 0.3f;
constexpr const char* kSplashImage = "logo_ip5.png";

}  // namespace

Ptr<Scene> StartLayer::scene(Launcher launcher) {
    Ptr<StartLayer> layer = make<StartLayer>(std::move(launcher));
    layer->Wbody();
    Ptr<Scene> scene = Scene::create();
    scene->addChild(layer.get());
    return scene;
}

StartLayer::StartLayer(Launcher launcher) : _launcher(std::move(launcher)) {}

StartLayer::~StartLayer() {
    // The listener set in Wbody captures this layer, so it must be gone before the layer is;
    // otherwise F11 would call into a destroyed menu.
    if (Fullscreen* f = Director::instance().fullscreen()) f->stopListening(this);
}

// --- building, step by step (the order of the store traffic follows from it) ---

void StartLayer::Wbody() {
    // The splash is the whole of the first frame and the slowest image to decode: it starts
    // first, on a worker, while the rest of the menu is built beneath it.
    if (Director::instance().hasRenderer()) Director::instance().renderer().loadTexture(kSplashImage);
    // W() and H() read _winSize, so nothing that places a node or moves the layer can come before
    // this.
    _winSize = Director::instance().winSize();
    _pageWidth = W();
    Srand();

    // Any value other than 2 opens the title page, and the page number must say so too
    // (a stray 3 would otherwise send title-page touches to the settings rows).
    _currentPage = keys::read(keys::pageNum) == 2 ? 2 : 1;
    // The grid starts at x = W in the layer, so the layer starts one window to the left: at a
    // width of 640 it stands at -640, with no slide.
    if (_currentPage == 2) setPosition(-W(), 0);
    // The page request holds for one opening. Unless something writes 2 again, the next menu opens
    // on the title page.
    keys::write(keys::pageNum, 1);

    // The tile colour is reset just while the beginner flag is still true. The flag is cleared
    // right after, so later menus keep the stored colour.
    if (keys::read(keys::beginner)) keys::write(keys::tilesColorNum, 0);
    keys::write(keys::beginner, false);

    // The grid takes this colour when it is built, so it is drawn first, and after Srand has
    // seeded the random numbers.
    drawColorfulColor();

    audio().preload("click.mp3");
    for (int i = 0; i < 21; ++i) audio().preload(noteFile(pianoNoteForIndex(i)));

    // This also sets _isChinese, which the grid, the settings page and showSong below depend on.
    addTitlePage();

    _grid.build(*this, _winSize, static_cast<float>(_gridBottom), _isChinese, _colorfulColor);
    _settings.build(*this, _winSize, static_cast<float>(_gridBottom), _isChinese);

    setTouchEnabled(true);

    _soundMode = keys::read(keys::soundMode);
    if (_soundMode == 1) log::write("钢琴音");
    else if (_soundMode == 2) log::write("经典声音");
    else if (_soundMode == 3) log::write("无声音");
    // The row texts exist only after _settings.build, so the stored values are shown from here on.
    _settings.showSound(_soundMode);
    _settings.showVolume(storedVolume());
    _fullscreenShown = false;
    if (Fullscreen* f = Director::instance().fullscreen()) {
        _fullscreenShown = f->isOn();
        // F11 works on every page, the settings page included.
        f->listen(this, [this](bool on) {
            // The window's state can change without the Fullscreen row being pressed, so the flag
            // and the text both follow the listener.
            _fullscreenShown = on;
            _settings.showFullscreen(on);
        });
    }
    _settings.showFullscreen(_fullscreenShown);
    showSong(keys::read(keys::songNumber));

    _grid.addBadges(*this);
    addVersionLabel();
    _highlight.build(*this, 30);
    setKeyboardEnabled(true);

    // Read before it is set back to true: a scene that wrote false skips the splash for one
    // opening, and the following menu shows it again.
    _isLogoOn = keys::read(keys::isLogoOn);
    if (_isLogoOn) createLogo();
    keys::write(keys::isLogoOn, true);
}

void StartLayer::addTitlePage() {
    // A two-by-two checkerboard: black bottom-left and top-right quarters on white.
    addChild(ColorRect::create({255, 255, 255, 255}).get(), -2);
    // Each quarter is half the window wide and high. At 640 x 1136 they start at (0, 0) and (320,
    // 568), above the white at -2 and below the buttons.
    for (Vec2 at : {Vec2(0, 0), Vec2(W() / 2, H() / 2)}) {
        Ptr<ColorRect> quarter = ColorRect::create({0, 0, 0, 255}, W() / 2, H() / 2);
        quarter->setPosition(at);
        addChild(quarter.get(), -1);
    }

    _isChinese = system::deviceLanguageIsChinese();
    const std::string cn = _isChinese ? "CN" : "";
    Ptr<Sprite> logo = Sprite::create("gameLogo" + cn + ".png");
    logo->setPosition(0.5f * W(), 0.73f * H());
    addChild(logo.get(), 5);
    _gameLogo = logo.get();

    createStartButton();

    auto button = [&](const std::string& image, float x, void (StartLayer::*callback)()) {
        // The button calls back into the layer through a member pointer, so one helper serves both
        // buttons.
        Ptr<ImageButton> b = ImageButton::create(image, image, [this, callback](ImageButton*) { (this->*callback)(); });
        b->setPosition(x, 0.2f * H());
        b->setScale(0.9f);
        return b;
    };
    Ptr<ImageButton> settings = button("button_set" + cn + ".png", 0.25f * W(), &StartLayer::optionButton_callback);
    Ptr<ImageButton> colour = button("button_color" + cn + ".png", 0.75f * W(), &StartLayer::colorButton_callback);
    _settingsButton = settings.get();
    _colourButton = colour.get();
    Ptr<Menu> menu = Menu::create({settings.get(), colour.get()});
    // With the menu at the origin, the buttons' positions are also layer positions; the badge
    // below relies on that.
    menu->setPosition(0, 0);
    menu->setAnchorPoint({0, 0});
    addChild(menu.get(), 8, kTitleMenuTag);

    Ptr<Sprite> badge = Sprite::create("newFlag2.png");
    // The badge is a child of the layer, not of the button, so its place is worked out from the
    // button's: at a width of 640, x is 480 + 96 = 576.
    badge->setPosition(colour->position() + Vec2(96, -54));
    badge->setVisible(keys::read(keys::beginnerColorSelect));
    addChild(badge.get(), 9);
    _colorBadge = badge.get();
}

void StartLayer::addVersionLabel() {
    Label* version = menu_text::add(*this, "Version: 4.12", "arial", 28, colors::white, {}, 8);
    // The label is centred on its position and its width is known only once it is made. A 200 wide
    // text in a 640 window is centred at 500 and ends at 600.
    version->setPosition(W() - version->contentSize().width + 60, H() - 26);
}

void StartLayer::createStartButton() {
    // The number becomes part of the image name, so every value that can be drawn needs its
    // picture in both languages.
    const int k = getRandomNumber(0, 4);
    log::write("NUM:%d !! ", k);
    const std::string image = std::string(_isChinese ? "button_startCN" : "button_start") + std::to_string(k) + ".png";
    Ptr<ImageButton> start = ImageButton::create(image, image, [this](ImageButton*) { startButton_callback(); });
    start->setPosition(0.5f * W(), 0.38f * H());
    _startButton = start.get();
    // The start button has a menu of its own, so it can bob and be replaced without touching the
    // settings and colour buttons.
    Ptr<Menu> menu = Menu::create({start.get()});
    menu->setPosition(0, 0);
    menu->setAnchorPoint({0, 0});
    addChild(menu.get(), 6, kStartMenuTag);
    // The menu moves, not the button: 8 up in 0.6 s and the same way back, so a 1.2 s round ends
    // where it began and never drifts.
    Ptr<MoveBy> bob = MoveBy::create(0.6f, {0, 8});
    menu->runAction(RepeatForever::create(Sequence::create({bob, bob->reverse()})).get());
}

// --- the splash: 0.8 s still, then 0.25 s sliding away; the title buttons wait for it ---

void StartLayer::createLogo() {
    Ptr<Sprite> splash = Sprite::create(kSplashImage);
    splash->setPosition(W() / 2, H() / 2);
    addChild(splash.get(), 50);
    _logoSplash = splash.get();
    // The splash only covers the buttons. Without this a touch or a key tap could still press them
    // underneath.
    setTitleMenusEnabled(false);
    scheduleOnce("logoAni", [this] { logoAni(); }, 0.8f);
}

void StartLayer::logoAni() {
    _logoSplash->runAction(EaseSineIn::create(MoveBy::create(0.25f, {-W(), 0})).get());
    // The delay equals the length of the move above; change both together, or the splash vanishes
    // early or the buttons wait too long.
    scheduleOnce("hideLogo", [this] { hideLogo(); }, 0.25f);
}

void StartLayer::hideLogo() {
    // The splash is hidden, not removed, so _logoSplash stays a valid pointer.
    _logoSplash->setVisible(false);
    setTitleMenusEnabled(true);
}

void StartLayer::setTitleMenusEnabled(bool on) {
    // Looked up by tag because backToTitle replaces the start menu; a tag with no menu gives null
    // and is skipped.
    for (int tag : {kStartMenuTag, kTitleMenuTag})
        if (auto* menu = dynamic_cast<Menu*>(childByTag(tag))) menu->setEnabled(on);
}

// --- random numbers and the button sound ---

void StartLayer::Srand() {
    const std::tm t = system::localTimeNow();
    log::write("%d/%d/%d %d:%d:%d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    system::seedFromClock();
}

void StartLayer::playMusicRand() { playRandomNote(); }

// The leading :: reaches the free function; without it the name would find this member, which
// takes no argument.
void StartLayer::playButtonSound() { ::playButtonSound(_soundMode); }

void StartLayer::drawColorfulColor() { _colorfulColor = kColorfulColors[getRandomNumber(0, 4)]; }

// --- input ---

void StartLayer::touchesBegan(const std::vector<Touch*>& touches) {
    // Only the first touch of a group counts, so two fingers landing together cannot open two
    // modes.
    if (touches.empty() || _leaving) return;
    // In the layer's own coordinates, so a touch during a slide lands where the pages are
    // at that moment.
    const Vec2 p = convertToNodeSpace(touches.front()->location());
    // Ids from kFirstId up belong to taps made by keys. Only a lower id, a real finger, ends
    // keyboard use, so a key tap that slides the page still gets its highlight.
    if (touches.front()->id() < KeyFingers::kFirstId) _keysInUse = false;
    // A touch anywhere gives up choosing keys, as Escape does.
    if (_choosingColumn >= 0) stopChoosingKeys();
    log::write("!!! POSX : %.3f POSY : %.3f !!!", p.x, p.y);

    // The title page has no test here: its buttons are in menus that take their own touches.
    if (_currentPage == 2)
        if (std::optional<ModeCell> cell = _grid.cellAt(p)) pressCell(*cell);
    // Read again: a Back on the grid has just set page 1, which ends the handling.
    if (_currentPage == 3)
        if (std::optional<SettingsRow> row = _settings.rowAt(p)) pressRow(*row);
}

void StartLayer::pressCell(ModeCell cell) {
    if (cell == ModeCell::Back) {
        buttonBack_callback();
        return;
    }
    const Launch& launch = _launcher.of(cell);
    if (!launch.scene) return;  // the mode has not been built yet
    playButtonSound();
    // Runs before the factory in open, so a scene that reads those keys while being built finds
    // them written.
    if (launch.before) launch.before();
    open(launch);
}

void StartLayer::pressRow(SettingsRow row) {
    switch (row) {
        case SettingsRow::Rate: rateButton_callback(); break;
        case SettingsRow::MoreGames: playButtonSound(); break;
        case SettingsRow::Back: buttonBack_callback2(); break;
        case SettingsRow::Sound: soundButton_callback(); break;
        // Down a step at each press, never louder at once but from silence back to full.
        case SettingsRow::Volume: stepVolume(-1, true); break;
        case SettingsRow::Fullscreen: fullscreenButton_callback(); break;
        case SettingsRow::Keys: startChoosingKeys(); break;
        case SettingsRow::Song: songButton_callback(); break;
        case SettingsRow::Contact: break;
    }
}

void StartLayer::open(const Launch& launch) {
    Ptr<Scene> next = launch.scene();
    // The flag is set only after this check, so a factory that returns null leaves the menu
    // usable.
    if (!next) return;
    _leaving = true;
    // The title buttons do not pass through touchesBegan, so _leaving alone would not stop them.
    setTitleMenusEnabled(false);
    Director::instance().replaceScene(next.get(), launch.transition);
}

void StartLayer::slideBy(float dx, int page) {
    // The move is relative, so each dx must undo the one before: title to grid is -W, and back is
    // +W.
    runAction(EaseSineOut::create(MoveBy::create(kSlideSeconds, {dx, 0})).get());
    _currentPage = page;
    // The frame belongs to the old page. It returns on the new one only when keys are in use.
    _highlight.hide();
    if (_keysInUse) showHighlight();
}

// --- keys ---

bool StartLayer::keyPressed(const Key& key) {
    if (_leaving) return true;
    // While a key is being chosen every key goes there, so arrows, Enter and Space act as
    // candidates and not as menu keys.
    if (_choosingColumn >= 0) {
        chooseKey(key);
        return true;
    }
    // Set before the key is handled, because slideBy reads it when the key changes the page.
    _keysInUse = true;
    if (key.is("Escape")) goBackWithKey();
    else if (key.isAnyOf({"Return", "Keypad Enter", "Space"})) pressWithKey();
    else if (key.is("Left")) moveHighlight(-1, 0);
    else if (key.is("Right")) moveHighlight(1, 0);
    else if (key.is("Up")) moveHighlight(0, 1);
    else if (key.is("Down")) moveHighlight(0, -1);
    else return false;
    return true;
}

void StartLayer::moveHighlight(int across, int up) {
    if (_currentPage == 1) {
        // On the title page Left and Right press their button at once; Up and Down do nothing.
        if (across != 0) tapMiddleOf(across < 0 ? *_settingsButton : *_colourButton);
        return;
    }
    // The first arrow shows where the highlight is; the next ones move it.
    if (_highlight.isShown()) {
        if (_currentPage == 2) {
            // The highlight stops at the edges: Right in column 2 stays in column 2. Rows count
            // from the bottom, so Up adds.
            _highlightColumn = std::clamp(_highlightColumn + across, 0, 2);
            _highlightRow = std::clamp(_highlightRow + up, 0, 6);
        } else if (_currentPage == 3) {
            // Settings rows count from the top, so Up subtracts: from Volume (2) it goes to Song
            // (1). Left and Right leave the row as it is.
            _highlightSetting = std::clamp(_highlightSetting - up, 0, kSettingsRows - 1);
            // Left and Right turn the highlighted volume down and up.
            if (across != 0 && _highlightSetting == static_cast<int>(SettingsRow::Volume)) stepVolume(across, false);
        }
    }
    showHighlight();
}

std::optional<Rect> StartLayer::highlightedBox() const {
    if (_currentPage == 2) {
        // The highlight is kept as column and row, while the grid is indexed by cell, so the looks
        // table is searched for the match.
        for (const ModeCellLook& look : modeCellLooks())
            if (look.column == _highlightColumn && look.row == _highlightRow) return _grid.cell(look.cell)->boundingBox();
    }
    if (_currentPage == 3) return _settings.row(static_cast<SettingsRow>(_highlightSetting))->boundingBox();
    return std::nullopt;
}

void StartLayer::showHighlight() {
    if (const std::optional<Rect> box = highlightedBox()) _highlight.showAround(*box);
    else _highlight.hide();
}

void StartLayer::pressWithKey() {
    if (_currentPage == 1) {
        tapMiddleOf(*_startButton);
        return;
    }
    // With no frame on screen the first press only shows it, so nothing is opened unseen.
    if (!_highlight.isShown()) {
        showHighlight();
        return;
    }
    // The tap comes back through touchesBegan, which converts it to layer coordinates and tests it
    // again. The middle avoids edges shared with neighbours. On the Contact row it presses
    // nothing.
    if (const std::optional<Rect> box = highlightedBox())
        KeyFingers::tap(convertToWorldSpace({box->minX() + box->size.width / 2, box->minY() + box->size.height / 2}));
}

void StartLayer::tapMiddleOf(const Node& node) {
    KeyFingers::tap(node.convertToWorldSpace({node.contentSize().width / 2, node.contentSize().height / 2}));
}

void StartLayer::goBackWithKey() {
    if (_currentPage == 2) buttonBack_callback();
    else if (_currentPage == 3) buttonBack_callback2();
    else Director::instance().requestQuit();
}

void StartLayer::backToTitle(float dx) {
    playButtonSound();
    // Removed before the new one is added, so the tag finds a single menu. createStartButton also
    // points _startButton at the new button, with a newly drawn picture.
    removeChildByTag(kStartMenuTag);
    createStartButton();
    slideBy(dx, 1);
}

void StartLayer::startButton_callback() {
    playButtonSound();
    // A new colour for each visit, painted before the slide brings the grid into view.
    drawColorfulColor();
    _grid.paintColorful(_colorfulColor);
    slideBy(-_pageWidth, 2);
}

void StartLayer::optionButton_callback() {
    playButtonSound();
    slideBy(_pageWidth, 3);
}

void StartLayer::colorButton_callback() {
    const Launch& colour = _launcher.colourScene();
    if (!colour.scene) return;  // the colour scene has not been built yet
    playButtonSound();
    open(colour);
}

void StartLayer::buttonBack_callback() { backToTitle(_pageWidth); }

void StartLayer::buttonBack_callback2() { backToTitle(-_pageWidth); }

void StartLayer::rateButton_callback() {
    playButtonSound();
    keys::write(keys::pingFen, true);
}

void StartLayer::stepVolume(int step, bool wrap) {
    const int percent = steppedVolume(storedVolume(), step, wrap);
    // Stored first, because applyStoredVolume takes no value and works from the store.
    keys::write(keys::effectsVolume, percent);
    applyStoredVolume();
    _settings.showVolume(percent);
    // Heard at the new volume.
    playButtonSound();
}

void StartLayer::startChoosingKeys() {
    playButtonSound();
    _choosingColumn = 0;
    _settings.askForKey(0, false);
}

void StartLayer::chooseKey(const Key& key) {
    if (key.is("Escape")) {
        stopChoosingKeys();
        return;
    }
    const auto column = static_cast<std::size_t>(_choosingColumn);
    bool refused = !mayBeColumnKey(key.name());
    // Only the columns already answered in this round are compared: for column 2, entries 0 and 1.
    // Later entries may still hold keys from an earlier round.
    for (std::size_t i = 0; i < column; ++i) refused = refused || key.is(_chosenKeys[i]);
    if (refused) {
        // The column does not advance, so the same one is asked for again.
        _settings.askForKey(_choosingColumn, true);
        return;
    }
    _chosenKeys[column] = key.name();
    // The count goes 1, 2, 3 and asks again; at 4 all columns are filled.
    if (++_choosingColumn < 4) {
        _settings.askForKey(_choosingColumn, false);
        return;
    }
    // All four are kept at once, so giving up halfway leaves the stored keys untouched. This comes
    // before stopChoosingKeys, which shows the keys in force.
    keepColumnKeys(_chosenKeys);
    playButtonSound();
    stopChoosingKeys();
}

void StartLayer::stopChoosingKeys() {
    _choosingColumn = -1;
    _settings.showKeys();
}

void StartLayer::fullscreenButton_callback() {
    playButtonSound();
    // As F11 in the window; without one (headless) only the choice is kept.
    if (Fullscreen* f = Director::instance().fullscreen()) {
        f->toggle();
        // The state is read back, not assumed to have flipped, so the row shows and stores what
        // the window reports.
        _fullscreenShown = f->isOn();
    } else {
        _fullscreenShown = !_fullscreenShown;
    }
    keys::write(keys::fullscreen, _fullscreenShown);
    _settings.showFullscreen(_fullscreenShown);
}

void StartLayer::showSong(int number) {
    const std::vector<int> numbers = songNumbers();
    // Only what is shown falls back to 0 (Random); the stored number is left alone until the row
    // is pressed.
    _songNumber = std::find(numbers.begin(), numbers.end(), number) != numbers.end() ? number : 0;
    const Song& song = songAt(_songNumber - 1);
    _settings.showSong(_songNumber == 0 ? (_isChinese ? "随机" : "Random") : _isChinese ? song.titleZh : song.title,
                       _isChinese);
}

void StartLayer::songButton_callback() {
    playButtonSound();
    const std::vector<int> numbers = songNumbers();
    const auto at = std::find(numbers.begin(), numbers.end(), _songNumber);
    // After the last number, or from one no longer listed, the choice starts again at the front.
    // With 0, 1, 2 the order is 0, 1, 2, 0. The end test comes first, so at + 1 is never formed
    // from end(). The list must not be empty.
    const int next = at == numbers.end() || at + 1 == numbers.end() ? numbers.front() : *(at + 1);
    showSong(next);
    log::write("歌曲:%d", _songNumber);
    keys::write(keys::songNumber, _songNumber);
}

void StartLayer::soundButton_callback() {
    log::write("切换声音");
    // _soundMode still holds the old mode here, so each branch shows and plays the one that
    // follows: 1 leads to the click, 2 to silence, 3 to a piano note. playButtonSound would use
    // the old mode.
    if (_soundMode == 1) {
        _settings.showSound(2);
        audio().play("click.mp3");
    } else if (_soundMode == 2) {
        _settings.showSound(3);
    } else if (_soundMode == 3) {
        _settings.showSound(1);
        playMusicRand();
    }
    // Add one, and past 3 start again at 1 (written so that no stored value can overflow).
    _soundMode = _soundMode >= 3 ? 1 : _soundMode + 1;
    log::write("声音模式:%d", _soundMode);
    keys::write(keys::soundMode, _soundMode);
}
