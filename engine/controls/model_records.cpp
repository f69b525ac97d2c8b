/*
 * Turns a control model's parameters into the records that Save writes and Generate renders,
 * through savedPatch and withFineOffsets.
 */
#include "controls/model_records.h"

#include "controls/fine_offsets.h"

namespace vortsg {

Patch patchToSave(const ControlModel& model) {
  const ProgramState& p = model.parameters;
  // The MELKO record's flanger and strange2 are edited there.
  return savedPatch(patchKind(model), p.working, p.FineOffsets, p.envelope, p.melko);
}

Patch savePatch(ControlModel& model) {
  const Patch patch = patchToSave(model);
  // A VORT patch leaves the model's MELKO record as it was.
  if (patch.kind == PatchKind::Melko) model.parameters.melko = patch.melko;
  return patch;
}

TVORTStruct generatedVort(const ControlModel& model) {
  return withFineOffsets(model.parameters.working, model.parameters.FineOffsets);
}

const TMELKOStruct& fillGeneratedMelko(ControlModel& model, const TVORTStruct& generated) {
  ProgramState& p = model.parameters;
  FillMELKOStruct(generated, p.envelope, p.melko);
  return p.melko;
}

}  // namespace vortsg
