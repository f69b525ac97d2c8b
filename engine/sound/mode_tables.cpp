#include "sound/mode_tables.h"

#include <memory>

#include "numeric_mode.h"
#include "sound/shape.h"

namespace vortsg {
namespace {

void build(RampTables& t) {
  constexpr long double kRamp = 3529.0L;
  for (int j = 0; j < kStepSamples; ++j) t.fade[j] = SplitReal::of(1.0L - real(j) / kRamp);
  for (int j = 0; j < kGlideSamples; ++j) {
    t.glideFrom[j] = SplitReal::of((kRamp - real(2 * j)) / kRamp);
    t.glideTo[j] = SplitReal::of(real(2 * j) / kRamp);
  }
}

void build(ShapeTable& t) {
  for (int i = 0; i < kPhases; ++i) {
    const long double shape = Shape(static_cast<std::int16_t>(i));
    t.exact[i] = SplitReal::of(shape);
    t.whole[i] = toIntUnchecked(shape);
  }
}

void build(MelkoBaseTable& t) {
  for (int i = 0; i < kPhases; ++i) {
    const long double u = (32767.0L - real(static_cast<std::int16_t>(i))) / 32767.0L;
    t[i] = toIntUnchecked(seventhPowerSpike(u));
  }
}

template <typename Table>
std::unique_ptr<const Table> buildIn(NumericMode mode) {
  ScopedNumericMode scoped(mode);
  auto t = std::make_unique<Table>();
  build(*t);
  clearFloatFlags();
  return t;
}

template <typename Table>
const Table& ofCurrentMode() {
  if (numericMode() == NumericMode::StartUp) {
    static const auto startUp = buildIn<Table>(NumericMode::StartUp);
    return *startUp;
  }
  static const auto truncating = buildIn<Table>(NumericMode::TruncatingSingle);
  return *truncating;
}

}  // namespace

const RampTables& rampTables() { return ofCurrentMode<RampTables>(); }
const ShapeTable& shapeTable() { return ofCurrentMode<ShapeTable>(); }
const MelkoBaseTable& melkoBaseTable() { return ofCurrentMode<MelkoBaseTable>(); }

}  // namespace vortsg
