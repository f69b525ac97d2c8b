/*
 * Tests the sound primitives on fixed inputs: the random generator and noise samples from the zero
 * state, the symmetric sample clamp, the echo pass over one pass area, and the fixed bytes of the
 * WAV header.
 */
#include "sound/primitives.h"

#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <vector>

#include "mode_fixture.h"
#include "support/files.h"

namespace vortsg {
namespace {

using PrimitivesTest = StartUpModeTest;

TEST(RandomTest, SequenceFromTheZeroState) {
  RngState st;
  EXPECT_EQ(RandomNext(st), 0xC76CC60Du);
  EXPECT_EQ(st, (RngState{0x0C2D44A4u, 0xEEE18133u, 0xC76CC60Du}));
  EXPECT_EQ(RandomNext(st), 0xCB81C2C3u);
}

// Each NoiseSample consumes exactly one RandomNext, so two samples leave the state of two draws.
TEST(RandomTest, NoiseDrawsOneRandomEachFromTheZeroState) {
  RngState st;
  EXPECT_EQ(NoiseSample(st), -7522);
  EXPECT_EQ(NoiseSample(st), 23871);
  RngState twice;
  RandomNext(twice);
  RandomNext(twice);
  EXPECT_EQ(st, twice);
}

TEST(RandomTest, NoiseStaysInItsRange) {
  RngState st;
  for (int i = 0; i < 200000; ++i) {
    const std::int32_t n = NoiseSample(st);
    ASSERT_GE(n, -32000);
    ASSERT_LE(n, 32000);
  }
}

// The clamp is ±32767, so -32768 and both int32 extremes map inside it.
TEST(ClampTest, BoundsAreSymmetric) {
  const std::array<std::array<std::int32_t, 2>, 7> cases{{{-32768, -32767},
                                                          {40000, 32767},
                                                          {32767, 32767},
                                                          {-32767, -32767},
                                                          {0, 0},
                                                          {INT32_MIN, -32767},
                                                          {INT32_MAX, 32767}}};
  for (const auto& [in, out] : cases) EXPECT_EQ(ClampSample(in), out) << in;
}

class EchoTest : public StartUpModeTest {
 protected:
  std::vector<std::int16_t> area = std::vector<std::int16_t>(kPassSamples, 0);
};

TEST_F(EchoTest, ZeroFactorLeavesThePassAlone) {
  for (int k = 0; k < kPassSamples; ++k) area[k] = static_cast<std::int16_t>(k * 7 % 65535 - 32767);
  const auto before = area;
  EchoPass(area, Real(0.0));
  EXPECT_EQ(area, before);
}

// Slot k echoes slot k+45877 for k < 10590 and slot k-10587 otherwise, reading slots already
// updated. So 45880 feeds 3, 3 feeds 10590, and so on, each halved.
TEST_F(EchoTest, RepeatsWithFeedbackEvery10587Samples) {
  area[45880] = 1000;
  EchoPass(area, Real(0.5));
  EXPECT_EQ(area[3], 500) << "wraps from the end of the pass";
  EXPECT_EQ(area[10590], 250);
  EXPECT_EQ(area[21177], 125);
  EXPECT_EQ(area[31764], 62);
  EXPECT_EQ(area[42351], 31);
  EXPECT_EQ(area[45880], 1000) << "the source itself takes its echo from an empty slot";
  int nonZero = 0;
  for (auto s : area) nonZero += s != 0;
  // Slot 52938 reads slot 42351's 31, and half of that is 15.5, rounded in StartUp mode.
  EXPECT_EQ(area[52938], 16) << "15.5 rounds to even";
  EXPECT_EQ(area[56467], 500) << "the source's own echo, late in the pass";
  // The eight are slot 45880 and seven echoes of it.
  EXPECT_EQ(nonZero, 8);
}

TEST_F(EchoTest, HugeFactorsWrapTheSumBeforeClamping) {
  area[45877] = 1;
  area[0] = 100;
  // Slot 45877 echoes into slot 0; the sum is added as unsigned 32-bit values.
  EchoPass(area, Real(2147483647.0));
  EXPECT_EQ(area[0], -32767) << "100 + 2147483647 wraps to a negative sum";
}

TEST_F(EchoTest, OutOfRangeEchoIsAnError) {
  // 30000 × 1e6 = 3e10 is outside int32 and surfaces as a FloatError.
  area[45877] = 30000;
  EXPECT_THROW(EchoPass(area, Real(1e6)), FloatError);
}

TEST(WavHeaderTest, FixedFieldsOfThePcmFormat) {
  const std::uint8_t expected[] = {'R', 'I', 'F', 'F', 0,   0,   0,   0,   'W', 'A', 'V',
                                   'E', 'f', 'm', 't', ' ', 16,  0,   0,   0,   1,   0,
                                   1,   0,   0,   125, 0,   0,   0,   250, 0,   0,   2,
                                   0,   16,  0,   'd', 'a', 't', 'a', 0,   0,   0,   0};
  EXPECT_EQ(test::Bytes(kWavHeader, kWavHeader + kHeaderBytes),
            test::Bytes(std::begin(expected), std::end(expected)));
}

}  // namespace
}  // namespace vortsg
