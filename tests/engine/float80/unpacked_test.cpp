// The unpacked form values keep between operations: every 80-bit encoding
// comes back as it went in, and only a normal number passes as one, so that
// nothing else can take the inline common case.
#include "float80/unpacked.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace vortsg::float80 {
namespace {

struct Encoding {
  const char* name;
  Float80 bits;
  bool normal;
  bool zero;
};

constexpr std::uint64_t kHigh = kIntegerBit;

const Encoding kEncodings[] = {
    {"zero", {0, 0x0000}, false, true},
    {"negative zero", {0, 0x8000}, false, true},
    {"smallest normal", {kHigh, 0x0001}, true, false},
    {"largest normal", {~std::uint64_t{0}, 0x7FFE}, true, false},
    {"negative one", {kHigh, 0xBFFF}, true, false},
    {"denormal", {1, 0x0000}, false, false},
    {"pseudo-denormal", {kHigh, 0x8000}, false, false},
    {"unnormal", {0x4000000000000000, 0x3FFF}, false, false},
    {"negative unnormal at the top", {1, 0xFFFE}, false, false},
    {"infinity", {kHigh, 0x7FFF}, false, false},
    {"pseudo-infinity", {0, 0xFFFF}, false, false},
    {"quiet NaN", {0xC000000000000001, 0x7FFF}, false, false},
    {"pseudo-NaN", {0x4000000000000001, 0xFFFF}, false, false},
};

TEST(Unpacked, EveryEncodingComesBackAsItWentIn) {
  for (const Encoding& e : kEncodings) {
    SCOPED_TRACE(e.name);
    EXPECT_EQ(packed(unpacked(e.bits)), e.bits);
  }
}

TEST(Unpacked, OnlyANormalNumberPassesAsOne) {
  for (const Encoding& e : kEncodings) {
    SCOPED_TRACE(e.name);
    const Unpacked v = unpacked(e.bits);
    EXPECT_EQ(isNormal(v), e.normal);
    EXPECT_EQ(isZero(v), e.zero);
    EXPECT_EQ(v.negative(), e.bits.negative());
  }
}

TEST(Unpacked, ADefaultValueIsPositiveZero) {
  EXPECT_EQ(packed(Unpacked{}), (Float80{0, 0}));
  EXPECT_TRUE(isZero(Unpacked{}));
}

}  // namespace
}  // namespace vortsg::float80
