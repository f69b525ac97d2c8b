#pragma once
// The process-wide parameter values: one instance, owned by the main window,
// every byte zero when the program starts.
#include <array>
#include <cstdint>

#include "patch/records.h"

namespace vortsg {

// The values of CurrentMode, which are also the item indexes of the window's
// Mode choice.
inline constexpr std::int32_t kVortMode = 0;
inline constexpr std::int32_t kMelkoMode = 1;

// Fields the program's behaviour is described by (CurrentMode, FineOffsets,
// Loading) keep those names; the others are camelCase.
struct ProgramState {
  TVORTStruct working{};                 // the record every control edits
  TMELKOStruct melko{};                  // flanger and strange2 are edited here directly
  std::int32_t CurrentMode = kVortMode;  // or kMelkoMode
  std::array<double, 4> FineOffsets{};   // fine parts of fVal0..fVal3
  std::uint8_t Loading = 0;              // set while a patch load sets the controls
  EnvelopePositions envelope{};          // the MELKO note envelope sliders
};

}  // namespace vortsg
