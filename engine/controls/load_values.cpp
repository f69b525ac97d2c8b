#include "controls/load_values.h"

#include "controls/slider_table.h"
#include "numeric_mode.h"

namespace vortsg {
namespace {

// A stored double; overflow or an invalid operation raises its FloatError.
double stored(long double value) {
  clearFloatFlags();
  const auto d = static_cast<double>(value);
  checkFloatErrors();
  return d;
}

}  // namespace

std::int64_t truncToInt64(long double value) {
  clearFloatFlags();
  const long double whole = truncToward0(value);
  const std::int64_t r = toInt64Unchecked(whole);
  checkFloatErrors();
  return r;
}

double fineOffsetOf(double value) {
  clearFloatFlags();
  const long double scaled = onX87(value) * 100.0L;
  checkFloatErrors();
  return stored(fracPart(scaled) / 100.0L);
}

std::int64_t finePosition(int max, double fine) {
  return truncToInt64(static_cast<long double>(max) * onX87(fine) * 100.0L);
}

double coarsePartOf(double value, double fine) { return stored(onX87(value) - fine); }

std::int64_t coarsePosition(int max, double value) {
  return truncToInt64(static_cast<long double>(max) * onX87(value));
}

std::int32_t loopEnvelopePosition(int max, double fVal4) {
  return ToInt(static_cast<long double>(max) / 3.0L * fVal4);
}

std::int32_t volumePosition(int max, double fVal5) {
  return ToInt(static_cast<long double>(max) * onX87(fVal5) / 3.0L);
}

std::int32_t echoPosition(int max, double fVal6) {
  return ToInt(static_cast<long double>(max) * onX87(fVal6));
}

// The refresh's own conversions, on a copy. The slider handlers that run
// between them during the refresh cannot fail, so they are left out.
void checkRecordFitsTheWindow(const TVORTStruct& record) {
  TVORTStruct scratch = record;
  std::array<double, 4> fineOffsets{};
  EnvelopePositions envelope{};
  const SliderValues values{scratch, fineOffsets, envelope};
  for (const SliderRow* row : kSlidersInLoadOrder) loadedSliderPosition(*row, values);
}

}  // namespace vortsg
