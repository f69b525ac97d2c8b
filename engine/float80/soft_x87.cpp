#include "float80/soft_x87.h"

namespace vortsg {

std::uint16_t SoftX87::controlWord() const { return makeControlWord(precision_, rounding_); }

void SoftX87::setControlWord(std::uint16_t word) {
  // The reserved precision value 1 gives a 64-bit significand on the unit.
  const int field = (word >> kPrecisionShift) & 3;
  precision_ = field == 1 ? Precision::Extended : static_cast<Precision>(field);
  rounding_ = static_cast<Rounding>((word >> kRoundingShift) & 3);
  control_ = controlKey(precision_, rounding_);
}

}  // namespace vortsg
