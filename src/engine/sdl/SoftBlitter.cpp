/*
 * Draws 32-bit pictures and filled rectangles straight into a surface's memory, repeating SDL's
 * own integer arithmetic, rounding included. Draw clips the picture, then picks a row routine by
 * premultiplication, tint, blending and channel order. The blending and tinting routines give the
 * bulk of a row to vector versions, which report how many pixels they did, and finish the rest one
 * by one with the same formula, so a change to one version has to be made in the others. Prepared
 * does the tinting half ahead of time, leaving Draw to lay the result down. Draw checks no formats
 * itself, so Supports has to hold first.
 */
#include "engine/sdl/SoftBlitter.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
// Says that the compiler can build the AVX2 code, not that the processor can run it; kHasAvx2
// settles that at run time.
#define FUWARIN_AVX2 1
#endif

namespace eng {

namespace {

constexpr uint32_t kAlpha = 0xFF000000u;

// ARGB8888 to ABGR8888: red and blue change places.
uint32_t SwapRedBlue(uint32_t p) { return (p & 0xFF00FF00u) | (p >> 16 & 0xFFu) | (p & 0xFFu) << 16; }

// In ABGR8888 the shifts 0, 8, 16 and 24 give red, green, blue and alpha.
uint32_t Channel(uint32_t p, int shift) { return p >> shift & 0xFFu; }

// SDL's blend of a picture in the target's own layout (its MMX routine): each colour is
// s·a/256 + d·(255 − a)/256, alpha s·255/256 + d·(255 − a)/256, and the ends are exact.
uint32_t BlendSameLayout(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24;
    if (a == 0) return d;
    // The formula below would lose a step here: 200 at alpha 255 gives 200 · 255 >> 8 = 199.
    if (a == 255) return s;
    // Each product is cut down separately. With a = 128, 200 over 100 gives 100 + 49 = 149, and
    // over an opaque target alpha becomes 127 + 126 = 253.
    uint32_t out = ((a * 255 >> 8) + (Channel(d, 24) * (255 - a) >> 8)) << 24;
    for (int shift : {0, 8, 16}) out |= ((Channel(s, shift) * a >> 8) + (Channel(d, shift) * (255 - a) >> 8)) << shift;
    return out;
}

// SDL's packed C blend, used when red and blue swap: d + (s − d)·a/256 rounded down, alpha
// a + d·(255 − a)/256. `s` is already in the target's layout.
uint32_t BlendSwappedLayout(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    uint32_t out = (a + (Channel(d, 24) * (255 - a) >> 8)) << 24;
    // The products are added before the shift, so a fraction is lost once, not twice: with a =
    // 128, 200 over 100 gives 38400 >> 8 = 150, where BlendSameLayout gives 149. The two formulas
    // can't stand in for each other.
    for (int shift : {0, 8, 16}) out |= ((Channel(s, shift) * a + Channel(d, shift) * (256 - a)) >> 8) << shift;
    return out;
}

void CopyRow(const uint32_t* src, uint32_t* dst, int n) { std::memcpy(dst, src, static_cast<size_t>(n) * 4); }

void CopySwappedRow(const uint32_t* src, uint32_t* dst, int n) {
    for (int i = 0; i < n; ++i) dst[i] = SwapRedBlue(src[i]);
}

#if defined(__SSE2__)

__m128i SwapRedBlue(__m128i s) {
    const __m128i redBlue = _mm_set1_epi32(0x00FF00FF);
    const __m128i rb = _mm_and_si128(s, redBlue);
    // With red and blue alone in their 16-bit halves, shifting both ways exchanges them:
    // 0x00110033 becomes 0x00330011.
    const __m128i turned = _mm_or_si128(_mm_srli_epi32(rb, 16), _mm_slli_epi32(rb, 16));
    return _mm_or_si128(_mm_andnot_si128(redBlue, s), _mm_and_si128(turned, redBlue));
}

// Each 16-bit lane's alpha (lane 3 of its pixel) in all four of the pixel's lanes.
__m128i SpreadAlpha(__m128i v) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

// x / 255 rounded down, exact for every x up to 255 · 255.
__m128i Divide255(__m128i x) {
    // The sum peaks at 65025 + 1 + 254 = 65280, so it still fits 16 bits. 254 gives 255 >> 8 = 0
    // and 255 gives 256 >> 8 = 1, just where the true quotient steps.
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// Four pixels at a time; `swapped` pictures have red and blue exchanged first. The blend runs
// on 16-bit lanes, whose products and sums stay below 65,536 in both formulas.
template <bool swapped>
int BlendFour(const uint32_t* src, uint32_t* dst, int n) {
    const __m128i zero = _mm_setzero_si128();
    // The arguments run from the highest lane down, so the −1s sit in lanes 7 and 3, the alphas of
    // two pixels. All bits set, they work as a mask and, when added, as minus one.
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i all255 = _mm_set1_epi16(255);
    const __m128i all256 = _mm_set1_epi16(256);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(kAlpha));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i alpha = _mm_and_si128(s, opaque);
        const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
        const __m128i solid = _mm_cmpeq_epi32(alpha, opaque);
        const int clearBits = _mm_movemask_epi8(clear);
        // The four pixels still count as done: the target already holds the right result.
        if (clearBits == 0xFFFF) continue;
        if (swapped) s = SwapRedBlue(s);
        __m128i* out = reinterpret_cast<__m128i*>(dst + i);
        if (_mm_movemask_epi8(solid) == 0xFFFF) {
            _mm_storeu_si128(out, s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(out);
        __m128i halves[2];
        for (int half = 0; half < 2; ++half) {
            const __m128i s16 = half ? _mm_unpackhi_epi8(s, zero) : _mm_unpacklo_epi8(s, zero);
            const __m128i d16 = half ? _mm_unpackhi_epi8(d, zero) : _mm_unpacklo_epi8(d, zero);
            const __m128i a16 = SpreadAlpha(s16);
            __m128i ms, md;
            if (swapped) {
                // Alpha lanes multiply by 256 instead of a, so after the shared shift they hold a
                // whole a plus d·(255 − a)/256, as in BlendSwappedLayout.
                ms = _mm_or_si128(_mm_andnot_si128(alphaLanes, a16), _mm_and_si128(alphaLanes, all256));
                md = _mm_add_epi16(_mm_sub_epi16(all256, a16), alphaLanes);  // alpha lanes: 255 − a
                halves[half] = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(s16, ms), _mm_mullo_epi16(d16, md)), 8);
            } else {
                ms = _mm_or_si128(a16, _mm_and_si128(alphaLanes, all255));
                md = _mm_sub_epi16(all255, a16);
                // Shifted before adding, since the scalar formula cuts each product down on its
                // own.
                halves[half] = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s16, ms), 8),
                                             _mm_srli_epi16(_mm_mullo_epi16(d16, md), 8));
            }
        }
        __m128i blended = _mm_packus_epi16(halves[0], halves[1]);
        // A mixed group went through the formula whole, which isn't exact at either end. The solid
        // pixels are put back from the source and the clear ones from the target, matching the
        // early returns of the scalar blends.
        blended = _mm_or_si128(_mm_andnot_si128(solid, blended), _mm_and_si128(solid, s));
        blended = _mm_or_si128(_mm_andnot_si128(clear, blended), _mm_and_si128(clear, d));
        _mm_storeu_si128(out, blended);
    }
    // The count done, a multiple of four; the caller finishes the up to three pixels left.
    return i;
}

// The modulated routine below, four pixels at a time.
int ModulateFour(const uint32_t* src, uint32_t* dst, int n, bool swapped, bool blend, SDL_Color m) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i all255 = _mm_set1_epi16(255);
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    // Red goes in the lowest lane, its place in ABGR8888, so an ARGB8888 source has to be swapped
    // before the multiplication.
    const __m128i mods = _mm_set_epi16(m.a, m.b, m.g, m.r, m.a, m.b, m.g, m.r);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i clear = _mm_cmpeq_epi32(_mm_srli_epi32(s, 24), zero);
        // Without blending a clear pixel must still replace the target's, so the skip needs
        // `blend`.
        if (blend && _mm_movemask_epi8(clear) == 0xFFFF) continue;  // leaves the target as it is
        if (swapped) s = SwapRedBlue(s);
        __m128i* out = reinterpret_cast<__m128i*>(dst + i);
        const __m128i d = blend ? _mm_loadu_si128(out) : zero;
        __m128i halves[2];
        for (int half = 0; half < 2; ++half) {
            const __m128i s16 = half ? _mm_unpackhi_epi8(s, zero) : _mm_unpacklo_epi8(s, zero);
            __m128i c = Divide255(_mm_mullo_epi16(s16, mods));
            if (blend) {
                const __m128i d16 = half ? _mm_unpackhi_epi8(d, zero) : _mm_unpacklo_epi8(d, zero);
                // Taken from the modulated alpha, not the source's: the tint's own alpha thins the
                // picture too.
                const __m128i a16 = SpreadAlpha(c);
                // Alpha is multiplied by 255 / 255, so it stays a.
                const __m128i by = _mm_or_si128(a16, _mm_and_si128(alphaLanes, all255));
                const __m128i kept = Divide255(_mm_mullo_epi16(d16, _mm_sub_epi16(all255, a16)));
                c = _mm_add_epi16(Divide255(_mm_mullo_epi16(c, by)), kept);
            }
            halves[half] = c;
        }
        _mm_storeu_si128(out, _mm_packus_epi16(halves[0], halves[1]));
    }
    return i;
}

// The premultiplied routine below, four pixels at a time.
int LayFour(const uint32_t* src, uint32_t* dst, int n) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i all255 = _mm_set1_epi16(255);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(kAlpha));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i alpha = _mm_and_si128(s, opaque);
        // Skipping relies on premultiplied input, where alpha 0 means the colours are 0 as well.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue;
        __m128i* out = reinterpret_cast<__m128i*>(dst + i);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, opaque)) == 0xFFFF) {
            _mm_storeu_si128(out, s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(out);
        __m128i halves[2];
        for (int half = 0; half < 2; ++half) {
            const __m128i s16 = half ? _mm_unpackhi_epi8(s, zero) : _mm_unpacklo_epi8(s, zero);
            const __m128i d16 = half ? _mm_unpackhi_epi8(d, zero) : _mm_unpacklo_epi8(d, zero);
            const __m128i kept = Divide255(_mm_mullo_epi16(d16, _mm_sub_epi16(all255, SpreadAlpha(s16))));
            halves[half] = _mm_add_epi16(s16, kept);
        }
        // No solid or clear pixels to put back, unlike in BlendFour: dividing by 255 is exact at
        // both ends, leaving d at alpha 0 and s at 255. No colour exceeds its alpha, so the sums
        // stay within 255.
        _mm_storeu_si128(out, _mm_packus_epi16(halves[0], halves[1]));
    }
    return i;
}

#endif

#if defined(FUWARIN_AVX2)

// The same two blends eight pixels at a time, on processors that have AVX2. Unpacking and
// packing work within each 128-bit half, so the pixels come back in their order.
__attribute__((target("avx2"))) __m256i SpreadAlpha8(__m256i v) {
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(v, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

__attribute__((target("avx2"))) __m256i Divide255x16(__m256i x) {
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(x, _mm256_set1_epi16(1)), _mm256_srli_epi16(x, 8)), 8);
}

// The blend of a group of eight that is neither all clear nor all solid: SDL's SIMD blend, or
// laying a premultiplied picture over the target.
template <bool premultiplied>
__attribute__((target("avx2"))) inline __m256i BlendGroup(__m256i s, __m256i d) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i all255 = _mm256_set1_epi16(255);
    // Holds 255 rather than a full mask, as it goes straight into the multiplier: or-ed with a, it
    // makes the alpha lanes 255.
    const __m256i alphaLanes = _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
    __m256i halves[2];
    for (int half = 0; half < 2; ++half) {
        const __m256i s16 = half ? _mm256_unpackhi_epi8(s, zero) : _mm256_unpacklo_epi8(s, zero);
        const __m256i d16 = half ? _mm256_unpackhi_epi8(d, zero) : _mm256_unpacklo_epi8(d, zero);
        const __m256i a16 = SpreadAlpha8(s16);
        const __m256i md = _mm256_sub_epi16(all255, a16);
        if (premultiplied) {
            halves[half] = _mm256_add_epi16(s16, Divide255x16(_mm256_mullo_epi16(d16, md)));
        } else {
            const __m256i ms = _mm256_or_si256(a16, alphaLanes);
            halves[half] = _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(s16, ms), 8),
                                            _mm256_srli_epi16(_mm256_mullo_epi16(d16, md), 8));
        }
    }
    return _mm256_packus_epi16(halves[0], halves[1]);
}

// Handles whole groups of eight and returns how many pixels that was. Groups wholly clear or
// wholly solid skip the arithmetic; in mixed ones the solid and clear pixels are picked back out
// by mask, which the plain blend needs to stay exact at both ends.
template <bool premultiplied>
__attribute__((target("avx2"))) int BlendEight(const uint32_t* src, uint32_t* dst, int n) {
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(kAlpha));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        const __m256i alpha = _mm256_and_si256(s, opaque);
        const __m256i clear = _mm256_cmpeq_epi32(alpha, _mm256_setzero_si256());
        // The mask has one bit for each of the 32 bytes, so all set reads as −1.
        if (_mm256_movemask_epi8(clear) == -1) continue;
        __m256i* out = reinterpret_cast<__m256i*>(dst + i);
        const __m256i solid = _mm256_cmpeq_epi32(alpha, opaque);
        if (_mm256_movemask_epi8(solid) == -1) {
            _mm256_storeu_si256(out, s);
            continue;
        }
        const __m256i d = _mm256_loadu_si256(out);
        const __m256i blended = _mm256_blendv_epi8(BlendGroup<premultiplied>(s, d), s, solid);
        _mm256_storeu_si256(out, _mm256_blendv_epi8(blended, d, clear));
    }
    return i;
}

// Asked of the processor, because the functions above are built for AVX2 whatever the rest of the
// program targets, and running them without it would stop the program on an illegal instruction.
const bool kHasAvx2 = __builtin_cpu_supports("avx2");

int WideBlend(const uint32_t* src, uint32_t* dst, int n) { return kHasAvx2 ? BlendEight<false>(src, dst, n) : 0; }
int WideLay(const uint32_t* src, uint32_t* dst, int n) { return kHasAvx2 ? BlendEight<true>(src, dst, n) : 0; }

#else

// Zero pixels done: the callers then start their next, narrower step at the row's first pixel.
int WideBlend(const uint32_t*, uint32_t*, int) { return 0; }
int WideLay(const uint32_t*, uint32_t*, int) { return 0; }

#endif

#if !defined(__SSE2__)

// Without SSE2 these also report zero, and the scalar loops do the whole row.
template <bool swapped>
int BlendFour(const uint32_t*, uint32_t*, int) {
    return 0;
}

int ModulateFour(const uint32_t*, uint32_t*, int, bool, bool, SDL_Color) { return 0; }

int LayFour(const uint32_t*, uint32_t*, int) { return 0; }

#endif

void BlendRow(const uint32_t* src, uint32_t* dst, int n) {
    // Each step goes on where the one before stopped. With AVX2, 23 pixels go as 16 in eights, 4
    // in a four and 3 singly.
    int i = WideBlend(src, dst, n);
    for (i += BlendFour<false>(src + i, dst + i, n - i); i < n; ++i) dst[i] = BlendSameLayout(src[i], dst[i]);
}

void BlendSwappedRow(const uint32_t* src, uint32_t* dst, int n) {
    // The eight-wide blend has no swapping form, so this row starts with fours.
    for (int i = BlendFour<true>(src, dst, n); i < n; ++i) dst[i] = BlendSwappedLayout(SwapRedBlue(src[i]), dst[i]);
}

// SDL's generic routine, taken whenever a modulation is set: colours and alpha multiplied by
// the modulation and divided by 255, then (when blending) premultiplied and laid over the
// target with the same division.
void ModulatedRow(const uint32_t* src, uint32_t* dst, int n, bool swapped, bool blend, SDL_Color m) {
    const uint32_t mods[4] = {m.r, m.g, m.b, m.a};
    for (int i = ModulateFour(src, dst, n, swapped, blend, m); i < n; ++i) {
        const uint32_t s = swapped ? SwapRedBlue(src[i]) : src[i];
        uint32_t c[4];
        // Rounds down: 200 tinted by 128 gives 25600 / 255 = 100.
        for (int k = 0; k < 4; ++k) c[k] = Channel(s, k * 8) * mods[k] / 255;
        const uint32_t a = c[3];
        if (blend) {
            // The tinted alpha was kept in `a` before c[3] changes. With a = 128, a tinted 100
            // over 100 gives 50 + 49 = 99, and an opaque target stays opaque: 128 + 127 = 255.
            for (int k = 0; k < 3; ++k) c[k] = c[k] * a / 255 + (255 - a) * Channel(dst[i], k * 8) / 255;
            c[3] = a + (255 - a) * Channel(dst[i], 24) / 255;
        }
        dst[i] = c[0] | c[1] << 8 | c[2] << 16 | c[3] << 24;
    }
}

// The second half of the routine above, for a premultiplied picture: each channel, alpha too,
// s + (255 − a)·d / 255.
void LayPremultipliedRow(const uint32_t* src, uint32_t* dst, int n) {
    int i = WideLay(src, dst, n);
    for (i += LayFour(src + i, dst + i, n - i); i < n; ++i) {
        // The target's share. It is divided separately from the source's, which was already
        // rounded when the picture was premultiplied, so both routes give the same pixels.
        const uint32_t kept = 255 - (src[i] >> 24);
        uint32_t out = 0;
        for (int shift : {0, 8, 16, 24}) out |= (Channel(src[i], shift) + kept * Channel(dst[i], shift) / 255) << shift;
        dst[i] = out;
    }
}

}  // namespace

// The row routines write ABGR8888 and nothing else, and Draw writes the pixels without locking, so
// a surface that needs a lock is refused. A null target gives false.
bool SoftBlitter::Supports(Uint32 pictureFormat, const SDL_Surface* target) {
    return target && target->format->format == SDL_PIXELFORMAT_ABGR8888 && !SDL_MUSTLOCK(target) &&
           (pictureFormat == SDL_PIXELFORMAT_ABGR8888 || pictureFormat == SDL_PIXELFORMAT_ARGB8888);
}

namespace {

// The part of a rectangle inside the clip.
SDL_Rect Within(const SDL_Rect& rect, const SDL_Rect& clip) {
    const int x0 = std::max(rect.x, clip.x), y0 = std::max(rect.y, clip.y);
    const int x1 = std::min(rect.x + rect.w, clip.x + clip.w), y1 = std::min(rect.y + rect.h, clip.y + clip.h);
    // Rectangles that don't meet would give a negative size; it becomes 0, which the callers take
    // as nothing to draw. An x of −5 and width 20 in a clip from 0 to 10 gives x 0, width 10.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

uint32_t* TargetRow(SDL_Surface* target, int x, int y) {
    // The pitch is in bytes and may include padding, so the row is found in bytes before x is
    // added in pixels.
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + y * target->pitch) + x;
}

}  // namespace

void SoftBlitter::Draw(const SoftPicture& picture, SDL_Surface* target, SDL_Point at, const SDL_Rect& clip, Look look) {
    // Nothing further down checks the surface's bounds, so the clip has to lie inside the target.
    const SDL_Rect shown = Within({at.x, at.y, picture.w, picture.h}, clip);
    if (shown.w <= 0 || shown.h <= 0) return;
    const bool swapped = picture.format == SDL_PIXELFORMAT_ARGB8888;
    // Anything but SDL_BLENDMODE_NONE is drawn as alpha blending.
    const bool blend = look.mode != SDL_BLENDMODE_NONE;
    const SDL_Color m = look.modulation;
    const bool modulated = look.Modulated();
    const int n = shown.w;
    for (int y = shown.y; y < shown.y + shown.h; ++y) {
        // The picture's rows lie end to end without padding. Clipping at the left or top skips
        // source pixels: drawn at x = −5, each row starts with its sixth pixel.
        const uint32_t* src = picture.pixels.data() + static_cast<size_t>(y - at.y) * picture.w + (shown.x - at.x);
        uint32_t* dst = TargetRow(target, shown.x, y);
        // Comes first and passes over the look: the tint is already in these pixels and must not
        // be applied twice.
        if (picture.premultiplied) {
            LayPremultipliedRow(src, dst, n);
        } else if (modulated) {
            ModulatedRow(src, dst, n, swapped, blend, m);
        } else if (blend) {
            swapped ? BlendSwappedRow(src, dst, n) : BlendRow(src, dst, n);
        } else {
            swapped ? CopySwappedRow(src, dst, n) : CopyRow(src, dst, n);
        }
    }
}

SoftPicture SoftBlitter::Prepared(const SoftPicture& picture, Look look) {
    if (!look.Modulated()) return picture;
    const bool blend = look.mode != SDL_BLENDMODE_NONE;
    // Starts as zeros because the blending routine reads its target. The pixels have no gaps, so
    // the whole picture goes through as one long row. Tinted without blending, the result isn't
    // premultiplied, and Draw copies it when given an untinted look without blending.
    SoftPicture prepared{std::vector<uint32_t>(picture.pixels.size(), 0), picture.w, picture.h,
                         SDL_PIXELFORMAT_ABGR8888, blend};
    // Blended over nothing, the routine leaves each colour premultiplied and alpha as it is.
    ModulatedRow(picture.pixels.data(), prepared.pixels.data(), static_cast<int>(picture.pixels.size()),
                 picture.format == SDL_PIXELFORMAT_ARGB8888, blend, look.modulation);
    return prepared;
}

void SoftBlitter::Fill(SDL_Surface* target, const SDL_FRect& rect, const SDL_Rect& clip, SDL_Color color) {
    const SDL_Rect pixels{static_cast<int>(rect.x), static_cast<int>(rect.y), std::max(static_cast<int>(rect.w), 1),
                          std::max(static_cast<int>(rect.h), 1)};
    const SDL_Rect shown = Within(pixels, clip);
    if (shown.w <= 0 || shown.h <= 0) return;
    // The colour premultiplied, as SDL does before it blends.
    const uint32_t a = color.a;
    const uint32_t solid = color.r * a / 255 | (color.g * a / 255) << 8 | (color.b * a / 255) << 16 | a << 24;
    // One row of the clipped width serves for all rows; an opaque colour simply replaces the
    // target.
    const std::vector<uint32_t> row(static_cast<size_t>(shown.w), solid);
    for (int y = shown.y; y < shown.y + shown.h; ++y)
        LayPremultipliedRow(row.data(), TargetRow(target, shown.x, y), shown.w);
}

}  // namespace eng
