/*
 * Fills zeroed records with fixed filter values and notes rising by 37 from 533 at each step. The
 * largest VORT image is rendered lazily on first use and then shared.
 */
#include "bench_records.h"

#include "sound/vort_renderer.h"

namespace vortsg::bench {

TVORTStruct vortRecord(std::uint8_t wave, std::uint8_t strange, int passes) {
  TVORTStruct r{};
  r.fVal0 = 0.5;
  r.fVal1 = 0.1;
  r.fVal2 = 0.9995;
  r.fVal3 = 0.02;
  r.fVal4 = 0.99;
  r.fVal5 = 0.8;
  r.fVal6 = 0.3;
  r.cVal0 = wave;
  // cVal1 holds passes minus one, so 1 to 256 passes fit the byte.
  r.cVal1 = static_cast<std::uint8_t>(passes - 1);
  r.cVal2 = strange;
  for (int i = 0; i < kSteps; ++i) r.notes[i] = static_cast<std::int16_t>(533 + 37 * i);
  r.stepP[5] = 1;
  return r;
}

TMELKOStruct melkoRecord(std::uint8_t wave, int passes) {
  TMELKOStruct r{};
  r.fVal0 = 0.5f;
  r.fVal1 = 0.1f;
  r.fVal2 = 0.9995f;
  r.fVal3 = 0.02f;
  r.fVal4 = 0.99f;
  r.fVal5 = 0.8f;
  r.fVal6 = 0.3f;
  r.cVal0 = wave;
  r.cVal1 = static_cast<std::uint8_t>(passes - 1);
  r.cVal3 = 9;
  r.noteHold = 1500;
  r.noteRelease = 1000;
  r.flanger = 1;
  r.strange2 = 4;
  for (int i = 0; i < kSteps; ++i) r.notes[i] = static_cast<std::int16_t>(533 + 37 * i);
  return r;
}

const std::vector<std::uint8_t>& largestImage() {
  // A function-local static runs the render only on the first call.
  static const std::vector<std::uint8_t> image = [] {
    VortRenderer renderer;
    std::vector<std::uint8_t> bytes(kRenderBufferBytes);
    // The buffer is sized for the largest render, then cut to the byte count render returns.
    bytes.resize(static_cast<std::size_t>(renderer.render(vortRecord(1, 0, kMaxPasses), bytes)));
    return bytes;
  }();
  return image;
}

}  // namespace vortsg::bench
