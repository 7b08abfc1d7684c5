#include "engine/text/TextRasterizer.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cmath>
#include <vector>

#include "engine/files/ReadFile.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

// The code points of well-formed UTF-8; malformed bytes are skipped (the font would draw
// nothing for them either).
std::vector<char32_t> codePoints(std::string_view s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto lead = static_cast<unsigned char>(s[i]);
        const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + extra >= s.size()) {
            ++i;
            continue;
        }
        char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(s[i + k]);
            ok = ok && (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (ok) out.push_back(cp);
        i += ok ? extra + 1 : 1;
    }
    return out;
}

bool providesAll(TTF_Font* font, std::string_view text) {
    for (const char32_t cp : codePoints(text))
        if (cp >= 0x20 && !TTF_GlyphIsProvided32(font, cp)) return false;
    return true;
}

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t nl; (nl = text.find('\n', start)) != std::string_view::npos; start = nl + 1)
        lines.emplace_back(text.substr(start, nl - start));
    lines.emplace_back(text.substr(start));
    return lines;
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

void TextRasterizer::FontCloser::operator()(TTF_Font* font) const { TTF_CloseFont(font); }

TextRasterizer& TextRasterizer::shared() {
    static TextRasterizer rasterizer;
    return rasterizer;
}

// SDL_ttf starts on a worker, as the font look-ups do: the first label is some way off.
TextRasterizer::TextRasterizer()
    : starting_(system::WorkerPool::shared().submit(system::WorkerPool::Priority::Soon, [] {
          const bool started = TTF_Init() == 0;
          if (!started) log::error("SDL_ttf failed to start: %s", TTF_GetError());
          return started;
      })) {}

TextRasterizer::~TextRasterizer() {
    sheets_.clear();
    open_.clear();
    if (ready()) TTF_Quit();
}

bool TextRasterizer::ready() {
    if (starting_.valid()) ready_ = starting_.take();
    return ready_;
}

TTF_Font* TextRasterizer::open(const FontFile& file, int pixels) {
    auto key = std::make_pair(file.path.string() + "#" + std::to_string(file.faceIndex), pixels);
    if (auto found = open_.find(key); found != open_.end()) return found->second.get();
    // Every size opens the file's bytes in memory, read the first time only: FreeType would
    // otherwise read the file again, in small pieces, for each size.
    auto bytes = fileBytes_.find(file.path.string());
    if (bytes == fileBytes_.end()) bytes = fileBytes_.emplace(file.path.string(), files::readFile(file.path)).first;
    TTF_Font* font = nullptr;
    if (!bytes->second) {
        log::errorOnce("ttf:" + key.first, "cannot open font %s: %s", file.path.c_str(), std::strerror(errno));
    } else {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->second->data(), static_cast<int>(bytes->second->size()));
        font = rw ? TTF_OpenFontIndexDPIRW(rw, 1, pixels, file.faceIndex, 72, 72) : nullptr;
        if (!font) log::errorOnce("ttf:" + key.first, "cannot open font %s: %s", file.path.c_str(), TTF_GetError());
    }
    // A failure is kept too, so a broken file is not reopened for every label.
    open_.emplace(std::move(key), font);
    return font;
}

std::optional<Image> TextRasterizer::renderText(std::string_view utf8, const std::string& fontName, float size) {
    if (!ready()) return std::nullopt;
    const int pixels = std::max(1, static_cast<int>(std::lround(size)));
    const std::optional<FontFile> file = fonts_.fileFor(fontName);
    TTF_Font* font = file ? open(*file, pixels) : nullptr;
    if (!font) return std::nullopt;
    if (!providesAll(font, utf8)) {
        if (const std::optional<FontFile> chinese = fonts_.chineseFile())
            if (TTF_Font* fallback = open(*chinese, pixels)) font = fallback;
    }

    const int lineHeight = TTF_FontHeight(font);
    const int lineSkip = TTF_FontLineSkip(font);
    std::vector<SurfacePtr> rendered;
    int width = 0;
    for (const std::string& line : splitLines(utf8)) {
        SurfacePtr surface;
        if (!line.empty()) {
            surface.reset(TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255}));
            // Only the alpha is read below; any other layout is made into the one it reads.
            if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888)
                surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        }
        if (surface) width = std::max(width, surface->w);
        rendered.push_back(std::move(surface));
    }
    const int lines = static_cast<int>(rendered.size());
    const int height = lineSkip * (lines - 1) + lineHeight;

    // White everywhere, coverage in alpha: filtering at the glyph edges then never pulls in
    // a dark fringe. A clock label is made again every tick, so the copy works row by row.
    Image image(width, height);
    std::uint8_t* rgba = image.pixels().data();
    for (std::size_t i = 0; i < image.pixels().size(); i += 4) rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
    for (int i = 0; i < lines; ++i) {
        const SDL_Surface* line = rendered[i].get();
        if (!line) continue;
        const int left = (width - line->w) / 2, top = i * lineSkip;
        for (int y = 0; y < line->h && top + y < height; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(line->pixels) +
                                                                     y * line->pitch);
            std::uint8_t* out = image.at(left, top + y) + 3;
            for (int x = 0; x < line->w; ++x, out += 4) {
                // Lines may overlap by a pixel where the line skip is tight; keep the denser.
                const auto alpha = static_cast<std::uint8_t>(row[x] >> 24);
                if (alpha > *out) *out = alpha;
            }
        }
    }
    return image;
}

std::shared_ptr<const GlyphSheet> TextRasterizer::glyphSheet(const std::string& fontName, float size) {
    const int pixels = std::max(1, static_cast<int>(std::lround(size)));
    const auto key = std::make_pair(fontName, pixels);
    if (auto found = sheets_.find(key); found != sheets_.end()) return found->second;
    std::shared_ptr<const GlyphSheet>& sheet = sheets_[key];
    const std::optional<FontFile> file = ready() ? fonts_.fileFor(fontName) : std::nullopt;
    TTF_Font* font = file ? open(*file, pixels) : nullptr;
    if (!font || !providesAll(font, GlyphSheet::kCharacters)) return sheet;

    // The rasteriser kerns in fractions of a pixel, but SDL_ttf tells a pair's kerning only
    // in whole pixels of the font's size: asked at a size this large, the whole pixels are
    // fine enough to scale down to 1/64 of one at any size the game uses.
    constexpr int kFine = 4096;
    TTF_Font* fine = open(*file, kFine);
    std::vector<GlyphSheet::Glyph> glyphs;
    std::vector<std::int32_t> kerning;
    for (const char a : GlyphSheet::kCharacters) {
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        std::optional<Image> image = renderText(std::string_view(&a, 1), fontName, size);
        if (!image || TTF_GlyphMetrics32(font, static_cast<Uint32>(a), &minX, &maxX, &minY, &maxY, &advance) != 0)
            return sheet;
        glyphs.push_back({a, std::move(*image), std::min(0, minX), advance});
        for (const char b : GlyphSheet::kCharacters) {
            const long k = fine ? TTF_GetFontKerningSizeGlyphs32(fine, static_cast<Uint32>(a), static_cast<Uint32>(b)) : 0;
            kerning.push_back(static_cast<std::int32_t>((k * pixels * 64 + (k < 0 ? -kFine / 2 : kFine / 2)) / kFine));
        }
    }
    sheet = std::make_shared<const GlyphSheet>(std::move(glyphs), std::move(kerning));
    return sheet;
}

}  // namespace engine
