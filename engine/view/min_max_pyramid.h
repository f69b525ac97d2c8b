#pragma once
// The lowest and highest sample of any stretch of an image in a few steps:
// levels of min/max over blocks of 2^k samples, built once per image, with
// the raw samples at the stretch's unaligned ends.
#include <cstdint>
#include <span>
#include <vector>

namespace vortsg {

struct SampleExtent {
  // Empty (low > high) until a sample is added.
  std::int16_t low = INT16_MAX;
  std::int16_t high = INT16_MIN;

  bool empty() const { return low > high; }
  void add(std::int16_t sample) {
    if (sample < low) low = sample;
    if (sample > high) high = sample;
  }
  void add(SampleExtent other) {
    if (other.low < low) low = other.low;
    if (other.high > high) high = other.high;
  }
  bool operator==(const SampleExtent&) const = default;
};

class MinMaxPyramid {
 public:
  // Finer blocks would cost more memory than the raw samples they replace
  // save in time.
  static constexpr int kFirstBlockShift = 4;

  MinMaxPyramid() = default;
  // Keeps a view of the samples, which must outlive the pyramid.
  explicit MinMaxPyramid(std::span<const std::int16_t> samples);

  std::span<const std::int16_t> samples() const { return samples_; }
  std::int64_t size() const { return static_cast<std::int64_t>(samples_.size()); }

  // Over the samples [begin, end), clipped to the image; empty when nothing
  // of it lies in the image.
  SampleExtent extent(std::int64_t begin, std::int64_t end) const;

 private:
  std::span<const std::int16_t> samples_;
  // levels_[i] holds one extent per block of 2^(kFirstBlockShift + i)
  // samples; the last block of a level may be partial.
  std::vector<std::vector<SampleExtent>> levels_;
};

// The 16-bit samples of an image's sample bytes, which the renderers write
// in the machine's own order.
std::span<const std::int16_t> samplesOfBytes(std::span<const std::uint8_t> bytes);

}  // namespace vortsg
