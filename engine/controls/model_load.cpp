#include "controls/model_load.h"

#include <string>

#include "controls/control_table.h"
#include "controls/model_edits.h"
#include "text/utf16.h"

namespace vortsg {
namespace {

bool isMelkoOnly(const SliderRow& row) {
  return row.edits == SliderEdits::NoteHoldPos || row.edits == SliderEdits::NoteReleasePos;
}

std::size_t indexOf(const SliderRow* row) {
  std::size_t i = 0;
  while (&sliderRowAt(i) != row) ++i;
  return i;
}

// Sets the sliders from the loaded values, in load order; the MELKO-only
// ones, or the others. Then each label shows its value as it stands.
void loadSliders(ControlModel& m, bool melkoOnly, std::string_view separator, SetSlider setSlider) {
  const SliderValues values = sliderValuesOf(m.parameters);
  const RecordValues from =
      m.parameters.CurrentMode == PatchKind::Melko ? RecordValues::Singles : RecordValues::Doubles;
  for (const SliderRow* row : kSlidersInLoadOrder) {
    if (isMelkoOnly(*row) != melkoOnly) continue;
    const std::size_t i = indexOf(row);
    m.sliderPositions[i] = setSlider(*row, m.sliderPositions[i], values, from);
    showSliderValue(m, *row, separator);
  }
}

std::u16string numberText(int value) { return toUtf16(std::to_string(value)); }

}  // namespace

ProgramState parametersOf(const ProgramState& current, const Patch& patch) {
  ProgramState loaded = current;
  loaded.Loading = 0;
  loaded.CurrentMode = patch.kind;
  if (patch.kind == PatchKind::Vort) {
    loaded.working = patch.vort;
  } else {
    loaded.melko = patch.melko;
    FillVORTStruct(loaded.melko, loaded.working, loaded.envelope);
  }
  return loaded;
}

ControlModel loadedModel(const ControlModel& current, const ProgramState& loaded,
                         std::string_view separator, const SetSlider& setSlider) {
  ControlModel m = current;
  m.parameters = loaded;
  ProgramState& p = m.parameters;
  if (p.CurrentMode == PatchKind::Melko) {
    loadSliders(m, true, separator, setSlider);
    const bool flanger = p.melko.flanger == 1;
    if (flanger != m.flanger) setFlanger(m, flanger);
    m.edits[2] = numberText(p.melko.strange2);
  }
  // The edit fields' handlers read back the number they were given.
  m.edits[0] = numberText(p.working.cVal1);
  m.edits[1] = numberText(p.working.cVal2);
  loadSliders(m, false, separator, setSlider);

  // The list is set to each of its three bits that is set, in turn, so the
  // highest one stays selected and shows its item's text; with none of them
  // set and another one set, the list (and a text typed into it) stays as it
  // was. Selecting from here runs no handler: cVal0 keeps its loaded value.
  const std::uint8_t wave = p.working.cVal0;
  int item = wave == 0 ? 0 : -1;
  for (int i = 0; i < 3; ++i)
    if (wave & (1 << i)) item = i;
  if (item >= 0) {
    m.waveIndex = item;
    m.waveText = kWaveItems[static_cast<std::size_t>(item)];
  }

  for (int i = 0; i < kSteps; ++i) {
    m.stepBoxes[2 * i] = p.working.stepA[i] != 0;
    m.stepBoxes[2 * i + 1] = p.working.stepP[i] != 0;
  }
  return m;
}

}  // namespace vortsg
