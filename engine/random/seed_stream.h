#pragma once
// The random numbers behind Randomize and Mutate: SplitMix64 and integer-only
// draws on top of it, so that a seed gives the same patch on every machine,
// compiler and library version (the standard distributions do not promise
// that).
#include <cstdint>
#include <iterator>

namespace vortsg {

class SeedStream {
 public:
  explicit SeedStream(std::uint64_t seed) : state_(seed) {}

  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  // A whole number from lo to hi, both included (lo <= hi).
  std::int64_t between(std::int64_t lo, std::int64_t hi) {
    const auto span = static_cast<unsigned __int128>(hi - lo) + 1;
    return lo + static_cast<std::int64_t>((span * next()) >> 64);
  }
  int between(int lo, int hi) {
    return static_cast<int>(between(std::int64_t{lo}, std::int64_t{hi}));
  }

  // True in percent cases out of 100.
  bool chance(int percent) { return between(0, 99) < percent; }

  // One item of an array or a span, each as likely.
  template <typename Items>
  const auto& pick(const Items& items) {
    return items[static_cast<std::size_t>(between(0, static_cast<int>(std::size(items)) - 1))];
  }

 private:
  std::uint64_t state_;
};

}  // namespace vortsg
