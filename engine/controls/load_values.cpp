#include "controls/load_values.h"

#include "controls/slider_table.h"
#include "numeric_mode.h"

namespace vortsg {
namespace {

// A stored double; overflow or an invalid operation raises its FloatError.
double stored(Real value) {
  clearFloatFlags();
  const auto d = static_cast<double>(value);
  checkFloatErrors();
  return d;
}

}  // namespace

std::int64_t truncToInt64(Real value) {
  clearFloatFlags();
  const Real whole = truncToward0(value);
  const std::int64_t r = toInt64Unchecked(whole);
  checkFloatErrors();
  return r;
}

double fineOffsetOf(double value) {
  clearFloatFlags();
  const Real scaled = real(value) * Real(100.0);
  checkFloatErrors();
  return stored(fracPart(scaled) / Real(100.0));
}

std::int64_t finePosition(int max, double fine) {
  return truncToInt64(static_cast<Real>(max) * real(fine) * Real(100.0));
}

double coarsePartOf(double value, double fine) { return stored(real(value) - fine); }

std::int64_t coarsePosition(int max, double value) {
  return truncToInt64(static_cast<Real>(max) * real(value));
}

std::int32_t loopEnvelopePosition(int max, double fVal4) {
  return ToInt(static_cast<Real>(max) / Real(3.0) * fVal4);
}

std::int32_t volumePosition(int max, double fVal5) {
  return ToInt(static_cast<Real>(max) * real(fVal5) / Real(3.0));
}

std::int32_t echoPosition(int max, double fVal6) {
  return ToInt(static_cast<Real>(max) * real(fVal6));
}

// The refresh's own conversions, on a copy, as a Load makes them whatever
// mode is in force: in the start-up mode.
void checkRecordFitsTheWindow(const TVORTStruct& record) {
  TVORTStruct scratch = record;
  std::array<double, 4> fineOffsets{};
  EnvelopePositions envelope{};
  const SliderValues values{scratch, fineOffsets, envelope};
  for (const SliderRow* row : kSlidersInLoadOrder)
    loadSlider(*row, -1, values, RecordValues::Doubles);
}

}  // namespace vortsg
