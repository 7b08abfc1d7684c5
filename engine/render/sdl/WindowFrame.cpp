/*
 * Puts a finished RGBA frame on an SDL window's surface, centred and scaled to fit, with the rest
 * filled in the band colour. A call works out the box, narrows the work to the changed pixels when
 * the surface is the one last filled, resamples through pixman if the sizes differ, then converts
 * to the window's layout and presents. The remembered surface and size decide between a full and a
 * partial pass, so a partial one relies on what earlier calls left there.
 */
#include "engine/render/sdl/WindowFrame.h"

#include <pixman.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "engine/log/Log.h"

namespace engine {

namespace {

struct Unref {
    void operator()(pixman_image_t* image) const { pixman_image_unref(image); }
};
using PixmanImage = std::unique_ptr<pixman_image_t, Unref>;

// SDL's RGBA32, the frame's layout, as pixman names it.
constexpr pixman_format_code_t kFrameLayout = SDL_BYTEORDER == SDL_LIL_ENDIAN ? PIXMAN_a8b8g8r8 : PIXMAN_r8g8b8a8;

// Red and blue change places; green and alpha stay.
void swapRedBlue(const std::uint32_t* from, std::uint32_t* to, int count) {
    int i = 0;
#if defined(__SSE2__)
    // Four pixels at a time: green and alpha are masked through, while red and blue trade places
    // by a 16-bit shift each way, so 0x11223344 becomes 0x11443322. The loads and stores are
    // unaligned because a changed area may start at any pixel.
    const __m128i greenAlpha = _mm_set1_epi32(static_cast<int>(0xff00ff00u));
    const __m128i redBlue = _mm_set1_epi32(0x00ff00ff);
    for (; i + 4 <= count; i += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        const __m128i rb = _mm_and_si128(p, redBlue);
        const __m128i swapped = _mm_or_si128(_mm_slli_epi32(rb, 16), _mm_srli_epi32(rb, 16));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_or_si128(_mm_and_si128(p, greenAlpha), swapped));
    }
#endif
    // Takes the last one to three pixels, or the whole row where SSE2 is absent.
    for (; i < count; ++i) {
        const std::uint32_t p = from[i];
        to[i] = (p & 0xff00ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16);
    }
}

}  // namespace

// The smaller ratio wins, so the frame fits both ways: 400 x 200 in 800 x 600 scales by 2, not 3,
// giving 800 x 400 at (0, 100). The frame's sides must not be zero, as both are divisors.
SDL_Rect WindowFrame::box(int w, int h, int frameWidth, int frameHeight) {
    const float scale = std::min(static_cast<float>(w) / static_cast<float>(frameWidth),
                                 static_cast<float>(h) / static_cast<float>(frameHeight));
    const int bw = std::min(w, static_cast<int>(std::floor(static_cast<float>(frameWidth) * scale)));
    const int bh = std::min(h, static_cast<int>(std::floor(static_cast<float>(frameHeight) * scale)));
    return {(w - bw) / 2, (h - bh) / 2, bw, bh};
}

bool WindowFrame::show(const SDL_Surface& frame, const SDL_Rect* changed) {
    SDL_Surface* out = SDL_GetWindowSurface(window_);
    if (!out) {
        log::errorOnce("window surface", "the window has no surface to draw on: %s", SDL_GetError());
        return false;
    }
    // A partial pass needs the same surface at the same size; after a resize or forget() the older
    // pixels cannot be built on.
    const bool whole = !changed || out != shownOn_ || out->w != shownWidth_ || out->h != shownHeight_;
    if (whole) {
        SDL_FillRect(out, nullptr, SDL_MapRGB(out->format, bands_.r, bands_.g, bands_.b));
        shownOn_ = out, shownWidth_ = out->w, shownHeight_ = out->h;
    }
    const SDL_Rect at = box(out->w, out->h, frame.w, frame.h);
    if (at.w <= 0 || at.h <= 0) return SDL_UpdateWindowSurface(window_) == 0;
    // The box's pixels to put: all, or those any changed frame pixel is sampled into.
    SDL_Rect area{0, 0, at.w, at.h};
    // Rounds outwards and adds a pixel on each side, so rounding in the sampling cannot leave a
    // stale edge. With 640 frame pixels in a 320 box, a change at x 11, 3 wide, covers box pixels
    // 4 to 7.
    if (!whole) {
        const double sx = static_cast<double>(at.w) / frame.w, sy = static_cast<double>(at.h) / frame.h;
        const int x0 = std::max(0, static_cast<int>(std::floor(changed->x * sx)) - 1);
        const int y0 = std::max(0, static_cast<int>(std::floor(changed->y * sy)) - 1);
        const int x1 = std::min(at.w, static_cast<int>(std::ceil((changed->x + changed->w) * sx)) + 1);
        const int y1 = std::min(at.h, static_cast<int>(std::ceil((changed->y + changed->h) * sy)) + 1);
        // The change lies outside the box, so the window already shows the right picture.
        if (x1 <= x0 || y1 <= y0) return true;
        area = {x0, y0, x1 - x0, y1 - y0};
    }
    const auto* pixels = static_cast<const std::uint32_t*>(frame.pixels);
    if (at.w == frame.w && at.h == frame.h) {
        store(pixels, frame.pitch, *out, at, area);
    } else {
        // Nearest, as SDL's software renderer scaled every copy: a scaled frame of text
        // and edges stays as sharp as the frame, and the pass costs a third of a bilinear one.
        scaled_.resize(static_cast<std::size_t>(at.w) * static_cast<std::size_t>(at.h));
        // Pixman works directly on the caller's memory here, without a copy; the const_cast is
        // harmless since this image is only a source.
        PixmanImage from(pixman_image_create_bits(kFrameLayout, frame.w, frame.h,
                                                  const_cast<std::uint32_t*>(pixels), frame.pitch));
        PixmanImage to(pixman_image_create_bits(kFrameLayout, at.w, at.h, scaled_.data(), at.w * 4));
        if (!from || !to) return false;
        pixman_transform_t scale;
        // The transform leads from box pixels back to frame pixels, hence frame over box: 640 into
        // 320 gives a step of 2.
        pixman_transform_init_scale(&scale, pixman_double_to_fixed(static_cast<double>(frame.w) / at.w),
                                    pixman_double_to_fixed(static_cast<double>(frame.h) / at.h));
        pixman_image_set_transform(from.get(), &scale);
        pixman_image_set_filter(from.get(), PIXMAN_FILTER_NEAREST, nullptr, 0);
        // A sample that rounds past the frame's edge takes the edge pixel instead of transparent
        // black.
        pixman_image_set_repeat(from.get(), PIXMAN_REPEAT_PAD);
        // Source and target share one offset, as the transform starts from box coordinates.
        // Outside the area scaled_ may hold older pixels, which store() does not read.
        pixman_image_composite32(PIXMAN_OP_SRC, from.get(), nullptr, to.get(), area.x, area.y, 0, 0, area.x,
                                 area.y, area.w, area.h);
        store(scaled_.data(), at.w * 4, *out, at, area);
    }
    // The bands were repainted too, so the whole surface goes out.
    if (whole) return SDL_UpdateWindowSurface(window_) == 0;
    const SDL_Rect shown{at.x + area.x, at.y + area.y, area.w, area.h};
    return SDL_UpdateWindowSurfaceRects(window_, &shown, 1) == 0;
}

void WindowFrame::store(const std::uint32_t* from, int fromPitch, SDL_Surface& out, const SDL_Rect& at,
                        const SDL_Rect& area) {
    // Pitches count bytes, so the offsets are taken on byte pointers. The source starts at the
    // area alone; the target adds the box's place in the window.
    const auto* source = reinterpret_cast<const std::uint8_t*>(from) +
                         static_cast<std::ptrdiff_t>(area.y) * fromPitch + static_cast<std::ptrdiff_t>(area.x) * 4;
    auto* target = static_cast<std::uint8_t*>(out.pixels) + static_cast<std::ptrdiff_t>(at.y + area.y) * out.pitch +
                   static_cast<std::ptrdiff_t>(at.x + area.x) * out.format->BytesPerPixel;
    const Uint32 layout = out.format->format;
    const bool sameLayout = layout == SDL_PIXELFORMAT_RGBA32 ||
                            (SDL_BYTEORDER == SDL_LIL_ENDIAN && layout == SDL_PIXELFORMAT_XBGR8888);
    // An X server's usual 24-bit visual: the frame's bytes with red and blue swapped.
    const bool swapped = SDL_BYTEORDER == SDL_LIL_ENDIAN &&
                         (layout == SDL_PIXELFORMAT_ARGB8888 || layout == SDL_PIXELFORMAT_RGB888);
    if (!sameLayout && !swapped) {
        SDL_ConvertPixels(area.w, area.h, SDL_PIXELFORMAT_RGBA32, source, fromPitch, layout, target, out.pitch);
        return;
    }
    // Row by row, since the two pitches may differ and the area may be narrower than either.
    for (int y = 0; y < area.h; ++y, source += fromPitch, target += out.pitch) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(source);
        if (sameLayout)
            std::memcpy(target, row, static_cast<std::size_t>(area.w) * 4);
        else
            swapRedBlue(row, reinterpret_cast<std::uint32_t*>(target), area.w);
    }
}

}  // namespace engine
