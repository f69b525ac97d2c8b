#pragma once
// The release of the MELKO note envelope: 1 - (j - hold) / release at the
// samples j of a step between hold and hold + release. Every step of a
// render releases alike, so with a positive release, where none of it can
// fault, the ramp is worked out once when the render starts and kept as a
// table's reals: a division per sample is long, in software above all.
// Otherwise each sample works out its own, faults and all.
#include <array>
#include <cstdint>

#include "numeric_mode.h"
#include "sound/primitives.h"
#include "sound/split_real.h"

namespace vortsg {

class ReleaseRamp {
 public:
  static Real factor(int j, std::int16_t hold, std::int16_t release) {
    return Real(1.0) - real(j - hold) / real(release);
  }

  // Under the render's numeric mode.
  void prepare(std::int16_t hold, std::int16_t release);

  // The factor of sample j, j past the hold and within the release.
  [[gnu::always_inline]] Real at(int j, std::int16_t hold, std::int16_t release) const {
    return worked_ ? factors_[j].value() : factor(j, hold, release);
  }

 private:
  bool worked_ = false;
  std::array<TableReal, kStepSamples> factors_{};
};

}  // namespace vortsg
