#include "controls/control_model.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "controls/control_table.h"
#include "controls/handler_sequences.h"
#include "controls/load_values.h"
#include "controls/model_edits.h"
#include "controls/model_load.h"
#include "controls/model_records.h"
#include "mode_fixture.h"
#include "program_error.h"
#include "random/randomize.h"
#include "random/window_settings.h"

namespace vortsg {
namespace {

using ControlModelTest = StartUpModeTest;

using test::sliderIndex;

// Each sequence leaves its labels; Save writes a patch whose load in a fresh
// window finds the same slider positions; Generate renders what Save writes
// when no render has switched the arithmetic.
TEST_F(ControlModelTest, HandlerSequences) {
  for (const test::Sequence& sequence : test::handlerSequences()) {
    SCOPED_TRACE(sequence.name);
    setNumericMode(NumericMode::StartUp);
    const ControlModel m = test::run(sequence);
    for (const auto& [slider, label] : sequence.labels)
      EXPECT_EQ(m.sliderLabels[sliderIndex(slider)], label) << slider;

    const Patch saved = patchToSave(m);
    const ControlModel reloaded =
        loadedModel(startModel(), parametersOf(startModel().parameters, saved));
    for (std::size_t i = 0; i < kSliderCount; ++i) {
      const bool melkoOnly = i >= sliderIndex("ScrollBar24");
      if (saved.kind == PatchKind::Melko || !melkoOnly) {
        EXPECT_EQ(reloaded.sliderPositions[i], m.sliderPositions[i]) << kControls[i].name;
      }
    }
    if (numericMode() == NumericMode::StartUp) {
      const TVORTStruct generated = generatedVort(m);
      EXPECT_EQ(std::memcmp(&generated, &saved.vort, sizeof generated), 0);
    }
  }
}

TEST_F(ControlModelTest, StartsAsTheWindowShowsItself) {
  const ControlModel m = startModel();
  EXPECT_EQ(m.sliderPositions, std::vector<int>(kSliderCount, 0));
  EXPECT_EQ(m.sliderLabels, std::vector<std::u16string>(kSliderCount, u"0"));
  EXPECT_EQ(m.waveIndex, -1);
  EXPECT_EQ(m.waveText, u"");
  EXPECT_EQ(patchKind(m), PatchKind::Vort);
  const Patch saved = patchToSave(m);
  EXPECT_EQ(recordBytes(saved).size(), sizeof(TVORTStruct));
}

TEST_F(ControlModelTest, HandlersWriteTheFieldsTheyEdit) {
  ControlModel m = startModel();
  setEditText(m, 1, u"300");
  EXPECT_EQ(m.parameters.working.cVal2, 44);  // kept to 8 bits
  setEditText(m, 2, u"$1F");
  EXPECT_EQ(m.parameters.melko.strange2, 0x1F);
  // A text that is no integer shows, and the value stays.
  EXPECT_THROW(setEditText(m, 1, u"12a"), ProgramError);
  EXPECT_EQ(m.edits[1], u"12a");
  EXPECT_EQ(m.parameters.working.cVal2, 44);

  setWaveChoice(m, 2, u"NOISE");
  EXPECT_EQ(m.parameters.working.cVal0, 4);
  setWaveChoice(m, 2, u"noise");  // names no item
  EXPECT_EQ(m.parameters.working.cVal0, 0);

  // A slider keeps within its range.
  moveSlider(m, sliderIndex("ScrollBar26"), 5000);
  EXPECT_EQ(m.sliderPositions[sliderIndex("ScrollBar26")], 1000);

  typeGridKey(m, 4, 0, u't');
  EXPECT_EQ(gridCellText(m, 4, 0), u"G-5");
  EXPECT_EQ(gridCellText(m, 4, 1), u"799");
  typeGridKey(m, 16, 0, u'q');  // no such row
  typeGridKey(m, 4, 0, u'\u00e9');
  EXPECT_EQ(m.parameters.working.notes[4], 799);

  // A box set while a load sets the controls does not toggle its flag.
  m.parameters.Loading = 1;
  setStepBox(m, 3, true);
  EXPECT_TRUE(m.stepBoxes[3]);
  EXPECT_EQ(m.parameters.working.stepP[1], 0);
  m.parameters.Loading = 0;
  setStepBox(m, 3, false);
  EXPECT_EQ(m.parameters.working.stepP[1], 1);
}

TEST_F(ControlModelTest, SaveKeepsTheMelkoRecordItFilled) {
  ControlModel m = startModel();
  setMode(m, PatchKind::Melko);
  moveSlider(m, sliderIndex("ScrollBar24"), 300);
  const Patch saved = savePatch(m);
  EXPECT_EQ(saved.kind, PatchKind::Melko);
  EXPECT_EQ(saved.melko.noteHold, 300);
  EXPECT_EQ(std::memcmp(&m.parameters.melko, &saved.melko, sizeof saved.melko), 0);
}

// A drawn patch is put in place byte for byte, in either arithmetic.
TEST_F(ControlModelTest, DrawnPatchesSaveAsDrawn) {
  for (const NumericMode mode : {NumericMode::StartUp, NumericMode::TruncatingSingle}) {
    for (const PatchKind kind : {PatchKind::Vort, PatchKind::Melko}) {
      SCOPED_TRACE(static_cast<int>(kind));
      setNumericMode(mode);
      ControlModel m = startModel();
      moveSlider(m, sliderIndex("ScrollBar6"), 2999);
      const Patch drawn = drawPatch(Category::Laser, kind, 17);
      m = placedByHand(m, drawn);
      const Patch saved = patchToSave(m);
      EXPECT_EQ(saved.kind, kind);
      const auto a = recordBytes(saved);
      const auto b = recordBytes(drawn);
      EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end()));
    }
  }
}

// Drawn positions put straight in place make the model that working them
// out again from the drawn patch made, in either arithmetic and whatever
// the controls showed.
TEST_F(ControlModelTest, DrawnPositionsPlaceAsTheirPatchDoes) {
  ControlModel earlier = startModel();
  moveSlider(earlier, sliderIndex("ScrollBar26"), 999);
  moveSlider(earlier, sliderIndex("ScrollBar24"), 7);
  for (const NumericMode mode : {NumericMode::StartUp, NumericMode::TruncatingSingle}) {
    for (const PatchKind kind : kPatchKinds) {
      for (const CategoryInfo& info : categories()) {
        const Category category = info.category;
        for (std::uint64_t seed = 1; seed <= 3; ++seed) {
          SCOPED_TRACE(testing::Message() << static_cast<int>(category) << " seed " << seed);
          setNumericMode(NumericMode::StartUp);
          const Draw draw = drawCounted(category, kind, seed);
          setNumericMode(mode);
          for (const ControlModel& current : {startModel(), earlier}) {
            const ControlModel byPositions = placedSettings(current, draw.settings, kind);
            EXPECT_TRUE(byPositions == placedByHand(current, draw.patch));
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace vortsg
