// The figures of sounds made sample by sample, whose answers are known.
#include "random/sound_figures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <vector>

#include "sound/primitives.h"

namespace vortsg {
namespace {

constexpr double kRate = 32000.0;
constexpr std::size_t kPass = kPassSamples;

// An image of one pass whose samples the function gives, by time in seconds.
std::vector<std::uint8_t> imageOf(const std::function<double(double)>& sample,
                                  std::size_t n = kPass) {
  std::vector<std::uint8_t> image(kHeaderBytes);
  for (std::size_t i = 0; i < n; ++i) {
    const auto s = static_cast<std::int16_t>(std::lround(sample(static_cast<double>(i) / kRate)));
    image.push_back(static_cast<std::uint8_t>(s));
    image.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(s) >> 8));
  }
  return image;
}

double sine(double hz, double t) { return std::sin(2 * std::numbers::pi * hz * t); }

TEST(SoundFiguresTest, ADecayingToneEndsTonalAfterItsLength) {
  // 1 kHz from 16000 falling 30 dB in 0.35 s.
  const double tau = 0.35 / std::log(std::pow(10.0, 1.5));
  const SoundFigures f =
      figuresOf(imageOf([&](double t) { return 16000 * std::exp(-t / tau) * sine(1000, t); }));
  EXPECT_NEAR(f.lengthS, kPass / kRate, 1e-12);
  EXPECT_TRUE(f.endsBeforeItsEnd());
  EXPECT_NEAR(f.t30S, 0.35, 0.02);
  EXPECT_GT(f.clarity, 0.9);
  EXPECT_NEAR(f.centroidHz, 1000, 150);
  // The first 50 ms, over which the tone falls by a fifth of its level.
  const double meanSquare = tau / 0.1 * (1 - std::exp(-0.1 / tau)) * 16000.0 * 16000.0 / 2;
  EXPECT_NEAR(f.loudest50msDb, 10 * std::log10(meanSquare / (32768.0 * 32768.0)), 0.1);
  EXPECT_EQ(f.clipped, 0);
}

TEST(SoundFiguresTest, AToneRunningToTheEndIsCutOff) {
  const SoundFigures f = figuresOf(imageOf([](double t) { return 3000 * sine(440, t); }));
  EXPECT_TRUE(f.abruptEnd);
  EXPECT_FALSE(f.endsBeforeItsEnd());
  EXPECT_NEAR(f.loudest50msDb, 20 * std::log10(3000 / std::sqrt(2.0) / 32768), 0.05);
}

TEST(SoundFiguresTest, NoiseHasNoClearPitchAndFullScaleIsClipped) {
  std::uint32_t state = 1;
  const SoundFigures f = figuresOf(imageOf([&](double t) {
    state = state * 1664525u + 1013904223u;
    const double noise = static_cast<double>(state >> 16) - 32768.0;
    return t < 0.2 ? (t < 0.001 ? 32767.0 : 0.5 * noise) : 0.0;
  }));
  EXPECT_LT(f.clarity, SoundFigures::kNoisyBelow);
  EXPECT_TRUE(f.endsBeforeItsEnd());
  EXPECT_GT(f.clipped, 0);
}

TEST(SoundFiguresTest, BrightnessFollowsAGlide) {
  // An octave up (or down) over 0.3 s, faded out over 20 ms: two thirds of
  // an octave from the first third of the sound to the last.
  for (const double octaves : {1.0, -1.0}) {
    double phase = 0;
    const SoundFigures f = figuresOf(imageOf([&](double t) {
      phase += 2 * std::numbers::pi * 600 * std::exp2(octaves * std::min(t, 0.3) / 0.3) / kRate;
      return 8000 * std::clamp((0.32 - t) / 0.02, 0.0, 1.0) * std::sin(phase);
    }));
    EXPECT_NEAR(f.centroidTrendOctaves, 0.66 * octaves, 0.05) << octaves;
  }
}

TEST(SoundFiguresTest, SilenceHasNoLength) {
  const SoundFigures f = figuresOf(imageOf([](double) { return 10.0; }));
  EXPECT_TRUE(f.silent);
  EXPECT_FALSE(f.endsBeforeItsEnd());
}

}  // namespace
}  // namespace vortsg
