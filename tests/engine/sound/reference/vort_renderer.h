#pragma once
// A frozen copy of the renderer as it was before its sample loop was reworked
// for speed: the reference the differential test compares the engine with.
#include <cstdint>
#include <span>

#include "patch/records.h"
#include "sound/reference/mode_tables.h"
#include "sound/reference/render_frame.h"

namespace vortsg::reference {

// Renders a VORT record: sawtooth, shaped wave or noise, through the
// resonant filter, with glides, fades and the echo.
class VortRenderer {
 public:
  using State = RendererState<TVORTStruct, kPassSamples>;

  // Writes the image to the start of output and returns its byte count.
  // Throws FloatError (the render stops at the faulting sample) or
  // RenderBufferTooSmall.
  std::int32_t render(const TVORTStruct& record, std::span<std::uint8_t> output);

  const State& state() const { return state_; }
  State& state() { return state_; }

  // Frame hooks.
  void beforePasses() {}
  void startNote(int step);
  void renderStep(int step);
  void beforeEcho() {}
  void afterEcho() {}

 private:
  enum class Wave { Saw, Shaped, Noise };
  template <Wave W, bool Strange>
  void renderStepAs(int step);

  State state_;
};

}  // namespace vortsg::reference
