#include "random/level.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace vortsg {

namespace {

constexpr int kQuietVolume = 20;  // 0.02: far from clipping for any filter we draw

// The levels at the quiet volume; nothing when the render fails or is silent.
std::optional<SoundLevels> quietLevels(const WindowSettings& settings, PatchKind kind,
                                       SoundProbe& probe) {
  WindowSettings quiet = settings;
  quiet.volume = kQuietVolume;
  const SoundCheck c = probe.check(patchOf(quiet, kind));
  if (!c.rendered || c.levels.peak == 0) return std::nullopt;
  return c.levels;
}

void setVolume(WindowSettings& settings, std::int64_t volume) {
  settings.volume = static_cast<int>(std::clamp<std::int64_t>(volume, 1, kVolumeMax));
}

}  // namespace

bool setVolumeForPeak(WindowSettings& settings, PatchKind kind, int peak, SoundProbe& probe) {
  const auto quiet = quietLevels(settings, kind, probe);
  if (!quiet) return false;
  setVolume(settings, (std::int64_t{kQuietVolume} * peak + quiet->peak / 2) / quiet->peak);
  return true;
}

bool setVolumeForLoudness(WindowSettings& settings, PatchKind kind, double loudnessDbfs,
                          int peakCeiling, SoundProbe& probe) {
  const auto quiet = quietLevels(settings, kind, probe);
  if (!quiet) return false;
  const double gain = std::min(kFullScale * std::pow(10.0, loudnessDbfs / 20) / quiet->loudness,
                               static_cast<double>(peakCeiling) / quiet->peak);
  setVolume(settings, std::llround(kQuietVolume * gain));
  return true;
}

}  // namespace vortsg
