#pragma once
// Records that several tests render, load or save.
#include <cstdint>

#include "patch/records.h"
#include "sound/primitives.h"

namespace vortsg::test {

// The size of the image of a one-pass record (cVal1 = 0): the 44-byte header
// and 56480 samples. Written out, so that a wrong size in the engine fails.
inline constexpr std::int32_t kOnePassImageBytes = 113004;

// A one-pass sawtooth at full volume, one rising note per step, no echo.
TVORTStruct sawVortRecord();
// The same at a quarter of the volume, with a hold longer than a step.
TMELKOStruct sawMelkoRecord();
// Two passes of a falling sawtooth through the resonant filter, with echo: a
// first sample below -20 dBFS, a tail fading under -60 dBFS, and a silent
// second pass (silence for an export to trim).
TVORTStruct fadingVortRecord();
// A one-pass shaped wave on one held note, through a slowly falling filter.
TVORTStruct shapedVortRecord();

}  // namespace vortsg::test
