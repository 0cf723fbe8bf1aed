// Works on 32 ST pixels at once, one in each byte of a vector. A byte shuffle hands each pixel the
// source byte that holds its bit of a plane; another looks its colour up in the palette.

#include "hardware/pixel_writer.h"

#ifdef __x86_64__

#include <immintrin.h>

#include <algorithm>

namespace {

constexpr int kVectorBytes = 32;
constexpr int kVectorPixels = 16;

using ByteVector = std::array<int8_t, kVectorBytes>;

template <int kPlanes>
struct PlaneLayout {
  ByteVector bit{};                          // each pixel's bit in its source bytes
  std::array<ByteVector, kPlanes> byte{};    // where in a strip those are
  std::array<ByteVector, kPlanes> weight{};  // what a set bit adds to the colour number
};

// Widening bytes into pixels interleaves the two halves of a vector in runs of `run`, so the pixels
// are dealt out to the halves in such runs beforehand.
template <int kPlanes>
constexpr PlaneLayout<kPlanes> MakeLayout(int firstPixel, int run) {
  PlaneLayout<kPlanes> layout;
  for (int lane = 0; lane < kVectorBytes; ++lane) {
    const int half = lane / 16;
    const int pixel = firstPixel + (lane % 16 / run * 2 + half) * run + lane % run;
    layout.bit[lane] = static_cast<int8_t>(0x80 >> pixel % 8);
    for (int plane = 0; plane < kPlanes; ++plane) {
      const int word = pixel / 16 * kPlanes + plane;
      layout.byte[plane][lane] = 2 * word + (pixel % 16 < 8 ? 1 : 0);
      // The weight gets multiplied by the sign of the bit, and bit 7 is negative.
      layout.weight[plane][lane] = layout.bit[lane] < 0 ? -(1 << plane) : 1 << plane;
    }
  }
  return layout;
}

constexpr PlaneLayout<4> kLowLayout = MakeLayout<4>(0, 4);
constexpr std::array<PlaneLayout<2>, 2> kMediumLayouts = {MakeLayout<2>(0, 8),
                                                          MakeLayout<2>(32, 8)};

[[gnu::target("avx2")]] __m256i Load(const void* bytes) {
  return _mm256_loadu_si256(static_cast<const __m256i*>(bytes));
}

[[gnu::target("avx2")]] __m256i LoadIntoBothHalves(const void* bytes) {
  return _mm256_broadcastsi128_si256(_mm_loadu_si128(static_cast<const __m128i*>(bytes)));
}

[[gnu::target("avx2")]] void Store(void* bytes, __m256i vector) {
  _mm256_storeu_si256(static_cast<__m256i*>(bytes), vector);
}

template <int kPlanes>
[[gnu::target("avx2")]] __m256i ColourNumbers(__m256i strip, const PlaneLayout<kPlanes>& layout) {
  __m256i numbers = _mm256_setzero_si256();
  for (int plane = 0; plane < kPlanes; ++plane) {
    const __m256i bytes = _mm256_shuffle_epi8(strip, Load(&layout.byte[plane]));
    numbers |= _mm256_sign_epi8(Load(&layout.weight[plane]), bytes & Load(&layout.bit));
  }
  return numbers;
}

struct VectorPair {
  __m256i first;
  __m256i second;
};

// The palette's 16 low bytes and its 16 high bytes, each in both halves of a vector.
[[gnu::target("avx2")]] VectorPair SplitPalette(const HostPalette& palette) {
  static constexpr std::array<int8_t, 16> kEvenThenOdd = {0, 2, 4, 6, 8, 10, 12, 14,
                                                          1, 3, 5, 7, 9, 11, 13, 15};
  const __m256i sorted = _mm256_shuffle_epi8(Load(&palette), LoadIntoBothHalves(&kEvenThenOdd));
  return {_mm256_permute4x64_epi64(sorted, _MM_SHUFFLE(2, 0, 2, 0)),
          _mm256_permute4x64_epi64(sorted, _MM_SHUFFLE(3, 1, 3, 1))};
}

[[gnu::target("avx2")]] VectorPair LookUp(const VectorPair& palette, __m256i numbers) {
  const __m256i low = _mm256_shuffle_epi8(palette.first, numbers);
  const __m256i high = _mm256_shuffle_epi8(palette.second, numbers);
  return {_mm256_unpacklo_epi8(low, high), _mm256_unpackhi_epi8(low, high)};
}

[[gnu::target("avx2")]] void StoreDoubled(uint16_t* pixels, __m256i colours) {
  Store(pixels, _mm256_unpacklo_epi16(colours, colours));
  Store(pixels + kVectorPixels, _mm256_unpackhi_epi16(colours, colours));
}

[[gnu::target("avx2")]] void ConvertLow(const uint8_t* source, int strips,
                                        const HostPalette& palette, uint16_t* pixels) {
  const VectorPair split = SplitPalette(palette);
  for (const uint8_t* end = source + strips * kStripBytes; source != end; source += kStripBytes) {
    const VectorPair colours = LookUp(split, ColourNumbers(LoadIntoBothHalves(source), kLowLayout));
    StoreDoubled(pixels, colours.first);
    StoreDoubled(pixels + 2 * kVectorPixels, colours.second);
    pixels += kStripPixels;
  }
}

[[gnu::target("avx2")]] void ConvertMedium(const uint8_t* source, int strips,
                                           const HostPalette& palette, uint16_t* pixels) {
  const VectorPair split = SplitPalette(palette);
  for (const uint8_t* end = source + strips * kStripBytes; source != end; source += kStripBytes) {
    const __m256i strip = LoadIntoBothHalves(source);
    for (const PlaneLayout<2>& layout : kMediumLayouts) {
      const VectorPair colours = LookUp(split, ColourNumbers(strip, layout));
      Store(pixels, colours.first);
      Store(pixels + kVectorPixels, colours.second);
      pixels += 2 * kVectorPixels;
    }
  }
}

// Goes in steps of a side border, of which a whole row has ten.
[[gnu::target("avx2")]] void Video_FillSpan(uint16_t* pixels, int count, uint16_t colour) {
  constexpr int kStep = 5 * kVectorPixels;
  const __m256i colours = _mm256_set1_epi16(colour);
  for (; count >= kStep; count -= kStep, pixels += kStep) {
    for (int at = 0; at < kStep; at += kVectorPixels) Store(pixels + at, colours);
  }
  std::fill_n(pixels, count, colour);
}

constexpr PixelWriter kAvx2PixelWriter = {Video_FillSpan, ConvertLow, ConvertMedium};

}  // namespace

const PixelWriter* PixelWriter_Avx2() {
  return __builtin_cpu_supports("avx2") ? &kAvx2PixelWriter : nullptr;
}

#else

const PixelWriter* PixelWriter_Avx2() { return nullptr; }

#endif
