#include "random/level.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace vortsg {

namespace {

constexpr int kQuietVolume = 20;  // 0.02: far from clipping for any filter we draw

// The levels at the quiet volume, the peak the highest over where the noise
// may start and (VORT) over both numeric modes; nothing when a render fails
// or is silent.
std::optional<SoundCheck> quietCheck(const WindowSettings& settings, PatchKind kind) {
  WindowSettings quiet = settings;
  quiet.volume = kQuietVolume;
  const Patch patch = patchOf(quiet, kind);
  SoundCheck c = checkOverNoise(patch, NumericMode::StartUp);
  if (!c.rendered || c.levels.peak == 0) return std::nullopt;
  if (kind == PatchKind::Vort) {
    // A VORT patch renders in either numeric mode; their peaks differ a little.
    const SoundCheck other = checkOverNoise(patch, NumericMode::TruncatingSingle);
    if (!other.rendered) return std::nullopt;
    c.levels.peak = std::max(c.levels.peak, other.levels.peak);
  }
  return c;
}

void setVolume(WindowSettings& settings, std::int64_t volume) {
  settings.volume = static_cast<int>(std::clamp<std::int64_t>(volume, 1, kVolumeMax));
}

}  // namespace

bool setVolumeForPeak(WindowSettings& settings, PatchKind kind, int peak) {
  const auto quiet = quietCheck(settings, kind);
  if (!quiet) return false;
  const int quietPeak = quiet->levels.peak;
  setVolume(settings, (std::int64_t{kQuietVolume} * peak + quietPeak / 2) / quietPeak);
  return true;
}

bool setVolumeForLoudness(WindowSettings& settings, PatchKind kind, double loudnessDbfs,
                          PeakCeilings ceilings) {
  const auto quiet = quietCheck(settings, kind);
  if (!quiet) return false;
  const int ceiling = quiet->noisy ? ceilings.noise : ceilings.tone;
  const double gain =
      std::min(kFullScale * std::pow(10.0, loudnessDbfs / 20) / quiet->levels.loudness,
               static_cast<double>(ceiling) / quiet->levels.peak);
  setVolume(settings, std::llround(kQuietVolume * gain));
  return true;
}

}  // namespace vortsg
