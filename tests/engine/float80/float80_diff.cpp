// The long comparison of the software unit with the real x87 unit.
// Usage: float80_diff [operations] [seed]; prints the figures and exits 1 on
// any difference.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "differential.h"

int main(int argc, char** argv) {
  using namespace vortsg;
  // compareWithHardware takes a count per mode, so the asked total is shared over twelve modes by
  // a ceiling division: 100,000,000 gives (100,000,000 + 11) / 12 = 8,333,334 each.
  constexpr std::uint64_t kModes = 12;
  // std::stoull throws on an argument that is not a number, so a bad count ends the run before any
  // comparison starts.
  const std::uint64_t total = argc > 1 ? std::stoull(argv[1]) : 100'000'000;
  const std::uint64_t seed = argc > 2 ? std::stoull(argv[2]) : 1;
  const auto start = std::chrono::steady_clock::now();
  const Tally tally = compareWithHardware(seed, (total + kModes - 1) / kModes);
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
  // The time covers both units, so the figure per operation is the sum of their costs, not either
  // unit's own.
  std::printf("operations %llu, mismatches %llu, %.1f s (%.0f ns per operation, both units)\n",
              static_cast<unsigned long long>(tally.operations),
              static_cast<unsigned long long>(tally.mismatches), seconds.count(),
              1e9 * seconds.count() / static_cast<double>(tally.operations));
  // Instructions that drew no operations are left out of the table.
  for (int i = 0; i < kInstructionCount; ++i)
    if (tally.operationsPerInstruction[i] != 0)
      std::printf("  %-16s %12llu operations, %llu mismatches\n", instructionName(i).c_str(),
                  static_cast<unsigned long long>(tally.operationsPerInstruction[i]),
                  static_cast<unsigned long long>(tally.mismatchesPerInstruction[i]));
  for (const Mismatch& m : tally.kept) std::printf("%s\n", describe(m).c_str());
  return tally.mismatches == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
