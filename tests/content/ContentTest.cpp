// Every file the game loads by name is there and decodes with the engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "engine/audio/SoundDecoder.h"
#include "engine/files/Resources.h"
#include "engine/nodes/ParticleDefinition.h"
#include "engine/plist/PlistFile.h"
#include "engine/render/Image.h"
#include "framework/Songs.h"

using namespace engine;

namespace {

const std::filesystem::path kContent = STACCATO_RESOURCES_DIR;
// The source folders are looked up beside the resource folder, so the scan relies on the two
// sharing a parent.
const std::filesystem::path kSources = std::filesystem::path(STACCATO_RESOURCES_DIR).parent_path();

// Both ends are included: "ball0" from 1 to 4 gives ball01.png to ball04.png. If `from` is greater
// than `to`, the result is empty.
std::vector<std::string> expand(const std::string& stem, int from, int to, const std::string& tail) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back(stem + std::to_string(i) + tail);
    return out;
}

// What the screens name, grouped as they use it.
std::set<std::string> expectedContent() {
    std::set<std::string> all = {
        "gameLogo.png", "gameLogoCN.png", "logo_ip5.png", "button_set.png", "button_setCN.png",
        "button_color.png", "button_colorCN.png", "newFlag.png", "newFlag2.png", "button_back.png",
        "flappyBg3.png", "upDownBg2.png", "runBg2.png", "IceBlock2.png", "lightingBg2.png", "vsBg2.png",
        "heartBg2.png", "numBg.png", "numBg2.png", "numBg3.png", "img_num_2.png", "lose.png", "loseCN.png",
        "win.png", "winCN.png", "newBest.png", "newBestCN.png", "levelStart.png", "levelStartCN.png",
        "IceBlock.png", "IceBlockBig.png", "groudL.png", "groudR.png", "jiantouL.png", "jiantouR.png",
        "ground.png", "helpFinger.png", "flappyBg.png", "heart.png", "dropped.png", "jianfen.png",
        "runningBg.png", "distanceTag.png", "distanceTagCN.png", "feicheBg.png", "colorSelectBg.png",
        "colorSelectScreen.png", "button_back2.png", "button_back2_P.png",
        "click.mp3", "over.mp3", "error_piano.m4a", "error_piano.caf", "cheer.mp3", "newBest.wav",
        "camera.wav", "merge.wav", "move.wav", "start_in.wav", "start_out.wav", "bomb.wav", "broken.wav",
        "sfx_hit.caf", "sfx_point.aif", "sfx_wing.caf", "tileDrop.wav", "tileDropC.wav",
        "star_hit_particle.plist", "bombParticleIce.plist"};
    for (const auto& n : expand("button_start", 0, 3, ".png")) all.insert(n);
    for (const auto& n : expand("button_startCN", 0, 3, ".png")) all.insert(n);
    for (const auto& n : expand("ball0", 1, 4, ".png")) all.insert(n);
    for (const auto& n : expand("tilesColor", 0, 11, ".png")) all.insert(n);
    for (const char* b : {"button_again", "button_share", "button_main", "button_rate2"})
        for (const char* form : {".png", "_P.png", "CN.png", "CN_P.png"}) all.insert(std::string(b) + form);
    for (int group = 1; group <= 3; ++group)
        for (const auto& n : expand(std::to_string(group), 1, 7, ".mp3")) all.insert(n);
    for (const auto& n : expand("", 136, 196, ".mp3")) all.insert(n);  // C2 to C7, for the player's own songs
    for (int i = 0; i < 11; ++i) all.insert(songAt(i).file);
    return all;
}

// Every whole content name written in the game's sources (not suffixes such as "_P.png", and
// not the screenshot, which the game writes).
std::set<std::string> namesInTheCode() {
    // The quotes on both sides force a whole literal, and the first character may not be an
    // underscore, which keeps "_P.png" out. Names the code puts together from a stem and a number
    // are not found this way; expectedContent() has to list them.
    const std::regex literal("\"([A-Za-z0-9][A-Za-z0-9_]*\\.(png|mp3|wav|m4a|caf|aif|plist))\"");
    std::set<std::string> names;
    for (const char* folder : {"app", "menu", "framework", "modes", "colour"}) {
        // A folder that does not exist is skipped, because the recursive iterator would throw on
        // it.
        if (!std::filesystem::exists(kSources / folder)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(kSources / folder)) {
            if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
            std::ifstream in(entry.path());
            // Kept in a named variable because the regex iterator points into the text for the
            // whole loop.
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it)
                if ((*it)[1] != "screenshot.png") names.insert((*it)[1]);
        }
    }
    return names;
}

// Reads byte for byte, whitespace included. A missing file gives an empty vector, which then shows
// up as a failed decode in the test that asked for it.
std::vector<std::uint8_t> bytesOf(const std::string& name) {
    std::ifstream in(kContent / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Content : public ::testing::Test {
protected:
    // Needed by what loads by bare name, such as ParticleDefinition::load(); most tests here build
    // the full path from kContent themselves.
    void SetUp() override { files::setResourceRoot(kContent); }
};

TEST_F(Content, EveryNameTheScreensUseAndTheCodeWritesIsThere) {
    auto names = expectedContent();
    for (const auto& n : namesInTheCode()) names.insert(n);
    // EXPECT and not ASSERT, so one run lists all the missing files.
    for (const auto& n : names) EXPECT_TRUE(std::filesystem::is_regular_file(kContent / n)) << n;
}

TEST_F(Content, EveryPictureDecodes) {
    int seen = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kContent)) {
        if (entry.path().extension() != ".png") continue;
        ++seen;
        auto image = Image::decode(bytesOf(entry.path().filename()));
        ASSERT_TRUE(image) << entry.path();
        EXPECT_GT(image->width(), 0) << entry.path();
    }
    // An empty folder would otherwise pass, as the loop would have nothing to decode.
    EXPECT_GT(seen, 0);
}

TEST_F(Content, PicturesWithAFixedSizeHaveIt) {
    struct Case { std::string name; int w, h; };
    // The digit strip is ten cells of 64 side by side, hence 640 x 86; ScoreDigitsFillTheirCells
    // relies on that layout.
    std::vector<Case> cases = {{"img_num_2.png", 640, 86}, {"logo_ip5.png", 640, 1136}};
    for (const char* cell : {"flappyBg3.png", "upDownBg2.png", "runBg2.png", "IceBlock2.png", "lightingBg2.png",
                             "vsBg2.png", "heartBg2.png"})
        cases.push_back({cell, 160, 284});
    // 100 x 90 is also the size of one swatch cell in the colour chooser's strip.
    for (const auto& n : expand("tilesColor", 0, 11, ".png")) cases.push_back({n, 100, 90});
    for (const Case& c : cases) {
        auto image = Image::decode(bytesOf(c.name));
        ASSERT_TRUE(image) << c.name;
        EXPECT_EQ(image->width(), c.w) << c.name;
        EXPECT_EQ(image->height(), c.h) << c.name;
    }
}

// The rows of `image` (top first) in which any pixel in columns [x0, x1) is at least `alpha` opaque.
std::pair<int, int> inkRows(const Image& image, int x0, int x1, int alpha = 128) {
    // Starts outside the picture at both ends, so min and max work from the first hit. With no ink
    // at all the result stays {height, -1}, which callers can tell by a negative bottom - top.
    int top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = x0; x < x1; ++x)
            if (image.at(x, y)[3] >= alpha) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // Both rows are included, so the ink's height is bottom - top + 1.
    return {top, bottom};
}

// The badge grows from 12 about its centre, just under the number it celebrates: all it
// draws lies below a line a hair above the centre, so no scale lifts it into the number.
TEST_F(Content, TheNewRecordBadgeDrawsNothingAboveItsMiddle) {
    for (const char* name : {"newBest.png", "newBestCN.png"}) {
        auto image = Image::decode(bytesOf(name));
        ASSERT_TRUE(image) << name;
        // Threshold 1 counts even the faintest pixel, so a soft glow above the middle is caught as
        // well.
        const auto [top, bottom] = inkRows(*image, 0, image->width(), 1);
        // Two rows of leeway: in a picture 100 high, ink may start at row 48.
        EXPECT_GE(top, image->height() / 2 - 2) << name;
        // Also catches a blank picture. Its top equals the height and would pass the check above,
        // but bottom - top is then negative.
        EXPECT_GT(bottom - top, 40) << name << ": a badge, not a line";
    }
}

// Score digits fill their 64 x 86 cells like a bold numeral font, and stay inside them.
TEST_F(Content, ScoreDigitsFillTheirCells) {
    auto strip = Image::decode(bytesOf("img_num_2.png"));
    ASSERT_TRUE(strip);
    int widest = 0;
    for (int d = 0; d < 10; ++d) {
        // At the default threshold of 128 the faint edge of a smoothed digit does not count. Digit
        // 3 covers columns 192 to 255.
        const auto [top, bottom] = inkRows(*strip, d * 64, d * 64 + 64);
        EXPECT_GE(bottom - top + 1, 74) << "digit " << d << " height";
        // Columns are counted within the cell, from 0 to 63; 64 and -1 stand for no ink found yet.
        int left = 64, right = -1;
        for (int y = 0; y < 86; ++y)
            for (int x = 0; x < 64; ++x)
                if (strip->at(d * 64 + x, y)[3] >= 128) left = std::min(left, x), right = std::max(right, x);
        // Column 0 must be free, and column 63 in the next check, so that two digits side by side
        // never touch and no cell cuts into its neighbour.
        EXPECT_GT(left, 0) << "digit " << d << " keeps off its cell's left edge";
        EXPECT_LT(right, 63) << "digit " << d << " keeps off its cell's right edge";
        widest = std::max(widest, right - left + 1);
    }
    // Measured on the widest digit alone, because a 1 is narrow in most fonts and would fail a
    // limit set for all ten.
    EXPECT_GE(widest, 54);
}

// The label of a picture cell sits on a band across the middle: dark and even, whatever the
// picture shows above and below it. The pictures are stored squeezed into 160 x 284.
TEST_F(Content, PictureCellsKeepTheLabelBandDarkAndCalm) {
    for (const char* cell : {"flappyBg3.png", "upDownBg2.png", "runBg2.png", "IceBlock2.png", "lightingBg2.png",
                             "vsBg2.png", "heartBg2.png"}) {
        auto image = Image::decode(bytesOf(cell));
        ASSERT_TRUE(image) << cell;
        // Shown rows 50 to 98 of 148, where a 45-unit label stands.
        const int y0 = 50 * 284 / 148, y1 = 98 * 284 / 148;
        // The shown rows were scaled to the stored height by multiplying before the whole-number
        // division: 50 becomes row 95 and 98 becomes row 188, the latter excluded.
        int brightest = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < image->width(); ++x) {
                const std::uint8_t* p = image->at(x, y);
                // A whole-number brightness weighted 3, 6 and 1 for red, green and blue, as the
                // eye takes green for the brightest. White gives 255 and pure green 153, both over
                // the limit; a grey of 109 just passes. Alpha plays no part.
                brightest = std::max(brightest, (p[0] * 3 + p[1] * 6 + p[2]) / 10);
            }
        // The single brightest pixel decides, not the average, so one small light spot behind the
        // label is enough to fail.
        EXPECT_LT(brightest, 110) << cell << ": white text needs a dark band";
    }
}

// Frozen's win panel writes its white title, time and best line over the big ice block,
// stretched to the whole panel: the band they stand in holds no white stroke.
TEST_F(Content, TheBigIceBlockLeavesThePanelTextBandFreeOfWhite) {
    auto image = Image::decode(bytesOf("IceBlockBig.png"));
    ASSERT_TRUE(image);
    // The panel's rows 195 to 560 from the top, of 1136; inside the frame.
    const int y0 = 195 * image->height() / 1136, y1 = 560 * image->height() / 1136;
    int whites = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 8; x < image->width() - 8; ++x) {
            const std::uint8_t* p = image->at(x, y);
            whites += std::min({p[0], p[1], p[2]}) >= 230;
        }
    EXPECT_EQ(whites, 0);
}

TEST_F(Content, EverySoundDecodesToSomethingAudible) {
    for (const auto& entry : std::filesystem::directory_iterator(kContent)) {
        const auto ext = entry.path().extension();
        // Files of other kinds are passed over. The comparison is case-sensitive, so a sound
        // ending in ".WAV" would not be checked.
        if (ext != ".mp3" && ext != ".wav" && ext != ".m4a" && ext != ".caf" && ext != ".aif") continue;
        auto pcm = decodeSound(entry.path());
        ASSERT_TRUE(pcm) << entry.path();
        // A file can decode without error and still hold next to nothing, so it must last longer
        // than a hundredth of a second.
        EXPECT_GT(pcm->seconds(), 0.01) << entry.path();
    }
}

TEST_F(Content, EverySongHasExactlyItsKeysWithRealNotes) {
    for (int i = 0; i < 11; ++i) {
        const Song& song = songAt(i);
        auto dict = parsePlistDictionary(bytesOf(song.file));
        ASSERT_TRUE(dict) << song.file;
        // The keys run from 1 to wrap - 1. With the count fixed here and each of those keys
        // checked below, there is no room for a stray extra key.
        EXPECT_EQ(static_cast<int>(dict->size()), song.wrap - 1) << song.file;
        for (int key = 1; key < song.wrap; ++key) {
            // A missing or unreadable key should come back as the default 0, which fails the range
            // test because 0 / 10 is 0.
            const int note = dict->intValue(std::to_string(key), 0);
            // The tens are the group and the units the note: 37 passes, while 38, 40 and 10 fail.
            // A number that passes has its .mp3 among the expected files.
            EXPECT_TRUE(note / 10 >= 1 && note / 10 <= 3 && note % 10 >= 1 && note % 10 <= 7)
                << song.file << " key " << key << " = " << note;
        }
    }
}

TEST_F(Content, ParticleDefinitionsLoadWithTheirTexture) {
    for (const char* name : {"star_hit_particle.plist", "bombParticleIce.plist"}) {
        auto def = ParticleDefinition::load(name);
        ASSERT_TRUE(def) << name;
        // A definition can load although the picture it names is absent, so the texture file is
        // looked up separately.
        EXPECT_TRUE(std::filesystem::is_regular_file(kContent / def->texture)) << name;
    }
}

}  // namespace
