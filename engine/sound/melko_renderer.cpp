#include "sound/melko_renderer.h"

#include <algorithm>

#include "sound/forward_rewrite.h"
#include "sound/melko_waves.h"
#include "sound/mode_tables.h"
#include "sound/note_start.h"
#include "sound/step_loop.h"
#include "sound/voice_steps.h"

namespace vortsg {
namespace {

constexpr double kAccent = 2.0;

// The phase of the shaped wave's voice term: it runs ahead of the phase by
// ((sampleIndex * n) mod 2^16) * pitch / 128.
std::uint16_t voicePhase(std::int16_t phase, std::int32_t sampleIndex, std::int32_t pitch,
                         std::uint8_t strange) {
  const std::uint32_t n = strange <= 127 ? strange : 0;
  const std::uint64_t m = (static_cast<std::uint32_t>(sampleIndex) * n) & 0xFFFFu;
  const auto t = static_cast<std::uint16_t>((m * static_cast<std::uint32_t>(pitch)) >> 7);
  return static_cast<std::uint16_t>(static_cast<std::uint16_t>(phase) + t);
}

// Inlined into the sample loop, so that the voice stays in registers.
[[gnu::always_inline]] inline std::int32_t shapedWave(const MelkoBaseTable& bases,
                                                      const ShapeTable* shapes, VoiceState& v,
                                                      std::int32_t sampleIndex,
                                                      std::uint8_t strange) {
  // Inline, or the compiler may drop the hints as having no effect.
  const auto fetch = [&](std::int16_t phase, int ahead) __attribute__((always_inline)) {
    fetchIntoCache(&bases[static_cast<std::uint16_t>(phase)]);
    if (strange != 0)
      fetchIntoCache(shapes->exact.entry(voicePhase(phase, sampleIndex + ahead, v.pitch, strange)));
  };
  fetchAhead(v, fetch);
  const std::int32_t base = bases[static_cast<std::uint16_t>(v.phase)];
  if (strange == 0) return base;
  v.phase2 = static_cast<std::int16_t>(voicePhase(v.phase, sampleIndex, v.pitch, strange));
  return shapes->exact.toIntOfSum(static_cast<std::uint16_t>(v.phase2), base);
}

// A step followed by a note start holds its note, then releases it
// linearly to silence.
struct NoteEnvelope {
  const ReleaseRamp* ramp;
  std::int16_t hold;
  std::int16_t release;
  std::uint16_t releaseEnd;
  ConversionSlots conversions;
  template <typename Check>
  std::int32_t operator()(std::int32_t out, int j, Check check) {
    if (j <= hold) return out;
    if (static_cast<std::uint32_t>(j) > releaseEnd) return 0;
    check();  // a filter fault comes before the envelope's own
    return toIntOfProductThrough(conversions, ramp->at(j, hold, release), out);
  }
};

}  // namespace

std::int32_t MelkoRenderer::render(const TMELKOStruct& record, std::span<std::uint8_t> output) {
  return runRenderFrame(*this, record, output);
}

void MelkoRenderer::beforePasses() {
  setNumericMode(NumericMode::TruncatingSingle);
  releaseRamp_.prepare(static_cast<std::int16_t>(state_.rec.noteHold),
                       static_cast<std::int16_t>(state_.rec.noteRelease));
}

void MelkoRenderer::startNote(int step) {
  startNoteOn<BaseProduct::FallTimesBase>(state_, step, kAccent);
}

void MelkoRenderer::renderStep(int step) {
  const bool strange = state_.rec.cVal3 != 0;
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
  const bool glides = s != 0 && rec.stepP[s] == 1;
  const Glide glide{glides, glides ? rec.notes[s - 1] : std::int16_t{0}, rec.notes[s]};
  const auto volume = rec.fVal5;
  const std::uint8_t strange = Strange ? rec.cVal3 : 0;
  const RampTables* const ramps = &rampTables();
  const MelkoBaseTable* const bases = W == Wave::Shaped ? &melkoBaseTable() : nullptr;
  // Only the voice term reads the shape table.
  const ShapeTable* const shapes = W == Wave::Shaped && Strange ? &shapeTable() : nullptr;
  const std::int32_t firstSample = state_.voice.sampleIndex;
  // The volume by reference: the multiplication reads it from memory.
  const auto oscillator = [=, &volume, secondSaw = SecondSaw{}](VoiceState& v, int j) mutable {
    std::int32_t sample = v.phase;
    // The shaped wave overwrites both the sample and phase2.
    if constexpr (Strange && W != Wave::Shaped) secondSaw.add(v, sample);
    if constexpr (W == Wave::Square)
      sample = squareWave(sample);
    else if constexpr (W == Wave::Shaped)
      sample = shapedWave(*bases, shapes, v, firstSample + j, strange);
    else if constexpr (W == Wave::Pulse)
      sample = narrowPulse(sample);
    else if constexpr (W == Wave::Noise)
      sample = NoiseSample(v.rngState);
    else if constexpr (W == Wave::Folded)
      sample = foldedSaw(sample);
    sample = ClampSample(sample);
    advancePhase(v, *ramps, glide, j);
    return applyVolume(sample, volume);
  };
  std::int16_t* const slots = state_.passArea.data();
  if (s < 15 && rec.stepP[s + 1] == 0)
    runStep(state_.voice, slots, oscillator,
            NoteEnvelope{&releaseRamp_,
                         static_cast<std::int16_t>(rec.noteHold),
                         static_cast<std::int16_t>(rec.noteRelease),
                         static_cast<std::uint16_t>(rec.noteHold + rec.noteRelease),
                         {}});
  else
    runStep(state_.voice, slots, oscillator, Unchanged{});
}

void MelkoRenderer::beforeEcho() {
  if (state_.rec.strange2 != 0) CombPass();
}

void MelkoRenderer::afterEcho() {
  if ((state_.rec.flanger & 0xFF) != 0) FlangerPass();
}

void MelkoRenderer::CombPass() {
  const int d = state_.rec.strange2;
  rewriteForward(state_.passArea.data(), 0, kPassSamples, [d](const std::int16_t* slot, int n) {
    return static_cast<std::int16_t>(ClampSample(slot[n + d] - slot[n]));
  });
}

namespace {

// The flanger reads slot i into slot h - 1 with h = i - lag(i), for
// i = 2..58000; lag grows by one about every 333 slots.
int flangerLag(int i) { return (197 * i + 32767) >> 16; }
// The first i with a lag of at least the given one.
int firstWithLag(int lag) { return (65536 * lag - 32767 + 196) / 197; }

}  // namespace

void MelkoRenderer::FlangerPass() {
  // Where several i meet the same h the last one wins, so slot m ends up
  // with the mean of slot m + 1 and slot m + 1 + lag for the largest lag
  // that reaches it. Each run of one lag is a forward rewrite; a later run
  // rewrites the one slot it shares with the run before.
  for (int lag = flangerLag(2); lag <= flangerLag(kMelkoLastSlot); ++lag) {
    const int first = std::max(2, firstWithLag(lag));
    const int last = std::min(kMelkoLastSlot, firstWithLag(lag + 1) - 1);
    rewriteForward(state_.passArea.data(), first - lag - 1, last - lag,
                   [lag](const std::int16_t* slot, int m) {
                     return static_cast<std::int16_t>((slot[m + 1] + slot[m + 1 + lag]) >> 1);
                   });
  }
}

}  // namespace vortsg
