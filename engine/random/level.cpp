#include "random/level.h"

#include <algorithm>
#include <cstdint>

namespace vortsg {

bool setVolumeForPeak(WindowSettings& settings, PatchKind kind, int peak, SoundProbe& probe) {
  constexpr int kQuietVolume = 20;  // 0.02: far from clipping for any filter we draw
  WindowSettings quiet = settings;
  quiet.volume = kQuietVolume;
  const SoundCheck c = probe.check(patchOf(quiet, kind));
  if (!c.rendered || c.levels.peak == 0) return false;
  const std::int64_t volume =
      (std::int64_t{kQuietVolume} * peak + c.levels.peak / 2) / c.levels.peak;
  settings.volume = static_cast<int>(std::clamp<std::int64_t>(volume, 1, kVolumeMax));
  return true;
}

}  // namespace vortsg
