/*
 * Answers min/max queries over a sample span from levels built once. The constructor gives level 0
 * one extent per 16 samples, then halves the blocks until one remains. extent adds raw samples up
 * to the first 16-aligned index, then the largest aligned blocks that fit, then the raw tail.
 */
#include "view/min_max_pyramid.h"

#include <algorithm>
#include <bit>

namespace vortsg {

MinMaxPyramid::MinMaxPyramid(std::span<const std::int16_t> samples) : samples_(samples) {
  constexpr std::size_t firstBlock = std::size_t{1} << kFirstBlockShift;
  // With fewer than 16 samples no level exists, and extent reads only raw samples because no
  // 16-sample block fits.
  if (samples.size() < firstBlock) return;
  std::vector<SampleExtent> first((samples.size() + firstBlock - 1) / firstBlock);
  for (std::size_t block = 0; block < first.size(); ++block) {
    const std::size_t end = std::min(samples.size(), (block + 1) * firstBlock);
    for (std::size_t i = block * firstBlock; i < end; ++i) first[block].add(samples[i]);
  }
  levels_.push_back(std::move(first));
  while (levels_.back().size() > 1) {
    const std::vector<SampleExtent>& below = levels_.back();
    std::vector<SampleExtent> level((below.size() + 1) / 2);
    // Pairs blocks 2i and 2i+1; an odd last block passes up alone, so 5 blocks give 3, then 2,
    // then 1.
    for (std::size_t i = 0; i < below.size(); ++i) level[i / 2].add(below[i]);
    levels_.push_back(std::move(level));
  }
}

SampleExtent MinMaxPyramid::extent(std::int64_t begin, std::int64_t end) const {
  std::int64_t at = std::max<std::int64_t>(begin, 0);
  const std::int64_t stop = std::min(end, size());
  SampleExtent result;
  constexpr std::int64_t firstBlock = std::int64_t{1} << kFirstBlockShift;
  while (at < stop && at % firstBlock != 0) result.add(samples_[static_cast<std::size_t>(at++)]);
  const int topShift = kFirstBlockShift + static_cast<int>(levels_.size()) - 1;
  // countr_zero of 0 is 64, which is why index 0 takes the top level. For example, at 48 with stop
  // 200 gives blocks 48–64, 64–128 and 128–192, then raw samples 192–200.
  while (stop - at >= firstBlock) {
    // The largest block that starts here and ends inside the stretch.
    int shift =
        at == 0 ? topShift : std::min(std::countr_zero(static_cast<std::uint64_t>(at)), topShift);
    while ((std::int64_t{1} << shift) > stop - at) --shift;
    result.add(levels_[static_cast<std::size_t>(shift - kFirstBlockShift)]
                      [static_cast<std::size_t>(at >> shift)]);
    at += std::int64_t{1} << shift;
  }
  while (at < stop) result.add(samples_[static_cast<std::size_t>(at++)]);
  return result;
}

std::span<const std::int16_t> samplesOfBytes(std::span<const std::uint8_t> bytes) {
  // An odd trailing byte is dropped.
  return {reinterpret_cast<const std::int16_t*>(bytes.data()), bytes.size() / 2};
}

}  // namespace vortsg
