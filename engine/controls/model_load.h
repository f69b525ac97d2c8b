#pragma once
// What Load leaves in the control model. Load sets every control from the
// records; a control set to another value runs its handler, which rewrites
// its field from the control as a person's change would, and a control
// already showing the value runs nothing, so the field keeps the loaded
// bytes. What a Load shows therefore depends on where the controls stood.
#include <functional>
#include <string_view>

#include "controls/control_model.h"
#include "controls/slider_table.h"
#include "patch/patch_file.h"

namespace vortsg {

// The parameters a patch brings, as Load takes them: its record and mode,
// the MELKO record split into the working one and the note envelope; the
// rest as it was.
ProgramState parametersOf(const ProgramState& current, const Patch& patch);

// How a slider takes a loaded value; loadSlider (controls/slider_table.h)
// is how Load does it.
using SetSlider = std::function<int(const SliderRow& row, int shown, const SliderValues& values,
                                    RecordValues from)>;

// The model a Load of these parameters leaves, worked out from the current
// one in the order Load sets the controls. Checking that the record fits
// the window first (checkRecordFitsTheWindow) is the caller's part.
ControlModel loadedModel(const ControlModel& current, const ProgramState& loaded,
                         std::string_view separator = ".", const SetSlider& setSlider = loadSlider);

}  // namespace vortsg
