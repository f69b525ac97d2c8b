/*
 * Applies each control's change to a ControlModel: the control's shown state is updated first,
 * then the parameter in model.parameters that it edits. Sliders store through storeSliderPosition
 * and refresh their labels through showSliderValue. Most setters return early when the control
 * already shows the value, so setting it again writes nothing.
 */
#include "controls/model_edits.h"

#include <algorithm>

#include "controls/control_table.h"
#include "controls/control_values.h"
#include "controls/note_table.h"
#include "text/int_text.h"
#include "text/utf16.h"

namespace vortsg {
namespace {

bool isFilter(const SliderRow& row) {
  return row.edits == SliderEdits::FilterCoarse || row.edits == SliderEdits::FilterFine;
}

// A filter value's two sliders share one label.
bool sameLabel(const SliderRow& a, const SliderRow& b) {
  // Identity covers every non-filter row; two filter rows match when they edit the same filter
  // index, so coarse and fine share one label.
  return &a == &b || (isFilter(a) && isFilter(b) && a.filter == b.filter);
}

}  // namespace

const SliderRow& sliderRowAt(std::size_t slider) { return *kControls[slider].slider; }

SliderValues sliderValuesOf(ProgramState& p) { return {p.working, p.FineOffsets, p.envelope}; }

void showSliderValue(ControlModel& model, const SliderRow& row, std::string_view separator) {
  const std::u16string label =
      toUtf16(sliderLabel(row, sliderValuesOf(model.parameters), separator));
  // The label is built once and copied to every slider that shares it, which for a filter updates
  // both the coarse and the fine slider.
  for (std::size_t j = 0; j < kSliderCount; ++j)
    if (sameLabel(sliderRowAt(j), row)) model.sliderLabels[j] = label;
}

void moveSlider(ControlModel& model, std::size_t slider, int position, std::string_view separator) {
  const SliderRow& row = sliderRowAt(slider);
  position = std::clamp(position, 0, row.max);
  // A position that is already shown runs nothing, so the stored value keeps whatever bytes it
  // had, such as loaded ones.
  if (model.sliderPositions[slider] == position) return;
  model.sliderPositions[slider] = position;
  // The value is stored before the label is made, because the label reads it back from the
  // parameters.
  storeSliderPosition(row, position, sliderValuesOf(model.parameters));
  showSliderValue(model, row, separator);
}

void setEditText(ControlModel& model, std::size_t edit, std::u16string text) {
  if (model.edits[edit] == text) return;
  model.edits[edit] = std::move(text);
  // The text is kept before the conversion, so a throw leaves the field showing it while the
  // parameter keeps its old value; only the low byte is stored, so 300 stores 44.
  const auto value = static_cast<std::uint8_t>(StrToInt(toUtf8(model.edits[edit])));
  // Field 0 edits cVal1, field 1 edits cVal2, and any other index edits strange2.
  ProgramState& p = model.parameters;
  (edit == 0 ? p.working.cVal1 : edit == 1 ? p.working.cVal2 : p.melko.strange2) = value;
}

void setWaveChoice(ControlModel& model, int index, std::u16string text) {
  model.waveIndex = index;
  model.waveText = std::move(text);
  // std::find, not std::ranges::find: the WebAssembly toolchain's library has no ranges.
  const auto* item =
      std::find(kWaveItems.begin(), kWaveItems.end(), std::u16string_view(model.waveText));
  // The text, not the index, picks the value: a text that matches no item passes -1 to
  // waveTypeValue.
  model.parameters.working.cVal0 =
      waveTypeValue(item == kWaveItems.end() ? -1 : static_cast<int>(item - kWaveItems.begin()));
}

void setFlanger(ControlModel& model, bool checked) {
  if (model.flanger == checked) return;
  model.flanger = checked;
  model.parameters.melko.flanger = checked ? 1 : 0;
}

void setStepBox(ControlModel& model, std::size_t box, bool checked) {
  if (model.stepBoxes[box] == checked) return;
  model.stepBoxes[box] = checked;
  ProgramState& p = model.parameters;
  // The box shows the change even while loading; only the flag toggle is skipped.
  if (p.Loading != 0) return;
  // Through a pointer: GCC 12 with -fsanitize=undefined writes nothing when a
  // conditional chooses between two arrays of a packed record.
  std::uint8_t* const flags = box % 2 == 0 ? p.working.stepA : p.working.stepP;
  // The flag is toggled rather than set, so it follows the number of changes, not the checked
  // state.
  flags[box / 2] ^= 1;
}

void typeGridKey(ControlModel& model, int row, int column, char16_t key) {
  // The column is not checked here: applyGridKey treats any column other than 0 as the value
  // column.
  if (row < 0 || row >= kSteps || key >= 128) return;
  TVORTStruct& r = model.parameters.working;
  r.notes[row] = applyGridKey(r.notes[row], column, static_cast<char>(key));
}

void setMode(ControlModel& model, PatchKind mode) { model.parameters.CurrentMode = mode; }

std::u16string gridCellText(const ControlModel& model, int row, int column) {
  const std::int16_t note = model.parameters.working.notes[row];
  if (column == 1) return toUtf16(std::to_string(note));
  const NoteTable& table = gridNoteTable();
  return toUtf16(table[static_cast<std::size_t>(NearestNote(table, note))].name);
}

}  // namespace vortsg
