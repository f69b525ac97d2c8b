#pragma once
// The frame both renderers share: the header, the pass loop over sixteen
// steps, the echo, the copy of each pass to the image and the size fields.
#include <array>
#include <cstdint>
#include <cstring>
#include <span>

#include "numeric_mode.h"
#include "sound/reference/primitives.h"

namespace vortsg::reference {

class RenderBufferTooSmall : public ProgramError {
 public:
  RenderBufferTooSmall() : ProgramError("Render buffer too small") {}
};

// What changes from sample to sample. The sample loop works on a local copy
// (so the compiler can keep it in registers) and stores it back after each
// step, also when the step fails.
struct VoiceState {
  std::int16_t phase = 0;
  std::int16_t phase2 = 0;
  std::int32_t pitch = 0;
  std::int32_t sampleIndex = 0;
  FilterState filter{};
  RngState rngState{};
};

// State every renderer keeps; one object per renderer for the life of the
// program, so that rngState runs on from render to render.
template <typename Record, int PassSlots>
struct RendererState {
  Record rec{};
  VoiceState voice{};
  std::array<std::int16_t, PassSlots> passArea{};
};

// Runs one step's sample loop on a local copy of the voice and stores the
// copy back however the loop ends.
template <typename Loop>
void runOnLocalVoice(VoiceState& stored, Loop loop) {
  VoiceState v = stored;
  try {
    loop(v);
  } catch (...) {
    stored = v;
    throw;
  }
  stored = v;
}

inline void writeLe32(std::uint8_t* at, std::uint32_t v) {
  at[0] = static_cast<std::uint8_t>(v);
  at[1] = static_cast<std::uint8_t>(v >> 8);
  at[2] = static_cast<std::uint8_t>(v >> 16);
  at[3] = static_cast<std::uint8_t>(v >> 24);
}

// Voice supplies: state() (a RendererState), startNote(step),
// renderStep(step) (the step's 3530 samples), beforePasses(),
// beforeEcho() and afterEcho(). Returns the image's byte count.
template <typename Voice, typename Record>
std::int32_t runRenderFrame(Voice& voice, const Record& record, std::span<std::uint8_t> output) {
  const int passes = record.cVal1 + 1;
  if (static_cast<std::int64_t>(output.size()) < imageBytes(passes)) throw RenderBufferTooSmall();
  auto& st = voice.state();
  std::memcpy(output.data(), kWavHeader, kHeaderBytes);
  std::uint8_t* writePos = output.data() + kHeaderBytes;
  st.rec = record;
  st.voice.phase = 0;
  st.voice.phase2 = 0;
  st.voice.filter.filterVel = 0.0;
  st.voice.filter.cutoffDecay = 0.0;
  st.voice.filter.cutoffBase = 0.0;
  st.voice.filter.resonance = 0.0;
  st.voice.filter.cutoffFall = 0.0;
  voice.beforePasses();
  clearFloatFlags();
  for (int pass = 0; pass < passes; ++pass) {
    st.voice.sampleIndex = 0;
    voice.startNote(0);
    for (int step = 0; step < 16; ++step) {
      if (st.rec.stepP[step] == 0) voice.startNote(step);
      voice.renderStep(step);
    }
    voice.beforeEcho();
    EchoPass(std::span(st.passArea.data(), kPassSamples), st.rec.fVal6);
    voice.afterEcho();
    std::memcpy(writePos, st.passArea.data(), kPassBytes);
    writePos += kPassBytes;
  }
  const auto data = static_cast<std::uint32_t>(writePos - (output.data() + kHeaderBytes));
  writeLe32(output.data() + 40, data);
  writeLe32(output.data() + 4, data + 36);
  return static_cast<std::int32_t>(data + kHeaderBytes);
}

}  // namespace vortsg::reference
