#pragma once
// The shape every mode layer shares: a full-window layer, alone in its scene, that builds
// its whole screen when it is created (Wbody), takes touches, plays a song one note per
// correct tap and ends its run once, with one result panel.
//
// This is the run, not the board: the mode's identity, the per-frame step the first valid
// input starts and the end stops, the touch hooks, the one end of a run, the records and
// their panels. A layer with tiles adds a board (BoardLayer); the runner and the flappy
// ball are mode layers without one.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Color.h"
#include "engine/input/KeyFingers.h"
#include "engine/scene/ColorRect.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "framework/KeyColumns.h"
#include "framework/PanelButtons.h"
#include "framework/PanelNote.h"
#include "framework/Record.h"
#include "framework/ResultPanel.h"
#include "framework/RecordReplays.h"
#include "framework/Run.h"
#include "framework/RunServices.h"
#include "framework/RunTimer.h"
#include "framework/SceneFactory.h"

namespace engine {
class Sprite;
class Label;
}  // namespace engine

// English and Chinese forms of one text.
struct Texts {
    std::string en, zh;
    const std::string& in(bool chinese) const { return chinese ? zh : en; }
};

// The first-visit help panel: a red warning over a green line that says what the mode wants,
// and for some modes one more green line on a taller panel; shown on the first visit, or for
// the first few openings.
struct HelpText {
    Texts line1 = {"Don't touch any white tile!", "不要踩到白块儿噢!"};
    float line1Size = 50;
    Texts line2 = {};
    float line2SizeEn = 35, line2SizeZh = 35;
    Texts line3 = {};  // none when empty
    float line3SizeEn = 35, line3SizeZh = 35;
    float height = 200;
    // How far above the panel's middle each line is centred (below when negative).
    float line1At = 40, line2At = -40, line3At = 0;
    // Shown for this many openings of the mode, counted in "playNumberModeN_v4_12"; 0: on the
    // first visit only.
    int openings = 0;
};

// The steps a mode takes its own way, as its own procedures; each one left empty is the
// shared step.
struct ModeSteps {
    // The backdrop of the run's labels at the top (shared: the score's, half transparent).
    std::function<void()> scoreBackdrop = {};
    // The run has begun: what becomes of "Start" and the help (shared: both go at once).
    std::function<void()> startGoes = {};
    // A finger moving and lifting, in play coordinates (shared: nothing).
    std::function<void(engine::Vec2 at, int id)> dragged = {}, released = {};
    // A key of play, true when it is the mode's (shared: a finger at keyTouchAt).
    std::function<bool(const engine::Key& key)> playKey = {};
    // What a time-out shows where the clock was (shared: "Time Out!!" on the clock's backdrop).
    std::function<void()> announceTimeOut = {};
};

// Who a mode is: everything that names it on screen and in the store.
struct ModeIdentity {
    int number = 0;  // the N of "beginnerModeN_v4_12" and of the mode's keys; Classic is 1
    Texts title = {};  // on both result panels
    HelpText help = {};
    RecordKey record = {};
    engine::Color4B winColour = {};  // the panel of a run that was not lost
    bool darkNumbersOnWin = false;    // black digits and "best:", for a light winning panel
    Ending ending = {};
    // What the again button does after its sound and before the fresh scene is built.
    std::function<void()> beforeAgain = {};
    // What its result panels change: colours, decorations.
    PanelLook panel = {};
    // What a wrong tap, a miss and a time-out play in sound modes 1 and 2.
    std::pair<std::string, std::string> errorSounds = {"error_piano.m4a", "over.mp3"};
    // The steps it takes its own way.
    ModeSteps steps = {};
};

class ModeLayer : public engine::Layer {
public:
    // A new scene holding a new layer of the mode, or null when the layer cannot be built; its
    // run uses the host's services, or those given.
    template <class Mode>
    static engine::Ptr<engine::Scene> sceneWith() {
        return sceneWith<Mode>(RunServices::ofHost());
    }
    template <class Mode>
    static engine::Ptr<engine::Scene> sceneWith(const RunServices& services) {
        // Before the layer reads the store or draws a number: a record's replay starts here.
        if (services.replays) services.replays->runStarts();
        engine::Ptr<Mode> layer = engine::make<Mode>();
        static_cast<ModeLayer&>(*layer).services_ = services;
        if (!layer->init()) return nullptr;
        engine::Ptr<engine::Scene> scene = engine::Scene::create();
        scene->addChild(layer.get());
        return scene;
    }

    // The scene the main-menu button opens; the game sets it when it starts.
    static void setMenuScene(SceneFactory menu);

    // Builds the screen; the mode counts as opened from then on.
    bool init();

    const ModeIdentity& identity() const { return _identity; }
    // The run's score, clock, record and end, for what reads them: the panel, a test.
    const Run& run() const { return _run; }

    // --- the shared operations ---
    void NewBestAni();
    void NewBestAni2();
    void NewBestParticle();
    void BiankuangCameraShock();
    void CameraShockBig(float amplitude);
    void retryButton_callback();
    void buttonShare_callback();
    void buttonMain_callback();
    void buttonRate_callback();

    // Every touch point of an event reaches the mode, in play coordinates, until the run ends.
    void touchesBegan(const std::vector<engine::Touch*>& touches) final;
    void touchesMoved(const std::vector<engine::Touch*>& touches) final;
    void touchesEnded(const std::vector<engine::Touch*>& touches) final;

    // Keys: during the run (from the first valid input to its end) Escape or P pauses;
    // before it and on a result panel Escape leaves for the menu's mode grid (as the
    // main-menu button); on a result panel Enter is "again"; during the run a key of play is
    // a finger (playKey).
    bool keyPressed(const engine::Key& key) final;
    void keyReleased(const engine::Key& key) final;
    // A window that loses the keyboard pauses a run that is going on.
    void focusLost() final;

protected:
    explicit ModeLayer(ModeIdentity identity);
    ~ModeLayer() override;

    virtual void Wbody() = 0;
    // The again button's scene: a fresh layer of the same mode.
    virtual engine::Ptr<engine::Scene> freshScene() const = 0;

    // --- steps of building ---
    // The opening of every mode's build, in its order: `effects` and the notes preloaded, the
    // song, the rating flag, the language, the last two effects, the ground (white but in
    // a mode of coloured tiles). A mode that plays a new song at every level chooses it
    // later, itself.
    void openBuild(const std::vector<std::string>& effects, engine::Color4B ground = {255, 255, 255, 255},
                   bool songAtBuild = true);
    // The song of the notes to come (the player's choice, else drawn), with its log lines; a
    // mode can draw from the first `songs` of the list only.
    void chooseSong(int songs = 11);
    // The backdrop of the clock or the score at the top centre.
    void addScoreBackdrop();
    // Reads the mode's first-visit flag (or counts the opening, for a mode whose help shows
    // for its first few), builds the help panel, shown on the first visit only (or the first
    // few), and clears the flag. The panel's last line names the mode's `keys`.
    void addHelpForFirstVisit(const KeyHint& keys);
    // The pulsing Start label centred at `at`; it stays where it is when the board moves.
    engine::Label* addStartLabel(engine::Vec2 at, const Texts& text, float fontSize);
    // "Start" is gone and the help hidden once the run begins.
    void removeStartLabelAndHelp();

    // --- sound by the sound mode ---
    // Mode 1 plays `piano`, mode 2 plays `click`; every other mode is silent.
    void playBySoundMode(const std::string& piano, const std::string& click);
    // The next note of the song (or `click`), advancing the cursor in every sound mode.
    void playNextNote(const std::string& click = "click.mp3");
    // The same for a song and cursor of the mode's own: two players, two songs.
    void playNextNote(int songIndex, int& cursor, const std::string& click = "click.mp3");
    void playButtonSound();
    // The mode's error sounds, by the sound mode.
    void playErrorSound();

    // --- input ---
    // Where a touch lands in the coordinates the mode's rules use (a board's, for a board).
    virtual engine::Vec2 toPlay(engine::Vec2 inLayer) const { return inLayer; }
    virtual void pressed(engine::Vec2 /*at*/, int /*id*/) {}
    // Where a key of play puts its finger, in the layer; none for a key that is not the
    // mode's. The finger goes the way every finger goes, so the mode's rules judge it.
    virtual std::optional<engine::Vec2> keyTouchAt(const engine::Key& /*key*/) const { return std::nullopt; }
    // A key of play: by default a finger at keyTouchAt, down as long as the key. False for a
    // key that is not the mode's.
    bool playKey(const engine::Key& key);

    // --- the run ---
    // The first valid input: the per-frame step starts, "Start" and the help go.
    void beginRun();
    // Once a tick from beginRun until the run ends.
    virtual void onFrame() {}
    // The one end of a run: touch off, the per-frame step stopped, the mode's onRunEnd, and
    // the panel that the outcome and the mode's ending call for, after their delay. False,
    // doing nothing, when the run has ended already.
    bool endRun(Outcome why);
    // A timer of the run's: the run's end stops it, with the per-frame step.
    RunTimer& runTimer(const std::string& name);
    // Every timer of the run's stopped, and the clock's watch with them, without an end: a
    // mode of levels between two of them.
    void stopRunTimers();
    // What else a mode stops when its run ends, once, right after the per-frame step.
    virtual void onRunEnd(Outcome /*why*/) {}
    bool runEnded() const { return _run.ended(); }
    // The run's services.
    engine::Store& store() const { return *services_.store; }
    engine::Audio& audio() const { return *services_.audio; }

    // --- the end ---
    // Takes the clock off the screen: at a time-out, and with the rest of the run's labels
    // at a wrong tap.
    virtual void removeClockLabels();
    // Takes the clock or score display off the screen when a wrong tap ends the run.
    virtual void removeRunLabels();
    // Takes a node off the layer and forgets it; nothing for one already gone.
    template <class N>
    static void removeAndForget(N*& node) {
        if (node) node->removeFromParent();
        node = nullptr;
    }
    // Hides them instead, for an end that leaves them in the layer.
    void hideRunLabels();
    // The two result panels: by default, the panels of the mode's kind of record, over the
    // help.
    virtual void Win();
    virtual void GameOver();
    // What the run scored: the count, or the time for a mode that races the clock.
    virtual float runResult() const { return static_cast<float>(_run.score()); }
    // How the again button's fresh run comes in.
    virtual engine::Transition againTransition() const { return engine::Transition::fade(0.3f); }
    // The panel of the mode's kind of record, of a won or a lost run, once per layer: the
    // count, the rate, or the time (the losing panel, which shows none, for a lost race).
    void showResultPanel(bool lost);
    // A panel of this run's: its title, language, look, buttons and new-record badge.
    ResultPanel resultPanel(ResultPanel::Kind kind, bool lost);
    // For a mode that lays out result panels of its own: they are up, and take the panel's keys.
    void resultPanelsShown() { panelShown_ = true; }
    // The drawing order of what the run shows above its board: a mode that covers its board
    // lifts the score and the panel over the cover.
    struct RunLayers {
        int scoreBackdrop = 7, runLabels = 8, panel = 10;
    };
    virtual RunLayers runLayers() const { return {}; }
    // The panel buttons of this run, in its language.
    PanelButtons panelButtons();
    // Where the new-record badge lands and at which z it and its stars show.
    struct NewRecordPlace {
        engine::Vec2 at;
        int badgeZ = 12, starsZ = 11;
        float rotation = 0;
    };
    virtual NewRecordPlace newRecordPlace() const;
    void scheduleNewRecord();
    // Where the short note that share and rate leave on the panel stands.
    virtual NotePlace notePlace() const;

    // --- a countdown, for the modes with a time limit ---
    // The clock: one frame's worth off the run's time left, shown with three decimals at the top.
    void countDown();
    // Watches the clock every frame from the build on; at zero the run ends in a time-out.
    // The watch stops at that time-out only: another end leaves it looking at a clock that
    // no longer moves.
    void gameLogic();
    void watchTheClock();
    void timeOut();
    // What a time-out shows where the clock was: by default "Time Out!!" on the clock's backdrop.
    void announceTimeOut();

    // --- the members every mode layer has ---
    const ModeIdentity _identity;
    engine::Size _winSize;
    bool _isChinese = false;
    engine::Sprite* _scoreBg = nullptr;
    engine::Label* _scoreLabel = nullptr;
    engine::Label* _clockLabel = nullptr;
    bool _isStarted = false;
    int _noteCursor = 0;
    int _songIndex = 0;
    bool _isBeginner = true;
    engine::ColorRect* _helpPanel = nullptr;
    int _soundMode = 1;
    engine::Sprite* _newBestSprite = nullptr;
    Run _run;

    float W() const { return _winSize.width; }
    float H() const { return _winSize.height; }

private:
    template <class Hook>
    void deliver(const std::vector<engine::Touch*>& touches, const Hook& hook);
    // True once a button has started the scene change: a second press in the same tick must
    // not build a second scene (and count a second opening).
    bool leaving() const { return leaving_; }
    void replaceSceneOnce(engine::Ptr<engine::Scene> next, engine::Transition how);
    // Started and not ended: what a pause holds.
    bool runGoingOn() const { return _isStarted && !_run.ended(); }
    void pause();

    RunServices services_;
    RunTimer step_{*this, "runStep"};
    RunTimer clockWatch_{*this, "gameLogic"};
    std::vector<std::unique_ptr<RunTimer>> timers_;
    bool panelShown_ = false;
    bool leaving_ = false;
    bool firstVisitCleared_ = false;
    engine::KeyFingers keyFingers_;
};
