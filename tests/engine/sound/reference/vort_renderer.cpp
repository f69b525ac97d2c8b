/*
 * Renders VORT records through runRenderFrame, with startNote and renderStep as its per-step
 * hooks. renderStep picks one of six compiled sample loops from the wave byte cVal0 and from
 * whether cVal2 is non-zero. Each loop builds a sample from the phase, advances the phase, applies
 * volume, the filter and the fade, and stores the sample in the pass area.
 */
#include "sound/reference/vort_renderer.h"

#include "sound/reference/mode_tables.h"
#include "sound/reference/note_start.h"
#include "sound/reference/voice_steps.h"

namespace vortsg::reference {
namespace {

constexpr double kAccent = 4.0;

// Inlined into the sample loop, so that the voice stays in registers.
[[gnu::always_inline]] inline std::int32_t shapedWave(const ModeTables& tables, VoiceState& v,
                                                      std::uint8_t strange) {
  const std::int32_t base = toIntUnchecked(tables.shape[static_cast<std::uint16_t>(v.phase)]);
  if (strange == 0) return base;
  // A strange byte above 127 gives n of 0, so t16 is 0 and phase2 equals phase. The shape is then
  // read twice at the same phase, which is why 128 and 200 sound alike.
  const std::uint64_t n = strange <= 127 ? strange : 0;
  // The offset grows with the sample index, n and the pitch, divided by 128. For example,
  // sampleIndex 100, n 3 and pitch 256 give 76800 >> 7 = 600.
  const std::uint64_t t =
      (static_cast<std::uint64_t>(v.sampleIndex) * n * static_cast<std::uint32_t>(v.pitch)) >> 7;
  auto t16 = static_cast<std::uint16_t>(t);
  // Even n reverse the offset in 16-bit arithmetic, so an offset of 600 becomes 64936.
  if (n % 2 == 0) t16 = static_cast<std::uint16_t>(-t16);
  v.phase2 = static_cast<std::int16_t>(static_cast<std::uint16_t>(v.phase) + t16);
  return toIntUnchecked(tables.shape[static_cast<std::uint16_t>(v.phase2)] + real(base));
}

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
  std::int16_t* const slots = state_.passArea.data();
  const bool glides = s != 0 && rec.stepP[s] == 1;
  const Glide glide{glides, glides ? rec.notes[s - 1] : std::int16_t{0}, rec.notes[s]};
  // Step s fades when step s+1 has stepP 0, so step 15 never fades.
  const bool fade = s < 15 && rec.stepP[s + 1] == 0;
  const Real volume = rec.fVal5;
  const std::uint8_t strange = rec.cVal2;
  const ModeTables& tables = modeTables();
  runOnLocalVoice(state_.voice, [&](VoiceState& v) {
    for (int j = 0; j < kStepSamples; ++j) {
      std::int32_t sample = v.phase;
      // For shaped and noise waves this sum is overwritten just below, so there the second saw
      // only moves phase2.
      if constexpr (Strange) addSecondSaw(v, sample);
      if constexpr (W == Wave::Shaped)
        sample = shapedWave(tables, v, Strange ? strange : 0);
      else if constexpr (W == Wave::Noise)
        sample = NoiseSample(v.rngState);
      advancePhase(v, tables, glide, j);
      sample = applyVolumeAndFilter(v, sample, volume);
      if (fade) sample = toIntUnchecked(tables.fade[j] * real(sample));
      storeSample(v, slots, sample);
    }
  });
}

}  // namespace vortsg::reference
