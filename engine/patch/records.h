#pragma once
// The two packed parameter records. Their byte layout in memory is exactly
// the layout of the patch files, so they are packed, little-endian, and every
// offset is checked below.
#include <bit>
#include <cstddef>
#include <cstdint>

namespace vortsg {

static_assert(std::endian::native == std::endian::little, "records are little-endian");

inline constexpr int kSteps = 16;

struct __attribute__((packed)) TVORTStruct {
  double fVal0;        // start filter freq
  double fVal1;        // filter freq base
  double fVal2;        // filter freq fall
  double fVal3;        // resonance
  std::uint8_t cVal0;  // wave type: 1 saw, 2 shaped, 4 noise
  std::uint8_t cVal1;  // loop iterations: cVal1 + 1 passes
  double fVal4;        // loop envelope fall
  double fVal5;        // volume
  double fVal6;        // echo feedback
  std::uint8_t cVal2;  // strange byte
  std::int16_t notes[kSteps];
  std::uint8_t stepA[kSteps];
  std::uint8_t stepP[kSteps];
};

struct __attribute__((packed)) TMELKOStruct {
  float fVal1;
  float fVal3;
  float fVal0;
  float fVal2;
  float fVal4;
  float fVal5;
  float fVal6;
  std::uint8_t cVal0;
  std::uint8_t cVal1;
  std::uint8_t cVal2;  // carried in patch files, read by nothing
  std::uint8_t cVal3;  // strange byte (the working cVal2)
  std::uint16_t flanger;
  std::uint8_t strange2;
  std::uint16_t noteHold;
  std::uint16_t noteRelease;
  std::int16_t notes[kSteps];
  std::uint8_t stepA[kSteps];
  std::uint8_t stepP[kSteps];
};

inline constexpr std::size_t kVortRecordSize = 123;
inline constexpr std::size_t kMelkoRecordSize = 103;

static_assert(sizeof(TVORTStruct) == kVortRecordSize);
static_assert(offsetof(TVORTStruct, cVal0) == 32);
static_assert(offsetof(TVORTStruct, cVal1) == 33);
static_assert(offsetof(TVORTStruct, fVal4) == 34);
static_assert(offsetof(TVORTStruct, fVal5) == 42);
static_assert(offsetof(TVORTStruct, fVal6) == 50);
static_assert(offsetof(TVORTStruct, cVal2) == 58);
static_assert(offsetof(TVORTStruct, notes) == 59);
static_assert(offsetof(TVORTStruct, stepA) == 91);
static_assert(offsetof(TVORTStruct, stepP) == 107);

static_assert(sizeof(TMELKOStruct) == kMelkoRecordSize);
static_assert(offsetof(TMELKOStruct, fVal1) == 0);
static_assert(offsetof(TMELKOStruct, fVal3) == 4);
static_assert(offsetof(TMELKOStruct, fVal0) == 8);
static_assert(offsetof(TMELKOStruct, fVal2) == 12);
static_assert(offsetof(TMELKOStruct, fVal4) == 16);
static_assert(offsetof(TMELKOStruct, fVal5) == 20);
static_assert(offsetof(TMELKOStruct, fVal6) == 24);
static_assert(offsetof(TMELKOStruct, cVal0) == 28);
static_assert(offsetof(TMELKOStruct, cVal3) == 31);
static_assert(offsetof(TMELKOStruct, flanger) == 32);
static_assert(offsetof(TMELKOStruct, strange2) == 34);
static_assert(offsetof(TMELKOStruct, noteHold) == 35);
static_assert(offsetof(TMELKOStruct, noteRelease) == 37);
static_assert(offsetof(TMELKOStruct, notes) == 39);
static_assert(offsetof(TMELKOStruct, stepA) == 71);
static_assert(offsetof(TMELKOStruct, stepP) == 87);

// fVal0..fVal3 of the working record by index, for the four filter sliders.
double filterValue(const TVORTStruct& record, int index);
void setFilterValue(TVORTStruct& record, int index, double value);

// Window-side envelope values that travel with the MELKO record.
struct EnvelopePositions {
  std::uint16_t NoteHoldPos = 0;
  std::uint16_t NoteReleasePos = 0;
};

// Working record -> MELKO record; the float conversions round as the current
// NumericMode says. MELKO cVal2, flanger and strange2 are left alone.
void FillMELKOStruct(const TVORTStruct& working, const EnvelopePositions& envelope,
                     TMELKOStruct& melko);

// MELKO record -> working record (exact widening), the reverse of the above.
void FillVORTStruct(const TMELKOStruct& melko, TVORTStruct& working, EnvelopePositions& envelope);

}  // namespace vortsg
