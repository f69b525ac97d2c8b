#pragma once
// In-place passes over the pass area in which slot n takes its value only
// from slots n and above, as they were before the pass.
#include <cstdint>
#include <cstring>

namespace vortsg {

// Rewrites slots [begin, end) in increasing order with valueAt(slots, n).
// Each chunk is worked out into a copy before it is written back, so that
// the compiler sees no overlap and vectorises the chunk.
template <typename ValueAt>
void rewriteForward(std::int16_t* slots, int begin, int end, ValueAt valueAt) {
  constexpr int kChunk = 32;
  const int chunks = (end - begin) / kChunk;
  for (int c = 0; c < chunks; ++c) {
    const int n = begin + c * kChunk;
    std::int16_t chunk[kChunk];
    for (int i = 0; i < kChunk; ++i) chunk[i] = valueAt(slots, n + i);
    std::memcpy(slots + n, chunk, sizeof chunk);
  }
  for (int n = begin + chunks * kChunk; n < end; ++n) slots[n] = valueAt(slots, n);
}

}  // namespace vortsg
