/*
 * Turns the main window's slider positions into record values and back, and puts drawn or moved
 * patches into the window's control model. positionOf and the per-slider value functions map
 * between positions and values; settingPosition and positionIn read a slider's position from a
 * record or from WindowSettings. setSliderByHand and the lambda in placedSettings give loadedModel
 * the position of each slider and run its handler under a scoped numeric mode. vortRecordOf,
 * melkoRecordOf and patchOf build records in the start-up mode.
 */
#include "random/window_settings.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "controls/control_values.h"
#include "controls/filter_split.h"
#include "controls/fine_offsets.h"
#include "controls/load_values.h"
#include "controls/model_load.h"
#include "numeric_mode.h"

namespace vortsg {
namespace {

// The nearest whole number of steps of size 1/perOne to a value, within
// 0..max; what is not a number counts as 0.
int positionOf(double value, int perOne, int max) {
  // The negated test also sends NaN, zero and negatives to 0.
  if (!(value > 0.0)) return 0;
  // Values at or past the top go to max before scaling. Below it, lround rounds halves away from
  // zero: 0.0125 at 1000 per one gives 13.
  if (value >= static_cast<double>(max) / perOne) return max;
  return static_cast<int>(std::lround(value * perOne));
}

constexpr int kPerOneOfValueSliders = 1000;  // fVal4, fVal5 and fVal6 move in 0.001 steps

}  // namespace

const NoteTable& gridNotes() { return gridNoteTable(); }

double filterValueAt(int units) {
  ScopedNumericMode startUp(NumericMode::StartUp);
  units = std::clamp(units, 0, kFilterUnitsMax);
  // With the header's factor of 1000, 2345 units split into coarse 2 and fine 345. At
  // kFilterUnitsMax the quotient is one past kCoarseFilterMax, so the cap leaves coarse at its
  // maximum and fine at kFineFilterMax.
  const int coarse = std::min(units / kFineFilterMax, kCoarseFilterMax);
  TVORTStruct r{};
  r.fVal0 = coarseFilterValue(coarse, kCoarseFilterMax);
  // Only the first offset is given; the other three start at zero, and only fVal0 of the result is
  // read.
  const std::array<double, 4> fine{
      fineFilterOffset(units - coarse * kFineFilterMax, kFineFilterMax)};
  return withFineOffsets(r, fine).fVal0;
}

int filterUnitsOf(double value) { return positionOf(value, kFilterUnitsPerOne, kFilterUnitsMax); }

double loopFallAt(int position) {
  ScopedNumericMode startUp(NumericMode::StartUp);
  return loopEnvelopeFall(std::clamp(position, 0, kLoopFallMax), kLoopFallMax);
}

double volumeAt(int position) {
  ScopedNumericMode startUp(NumericMode::StartUp);
  return volumeValue(std::clamp(position, 0, kVolumeMax), kVolumeMax);
}

double echoAt(int position) {
  ScopedNumericMode startUp(NumericMode::StartUp);
  return echoFeedback(std::clamp(position, 0, kEchoMax), kEchoMax);
}

int loopFallPositionOf(double value) {
  return positionOf(value, kPerOneOfValueSliders, kLoopFallMax);
}
int volumePositionOf(double value) { return positionOf(value, kPerOneOfValueSliders, kVolumeMax); }
int echoPositionOf(double value) { return positionOf(value, kPerOneOfValueSliders, kEchoMax); }

int settingPosition(const SliderRow& row, const TVORTStruct& record,
                    const EnvelopePositions& envelope) {
  // Filter rows share one value, so each of the pair reports its own part of the units. Envelope
  // positions are capped at kEnvelopeMax.
  switch (row.edits) {
    case SliderEdits::FilterCoarse:
    case SliderEdits::FilterFine: {
      const int units = filterUnitsOf(filterValue(record, row.filter));
      const int coarse = std::min(units / kFineFilterMax, kCoarseFilterMax);
      return row.edits == SliderEdits::FilterCoarse ? coarse : units - coarse * kFineFilterMax;
    }
    case SliderEdits::LoopEnvelopeFall:
      return loopFallPositionOf(record.fVal4);
    case SliderEdits::Volume:
      return volumePositionOf(record.fVal5);
    case SliderEdits::EchoFeedback:
      return echoPositionOf(record.fVal6);
    case SliderEdits::NoteHoldPos:
      return std::min<int>(envelope.NoteHoldPos, kEnvelopeMax);
    case SliderEdits::NoteReleasePos:
      return std::min<int>(envelope.NoteReleasePos, kEnvelopeMax);
  }
  // Reached only for an edits value that no case names.
  return 0;
}

int setSliderByHand(const SliderRow& row, const SliderValues& values, RecordValues from) {
  // This nearest position stays in use when no exact filter positions are found.
  int position = settingPosition(row, values.record, values.envelope);
  std::optional<NumericMode> arithmetic;
  if (row.edits == SliderEdits::FilterCoarse || row.edits == SliderEdits::FilterFine) {
    const SliderRow& coarse = filterSlider(row.filter, SliderEdits::FilterCoarse);
    const SliderRow& fine = filterSlider(row.filter, SliderEdits::FilterFine);
    const FilterPositions nearest{settingPosition(coarse, values.record, values.envelope),
                                  settingPosition(fine, values.record, values.envelope)};
    // Filter values are made by the coarse and fine pair together, so both nearest positions are
    // given as the starting point. If none make the value, arithmetic stays empty.
    if (const auto made = positionsMaking(filterValue(values.record, row.filter), nearest,
                                          coarse.max, fine.max, from)) {
      position =
          row.edits == SliderEdits::FilterCoarse ? made->positions.coarse : made->positions.fine;
      arithmetic = made->arithmetic;
    }
  } else {
    arithmetic = arithmeticMaking(row, position, editedValue(row, values), from);
  }
  // The handler runs inside this scope, so storeSliderPosition computes in the mode found, or in
  // StartUp when none was found.
  const ScopedNumericMode handler(arithmetic.value_or(NumericMode::StartUp));
  storeSliderPosition(row, position, values);
  return position;
}

ControlModel placedByHand(const ControlModel& current, const Patch& patch,
                          std::string_view separator) {
  const ProgramState drawn = parametersOf(current.parameters, patch);
  // The record is checked before loadedModel is called, so a throw leaves current untouched.
  checkRecordFitsTheWindow(drawn.working);
  return loadedModel(current, drawn, separator,
                     [](const SliderRow& row, int, const SliderValues& values, RecordValues from) {
                       return setSliderByHand(row, values, from);
                     });
}

int positionIn(const WindowSettings& s, const SliderRow& row) {
  // The filter split is computed for every row but read only by the two filter cases.
  const int units = std::clamp(s.filter[static_cast<std::size_t>(row.filter)], 0, kFilterUnitsMax);
  const int coarse = std::min(units / kFineFilterMax, kCoarseFilterMax);
  switch (row.edits) {
    case SliderEdits::FilterCoarse:
      return coarse;
    case SliderEdits::FilterFine:
      return units - coarse * kFineFilterMax;
    case SliderEdits::LoopEnvelopeFall:
      return std::clamp(s.loopFall, 0, row.max);
    case SliderEdits::Volume:
      return std::clamp(s.volume, 0, row.max);
    case SliderEdits::EchoFeedback:
      return std::clamp(s.echo, 0, row.max);
    case SliderEdits::NoteHoldPos:
      return std::clamp(s.noteHold, 0, row.max);
    case SliderEdits::NoteReleasePos:
      return std::clamp(s.noteRelease, 0, row.max);
  }
  return 0;
}

ControlModel placedSettings(const ControlModel& current, const WindowSettings& settings,
                            PatchKind kind, std::string_view separator) {
  const ProgramState drawn = parametersOf(current.parameters, patchOf(settings, kind));
  checkRecordFitsTheWindow(drawn.working);
  return loadedModel(
      current, drawn, separator,
      [&settings](const SliderRow& row, int, const SliderValues& values, RecordValues) {
        const int position = positionIn(settings, row);
        const ScopedNumericMode handler(NumericMode::StartUp);
        storeSliderPosition(row, position, values);
        return position;
      });
}

TVORTStruct vortRecordOf(const WindowSettings& s) {
  TVORTStruct r{};
  // Each *At function sets StartUp itself, so the record does not depend on the caller's mode.
  for (int k = 0; k < 4; ++k) setFilterValue(r, k, filterValueAt(s.filter[k]));
  r.fVal4 = loopFallAt(s.loopFall);
  r.fVal5 = volumeAt(s.volume);
  r.fVal6 = echoAt(s.echo);
  r.cVal0 = waveTypeValue(static_cast<int>(s.wave));
  r.cVal1 = s.loops;
  r.cVal2 = s.strange;
  // The copies take the record arrays' sizes.
  std::memcpy(r.notes, s.notes.data(), sizeof r.notes);
  std::memcpy(r.stepA, s.stepA.data(), sizeof r.stepA);
  std::memcpy(r.stepP, s.stepP.data(), sizeof r.stepP);
  return r;
}

TMELKOStruct melkoRecordOf(const WindowSettings& s) {
  ScopedNumericMode startUp(NumericMode::StartUp);
  TMELKOStruct m{};
  // Out-of-range positions are clamped before the narrowing to uint16, so negatives become 0.
  const EnvelopePositions envelope{
      static_cast<std::uint16_t>(std::clamp(s.noteHold, 0, kEnvelopeMax)),
      static_cast<std::uint16_t>(std::clamp(s.noteRelease, 0, kEnvelopeMax))};
  // The StartUp scope above also covers FillMELKOStruct.
  FillMELKOStruct(vortRecordOf(s), envelope, m);
  m.flanger = s.flanger ? 1 : 0;
  m.strange2 = s.strange2;
  return m;
}

Patch patchOf(const WindowSettings& s, PatchKind kind) {
  Patch p;
  p.kind = kind;
  // Only the member matching kind is filled; the other keeps its default.
  if (kind == PatchKind::Vort)
    p.vort = vortRecordOf(s);
  else
    p.melko = melkoRecordOf(s);
  return p;
}

}  // namespace vortsg
