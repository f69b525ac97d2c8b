#include "differential.h"

#include <gtest/gtest.h>

namespace vortsg {
namespace {

// Enough to reach every class of operand in every mode, short enough for
// every test run; float80_diff runs the long one.
constexpr std::uint64_t kOperationsPerMode = 100'000;
constexpr std::uint64_t kSeed = 20;

TEST(SoftX87Differential, EveryResultAndFlagMatchesTheX87Unit) {
  const Tally tally = compareWithHardware(kSeed, kOperationsPerMode);
  for (const Mismatch& m : tally.kept) ADD_FAILURE() << describe(m);
  for (int i = 0; i < kInstructionCount; ++i)
    EXPECT_EQ(tally.mismatchesPerInstruction[i], 0u) << instructionName(i);
  EXPECT_EQ(tally.mismatches, 0u) << "of " << tally.operations;
}

}  // namespace
}  // namespace vortsg
