#include "controls/slider_range.h"

#include <gtest/gtest.h>

#include "mode_fixture.h"

namespace vortsg {
namespace {

using SliderRangeTest = StartUpModeTest;

// As the value labels show them, with the separator the window uses.
TEST_F(SliderRangeTest, EachSliderFromItsRow) {
  const struct {
    const SliderRow& row;
    SliderRange want;
  } cases[] = {
      {sliders::kStartFilterFreq, {"0", "0.01", "1"}},
      // The label writes a value this small with an exponent.
      {sliders::kResonanceFine, {"0", "1E-5", "0.01"}},
      {sliders::kLoopEnvelopeFall, {"0", "0.001", "3"}},
      {sliders::kVolume, {"0", "0.001", "3"}},
      {sliders::kEchoFeedback, {"0", "0.001", "1"}},
      {sliders::kNoteHold, {"000", "001", "9C4"}},
      {sliders::kNoteRelease, {"000", "001", "9C4"}},
  };
  for (const auto& c : cases) {
    const SliderRange got = sliderRange(c.row);
    EXPECT_EQ(got.lowest, c.want.lowest);
    EXPECT_EQ(got.step, c.want.step);
    EXPECT_EQ(got.highest, c.want.highest);
  }
  EXPECT_EQ(sliderRange(sliders::kVolume, ",").step, "0,001");
}

}  // namespace
}  // namespace vortsg
