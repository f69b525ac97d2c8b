#pragma once
// How loud a rendered patch is, and whether it renders at all: the measures
// behind the promises of Randomize and of the example patches.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "numeric_mode.h"
#include "patch/patch_file.h"
#include "sound/image_format.h"

namespace vortsg {

class ImageStore;

// The peak of a sample level given in whole dB below the clamp bound (0 or
// below), rounded.
constexpr int peakAtDbfs(int dBFS) {
  double peak = kClampBound;
  for (int i = 0; i < -dBFS; ++i) peak *= 0.8912509381337456;  // 10^(-1/20)
  return static_cast<int>(peak + 0.5);
}

// The least peaks above these levels (32767 * 10^(dB / 20) is 2067.5 and
// 8230.8).
inline constexpr int kPeakAbove24dBFS = 2068;
inline constexpr int kPeakAbove12dBFS = 8231;

// How loudness is measured: the RMS of the loudest 50 ms, looked for in
// steps of 10 ms (at 32000 samples a second).
inline constexpr int kLoudnessWindow = 1600;
inline constexpr int kLoudnessStep = 320;

struct SoundLevels {
  int peak = 0;              // the largest magnitude of a sample
  std::int64_t clipped = 0;  // samples isClipped counts
  std::int64_t samples = 0;
  double loudness = 0;  // RMS of the loudest 50 ms, in sample units

  // The peak in dB relative to the clamp bound, as the draws' levels are.
  double peakDbfs() const;
  double loudnessDbfs() const;
  // Clipped samples per sample.
  double clippedShare() const;
  // True when at most perMille thousandths of the samples are clipped.
  bool clippedAtMost(int perMille) const { return clipped * 1000 <= samples * perMille; }
};

// Levels of the samples of a WAV image as the renderers write it.
SoundLevels measureImage(std::span<const std::uint8_t> image);

struct SoundCheck {
  bool rendered = false;
  bool noisy = false;  // the render drew noise (told by checkOverNoise)
  std::string error;   // the render's message when it failed
  SoundLevels levels;
};

// Renders patches one after another like the program's Generate does, with
// an image store of its own: each renderer's noise runs on from its previous
// render. A VORT patch renders in the numeric mode asked for, a MELKO patch
// in its own; the mode in force is put back afterwards.
class SoundProbe {
 public:
  SoundProbe();
  ~SoundProbe();
  SoundProbe(const SoundProbe&) = delete;
  SoundProbe& operator=(const SoundProbe&) = delete;

  SoundCheck check(const Patch& patch, NumericMode vortMode = NumericMode::StartUp);
  // The image of the last check that rendered.
  std::span<const std::uint8_t> image() const;

 private:
  std::unique_ptr<ImageStore> images_;
};

// The levels of a noisy patch depend on where in its sequence the noise
// starts, which in the program depends on every render before. This renders
// the patch from the start of the sequence and from kNoiseStarts - 1 fixed
// points spread over it, each time with renderers as new, and gives the
// highest peak and clipped count of these renders and their mean loudness
// (of mean squares); a patch that draws no noise renders once. A VORT patch
// renders in the numeric mode asked for; not rendered when any render fails.
inline constexpr int kNoiseStarts = 16;
SoundCheck checkOverNoise(const Patch& patch, NumericMode vortMode = NumericMode::StartUp);

// True when every value lies within the range of its control and Load takes
// the record onto the controls without an error (a MELKO record is checked as
// Load converts it).
bool fitsTheWindow(const Patch& patch);

}  // namespace vortsg
