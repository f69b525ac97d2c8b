#pragma once
// Generate and Save see coarse + fine filter values; the working record
// holds only the coarse part.
#include <array>

#include "patch/patch_file.h"
#include "patch/records.h"

namespace vortsg {

// The record with the fine offsets added into fVal0..fVal3 (sums under the
// NumericMode; an overflowing sum raises FloatError).
TVORTStruct withFineOffsets(TVORTStruct record, const std::array<double, 4>& fineOffsets);

// What Save writes for the window's values: the working record with the fine
// offsets added and, for a MELKO patch, the MELKO record filled from it (its
// cVal2, flanger and strange2 kept). Both are computed in the start-up mode
// whatever mode is in force, so a patch does not depend on the renders made
// before it was saved, and a Load after any render finds its positions. An
// overflowing sum raises FloatError.
Patch savedPatch(PatchKind kind, TVORTStruct working, const std::array<double, 4>& fineOffsets,
                 const EnvelopePositions& envelope, TMELKOStruct melko);

}  // namespace vortsg
