#pragma once
// The shape every mode layer shares: a full-window layer, alone in its scene, that builds
// its whole screen when it is created (Wbody), takes touches, plays a song one note per
// correct tap and ends its run with one result panel.
//
// The shared operations live here once; a mode overrides only the steps its rules change.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Color.h"
#include "engine/scene/ColorRect.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"

namespace engine {
class Sprite;
class Label;
}  // namespace engine

// English and Chinese forms of one text.
struct Texts {
    std::string en, zh;
    const std::string& in(bool chinese) const { return chinese ? zh : en; }
};

class ModeLayer : public engine::Layer {
public:
    // A new scene holding a new layer of the mode, or null when the layer cannot be built.
    template <class Mode>
    static engine::Ptr<engine::Scene> sceneWith() {
        engine::Ptr<Mode> layer = engine::make<Mode>();
        if (!layer->init()) return nullptr;
        engine::Ptr<engine::Scene> scene = engine::Scene::create();
        scene->addChild(layer.get());
        return scene;
    }

    // Builds the screen.
    bool init();

    // --- the shared operations ---
    void playMusicRand();
    void NewBestAni();
    void NewBestAni2();
    void NewBestParticle();
    void BiankuangCameraShock();
    void CameraShockBig(float amplitude);
    void retryButton_callback();
    void buttonShare_callback();
    void buttonMain_callback();
    void buttonRate_callback();

protected:
    virtual void Wbody() = 0;
    virtual void CreateTiles() = 0;
    // The again button's scene: a fresh layer of the same mode.
    virtual engine::Ptr<engine::Scene> freshScene() const = 0;

    // --- steps of building ---
    // The sound effects every mode preloads, then the song, the rating flag and the language.
    void preloadEffects(const std::vector<std::string>& names);
    void preloadNotes();
    void chooseSong();
    void logRatingFlag();
    void addWhiteBackground();
    void readTileColour();
    // The opening of every mode's build, in its order: `effects` and the notes preloaded, the
    // song, the rating flag, the language, the white ground, the tile colour, then the board
    // (CreateTiles) with touch on.
    void buildBoard(const std::vector<std::string>& effects);
    // The fixed lines between the columns.
    void addVerticalGridLines(int columns = 4);
    // A dark tile of the run's colour at a cell (column, row counted from the bottom).
    engine::ColorRect* addDarkTile(float x, float y, float width, float height);
    // The pulsing Start label centred on a tile; it stays where it is when the board moves.
    void addStartLabel(engine::Node* tile, float fontSize = 50);
    void addErrorTile(float width, float height);
    // The first-visit help panel; hidden unless `show`.
    void addHelpPanel(const Texts& line1, const Texts& line2, float line2SizeEn, float line2SizeZh, bool show);
    // "Start" is gone and the help hidden once the run begins.
    void removeStartLabelAndHelp();

    // --- sound by the sound mode ---
    // Mode 1 plays `piano`, mode 2 plays `click`; every other mode is silent.
    void playBySoundMode(const std::string& piano, const std::string& click);
    // The next note of the song (or the click), advancing the cursor in every sound mode.
    void playNextNote();
    void playButtonSound();

    // --- a tap ---
    // After every correct tap: the note, the count, the start, and the board's response.
    virtual void Moved() = 0;
    // A correct tap on tile t: grey, touched, then Moved.
    void hitTile(engine::Node* t);
    // The left edge of the column (of `columns` across the window) that x falls in; x beyond
    // an edge falls in the first or last column.
    float columnOf(float x, int columns = 4) const;

    // --- the end of a run ---
    // A tap on white: the run ends, `cell` blinks red and the losing panel follows.
    void wrongTapAt(engine::Vec2 cell);
    // Takes the clock or score display off the screen when a wrong tap ends the run.
    virtual void removeRunLabels() {}
    // The two result panels: after a wrong tap, and after the goal, a miss or a time-out.
    virtual void Win() = 0;
    virtual void GameOver() = 0;
    // Every way a run ends calls this, so whatever a mode runs per tick stops with the run.
    virtual void stopPerFrameWork() { unschedule("Timed"); }
    // What a wrong tap, a miss and a time-out play in sound modes 1 and 2.
    virtual std::pair<std::string, std::string> errorSounds() const { return {"error_piano.m4a", "over.mp3"}; }
    // Turns touch off. False when the run has ended already: a run ends once.
    bool endRun();
    bool runEnded() const { return runEnded_; }
    // The full-window result panel at z 10, scaling in from 0.01; at most one per layer
    // (null for a second one).
    engine::ColorRect* beginResultPanel(engine::Color4B colour);
    // The again button, the title, `between` (what the panel shows above the buttons), the
    // share, main-menu and rate buttons, and the panel's scale-in.
    void addButtonBlock(engine::ColorRect* panel, const Texts& title,
                        const std::function<void(engine::Vec2 titleAt)>& between);
    // Where the new-record badge lands and at which z it and its stars show.
    struct NewRecordPlace {
        engine::Vec2 at;
        int badgeZ = 12, starsZ = 11;
        float rotation = 0;
    };
    virtual NewRecordPlace newRecordPlace() const;
    void scheduleNewRecord() { scheduleOnce("NewBestAni", [this] { NewBestAni(); }, 0.5f); }

    // --- a countdown, for the modes with a time limit ---
    // The clock: one frame's worth off `_timeLeft`, shown with three decimals at the top.
    void countDown();
    // Watches the clock every frame from the build on; at zero the run ends in a time-out.
    void gameLogic();
    void timeOut();

    engine::Label* addLabel(engine::Node* parent, const std::string& text, const std::string& font, float size,
                            engine::Color3B colour, engine::Vec2 at, int z);

    // --- the members every mode layer has ---
    engine::Size _winSize;
    bool _isChinese = false;
    std::vector<engine::Ptr<engine::Node>> _tilesArray;
    engine::ColorRect* _errorTile = nullptr;
    int _touchTolerance = 150;
    engine::Sprite* _scoreBg = nullptr;
    bool _isStarted = false;
    int _score = 0;
    int _noteCursor = 0;
    int _songIndex = 0;
    bool _isBeginner = true;
    engine::ColorRect* _helpPanel = nullptr;
    int _soundMode = 1;
    engine::Color4B _tilesColor{30, 30, 30, 255};
    int _tilesColorNum = 0;
    engine::Sprite* _newBestSprite = nullptr;
    float _timeLeft = 0;
    engine::Label* _clockLabel = nullptr;

    float W() const { return _winSize.width; }
    float H() const { return _winSize.height; }

private:
    // True once a button has started the scene change: a second press in the same tick must
    // not build a second scene (and count a second opening).
    bool leaving() const { return leaving_; }
    void replaceSceneOnce(engine::Ptr<engine::Scene> next, engine::Transition how);

    bool runEnded_ = false;
    bool panelShown_ = false;
    bool leaving_ = false;
};
