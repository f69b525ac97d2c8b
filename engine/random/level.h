#pragma once
// Setting the volume of a sound for the peak it is to reach.
#include "patch/patch_file.h"
#include "random/sound_check.h"
#include "random/window_settings.h"

namespace vortsg {

// Sets the volume slider so that the sound peaks near the given sample
// level. Until they clip, the renders are proportional to the volume, so one
// quiet render tells the volume. False (and the volume unset) when that
// render fails or is silent.
bool setVolumeForPeak(WindowSettings& settings, PatchKind kind, int peak, SoundProbe& probe);

// Sets the volume slider so that the sound's loudest 50 ms reach the given
// loudness (dBFS), unless that would take its peak above the ceiling (a
// sample level): then the peak sits at the ceiling. False as above.
bool setVolumeForLoudness(WindowSettings& settings, PatchKind kind, double loudnessDbfs,
                          int peakCeiling, SoundProbe& probe);

}  // namespace vortsg
