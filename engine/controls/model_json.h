#pragma once
// The control model as JSON, each control as the window shows it: what the
// page draws its controls from, and what the page test expects it to show.
#include <string>

#include "controls/control_model.h"

namespace vortsg {

// {"mode", "positions", "labels", "waveIndex", "waveText", "Edit1".."Edit3",
//  "flanger", "noteNames", "noteValues", "stepBoxes"}
std::string modelJson(const ControlModel& model);

}  // namespace vortsg
