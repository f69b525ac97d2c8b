/*
 * Picks how each render applies the echo: nothing for a zero factor, EchoPass per slot for a
 * single pass or when filling the table raised an error flag, otherwise lookups in a table that
 * prepare() fills with the echo of every 16-bit value, so prepare() must run before run().
 */
#include "sound/echo_table.h"

#include "numeric_mode.h"
#include "sound/primitives.h"

namespace vortsg {

void EchoTable::prepare(Real factor, int passes) {
  factor_ = factor;
  if (factor == Real(0.0)) {
    way_ = Way::Silent;
    return;
  }
  // The table costs about as much as one pass of EchoPass.
  way_ = Way::PerSlot;
  if (passes == 1) return;
  clearFloatFlags();
  for (int v = -32768; v <= 32767; ++v)
    echoOf_[static_cast<std::uint16_t>(v)] = toIntUnchecked(real(v) * factor);
  // Any error flag across the 65536 conversions keeps PerSlot.
  if ((floatStatus() & kErrorFlags) == 0) way_ = Way::FromTable;
  clearFloatFlags();
}

void EchoTable::run(std::span<std::int16_t> passArea) const {
  if (way_ == Way::Silent) return;
  if (way_ == Way::PerSlot) {
    EchoPass(passArea, factor_);
    return;
  }
  std::int16_t* const slots = passArea.data();
  const auto echo = [this, slots](int k, int src) {
    const std::int32_t e = echoOf_[static_cast<std::uint16_t>(slots[src])];
    // Adding as unsigned keeps any overflow defined before ClampSample bounds the result.
    const auto sum = static_cast<std::int32_t>(static_cast<std::uint32_t>(slots[k]) +
                                               static_cast<std::uint32_t>(e));
    slots[k] = static_cast<std::int16_t>(ClampSample(sum));
  };
  // The first kEchoWrap slots take their echo from kEchoLead slots ahead; the rest take it from
  // kEchoLag slots behind.
  for (int k = 0; k < kEchoWrap; ++k) echo(k, k + kEchoLead);
  for (int k = kEchoWrap; k < kPassSamples; ++k) echo(k, k - kEchoLag);
}

}  // namespace vortsg
