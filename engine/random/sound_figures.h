#pragma once
// What a listener hears in a rendered sound, in figures: when it ends, how
// long it sounds, how loud, how bright, how tonal. Each figure is measured
// after what lies below 20 Hz (a DC offset) is taken out.
#include <cstdint>
#include <span>

namespace vortsg {

struct SoundFigures {
  double lengthS = 0;      // the image's length
  double audibleS = 0;     // end of the last sample above -60 dBFS
  bool abruptEnd = false;  // the last 5 ms above -50 dBFS, within 6 dB of 50 ms earlier
  double t30S = 0;         // end of the last 10 ms within 30 dB of the loudest 10 ms
  double clarity = 0;      // pitch clarity (0 noise .. 1 a clear pitch), median over the sound
  double centroidHz = 0;   // spectral centroid over the sound
  double centroidTrendOctaves = 0;  // its change from the first third to the last
  double loudest50msDb = -999;      // RMS of the loudest 50 ms, dBFS
  double peakDb = -999;
  std::int64_t clipped = 0;  // samples at full scale
  bool silent = true;        // no sample above -60 dBFS

  // Silent for the last 50 ms, and not cut off on the way there.
  bool endsBeforeItsEnd() const { return !silent && audibleS < lengthS - 0.05 && !abruptEnd; }
  // Below this clarity a sound has no clear pitch.
  static constexpr double kNoisyBelow = 0.6;
};

// The figures of a WAV image as the renderers write it (header, then 16-bit
// samples at 32000 Hz).
SoundFigures figuresOf(std::span<const std::uint8_t> image);
// figuresOf(image).endsBeforeItsEnd(), measuring only what that takes.
bool endsBeforeItsEnd(std::span<const std::uint8_t> image);

}  // namespace vortsg
