#include "controls/slider_table.h"

#include "controls/control_values.h"
#include "controls/load_values.h"
#include "text/int_text.h"

namespace vortsg {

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

std::int64_t loadedSliderPosition(const SliderRow& row, const SliderValues& values) {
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

}  // namespace vortsg
