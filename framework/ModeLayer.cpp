/*
 * Carries one run of a mode from the building of its screen to the scene that follows it. init
 * prepares the run and has the mode build itself in Wbody; touches and keys then reach the mode as
 * points in play coordinates until endRun switches touch off, stops the timers and brings up a
 * result panel at once or after a delay. Steps that a mode supplies in its identity replace the
 * shared ones. The run object holds score, clock and end, while flags for the shown panel and the
 * scene change keep either from happening twice.
 */
#include "framework/ModeLayer.h"

#include "engine/action/Blink.h"
#include "engine/action/CallFunc.h"
#include "engine/action/Ease.h"
#include "engine/action/Move.h"
#include "engine/action/Scale.h"
#include "engine/action/Sequence.h"
#include "engine/audio/Audio.h"
#include "engine/files/WritableFolder.h"
#include "engine/log/Log.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Screenshot.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/system/Language.h"
#include "framework/ButtonSound.h"
#include "framework/HelpKeys.h"
#include "framework/ModeNames.h"
#include "framework/PauseOverlay.h"
#include "framework/Random.h"
#include "framework/Songs.h"
#include "framework/StoredKeys.h"
#include "framework/TimeOutBanner.h"
#include "framework/TimeText.h"

using namespace engine;

namespace {

// One factory for all modes, created at first use. Until setMenuScene fills it, the main-menu
// button has no scene to go to and the layer stays.
SceneFactory& menuScene() {
    static SceneFactory menu;
    return menu;
}

const char* newRecordBadge(bool chinese) { return chinese ? "newBestCN.png" : "newBest.png"; }
}  // namespace

void ModeLayer::setMenuScene(SceneFactory menu) { menuScene() = std::move(menu); }

// The run is built from the member, not from the argument, which has been moved from by then. This
// relies on _identity being declared before _run, since members are initialised in the order of
// their declaration.
ModeLayer::ModeLayer(ModeIdentity identity) : _identity(std::move(identity)), _run(_identity.ending, _identity.record) {}

ModeLayer::~ModeLayer() {
    // Undoes the add in init while the run still exists: members are destroyed only after this
    // body.
    if (services_.replays) services_.replays->remove(_run);
}

bool ModeLayer::init() {
    if (services_.replays) services_.replays->add(_run, modeName(_identity.number));
    // Set before Wbody, because W() and H(), by which the build places its nodes, read it.
    _winSize = Director::instance().winSize();
    setKeyboardEnabled(true);
    // The stored best and the sound mode are read here for every mode, in this order around
    // its build: a record's replay writes the store's values down in the order they are read.
    if (!_identity.record.name.empty()) _run.readRecord(store());
    Wbody();
    _soundMode = keys::read(store(), keys::soundMode);
    // The menu's new badge goes once the mode has been opened, even in a mode whose help
    // goes by a count of openings and never reads the flag.
    if (!firstVisitCleared_) keys::write(store(), keys::beginnerMode(_identity.number), false);
    return true;
}

// --- building ---

void ModeLayer::openBuild(const std::vector<std::string>& effects, Color4B ground, bool songAtBuild) {
    for (const auto& n : effects) audio().preload(n);
    for (int i = 0; i < 21; ++i) audio().preload(noteFile(pianoNoteForIndex(i)));
    if (songAtBuild) chooseSong();
    log::write(keys::read(store(), keys::pingFen) ? "!!已评分!!" : "!!未评分!!");
    // Texts chosen before this point would come out in English, so openBuild has to precede the
    // help panel and the Start label.
    _isChinese = system::deviceLanguageIsChinese();
    for (const char* n : {"merge.wav", "move.wav"}) audio().preload(n);
    addChild(ColorRect::create(ground).get(), -2);
}

void ModeLayer::chooseSong(int songs) {
    _songIndex = songForRun(store(), audio(), songs);
    log::write("%s", songAt(_songIndex).logTitle().c_str());
}

void ModeLayer::addScoreBackdrop() {
    if (_identity.steps.scoreBackdrop) {
        _identity.steps.scoreBackdrop();
        return;
    }
    Ptr<Sprite> bg = Sprite::create("numBg.png");
    bg->setPosition(W() / 2, H() - 50);
    bg->setOpacity(180);
    addChild(bg.get(), runLayers().scoreBackdrop);
    _scoreBg = bg.get();
}

namespace {
constexpr float kHelpMargin = 12;  // the help lines keep this clear of the screen's edges
}  // namespace

void ModeLayer::addHelpForFirstVisit(const KeyHint& keys) {
    const keys::BoolKey flag = keys::beginnerMode(_identity.number);
    const HelpText& help = _identity.help;
    if (help.openings > 0) {
        const keys::IntKey counter = keys::playNumberMode(_identity.number);
        const int opened = keys::read(store(), counter) + 1;
        log::write("!!第 %d 次!!", opened);
        keys::write(store(), counter, opened);
        // With openings at 3 and a stored count of 2, this opening is the third and shows the
        // help; the next one counts 4 and hides it. The panel is built either way.
        _isBeginner = opened <= help.openings;
    } else {
        _isBeginner = keys::read(store(), flag);
    }
    const float middle = help.height / 2;
    Ptr<ColorRect> panel = ColorRect::create({60, 60, 60, 230}, W(), help.height);
    // Centres the panel at three quarters of the height: on a screen 960 high, a panel of 200 has
    // its foot at 620, and the strip of keys fills 570 to 620.
    panel->setPosition(0, 3 * H() / 4 - middle);
    addChild(panel.get(), 800);
    // A line longer than the panel is wide is set condensed to fit, at its own height, rather
    // than run over both edges of the screen.
    auto line = [&](const Texts& text, float size, Color3B colour, float at) {
        Label* l = Label::addTo(*panel, text.in(_isChinese), "arial", size, colour, {W() / 2, middle + at}, 0);
        const float room = W() - 2 * kHelpMargin;
        if (l->contentSize().width > room) l->setScaleX(room / l->contentSize().width);
    };
    line(help.line1, help.line1Size, {255, 0, 0}, help.line1At);
    line(help.line2, _isChinese ? help.line2SizeZh : help.line2SizeEn, {0, 255, 0}, help.line2At);
    if (!help.line3.en.empty()) line(help.line3, _isChinese ? help.line3SizeZh : help.line3SizeEn, {0, 255, 0}, help.line3At);
    addKeysStrip(*panel, keys, _isChinese);
    _helpPanel = panel.get();
    if (_isBeginner) log::write("显示帮助");
    panel->setVisible(_isBeginner);
    keys::write(store(), flag, false);
    // Tells init that the flag is already written, so it does not write it a second time.
    firstVisitCleared_ = true;
}

Label* ModeLayer::addStartLabel(Vec2 at, const Texts& text, float fontSize) {
    Label* start = Label::addTo(*this, text.in(_isChinese), "arial", fontSize, {255, 255, 255}, at, 10);
    // The tag is how removeStartLabelAndHelp finds the label, so the two numbers must stay the
    // same.
    start->setTag(22);
    Ptr<ScaleBy> grow = ScaleBy::create(0.6f, 1.08f);
    // The reverse takes back the growth of 1.08, so the label does not creep larger however long
    // it waits.
    start->runAction(RepeatForever::create(Sequence::create({grow, grow->reverse()})).get());
    return start;
}

void ModeLayer::removeStartLabelAndHelp() {
    if (_identity.steps.startGoes) {
        _identity.steps.startGoes();
        return;
    }
    removeChildByTag(22);
    if (_helpPanel) _helpPanel->setVisible(false);
}

// --- sound ---

void ModeLayer::playBySoundMode(const std::string& piano, const std::string& click) {
    if (_soundMode == 1) audio().play(piano);
    else if (_soundMode == 2) audio().play(click);
}

void ModeLayer::playNextNote(const std::string& click) { playNextNote(_songIndex, _noteCursor, click); }

void ModeLayer::playNextNote(int songIndex, int& cursor, const std::string& click) {
    cursor += 1;
    const Song& song = songAt(songIndex);
    // The cursor moves before the note is read, so a run starting at 0 plays note 1 first. With a
    // wrap of 30 it goes from 29 back to 1; 30 itself is not played, nor is 0.
    if (cursor >= song.wrap) cursor = 1;
    if (_soundMode == 1) audio().play(noteFile(noteOf(song, cursor)));
    if (_soundMode == 2) audio().play(click);
}

// The leading colons pick the free function; without them the name would find this member, which
// takes no arguments.
void ModeLayer::playButtonSound() { ::playButtonSound(audio(), _soundMode); }

void ModeLayer::playErrorSound() {
    const auto& [piano, click] = _identity.errorSounds;
    playBySoundMode(piano, click);
}

// --- input ---

template <class Hook>
void ModeLayer::deliver(const std::vector<Touch*>& touches, const Hook& hook) {
    // A touch can end the run (and turn touch off): the touches after it are not the run's.
    for (Touch* t : touches) {
        if (!isTouchEnabled()) return;
        hook(toPlay(convertToNodeSpace(t->location())), t->id());
    }
}

void ModeLayer::touchesBegan(const std::vector<Touch*>& touches) {
    deliver(touches, [this](Vec2 at, int id) { pressed(at, id); });
}
void ModeLayer::touchesMoved(const std::vector<Touch*>& touches) {
    if (_identity.steps.dragged) deliver(touches, _identity.steps.dragged);
}
void ModeLayer::touchesEnded(const std::vector<Touch*>& touches) {
    if (_identity.steps.released) deliver(touches, _identity.steps.released);
}

bool ModeLayer::keyPressed(const Key& key) {
    // The order of the tests matters: Escape pauses a run that is going on and leaves only
    // otherwise. P outside a run falls through to the tests below.
    if (key.isAnyOf({"Escape", "P"}) && runGoingOn()) {
        pause();
        return true;
    }
    if (key.is("Escape")) {
        buttonMain_callback();
        return true;
    }
    if (panelShown_) {
        if (key.isAnyOf({"Return", "Keypad Enter"})) retryButton_callback();
        // With a panel up, other keys are reported as handled too, so none of them reaches the
        // board beneath.
        return true;
    }
    return playKey(key);
}

void ModeLayer::keyReleased(const Key& key) { keyFingers_.release(key); }

void ModeLayer::focusLost() {
    if (runGoingOn()) pause();
}

void ModeLayer::pause() {
    // No overlay opens on a layer that is already on its way out. The overlay's two buttons use
    // the same callbacks as the result panel, and so the same guard against a second scene change.
    if (leaving()) return;
    PauseOverlay::open(*this, _isChinese, {[this] { retryButton_callback(); }, [this] { buttonMain_callback(); }});
}

bool ModeLayer::playKey(const Key& key) {
    if (_identity.steps.playKey) return _identity.steps.playKey(key);
    const std::optional<Vec2> at = keyTouchAt(key);
    if (!at) return false;
    // Given in world coordinates because deliver converts each touch's location from the world
    // back into the layer; a layer point passed as it is would be converted twice.
    keyFingers_.press(key, convertToWorldSpace(*at));
    return true;
}

// --- the run ---

void ModeLayer::beginRun() {
    // Calls after the first do nothing, so a mode can call this at each valid input.
    if (_isStarted) return;
    _isStarted = true;
    // A goal reached by the very first tap has ended the run already.
    if (!_run.ended()) step_.start([this] { onFrame(); });
    removeStartLabelAndHelp();
}

RunTimer& ModeLayer::runTimer(const std::string& name) {
    // Held by pointer, so the reference returned stays good when the vector grows with later
    // timers.
    timers_.push_back(std::make_unique<RunTimer>(*this, name));
    return *timers_.back();
}

void ModeLayer::stopRunTimers() {
    step_.stop();
    for (const auto& timer : timers_) timer->stop();
    clockWatch_.stop();
}

bool ModeLayer::endRun(Outcome why) {
    // The run itself decides whether this is its first end; a later call changes nothing, so a tap
    // and a time-out in the same frame cannot bring up two panels.
    if (!_run.end(why)) return false;
    setTouchEnabled(false);
    step_.stop();
    for (const auto& timer : timers_) timer->stop();
    // Called when the run already counts as ended and its timers have stopped, so a timer started
    // in here is not stopped again by this call.
    onRunEnd(why);
    // Still true without a panel: the result tells whether this call ended the run, not whether a
    // panel comes.
    if (!_run.panelFollows()) return true;
    const bool lost = _run.endsInGameOver();
    const float delay = _run.panelDelay();
    if (delay <= 0) lost ? GameOver() : Win();
    else if (lost) scheduleOnce("GameOver", [this] { GameOver(); }, delay);
    else scheduleOnce("Win", [this] { Win(); }, delay);
    return true;
}

void ModeLayer::removeClockLabels() { removeAndForget(_clockLabel); }

void ModeLayer::removeRunLabels() {
    removeAndForget(_scoreLabel);
    // Goes through the virtual step, so a mode with clocks of its own has them removed here too.
    removeClockLabels();
    removeAndForget(_scoreBg);
}

void ModeLayer::hideRunLabels() {
    for (Node* n : std::initializer_list<Node*>{_scoreLabel, _clockLabel, _scoreBg})
        if (n) n->setVisible(false);
}

void ModeLayer::countDown() {
    // Takes a fixed sixtieth per call, whatever time has really passed: a clock of 30 seconds
    // needs about 1800 calls. The mode must have set _clockLabel before the first one.
    _run.setTimeLeft(_run.timeLeft() - 1.0f / 60);
    _clockLabel->setString(threeDecimals(_run.timeLeft()));
    _clockLabel->setPosition(W() / 2, H() - 50);
}

void ModeLayer::watchTheClock() { clockWatch_.start([this] { gameLogic(); }); }

void ModeLayer::gameLogic() {
    if (_run.timeLeft() > 0) return;
    timeOut();
}

void ModeLayer::timeOut() {
    log::write("Time Out");
    // Stopped before endRun is asked: if the run had already ended another way with the clock at
    // zero, the watch would otherwise come back here every frame.
    clockWatch_.stop();
    if (!endRun(Outcome::TimeOut)) return;
    removeClockLabels();
    announceTimeOut();
    playErrorSound();
}

void ModeLayer::announceTimeOut() {
    if (_identity.steps.announceTimeOut) {
        _identity.steps.announceTimeOut();
        return;
    }
    // The banner needs the backdrop, so only the clock's label has been removed before this.
    if (_scoreBg) showTimeOutBanner(*this, *_scoreBg, _isChinese);
}

// --- the panels ---

void ModeLayer::Win() {
    if (_helpPanel) _helpPanel->setVisible(false);
    // Only a won race against the clock cheers; modes that record a score or a rate go to their
    // panel without it.
    if (_run.record().kind() == RecordKind::Time) playBySoundMode("cheer.mp3", "cheer.mp3");
    showResultPanel(false);
}

void ModeLayer::GameOver() {
    if (_helpPanel) _helpPanel->setVisible(false);
    showResultPanel(true);
}

void ModeLayer::showResultPanel(bool lost) {
    if (panelShown_) return;
    // Also switches keyPressed over to the panel's keys.
    panelShown_ = true;
    using Kind = ResultPanel::Kind;
    const RecordKind record = _run.record().kind();
    // Only a time record has a separate losing panel. A rate or score panel is the same kind
    // either way, and the lost flag picks its colour.
    const Kind kind = record == RecordKind::Time   ? (lost ? Kind::Losing : Kind::Time)
                      : record == RecordKind::Rate ? Kind::Rate
                                                   : Kind::Score;
    resultPanel(kind, lost).addTo(*this, runLayers().panel, _run, runResult());
}

ResultPanel ModeLayer::resultPanel(ResultPanel::Kind kind, bool lost) {
    return {.kind = kind,
            .lost = lost,
            .colour = lost ? _identity.panel.lostColour : _identity.winColour,
            .darkNumbers = _identity.darkNumbersOnWin,
            .title = _identity.title.in(_isChinese),
            .chinese = _isChinese,
            .look = _identity.panel,
            .buttons = panelButtons(),
            .newRecord = [this] { scheduleNewRecord(); }};
}

PanelButtons ModeLayer::panelButtons() {
    // The callbacks hold a bare pointer to this layer, so the buttons must not outlive it.
    return {.again = [this] { retryButton_callback(); },
            .share = [this] { buttonShare_callback(); },
            .main = [this] { buttonMain_callback(); },
            .rate = [this] { buttonRate_callback(); },
            .chinese = _isChinese};
}

ModeLayer::NewRecordPlace ModeLayer::newRecordPlace() const { return {{W() / 2, H() / 2 + 40}}; }

// --- the new-record animation ---

void ModeLayer::scheduleNewRecord() {
    // Its picture decodes on a worker in the half second before the badge shows, not in the
    // first frame that draws it.
    if (Director::instance().hasRenderer()) Director::instance().renderer().loadTexture(newRecordBadge(_isChinese));
    scheduleOnce("NewBestAni", [this] { NewBestAni(); }, 0.5f);
}

void ModeLayer::NewBestAni() {
    const NewRecordPlace place = newRecordPlace();
    Ptr<Sprite> badge = Sprite::create(newRecordBadge(_isChinese));
    badge->setPosition(place.at);
    badge->setScale(12);
    badge->setRotation(place.rotation);
    addChild(badge.get(), place.badgeZ);
    _newBestSprite = badge.get();
    badge->runAction(
        Sequence::create({EaseIn::create(ScaleTo::create(0.15f, 1.2f), 2), ScaleTo::create(0.1f, 1.0f)}).get());
    // Timed against the badge, which shrinks from 12 to 1.2 in 0.15 seconds and settles at 1.0 by
    // 0.25. The shake starts as it strikes at 0.15, and the pulse waits until 0.3, so that two
    // scalings do not work on the badge at once.
    scheduleOnce("NewBestParticle", [this] { NewBestParticle(); }, 0.05f);
    scheduleOnce("BiankuangCameraShock", [this] { BiankuangCameraShock(); }, 0.15f);
    scheduleOnce("NewBestAni2", [this] { NewBestAni2(); }, 0.3f);
}

void ModeLayer::NewBestParticle() {
    // There is no badge until NewBestAni has run, and the stars take their position from it.
    if (!_newBestSprite) return;
    const NewRecordPlace place = newRecordPlace();
    Ptr<ParticleSystem> stars = ParticleSystem::create("star_hit_particle.plist");
    stars->setPosition(_newBestSprite->position());
    stars->setScale(1.6f);
    stars->setRotation(place.rotation);
    stars->setAutoRemoveOnFinish(true);
    addChild(stars.get(), place.starsZ);
}

void ModeLayer::BiankuangCameraShock() { CameraShockBig(2.5f); }

void ModeLayer::CameraShockBig(float a) {
    // Shaken down, the layer would show the black behind its top edge (nothing lies above
    // it, while below it the board goes on): a strip above the screen, in the colour of the
    // topmost opaque full-window rectangle (the panel, else the ground), covers that edge.
    const Node* cover = nullptr;
    // The comparison lets a later child win at equal z order. A rectangle that is scaled, moved,
    // hidden, see-through or of another size is passed over.
    for (const auto& child : children())
        if (std::string(child->kind()) == "color" && child->isVisible() && child->opacity() == 255 &&
            child->scale() == 1 && child->contentSize() == Size(W(), H()) && child->position() == Vec2(0, 0) &&
            (!cover || child->zOrder() >= cover->zOrder()))
            cover = child.get();
    Ptr<ColorRect> lip;
    if (cover) {
        const Color3B c = cover->color();
        // The steps below take the layer at most 8 times a beneath its place, and 2 more are
        // spare: with a at 2.5 it sinks 20 and the strip is 22 high.
        lip = ColorRect::create({c.r, c.g, c.b, 255}, W(), a * 8 + 2);
        lip->setPosition(0, H());
        addChild(lip.get(), cover->zOrder());
    }
    std::vector<Ptr<FiniteTimeAction>> steps;
    // The offsets add up to 10, -8, 6, 0, -5, -1, 3, 0, -2, 0, so the layer ends where it began. A
    // changed step must keep the sum at zero, and the strip's height must follow the lowest value.
    for (float k : {10.f, -18.f, 14.f, -6.f, -5.f, 4.f, 4.f, -3.f, -2.f, 2.f})
        steps.push_back(MoveBy::create(0.04f, {0, a * k}));
    // Runs last, once the layer is back in place. The layer owns the strip as its child, which
    // keeps the bare pointer good until then.
    if (lip) steps.push_back(CallFunc::create([strip = lip.get()](Node*) { strip->removeFromParent(); }));
    runAction(make<Sequence>(std::move(steps)).get());
}

void ModeLayer::NewBestAni2() {
    playBySoundMode("newBest.wav", "newBest.wav");
    // The sound plays with or without a badge; only the pulse needs one.
    if (!_newBestSprite) return;
    Ptr<ScaleBy> pulse = ScaleBy::create(0.6f, 1.05f);
    _newBestSprite->runAction(RepeatForever::create(Sequence::create({pulse, pulse->reverse()})).get());
}

// --- the result panel's buttons ---

void ModeLayer::replaceSceneOnce(Ptr<Scene> next, Transition how) {
    // A scene that could not be built leaves the flag unset, so the buttons go on working.
    if (!next) return;
    leaving_ = true;
    Director::instance().replaceScene(next.get(), how);
}

void ModeLayer::retryButton_callback() {
    if (leaving()) return;
    playButtonSound();
    // Has to come before freshScene, whose new layer reads the store while it is being built.
    if (_identity.beforeAgain) _identity.beforeAgain();
    replaceSceneOnce(freshScene(), againTransition());
}

void ModeLayer::buttonMain_callback() {
    if (leaving()) return;
    playButtonSound();
    // Both values are stored before the menu's scene is built, so that its build already finds
    // them.
    keys::write(store(), keys::pageNum, 2);
    keys::write(store(), keys::isLogoOn, false);
    replaceSceneOnce(menuScene() ? menuScene()() : nullptr, Transition::moveInFromLeft(0.3f));
}

namespace {
constexpr int kNoteTag = 31;  // the note share and rate leave on the panel
}  // namespace

NotePlace ModeLayer::notePlace() const {
    // Under the row of small buttons, in the panel's empty foot.
    return {{W() / 2, H() / 2 - 380}, 0, runLayers().panel + 1, W() - 40};
}

void ModeLayer::buttonShare_callback() {
    // The file name is fixed, so each picture goes to the same path.
    playBySoundMode("camera.wav", "camera.wav");
    // A failed save (a full disk, say) changes nothing on screen.
    const std::filesystem::path file = files::writableFolder() / "screenshot.png";
    removeChildByTag(kNoteTag);  // the picture shows the panel, not an earlier note
    if (!renderNodeToPng(*this, file)) return;
    const NotePlace place = notePlace();
    // The place is used twice, first to fit the path into the note and then to set the note down.
    showPanelNote(*this, kNoteTag, noteWithPath(_isChinese ? "截图已保存到" : "Picture saved to", file.string(), place),
                  place);
}

void ModeLayer::buttonRate_callback() {
    playButtonSound();
    // Rating does no more than set the flag that openBuild logs and leave a word of thanks; the
    // run's result stays as it is.
    keys::write(store(), keys::pingFen, true);
    showPanelNote(*this, kNoteTag, _isChinese ? "感谢您的评分!" : "Thanks for rating!", notePlace());
}
