#include "controls/fine_offsets.h"

#include "numeric_mode.h"

namespace vortsg {
namespace {

// The store that rounds the sum to a double raises its overflow: it must
// happen before the check, wherever the sum goes.
double sum(double coarse, double fine) {
  clearFloatFlags();
  const volatile auto s = static_cast<double>(real(coarse) + fine);
  checkFloatErrors();
  return s;
}

}  // namespace

TVORTStruct withFineOffsets(TVORTStruct record, const std::array<double, 4>& fineOffsets) {
  record.fVal0 = sum(record.fVal0, fineOffsets[0]);
  record.fVal1 = sum(record.fVal1, fineOffsets[1]);
  record.fVal2 = sum(record.fVal2, fineOffsets[2]);
  record.fVal3 = sum(record.fVal3, fineOffsets[3]);
  return record;
}

Patch savedPatch(PatchKind kind, TVORTStruct working, const std::array<double, 4>& fineOffsets,
                 const EnvelopePositions& envelope, TMELKOStruct melko) {
  const ScopedNumericMode startUp(NumericMode::StartUp);
  Patch patch;
  patch.kind = kind;
  patch.vort = withFineOffsets(working, fineOffsets);
  patch.melko = melko;
  if (kind == PatchKind::Melko) FillMELKOStruct(patch.vort, envelope, patch.melko);
  return patch;
}

}  // namespace vortsg
