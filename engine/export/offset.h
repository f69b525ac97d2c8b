#pragma once
// Removal of a DC offset: a first-order high-pass far below what is heard.
// Samples are real, full scale 1.
#include <span>
#include <vector>

namespace vortsg {

// The cut-off of the removal an export may ask for: a tenth of a dB lost at
// 40 Hz, a constant offset gone after a few tenths of a second.
inline constexpr double kOffsetCutoffHz = 5.0;
// The cut-off below which trimming counts a sound as silence: the sound's
// end is found within tens of milliseconds of an offset left behind.
inline constexpr double kSilenceCutoffHz = 20.0;

// The samples without what lies below cutoffHz; the sound is taken to start
// from silence.
std::vector<float> withoutOffset(std::span<const float> samples, int rate, double cutoffHz);

}  // namespace vortsg
