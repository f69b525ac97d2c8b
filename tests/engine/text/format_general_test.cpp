/*
 * Checks FormatGeneral against fixed texts in both numeric modes. The cases cover significant
 * digits up to the precision, the switch to exponent form, rounding that adds a digit, zero, NaN
 * and the infinities, and the separator argument. In TruncatingSingle many values come out a few
 * units lower in the last digit, so 10 reads as 9.9999998.
 */
#include "text/format_general.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <limits>

#include "mode_fixture.h"

namespace vortsg {
namespace {

using FormatGeneralTest = StartUpModeTest;

// One value with its expected text under StartUp and under TruncatingSingle.
struct FormatCase {
  Real value;
  int precision;
  const char* startUp;
  const char* truncating;
};

constexpr double kInf = std::numeric_limits<double>::infinity();

// Fixed notation holds from 0.0001 up to an exponent below the precision: at precision 5, 12345
// stays fixed but 123456 becomes 1.2346E5. Negative zero prints without its sign.
const FormatCase kCases[] = {
    {Real(1.01), 8, "1.01", "1.01"},
    {0.0001, 8, "0.0001", "9.9999998E-5"},
    {0.00015, 8, "0.00015", "0.00015"},
    {1e-5, 8, "1E-5", "9.9999998E-6"},
    {1.2345678e-5, 8, "1.2345678E-5", "1.2345677E-5"},
    {123456789, 8, "1.2345679E8", "1.2345678E8"},
    {0.5, 8, "0.5", "0.49999999"},
    {1.0, 8, "1", "1"},
    {10.0, 8, "10", "9.9999998"},
    {0.015, 5, "0.015", "0.015"},
    {0.001, 5, "0.001", "0.001"},
    {3.0, 5, "3", "3"},
    {0.00005, 8, "5E-5", "4.9999999E-5"},
    {static_cast<double>(0.33f), 8, "0.33000001", "0.33"},
    {0.33, 8, "0.33", "0.33"},
    {-2.5, 5, "-2.5", "-2.5"},
    {99999.5, 5, "1E5", "99999"},
    {12345, 5, "12345", "12345"},
    {123456, 5, "1.2346E5", "1.2346E5"},
    {0.0, 8, "0", "0"},
    {-0.0, 8, "0", "0"},
    {1e308, 8, "1E308", "9.9999998E307"},
    {4.9406564584124654e-324, 8, "4.9406565E-324", "4.9406562E-324"},
    {std::numeric_limits<double>::quiet_NaN(), 8, "NAN", "NAN"},
    {kInf, 8, "INF", "INF"},
    {-kInf, 5, "-INF", "-INF"},
};

TEST_F(FormatGeneralTest, WritesTheProgramsNumberTextInBothModes) {
  for (const auto& c : kCases) {
    setNumericMode(NumericMode::StartUp);
    EXPECT_EQ(FormatGeneral(c.value, c.precision), c.startUp) << c.startUp;
    setNumericMode(NumericMode::TruncatingSingle);
    EXPECT_EQ(FormatGeneral(c.value, c.precision), c.truncating) << c.startUp;
  }
}

TEST_F(FormatGeneralTest, EveryPowerOfTenOfADoubleReadsAsOneDigit) {
  for (int k = -307; k <= 308; ++k) {  // normal doubles: subnormals lack the digits
    std::string expected;
    // With precision 8, exponents from -4 to 7 stay fixed. For example, k 7 gives 10000000, k 8
    // gives 1E8 and k -5 gives 1E-5.
    if (k < -4 || k > 7)
      expected = "1E" + std::to_string(k);
    else if (k >= 0)
      expected = "1" + std::string(k, '0');
    else
      expected = "0." + std::string(-k - 1, '0') + "1";
    EXPECT_EQ(FormatGeneral(std::strtod(("1e" + std::to_string(k)).c_str(), nullptr), 8), expected);
  }
}

TEST_F(FormatGeneralTest, RoundingCarriesIntoANewDigit) {
  EXPECT_EQ(FormatGeneral(Real(9.99999999), 8), "10");
  EXPECT_EQ(FormatGeneral(Real(0.000999999999), 8), "0.001");
  EXPECT_EQ(FormatGeneral(Real(99999999.9), 8), "1E8");
}

// The separator stands where the full stop would, in every notation, and
// nowhere else; it may be longer than one byte.
TEST_F(FormatGeneralTest, WritesTheSeparatorItIsGiven) {
  struct Case {
    Real value;
    int precision;
    const char* separator;
    const char* text;
  };
  // 1E-5 and 32768 show no separator, since their texts have no fractional part.
  for (const Case& c : std::initializer_list<Case>{{Real(1.01), 8, ",", "1,01"},
                                                   {Real(0.00015), 8, ",", "0,00015"},
                                                   {Real(-1.2345678e-5), 8, ",", "-1,2345678E-5"},
                                                   {Real(123456789.0), 8, ",", "1,2345679E8"},
                                                   {Real(1e-5), 8, ",", "1E-5"},
                                                   {Real(32768.0), 5, ",", "32768"},
                                                   {Real(0.5), 8, "\xd9\xab",
                                                    "0\xd9\xab"
                                                    "5"}}) {
    EXPECT_EQ(FormatGeneral(c.value, c.precision, c.separator), c.text) << c.text;
  }
}

}  // namespace
}  // namespace vortsg
