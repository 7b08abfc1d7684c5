#include "menu/SettingsPage.h"

#include "engine/nodes/Label.h"
#include "engine/scene/ColorRect.h"
#include "framework/KeyColumns.h"
#include "menu/MenuText.h"

using namespace engine;

namespace {

// The contact line and a long song title keep at least this much room at either side of the window.
constexpr float kContactMargin = 20;

// A row's text drawn smaller where it is wider than the window, rather than cut off at its edges.
void fitToRow(Label& label, float width) {
    label.setScale(1);
    const float room = width - 2 * kContactMargin;
    if (label.contentSize().width > room) label.setScale(room / label.contentSize().width);
}

// The rows alternate white and black from the top, with text in the other colour.
bool isWhiteRow(int fromTop) { return fromTop % 2 == 0; }

}  // namespace

void SettingsPage::build(Node& layer, Size win, float bottom, bool chinese) {
    chinese_ = chinese;
    width_ = win.width;
    const float rh = (win.height - bottom) / kSettingsRows;
    auto rowBottom = [&](int j) { return bottom + static_cast<float>(kSettingsRows - 1 - j) * rh; };

    for (int j = 0; j < kSettingsRows; ++j) {
        const std::uint8_t v = isWhiteRow(j) ? 255 : 0;
        Ptr<ColorRect> row = ColorRect::create({v, v, v, 255}, win.width, rh);
        row->setPosition(-win.width, rowBottom(j));
        layer.addChild(row.get(), 1);
        rows_[j] = row.get();
    }

    auto text = [&](SettingsRow r, const std::string& english, const std::string& zh, const std::string& font, float size) {
        const int j = static_cast<int>(r);
        const Color3B colour = isWhiteRow(j) ? colors::black : colors::white;
        const Vec2 centre{-win.width / 2, rowBottom(j) + rh / 2};
        return menu_text::add(layer, chinese ? zh : english, font, size, colour, centre, 2);
    };
    const std::string& font = menu_text::font(chinese);
    piano_ = text(SettingsRow::Sound, "Sound: Piano", "音效：钢琴音", font, 50);
    classic_ = text(SettingsRow::Sound, "Sound: Classic", "音效：经典音", font, 50);
    off_ = text(SettingsRow::Sound, "Sound: OFF", "音效：关闭", font, 50);
    song_ = text(SettingsRow::Song, "Song: Random", "歌曲：随机", font, 50);
    volume_ = text(SettingsRow::Volume, "", "", font, 50);
    showVolume(100);
    fullscreen_ = text(SettingsRow::Fullscreen, "", "", font, 50);
    showFullscreen(false);
    keys_ = text(SettingsRow::Keys, "", "", font, 50);
    showKeys();
    text(SettingsRow::Rate, "Rate The Game", "评分", font, 50);
    text(SettingsRow::MoreGames, "More Games", "更多游戏", font, 50);
    // "arail" is the Chinese contact font's name as the game has always spelt it; like any
    // unknown name it falls back to the regular font.
    Label* contact = text(SettingsRow::Contact, std::string("Contact Us: ") + kSupportAddress, std::string("建议与反馈: ") + kSupportAddress,
                          chinese ? "arail" : menu_text::kEnglishFont, 35);
    // At size 35 the line with our address is wider than the window in both languages: it is
    // drawn smaller rather than cut off at the window's edges and spilling onto the title page.
    fitToRow(*contact, win.width);
    text(SettingsRow::Back, "Back", "返回", font, 50);
}

void SettingsPage::showSound(int soundMode) {
    piano_->setVisible(soundMode == 1);
    classic_->setVisible(soundMode == 2);
    off_->setVisible(soundMode != 1 && soundMode != 2);
}

void SettingsPage::showSong(const std::string& title, bool chinese) {
    song_->setString((chinese ? "歌曲：" : "Song: ") + title);
    // A title of the player's own can be any length.
    fitToRow(*song_, width_);
}

void SettingsPage::showVolume(int percent) {
    volume_->setString((chinese_ ? "音量：" : "Volume: ") + std::to_string(percent) + "%");
}

void SettingsPage::showFullscreen(bool on) {
    if (chinese_) fullscreen_->setString(on ? "全屏：开" : "全屏：关");
    else fullscreen_->setString(on ? "Fullscreen: On" : "Fullscreen: Off");
}

void SettingsPage::showKeys() {
    const KeyHint keys = columnKeysHint(4);
    keys_->setString(chinese_ ? keys.zh : keys.en);
    fitToRow(*keys_, width_);
}

void SettingsPage::askForKey(int column, bool refused) {
    const std::string n = std::to_string(column + 1);
    if (chinese_) keys_->setString(std::string(refused ? "不可用！" : "") + "第 " + n + " 列：请按键");
    else keys_->setString(std::string(refused ? "Taken! " : "") + "Column " + n + ": press a key");
    fitToRow(*keys_, width_);
}

std::optional<SettingsRow> SettingsPage::rowAt(Vec2 p) const {
    for (SettingsRow r : {SettingsRow::Rate, SettingsRow::MoreGames, SettingsRow::Back, SettingsRow::Sound,
                          SettingsRow::Song, SettingsRow::Volume, SettingsRow::Fullscreen, SettingsRow::Keys})
        if (row(r)->boundingBox().contains(p)) return r;
    return std::nullopt;
}
