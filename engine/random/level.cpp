#include "random/level.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace vortsg {

namespace {

constexpr int kQuietVolume = 20;  // 0.02: far from clipping for any filter we draw

// The levels at the quiet volume, the peak the highest over where the noise
// may start; nothing when the render fails or is silent.
std::optional<SoundCheck> quietCheck(const WindowSettings& settings, PatchKind kind) {
  WindowSettings quiet = settings;
  quiet.volume = kQuietVolume;
  const SoundCheck c = checkOverNoise(patchOf(quiet, kind));
  if (!c.rendered || c.levels.peak == 0) return std::nullopt;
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
