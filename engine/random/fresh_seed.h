#pragma once
// Where a draw's seed comes from when none is given: the system's random
// device, new for every draw, so no two sessions repeat each other.
#include <cstdint>

namespace vortsg {

std::uint64_t freshSeed();

}  // namespace vortsg
