#pragma once
// The echo of one render. With more than one pass, the echo of every slot
// value is worked out once per render, so that the echo of a pass is integer
// work, a table lookup per slot.
#include <array>
#include <cstdint>
#include <span>

#include "real.h"

namespace vortsg {

class EchoTable {
 public:
  // Gets ready for a render of `passes` passes with the given factor, in the
  // render's numeric mode. When the factor makes some value fault (one that
  // a pass may never hold) the table is not used: run() then leaves the
  // arithmetic to EchoPass, so that only a pass holding such a value faults.
  void prepare(Real factor, int passes);
  // EchoPass(passArea, factor) with the factor of the last prepare().
  // Throws FloatError.
  void run(std::span<std::int16_t> passArea) const;

 private:
  enum class Way {
    Silent,    // a zero factor adds nothing to the (clamped) slots
    PerSlot,   // EchoPass
    FromTable  // echoOf_
  };
  Real factor_ = Real(0.0);
  Way way_ = Way::PerSlot;
  std::array<std::int32_t, 65536> echoOf_{};  // ToInt(v * factor), indexed by v as unsigned
};

}  // namespace vortsg
