#include "controls/slider_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "controls/fine_offsets.h"
#include "mode_fixture.h"

namespace vortsg {
namespace {

using SliderTableTest = StartUpModeTest;

// The values a window keeps behind its sliders.
struct Values {
  TVORTStruct record{};
  std::array<double, 4> fineOffsets{};
  EnvelopePositions envelope{};
  SliderValues view() { return {record, fineOffsets, envelope}; }
};

const struct {
  const char* what;
  const SliderRow& row;
} kEverySlider[] = {
    {"start filter freq", sliders::kStartFilterFreq},
    {"fine start filter freq", sliders::kStartFilterFreqFine},
    {"filter freq base", sliders::kFilterFreqBase},
    {"fine filter freq base", sliders::kFilterFreqBaseFine},
    {"filter freq fall", sliders::kFilterFreqFall},
    {"fine filter freq fall", sliders::kFilterFreqFallFine},
    {"resonance", sliders::kResonance},
    {"fine resonance", sliders::kResonanceFine},
    {"loop envelope fall", sliders::kLoopEnvelopeFall},
    {"volume", sliders::kVolume},
    {"echo feedback", sliders::kEchoFeedback},
    {"note hold", sliders::kNoteHold},
    {"note release", sliders::kNoteRelease},
};

// A slider missing from the load order would keep its old position after a
// load, and the check before a load would not cover it.
TEST(SliderLoadOrderTest, HoldsEverySliderOnceAndEachFineSliderBeforeItsPartner) {
  const auto& order = kSlidersInLoadOrder;
  for (const auto& s : kEverySlider) EXPECT_EQ(std::ranges::count(order, &s.row), 1) << s.what;
  for (auto fine = order.begin(); fine != order.end(); ++fine) {
    if ((*fine)->edits != SliderEdits::FilterFine) continue;
    const auto partner = std::ranges::find_if(order, [&](const SliderRow* r) {
      return r->edits == SliderEdits::FilterCoarse && r->filter == (*fine)->filter;
    });
    EXPECT_GT(partner, fine) << "filter " << (*fine)->filter;
  }
}

TEST_F(SliderTableTest, OneValueSlidersComeBackFromALoadWhereTheyWereSet) {
  for (const auto& s : kEverySlider) {
    if (s.row.edits == SliderEdits::FilterCoarse || s.row.edits == SliderEdits::FilterFine)
      continue;
    for (int position = 0; position <= s.row.max; ++position) {
      Values v;
      storeSliderPosition(s.row, position, v.view());
      ASSERT_EQ(loadedSliderPosition(s.row, v.view()), position) << s.what;
    }
  }
}

// Each filter value is saved as coarse + fine, and a load, going through
// every slider in load order, splits it back into its own two sliders; the
// label shows the saved sum again. A sum that lies just below its decimal
// value keeps its fine step, and a full fine part carries into the coarse one.
TEST_F(SliderTableTest, EachFilterValueSplitsBackIntoItsOwnSliders) {
  const struct {
    const SliderRow& coarse;
    const SliderRow& fine;
    int savedCoarse, savedFine;
    const char* label;
    std::int64_t loadedCoarse, loadedFine;
  } filters[] = {
      {sliders::kStartFilterFreq, sliders::kStartFilterFreqFine, 25, 500, "0.255", 25, 500},
      {sliders::kFilterFreqBase, sliders::kFilterFreqBaseFine, 50, 250, "0.5025", 50, 250},
      {sliders::kFilterFreqFall, sliders::kFilterFreqFallFine, 75, 0, "0.75", 75, 0},
      {sliders::kResonance, sliders::kResonanceFine, 3, 1000, "0.04", 4, 0},
  };
  Values saved;
  for (const auto& f : filters) {
    storeSliderPosition(f.coarse, f.savedCoarse, saved.view());
    storeSliderPosition(f.fine, f.savedFine, saved.view());
    EXPECT_EQ(sliderLabel(f.coarse, saved.view()), f.label);
    EXPECT_EQ(sliderLabel(f.fine, saved.view()), f.label);
  }
  Values loaded;
  {
    FineOffsetsAdded sums(saved.record, saved.fineOffsets);
    loaded.record = saved.record;
  }
  std::array<std::int64_t, 4> coarse{}, fine{};
  for (const SliderRow* row : kSlidersInLoadOrder) {
    const std::int64_t position = loadedSliderPosition(*row, loaded.view());
    if (row->edits == SliderEdits::FilterCoarse) coarse[row->filter] = position;
    if (row->edits == SliderEdits::FilterFine) fine[row->filter] = position;
  }
  for (const auto& f : filters) {
    EXPECT_EQ(coarse[f.coarse.filter], f.loadedCoarse) << f.label;
    EXPECT_EQ(fine[f.fine.filter], f.loadedFine) << f.label;
    EXPECT_EQ(sliderLabel(f.coarse, loaded.view()), f.label);
  }
}

// Every setting of a filter value's two sliders, saved and loaded again with
// both sliders' handlers running, gives the value Generate and Save saw
// before: the same double from a VORT patch, the same single from a MELKO
// one, in either numeric mode.
TEST_F(SliderTableTest, EveryFilterSettingSurvivesSaveAndLoad) {
  const SliderRow& coarse = sliders::kFilterFreqFall;
  const SliderRow& fine = sliders::kFilterFreqFallFine;
  const auto sumOf = [&](Values& v) {
    const FineOffsetsAdded added(v.record, v.fineOffsets);
    return filterValue(v.record, coarse.filter);
  };
  const auto singleOf = [&](Values& v) {
    const FineOffsetsAdded added(v.record, v.fineOffsets);
    TMELKOStruct melko{};
    FillMELKOStruct(v.record, v.envelope, melko);
    return melko.fVal2;
  };
  for (const NumericMode mode : {NumericMode::StartUp, NumericMode::TruncatingSingle}) {
    setNumericMode(mode);
    int lost = 0;
    for (int c = 0; c <= coarse.max; ++c)
      for (int f = 0; f <= fine.max; ++f) {
        Values saved;
        storeSliderPosition(coarse, c, saved.view());
        storeSliderPosition(fine, f, saved.view());
        for (const bool melko : {false, true}) {
          Values loaded;
          const double onDisk = melko ? double{singleOf(saved)} : sumOf(saved);
          setFilterValue(loaded.record, coarse.filter, onDisk);
          for (const SliderRow* row : {&fine, &coarse})
            storeSliderPosition(*row, static_cast<int>(loadedSliderPosition(*row, loaded.view())),
                                loaded.view());
          const double again = melko ? double{singleOf(loaded)} : sumOf(loaded);
          if (again != onDisk && ++lost <= 5)
            ADD_FAILURE() << (melko ? "MELKO" : "VORT") << " positions " << c << ", " << f
                          << " in mode " << static_cast<int>(mode) << ": " << onDisk
                          << " comes back as " << again;
        }
      }
    EXPECT_EQ(lost, 0) << "in mode " << static_cast<int>(mode);
  }
}

TEST_F(SliderTableTest, EnvelopeLabelsShowTheValueInHexadecimal) {
  Values v;
  storeSliderPosition(sliders::kNoteHold, 2500, v.view());
  storeSliderPosition(sliders::kNoteRelease, 255, v.view());
  EXPECT_EQ(v.envelope.NoteHoldPos, 2500);
  EXPECT_EQ(sliderLabel(sliders::kNoteHold, v.view()), "9C4");
  EXPECT_EQ(sliderLabel(sliders::kNoteRelease, v.view()), "0FF");
  v.envelope.NoteHoldPos = 3000;
  EXPECT_EQ(loadedSliderPosition(sliders::kNoteHold, v.view()), 3000)
      << "the slider clamps it, not the row";
  EXPECT_EQ(sliderLabel(sliders::kNoteHold, v.view()), "BB8");
}

}  // namespace
}  // namespace vortsg
