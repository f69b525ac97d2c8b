#include "controls/slider_table.h"

#include <algorithm>

#include "controls/control_values.h"
#include "controls/filter_split.h"
#include "controls/load_values.h"
#include "numeric_mode.h"
#include "text/int_text.h"

namespace vortsg {
namespace {

int clamped(std::int64_t position, int max) {
  return static_cast<int>(std::clamp<std::int64_t>(position, 0, max));
}

// The positions near the plain split that make the loaded filter value as
// the file holds it, if there are any; the same for both sliders of a value,
// since the fine one leaves the record as it was. In the start-up mode.
std::optional<MadeFilterValue> positionsKeeping(int filter, double loaded, RecordValues from) {
  // Beyond the sliders' largest sum no positions make the value (and the
  // split's own arithmetic may fail there, which Load reports in its place).
  if (!(loaded >= 0 && loaded <= 2)) return std::nullopt;
  const SliderRow& coarse = filterSlider(filter, SliderEdits::FilterCoarse);
  const SliderRow& fine = filterSlider(filter, SliderEdits::FilterFine);
  // As the plain split goes when both sliders move.
  const int finePlace = clamped(finePosition(fine.max, fineOffsetOf(loaded)), fine.max);
  const double fineOffset = fineFilterOffset(finePlace, fine.max);
  const FilterPositions split{
      clamped(coarsePosition(coarse.max, coarsePartOf(loaded, fineOffset)), coarse.max), finePlace};
  return positionsMaking(loaded, split, coarse.max, fine.max, from);
}

// Load's own position for a slider, before any search, and the values its
// split leaves for the handler to find (called in the start-up mode).
std::int64_t refreshPosition(const SliderRow& row, const SliderValues& values) {
  TVORTStruct& r = values.record;
  double& fine = values.fineOffsets[row.filter];
  switch (row.edits) {
    case SliderEdits::FilterFine:
      fine = fineOffsetOf(filterValue(r, row.filter));
      return finePosition(row.max, fine);
    case SliderEdits::FilterCoarse:
      setFilterValue(r, row.filter, coarsePartOf(filterValue(r, row.filter), fine));
      return coarsePosition(row.max, filterValue(r, row.filter));
    case SliderEdits::LoopEnvelopeFall:
      return loopEnvelopePosition(row.max, r.fVal4);
    case SliderEdits::Volume:
      return volumePosition(row.max, r.fVal5);
    case SliderEdits::EchoFeedback:
      return echoPosition(row.max, r.fVal6);
    case SliderEdits::NoteHoldPos:
      return values.envelope.NoteHoldPos;
    case SliderEdits::NoteReleasePos:
      return values.envelope.NoteReleasePos;
  }
  return 0;
}

// The handler of a slider that moved to `position`, in an arithmetic.
void storeIn(NumericMode arithmetic, const SliderRow& row, int position,
             const SliderValues& values) {
  const ScopedNumericMode handler(arithmetic);
  storeSliderPosition(row, position, values);
}

}  // namespace

const SliderRow& filterSlider(int filter, SliderEdits edits) {
  for (const SliderRow* row : kSlidersInLoadOrder)
    if (row->filter == filter && row->edits == edits) return *row;
  return *kSlidersInLoadOrder.front();
}

double editedValue(const SliderRow& row, const SliderValues& values) {
  switch (row.edits) {
    case SliderEdits::FilterCoarse:
    case SliderEdits::FilterFine:
      return filterValue(values.record, row.filter);
    case SliderEdits::LoopEnvelopeFall:
      return values.record.fVal4;
    case SliderEdits::Volume:
      return values.record.fVal5;
    case SliderEdits::EchoFeedback:
      return values.record.fVal6;
    case SliderEdits::NoteHoldPos:
      return values.envelope.NoteHoldPos;
    case SliderEdits::NoteReleasePos:
      return values.envelope.NoteReleasePos;
  }
  return 0;
}

std::optional<NumericMode> arithmeticMaking(const SliderRow& row, int position, double loaded,
                                            RecordValues from) {
  for (const NumericMode arithmetic : kSliderArithmetics) {
    TVORTStruct record{};
    std::array<double, 4> fine{};
    EnvelopePositions envelope{};
    const SliderValues made{record, fine, envelope};
    storeIn(arithmetic, row, position, made);
    if (savesAs(editedValue(row, made), loaded, from)) return arithmetic;
  }
  return std::nullopt;
}

void storeSliderPosition(const SliderRow& row, int position, const SliderValues& values) {
  TVORTStruct& r = values.record;
  switch (row.edits) {
    case SliderEdits::FilterCoarse:
      setFilterValue(r, row.filter, coarseFilterValue(position, row.max));
      break;
    case SliderEdits::FilterFine:
      values.fineOffsets[row.filter] = fineFilterOffset(position, row.max);
      break;
    case SliderEdits::LoopEnvelopeFall:
      r.fVal4 = loopEnvelopeFall(position, row.max);
      break;
    case SliderEdits::Volume:
      r.fVal5 = volumeValue(position, row.max);
      break;
    case SliderEdits::EchoFeedback:
      r.fVal6 = echoFeedback(position, row.max);
      break;
    case SliderEdits::NoteHoldPos:
      values.envelope.NoteHoldPos = static_cast<std::uint16_t>(position);
      break;
    case SliderEdits::NoteReleasePos:
      values.envelope.NoteReleasePos = static_cast<std::uint16_t>(position);
      break;
  }
}

std::string sliderLabel(const SliderRow& row, const SliderValues& values,
                        std::string_view separator) {
  const TVORTStruct& r = values.record;
  switch (row.edits) {
    case SliderEdits::FilterCoarse:
    case SliderEdits::FilterFine:
      return filterLabel(filterValue(r, row.filter), values.fineOffsets[row.filter], separator);
    case SliderEdits::LoopEnvelopeFall:
      return valueLabel(r.fVal4, separator);
    case SliderEdits::Volume:
      return valueLabel(r.fVal5, separator);
    case SliderEdits::EchoFeedback:
      return valueLabel(r.fVal6, separator);
    case SliderEdits::NoteHoldPos:
      return hexLabel(values.envelope.NoteHoldPos);
    case SliderEdits::NoteReleasePos:
      return hexLabel(values.envelope.NoteReleasePos);
  }
  return {};
}

int loadSlider(const SliderRow& row, int shown, const SliderValues& values, RecordValues from) {
  const ScopedNumericMode startUp(NumericMode::StartUp);
  const bool filter =
      row.edits == SliderEdits::FilterCoarse || row.edits == SliderEdits::FilterFine;
  if (filter) {
    if (const auto kept =
            positionsKeeping(row.filter, filterValue(values.record, row.filter), from)) {
      // Both parts as the handlers made them, whether or not the slider moves:
      // Save adds them up to the loaded value again.
      const int position =
          row.edits == SliderEdits::FilterCoarse ? kept->positions.coarse : kept->positions.fine;
      storeIn(kept->arithmetic, row, position, values);
      return position;
    }
  }
  const double loaded = editedValue(row, values);
  int position = clamped(refreshPosition(row, values), row.max);
  NumericMode arithmetic = NumericMode::StartUp;
  if (!filter) {
    // Values saved from the sliders come back where they were made; the
    // rounding of a value made in the truncating mode may land a step away.
    for (const int p : {position, position - 1, position + 1}) {
      if (p < 0 || p > row.max) continue;
      if (const auto made = arithmeticMaking(row, p, loaded, from)) {
        position = p;
        arithmetic = *made;
        break;
      }
    }
  }
  if (position != shown) storeIn(arithmetic, row, position, values);
  return position;
}

}  // namespace vortsg
