#pragma once
// The tile colour chooser: a phone whose screen scrolls a preview board in the colour being
// chosen, a strip of swatches under it and a back button that keeps the choice.

#include <vector>

#include "engine/base/Color.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/ColorRect.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "framework/Highlight.h"
#include "framework/SceneFactory.h"

class TableViewLayer;

class ColorSelect : public engine::Layer {
public:
    static engine::Ptr<engine::Scene> scene();
    ColorSelect();
    // The scene the back button opens; the game sets it when it starts.
    static void setMenuScene(SceneFactory menu);

    void Wbody();
    void CreateTiles();
    void AutoMoved();
    void updateColors();
    void buttonBack_callback();
    void touchesBegan(const std::vector<engine::Touch*>& touches) override;
    // Escape is the back button; Left and Right move the orange highlight over the swatches
    // (the first press shows it) and Enter or Space chooses the one it frames.
    bool keyPressed(const engine::Key& key) override;
    // The first touch anywhere, the swatch strip included, hides the help; a touch on the
    // strip also hides the keys' highlight, which the strip's drag would leave behind.
    void started();
    void stripTouched();
    // The colour of swatch `index` from now on, in the preview at its next frame.
    void choose(int index);
    const Highlight& swatchHighlight() const { return _highlight; }

    // The number 0 and any number outside the table show (40, 40, 40) here.
    static engine::Color4B previewColour(int number);

    int _tilesColorNum = 0;
    engine::Color4B _tilesColor;

    const std::vector<engine::ColorRect*>& tiles() const { return _tilesArray; }
    engine::ColorRect* helpPanel() const { return _helpPanel; }
    TableViewLayer* colorList() const { return _colorList; }
    engine::Sprite* previewScreen() const { return _previewScreen; }
    float tileHeight() const { return _tileHeight; }

private:
    engine::ColorRect* addTile(float column, float y);
    void moveHighlight(int by);

    engine::Size _winSize;
    bool _isChinese = false;
    engine::Sprite* _previewFrame = nullptr;
    engine::Sprite* _previewScreen = nullptr;
    float _tileWidth = 0;
    float _tileHeight = 0;
    float _speed = 12;
    std::vector<engine::ColorRect*> _tilesArray;
    bool _isBeginner = true;
    engine::ColorRect* _helpPanel = nullptr;
    bool _isStarted = false;
    int _soundMode = 1;
    TableViewLayer* _colorList = nullptr;
    bool _leaving = false;
    Highlight _highlight;
    int _highlighted = 0;  // the swatch the keys are on
};
