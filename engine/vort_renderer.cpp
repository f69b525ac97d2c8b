/*
 * Renders a VORT record step by step into state_.passArea, with all progress kept in state_ across
 * calls. render hands off to runRenderFrame, and startNote loads a step's filter values and pitch.
 * renderStep picks a renderStepAs instance by cVal0 (2 shaped, 4 noise, otherwise saw) and by
 * whether cVal2 is non-zero. Each instance writes kStepSamples samples, advancing phase and
 * sampleIndex.
 */
#include "vort_renderer.h"

#include "shape.h"

namespace vortsg {
namespace {

constexpr double kRatio2 = 1.02;  // phase2 runs at 1.02 times the pitch
constexpr int kGlideSamples = 1764;
constexpr long double kRamp = 3529.0L;
constexpr long double kAccent = 4.0L;

}  // namespace

std::int32_t VortRenderer::render(const TVORTStruct& record, std::span<std::uint8_t> output) {
  return runRenderFrame(*this, record, output);
}

void VortRenderer::startNote(int s) {
  auto& st = state_;
  st.filter.prevOut = 0;
  st.phase = static_cast<std::int16_t>(0x8002);
  // The products are written back into st.rec, so a later call starts from the already scaled
  // fVal1 and fVal0. Each multiply is followed by checkFloatErrors.
  st.rec.fVal1 = static_cast<double>(onX87(st.rec.fVal1) * st.rec.fVal4);
  checkFloatErrors();
  st.filter.cutoffBase = st.rec.fVal1;
  st.rec.fVal0 = static_cast<double>(onX87(st.rec.fVal4) * st.rec.fVal0);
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

std::int32_t VortRenderer::shapedWave(bool strange) {
  auto& st = state_;
  const std::int32_t base = toIntUnchecked(Shape(st.phase));
  if (!strange) return base;
  const std::uint8_t c = st.rec.cVal2;
  // A cVal2 above 127 counts as 0. For example, sampleIndex 128, cVal2 1 and pitch 100 give t =
  // 12800 >> 7 = 100, which is not negated because n is odd, so phase2 becomes phase + 100.
  const std::uint64_t n = c <= 127 ? c : 0;
  std::uint64_t t =
      (static_cast<std::uint64_t>(st.sampleIndex) * n * static_cast<std::uint32_t>(st.pitch)) >> 7;
  auto t16 = static_cast<std::uint16_t>(t);
  if (n % 2 == 0) t16 = static_cast<std::uint16_t>(-t16);
  st.phase2 = static_cast<std::int16_t>(static_cast<std::uint16_t>(st.phase) + t16);
  return toIntUnchecked(Shape(st.phase2) + real(base));
}

void VortRenderer::renderStep(int step) {
  const std::uint8_t wave = state_.rec.cVal0;
  const bool strange = state_.rec.cVal2 != 0;
  if (wave == 2)
    strange ? renderStepAs<Wave::Shaped, true>(step) : renderStepAs<Wave::Shaped, false>(step);
  else if (wave == 4)
    strange ? renderStepAs<Wave::Noise, true>(step) : renderStepAs<Wave::Noise, false>(step);
  else
    strange ? renderStepAs<Wave::Saw, true>(step) : renderStepAs<Wave::Saw, false>(step);
}

template <VortRenderer::Wave W, bool Strange>
void VortRenderer::renderStepAs(int s) {
  auto& st = state_;
  // Step 0 never glides because it has no earlier note, and step 15 never fades because it has no
  // next step.
  const bool glide = s != 0 && st.rec.stepP[s] == 1;
  const bool fade = s < 15 && st.rec.stepP[s + 1] == 0;
  const std::int16_t fromNote = glide ? st.rec.notes[s - 1] : 0;
  const std::int16_t toNote = st.rec.notes[s];
  const long double volume = st.rec.fVal5;
  for (int j = 0; j < kStepSamples; ++j) {
    std::int32_t sample = st.phase;
    if constexpr (Strange) {
      const std::int32_t d = toIntUnchecked(real(st.pitch) * static_cast<long double>(kRatio2));
      st.phase2 = static_cast<std::int16_t>(static_cast<std::uint16_t>(st.phase2) +
                                            static_cast<std::uint16_t>(d));
      // For Shaped and Noise this sum is replaced below, but phase2 has already advanced.
      sample += st.phase2;
    }
    if constexpr (W == Wave::Shaped)
      sample = shapedWave(Strange);
    else if constexpr (W == Wave::Noise)
      sample = NoiseSample(st.rngState);
    if (glide) {
      // While j is below kGlideSamples, pitch moves linearly from fromNote toward toNote by
      // 2j/kRamp, reaching 3526/3529 of the way at j 1763. After that it is toNote exactly.
      if (j < kGlideSamples)
        st.pitch = toIntUnchecked((kRamp - real(2 * j)) / kRamp * real(fromNote) +
                                  real(2 * j) / kRamp * real(toNote));
      else
        st.pitch = static_cast<std::uint16_t>(toNote);
    }
    // Pitch is updated before this line, so the phase advance already uses the glided pitch. The
    // uint16 arithmetic wraps the phase modulo 65536.
    st.phase = static_cast<std::int16_t>(static_cast<std::uint16_t>(st.phase) +
                                         static_cast<std::uint16_t>(st.pitch));
    sample = toIntUnchecked(real(sample) * volume);
    if (sample == INT32_MIN) [[unlikely]]
      checkFloatErrors();
    sample = FilterStep(st.filter, sample);
    if (fade) sample = toIntUnchecked((1.0L - real(j) / kRamp) * real(sample));
    st.passArea[st.sampleIndex] = static_cast<std::int16_t>(ClampSample(sample));
    ++st.sampleIndex;
    checkFloatErrors();
  }
}

}  // namespace vortsg
