/*
 * Pins what SeedStream draws: the raw numbers for seed 0, the bounds and coverage of between, and
 * how often chance and pick land on each outcome. Each test builds its own seeded stream, so every
 * run sees the same draws and the counts below are fixed rather than statistical.
 */
#include "random/seed_stream.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

namespace vortsg {
namespace {

TEST(SeedStreamTest, GivesTheSameNumbersEverywhere) {
  // SplitMix64's published sequence for the seed 0: a seed must draw the
  // same patch on every machine and library version.
  SeedStream s(0);
  EXPECT_EQ(s.next(), 0xE220A8397B1DCDAFull);
  EXPECT_EQ(s.next(), 0x6E789E6AA1B965F4ull);
  EXPECT_EQ(s.next(), 0x06C45D188009454Full);
}

TEST(SeedStreamTest, BetweenKeepsToItsBoundsAndReachesBoth) {
  const struct {
    int lo, hi;
  } cases[] = {{0, 0}, {-2, 2}, {0, 1}, {1000, 1003}, {-2147483647, 2147483647}};
  for (const auto& c : cases) {
    SeedStream s(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int v = s.between(c.lo, c.hi);
      ASSERT_GE(v, c.lo);
      ASSERT_LE(v, c.hi);
      seen.insert(v);
    }
    // The span is taken in 64 bits because hi - lo overflows int in the widest case. Only spans
    // under ten must show every value; for example, 1000..1003 must give all four values within
    // 2000 draws.
    if (std::int64_t{c.hi} - c.lo < 10) {
      EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.hi - c.lo + 1)) << c.lo << ".." << c.hi;
    }
  }
}

TEST(SeedStreamTest, ChanceAndPickFollowTheirOdds) {
  SeedStream s(11);
  int never = 0, always = 0, quarter = 0;
  for (int i = 0; i < 4000; ++i) {
    never += s.chance(0);
    always += s.chance(100);
    quarter += s.chance(25);
  }
  EXPECT_EQ(never, 0);
  EXPECT_EQ(always, 4000);
  EXPECT_NEAR(quarter, 1000, 120);

  constexpr std::array<int, 3> items{4, 5, 6};
  std::array<int, 3> counts{};
  // pick returns one of the items, so subtracting 4 maps 4, 5 and 6 onto the counts 0, 1 and 2.
  for (int i = 0; i < 3000; ++i) ++counts[static_cast<std::size_t>(s.pick(items) - 4)];
  for (int c : counts) EXPECT_NEAR(c, 1000, 120);
}

}  // namespace
}  // namespace vortsg
