#pragma once
// Sequences of control changes, as a person makes them in the main window,
// with label texts they must leave. The control model's test runs them on
// the model; the window's twin runs them on the window's widgets, and both
// must leave the same model, the same Save and the same Generate record.
#include <string_view>
#include <utility>
#include <vector>

#include "controls/control_model.h"
#include "controls/control_table.h"
#include "controls/load_values.h"
#include "controls/model_edits.h"
#include "controls/model_load.h"
#include "controls/model_records.h"
#include "patch/patch_file.h"
#include "sound/image_store.h"

namespace vortsg::test {

enum class Act {
  Slider,    // control: its object name; value: the position
  Edit,      // control: Edit1..Edit3; text
  PickWave,  // value: the item picked in the list
  TypeWave,  // text typed over the list's field
  Flanger,   // value: checked
  StepBox,   // value: the box, 2 * step (+ 1 for P); a click toggles it
  GridKey,   // value: row, column; text: the key
  Mode,      // value: the PatchKind
  Load,      // value: which of loadablePatches()
  Generate,
};

struct Action {
  Act act;
  std::string_view control = {};
  int value = 0;
  std::u16string_view text = {};
  int column = 0;
};

struct Sequence {
  const char* name;
  std::vector<Action> actions;
  // Label texts the sequence leaves, by the slider's object name.
  std::vector<std::pair<std::string_view, std::u16string_view>> labels;
};

// Patches a sequence loads: a VORT patch with values between the sliders'
// positions, a MELKO one, and one whose values sit exactly on positions.
inline std::vector<Patch> loadablePatches() {
  Patch between;
  between.vort.fVal0 = 0.123456789;
  between.vort.fVal1 = 0.5;
  between.vort.fVal2 = 0.99991;
  between.vort.fVal3 = 1.005;
  between.vort.fVal4 = 1.2345;
  between.vort.fVal5 = 0.75;
  between.vort.fVal6 = 0.3;
  between.vort.cVal0 = 2;
  between.vort.cVal1 = 4;
  between.vort.cVal2 = 17;
  between.vort.notes[0] = 799;
  between.vort.stepA[0] = 1;
  between.vort.stepP[3] = 2;
  Patch melko;
  melko.kind = PatchKind::Melko;
  melko.melko.fVal0 = 0.25f;
  melko.melko.fVal1 = 0.0125f;
  melko.melko.fVal2 = 0.999f;
  melko.melko.fVal5 = 1.5f;
  melko.melko.cVal0 = 1;
  melko.melko.noteHold = 300;
  melko.melko.noteRelease = 2500;
  melko.melko.flanger = 1;
  melko.melko.strange2 = 9;
  Patch onPositions;
  onPositions.vort.fVal0 = 0.12;
  onPositions.vort.fVal5 = 0.75;
  onPositions.vort.cVal0 = 8;
  return {between, melko, onPositions};
}

inline std::vector<Sequence> handlerSequences() {
  using enum Act;
  return {
      {"coarse and fine filter sliders",
       {{Slider, "ScrollBar1", 12}, {Slider, "ScrollBar26", 345}, {Slider, "ScrollBar2", 50}},
       {{"ScrollBar1", u"0.12345"}, {"ScrollBar26", u"0.12345"}, {"ScrollBar2", u"0.5"}}},
      {"fine sliders at their ends",
       {{Slider, "ScrollBar4", 100},
        {Slider, "ScrollBar29", 1000},
        {Slider, "ScrollBar27", 1000},
        {Slider, "ScrollBar27", 0},
        {Slider, "ScrollBar28", 1}},
       {{"ScrollBar4", u"1.01"}, {"ScrollBar27", u"0"}, {"ScrollBar28", u"1E-5"}}},
      {"one-slider values",
       {{Slider, "ScrollBar5", 1500},
        {Slider, "ScrollBar6", 750},
        {Slider, "ScrollBar7", 300},
        {Slider, "ScrollBar24", 2500},
        {Slider, "ScrollBar25", 10}},
       {{"ScrollBar5", u"1.5"},
        {"ScrollBar6", u"0.75"},
        {"ScrollBar7", u"0.3"},
        {"ScrollBar24", u"9C4"},
        {"ScrollBar25", u"00A"}}},
      {"edit fields, wave list, flanger",
       {{Edit, "Edit1", 0, u"3"},
        {Edit, "Edit2", 0, u"300"},
        {Edit, "Edit3", 0, u"$1F"},
        {PickWave, {}, 2},
        {TypeWave, {}, 0, u"TRIANGLE"},
        {Flanger, {}, 1}},
       {}},
      {"grid keys and step boxes",
       {{GridKey, {}, 4, u"t"},
        {GridKey, {}, 4, u"+", 1},
        {GridKey, {}, 5, u"q"},
        {GridKey, {}, 5, u"-"},
        {StepBox, {}, 9},
        {StepBox, {}, 0},
        {StepBox, {}, 0}},
       {}},
      {"mode switches",
       {{Slider, "ScrollBar24", 300},
        {Mode, {}, 1},
        {Slider, "ScrollBar6", 2000},
        {Mode, {}, 0},
        {Mode, {}, 1}},
       {{"ScrollBar24", u"12C"}, {"ScrollBar6", u"2"}}},
      {"slider moves after a MELKO render",
       {{Mode, {}, 1},
        {Slider, "ScrollBar6", 1000},
        {Generate},
        {Slider, "ScrollBar6", 1001},
        {Slider, "ScrollBar1", 33},
        {Slider, "ScrollBar26", 7},
        {Slider, "ScrollBar5", 1}},
       {}},
      {"loads over earlier positions",
       {{Slider, "ScrollBar6", 750},
        {Slider, "ScrollBar1", 99},
        {PickWave, {}, 0},
        {Load, {}, 0},
        {Load, {}, 1},
        {Load, {}, 2}},
       {{"ScrollBar6", u"0.75"}, {"ScrollBar1", u"0.12"}}},
      {"a load after a MELKO render",
       {{Mode, {}, 1},
        {Generate},
        {Load, {}, 0},
        {Slider, "ScrollBar3", 5},
        {Slider, "ScrollBar28", 992}},
       {}},
  };
}

inline std::size_t sliderIndex(std::string_view name) {
  return static_cast<std::size_t>(controlNamed(name) - kControls.data());
}

// Generate as the window makes it: the records, then the render (a MELKO
// render switches the arithmetic for good).
inline void generate(ControlModel& m, ImageStore& images) {
  const TVORTStruct vort = generatedVort(m);
  if (patchKind(m) == PatchKind::Melko)
    images.renderMelko(fillGeneratedMelko(m, vort));
  else
    images.renderVort(vort);
}

inline void apply(ControlModel& m, const Action& a, ImageStore& images) {
  using enum Act;
  switch (a.act) {
    case Slider:
      moveSlider(m, sliderIndex(a.control), a.value);
      break;
    case Edit:
      setEditText(m, static_cast<std::size_t>(a.control.back() - '1'), std::u16string(a.text));
      break;
    case PickWave:
      setWaveChoice(m, a.value, std::u16string(kWaveItems[static_cast<std::size_t>(a.value)]));
      break;
    case TypeWave:
      setWaveChoice(m, m.waveIndex, std::u16string(a.text));
      break;
    case Flanger:
      setFlanger(m, a.value != 0);
      break;
    case StepBox:
      setStepBox(m, static_cast<std::size_t>(a.value),
                 !m.stepBoxes[static_cast<std::size_t>(a.value)]);
      break;
    case GridKey:
      typeGridKey(m, a.value, a.column, a.text[0]);
      break;
    case Mode:
      setMode(m, static_cast<PatchKind>(a.value));
      break;
    case Load: {
      const ProgramState loaded =
          parametersOf(m.parameters, loadablePatches()[static_cast<std::size_t>(a.value)]);
      checkRecordFitsTheWindow(loaded.working);
      m = loadedModel(m, loaded);
      break;
    }
    case Generate:
      generate(m, images);
      break;
  }
}

// The model a sequence leaves, from a fresh start.
inline ControlModel run(const Sequence& sequence) {
  ImageStore images;
  ControlModel m = startModel();
  for (const Action& a : sequence.actions) apply(m, a, images);
  return m;
}

}  // namespace vortsg::test
