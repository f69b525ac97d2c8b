#pragma once
// What the drawn sounds of each category aim at, as a listener measures
// them (see sound_figures.h): the one-shot effects end within their pass,
// as short and as varied as such effects are known to be.
#include <array>
#include <cstddef>
#include <optional>

#include "random/categories.h"

namespace vortsg {

struct SoundAim {
  Category category;
  double t30MinS = 0;  // the median length to 30 dB below the loudest moment
  double t30MaxS = 0;
  int noisyMinPercent = 0;            // draws without a clear pitch
  double brightnessSpreadMinOct = 0;  // SD of log2 of the centroid
  int keepBrightMinPercent = 0;       // draws losing at most a quarter octave
};

// Fewer draws than this say too little about a category to hold it to its
// aims.
inline constexpr std::size_t kAimsFromDraws = 20;
// Of the one-shot draws, the share that must end before the pass does.
inline constexpr int kEndingMinPercent = 95;
// The spread of the loudest 50 ms over all one-shot draws.
inline constexpr double kLoudnessSpreadMaxDb = 2.0;
// How far a trimmed export may reach beyond the end of the sound.
inline constexpr double kTrimmedMaxFactor = 1.2;
inline constexpr double kTrimmedMaxExtraS = 0.05;
inline constexpr double kKeepBrightMaxLossOct = 0.25;

// The one-shot categories; the musical ones (alarm, phrase, arpeggio) may
// fill their passes.
inline constexpr std::array kOneShotAims{
    SoundAim{.category = Category::Pickup, .t30MaxS = 0.6, .brightnessSpreadMinOct = 0.4},
    SoundAim{.category = Category::Laser, .t30MaxS = 0.5, .brightnessSpreadMinOct = 0.4},
    SoundAim{.category = Category::Explosion, .t30MinS = 0.3, .t30MaxS = 1.5},
    SoundAim{.category = Category::Hit, .t30MaxS = 0.25, .noisyMinPercent = 60},
    SoundAim{.category = Category::Jump, .t30MaxS = 0.6, .keepBrightMinPercent = 50},
    SoundAim{.category = Category::Blip, .t30MaxS = 0.25},
    SoundAim{.category = Category::PowerUp, .t30MaxS = 1.2, .keepBrightMinPercent = 50},
};

inline std::optional<SoundAim> aimOf(Category category) {
  for (const SoundAim& aim : kOneShotAims)
    if (aim.category == category) return aim;
  return std::nullopt;
}

}  // namespace vortsg
