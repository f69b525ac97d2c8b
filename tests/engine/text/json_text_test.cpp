#include "text/json_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace vortsg {
namespace {

// Texts a person can type into the page's edit fields reach JavaScript's
// JSON.parse; each must come back as it was.
TEST(JsonTextTest, StringsEscapeWhatJsonCannotHoldAsItIs) {
  struct Case {
    std::u16string text;
    std::string json;
  };
  const Case cases[] = {
      {u"", "\"\""},
      {u"0.25", "\"0.25\""},
      {u"say \"hi\"", "\"say \\\"hi\\\"\""},
      {u"a\\b", "\"a\\\\b\""},
      {u"tab\there", "\"tab\\u0009here\""},
      {u"\n\r\x1f", "\"\\u000a\\u000d\\u001f\""},
      {u"\u00e9\u20ac", "\"\xc3\xa9\xe2\x82\xac\""},  // UTF-8 passes through
  };
  for (const Case& c : cases) EXPECT_EQ(jsonString(c.text), c.json);
}

TEST(JsonTextTest, NumbersKeepEveryDigitAndNoInfinity) {
  EXPECT_EQ(jsonNumber(0.1), "0.10000000000000001");
  EXPECT_EQ(jsonNumber(-7.5), "-7.5");
  EXPECT_EQ(jsonNumber(-std::numeric_limits<double>::infinity()), "null");
  EXPECT_EQ(jsonNumber(std::numeric_limits<double>::quiet_NaN()), "null");
}

TEST(JsonTextTest, ListsJoinTheirItems) {
  const auto text = [](int x) { return std::to_string(x); };
  EXPECT_EQ(jsonList(std::vector<int>{}, text), "[]");
  EXPECT_EQ(jsonList(std::vector<int>{1, -2, 3}, text), "[1,-2,3]");
}

}  // namespace
}  // namespace vortsg
