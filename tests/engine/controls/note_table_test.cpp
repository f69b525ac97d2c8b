/*
 * Tests the note table built by BuildNoteTable, the NearestNote lookup, and applyGridKey's edits
 * to a grid cell. kValues gives the expected value for each octave row and semitone, and kStems
 * gives the name stems. The mode test builds the table twice and shows that the truncating mode
 * affects neither the values nor the mode left in force.
 */
#include "controls/note_table.h"

#include <gtest/gtest.h>

#include "mode_fixture.h"

namespace vortsg {
namespace {

using NoteTableTest = StartUpModeTest;

// Row r holds octave r+1. The last row has only three values because named entries stop at index
// 98, which is D-8 (8*12+2).
constexpr std::uint16_t kValues[8][12] = {
    {33, 35, 37, 40, 42, 44, 47, 50, 53, 56, 59, 63},
    {67, 71, 75, 79, 84, 89, 94, 100, 106, 112, 119, 126},
    {133, 141, 150, 159, 168, 178, 189, 200, 212, 224, 238, 252},
    {267, 283, 299, 317, 336, 356, 377, 400, 423, 448, 475, 503},
    {533, 565, 599, 634, 672, 712, 754, 799, 847, 897, 950, 1007},
    {1067, 1130, 1197, 1268, 1344, 1424, 1508, 1598, 1693, 1794, 1900, 2013},
    {2133, 2260, 2394, 2537, 2687, 2847, 3016, 3196, 3386, 3587, 3800, 4026},
    {4266, 4519, 4788, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};
constexpr const char* kStems[12] = {"C-", "C#", "D-", "D#", "E-", "F-",
                                    "F#", "G-", "G#", "A-", "A#", "B-"};

TEST_F(NoteTableTest, TableMatchesTheEqualTemperedSteps) {
  const NoteTable table = BuildNoteTable();
  for (int i = 0; i < kNoteEntries; ++i) {
    std::string name;
    std::uint16_t value = 0;
    // For example, i = 57 is "A-" (57 % 12 = 9) in octave 4 (57 / 12), with value kValues[3][9] =
    // 448. Entry 200 is "..." with value 0, and every other entry has an empty name and value 0.
    if (i >= 12 && i <= 98) {
      name = kStems[i % 12] + std::to_string(i / 12);
      value = kValues[i / 12 - 1][i % 12];
    } else if (i == 200) {
      name = "...";
    }
    EXPECT_EQ(table[i].name, name) << i;
    EXPECT_EQ(table[i].value, value) << i;
  }
}

TEST_F(NoteTableTest, BuildsInTheStartUpModeWhateverModeIsSet) {
  const NoteTable expected = BuildNoteTable();
  setNumericMode(NumericMode::TruncatingSingle);
  const NoteTable built = BuildNoteTable();
  for (int i = 0; i < kNoteEntries; ++i) EXPECT_EQ(built[i].value, expected[i].value) << i;
  EXPECT_EQ(numericMode(), NumericMode::TruncatingSingle);
}

// 37 gives C#1, not the exact D-1, because C#1's 35 lies within two and comes first. 3 and -5 are
// within two of no value, so they fall to the "..." entry, as 1896 does, four below A#6's 1900.
TEST_F(NoteTableTest, NearestNoteTakesTheFirstEntryWithinTwo) {
  const NoteTable table = BuildNoteTable();
  const struct {
    std::int32_t pitch;
    const char* name;
  } cases[] = {
      {0, ""},       {2, ""},      {-2, ""},      {3, "..."},    {-5, "..."},
      {35, "C-1"},   {37, "C#1"},  {42, "D#1"},   {44, "E-1"},   {534, "C-5"},
      {846, "G#5"},  {896, "A-5"}, {948, "A#5"},  {1006, "B-5"}, {1896, "..."},
      {1068, "C-6"}, {399, "G-4"}, {4790, "D-8"}, {4791, "..."},
  };
  for (const auto& c : cases) EXPECT_EQ(table[NearestNote(table, c.pitch)].name, c.name) << c.pitch;
}

// The letter keys and digits 2, 3, 5, 6 and 7 give the values of kValues' fifth-octave row, in
// either case. Column 1 is left alone, and any other key leaves the cell as it was.
TEST(GridKeyTest, TrackerKeysSetTheFifthOctave) {
  const struct {
    char key;
    std::int16_t note;
  } keys[] = {{'Q', 534}, {'q', 534}, {'2', 565}, {'W', 599},  {'w', 599}, {'3', 634}, {'E', 672},
              {'e', 672}, {'R', 712}, {'r', 712}, {'5', 754},  {'T', 799}, {'t', 799}, {'6', 846},
              {'Y', 896}, {'y', 896}, {'7', 948}, {'U', 1006}, {'u', 1006}};
  for (const auto& k : keys) {
    EXPECT_EQ(applyGridKey(123, 0, k.key), k.note) << k.key;
    EXPECT_EQ(applyGridKey(123, 1, k.key), 123) << "the value column ignores " << k.key;
  }
  for (char other : {'A', 'z', '1', '4', '8', ' '}) EXPECT_EQ(applyGridKey(-7, 0, other), -7);
}

// In column 0, '+' doubles the value and '-' shifts it right arithmetically: -3 gives -2, not -1.
// 20000 doubled is 40000, which wraps to -25536. In column 1 the keys add or subtract one with
// 16-bit wrap.
TEST(GridKeyTest, PlusAndMinusWrapWithinSixteenBits) {
  const struct {
    std::int16_t note;
    int column;
    char key;
    std::int16_t result;
  } cases[] = {
      {948, 0, '+', 1896},     {534, 0, '+', 1068},     {799, 0, '-', 399},
      {-3, 0, '-', -2},        {1, 0, '-', 0},          {20000, 0, '+', -25536},
      {32767, 1, '+', -32768}, {-32768, 1, '-', 32767}, {5, 1, '+', 6},
  };
  for (const auto& c : cases)
    EXPECT_EQ(applyGridKey(c.note, c.column, c.key), c.result) << c.note << c.key << c.column;
}

}  // namespace
}  // namespace vortsg
