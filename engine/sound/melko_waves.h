#pragma once
// The MELKO wave shapes that turn the oscillator sum into a sample.
#include <cstdint>

namespace vortsg {

inline std::int32_t squareWave(std::int32_t sum) { return sum > 0 ? 30000 : -30000; }
inline std::int32_t narrowPulse(std::int32_t sum) { return sum > 31000 ? 30000 : 0; }
inline std::int32_t foldedSaw(std::int32_t sum) { return sum > 0 ? 32767 - sum : sum; }

}  // namespace vortsg
