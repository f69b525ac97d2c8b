#pragma once
// The records the control model's parameters make: what Save writes and
// what Generate renders. The working record holds the coarse filter values;
// both add the fine offsets, through withFineOffsets only.
#include "controls/control_model.h"
#include "patch/patch_file.h"

namespace vortsg {

// The patch Save writes now (see savedPatch in controls/fine_offsets.h): in
// the start-up mode whatever mode is in force. An overflowing sum raises
// FloatError.
Patch patchToSave(const ControlModel& model);
// Save: the same, and for a MELKO patch the model keeps the MELKO record
// Save filled.
Patch savePatch(ControlModel& model);

// The VORT record Generate renders, in the mode in force: the working
// record with the fine offsets added. An overflowing sum raises FloatError.
TVORTStruct generatedVort(const ControlModel& model);

// In MELKO mode Generate fills the MELKO record from the generated VORT
// record and the note envelope, and renders it; the model keeps it.
const TMELKOStruct& fillGeneratedMelko(ControlModel& model, const TVORTStruct& generated);

}  // namespace vortsg
