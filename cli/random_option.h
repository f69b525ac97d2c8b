#pragma once
// vortsg-render --random: draws a patch of a category and saves it, so that
// scripts can make batches of variations.
#include <string>
#include <vector>

namespace vortsg {

struct OptionOutcome {
  int status = 0;
  std::string out;         // for standard output
  std::string usageError;  // set when the arguments are wrong (status 2)
  std::string error;       // a failure, for standard error (status 1)
};

// Runs "--random list" or "--random CATEGORY [--seed N] OUT.vrt|OUT.mlk",
// given the arguments after "--random". The mode follows OUT's extension;
// without --seed a seed is chosen and reported as "seed N".
OptionOutcome runRandomOption(const std::vector<std::string>& args);

}  // namespace vortsg
