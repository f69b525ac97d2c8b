#pragma once
// The 16-bit samples of a rendered WAV image (header, then little-endian
// samples), read in place.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "sound/image_format.h"

namespace vortsg {

class ImageSamples {
 public:
  // Throws ExportError if the image holds no samples.
  explicit ImageSamples(std::span<const std::uint8_t> image);

  // The sample rate in the image's header.
  int rate() const { return rate_; }
  std::size_t size() const { return bytes_.size() / 2; }
  std::int32_t operator[](std::size_t i) const {
    return static_cast<std::int16_t>(bytes_[2 * i] | bytes_[2 * i + 1] << 8);
  }
  // Every sample as a real number, full scale 1.
  std::vector<float> real() const;

 private:
  int rate_;
  std::span<const std::uint8_t> bytes_;
};

}  // namespace vortsg
