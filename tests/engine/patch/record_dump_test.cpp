/*
 * Tests the text dumps of the two record kinds. Each dump is a header line followed by
 * tab-indented "label: value" lines ending in CR LF, with blank lines between field groups. Floats
 * print in a short form that depends on the numeric mode in force and use the caller's decimal
 * separator.
 */
#include "patch/record_dump.h"

#include <gtest/gtest.h>

#include "mode_fixture.h"

namespace vortsg {
namespace {

using RecordDumpTest = StartUpModeTest;

TEST_F(RecordDumpTest, VortDumpOfTheStartUpRecord) {
  EXPECT_EQ(DumpVORTStruct(TVORTStruct{}),
            "Dumping VORT struct:\r\n"
            "\tfVal0: 0\r\n\tfVal1: 0\r\n\tfVal2: 0\r\n\tfVal3: 0\r\n\tfVal4: 0\r\n\r\n"
            "\tcVal0: 0\r\n\tcVal1: 0\r\n\r\n"
            "\tfVal5: 0\r\n\tfVal6: 0\r\n\r\n"
            "\tcVal2: 0\r\n\r\n");
}

// Very small and very large values switch to exponent form with a capital E and no plus sign:
// 0.00005 prints as 5E-5, and 123456789 as 1.2345679E8, rounded to eight significant digits.
TEST_F(RecordDumpTest, VortDumpShowsEachFieldUnderItsLabel) {
  TVORTStruct r{};
  r.fVal0 = 0.33;
  r.fVal1 = 1.01;
  r.fVal2 = 0.00005;
  r.fVal3 = 123456789;
  r.fVal4 = 3;
  r.cVal0 = 4;
  r.cVal1 = 255;
  r.fVal5 = -0.5;
  r.fVal6 = 0.999;
  r.cVal2 = 200;
  EXPECT_EQ(DumpVORTStruct(r),
            "Dumping VORT struct:\r\n"
            "\tfVal0: 0.33\r\n\tfVal1: 1.01\r\n\tfVal2: 5E-5\r\n\tfVal3: 1.2345679E8\r\n"
            "\tfVal4: 3\r\n\r\n"
            "\tcVal0: 4\r\n\tcVal1: 255\r\n\r\n"
            "\tfVal5: -0.5\r\n\tfVal6: 0.999\r\n\r\n"
            "\tcVal2: 200\r\n\r\n");
}

TEST_F(RecordDumpTest, MelkoDumpReadsTheFloatsInLabelOrderNotFileOrder) {
  TMELKOStruct r{};
  r.fVal1 = 0.33f;
  r.fVal3 = 0.25f;
  r.fVal0 = 1.0f;
  r.fVal2 = 0.5f;
  r.fVal4 = 2.0f;
  r.fVal5 = 3.0f;
  r.fVal6 = 0.125f;
  r.cVal0 = 1;
  r.cVal1 = 2;
  r.cVal2 = 3;
  r.cVal3 = 250;
  r.flanger = 1;
  r.noteHold = 99;
  // 0.33f prints as 0.33000001 because the float's exact value is shown, not the decimal it was
  // set from. The dump ends after cVal3 with no blank line, and flanger and noteHold are set but
  // never printed.
  const std::string expected =
      "Dumping MELKO struct:\r\n"
      "\tfVal0: 1\r\n\tfVal1: 0.33000001\r\n\tfVal2: 0.5\r\n\tfVal3: 0.25\r\n"
      "\tfVal4: 2\r\n\tfVal5: 3\r\n\tfVal6: 0.125\r\n\r\n"
      "\tcVal0: 1\r\n\tcVal1: 2\r\n\tcVal2: 3\r\n\tcVal3: 250\r\n";
  EXPECT_EQ(DumpMELKOStruct(r), expected);
}

TEST_F(RecordDumpTest, DigitsFollowTheNumericMode) {
  TVORTStruct r{};
  r.fVal0 = 0.5;
  // Under TruncatingSingle the same 0.5 prints as 0.49999999, so the digits depend on the mode set
  // when the dump is made.
  setNumericMode(NumericMode::TruncatingSingle);
  EXPECT_NE(DumpVORTStruct(r).find("\tfVal0: 0.49999999\r\n"), std::string::npos);
}

TEST_F(RecordDumpTest, FloatsTakeTheGivenSeparator) {
  TVORTStruct v{};
  v.fVal6 = 0.125;
  TMELKOStruct m{};
  m.fVal0 = 0.5F;
  EXPECT_NE(DumpVORTStruct(v, ",").find("\tfVal6: 0,125\r\n"), std::string::npos);
  EXPECT_NE(DumpMELKOStruct(m, ",").find("\tfVal0: 0,5\r\n"), std::string::npos);
  // With a comma separator no '.' appears anywhere, so no label or fixed text contains a dot and
  // every float takes the given separator.
  EXPECT_EQ(DumpVORTStruct(v, ",").find('.'), std::string::npos);
}

}  // namespace
}  // namespace vortsg
