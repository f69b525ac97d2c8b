/*
 * Builds fixed test records: each starts value-initialized, so every field left unset is zero,
 * then chosen fields are set and each of the kSteps steps gets a note.
 */
#include "support/record_builders.h"

namespace vortsg::test {
namespace {

// Step i gets 533 + 40 * i, so step 0 is 533 and step 1 is 573; the template fills the notes array
// of either record type.
template <typename Record>
void setRisingNotes(Record& r) {
  for (int i = 0; i < kSteps; ++i) r.notes[i] = static_cast<std::int16_t>(533 + 40 * i);
}

}  // namespace

TVORTStruct sawVortRecord() {
  TVORTStruct r{};
  r.fVal0 = 0.5;
  r.fVal1 = 0.1;
  r.fVal2 = 0.999;
  r.fVal3 = 0.05;
  r.fVal4 = 1.0;
  r.fVal5 = 1.0;
  r.fVal6 = 0.0;
  r.cVal0 = 1;
  setRisingNotes(r);
  return r;
}

TVORTStruct fadingVortRecord() {
  TVORTStruct r{};
  r.fVal0 = 0.5;
  r.fVal1 = 0.1;
  r.fVal2 = 0.9995;
  r.fVal3 = 0.02;
  r.fVal4 = 0.3;
  r.fVal5 = 0.8;
  r.fVal6 = 0.3;
  r.cVal0 = 1;
  r.cVal1 = 1;
  // The notes climb by 37 instead of 40: 533, 570, 607 and so on.
  for (int i = 0; i < kSteps; ++i) r.notes[i] = static_cast<std::int16_t>(533 + 37 * i);
  return r;
}

TMELKOStruct sawMelkoRecord() {
  TMELKOStruct r{};
  r.fVal0 = 0.5f;
  r.fVal1 = 0.1f;
  r.fVal2 = 0.999f;
  r.fVal3 = 0.05f;
  r.fVal4 = 1.0f;
  r.fVal5 = 0.25f;
  r.fVal6 = 0.0f;
  r.cVal0 = 0;
  r.noteHold = 3600;
  setRisingNotes(r);
  return r;
}

TVORTStruct shapedVortRecord() {
  TVORTStruct r{};
  r.fVal0 = 0.5;
  r.fVal1 = 0.1;
  r.fVal2 = 0.9995;
  r.fVal3 = 0.01;
  r.fVal4 = 0.99;
  r.fVal5 = 0.7;
  r.cVal0 = 2;
  for (int i = 0; i < kSteps; ++i) r.notes[i] = 400;
  return r;
}

}  // namespace vortsg::test
