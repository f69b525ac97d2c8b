#include "controls/slider_arithmetic.h"

#include "patch/records.h"

namespace vortsg {

bool savesAs(double made, double loaded, RecordValues values) {
  if (made == loaded) return true;
  if (values == RecordValues::Doubles) return false;
  // Save fills the MELKO record in the start-up mode (see fine_offsets.h).
  const ScopedNumericMode startUp(NumericMode::StartUp);
  TVORTStruct working{};
  working.fVal0 = made;
  TMELKOStruct melko{};
  FillMELKOStruct(working, EnvelopePositions{}, melko);
  return static_cast<double>(melko.fVal0) == loaded;
}

}  // namespace vortsg
