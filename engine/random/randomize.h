#pragma once
// Randomize: a patch of a category drawn from a seed.
#include <cstdint>

#include "patch/patch_file.h"
#include "random/categories.h"
#include "random/sound_check.h"
#include "random/window_settings.h"

namespace vortsg {

// What a drawn patch promises, rendered in either numeric mode and with the
// renderers' noise at any point of its sequence: it renders without an
// error, peaks above -24 dBFS and clips at most 1 % of its samples.
inline constexpr int kAudiblePeak = kPeakAbove24dBFS;
inline constexpr int kMaxClippedPerMille = 10;

// Every drawn sound is set to the same loudness (its loudest 50 ms), its peak
// kept below a ceiling, so that draws sound alike in level. The ceiling of
// a noisy sound holds its highest peak over a few noise starts (see
// checkOverNoise), which other starts pass by up to 5.3 dB (measured over
// 1000 starts of 100 draws): it leaves that room, and noisy sounds, whose
// peaks stand some 13 dB above their loudness, mostly stay below the
// loudness of the others.
inline constexpr double kDrawnLoudnessDbfs = -16.0;
inline constexpr int kDrawnPeakCeiling = peakAtDbfs(-5);
inline constexpr int kDrawnNoisePeakCeiling = peakAtDbfs(-7);

// Candidates turned down on the way to a drawn patch, by reason.
struct Rejections {
  int failedRender = 0;  // or silent when the volume was measured
  int quiet = 0;
  int clipped = 0;
  int outsideTheWindow = 0;
};

struct Draw {
  Patch patch;
  WindowSettings settings;  // the positions the patch is made from
  int candidates = 0;       // how many were drawn until one passed the checks
  Rejections rejected;
};

// Draws candidates of the category for the mode from the seed, sets the
// volume of each for the loudness above, and returns the first that
// fits the window and renders (in both numeric modes for VORT) with a margin
// inside the promises above. A pure function of
// its arguments; the numeric mode in force is left as it was. Throws
// ProgramError in the unlikely case that no candidate passes.
Draw drawCounted(Category category, PatchKind kind, std::uint64_t seed);

inline Patch drawPatch(Category category, PatchKind kind, std::uint64_t seed) {
  return drawCounted(category, kind, seed).patch;
}

}  // namespace vortsg
