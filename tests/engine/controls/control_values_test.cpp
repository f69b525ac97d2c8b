/*
 * Tests the functions that turn slider positions into stored values and label texts, first in the
 * start-up arithmetic and then after a switch to truncating single precision. Each test sets the
 * mode it needs, and the fixture puts the start-up mode back before and after each test, because
 * the mode setNumericMode sets outlasts a test. Limits come from the slider table, so the expected
 * values follow its maxima.
 */
#include "controls/control_values.h"

#include <gtest/gtest.h>

#include "controls/slider_table.h"
#include "numeric_mode.h"

namespace vortsg {
namespace {

// The slider maxima are read from the slider table. The cases below imply a coarse maximum of 100,
// a fine maximum of 1000, and 3000 for the loop and volume sliders.
constexpr int kCoarseMax = sliders::kStartFilterFreq.max;
constexpr int kFineMax = sliders::kStartFilterFreqFine.max;
constexpr int kLoopMax = sliders::kLoopEnvelopeFall.max;
constexpr int kVolumeMax = sliders::kVolume.max;
constexpr int kEchoMax = sliders::kEchoFeedback.max;

class ControlValuesTest : public testing::Test {
 protected:
  void SetUp() override { setNumericMode(NumericMode::StartUp); }
  void TearDown() override { setNumericMode(NumericMode::StartUp); }
};

// The label shows coarse plus fine. For example, 37 gives 0.37 and fine 5 gives 0.00005, so the
// label reads "0.37005". Small values use the "1E-5" form, while 0.0001 prints plainly.
TEST_F(ControlValuesTest, FilterLabelsShowCoarsePlusFine) {
  const struct {
    int coarse, fine;
    const char* label;
  } cases[] = {
      {kCoarseMax, kFineMax, "1.01"},
      {0, 1, "1E-5"},
      {0, 10, "0.0001"},
      {0, 15, "0.00015"},
      {0, 0, "0"},
      {37, 0, "0.37"},
      {37, 5, "0.37005"},
      {1, 999, "0.01999"},
  };
  for (const auto& c : cases) {
    const double coarse = coarseFilterValue(c.coarse, kCoarseMax);
    const double fine = fineFilterOffset(c.fine, kFineMax);
    EXPECT_EQ(filterLabel(coarse, fine), c.label) << c.coarse << " + " << c.fine;
  }
}

// Each value is the double nearest position divided by maximum; 1/100 must compare equal to the
// literal 0.01.
TEST_F(ControlValuesTest, StoredValuesAreTheQuotientsRoundedToDouble) {
  EXPECT_EQ(coarseFilterValue(kCoarseMax, kCoarseMax), 1.0);
  EXPECT_EQ(coarseFilterValue(1, kCoarseMax), 0.01);
  EXPECT_EQ(fineFilterOffset(kFineMax, kFineMax), 0.01);
  EXPECT_EQ(fineFilterOffset(1, kFineMax), 1e-5);
  EXPECT_EQ(echoFeedback(1, kEchoMax), 0.001);
  EXPECT_EQ(echoFeedback(kEchoMax, kEchoMax), 1.0);
}

// Value is three times position over maximum; labels drop trailing zeros, so 3000 shows "3".
TEST_F(ControlValuesTest, LoopEnvelopeAndVolumeRunFromZeroToThree) {
  const struct {
    int position;
    double value;
    const char* label;
  } cases[] = {{0, 0.0, "0"}, {1, 0.001, "0.001"}, {1500, 1.5, "1.5"}, {3000, 3.0, "3"}};
  for (const auto& c : cases) {
    EXPECT_EQ(loopEnvelopeFall(c.position, kLoopMax), c.value) << c.position;
    EXPECT_EQ(valueLabel(loopEnvelopeFall(c.position, kLoopMax)), c.label) << c.position;
    EXPECT_EQ(volumeValue(c.position, kVolumeMax), c.value) << c.position;
    EXPECT_EQ(valueLabel(volumeValue(c.position, kVolumeMax)), c.label) << c.position;
  }
}

// 2/3 is rounded to "0.66667"; 5e-5 switches to the exponent form.
TEST_F(ControlValuesTest, ValueLabelsKeepFiveDigits) {
  EXPECT_EQ(valueLabel(echoFeedback(333, kEchoMax)), "0.333");
  EXPECT_EQ(valueLabel(2.0 / 3.0), "0.66667");
  EXPECT_EQ(valueLabel(5e-5), "5E-5");
}

// After a MELKO render every quotient and sum is cut toward zero to single
// precision before it is stored or shown.
TEST_F(ControlValuesTest, TruncatingModeCutsQuotientsAndSumsToSingle) {
  setNumericMode(NumericMode::TruncatingSingle);
  // 1/100 cut toward zero to single lands below 0.01, while 50/100 is exact.
  EXPECT_EQ(coarseFilterValue(1, kCoarseMax), 0.0099999997764825820922851562);
  EXPECT_EQ(coarseFilterValue(50, kCoarseMax), 0.5);
  EXPECT_EQ(fineFilterOffset(1, kFineMax), 0x1.4f8b56p-17);
  EXPECT_EQ(loopEnvelopeFall(1, kLoopMax), 0x1.0624dcp-10);
  // An exact 0.5 with a zero fine offset still reads 0.49999999 in this mode.
  EXPECT_EQ(filterLabel(0.5, 0.0), "0.49999999");
  // The sum is cut to 24 bits before it is formatted; a sum rounded to a
  // double would read 0.50000999.
  EXPECT_EQ(filterLabel(coarseFilterValue(50, kCoarseMax), fineFilterOffset(1, kFineMax)),
            "0.50000992");
}

TEST_F(ControlValuesTest, VolumeFormsTheIntegerProductFirst) {
  setNumericMode(NumericMode::TruncatingSingle);
  // 3 * 5 / 3000 is one truncated quotient; (5 / 3000) * 3 truncates twice.
  EXPECT_EQ(volumeValue(5, kVolumeMax), 0x1.47ae14p-8);
  // The loop envelope takes the two-step path and comes out two units lower in the last hex digits
  // than volume.
  EXPECT_EQ(loopEnvelopeFall(5, kLoopMax), 0x1.47ae12p-8);
}

// Indexes 0 to 7 give the bits 1 to 128, while -1 and 8 both give 0.
TEST(WaveTypeTest, OneShiftedByTheItemIndex) {
  const struct {
    int index;
    std::uint8_t value;
  } cases[] = {{-1, 0}, {0, 1}, {1, 2}, {2, 4}, {7, 128}, {8, 0}};
  for (const auto& c : cases) EXPECT_EQ(waveTypeValue(c.index), c.value) << c.index;
}

}  // namespace
}  // namespace vortsg
