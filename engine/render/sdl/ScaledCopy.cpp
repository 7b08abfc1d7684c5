#include "engine/render/sdl/ScaledCopy.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// SDL's weights: 7 bits, so that a weighted texel still fits a signed 16-bit lane.
constexpr int kPrecision = 7;
constexpr int kOne = 1 << kPrecision;

// Where one axis of the copy samples the source: SDL's start and step in 16.16 fixed point,
// and how many positions at each end fall outside the texel centres and hold the edge texel.
struct Axis {
    int texels, positions;
    int start, step;
    int lowPad = 0, highPad = 0;
};

Axis axisOf(int texels, int positions) {
    Axis a{texels, positions, 0, 0};
    a.step = static_cast<int>((static_cast<std::uint32_t>(texels) << 16) / static_cast<std::uint32_t>(positions));
    // The first position's centre in the source, rounded as SDL rounds it, less half a texel.
    const std::int64_t half = static_cast<std::int64_t>(a.step) * 0x8000;
    a.start = static_cast<int>((half + 0x8000) >> 16) - 0x8000;
    int at = a.start;
    for (int i = 0; i < positions; ++i, at += a.step) {
        if (at < 0)
            ++a.lowPad;
        else if (static_cast<int>(static_cast<std::uint32_t>(at) >> 16) > texels - 2)
            ++a.highPad;
    }
    return a;
}

// The texel pair a position mixes (the first of the two) and the weight of the second. An edge
// position holds the edge texel: the pair at that edge, weighted wholly to it.
struct Tap {
    int pair, weight;
};

Tap tapAt(const Axis& a, int i) {
    if (i < a.lowPad) return {0, 0};
    if (i > a.positions - 1 - a.highPad) return {a.texels - 2, kOne};
    const auto at = static_cast<std::uint32_t>(a.start + i * a.step);
    return {static_cast<int>(at >> 16), static_cast<int>((at >> (16 - kPrecision)) & (kOne - 1))};
}

// SDL's blend by the source's alpha (its MMX blitter's: the alpha channel too is weighted by
// 255 / 256), fully opaque and fully clear texels aside.
inline void blendOnto(std::uint8_t* out, const std::uint8_t* s) {
    if (s[3] == 255) {
        std::memcpy(out, s, 4);
        return;
    }
    if (s[3] == 0) return;
    const int a = s[3], keep = 255 - a;
    for (int k = 0; k < 3; ++k) out[k] = static_cast<std::uint8_t>(((s[k] * a) >> 8) + ((out[k] * keep) >> 8));
    out[3] = static_cast<std::uint8_t>(((a * 255) >> 8) + ((out[3] * keep) >> 8));
}

// Per visible column of the copy: where its texel pair starts in a filtered row, and the pair's
// weights as eight 16-bit lanes (first, second, for each channel). Per texel pair of a row:
// the two texels filtered vertically, their channels interleaved the same way.

// Four 16-bit channels a texel, weighted by the rows' weights.
inline void filterTexel(const std::uint8_t* upper, const std::uint8_t* lower, int wUpper, int wLower, int out[4]) {
    for (int k = 0; k < 4; ++k) out[k] = upper[k] * wUpper + lower[k] * wLower;
}

// One pixel from its pair and weights: what SDL's SSE2 stretch computes, lane for lane.
inline void samplePixel(const Lanes& pair, const Lanes& weight, std::uint8_t out[4]) {
    for (int k = 0; k < 4; ++k)
        out[k] = static_cast<std::uint8_t>((pair.v[2 * k] * weight.v[2 * k] + pair.v[2 * k + 1] * weight.v[2 * k + 1]) >>
                                           (2 * kPrecision));
}

#if defined(__SSE2__)
// blendOnto for two pixels at once, their channels in 16-bit lanes (the result for a fully
// opaque or fully clear texel is chosen by the caller).
inline __m128i blendHalf(__m128i source, __m128i below) {
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(source, 0xff), 0xff);
    const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(source, _mm_or_si128(alpha, alphaLanes)), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(below, keep), 8));
}

// Four stretched pixels onto the frame: stored at once where all four are opaque, left where
// all are clear, blended otherwise.
inline void putFour(__m128i four, std::uint8_t* out) {
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xff000000u)), zero = _mm_setzero_si128();
    const __m128i alpha = _mm_and_si128(four, opaque);
    const __m128i whole = _mm_cmpeq_epi32(alpha, opaque), clear = _mm_cmpeq_epi32(alpha, zero);
    if (_mm_movemask_epi8(whole) == 0xffff) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), four);
        return;
    }
    if (_mm_movemask_epi8(clear) == 0xffff) return;
    const __m128i below = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out));
    const __m128i blended = _mm_packus_epi16(blendHalf(_mm_unpacklo_epi8(four, zero), _mm_unpacklo_epi8(below, zero)),
                                             blendHalf(_mm_unpackhi_epi8(four, zero), _mm_unpackhi_epi8(below, zero)));
    const __m128i shown = _mm_or_si128(_mm_and_si128(whole, four), _mm_andnot_si128(whole, blended));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_or_si128(_mm_and_si128(clear, below), _mm_andnot_si128(clear, shown)));
}
#endif

// Enlarged downwards, the copy filters across first: each source row it shows once, then each
// pixel mixes two filtered rows. The sums are SDL's, only added in another order.
void drawEnlargedDownwards(const Texels& t, const SDL_Rect& source, const SDL_Rect& rect, const Axis& down,
                           const int* pairs, const Lanes* weights, std::size_t width, int left, int top, int bottom,
                           SDL_Surface& frame, ScaledCopyScratch& scratch) {
    const int firstRow = tapAt(down, top - rect.y).pair, lastRow = tapAt(down, bottom - 1 - rect.y).pair + 1;
    std::vector<std::int16_t>& across = scratch.across;
    across.resize(static_cast<std::size_t>(lastRow - firstRow + 1) * width * 4);
    std::vector<Lanes>& acrossWeights = scratch.acrossWeights;
    acrossWeights.resize(width);
    for (std::size_t i = 0; i < width; ++i) {
        const std::int16_t first = weights[i].v[0], second = weights[i].v[1];
        acrossWeights[i] = Lanes{{first, first, first, first, second, second, second, second}};
    }
    for (int r = firstRow; r <= lastRow; ++r) {
        const std::uint8_t* texels = t.pixels + static_cast<std::ptrdiff_t>(source.y + r) * t.pitch +
                                     static_cast<std::ptrdiff_t>(source.x) * 4;
        std::int16_t* filtered = &across[static_cast<std::size_t>(r - firstRow) * width * 4];
        for (std::size_t i = 0; i < width; ++i) {
            const std::uint8_t* pair = texels + pairs[i] * 4;
#if defined(__SSE2__)
            const __m128i both = _mm_mullo_epi16(
                _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(pair)), _mm_setzero_si128()),
                _mm_load_si128(reinterpret_cast<const __m128i*>(&acrossWeights[i])));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(filtered + i * 4), _mm_add_epi16(both, _mm_srli_si128(both, 8)));
#else
            for (int c = 0; c < 4; ++c)
                filtered[i * 4 + c] = static_cast<std::int16_t>(pair[c] * weights[i].v[0] + pair[4 + c] * weights[i].v[1]);
#endif
        }
    }
    for (int y = top; y < bottom; ++y) {
        const Tap tap = tapAt(down, y - rect.y);
        const std::int16_t* upper = &across[static_cast<std::size_t>(tap.pair - firstRow) * width * 4];
        const std::int16_t* lower = upper + width * 4;
        const int wLower = tap.weight, wUpper = kOne - tap.weight;
        std::uint8_t* out = static_cast<std::uint8_t*>(frame.pixels) + static_cast<std::ptrdiff_t>(y) * frame.pitch +
                            static_cast<std::ptrdiff_t>(left) * 4;
        std::size_t i = 0;
#if defined(__SSE2__)
        const auto w0 = static_cast<std::int16_t>(wUpper), w1 = static_cast<std::int16_t>(wLower);
        const __m128i rowWeights = _mm_setr_epi16(w0, w1, w0, w1, w0, w1, w0, w1);
        const auto two = [&](std::size_t at, __m128i& first, __m128i& second) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + at * 4));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + at * 4));
            first = _mm_srli_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(a, b), rowWeights), 2 * kPrecision);
            second = _mm_srli_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(a, b), rowWeights), 2 * kPrecision);
        };
        for (; i + 4 <= width; i += 4, out += 16) {
            __m128i p[4];
            two(i, p[0], p[1]);
            two(i + 2, p[2], p[3]);
            putFour(_mm_packus_epi16(_mm_packs_epi32(p[0], p[1]), _mm_packs_epi32(p[2], p[3])), out);
        }
#endif
        for (; i < width; ++i, out += 4) {
            std::uint8_t s[4];
            for (int c = 0; c < 4; ++c)
                s[c] = static_cast<std::uint8_t>((upper[i * 4 + c] * wUpper + lower[i * 4 + c] * wLower) >> (2 * kPrecision));
            blendOnto(out, s);
        }
    }
}

}  // namespace

void drawScaledCopy(const Texels& t, const SDL_Rect& source, const SDL_Rect& rect, SDL_Surface& frame,
                    const SDL_Rect& clip, ScaledCopyScratch& scratch) {
    if (rect.w <= 0 || rect.h <= 0 || source.w < 2 || source.h < 2) return;
    const int left = std::max({rect.x, clip.x, 0}), right = std::min({rect.x + rect.w, clip.x + clip.w, frame.w});
    const int top = std::max({rect.y, clip.y, 0}), bottom = std::min({rect.y + rect.h, clip.y + clip.h, frame.h});
    if (left >= right || top >= bottom) return;
    const Axis across = axisOf(source.w, rect.w), down = axisOf(source.h, rect.h);

    const auto width = static_cast<std::size_t>(right - left);
    std::vector<int>& pairs = scratch.pairs;
    std::vector<Lanes>& weights = scratch.weights;
    pairs.resize(width);
    weights.resize(width);
    for (std::size_t i = 0; i < width; ++i) {
        const Tap tap = tapAt(across, left + static_cast<int>(i) - rect.x);
        pairs[i] = tap.pair;
        const auto second = static_cast<std::int16_t>(tap.weight), first = static_cast<std::int16_t>(kOne - tap.weight);
        weights[i] = Lanes{{first, second, first, second, first, second, first, second}};
    }
    if (down.step < 0x10000 && bottom - top > 2) {
        drawEnlargedDownwards(t, source, rect, down, pairs.data(), weights.data(), width, left, top, bottom, frame, scratch);
        return;
    }
    const int firstPair = pairs.front(), lastPair = pairs.back();
    for (int& pair : pairs) pair -= firstPair;
    std::vector<Lanes>& row = scratch.row;
    row.resize(static_cast<std::size_t>(lastPair - firstPair + 1));
    // Plain pointers: through the vectors, every store to the frame would reload them.
    const int* const pairAt = pairs.data();
    const Lanes* const weightAt = weights.data();
    Lanes* const filteredRow = row.data();

    for (int y = top; y < bottom; ++y) {
        const Tap down0 = tapAt(down, y - rect.y);
        // Rows past the edge hold the edge row: both rows are it.
        const int upperRow = down0.weight == kOne ? down0.pair + 1 : down0.pair;
        const int lowerRow = down0.weight == 0 || down0.weight == kOne ? upperRow : down0.pair + 1;
        const int wLower = down0.weight == kOne ? 0 : down0.weight, wUpper = kOne - wLower;
        const std::uint8_t* upper =
            t.pixels + static_cast<std::ptrdiff_t>(source.y + upperRow) * t.pitch + static_cast<std::ptrdiff_t>(source.x) * 4;
        const std::uint8_t* lower =
            t.pixels + static_cast<std::ptrdiff_t>(source.y + lowerRow) * t.pitch + static_cast<std::ptrdiff_t>(source.x) * 4;
        std::size_t k = 0;
#if defined(__SSE2__)
        {
            const __m128i zero = _mm_setzero_si128();
            const __m128i upperWeight = _mm_set1_epi16(static_cast<std::int16_t>(wUpper));
            const __m128i lowerWeight = _mm_set1_epi16(static_cast<std::int16_t>(wLower));
            for (; k < row.size(); ++k) {
                // The pair's two texels from each row, filtered, then their channels interleaved.
                const std::ptrdiff_t at = (firstPair + static_cast<std::ptrdiff_t>(k)) * 4;
                const __m128i up = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(upper + at)), zero);
                const __m128i low = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(lower + at)), zero);
                const __m128i both =
                    _mm_add_epi16(_mm_mullo_epi16(up, upperWeight), _mm_mullo_epi16(low, lowerWeight));
                _mm_store_si128(reinterpret_cast<__m128i*>(&filteredRow[k]), _mm_unpacklo_epi16(both, _mm_srli_si128(both, 8)));
            }
        }
#endif
        int previous[4];
        if (k < row.size()) filterTexel(upper + (firstPair + k) * 4, lower + (firstPair + k) * 4, wUpper, wLower, previous);
        for (; k < row.size(); ++k) {
            const int next = firstPair + static_cast<int>(k) + 1;
            int filtered[4];
            filterTexel(upper + next * 4, lower + next * 4, wUpper, wLower, filtered);
            for (int c = 0; c < 4; ++c) {
                filteredRow[k].v[2 * c] = static_cast<std::int16_t>(previous[c]);
                filteredRow[k].v[2 * c + 1] = static_cast<std::int16_t>(filtered[c]);
                previous[c] = filtered[c];
            }
        }

        std::uint8_t* out = static_cast<std::uint8_t*>(frame.pixels) + static_cast<std::ptrdiff_t>(y) * frame.pitch +
                            static_cast<std::ptrdiff_t>(left) * 4;
        std::size_t i = 0;
#if defined(__SSE2__)
        for (; i + 4 <= width; i += 4, out += 16) {
            __m128i p[4];
            for (int k = 0; k < 4; ++k) {
                const __m128i pair = _mm_load_si128(reinterpret_cast<const __m128i*>(&filteredRow[pairAt[i + k]]));
                const __m128i weight = _mm_load_si128(reinterpret_cast<const __m128i*>(&weightAt[i + k]));
                p[k] = _mm_srli_epi32(_mm_madd_epi16(pair, weight), 2 * kPrecision);
            }
            putFour(_mm_packus_epi16(_mm_packs_epi32(p[0], p[1]), _mm_packs_epi32(p[2], p[3])), out);
        }
#endif
        for (; i < width; ++i, out += 4) {
            std::uint8_t s[4];
            samplePixel(filteredRow[pairAt[i]], weightAt[i], s);
            blendOnto(out, s);
        }
    }
}

}  // namespace engine
