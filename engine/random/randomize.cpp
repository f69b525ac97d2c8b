#include "random/randomize.h"

#include "random/level.h"
#include "random/recipes.h"
#include "random/sound_check.h"

namespace vortsg {
namespace {

// The checks ask for more than is promised, so that the noise of later
// renders and the other numeric mode keep a drawn patch within the promise.
constexpr int kCheckedPeak = peakAtDbfs(-21);
constexpr int kCheckedClippedPerMille = 4;
constexpr int kMaxCandidates = 64;

// Counts the first reason the patch fails for; true when it passes.
bool sounds(const Patch& patch, NumericMode mode, SoundProbe& probe, Rejections& rejected) {
  const SoundCheck c = probe.check(patch, mode);
  if (!c.rendered) return ++rejected.failedRender, false;
  if (c.levels.peak < kCheckedPeak) return ++rejected.quiet, false;
  if (!c.levels.clippedAtMost(kCheckedClippedPerMille)) return ++rejected.clipped, false;
  return true;
}

bool passes(const Patch& patch, SoundProbe& probe, Rejections& rejected) {
  if (!fitsTheWindow(patch)) return ++rejected.outsideTheWindow, false;
  if (patch.kind == PatchKind::Melko)
    return sounds(patch, NumericMode::TruncatingSingle, probe, rejected);
  return sounds(patch, NumericMode::StartUp, probe, rejected) &&
         sounds(patch, NumericMode::TruncatingSingle, probe, rejected);
}

}  // namespace

Draw drawCounted(Category category, PatchKind kind, std::uint64_t seed) {
  SeedStream stream(seed);
  SoundProbe probe;
  Draw draw;
  for (draw.candidates = 1; draw.candidates <= kMaxCandidates; ++draw.candidates) {
    Candidate candidate = candidateOf(category, kind, stream);
    if (!setVolumeForLoudness(candidate.settings, kind, kDrawnLoudnessDbfs,
                              {kDrawnPeakCeiling, kDrawnNoisePeakCeiling})) {
      ++draw.rejected.failedRender;
      continue;
    }
    draw.settings = candidate.settings;
    draw.patch = patchOf(candidate.settings, kind);
    if (passes(draw.patch, probe, draw.rejected)) return draw;
  }
  throw ProgramError("No sound of this kind found for this seed");
}

}  // namespace vortsg
