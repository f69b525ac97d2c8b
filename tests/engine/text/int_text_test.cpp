/*
 * Tests the integer text helpers. parseInteger must read the whole text: optional leading spaces,
 * then either an optional sign before decimal digits or a $, x or 0x prefix before hexadecimal
 * digits. It gives nothing for any other text or for a value outside 32 bits. StrToInt turns a
 * rejection into a ProgramError that names the text, and hexLabel writes uppercase hex. caseName
 * gives each parameterised case a readable, stable test name.
 */
#include "text/int_text.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>

#include "numeric_mode.h"

namespace vortsg {
namespace {

struct IntegerCase {
  const char* text;
  std::optional<std::int32_t> value;
};

constexpr auto kNone = std::nullopt;

// Lets googletest print a case as its quoted text followed by the expected value or "rejected".
void PrintTo(const IntegerCase& c, std::ostream* out) {
  *out << '\'' << c.text << "' -> ";
  if (c.value)
    *out << *c.value;
  else
    *out << "rejected";
}

// The case's name spells out its text: letters and digits as they are, every
// other character by its name ("minus_1", "dollar_ff", "xEF_xBC_x95"), so
// that the names stay the same from build to build.
std::string caseName(const testing::TestParamInfo<IntegerCase>& info) {
  const std::string_view text = info.param.text;
  if (text.empty()) return "empty";
  std::string name;
  // word keeps named characters apart with underscores. For example, "  $ff" becomes "space_",
  // then "space_space_dollar_", then "space_space_dollar_ff".
  auto word = [&](std::string_view w) {
    if (!name.empty() && name.back() != '_') name += '_';
    name += w;
    name += '_';
  };
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    // The 0x80 check keeps bytes above ASCII out of names, even where the locale counts them as
    // letters, so they fall to the hex default.
    if (std::isalnum(c) && c < 0x80) {
      name += ch;
      continue;
    }
    switch (ch) {
      case ' ':
        word("space");
        break;
      case '\t':
        word("tab");
        break;
      case '-':
        word("minus");
        break;
      case '+':
        word("plus");
        break;
      case '$':
        word("dollar");
        break;
      case '.':
        word("dot");
        break;
      default: {
        // Room for the x, two hex digits and the terminator.
        char hex[4];
        std::snprintf(hex, sizeof hex, "x%02X", c);
        word(hex);
      }
    }
  }
  // Only a name ending in a named character has a trailing underscore to drop. The text is not
  // empty here, so neither is the name.
  if (name.back() == '_') name.pop_back();
  return name;
}

class ParseIntegerTest : public testing::TestWithParam<IntegerCase> {};

TEST_P(ParseIntegerTest, ReadsTheWholeTextOrNothing) {
  const auto& c = GetParam();
  EXPECT_EQ(parseInteger(c.text), c.value) << "'" << c.text << "'";
}

// Leading zeros are allowed at any length, so the minimum is still reached with twelve zeros in
// front.
INSTANTIATE_TEST_SUITE_P(
    Decimal, ParseIntegerTest,
    testing::Values(IntegerCase{"0", 0}, IntegerCase{"300", 300}, IntegerCase{"-1", -1},
                    IntegerCase{"+17", 17}, IntegerCase{"   42", 42}, IntegerCase{"007", 7},
                    IntegerCase{"2147483647", std::numeric_limits<std::int32_t>::max()},
                    IntegerCase{"-2147483648", std::numeric_limits<std::int32_t>::min()},
                    IntegerCase{"-0000000000002147483648",
                                std::numeric_limits<std::int32_t>::min()},
                    IntegerCase{"2147483648", kNone}, IntegerCase{"-2147483649", kNone},
                    IntegerCase{"99999999999999999999", kNone}),
    caseName);

// Hex digits are read as 32 unsigned bits, so $FFFFFFFF is -1 and $80000000 the minimum. A ninth
// digit is accepted only while the value still fits.
INSTANTIATE_TEST_SUITE_P(
    Hexadecimal, ParseIntegerTest,
    testing::Values(IntegerCase{"$10", 16}, IntegerCase{"x1F", 31}, IntegerCase{"X1f", 31},
                    IntegerCase{"0x1FF", 511}, IntegerCase{"0XaBc", 0xABC},
                    IntegerCase{"  $ff", 255}, IntegerCase{"$FFFFFFFF", -1},
                    IntegerCase{"$80000000", std::numeric_limits<std::int32_t>::min()},
                    IntegerCase{"$000000001", 1}, IntegerCase{"$100000000", kNone}),
    caseName);

// Only spaces may lead and nothing may trail. A sign may not come before a hex prefix, and a tab
// or non-ASCII bytes are refused.
INSTANTIATE_TEST_SUITE_P(
    Rejected, ParseIntegerTest,
    testing::Values(IntegerCase{"", kNone}, IntegerCase{"   ", kNone}, IntegerCase{"-", kNone},
                    IntegerCase{"+", kNone}, IntegerCase{"12a", kNone}, IntegerCase{"12 ", kNone},
                    IntegerCase{"1 2", kNone}, IntegerCase{"--1", kNone}, IntegerCase{"+-1", kNone},
                    IntegerCase{"$", kNone}, IntegerCase{"0x", kNone}, IntegerCase{"-$10", kNone},
                    IntegerCase{"+0x10", kNone}, IntegerCase{"$1G", kNone},
                    IntegerCase{"00x10", kNone}, IntegerCase{"1.5", kNone},
                    IntegerCase{"\t5", kNone}, IntegerCase{"\xef\xbc\x95", kNone}),
    caseName);

// Only a rejection throws: " -12" still parses with its leading space and sign. 4294967296 is
// 2^32, one past the unsigned 32-bit range.
TEST(StrToIntTest, NamesTheRejectedTextInTheMessage) {
  EXPECT_EQ(StrToInt(" -12"), -12);
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"", "'' is not a valid integer value"},
      {"12a", "'12a' is not a valid integer value"},
      {" 4294967296", "' 4294967296' is not a valid integer value"},
  };
  for (const auto& c : cases) {
    try {
      StrToInt(c.text);
      ADD_FAILURE() << "no error for '" << c.text << "'";
    } catch (const ProgramError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

// Digits are padded with zeros to three and never cut, so 2500 gives 9C4 and 4096 needs four.
TEST(HexLabelTest, UppercaseWithAtLeastThreeDigits) {
  const struct {
    std::uint32_t value;
    const char* label;
  } cases[] = {{0, "000"},    {10, "00A"},    {255, "0FF"},
               {2500, "9C4"}, {4096, "1000"}, {0xFFFFFFFF, "FFFFFFFF"}};
  for (const auto& c : cases) EXPECT_EQ(hexLabel(c.value), c.label) << c.value;
}

}  // namespace
}  // namespace vortsg
