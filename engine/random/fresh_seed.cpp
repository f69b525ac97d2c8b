/*
 * Joins two random-device draws into one 64-bit seed, one of them shifted into the high half.
 */
#include "random/fresh_seed.h"

#include <random>

namespace vortsg {

std::uint64_t freshSeed() {
  std::random_device device;
  return std::uint64_t{device()} << 32 | device();
}

}  // namespace vortsg
