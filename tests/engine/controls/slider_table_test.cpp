#include "controls/slider_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "controls/fine_offsets.h"
#include "mode_fixture.h"
#include "patch/patch_file.h"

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

// The arithmetic the sliders were moved in when a patch was saved, and the
// one in force when it is loaded: the start-up mode's, or after a MELKO
// render the truncating mode's.
const struct {
  const char* what;
  NumericMode saved, loaded;
} kModePairs[] = {
    {"start-up to start-up", NumericMode::StartUp, NumericMode::StartUp},
    {"start-up to truncating", NumericMode::StartUp, NumericMode::TruncatingSingle},
    {"truncating to start-up", NumericMode::TruncatingSingle, NumericMode::StartUp},
    {"truncating to truncating", NumericMode::TruncatingSingle, NumericMode::TruncatingSingle},
};

// What Save writes for the values: the record's bytes, VORT or MELKO.
std::vector<unsigned char> savedBytes(Values& v, PatchKind kind) {
  const Patch p = savedPatch(kind, v.record, v.fineOffsets, v.envelope, TMELKOStruct{});
  const auto bytes = kind == PatchKind::Vort ? recordBytes(p.vort) : recordBytes(p.melko);
  return {bytes.begin(), bytes.end()};
}

// The record Load reads back from those bytes.
Values loadedFrom(const std::vector<unsigned char>& bytes, PatchKind kind) {
  Values v;
  if (kind == PatchKind::Vort) {
    std::memcpy(&v.record, bytes.data(), sizeof v.record);
  } else {
    TMELKOStruct melko{};
    std::memcpy(&melko, bytes.data(), sizeof melko);
    FillVORTStruct(melko, v.record, v.envelope);
  }
  return v;
}

RecordValues valuesOf(PatchKind kind) {
  return kind == PatchKind::Vort ? RecordValues::Doubles : RecordValues::Singles;
}

// Set in either arithmetic, saved and loaded in either, every position of a
// one-value slider comes back where it was set and saves the same bytes
// again. The truncating mode's value of a position lies just below the
// start-up mode's, where Load's own rounding can land a step lower.
TEST_F(SliderTableTest, OneValueSlidersComeBackFromALoadWhereTheyWereSet) {
  for (const auto& modes : kModePairs)
    for (const PatchKind kind : {PatchKind::Vort, PatchKind::Melko})
      for (const auto& s : kEverySlider) {
        const bool envelope =
            s.row.edits == SliderEdits::NoteHoldPos || s.row.edits == SliderEdits::NoteReleasePos;
        if (s.row.edits == SliderEdits::FilterCoarse || s.row.edits == SliderEdits::FilterFine ||
            (envelope && kind == PatchKind::Vort))  // a VORT patch holds no envelope
          continue;
        for (int position = 0; position <= s.row.max; ++position) {
          setNumericMode(modes.saved);
          Values v;
          storeSliderPosition(s.row, position, v.view());
          const auto saved = savedBytes(v, kind);
          setNumericMode(modes.loaded);
          Values loaded = loadedFrom(saved, kind);
          for (const int shown : {-1, position}) {
            Values again = loaded;
            ASSERT_EQ(loadSlider(s.row, shown, again.view(), valuesOf(kind)), position)
                << s.what << ", " << modes.what << (kind == PatchKind::Vort ? ", VORT" : ", MELKO");
            ASSERT_EQ(savedBytes(again, kind), saved)
                << s.what << " at " << position << ", " << modes.what;
            ASSERT_EQ(numericMode(), modes.loaded);
          }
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
  loaded.record = withFineOffsets(saved.record, saved.fineOffsets);
  std::array<std::int64_t, 4> coarse{}, fine{};
  for (const SliderRow* row : kSlidersInLoadOrder) {
    const std::int64_t position = loadSlider(*row, -1, loaded.view(), RecordValues::Doubles);
    if (row->edits == SliderEdits::FilterCoarse) coarse[row->filter] = position;
    if (row->edits == SliderEdits::FilterFine) fine[row->filter] = position;
  }
  for (const auto& f : filters) {
    EXPECT_EQ(coarse[f.coarse.filter], f.loadedCoarse) << f.label;
    EXPECT_EQ(fine[f.fine.filter], f.loadedFine) << f.label;
    EXPECT_EQ(sliderLabel(f.coarse, loaded.view()), f.label);
  }
}

// Every setting of a filter value's two sliders, made in either arithmetic,
// saved and loaded in either with both sliders' handlers running, comes back
// onto its positions (a fine slider at its end may come back as the next
// coarse step) and saves the same bytes again, from a VORT and a MELKO patch.
TEST_F(SliderTableTest, EveryFilterSettingSurvivesSaveAndLoad) {
  const SliderRow& coarse = sliders::kFilterFreqFall;
  const SliderRow& fine = sliders::kFilterFreqFallFine;
  for (const auto& modes : kModePairs) {
    int lost = 0;
    for (int c = 0; c <= coarse.max; ++c)
      for (int f = 0; f <= fine.max; ++f) {
        setNumericMode(modes.saved);
        Values saved;
        storeSliderPosition(coarse, c, saved.view());
        storeSliderPosition(fine, f, saved.view());
        for (const PatchKind kind : {PatchKind::Vort, PatchKind::Melko}) {
          const auto onDisk = savedBytes(saved, kind);
          setNumericMode(modes.loaded);
          Values loaded = loadedFrom(onDisk, kind);
          const int fineAt = loadSlider(fine, -1, loaded.view(), valuesOf(kind));
          const int coarseAt = loadSlider(coarse, -1, loaded.view(), valuesOf(kind));
          const bool same =
              (coarseAt == c && fineAt == f) || (f == fine.max && coarseAt == c + 1 && fineAt == 0);
          if ((!same || savedBytes(loaded, kind) != onDisk) && ++lost <= 5)
            ADD_FAILURE() << (kind == PatchKind::Vort ? "VORT" : "MELKO") << " positions " << c
                          << ", " << f << ", " << modes.what << ": back at " << coarseAt << ", "
                          << fineAt;
        }
      }
    EXPECT_EQ(lost, 0) << modes.what;
  }
}

// A value no position makes goes where Load's own split and rounding in the
// start-up mode put it, and keeps or takes the same value, whatever mode is
// in force: as in a freshly started program.
TEST_F(SliderTableTest, ValuesNoPositionMakesLoadAsInTheStartUpMode) {
  TVORTStruct odd{};
  odd.fVal0 = 0.123456;
  odd.fVal1 = 0.5000049;
  odd.fVal2 = 5.0;
  odd.fVal3 = 0.0299999;
  odd.fVal4 = 1.0005;
  odd.fVal5 = 0.0015;
  odd.fVal6 = 0.2996;
  const auto load = [&](NumericMode mode, int shown) {
    setNumericMode(mode);
    Values v;
    v.record = odd;
    std::vector<int> positions;
    for (const SliderRow* row : kSlidersInLoadOrder)
      positions.push_back(loadSlider(*row, shown, v.view(), RecordValues::Doubles));
    EXPECT_EQ(numericMode(), mode);
    setNumericMode(NumericMode::StartUp);
    return std::pair{positions, savedBytes(v, PatchKind::Vort)};
  };
  for (const int shown : {-1, 0}) {
    const auto fresh = load(NumericMode::StartUp, shown);
    EXPECT_EQ(fresh.first[std::ranges::find(kSlidersInLoadOrder, &sliders::kEchoFeedback) -
                          kSlidersInLoadOrder.begin()],
              300)
        << "0.2996 rounds to the nearest position";
    const auto later = load(NumericMode::TruncatingSingle, shown);
    EXPECT_EQ(later.first, fresh.first) << "sliders shown at " << shown;
    EXPECT_EQ(later.second, fresh.second) << "sliders shown at " << shown;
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
  EXPECT_EQ(loadSlider(sliders::kNoteHold, 2500, v.view(), RecordValues::Doubles), 2500)
      << "at the end of its range";
  EXPECT_EQ(v.envelope.NoteHoldPos, 3000) << "the slider stood there: no handler ran";
  EXPECT_EQ(sliderLabel(sliders::kNoteHold, v.view()), "BB8");
}

}  // namespace
}  // namespace vortsg
