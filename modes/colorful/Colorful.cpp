/*
 * Sets up a resting-board race to 50 tiles, timed upwards, with two hooks of its own: one draws a
 * random colour for a tile, the other decorates the result panel.
 */
#include "modes/colorful/Colorful.h"

#include <array>

#include "framework/Random.h"

using namespace engine;

namespace {
// The winning panel in four bands of the game's colours.
void addBands(ColorRect& panel, bool lost) {
    // A lost run keeps the panel's plain colour.
    if (lost) return;
    static constexpr std::array<Color4B, 4> bands{{
        {210, 108, 235, 255}, {102, 219, 60, 255}, {32, 175, 248, 255}, {255, 154, 13, 255}}};
    const Size s = panel.contentSize();
    for (std::size_t i = 0; i < bands.size(); ++i) {
        Ptr<ColorRect> band = ColorRect::create(bands[i], s.width, s.height / 4);
        // Each band starts a quarter higher than the last: on a panel 800 high they sit at 0, 200,
        // 400 and 600, so the first colour is at the bottom.
        band->setPosition(0, static_cast<float>(i) * s.height / 4);
        panel.addChild(band.get(), 0);
    }
}
}  // namespace

Colorful::Colorful()
    : RestingBoardLayer({
          .mode = {.number = 8,
                   .title = {"Colorful Mode", "多彩模式"},
                   .help = {.line2 = {"Get 50 colorful tiles as soon as possible.", "用最快速度完成50个彩色块儿."}},
                   .record = RecordKey::time(keys::bestTimeColorful),
                   .winColour = {0, 112, 238, 255},
                   .panel = {.decorate = addBands}},
          .goal = 50,
          .darkRows = 6,
          .easedAdvance = false,
          .clock = RaceClock::Way::Up,
          .effects = {"click.mp3", "error_piano.m4a", "cheer.mp3", "newBest.wav"},
          .startRowColour = {230, 210, 0, 255},
          .startRowZ = 2,
          .ground = {220, 220, 220, 255},
          // One of the four colours, drawn after the tile's column; the player's colour plays no part.
          .tileColour = [] {
              static constexpr std::array<Color4B, 4> colours{
                  {{0, 203, 31, 255}, {0, 187, 164, 255}, {255, 41, 77, 255}, {255, 112, 0, 255}}};
              // The draw runs from 0 to 3, as the upper bound is left out; a fifth colour needs
              // that bound raised too.
              return colours[static_cast<std::size_t>(getRandomNumber(0, 4))];
          },
          .logColumns = true,
          .logTouches = false,
      }) {}
