#pragma once
// Compares two records byte for byte and names the first field that differs,
// so that a failing test says which field went wrong:
//   EXPECT_EQ(firstDifference(actual, expected), "");
#include <string>

#include "patch/records.h"

namespace vortsg::test {

// "" when the records are the same bytes, else e.g.
// "fVal0: 0.12345 (0x3fbf9a6b50b0f27c), expected 0.12 (0x3fbeb851eb851eb8)".
std::string firstDifference(const TVORTStruct& actual, const TVORTStruct& expected);
std::string firstDifference(const TMELKOStruct& actual, const TMELKOStruct& expected);

}  // namespace vortsg::test
