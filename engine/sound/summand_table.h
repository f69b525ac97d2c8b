#pragma once
// A table of reals that the sample loops add a whole number to and convert
// at once (toIntOfSum). The x87 unit reads split reals, as other tables. The
// software arithmetic keeps beside each held real the real readied for such
// sums: four bytes a sample reads instead of sixteen, and integer work
// instead of a sum.
#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "numeric_mode.h"
#include "sound/split_real.h"

namespace vortsg {

template <std::size_t N>
class SplitSummands {
 public:
  void set(std::size_t i, SplitReal x) { reals_[i] = x; }
  Real value(std::size_t i) const { return reals_[i].value(); }
  // What a sum reads, for a cache hint.
  const SplitReal* entry(std::size_t i) const { return &reals_[i]; }
  [[gnu::always_inline]] std::int32_t toIntOfSum(std::size_t i, std::int32_t n) const {
    return vortsg::toIntOfSum(reals_[i].value(), n);
  }

 private:
  std::array<SplitReal, N> reals_;
};

template <std::size_t N>
class ReadiedSummands {
 public:
  void set(std::size_t i, SplitReal x) {
    reals_[i] = x;
    addends_[i] = addendOf(reals_[i].value());
  }
  Real value(std::size_t i) const { return reals_[i].value(); }
  const Addend* entry(std::size_t i) const { return &addends_[i]; }
  [[gnu::always_inline]] std::int32_t toIntOfSum(std::size_t i, std::int32_t n) const {
    return vortsg::toIntOfSum(addends_[i], reals_[i].value(), n);
  }

 private:
  std::array<Addend, N> addends_;
  std::array<HeldReal, N> reals_;
};

template <std::size_t N>
using SummandTable = std::conditional_t<kRealsInSoftware, ReadiedSummands<N>, SplitSummands<N>>;

}  // namespace vortsg
