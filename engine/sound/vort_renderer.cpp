#include "sound/vort_renderer.h"

#include "sound/mode_tables.h"
#include "sound/note_start.h"
#include "sound/step_loop.h"
#include "sound/voice_steps.h"

namespace vortsg {
namespace {

constexpr double kAccent = 4.0;

// The phase of the shaped wave's voice term: it runs ahead of the phase by
// sampleIndex * n * pitch / 128, behind it for an even n.
std::uint16_t voicePhase(std::int16_t phase, std::int32_t sampleIndex, std::int32_t pitch,
                         std::uint8_t strange) {
  const std::uint64_t n = strange <= 127 ? strange : 0;
  const std::uint64_t t =
      (static_cast<std::uint64_t>(sampleIndex) * n * static_cast<std::uint32_t>(pitch)) >> 7;
  auto t16 = static_cast<std::uint16_t>(t);
  if (n % 2 == 0) t16 = static_cast<std::uint16_t>(-t16);
  return static_cast<std::uint16_t>(static_cast<std::uint16_t>(phase) + t16);
}

// Inlined into the sample loop, so that the voice stays in registers.
[[gnu::always_inline]] inline std::int32_t shapedWave(const ShapeTable& shapes, VoiceState& v,
                                                      std::int32_t sampleIndex,
                                                      std::uint8_t strange) {
  // Inline, or the compiler may drop the hints as having no effect.
  const auto fetch = [&](std::int16_t phase, int ahead) __attribute__((always_inline)) {
    fetchIntoCache(&shapes.whole[static_cast<std::uint16_t>(phase)]);
    if (strange != 0)
      fetchIntoCache(shapes.exact.entry(voicePhase(phase, sampleIndex + ahead, v.pitch, strange)));
  };
  fetchAhead(v, fetch);
  const std::int32_t base = shapes.whole[static_cast<std::uint16_t>(v.phase)];
  if (strange == 0) return base;
  v.phase2 = static_cast<std::int16_t>(voicePhase(v.phase, sampleIndex, v.pitch, strange));
  return shapes.exact.toIntOfSum(static_cast<std::uint16_t>(v.phase2), base);
}

// A step followed by a note start fades out over its length. Inline in the
// sample loop: a call at every sample costs more than the code it saves.
struct FadeOut {
  const RampTables* ramps;
  ConversionSlots conversions;
  template <typename Check>
  [[gnu::always_inline]] std::int32_t operator()(std::int32_t out, int j, Check) {
    return toIntOfProductThrough(conversions, ramps->fade[j].value(), out);
  }
};

}  // namespace

std::int32_t VortRenderer::render(const TVORTStruct& record, std::span<std::uint8_t> output) {
  return runRenderFrame(*this, record, output);
}

void VortRenderer::startNote(int step) {
  startNoteOn<BaseProduct::BaseTimesFall>(state_, step, kAccent);
}

void VortRenderer::renderStep(int step) {
  const bool strange = state_.rec.cVal2 != 0;
  auto run = [&]<Wave W>() {
    strange ? renderStepAs<W, true>(step) : renderStepAs<W, false>(step);
  };
  switch (state_.rec.cVal0) {
    case 2:
      run.template operator()<Wave::Shaped>();
      break;
    case 4:
      run.template operator()<Wave::Noise>();
      break;
    default:
      run.template operator()<Wave::Saw>();
      break;
  }
}

template <VortRenderer::Wave W, bool Strange>
void VortRenderer::renderStepAs(int s) {
  const TVORTStruct& rec = state_.rec;
  const bool glides = s != 0 && rec.stepP[s] == 1;
  const Glide glide{glides, glides ? rec.notes[s - 1] : std::int16_t{0}, rec.notes[s]};
  const auto volume = rec.fVal5;
  const std::uint8_t strange = Strange ? rec.cVal2 : 0;
  const RampTables* const ramps = &rampTables();
  const ShapeTable* const shapes = W == Wave::Shaped ? &shapeTable() : nullptr;
  const std::int32_t firstSample = state_.voice.sampleIndex;
  // The volume by reference: the multiplication reads it from memory.
  const auto oscillator = [=, &volume, secondSaw = SecondSaw{}](VoiceState& v, int j) mutable {
    std::int32_t sample = v.phase;
    // The shaped wave overwrites both the sample and phase2.
    if constexpr (Strange && W != Wave::Shaped) secondSaw.add(v, sample);
    if constexpr (W == Wave::Shaped)
      sample = shapedWave(*shapes, v, firstSample + j, strange);
    else if constexpr (W == Wave::Noise)
      sample = NoiseSample(v.rngState);
    advancePhase(v, *ramps, glide, j);
    return applyVolume(sample, volume);
  };
  std::int16_t* const slots = state_.passArea.data();
  if (s < 15 && rec.stepP[s + 1] == 0)
    runStep(state_.voice, slots, oscillator, FadeOut{ramps, {}});
  else
    runStep(state_.voice, slots, oscillator, Unchanged{});
}

}  // namespace vortsg
