#pragma once
// The sample loop of one step, in two arrangements of the same operations.
//
// The fast one (runSampleLoop) never reads the x87 flags: nothing in it
// waits on the previous sample but the filter chain, so the processor works
// out the oscillator (wave, glide, phase, volume) of the next samples while
// the chain of the current one runs. The flags are read once, at the end of
// the step. The checked one runs sample by sample and reads the flags
// wherever a fault must stop the render. A step whose fast run raised an
// error flag runs again, checked, from the state it started with: it stops
// at the same sample, with the same error, and leaves the same state.
//
// A step supplies two callables:
//   oscillator(VoiceState& v, int j) -> the filter input of sample j of the
//     step; advances the voice; a volume fault gives INT32_MIN;
//   after(int32 out, int j, check) -> the stored value of sample j from the
//     filter output; calls check() where a fault must surface before what
//     comes next.
// Both are taken by value, so that the compiler knows that the loop's stores
// cannot change them.
#include <cstdint>
#include <cstring>

#include "numeric_mode.h"
#include "sound/filter_loop.h"
#include "sound/primitives.h"
#include "sound/render_frame.h"

namespace vortsg {

struct NoCheck {
  void operator()() const {}
};
struct CheckNow {
  void operator()() const { checkFloatErrors(); }
};

// Kept out of line under this name: a test reads its machine code.
template <typename Oscillator, typename After>
[[gnu::noinline]] VoiceState runSampleLoop(VoiceState v, std::int16_t* outputs,
                                           Oscillator oscillator, After after) {
  // The filter state apart, so that the rest of the voice can stay in
  // registers.
  FilterState f = v.filter;
  FilterLoop filter(f);
  for (int j = 0; j < kStepSamples; ++j)
    outputs[j] =
        static_cast<std::int16_t>(ClampSample(after(filter.step(oscillator(v, j)), j, NoCheck{})));
  v.filter = f;
  return v;
}

template <typename Oscillator, typename After>
void runCheckedStep(VoiceState& stored, std::int16_t* slots, Oscillator oscillator, After after) {
  VoiceState v = stored;
  FilterLoop filter(v.filter);
  try {
    for (int j = 0; j < kStepSamples; ++j) {
      const std::int32_t x = oscillator(v, j);
      // A volume fault stops the render before the filter can add its own.
      if (x == INT32_MIN) [[unlikely]]
        checkFloatErrors();
      const std::int32_t y = after(filter.step(x), j, CheckNow{});
      slots[v.sampleIndex] = static_cast<std::int16_t>(ClampSample(y));
      ++v.sampleIndex;
      checkFloatErrors();
    }
  } catch (...) {
    stored = v;
    throw;
  }
  stored = v;
}

// Runs the kStepSamples samples of a step into slots from
// voice.sampleIndex on. Throws FloatError, leaving voice as the faulting
// sample left it.
template <typename Oscillator, typename After>
void runStep(VoiceState& voice, std::int16_t* slots, Oscillator oscillator, After after) {
  VoiceState v = voice;
  std::int16_t outputs[kStepSamples];
  v = runSampleLoop(v, outputs, oscillator, after);
  if (floatStatus() & kErrorFlags) [[unlikely]] {
    clearFloatFlags();
    runCheckedStep(voice, slots, oscillator, after);
    return;
  }
  std::memcpy(slots + v.sampleIndex, outputs, sizeof outputs);
  v.sampleIndex += kStepSamples;
  voice = v;
}

}  // namespace vortsg
