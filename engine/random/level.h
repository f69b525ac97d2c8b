#pragma once
// Setting the volume of a sound for the peak it is to reach.
#include "patch/patch_file.h"
#include "random/sound_check.h"
#include "random/window_settings.h"

namespace vortsg {

// Sets the volume slider so that the sound peaks near the given sample
// level, wherever its noise starts (see checkOverNoise). Until they clip,
// the renders are proportional to the volume, so quiet renders tell the
// volume. False (and the volume unset) when a render fails or is silent.
bool setVolumeForPeak(WindowSettings& settings, PatchKind kind, int peak);

// The ceilings a sound's peak is kept below: one for sounds without noise,
// whose peak is the same in every render, and one for noisy sounds, whose
// highest peak over a few noise starts may be passed from other starts.
struct PeakCeilings {
  int tone = 0;
  int noise = 0;
};

// Sets the volume slider so that the sound's loudest 50 ms reach the given
// loudness (dBFS), unless that would take its peak (the highest over the
// noise starts of checkOverNoise) above its ceiling (a sample level): then
// the peak sits at the ceiling. False as above.
bool setVolumeForLoudness(WindowSettings& settings, PatchKind kind, double loudnessDbfs,
                          PeakCeilings ceilings);

}  // namespace vortsg
