#pragma once
// The process-wide parameter values: one instance, owned by the main window,
// every byte zero when the program starts.
#include <array>
#include <cstdint>

#include "patch/records.h"

namespace vortsg {

struct ProgramState {
  TVORTStruct working{};                // the record every control edits
  TMELKOStruct melko{};                 // flanger and strange2 are edited here directly
  std::int32_t CurrentMode = 0;         // 0 VORT, 1 MELKO
  std::array<double, 4> FineOffsets{};  // fine parts of fVal0..fVal3
  std::uint8_t Loading = 0;             // set while a patch load sets the controls
  EnvelopePositions envelope{};         // NoteHoldPos, NoteReleasePos
};

}  // namespace vortsg
