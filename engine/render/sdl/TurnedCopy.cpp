#include "engine/render/sdl/TurnedCopy.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// Fixed point with 8 fraction bits, for the filter weights.
constexpr int kOne = 256;

// Tinted, then weighted by its alpha, then blended: the order of SDL's blitters.
inline void blend(std::uint8_t* out, int r, int g, int b, int a, Color4B tint, bool untinted, bool additive) {
    if (!untinted) {
        a = a * tint.a / 255;
        r = r * tint.r / 255, g = g * tint.g / 255, b = b * tint.b / 255;
    }
    if (a == 0) return;
    if (a == 255 && !additive) {
        out[0] = static_cast<std::uint8_t>(r), out[1] = static_cast<std::uint8_t>(g), out[2] = static_cast<std::uint8_t>(b);
        out[3] = 255;
        return;
    }
    r = r * a / 255, g = g * a / 255, b = b * a / 255;
    if (additive) {
        out[0] = static_cast<std::uint8_t>(std::min(255, r + out[0]));
        out[1] = static_cast<std::uint8_t>(std::min(255, g + out[1]));
        out[2] = static_cast<std::uint8_t>(std::min(255, b + out[2]));
        return;
    }
    out[0] = static_cast<std::uint8_t>(r + (255 - a) * out[0] / 255);
    out[1] = static_cast<std::uint8_t>(g + (255 - a) * out[1] / 255);
    out[2] = static_cast<std::uint8_t>(b + (255 - a) * out[2] / 255);
    out[3] = static_cast<std::uint8_t>(a + (255 - a) * out[3] / 255);
}

#if defined(__SSE2__)
// n / 255 rounded down, exact for every n up to 255 * 255, in 16-bit lanes.
inline __m128i div255(__m128i n) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(n, _mm_set1_epi16(1)), _mm_srli_epi16(n, 8)), 8);
}

// The filtering and blend of the loop below, the same integers four channels at a time: the
// texels `upper` (and the one after it) and `lower` (the row below) mixed by fx and fy, then
// tinted and blended onto `out`.
inline void sampleAndBlend(const std::uint8_t* upper, const std::uint8_t* lower, int fx, int fy, __m128i tint,
                           bool untinted, bool additive, std::uint8_t* out) {
    const __m128i zero = _mm_setzero_si128();
    const auto ifx = static_cast<std::int16_t>(kOne - fx), ffx = static_cast<std::int16_t>(fx);
    const __m128i across = _mm_setr_epi16(ifx, ifx, ifx, ifx, ffx, ffx, ffx, ffx);
    const __m128i top = _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(upper)), zero), across);
    const __m128i bottom = _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(lower)), zero), across);
    // Lanes 0-3: the upper pair mixed; lanes 4-7: the lower pair.
    const __m128i rows = _mm_unpacklo_epi64(_mm_add_epi16(top, _mm_srli_si128(top, 8)), _mm_add_epi16(bottom, _mm_srli_si128(bottom, 8)));
    const auto ify = static_cast<std::int16_t>(kOne - fy), ffy = static_cast<std::int16_t>(fy);
    const __m128i downWeights = _mm_setr_epi16(ify, ify, ify, ify, ffy, ffy, ffy, ffy);
    // (upper * (256 - fy) + lower * fy) >> 16 from the 16-bit halves of the two products.
    const __m128i high = _mm_mulhi_epu16(rows, downWeights), low = _mm_mullo_epi16(rows, downWeights);
    const __m128i highSum = _mm_add_epi16(high, _mm_srli_si128(high, 8));
    const __m128i lowHigh = _mm_srli_si128(low, 8);
    const __m128i noCarry = _mm_cmpeq_epi16(_mm_add_epi16(low, lowHigh), _mm_adds_epu16(low, lowHigh));
    __m128i s = _mm_sub_epi16(highSum, _mm_andnot_si128(noCarry, _mm_set1_epi16(-1)));
    s = _mm_unpacklo_epi64(s, zero);
    if (!untinted) s = div255(_mm_mullo_epi16(s, tint));
    // No branch on the alpha: the blend of a clear sample gives back what is below, and that of
    // an opaque one the sample itself, the very values the loop's shortcuts give.
    const __m128i alpha = _mm_shufflelo_epi16(s, 0xff);
    int belowPixel = 0;
    std::memcpy(&belowPixel, out, 4);
    const __m128i below = _mm_unpacklo_epi8(_mm_cvtsi32_si128(belowPixel), zero);
    __m128i shown;
    if (additive) {
        // The alpha below stays: the weighted colour adds to it, saturating, alpha none.
        const __m128i weighted = div255(_mm_mullo_epi16(s, _mm_and_si128(alpha, _mm_setr_epi16(-1, -1, -1, 0, 0, 0, 0, 0))));
        shown = _mm_min_epi16(_mm_adds_epu16(weighted, below), _mm_set1_epi16(255));
    } else {
        const __m128i weighted = div255(_mm_mullo_epi16(s, _mm_or_si128(alpha, _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 0))));
        shown = _mm_add_epi16(weighted, div255(_mm_mullo_epi16(below, _mm_sub_epi16(_mm_set1_epi16(255), alpha))));
    }
    const int pixel = _mm_cvtsi128_si32(_mm_packus_epi16(shown, shown));
    std::memcpy(out, &pixel, 4);
}

// sampleAndBlend for two neighbouring pixels of a row at once, one in each half of the lanes.
inline void sampleAndBlendTwo(const std::uint8_t* upper0, const std::uint8_t* upper1, int pitch, int fx0, int fy0,
                              int fx1, int fy1, __m128i tint, bool untinted, bool additive, std::uint8_t* out) {
    const __m128i zero = _mm_setzero_si128();
    const auto load = [&](const std::uint8_t* p) {
        return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero);
    };
    const __m128i up0 = load(upper0), up1 = load(upper1), low0 = load(upper0 + pitch), low1 = load(upper1 + pitch);
    // Each texel of the 2 x 2 of both pixels: the first pixel's in lanes 0-3, the second's in 4-7.
    const __m128i a = _mm_unpacklo_epi64(up0, up1), b = _mm_unpackhi_epi64(up0, up1);
    const __m128i c = _mm_unpacklo_epi64(low0, low1), d = _mm_unpackhi_epi64(low0, low1);
    const auto lanes = [](int first, int second) {
        const auto f = static_cast<std::int16_t>(first), g = static_cast<std::int16_t>(second);
        return _mm_setr_epi16(f, f, f, f, g, g, g, g);
    };
    const __m128i one = _mm_set1_epi16(kOne);
    const __m128i fx = lanes(fx0, fx1), ifx = _mm_sub_epi16(one, fx);
    const __m128i top = _mm_add_epi16(_mm_mullo_epi16(a, ifx), _mm_mullo_epi16(b, fx));
    const __m128i bottom = _mm_add_epi16(_mm_mullo_epi16(c, ifx), _mm_mullo_epi16(d, fx));
    const __m128i fy = lanes(fy0, fy1), ify = _mm_sub_epi16(one, fy);
    const __m128i highSum = _mm_add_epi16(_mm_mulhi_epu16(top, ify), _mm_mulhi_epu16(bottom, fy));
    const __m128i lowTop = _mm_mullo_epi16(top, ify), lowBottom = _mm_mullo_epi16(bottom, fy);
    const __m128i noCarry = _mm_cmpeq_epi16(_mm_add_epi16(lowTop, lowBottom), _mm_adds_epu16(lowTop, lowBottom));
    __m128i s = _mm_sub_epi16(highSum, _mm_andnot_si128(noCarry, _mm_set1_epi16(-1)));
    if (!untinted) s = div255(_mm_mullo_epi16(s, tint));
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
    const __m128i below = load(out);
    __m128i shown;
    if (additive) {
        const __m128i weighted = div255(_mm_mullo_epi16(s, _mm_and_si128(alpha, _mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0))));
        shown = _mm_min_epi16(_mm_adds_epu16(weighted, below), _mm_set1_epi16(255));
    } else {
        const __m128i weighted = div255(_mm_mullo_epi16(s, _mm_or_si128(alpha, _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255))));
        shown = _mm_add_epi16(weighted, div255(_mm_mullo_epi16(below, _mm_sub_epi16(_mm_set1_epi16(255), alpha))));
    }
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(shown, shown));
}
#endif

bool isWhite(Color4B c) { return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255; }

// The pixels of `frame` that the box covers, inside `clip`.
SDL_Rect coveredPixels(float x0, float y0, float x1, float y1, const SDL_Surface& frame, const SDL_Rect& clip) {
    const int left = std::max({clip.x, 0, static_cast<int>(std::floor(x0))});
    const int right = std::min({clip.x + clip.w, frame.w, static_cast<int>(std::ceil(x1))});
    const int top = std::max({clip.y, 0, static_cast<int>(std::floor(y0))});
    const int bottom = std::min({clip.y + clip.h, frame.h, static_cast<int>(std::ceil(y1))});
    return {left, top, right - left, bottom - top};
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// The x in [0, n) for which low <= at + x * step < high: where a row of the frame crosses the
// texture along one of its axes. Worked out on the same integers the loop steps through.
std::pair<int, int> spanInside(std::int64_t at, std::int64_t step, std::int64_t low, std::int64_t high, int n) {
    std::int64_t begin = 0, end = n;
    if (step == 0) {
        if (at < low || at >= high) end = 0;
    } else if (step > 0) {
        begin = -floorDiv(at - low, step);            // ceil((low - at) / step)
        end = -floorDiv(at - high, step);             // ceil((high - at) / step)
    } else {
        begin = floorDiv(at - high, -step) + 1;
        end = floorDiv(at - low, -step) + 1;
    }
    begin = std::clamp<std::int64_t>(begin, 0, n);
    end = std::clamp<std::int64_t>(end, begin, n);
    return {static_cast<int>(begin), static_cast<int>(end)};
}

std::uint8_t* pixelOf(SDL_Surface& frame, int x, int y) {
    return static_cast<std::uint8_t*>(frame.pixels) + static_cast<std::ptrdiff_t>(y) * frame.pitch +
           static_cast<std::ptrdiff_t>(x) * 4;
}

}  // namespace

void drawTurnedCopy(const Texels& t, const QuadCorners& q, Color4B tint, bool additive, SDL_Surface& frame,
                    const SDL_Rect& clip) {
    // Texel (u, v) lands on upperLeft + row * u / width + column * v / height.
    const SDL_FPoint row{q.lowerRight.x - q.lowerLeft.x, q.lowerRight.y - q.lowerLeft.y};
    const SDL_FPoint column{q.lowerLeft.x - q.upperLeft.x, q.lowerLeft.y - q.upperLeft.y};
    const float det = row.x * column.y - row.y * column.x;
    if (det == 0) return;
    const float w = static_cast<float>(t.width), h = static_cast<float>(t.height);
    const float uX = column.y / det * w, uY = -column.x / det * w;
    const float vX = -row.y / det * h, vY = row.x / det * h;
    const float xs[4] = {q.upperLeft.x, q.lowerLeft.x, q.lowerRight.x, q.upperLeft.x + row.x};
    const float ys[4] = {q.upperLeft.y, q.lowerLeft.y, q.lowerRight.y, q.upperLeft.y + row.y};
    const SDL_Rect area = coveredPixels(*std::min_element(xs, xs + 4), *std::min_element(ys, ys + 4),
                                        *std::max_element(xs, xs + 4), *std::max_element(ys, ys + 4), frame, clip);
    // Texel coordinates step in 16.16 fixed point; a sample needs its four texels inside, as
    // SDL's smooth turn does.
    const int maxU = (t.width - 1) << 16, maxV = (t.height - 1) << 16;
    const int stepU = static_cast<int>(uX * 65536), stepV = static_cast<int>(vX * 65536);
    const bool untinted = isWhite(tint);
#if defined(__SSE2__)
    const __m128i tintLanes = _mm_setr_epi16(tint.r, tint.g, tint.b, tint.a, 0, 0, 0, 0);
    const __m128i tintTwice = _mm_setr_epi16(tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b, tint.a);
#endif
    for (int y = area.y; y < area.y + area.h; ++y) {
        const float dx = static_cast<float>(area.x) + 0.5f - q.upperLeft.x, dy = static_cast<float>(y) + 0.5f - q.upperLeft.y;
        int u = static_cast<int>((uX * dx + uY * dy - 0.5f) * 65536), v = static_cast<int>((vX * dx + vY * dy - 0.5f) * 65536);
        // Only the pixels whose sample lies inside the texture: a turned quad fills little
        // more than half of the box round it.
        const auto [uBegin, uEnd] = spanInside(u, stepU, 0, maxU, area.w);
        const auto [vBegin, vEnd] = spanInside(v, stepV, 0, maxV, area.w);
        const int begin = std::max(uBegin, vBegin), end = std::min(uEnd, vEnd);
        if (begin >= end) continue;
        u += begin * stepU, v += begin * stepV;
        std::uint8_t* out = pixelOf(frame, area.x + begin, y);
        int x = begin;
#if defined(__SSE2__)
        // Two pixels at a time; a pixel whose four texels are clear is blended to what it was.
        for (; x + 2 <= end; x += 2, out += 8, u += 2 * stepU, v += 2 * stepV) {
            const int u1 = u + stepU, v1 = v + stepV;
            // The span keeps every sample inside; the rest of the row goes one by one otherwise.
            if (std::min({u, v, u1, v1}) < 0 || std::max(u, u1) >= maxU || std::max(v, v1) >= maxV) break;
            const std::uint8_t* a0 = t.pixels + (v >> 16) * t.pitch + (u >> 16) * 4;
            const std::uint8_t* a1 = t.pixels + (v1 >> 16) * t.pitch + (u1 >> 16) * 4;
            if ((a0[3] | a0[7] | a0[t.pitch + 3] | a0[t.pitch + 7] | a1[3] | a1[7] | a1[t.pitch + 3] |
                 a1[t.pitch + 7]) == 0)
                continue;
            sampleAndBlendTwo(a0, a1, t.pitch, (u >> 8) & 0xff, (v >> 8) & 0xff, (u1 >> 8) & 0xff, (v1 >> 8) & 0xff,
                              tintTwice, untinted, additive, out);
        }
#endif
        for (; x < end; ++x, out += 4, u += stepU, v += stepV) {
            if (u < 0 || v < 0 || u >= maxU || v >= maxV) continue;
            const int fx = (u >> 8) & 0xff, fy = (v >> 8) & 0xff;
            const std::uint8_t* a = t.pixels + (v >> 16) * t.pitch + (u >> 16) * 4;
            const std::uint8_t *b = a + 4, *c = a + t.pitch, *d = c + 4;
            if ((a[3] | b[3] | c[3] | d[3]) == 0) continue;
#if defined(__SSE2__)
            sampleAndBlend(a, c, fx, fy, tintLanes, untinted, additive, out);
            continue;
#endif
            int s[4];
            for (int k = 0; k < 4; ++k) {
                const int top = a[k] * (kOne - fx) + b[k] * fx, bottom = c[k] * (kOne - fx) + d[k] * fx;
                s[k] = (top * (kOne - fy) + bottom * fy) >> 16;
            }
            blend(out, s[0], s[1], s[2], s[3], tint, untinted, additive);
        }
    }
}

}  // namespace engine
