/*
 * Converts between the double-based VORT working record and the float-based MELKO record, and
 * reads or writes the four filter doubles by index. Going to MELKO narrows each double under the
 * current numeric mode, copies the bytes, moves working cVal2 to MELKO cVal3, and copies notes,
 * stepA and stepP as one raw 64-byte block. The envelope positions travel between the MELKO record
 * and EnvelopePositions. Going back widens each float exactly.
 */
#include "patch/records.h"

#include <cstddef>
#include <cstring>

#include "numeric_mode.h"

namespace vortsg {
namespace {

// The store rounds with the x87 rounding control, so the current mode decides.
float toSingle(double value) { return static_cast<float>(real(value)); }

// notes, stepA and stepP lie back to back in both records.
constexpr std::size_t kStepFieldsSize = 32 + 16 + 16;
// These checks guarantee one contiguous block. In VORT it runs from 59 to 123, and in MELKO from
// 39 to 103, in each case up to the record's end.
static_assert(offsetof(TVORTStruct, stepP) + 16 == offsetof(TVORTStruct, notes) + kStepFieldsSize);
static_assert(offsetof(TMELKOStruct, stepP) + 16 ==
              offsetof(TMELKOStruct, notes) + kStepFieldsSize);

// The copy works on bytes at fixed offsets instead of through the packed int16 members, which sit
// at odd offsets.
void copySteps(const TVORTStruct& from, TMELKOStruct& to) {
  std::memcpy(reinterpret_cast<unsigned char*>(&to) + offsetof(TMELKOStruct, notes),
              reinterpret_cast<const unsigned char*>(&from) + offsetof(TVORTStruct, notes),
              kStepFieldsSize);
}

void copySteps(const TMELKOStruct& from, TVORTStruct& to) {
  std::memcpy(reinterpret_cast<unsigned char*>(&to) + offsetof(TVORTStruct, notes),
              reinterpret_cast<const unsigned char*>(&from) + offsetof(TMELKOStruct, notes),
              kStepFieldsSize);
}

}  // namespace

// Any index other than 0, 1 or 2, including a negative one, reads fVal3.
double filterValue(const TVORTStruct& r, int index) {
  switch (index) {
    case 0:
      return r.fVal0;
    case 1:
      return r.fVal1;
    case 2:
      return r.fVal2;
    default:
      return r.fVal3;
  }
}

// As in filterValue, any other index writes fVal3.
void setFilterValue(TVORTStruct& r, int index, double value) {
  switch (index) {
    case 0:
      r.fVal0 = value;
      break;
    case 1:
      r.fVal1 = value;
      break;
    case 2:
      r.fVal2 = value;
      break;
    default:
      r.fVal3 = value;
  }
}

void FillMELKOStruct(const TVORTStruct& working, const EnvelopePositions& envelope,
                     TMELKOStruct& melko) {
  // Fields are assigned by name, so the different byte order of the MELKO floats is handled by the
  // compiler.
  melko.fVal0 = toSingle(working.fVal0);
  melko.fVal1 = toSingle(working.fVal1);
  melko.fVal2 = toSingle(working.fVal2);
  melko.fVal3 = toSingle(working.fVal3);
  melko.fVal4 = toSingle(working.fVal4);
  melko.fVal5 = toSingle(working.fVal5);
  melko.fVal6 = toSingle(working.fVal6);
  melko.cVal0 = working.cVal0;
  melko.cVal1 = working.cVal1;
  // Working cVal2 lands in MELKO cVal3, and MELKO cVal2 keeps whatever it held before.
  melko.cVal3 = working.cVal2;
  copySteps(working, melko);
  melko.noteHold = envelope.NoteHoldPos;
  melko.noteRelease = envelope.NoteReleasePos;
}

void FillVORTStruct(const TMELKOStruct& melko, TVORTStruct& working, EnvelopePositions& envelope) {
  // Float to double is exact, so no numeric mode is involved on this side.
  working.fVal0 = melko.fVal0;
  working.fVal1 = melko.fVal1;
  working.fVal2 = melko.fVal2;
  working.fVal3 = melko.fVal3;
  working.fVal4 = melko.fVal4;
  working.fVal5 = melko.fVal5;
  working.fVal6 = melko.fVal6;
  working.cVal0 = melko.cVal0;
  working.cVal1 = melko.cVal1;
  // MELKO cVal3 returns to working cVal2, mirroring FillMELKOStruct.
  working.cVal2 = melko.cVal3;
  copySteps(melko, working);
  envelope.NoteHoldPos = melko.noteHold;
  envelope.NoteReleasePos = melko.noteRelease;
}

}  // namespace vortsg
