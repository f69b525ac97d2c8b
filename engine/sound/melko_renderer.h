#pragma once
#include <cstdint>
#include <span>

#include "patch/records.h"
#include "sound/mode_tables.h"
#include "sound/release_ramp.h"
#include "sound/render_frame.h"

namespace vortsg {

// The comb and the flanger read up to this slot; slots past the pass stay 0.
inline constexpr int kMelkoLastSlot = 58000;

// Renders a MELKO record: six wave types, the hold-and-release note envelope,
// the comb before the echo and the flanger after it. Every render switches
// the process to the truncating single NumericMode, which stays in force.
class MelkoRenderer {
 public:
  using State = RendererState<TMELKOStruct, kMelkoLastSlot + 1>;

  // Writes the image to the start of output and returns its byte count.
  // Throws FloatError (the render stops at the faulting sample) or
  // RenderBufferTooSmall.
  std::int32_t render(const TMELKOStruct& record, std::span<std::uint8_t> output);

  const State& state() const { return state_; }
  State& state() { return state_; }

  // Frame hooks.
  void beforePasses();
  void startNote(int step);
  void renderStep(int step);
  void beforeEcho();
  void afterEcho();

  // The two extra passes over the pass area (public for tests).
  void CombPass();
  void FlangerPass();

 private:
  enum class Wave { Saw, Square, Shaped, Pulse, Noise, Folded };
  template <Wave W, bool Strange>
  void renderStepAs(int step);

  State state_;
  ReleaseRamp releaseRamp_;
};

}  // namespace vortsg
