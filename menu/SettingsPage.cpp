#include "menu/SettingsPage.h"

#include "engine/nodes/Label.h"
#include "engine/scene/ColorRect.h"
#include "menu/MenuText.h"

using namespace engine;

namespace {

// The contact line and a long song title keep at least this much room at either side of the window.
constexpr float kContactMargin = 20;

// The rows alternate white, black, white, ... from the top, with text in the other colour.
bool isWhiteRow(int fromTop) { return fromTop % 2 == 0; }

}  // namespace

void SettingsPage::build(Node& layer, Size win, float bottom, bool chinese) {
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

    auto text = [&](int j, const std::string& english, const std::string& zh, const std::string& font, float size) {
        const Color3B colour = isWhiteRow(j) ? colors::black : colors::white;
        const Vec2 centre{-win.width / 2, rowBottom(j) + rh / 2};
        return menu_text::add(layer, chinese ? zh : english, font, size, colour, centre, 2);
    };
    const std::string& font = menu_text::font(chinese);
    piano_ = text(0, "Sound: Piano", "音效：钢琴音", font, 50);
    classic_ = text(0, "Sound: Classic", "音效：经典音", font, 50);
    off_ = text(0, "Sound: OFF", "音效：关闭", font, 50);
    song_ = text(1, "Song: Random", "歌曲：随机", font, 50);
    text(2, "Rate The Game", "评分", font, 50);
    text(3, "More Games", "更多游戏", font, 50);
    // "arail" is the Chinese contact font's name as the game has always spelt it; like any
    // unknown name it falls back to the regular font.
    Label* contact = text(4, std::string("Contact Us: ") + kSupportAddress, std::string("建议与反馈: ") + kSupportAddress,
                          chinese ? "arail" : menu_text::kEnglishFont, 35);
    // At size 35 the line with our address is wider than the window in both languages: it is
    // drawn smaller rather than cut off at the window's edges and spilling onto the title page.
    const float room = win.width - 2 * kContactMargin;
    if (contact->contentSize().width > room) contact->setScale(room / contact->contentSize().width);
    text(5, "Back", "返回", font, 50);
}

void SettingsPage::showSound(int soundMode) {
    piano_->setVisible(soundMode == 1);
    classic_->setVisible(soundMode == 2);
    off_->setVisible(soundMode != 1 && soundMode != 2);
}

void SettingsPage::showSong(const std::string& title, bool chinese) {
    song_->setString((chinese ? "歌曲：" : "Song: ") + title);
    // A title of the player's own can be any length.
    const float room = width_ - 2 * kContactMargin;
    const float wide = song_->contentSize().width;
    song_->setScale(wide > room ? room / wide : 1);
}

std::optional<SettingsRow> SettingsPage::rowAt(Vec2 p) const {
    for (SettingsRow r : {SettingsRow::Rate, SettingsRow::MoreGames, SettingsRow::Back, SettingsRow::Sound, SettingsRow::Song})
        if (row(r)->boundingBox().contains(p)) return r;
    return std::nullopt;
}
