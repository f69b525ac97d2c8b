#pragma once
// Everything the user can change in the main window, as one value: the
// parameters exactly as stored (records, mode, fine offsets, envelope
// positions), every control exactly as shown, and the arithmetic mode the
// next Generate renders in. Load, Randomize, Mutate, undo and redo each put
// a whole model in place at once instead of recomputing controls from the
// records. Texts are kept as the window's UTF-16, so that putting one back
// restores it exactly.
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "numeric_mode.h"
#include "patch/patch_file.h"
#include "patch/records.h"

namespace vortsg {

// The parameter values, every byte zero when the program starts. Fields the
// program's behaviour is described by (CurrentMode, FineOffsets, Loading)
// keep those names; the others are camelCase.
struct ProgramState {
  TVORTStruct working{};  // the record every control edits
  TMELKOStruct melko{};   // flanger and strange2 are edited here directly
  PatchKind CurrentMode = PatchKind::Vort;
  std::array<double, 4> FineOffsets{};  // fine parts of fVal0..fVal3
  std::uint8_t Loading = 0;             // set while a patch load sets the controls
  EnvelopePositions envelope{};         // the MELKO note envelope sliders
};

struct ControlModel {
  ProgramState parameters;
  std::vector<int> sliderPositions;          // in the order of the control table's sliders
  std::vector<std::u16string> sliderLabels;  // the value labels, in the same order
  std::array<std::u16string, 3> edits;       // Edit1, Edit2, Edit3
  std::u16string waveText;                   // the wave type field's text
  int waveIndex = -1;                        // the selected item of the list, or none
  bool flanger = false;
  std::array<bool, 32> stepBoxes{};
  // The first MELKO render switches the arithmetic for good, and the same
  // parameters then sound slightly different: bringing back the sound a
  // person had means bringing back the mode too.
  NumericMode numericMode = NumericMode::StartUp;

  // Parameters compare byte for byte; Loading is no parameter.
  friend bool operator==(const ControlModel& a, const ControlModel& b) {
    const auto same = [](const auto& x, const auto& y) {
      return std::memcmp(&x, &y, sizeof x) == 0;
    };
    const ProgramState& p = a.parameters;
    const ProgramState& q = b.parameters;
    return same(p.working, q.working) && same(p.melko, q.melko) && p.CurrentMode == q.CurrentMode &&
           same(p.FineOffsets, q.FineOffsets) && same(p.envelope, q.envelope) &&
           a.sliderPositions == b.sliderPositions && a.sliderLabels == b.sliderLabels &&
           a.edits == b.edits && a.waveText == b.waveText && a.waveIndex == b.waveIndex &&
           a.flanger == b.flanger && a.stepBoxes == b.stepBoxes && a.numericMode == b.numericMode;
  }
};

// The model of a freshly started window: every value zero, every slider at
// 0 with its label "0", the edit fields "0", no wave item and an empty wave
// text, VORT mode.
ControlModel startModel();

// The patch kind of the current mode.
inline PatchKind patchKind(const ControlModel& model) { return model.parameters.CurrentMode; }

}  // namespace vortsg
