/*
 * Checks firstDifference with GoogleTest: every byte of both record types falls in a named field,
 * the message names the first listed differing field with both values, and bits rather than
 * numeric equality decide.
 */
#include "support/record_compare.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace vortsg::test {
namespace {

// Every byte belongs to a named field, so the comparison is as strict as
// comparing the bytes.
template <typename Record>
void expectEveryByteNamed() {
  const Record zero{};
  for (std::size_t i = 0; i < sizeof(Record); ++i) {
    Record changed{};
    // Only byte i is changed, so the message must name a listed field; "outside" would mean the
    // field list misses that byte.
    reinterpret_cast<std::uint8_t*>(&changed)[i] = 0x80;
    const std::string difference = firstDifference(changed, zero);
    EXPECT_NE(difference, "") << "byte " << i;
    EXPECT_EQ(difference.find("outside"), std::string::npos) << "byte " << i;
  }
}

TEST(RecordCompareTest, EveryByteBelongsToANamedField) {
  expectEveryByteNamed<TVORTStruct>();
  expectEveryByteNamed<TMELKOStruct>();
}

TEST(RecordCompareTest, NamesTheFirstDifferingFieldWithBothValues) {
  TVORTStruct expected{};
  expected.fVal0 = 0.12;
  TVORTStruct actual = expected;
  EXPECT_EQ(firstDifference(actual, expected), "");
  actual.notes[3] = -5;
  // stepP[0] differs too, but notes comes earlier in the list, so notes[3] is the one named.
  actual.stepP[0] = 2;
  EXPECT_EQ(firstDifference(actual, expected), "notes[3]: -5, expected 0");
  // fVal4 is listed before notes, so it now takes over the message.
  actual.fVal4 = 0.5;
  EXPECT_EQ(firstDifference(actual, expected),
            "fVal4: 0.5 (0x3fe0000000000000), expected 0 (0x0000000000000000)");

  TMELKOStruct melko{};
  TMELKOStruct changed = melko;
  changed.noteRelease = 700;
  EXPECT_EQ(firstDifference(changed, melko), "noteRelease: 700, expected 0");
  changed.fVal0 = 1.0f;
  EXPECT_EQ(firstDifference(changed, melko), "fVal0: 1 (0x3f800000), expected 0 (0x00000000)");
}

TEST(RecordCompareTest, ComparesBitsNotValues) {
  TVORTStruct a{};
  TVORTStruct b{};
  // -0.0 equals 0.0 as a number but differs in its sign bit.
  a.fVal5 = -0.0;
  EXPECT_NE(firstDifference(a, b), "") << "signed zeros differ";
  a.fVal5 = std::numeric_limits<double>::quiet_NaN();
  b.fVal5 = a.fVal5;
  EXPECT_EQ(firstDifference(a, b), "") << "the same NaN bits are the same";
}

}  // namespace
}  // namespace vortsg::test
