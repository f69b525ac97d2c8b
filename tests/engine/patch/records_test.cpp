/*
 * Tests converting between the working VORT record and the MELKO file record. FillMELKOStruct
 * writes the working fields and the envelope positions into the MELKO layout, and FillVORTStruct
 * reads them back together with the envelope. A round trip keeps chars, notes, step flags and
 * envelope exactly, but doubles come back at single precision.
 */
#include "patch/records.h"

#include <gtest/gtest.h>

#include <cstring>

#include "mode_fixture.h"
#include "support/record_compare.h"

namespace vortsg {
namespace {

using RecordsTest = StartUpModeTest;

// Each step gets a distinct note, -1000 * i + 7, which gives -993 at step 1, plus distinct flag
// bytes, so a shifted or swapped step would show.
TVORTStruct sampleWorkingRecord() {
  TVORTStruct r{};
  r.fVal0 = 0.1;
  r.fVal1 = 0.2;
  r.fVal2 = 0.3;
  r.fVal3 = 0.4;
  r.fVal4 = 1.5;
  r.fVal5 = 2.5;
  r.fVal6 = 0.7;
  r.cVal0 = 4;
  r.cVal1 = 9;
  r.cVal2 = 77;
  for (int i = 0; i < kSteps; ++i) {
    r.notes[i] = static_cast<std::int16_t>(-1000 * i + 7);
    r.stepA[i] = static_cast<std::uint8_t>(i * 17);
    r.stepP[i] = static_cast<std::uint8_t>(255 - i);
  }
  return r;
}

// 0.1 passes through a float: in start-up mode it returns as the float nearest 0.1, and under
// TruncatingSingle as the float just below it. 1.5 is exact in both modes.
TEST_F(RecordsTest, RoundTripKeepsEverythingButTheDoublePrecision) {
  const struct {
    NumericMode mode;
    double tenth;
  } cases[] = {
      {NumericMode::StartUp, 0.100000001490116119384765625},
      {NumericMode::TruncatingSingle, 0.0999999940395355224609375},
  };
  for (const auto& c : cases) {
    setNumericMode(c.mode);
    const TVORTStruct working = sampleWorkingRecord();
    TMELKOStruct melko{};
    FillMELKOStruct(working, EnvelopePositions{3000, 12}, melko);
    TVORTStruct back{};
    EnvelopePositions envelope;
    FillVORTStruct(melko, back, envelope);
    EXPECT_EQ(back.fVal0, c.tenth);
    EXPECT_EQ(back.fVal4, 1.5);
    EXPECT_EQ(back.cVal0, 4);
    EXPECT_EQ(back.cVal1, 9);
    EXPECT_EQ(back.cVal2, 77);
    // Starts from back and copies the working record's notes and flags into it, so any notes or
    // flags that did not survive exactly show up as the first difference.
    TVORTStruct notesAndFlags = back;  // the working record's notes and flags
    std::memcpy(notesAndFlags.notes, working.notes, sizeof working.notes);
    std::memcpy(notesAndFlags.stepA, working.stepA, sizeof working.stepA);
    std::memcpy(notesAndFlags.stepP, working.stepP, sizeof working.stepP);
    EXPECT_EQ(test::firstDifference(back, notesAndFlags), "") << "notes and flags bit for bit";
    EXPECT_EQ(envelope.NoteHoldPos, 3000);
    EXPECT_EQ(envelope.NoteReleasePos, 12);
  }
}

TEST_F(RecordsTest, FillMelkoPutsFieldsWhereTheFileLayoutWantsThem) {
  const TVORTStruct working = sampleWorkingRecord();
  TMELKOStruct melko{};
  melko.cVal2 = 5;
  melko.flanger = 0x0102;
  melko.strange2 = 9;
  FillMELKOStruct(working, EnvelopePositions{2500, 1}, melko);
  // Byte offsets of the MELKO layout: fVal1 at 0, fVal0 at 8, MELKO cVal2 at 30, cVal3 at 31,
  // flanger at 32 and 33, strange2 at 34, and the two envelope positions little-endian from 35.
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&melko);
  float f;
  std::memcpy(&f, bytes + 0, 4);
  EXPECT_EQ(f, 0.2f) << "fVal1 first";
  std::memcpy(&f, bytes + 8, 4);
  EXPECT_EQ(f, 0.1f) << "fVal0 at offset 8";
  EXPECT_EQ(bytes[30], 5) << "MELKO cVal2 is carried, not filled";
  EXPECT_EQ(bytes[31], 77) << "working cVal2 lands in MELKO cVal3";
  EXPECT_EQ(bytes[32] | bytes[33] << 8, 0x0102) << "flanger untouched";
  EXPECT_EQ(bytes[34], 9) << "strange2 untouched";
  EXPECT_EQ(bytes[35] | bytes[36] << 8, 2500);
  EXPECT_EQ(bytes[37] | bytes[38] << 8, 1);
  // Notes are two bytes each, little-endian, starting at offset 39, so notes[1] = -1000 * 1 + 7 =
  // -993 sits at offsets 41 and 42.
  EXPECT_EQ(static_cast<std::int16_t>(bytes[39 + 2] | bytes[40 + 2] << 8), -993);
}

// A zeroed record and envelope give a zeroed MELKO record, so the conversion adds no constant or
// flag of its own.
TEST_F(RecordsTest, ZeroRecordStaysZero) {
  const TVORTStruct zero{};
  TMELKOStruct melko{};
  FillMELKOStruct(zero, EnvelopePositions{}, melko);
  const TMELKOStruct expected{};
  EXPECT_EQ(test::firstDifference(melko, expected), "");
}

}  // namespace
}  // namespace vortsg
