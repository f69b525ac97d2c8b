/*
 * Builds the lookup tables once for each NumericMode, running the arithmetic under that mode, and
 * returns the set matching the current mode.
 */
#include "sound/reference/mode_tables.h"

#include <memory>

#include "sound/reference/shape.h"

namespace vortsg::reference {
namespace {

std::unique_ptr<ModeTables> buildTables(NumericMode mode) {
  // Restores the caller's mode when the builder returns.
  ScopedNumericMode scoped(mode);
  auto t = std::make_unique<ModeTables>();
  for (int i = 0; i < 65536; ++i) {
    const auto p = static_cast<std::int16_t>(i);
    t->shape[i] = Shape(p);
    const Real u = (Real(32767.0) - real(p)) / Real(32767.0);
    t->melkoBase[i] = toIntUnchecked(seventhPowerSpike(u));
  }
  constexpr double kRamp = 3529.0;
  for (int j = 0; j < kStepSamples; ++j) t->fade[j] = Real(1.0) - real(j) / kRamp;
  for (int j = 0; j < kGlideSamples; ++j) {
    t->glideFrom[j] = (kRamp - real(2 * j)) / kRamp;
    t->glideTo[j] = real(2 * j) / kRamp;
  }
  // Drops flags raised while building, so a later check does not report them.
  clearFloatFlags();
  return t;
}

}  // namespace

const ModeTables& modeTables() {
  // Both sets are built on the first call, whichever mode is active.
  static const std::unique_ptr<ModeTables> startUp = buildTables(NumericMode::StartUp);
  static const std::unique_ptr<ModeTables> truncating = buildTables(NumericMode::TruncatingSingle);
  return numericMode() == NumericMode::StartUp ? *startUp : *truncating;
}

}  // namespace vortsg::reference
