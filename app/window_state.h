#pragma once
// Everything the user can change in the main window, as one value: the
// parameters exactly as stored (records, mode, fine offsets, envelope
// positions), every control exactly as shown, and the arithmetic mode the
// next Generate renders in. Load, Randomize, Mutate, undo and redo each put
// a whole state in place at once instead of recomputing controls from the
// records.
#include <QString>
#include <QStringList>
#include <array>
#include <cstring>
#include <vector>

#include "numeric_mode.h"
#include "program_state.h"

namespace vortsg {

struct WindowState {
  ProgramState parameters;
  std::vector<int> sliderPositions;  // in the window's slider order
  QStringList sliderLabels;          // the value labels, in the same order
  QStringList edits;                 // Edit1, Edit2, Edit3
  QString waveText;                  // the wave type field's text
  int waveIndex = -1;
  bool flanger = false;
  std::array<bool, 32> stepBoxes{};
  // The first MELKO render switches the arithmetic for good, and the same
  // parameters then sound slightly different: bringing back the sound a
  // person had means bringing back the mode too.
  NumericMode numericMode = NumericMode::StartUp;

  // Parameters compare byte for byte; Loading is no parameter.
  friend bool operator==(const WindowState& a, const WindowState& b) {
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

}  // namespace vortsg
