/*
 * Checks which font a name resolves to by opening the result and asking the face itself, as file
 * names alone prove little. The resolver gives a path and a face index, OpenedFont loads them
 * through SDL_ttf, and the tests compare family, style, text width or the glyphs present. All
 * faces are opened at one size, so their measurements can be compared.
 */
#include "engine/text/FontResolver.h"

#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

namespace engine {
namespace {

// Opens a resolved font to ask it what it is.
class OpenedFont {
public:
    // SDL_ttf counts its initialisations, so each TTF_Init() here is matched by a TTF_Quit() in
    // the destructor and two opened fonts can live side by side. The face index is needed because
    // one collection file can hold several faces.
    explicit OpenedFont(const FontFile& file) {
        TTF_Init();
        font_ = TTF_OpenFontIndex(file.path.c_str(), 20, file.faceIndex);
    }
    // The font must be closed before TTF_Quit(), which shuts the library down when the last user
    // leaves.
    ~OpenedFont() {
        if (font_) TTF_CloseFont(font_);
        TTF_Quit();
    }
    TTF_Font* get() const { return font_; }
    // A font that failed to open gives an empty name, so the comparison fails instead of the test
    // crashing.
    std::string family() const { return font_ ? TTF_FontFaceFamilyName(font_) : ""; }
    std::string style() const { return font_ ? TTF_FontFaceStyleName(font_) : ""; }

private:
    TTF_Font* font_ = nullptr;
};

class FontResolverTest : public ::testing::Test {
protected:
    FontResolver fonts;
};

TEST_F(FontResolverTest, ArialAndEveryUnknownNameGetTheRegularArialMetricFont) {
    const std::optional<FontFile> regular = fonts.fileFor("arial");
    ASSERT_TRUE(regular);
    OpenedFont font(*regular);
    ASSERT_TRUE(font.get()) << regular->path;
    EXPECT_TRUE(font.family() == "Liberation Sans" || font.family() == "Arial") << font.family();
    EXPECT_EQ(font.style(), "Regular");

    // Other letter case, a misspelling, an unknown name and an empty one must all give the very
    // same file and face.
    for (const char* name : {"Arial", "ARIAL", "arail", "NoSuchFont", ""}) {
        const std::optional<FontFile> file = fonts.fileFor(name);
        ASSERT_TRUE(file) << name;
        EXPECT_EQ(*file, *regular) << name;
    }
}

TEST_F(FontResolverTest, ArialBoldIsTheBoldFaceOfTheSameFamily) {
    const std::optional<FontFile> bold = fonts.fileFor("Arial-BoldMT");
    const std::optional<FontFile> regular = fonts.fileFor("arial");
    ASSERT_TRUE(bold && regular);
    OpenedFont boldFont(*bold), regularFont(*regular);
    EXPECT_EQ(boldFont.style(), "Bold");
    EXPECT_EQ(boldFont.family(), regularFont.family());
}

// The narrow cut sets the same figures in less width: what the record line relies on.
TEST_F(FontResolverTest, ArialNarrowIsANarrowerFaceWithTheSameHeight) {
    const std::optional<FontFile> narrow = fonts.fileFor("ArialNarrow");
    const std::optional<FontFile> regular = fonts.fileFor("arial");
    ASSERT_TRUE(narrow && regular);
    EXPECT_NE(*narrow, *regular);
    OpenedFont narrowFont(*narrow), regularFont(*regular);
    ASSERT_TRUE(narrowFont.get() && regularFont.get()) << narrow->path;
    int narrowWidth = 0, regularWidth = 0, unused = 0;
    TTF_SizeUTF8(narrowFont.get(), "9:59.87", &narrowWidth, &unused);
    TTF_SizeUTF8(regularFont.get(), "9:59.87", &regularWidth, &unused);
    // Narrow must save more than a tenth: if the regular text were 70 pixels wide, the narrow one
    // would have to stay under 63.
    EXPECT_LT(narrowWidth, regularWidth * 0.9);
    EXPECT_EQ(TTF_FontAscent(narrowFont.get()), TTF_FontAscent(regularFont.get()));
}

TEST_F(FontResolverTest, HeitiIsAFontWithChineseGlyphs) {
    for (const std::optional<FontFile>& file : {fonts.fileFor("STHeitiTC-Medium"), fonts.chineseFile()}) {
        ASSERT_TRUE(file);
        OpenedFont font(*file);
        ASSERT_TRUE(font.get()) << file->path;
        // In UTF-32 each character is one code point, so each can be asked for directly.
        for (const char32_t glyph : std::u32string_view(U"经典模式街机禅"))
            EXPECT_TRUE(TTF_GlyphIsProvided32(font.get(), glyph)) << file->path << " lacks U+" << std::hex << unsigned(glyph);
    }
}

}  // namespace
}  // namespace engine
