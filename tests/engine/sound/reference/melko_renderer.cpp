/*
 * Renders a MELKO record through the shared runRenderFrame, which calls back into startNote,
 * renderStep, beforeEcho and afterEcho. renderStep turns the record's wave byte and strange byte
 * into one of twelve template instances of the sample loop, so the wave is fixed at compile time
 * inside the loop. Each sample goes through the wave, the clamp, the phase advance, volume and
 * filter, then the envelope, and is stored into the pass area. The comb runs before the echo when
 * strange2 is set, and the flanger runs after it when the low byte of flanger is set.
 */
#include "sound/reference/melko_renderer.h"

#include "sound/melko_waves.h"
#include "sound/reference/mode_tables.h"
#include "sound/reference/note_start.h"
#include "sound/reference/voice_steps.h"

namespace vortsg::reference {
namespace {

// Factor applied to an accented step's filter base and decay.
constexpr double kAccent = 2.0;

// Inlined into the sample loop, so that the voice stays in registers.
[[gnu::always_inline]] inline std::int32_t shapedWave(const ModeTables& tables, VoiceState& v,
                                                      std::uint8_t strange) {
  const std::int32_t base = tables.melkoBase[static_cast<std::uint16_t>(v.phase)];
  if (strange == 0) return base;
  // A strange byte above 127 counts as 0: m and t are then 0 and phase2 equals phase.
  const std::uint32_t n = strange <= 127 ? strange : 0;
  // The product is cut to 16 bits, then multiplied by pitch, shifted right by 7 and cut to 16 bits
  // again, so the offset wraps around the phase.
  const std::uint64_t m = (static_cast<std::uint32_t>(v.sampleIndex) * n) & 0xFFFFu;
  const auto t = static_cast<std::uint16_t>((m * static_cast<std::uint32_t>(v.pitch)) >> 7);
  v.phase2 = static_cast<std::int16_t>(static_cast<std::uint16_t>(v.phase) + t);
  // The table's Real and the base are summed before the single conversion to int.
  return toIntUnchecked(tables.shape[static_cast<std::uint16_t>(v.phase2)] + real(base));
}

}  // namespace

std::int32_t MelkoRenderer::render(const TMELKOStruct& record, std::span<std::uint8_t> output) {
  return runRenderFrame(*this, record, output);
}

void MelkoRenderer::startNote(int step) {
  startNoteOn<BaseProduct::FallTimesBase>(state_, step, kAccent);
}

void MelkoRenderer::renderStep(int step) {
  const bool strange = state_.rec.cVal3 != 0;
  // The strange branch is chosen once per step, outside the sample loop.
  auto run = [&]<Wave W>() {
    strange ? renderStepAs<W, true>(step) : renderStepAs<W, false>(step);
  };
  switch (state_.rec.cVal0) {
    case 1:
      run.template operator()<Wave::Square>();
      break;
    case 2:
      run.template operator()<Wave::Shaped>();
      break;
    case 3:
      run.template operator()<Wave::Pulse>();
      break;
    case 4:
      run.template operator()<Wave::Noise>();
      break;
    case 5:
      run.template operator()<Wave::Folded>();
      break;
    default:
      run.template operator()<Wave::Saw>();
      break;
  }
}

template <MelkoRenderer::Wave W, bool Strange>
void MelkoRenderer::renderStepAs(int s) {
  const TMELKOStruct& rec = state_.rec;
  std::int16_t* const slots = state_.passArea.data();
  // Step 0 never glides; a gliding step moves from the previous step's note to its own.
  const bool glides = s != 0 && rec.stepP[s] == 1;
  const Glide glide{glides, glides ? rec.notes[s - 1] : std::int16_t{0}, rec.notes[s]};
  // The envelope applies only when the next step starts a new note; step 15 has no next step and
  // never gets one.
  const bool envelope = s < 15 && rec.stepP[s + 1] == 0;
  const Real volume = rec.fVal5;
  const std::uint8_t strange = rec.cVal3;
  // Hold and release are read as signed 16-bit values and the end as an unsigned 16-bit sum, e.g.
  // 65535 and 2 give hold -1 and end 1.
  const auto hold = static_cast<std::int16_t>(rec.noteHold);
  const auto release = static_cast<std::int16_t>(rec.noteRelease);
  const auto releaseEnd = static_cast<std::uint16_t>(rec.noteHold + rec.noteRelease);
  const ModeTables& tables = modeTables();
  runOnLocalVoice(state_.voice, [&](VoiceState& v) {
    for (int j = 0; j < kStepSamples; ++j) {
      std::int32_t sample = v.phase;
      if constexpr (Strange) addSecondSaw(v, sample);
      if constexpr (W == Wave::Square)
        sample = squareWave(sample);
      else if constexpr (W == Wave::Shaped)
        sample = shapedWave(tables, v, Strange ? strange : 0);
      else if constexpr (W == Wave::Pulse)
        sample = narrowPulse(sample);
      else if constexpr (W == Wave::Noise)
        sample = NoiseSample(v.rngState);
      else if constexpr (W == Wave::Folded)
        sample = foldedSaw(sample);
      sample = ClampSample(sample);
      advancePhase(v, tables, glide, j);
      sample = applyVolumeAndFilter(v, sample, volume);
      if (envelope && j > hold) {
        // With a nonnegative hold and release 0, the end equals the hold, so every j past the hold
        // lands here and the division is never reached.
        if (static_cast<std::uint32_t>(j) > releaseEnd) {
          sample = 0;
        } else {
          checkFloatErrors();  // a filter fault comes before the division
          // Linear fall from 1 at the hold toward 0 at the end, converted to int with the current
          // mode's rounding.
          sample = toIntUnchecked((Real(1.0) - real(j - hold) / real(release)) * real(sample));
        }
      }
      storeSample(v, slots, sample);
    }
  });
}

void MelkoRenderer::beforeEcho() {
  if (state_.rec.strange2 != 0) CombPass();
}

void MelkoRenderer::afterEcho() {
  if ((state_.rec.flanger & 0xFF) != 0) FlangerPass();
}

// Runs n upward so slot n+d still holds its original value when slot n is rewritten; near the end
// it reads slots beyond the pass.
void MelkoRenderer::CombPass() {
  auto& slot = state_.passArea;
  const int d = state_.rec.strange2;
  for (int n = 0; n < kPassSamples; ++n)
    slot[n] = static_cast<std::int16_t>(ClampSample(slot[n + d] - slot[n]));
}

void MelkoRenderer::FlangerPass() {
  auto& slot = state_.passArea;
  for (int i = 2; i <= kMelkoLastSlot; ++i) {
    // h is i scaled by 65339/65536 and rounded, so i = 2 gives h = 2. Each write lands at h - 1,
    // below every slot a later iteration reads.
    const auto h = static_cast<int>((65339u * static_cast<std::uint32_t>(i) + 32768u) >> 16);
    slot[h - 1] = static_cast<std::int16_t>((slot[h] + slot[i]) >> 1);
  }
}

}  // namespace vortsg::reference
