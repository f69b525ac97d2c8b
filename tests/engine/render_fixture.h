#pragma once
#include <cstdint>
#include <vector>

#include "mode_fixture.h"
#include "sound/primitives.h"

// A render target as large as the program's image buffer, with readers for
// the samples of a rendered image.
class RenderTest : public StartUpModeTest {
 protected:
  static constexpr int kLastSampleOfAStep = vortsg::kStepSamples - 1;

  std::vector<std::uint8_t> image = std::vector<std::uint8_t>(vortsg::kRenderBufferBytes, 0);

  std::int16_t sampleAt(int pass, int slot) const {
    const std::size_t at =
        vortsg::kHeaderBytes + 2 * (std::size_t{vortsg::kPassSamples} * pass + slot);
    return static_cast<std::int16_t>(image[at] | image[at + 1] << 8);
  }
  std::int16_t stepSample(int step, int j, int pass = 0) const {
    return sampleAt(pass, vortsg::kStepSamples * step + j);
  }
  std::uint32_t le32(int offset) const {
    return image[offset] | image[offset + 1] << 8 | image[offset + 2] << 16 |
           std::uint32_t{image[offset + 3]} << 24;
  }
  std::vector<std::uint8_t> imageOf(std::int32_t bytes) const {
    return {image.begin(), image.begin() + bytes};
  }
  bool allSamplesZero(std::int32_t bytes) const {
    for (std::int32_t i = vortsg::kHeaderBytes; i < bytes; ++i)
      if (image[i] != 0) return false;
    return true;
  }
};

// FNV-1a over an image: the fingerprints pin every sample of the fixtures,
// so that a patch keeps sounding the same in every version.
inline std::uint64_t fingerprint(const std::vector<std::uint8_t>& bytes) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (std::uint8_t b : bytes) h = (h ^ b) * 0x100000001b3ull;
  return h;
}
