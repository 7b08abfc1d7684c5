#pragma once
// Text to pixels: white, anti-aliased, one line per "\n", lines centred. Labels tint the
// white at draw time, so a colour change costs no new rendering.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/Image.h"
#include "engine/system/WorkerPool.h"
#include "engine/text/GlyphSheet.h"
#include "engine/text/FontResolver.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class TextRasterizer {
public:
    // The one the labels share: fonts stay open for the life of the process.
    static TextRasterizer& shared();

    TextRasterizer();
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    // `size` is the font size in design units (pixels at 72 dpi). Text with a character the
    // named font lacks (Chinese in an Arial label) is drawn whole in the Chinese font. Empty
    // text gives an image of width 0 and one line's height. nullopt when no font can be opened.
    std::optional<Image> renderText(std::string_view utf8, const std::string& fontName, float size);

    // The sheet of GlyphSheet::kCharacters in that font and size, made on first use and
    // shared; null when the font cannot be opened or lacks one of them.
    std::shared_ptr<const GlyphSheet> glyphSheet(const std::string& fontName, float size);

private:
    struct FontCloser {
        void operator()(TTF_Font* font) const;
    };
    TTF_Font* open(const FontFile& file, int pixels);
    // SDL_ttf has started (waited for on the first call).
    bool ready();

    system::Pending<bool> starting_;  // valid until the first ready()
    bool ready_ = false;
    FontResolver fonts_;
    // By path; nullopt: unreadable. Declared before the fonts, which read from it to the end.
    std::map<std::string, std::optional<std::vector<std::uint8_t>>> fileBytes_;
    std::map<std::pair<std::string, int>, std::unique_ptr<TTF_Font, FontCloser>> open_;
    std::map<std::pair<std::string, int>, std::shared_ptr<const GlyphSheet>> sheets_;  // null: none
};

}  // namespace engine
