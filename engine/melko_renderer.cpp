/*
 * Renders a pattern record into 16-bit samples in state_.passArea, and every step shares state_.
 * startNote readies the filter, phase and pitch for step s. renderStep chooses a wave from cVal0
 * and whether cVal3 is set, then runs the matching renderStepAs loop. beforeEcho and afterEcho run
 * the comb and flanger passes over passArea in place. Real arithmetic runs on the x87 unit's
 * arithmetic, and each checkFloatErrors sits where the fault it raises is the first one that
 * arose.
 */
#include "melko_renderer.h"

#include "melko_waves.h"
#include "shape.h"

namespace vortsg {
namespace {

constexpr double kRatio2 = 1.02;  // phase2 runs at 1.02 times the pitch
constexpr int kGlideSamples = 1764;
// The glide weight of the new note is 2j/3529. At the last glide sample, j = 1763, it is
// 3526/3529, so the pitch is then set to toNote exactly.
constexpr long double kRamp = 3529.0L;
constexpr long double kAccent = 2.0L;

}  // namespace

std::int32_t MelkoRenderer::render(const TMELKOStruct& record, std::span<std::uint8_t> output) {
  return runRenderFrame(*this, record, output);
}

// The products with fVal4 are stored back into the record, so a later call starts from the scaled
// values. Each product is checked before the next operation.
void MelkoRenderer::startNote(int s) {
  auto& st = state_;
  st.filter.prevOut = 0;
  // As a signed 16-bit value this is -32766.
  st.phase = static_cast<std::int16_t>(0x8002);
  st.rec.fVal1 = static_cast<float>(onX87(st.rec.fVal4) * st.rec.fVal1);
  checkFloatErrors();
  st.filter.cutoffBase = st.rec.fVal1;
  st.rec.fVal0 = static_cast<float>(onX87(st.rec.fVal4) * st.rec.fVal0);
  checkFloatErrors();
  st.filter.cutoffDecay = st.rec.fVal0;
  st.filter.resonance = st.rec.fVal3;
  st.filter.cutoffFall = st.rec.fVal2;
  if (st.rec.stepA[s] == 1) {
    st.filter.cutoffBase = static_cast<double>(onX87(st.filter.cutoffBase) * kAccent);
    checkFloatErrors();
    st.filter.cutoffDecay = static_cast<double>(onX87(st.filter.cutoffDecay) * kAccent);
    checkFloatErrors();
  }
  st.pitch = static_cast<std::uint16_t>(st.rec.notes[s]);
}

// u runs from 0 at phase 32767 to 1 at phase 0 and 2 at phase -32767. In the strange case, phase2
// is recomputed from phase here, replacing the value renderStepAs advanced for this sample.
std::int32_t MelkoRenderer::shapedWave(bool strange) {
  auto& st = state_;
  const long double u = (32767.0L - real(st.phase)) / 32767.0L;
  const std::int32_t base = toIntUnchecked(seventhPowerSpike(u));
  if (!strange) return base;
  const std::uint8_t c = st.rec.cVal3;
  // A cVal3 above 127 counts as 0, so t is 0 and phase2 equals phase.
  const std::uint32_t n = c <= 127 ? c : 0;
  const std::uint64_t m = (static_cast<std::uint32_t>(st.sampleIndex) * n) & 0xFFFFu;
  // For example, sampleIndex 3 and n 2 give m = 6, and pitch 1000 gives 6000 >> 7 = 46.
  const auto t = static_cast<std::uint16_t>((m * static_cast<std::uint32_t>(st.pitch)) >> 7);
  st.phase2 = static_cast<std::int16_t>(static_cast<std::uint16_t>(st.phase) + t);
  return toIntUnchecked(Shape(st.phase2) + real(base));
}

// Turns the per-step choices into template arguments, so the sample loop has no branch on the
// wave. A cVal0 outside 1 to 5 gives Saw, which keeps the raw phase sum.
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
  auto& st = state_;
  // Step 0 never glides. Step 15 never applies the envelope.
  const bool glide = s != 0 && st.rec.stepP[s] == 1;
  const bool envelope = s < 15 && st.rec.stepP[s + 1] == 0;
  const std::int16_t fromNote = glide ? st.rec.notes[s - 1] : 0;
  const std::int16_t toNote = st.rec.notes[s];
  const long double volume = st.rec.fVal5;
  const auto hold = static_cast<std::int16_t>(st.rec.noteHold);
  const auto release = static_cast<std::int16_t>(st.rec.noteRelease);
  const auto releaseEnd = static_cast<std::uint16_t>(st.rec.noteHold + st.rec.noteRelease);
  for (int j = 0; j < kStepSamples; ++j) {
    std::int32_t sample = st.phase;
    if constexpr (Strange) {
      // For example, pitch 1000 advances phase2 by 1020, wrapping modulo 2^16.
      const std::int32_t d = toIntUnchecked(real(st.pitch) * static_cast<long double>(kRatio2));
      st.phase2 = static_cast<std::int16_t>(static_cast<std::uint16_t>(st.phase2) +
                                            static_cast<std::uint16_t>(d));
      sample += st.phase2;
    }
    if constexpr (W == Wave::Square)
      sample = squareWave(sample);
    else if constexpr (W == Wave::Shaped)
      sample = shapedWave(Strange);
    else if constexpr (W == Wave::Pulse)
      sample = narrowPulse(sample);
    else if constexpr (W == Wave::Noise)
      sample = NoiseSample(st.rngState);
    else if constexpr (W == Wave::Folded)
      sample = foldedSaw(sample);
    sample = ClampSample(sample);
    // The pitch is changed after this sample is formed, so it first affects the phase step below.
    // At j = 1000, the pitch is (1529/3529)·fromNote + (2000/3529)·toNote.
    if (glide) {
      if (j < kGlideSamples)
        st.pitch = toIntUnchecked((kRamp - real(2 * j)) / kRamp * real(fromNote) +
                                  real(2 * j) / kRamp * real(toNote));
      else
        st.pitch = static_cast<std::uint16_t>(toNote);
    }
    st.phase = static_cast<std::int16_t>(static_cast<std::uint16_t>(st.phase) +
                                         static_cast<std::uint16_t>(st.pitch));
    // The conversion is checked here only on INT32_MIN, so that a fault it caused is raised before
    // FilterStep can add another. The check at the end of the loop catches the rest.
    sample = toIntUnchecked(real(sample) * volume);
    if (sample == INT32_MIN) [[unlikely]]
      checkFloatErrors();
    sample = FilterStep(st.filter, sample);
    // The fade is linear after hold. With hold 100 and release 200, j = 200 scales by 0.5 and j
    // above 300 gives 0. With release 0 and hold at least 0, the division is never reached.
    if (envelope && j > hold) {
      if (static_cast<std::uint32_t>(j) > releaseEnd) {
        sample = 0;
      } else {
        checkFloatErrors();  // a filter fault comes before the division
        sample = toIntUnchecked((1.0L - real(j - hold) / real(release)) * real(sample));
      }
    }
    st.passArea[st.sampleIndex] = static_cast<std::int16_t>(ClampSample(sample));
    ++st.sampleIndex;
    checkFloatErrors();
  }
}

void MelkoRenderer::beforeEcho() {
  if (state_.rec.strange2 != 0) CombPass();
}

void MelkoRenderer::afterEcho() {
  if ((state_.rec.flanger & 0xFF) != 0) FlangerPass();
}

void MelkoRenderer::CombPass() {
  auto& slot = state_.passArea;
  // Indexes rise, so for a positive d, slot[n + d] is still unwritten when it is read.
  const int d = state_.rec.strange2;
  for (int n = 0; n < kPassSamples; ++n)
    slot[n] = static_cast<std::int16_t>(ClampSample(slot[n + d] - slot[n]));
}

void MelkoRenderer::FlangerPass() {
  auto& slot = state_.passArea;
  for (int i = 2; i <= kMelkoLastSlot; ++i) {
    // h is i·65339/65536 rounded, about 0.997·i. For example, i = 1000 gives 997, so slot[996]
    // becomes the mean of slot[997] and slot[1000].
    const auto h = static_cast<int>((65339u * static_cast<std::uint32_t>(i) + 32768u) >> 16);
    slot[h - 1] = static_cast<std::int16_t>((slot[h] + slot[i]) >> 1);
  }
}

}  // namespace vortsg
