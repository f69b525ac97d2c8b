#pragma once
// A real readied for fild n, fadd x, fistp m32int with many whole numbers n:
// its floor and where its fraction lies, found once. Each sum is then a few
// integer operations, giving the integer and the precision flag the unit
// gives under both render controls, and the real itself is needed only for
// the rare sum that takes the complete operation.
#include <cstdint>

#include "float80/fast_path.h"
#include "float80/unpacked.h"

namespace vortsg::float80 {

class WholeAddend {
 public:
  WholeAddend() = default;  // leaves every sum to the complete operation
  // Of a zero or a normal real below 2^kLimit in magnitude. Any other real,
  // or one whose fraction lies within 2^-32 of a half, leaves every sum to
  // the complete operation.
  static WholeAddend of(Unpacked x);

  // x + n, for n below 2^kLimit in magnitude, rounded to nearest or toward
  // zero; nothing where the complete operation has to run. Both magnitudes
  // below 2^kLimit keep the sum inside the bounds of fast::wholeOfSum, whose
  // reasoning holds here: the sum's fraction is x's.
  [[gnu::always_inline]] fast::Maybe<std::int32_t> plus(std::int32_t n, bool nearest,
                                                        fast::InexactFlag& inexact) const {
    const std::int32_t place = packed_ & kPlaceMask;
    if (place == kComplete || static_cast<std::uint32_t>(n) + (1u << kLimit) >= (2u << kLimit))
      return {};
    std::int32_t whole = (packed_ >> kPlaceBits) + n;
    if (nearest)
      whole += place == kAboveHalf;
    else
      whole += (whole < 0) & (place != kWhole);  // toward zero from below
    inexact.raise(place != kWhole);
    return whole;
  }

  static constexpr int kLimit = 20;

 private:
  // Where the fraction lies; kComplete also marks a real not readied.
  enum Place : std::int32_t { kWhole, kBelowHalf, kAboveHalf, kComplete };
  static constexpr int kPlaceBits = 2;
  static constexpr std::int32_t kPlaceMask = (1 << kPlaceBits) - 1;

  constexpr WholeAddend(std::int32_t floor, Place place)
      : packed_(static_cast<std::int32_t>(static_cast<std::uint32_t>(floor) << kPlaceBits) |
                place) {}

  std::int32_t packed_ = kComplete;  // the floor times 4, plus the place
};

}  // namespace vortsg::float80
