#include "framework/ModeLayer.h"

#include "app/StoredKeys.h"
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
#include "engine/scene/Director.h"
#include "engine/system/Language.h"
#include "engine/ui/Menu.h"
#include "framework/Navigation.h"
#include "framework/ButtonSound.h"
#include "framework/Random.h"
#include "framework/Songs.h"
#include "framework/TileColours.h"
#include "framework/TimeOutBanner.h"
#include "framework/TimeText.h"

using namespace engine;

namespace {
Audio& audio() { return Director::instance().audio(); }
}  // namespace

bool ModeLayer::init() {
    _winSize = Director::instance().winSize();
    Wbody();
    return true;
}

// --- building ---

void ModeLayer::preloadEffects(const std::vector<std::string>& names) {
    for (const auto& n : names) audio().preload(n);
}

void ModeLayer::preloadNotes() {
    for (int i = 0; i < 21; ++i) audio().preload(noteFile(pianoNoteForIndex(i)));
}

void ModeLayer::chooseSong() {
    _songIndex = getRandomNumber(0, 11);
    log::write("!!numMusic : %d !!", _songIndex);
    log::write("%s", songAt(_songIndex).logTitle);
}

void ModeLayer::logRatingFlag() { log::write(keys::read(keys::pingFen) ? "!!已评分!!" : "!!未评分!!"); }

void ModeLayer::addWhiteBackground() { addChild(ColorRect::create({255, 255, 255, 255}).get(), -2); }

void ModeLayer::readTileColour() {
    _tilesColorNum = keys::read(keys::tilesColorNum);
    _tilesColor = tileColour(_tilesColorNum);
}

void ModeLayer::buildBoard(const std::vector<std::string>& effects) {
    preloadEffects(effects);
    preloadNotes();
    chooseSong();
    logRatingFlag();
    _isChinese = system::deviceLanguageIsChinese();
    preloadEffects({"merge.wav", "move.wav"});
    addWhiteBackground();
    readTileColour();
    CreateTiles();
    setTouchEnabled(true);
}

void ModeLayer::addVerticalGridLines(int columns) {
    for (int i = 1; i < columns; ++i) {
        Ptr<ColorRect> line = ColorRect::create({0, 0, 0, 150}, 2, 14 * H());
        line->setPosition(static_cast<float>(i) * W() / static_cast<float>(columns), 0);
        addChild(line.get(), 6);
    }
}

ColorRect* ModeLayer::addDarkTile(float x, float y, float width, float height) {
    Ptr<ColorRect> tile = ColorRect::create(_tilesColor, width, height);
    tile->setPosition(x, y);
    addChild(tile.get(), 1, 0);
    _tilesArray.push_back(tile);
    return tile.get();
}

void ModeLayer::addStartLabel(Node* tile, float fontSize) {
    Label* start = addLabel(this, _isChinese ? "开始" : "Start", "arial", fontSize, {255, 255, 255},
                            tile->position() + Vec2(W() / 8, H() / 8), 10);
    start->setTag(22);
    Ptr<ScaleBy> grow = ScaleBy::create(0.6f, 1.08f);
    start->runAction(RepeatForever::create(Sequence::create({grow, grow->reverse()})).get());
}

void ModeLayer::addErrorTile(float width, float height) {
    Ptr<ColorRect> tile = ColorRect::create({229, 50, 50, 255}, width, height);
    tile->setPosition(0, H() / 4);
    tile->setVisible(false);
    addChild(tile.get(), 1);
    _errorTile = tile.get();
}

void ModeLayer::addHelpPanel(const Texts& line1, const Texts& line2, float line2SizeEn, float line2SizeZh, bool show) {
    Ptr<ColorRect> panel = ColorRect::create({60, 60, 60, 230}, W(), 200);
    panel->setPosition(0, 3 * H() / 4 - 100);
    addChild(panel.get(), 800);
    addLabel(panel.get(), line1.in(_isChinese), "arial", 50, {255, 0, 0}, {W() / 2, 100 + 40}, 0);
    addLabel(panel.get(), line2.in(_isChinese), "arial", _isChinese ? line2SizeZh : line2SizeEn, {0, 255, 0},
             {W() / 2, 100 - 40}, 0);
    _helpPanel = panel.get();
    if (show) log::write("显示帮助");
    panel->setVisible(show);
}

void ModeLayer::removeStartLabelAndHelp() {
    removeChildByTag(22);
    if (_helpPanel) _helpPanel->setVisible(false);
}

Label* ModeLayer::addLabel(Node* parent, const std::string& text, const std::string& font, float size,
                           Color3B colour, Vec2 at, int z) {
    Ptr<Label> label = Label::create(text, font, size);
    label->setColor(colour);
    label->setPosition(at);
    parent->addChild(label.get(), z);
    return label.get();
}

// --- sound ---

void ModeLayer::playBySoundMode(const std::string& piano, const std::string& click) {
    if (_soundMode == 1) audio().play(piano);
    else if (_soundMode == 2) audio().play(click);
}

void ModeLayer::playNextNote() {
    _noteCursor += 1;
    const Song& song = songAt(_songIndex);
    if (_noteCursor >= song.wrap) _noteCursor = 1;
    if (_soundMode == 1) audio().play(noteFile(noteOf(song, _noteCursor)));
    if (_soundMode == 2) audio().play("click.mp3");
}

void ModeLayer::playMusicRand() { playRandomNote(); }

void ModeLayer::playButtonSound() { ::playButtonSound(_soundMode); }

// --- the end of a run ---

bool ModeLayer::endRun() {
    if (runEnded_) return false;
    runEnded_ = true;
    setTouchEnabled(false);
    return true;
}

void ModeLayer::hitTile(Node* t) {
    log::write("~~摸到了~~");
    t->setColor({150, 150, 150});
    t->setTag(1);
    Moved();
}

float ModeLayer::columnOf(float x, int columns) const {
    const auto n = static_cast<float>(columns);
    float c = 0;
    while (c < n - 1 && x > W() * (c + 1) / n) c += 1;
    return c * W() / n;
}

void ModeLayer::wrongTapAt(Vec2 cell) {
    if (!endRun()) return;
    stopPerFrameWork();
    removeRunLabels();
    log::write("~~~~Game Over~~~~~");
    const auto [piano, click] = errorSounds();
    playBySoundMode(piano, click);
    _errorTile->setPosition(cell);
    _errorTile->setVisible(true);
    _errorTile->runAction(Blink::create(1.5f, 5).get());
    scheduleOnce("GameOver", [this] { GameOver(); }, 1.6f);
}

void ModeLayer::countDown() {
    _timeLeft -= 1.0f / 60;
    _clockLabel->setString(threeDecimals(_timeLeft));
    _clockLabel->setPosition(W() / 2, H() - 50);
}

void ModeLayer::gameLogic() {
    if (_timeLeft > 0) return;
    timeOut();
}

void ModeLayer::timeOut() {
    log::write("Time Out");
    unschedule("gameLogic");
    if (!endRun()) return;
    stopPerFrameWork();
    if (_clockLabel) _clockLabel->removeFromParent();
    _clockLabel = nullptr;
    if (_scoreBg) showTimeOutBanner(*this, *_scoreBg, _isChinese);
    const auto [piano, click] = errorSounds();
    playBySoundMode(piano, click);
    scheduleOnce("Win", [this] { Win(); }, 1.2f);
}

ColorRect* ModeLayer::beginResultPanel(Color4B colour) {
    if (panelShown_) return nullptr;
    panelShown_ = true;
    Ptr<ColorRect> panel = ColorRect::create(colour);
    panel->setScale(0.01f);
    addChild(panel.get(), 10);
    return panel.get();
}

void ModeLayer::addButtonBlock(ColorRect* panel, const Texts& title, const std::function<void(Vec2)>& between) {
    const Size s = panel->contentSize();
    const std::string cn = _isChinese ? "CN" : "";
    auto button = [&](const std::string& name, void (ModeLayer::*callback)()) {
        Ptr<ImageButton> b = ImageButton::create(name + cn + ".png", name + cn + "_P.png",
                                                 [this, callback](ImageButton*) { (this->*callback)(); });
        return b;
    };
    const Vec2 again{s.width / 2, s.height / 2 - 140};
    Ptr<ImageButton> retry = button("button_again", &ModeLayer::retryButton_callback);
    retry->setPosition(again);
    retry->setScale(1.1f);
    panel->addChild(Menu::create({retry.get()}).get(), 1);

    const Vec2 titleAt = again + Vec2(0, 450);
    addLabel(panel, title.in(_isChinese), "arial", _isChinese ? 100 : 70, colors::white, titleAt, 2);
    if (between) between(titleAt);

    Ptr<ImageButton> share = button("button_share", &ModeLayer::buttonShare_callback);
    Ptr<ImageButton> main = button("button_main", &ModeLayer::buttonMain_callback);
    Ptr<ImageButton> rate = button("button_rate2", &ModeLayer::buttonRate_callback);
    share->setPosition(again + Vec2(-200, -140));
    main->setPosition(again + Vec2(0, -140));
    rate->setPosition(again + Vec2(200, -140));
    for (ImageButton* b : {share.get(), main.get(), rate.get()}) b->setScale(0.9f);
    panel->addChild(Menu::create({share.get(), main.get(), rate.get()}).get(), 2);

    panel->runAction(Sequence::create({ScaleTo::create(0.3f, 1.1f), ScaleTo::create(0.2f, 1.0f)}).get());
}

ModeLayer::NewRecordPlace ModeLayer::newRecordPlace() const { return {{W() / 2, H() / 2 + 40}}; }

// --- the new-record animation ---

void ModeLayer::NewBestAni() {
    const NewRecordPlace place = newRecordPlace();
    Ptr<Sprite> badge = Sprite::create(_isChinese ? "newBestCN.png" : "newBest.png");
    badge->setPosition(place.at);
    badge->setScale(12);
    badge->setRotation(place.rotation);
    addChild(badge.get(), place.badgeZ);
    _newBestSprite = badge.get();
    badge->runAction(
        Sequence::create({EaseIn::create(ScaleTo::create(0.15f, 1.2f), 2), ScaleTo::create(0.1f, 1.0f)}).get());
    scheduleOnce("NewBestParticle", [this] { NewBestParticle(); }, 0.05f);
    scheduleOnce("BiankuangCameraShock", [this] { BiankuangCameraShock(); }, 0.15f);
    scheduleOnce("NewBestAni2", [this] { NewBestAni2(); }, 0.3f);
}

void ModeLayer::NewBestParticle() {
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
    std::vector<Ptr<FiniteTimeAction>> steps;
    for (float k : {10.f, -18.f, 14.f, -6.f, -5.f, 4.f, 4.f, -3.f, -2.f, 2.f})
        steps.push_back(MoveBy::create(0.04f, {0, a * k}));
    runAction(make<Sequence>(std::move(steps)).get());
}

void ModeLayer::NewBestAni2() {
    playBySoundMode("newBest.wav", "newBest.wav");
    if (!_newBestSprite) return;
    Ptr<ScaleBy> pulse = ScaleBy::create(0.6f, 1.05f);
    _newBestSprite->runAction(RepeatForever::create(Sequence::create({pulse, pulse->reverse()})).get());
}

// --- the result panel's buttons ---

void ModeLayer::replaceSceneOnce(Ptr<Scene> next, Transition how) {
    if (!next) return;
    leaving_ = true;
    Director::instance().replaceScene(next.get(), how);
}

void ModeLayer::retryButton_callback() {
    if (leaving()) return;
    playButtonSound();
    replaceSceneOnce(freshScene(), Transition::fade(0.3f));
}

void ModeLayer::buttonMain_callback() {
    if (leaving()) return;
    playButtonSound();
    keys::write(keys::pageNum, 2);
    keys::write(keys::isLogoOn, false);
    replaceSceneOnce(createMenuScene(), Transition::moveInFromLeft(0.3f));
}

void ModeLayer::buttonShare_callback() {
    playBySoundMode("camera.wav", "camera.wav");
    // A failed save (a full disk, say) changes nothing on screen.
    renderNodeToPng(*this, files::writableFolder() / "screenshot.png");
}

void ModeLayer::buttonRate_callback() {
    playButtonSound();
    keys::write(keys::pingFen, true);
}
