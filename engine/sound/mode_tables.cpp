#include "sound/mode_tables.h"

#include <memory>
#include <vector>

#include "numeric_mode.h"
#include "sound/shape.h"

namespace vortsg {
namespace {

void build(RampTables& t) {
  constexpr double kRamp = 3529.0;
  for (int j = 0; j < kStepSamples; ++j) t.fade[j] = SplitReal::of(Real(1.0) - real(j) / kRamp);
  for (int j = 0; j < kGlideSamples; ++j) {
    t.glideFrom[j] = SplitReal::of((kRamp - real(2 * j)) / kRamp);
    t.glideTo[j] = SplitReal::of(real(2 * j) / kRamp);
  }
}

void build(ShapeTable& t) {
  const auto at = [](int p) { return static_cast<std::uint16_t>(p); };
  // Shape(p) = -Shape(p - 32767) for 0 < p < 32767: the x of the two differ
  // only in sign, and every operation of Shape gives the negated result for
  // negated operands in both modes. So half a cycle is computed, and the
  // other half takes the negated parts of its mirror's split.
  std::vector<SplitReal> lowerHalf(32769);
  for (int p = -32768; p <= 0; ++p) {
    const Real shape = Shape(static_cast<std::int16_t>(p));
    lowerHalf[p + 32768] = SplitReal::of(shape);
    t.exact.set(at(p), lowerHalf[p + 32768]);
    t.whole[at(p)] = toIntUnchecked(shape);
  }
  for (int p = 1; p < 32767; ++p) {
    t.exact.set(at(p), lowerHalf[p + 1].negated());
    t.whole[at(p)] = -t.whole[at(p - 32767)];
  }
  t.exact.set(at(32767), lowerHalf[32768]);  // both +0
  t.whole[at(32767)] = 0;
}

void build(MelkoBaseTable& t) {
  for (int i = 0; i < kPhases; ++i) {
    const Real u = (Real(32767.0) - real(static_cast<std::int16_t>(i))) / Real(32767.0);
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
