#pragma once
// The stages of a sample that both renderers run alike, in their order.
#include <cstdint>

#include "numeric_mode.h"
#include "sound/mode_tables.h"
#include "sound/primitives.h"
#include "sound/render_frame.h"

namespace vortsg {

inline constexpr double kSecondSawRatio = 1.02;  // nearest double to 1.02

// The second sawtooth: phase2 runs at 1.02 times the pitch and is added to
// the sample. Its increment changes only with the pitch, so it is worked out
// again only then (the product cannot fault).
class SecondSaw {
 public:
  void add(VoiceState& v, std::int32_t& sample) {
    if (v.pitch != pitch_) [[unlikely]] {
      pitch_ = v.pitch;
      step_ = toIntUnchecked(timesFromMemory(real(v.pitch), kSecondSawRatio));
    }
    v.phase2 = static_cast<std::int16_t>(static_cast<std::uint16_t>(v.phase2) +
                                         static_cast<std::uint16_t>(step_));
    sample += v.phase2;
  }

 private:
  std::int32_t pitch_ = INT32_MIN;  // no pitch: pitches are 16-bit values
  std::int32_t step_ = 0;
};

// A step that glides ramps the pitch from the previous step's note to its
// own over the first 1764 samples; then the phase advances by the pitch.
struct Glide {
  bool on = false;
  std::int16_t from = 0;
  std::int16_t to = 0;
};

inline void advancePhase(VoiceState& v, const RampTables& ramps, const Glide& glide, int j) {
  if (glide.on) {
    if (j < kGlideSamples)
      v.pitch = toIntUnchecked(ramps.glideFrom[j].value() * real(glide.from) +
                               ramps.glideTo[j].value() * real(glide.to));
    else
      v.pitch = static_cast<std::uint16_t>(glide.to);
  }
  v.phase = static_cast<std::int16_t>(static_cast<std::uint16_t>(v.phase) +
                                      static_cast<std::uint16_t>(v.pitch));
}

// The shaped waves read their tables at phases that jump from sample to
// sample, too far apart for the processor to guess. fetch(phase, ahead) is
// called with the phase the voice will have kFetchAhead samples on if its
// pitch holds (a wrong guess during a glide only costs a useless fetch), to
// bring those table entries into the cache before they are read.
inline constexpr int kFetchAhead = 8;
template <typename Fetch>
[[gnu::always_inline]] inline void fetchAhead(const VoiceState& v, Fetch fetch) {
  const auto later = static_cast<std::uint16_t>(static_cast<std::uint16_t>(v.phase) +
                                                kFetchAhead * static_cast<std::uint32_t>(v.pitch));
  fetch(static_cast<std::int16_t>(later), kFetchAhead);
}

// The oscillator value times the volume (of the record's precision): the
// filter's input. A value out of the integer range gives INT32_MIN and the
// invalid flag.
template <typename Real>
[[gnu::always_inline]] inline std::int32_t applyVolume(std::int32_t sample, Real volume) {
  return toIntOfProduct(sample, volume);
}

// What follows the filter in a step that is neither faded nor enveloped.
struct Unchanged {
  template <typename Check>
  std::int32_t operator()(std::int32_t out, int, Check) {
    return out;
  }
};

}  // namespace vortsg
