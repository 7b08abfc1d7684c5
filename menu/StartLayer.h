#pragma once
// The main menu: three pages side by side on one layer, each one window wide, and the layer
// slides by a window width between them.
//
//   settings page (3)   x from -W to 0   shown at layer x = +W
//   title page (1)      x from 0 to W    shown at layer x = 0
//   mode grid page (2)  x from W to 2W   shown at layer x = -W
//
// The title page's buttons are image buttons in two menus; the grid cells and the settings
// rows are plain areas that the layer's own touch handler tests.

#include <vector>

#include "engine/base/Color.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "framework/Highlight.h"
#include "framework/KeyColumns.h"
#include "menu/Launcher.h"
#include "menu/ModeGrid.h"
#include "menu/SettingsPage.h"

namespace engine {
class ImageButton;
class Sprite;
}  // namespace engine

class StartLayer : public engine::Layer {
public:
    static constexpr int kStartMenuTag = 1001;
    static constexpr int kTitleMenuTag = 2002;  // the settings and colour buttons

    // A new scene holding a new menu, built from the settings store ("pageNum" and "isLogoOn"
    // say which page it opens on and whether the splash shows).
    static engine::Ptr<engine::Scene> scene(Launcher launcher = Launcher::standard());

    explicit StartLayer(Launcher launcher);
    ~StartLayer() override;

    void touchesBegan(const std::vector<engine::Touch*>& touches) override;
    // The arrows move the highlight over the grid or the settings rows and Enter or Space
    // presses what it frames; on the title page Enter is the start button, and Left and Right
    // the settings and colour buttons beside each other under it. Escape goes back to the
    // title page, and from there ends the game.
    bool keyPressed(const engine::Key& key) override;

    // --- what the player can press ---
    void startButton_callback();
    void optionButton_callback();
    void colorButton_callback();
    void buttonBack_callback();
    void buttonBack_callback2();
    void rateButton_callback();
    void soundButton_callback();
    // The volume one step up or down (see steppedVolume), stored, applied and heard.
    void stepVolume(int step, bool wrap);
    // Fullscreen on or off, as F11, and kept for the next start.
    void fullscreenButton_callback();
    // The Keys row: the next four keys pressed are the columns' (see chooseKey).
    void startChoosingKeys();
    // A key for the column asked for: refused when a column may not have it or an earlier
    // column has; Escape gives up and keeps the keys as they were.
    void chooseKey(const engine::Key& key);
    void stopChoosingKeys();
    bool choosingKeys() const { return _choosingColumn >= 0; }
    // The next song of the list (Random, the game's, the player's own), stored as "songNumber".
    void songButton_callback();

    // --- what the menu shows, for tests ---
    int currentPage() const { return _currentPage; }
    int soundMode() const { return _soundMode; }
    const ModeGrid& grid() const { return _grid; }
    const SettingsPage& settings() const { return _settings; }
    engine::Sprite* logoSplash() const { return _logoSplash; }
    engine::Sprite* colorBadge() const { return _colorBadge; }
    engine::Color4B colorfulColor() const { return _colorfulColor; }
    const Highlight& highlight() const { return _highlight; }

private:
    void Wbody();
    void addTitlePage();
    void addVersionLabel();

    void createStartButton();
    void createLogo();
    void logoAni();
    void hideLogo();
    void setTitleMenusEnabled(bool on);

    // Seeds the random numbers from the clock.
    void Srand();
    void playMusicRand();
    void playButtonSound();
    void drawColorfulColor();

    // Moves the layer by dx over 0.3 s; the page is the new one from the start of the slide.
    void slideBy(float dx, int page);
    void backToTitle(float dx);
    void pressCell(ModeCell cell);
    void pressRow(SettingsRow row);
    void showSong(int number);
    // Replaces the menu scene with the one the launch makes (the menu is discarded).
    void open(const Launch& launch);

    // --- keys ---
    void moveHighlight(int across, int up);
    // The box the highlight frames on the page shown, in the layer; none on the title page.
    std::optional<engine::Rect> highlightedBox() const;
    void showHighlight();
    // A tap at the middle of what the highlight frames, or of the start button.
    void pressWithKey();
    // A tap at the middle of a node: a title button's own menu judges it (and is off while
    // the splash shows).
    static void tapMiddleOf(const engine::Node& node);
    void goBackWithKey();

    Launcher _launcher;

    engine::Size _winSize;
    float _pageWidth = 0;
    int _currentPage = 1;
    bool _isChinese = false;
    engine::Sprite* _gameLogo = nullptr;
    engine::Sprite* _colorBadge = nullptr;
    int _gridBottom = 100;
    engine::Color4B _colorfulColor;
    ModeGrid _grid;
    SettingsPage _settings;
    int _soundMode = 1;
    int _songNumber = 0;  // as shown: a stored number that names no song shows Random
    bool _isLogoOn = true;
    engine::Sprite* _logoSplash = nullptr;
    engine::ImageButton* _startButton = nullptr;
    engine::ImageButton* _settingsButton = nullptr;
    engine::ImageButton* _colourButton = nullptr;
    Highlight _highlight;
    int _highlightColumn = 0, _highlightRow = 6;  // on the grid, from the bottom: Classic
    bool _fullscreenShown = false;
    int _choosingColumn = -1;  // the column a key is asked for; -1 when none is
    FourKeys _chosenKeys;
    int _highlightSetting = 0;                     // from the top: the sound row
    // The last press came from the keyboard: a page slid to shows its highlight at once.
    bool _keysInUse = false;
    // A scene replacement has been asked for: the menu is on its way out and takes no more
    // presses (a second would build a second mode scene).
    bool _leaving = false;

    float W() const { return _winSize.width; }
    float H() const { return _winSize.height; }
};
