/*
 * Adds a scaled copy of an earlier sample to each sample of a pass in place, clamping each sum;
 * the first slots copy from near the pass's end.
 */
#include "sound/primitives.h"

namespace vortsg {

void EchoPass(std::span<std::int16_t> passArea, Real factor) {
  std::int16_t* const slots = passArea.data();
  const auto echo = [=](int k, int src) {
    const std::int32_t e = toIntUnchecked(real(slots[src]) * factor);
    const auto sum = static_cast<std::int32_t>(static_cast<std::uint32_t>(slots[k]) +
                                               static_cast<std::uint32_t>(e));
    slots[k] = static_cast<std::int16_t>(ClampSample(sum));
  };
  clearFloatFlags();
  // Two loops, so that neither chooses its source slot per sample.
  for (int k = 0; k < kEchoWrap; ++k) echo(k, k + kEchoLead);
  // Each source here was already echoed in this pass, so echoes repeat.
  for (int k = kEchoWrap; k < kPassSamples; ++k) echo(k, k - kEchoLag);
  checkFloatErrors();
}

}  // namespace vortsg
