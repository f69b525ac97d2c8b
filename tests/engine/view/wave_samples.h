#pragma once
// Test images for the wave view: noise of every loudness, with full-scale
// runs at unaligned places, and the direct answers to compare with.
#include <cstdint>
#include <random>
#include <vector>

#include "view/min_max_pyramid.h"
#include "view/wave_figures.h"

namespace vortsg {

inline std::vector<std::int16_t> noisyImage(std::size_t size, std::uint32_t seed = 7) {
  std::mt19937 random(seed);
  std::vector<std::int16_t> samples(size);
  for (std::size_t i = 0; i < size; ++i) {
    // Loudness changing along the image, so blocks differ.
    const int range = 1 + static_cast<int>((i * 7919) % 32768);
    samples[i] = static_cast<std::int16_t>(
        std::uniform_int_distribution<int>(-range, std::min(range, 32767))(random));
  }
  for (std::size_t at = 37; at + 9 < size; at += 4099) {
    for (std::size_t k = 0; k < 1 + at % 9; ++k)
      samples[at + k] = (at / 4099) % 2 == 0 ? INT16_MAX : INT16_MIN;
  }
  return samples;
}

inline SampleExtent directExtent(const std::vector<std::int16_t>& samples, std::int64_t begin,
                                 std::int64_t end) {
  SampleExtent extent;
  for (std::int64_t i = std::max<std::int64_t>(begin, 0);
       i < std::min<std::int64_t>(end, static_cast<std::int64_t>(samples.size())); ++i)
    extent.add(samples[static_cast<std::size_t>(i)]);
  return extent;
}

inline std::int64_t directClippedCount(const std::vector<std::int16_t>& samples) {
  std::int64_t count = 0;
  // At or beyond the renderers' clamp bound, on either side.
  for (std::int16_t s : samples) count += s <= -32767 || s >= 32767;
  return count;
}

}  // namespace vortsg
