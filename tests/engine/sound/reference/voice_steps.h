#pragma once
// The stages of a sample that both renderers run alike, in their order.
#include <cstdint>

#include "numeric_mode.h"
#include "sound/reference/mode_tables.h"
#include "sound/reference/primitives.h"
#include "sound/reference/render_frame.h"

namespace vortsg::reference {

inline constexpr double kSecondSawRatio = 1.02;  // nearest double to 1.02

// The second sawtooth: phase2 runs at 1.02 times the pitch and is added to
// the sample.
inline void addSecondSaw(VoiceState& v, std::int32_t& sample) {
  const std::int32_t d = toIntUnchecked(real(v.pitch) * static_cast<Real>(kSecondSawRatio));
  v.phase2 = static_cast<std::int16_t>(static_cast<std::uint16_t>(v.phase2) +
                                       static_cast<std::uint16_t>(d));
  sample += v.phase2;
}

// A step that glides ramps the pitch from the previous step's note to its
// own over the first 1764 samples; then the phase advances by the pitch.
struct Glide {
  bool on = false;
  std::int16_t from = 0;
  std::int16_t to = 0;
};

inline void advancePhase(VoiceState& v, const ModeTables& tables, const Glide& glide, int j) {
  if (glide.on) {
    if (j < kGlideSamples)
      v.pitch = toIntUnchecked(tables.glideFrom[j] * real(glide.from) +
                               tables.glideTo[j] * real(glide.to));
    else
      v.pitch = static_cast<std::uint16_t>(glide.to);
  }
  v.phase = static_cast<std::int16_t>(static_cast<std::uint16_t>(v.phase) +
                                      static_cast<std::uint16_t>(v.pitch));
}

// Volume, then the filter. A volume that leaves the integer range stops the
// render here, before the filter can add faults of its own.
inline std::int32_t applyVolumeAndFilter(VoiceState& v, std::int32_t sample, Real volume) {
  sample = toIntUnchecked(real(sample) * volume);
  if (sample == INT32_MIN) [[unlikely]]
    checkFloatErrors();
  return FilterStep(v.filter, sample);
}

// Stores the finished sample in its slot; a fault of this sample stops the
// render with the voice exactly as this sample left it.
inline void storeSample(VoiceState& v, std::int16_t* slots, std::int32_t sample) {
  slots[v.sampleIndex] = static_cast<std::int16_t>(ClampSample(sample));
  ++v.sampleIndex;
  checkFloatErrors();
}

}  // namespace vortsg::reference
