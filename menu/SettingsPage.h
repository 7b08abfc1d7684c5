#pragma once
// The menu's settings page: full-width rows from x = -W to 0 of the menu layer, above an empty
// strip. The nodes belong to the layer; the page keeps pointers to them.

#include <array>
#include <optional>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class ColorRect;
class Label;
class Node;
}  // namespace engine

// Top to bottom.
enum class SettingsRow { Sound, Song, Volume, Fullscreen, Keys, Rate, MoreGames, Contact, Back };
inline constexpr int kSettingsRows = 9;

class SettingsPage {
public:
    static constexpr const char* kSupportAddress = "support@staccato.example";

    void build(engine::Node& layer, engine::Size win, float bottom, bool chinese);

    // The one sound text for a sound mode: 1 "Sound: Piano", 2 "Sound: Classic", any other
    // value "Sound: OFF" (every other value is silent).
    void showSound(int soundMode);

    // "Song: Random", or "Song: " and the title, drawn smaller when it is wider than the row.
    void showSong(const std::string& title, bool chinese);
    engine::Label* songLabel() const { return song_; }
    // "Volume: 70%".
    void showVolume(int percent);
    // "Fullscreen: On" or "Fullscreen: Off".
    void showFullscreen(bool on);
    // The column keys ("Keys: D F J K"); while they are being chosen, the column asked for
    // (0 to 3), after a refused key when `refused`.
    void showKeys();
    void askForKey(int column, bool refused);

    engine::ColorRect* row(SettingsRow r) const { return rows_[static_cast<int>(r)]; }
    engine::Label* pianoLabel() const { return piano_; }
    engine::Label* classicLabel() const { return classic_; }
    engine::Label* offLabel() const { return off_; }
    engine::Label* volumeLabel() const { return volume_; }
    engine::Label* fullscreenLabel() const { return fullscreen_; }
    engine::Label* keysLabel() const { return keys_; }

    // The row a touch at p (layer coordinates) presses. Rows are tried in the menu's order
    // (rate, more games, back, sound, song, volume, fullscreen, keys) and the first whose box holds p wins, so a touch on the
    // edge between two rows does one thing. The contact row does nothing and is never answered.
    std::optional<SettingsRow> rowAt(engine::Vec2 p) const;

private:
    std::array<engine::ColorRect*, kSettingsRows> rows_{};
    engine::Label* piano_ = nullptr;
    engine::Label* classic_ = nullptr;
    engine::Label* off_ = nullptr;
    engine::Label* song_ = nullptr;
    engine::Label* volume_ = nullptr;
    engine::Label* fullscreen_ = nullptr;
    engine::Label* keys_ = nullptr;
    bool chinese_ = false;
    float width_ = 0;
};
