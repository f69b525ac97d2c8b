/*
 * Rewrites a pass from the given step on so that a one-shot sound stops, then raises the filter
 * start and base. The loop fall and the accent bring them back down.
 */
#include "random/ending.h"

#include <algorithm>

namespace vortsg {
namespace {

// Loop-fall positions (thousandths).
constexpr int kToneLoopFall = 250;
constexpr int kMelkoToneLoopFall = 150;  // its accent doubles, not quadruples
constexpr int kNoiseLoopFall = 3;

// The accent multiplies the filter by 2 in MELKO mode and by 4 in VORT mode.
double accentFactor(PatchKind kind) { return kind == PatchKind::Melko ? 2.0 : 4.0; }

int toneLoopFall(PatchKind kind) {
  return kind == PatchKind::Melko ? kMelkoToneLoopFall : kToneLoopFall;
}

}  // namespace

void endSoundAt(WindowSettings& settings, PatchKind kind, int step) {
  const bool noise = settings.wave == WaveItem::Noise;
  // A MELKO noise sound is returned untouched, before any step or filter changes.
  if (noise && kind == PatchKind::Melko) return;
  const auto highest = static_cast<std::int16_t>(gridNotes()[kLastGridNote].value);
  // A step of 16 or more changes no tail step. A step of 0 also rewrites step 0, but the lines
  // below set it again.
  for (int tail = step; tail < kSteps; ++tail) {
    settings.notes[static_cast<std::size_t>(tail)] = highest;
    settings.stepP[static_cast<std::size_t>(tail)] = kNewNote;
    settings.stepA[static_cast<std::size_t>(tail)] = 0;
  }
  // This runs after the loop, so step 0 stays a held, accented start even when step is 0.
  settings.stepP[0] = kHold;
  settings.stepA[0] = 1;
  settings.loopFall = noise ? kNoiseLoopFall : toneLoopFall(kind);
  // Each filter is divided by loop fall times accent and rounded to nearest (+0.5). It is then
  // capped at the slider maximum, so any value beyond endingFilterReach is cut.
  const double factor = loopFallAt(settings.loopFall) * accentFactor(kind);
  for (const FilterSlider k : {kStartFilter, kFilterBase})
    settings.filter[k] =
        std::min(kFilterUnitsMax, static_cast<int>(settings.filter[k] / factor + 0.5));
}

// This is the factor from endSoundAt applied to a filter at the slider maximum.
double endingFilterReach(PatchKind kind) {
  return loopFallAt(toneLoopFall(kind)) * accentFactor(kind) * filterValueAt(kFilterUnitsMax);
}

}  // namespace vortsg
