#pragma once
// What every rendered image is: a 44-byte WAV header, then 16-bit mono
// samples at one rate, clamped to a symmetric bound. The renderers, the wave
// view, export, the random draws and the player all read these facts here.
#include <cmath>
#include <cstdint>
#include <limits>

namespace vortsg {

inline constexpr int kImageSampleRate = 32000;
inline constexpr int kHeaderBytes = 44;

// The magnitude of a sample at 0 dBFS: the levels shown (the wave view's
// figures) and chosen (export's trim and normalisation) are relative to it.
inline constexpr double kFullScale = 32768.0;

// The renderers clamp every sample to [-kClampBound, kClampBound]; a sample at
// the bound (or beyond, -32768, which no renderer writes) is clipped. The
// random draws' levels are relative to it: their thresholds and peak targets
// were chosen that way and keep the drawn patches as they are.
inline constexpr int kClampBound = 32767;

constexpr bool isClipped(int sample) { return sample >= kClampBound || sample <= -kClampBound; }

// A magnitude in dBFS; minus infinity for zero.
inline double dbfs(double magnitude) {
  if (magnitude == 0) return -std::numeric_limits<double>::infinity();
  return 20.0 * std::log10(magnitude / kFullScale);
}

namespace image_header {
constexpr std::uint8_t byte(std::uint32_t v, int n) {
  return static_cast<std::uint8_t>(v >> 8 * n);
}
constexpr std::uint32_t kRate = kImageSampleRate;
constexpr std::uint32_t kByteRate = 2 * kRate;  // mono, 2 bytes a sample
}  // namespace image_header

// The header template of every image (size fields zero): PCM, mono, 16 bits.
// clang-format off
inline constexpr std::uint8_t kWavHeader[kHeaderBytes] = {
    'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E',
    'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 1, 0,
    image_header::byte(image_header::kRate, 0), image_header::byte(image_header::kRate, 1),
    image_header::byte(image_header::kRate, 2), image_header::byte(image_header::kRate, 3),
    image_header::byte(image_header::kByteRate, 0), image_header::byte(image_header::kByteRate, 1),
    image_header::byte(image_header::kByteRate, 2), image_header::byte(image_header::kByteRate, 3),
    2, 0, 16, 0,
    'd', 'a', 't', 'a', 0, 0, 0, 0};
// clang-format on

}  // namespace vortsg
