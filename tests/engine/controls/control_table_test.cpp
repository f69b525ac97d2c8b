#include "controls/control_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string_view>

namespace vortsg {
namespace {

// Every slider the arithmetic knows has one row, with a slider's kind; names
// and undo names are each one control's.
TEST(ControlTableTest, EachSliderOnceAndNamesDistinct) {
  for (const SliderRow* slider : kSlidersInLoadOrder) {
    const auto rows = std::ranges::count(kControls, slider, &ControlRow::slider);
    EXPECT_EQ(rows, 1);
  }
  std::set<std::string_view> names;
  std::set<std::string_view> undoNames;
  for (const ControlRow& row : kControls) {
    EXPECT_EQ(row.kind == ControlKind::Slider, row.slider != nullptr) << row.name;
    EXPECT_TRUE(names.insert(row.name).second) << row.name;
    EXPECT_TRUE(undoNames.insert(row.undoName).second) << row.undoName;
  }
}

TEST(ControlTableTest, FindsARowByItsName) {
  ASSERT_NE(controlNamed("ScrollBar6"), nullptr);
  EXPECT_EQ(controlNamed("ScrollBar6")->slider, &sliders::kVolume);
  EXPECT_EQ(controlNamed("ScrollBar6")->undoName, "volume");
  EXPECT_EQ(controlNamed("Edit3")->kind, ControlKind::Edit);
  EXPECT_EQ(controlNamed("Button1"), nullptr);
  EXPECT_EQ(controlNamed(""), nullptr);
}

}  // namespace
}  // namespace vortsg
