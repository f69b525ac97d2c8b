#pragma once
// Signal primitives shared by both renderers.
#include <cstdint>
#include <span>

#include "numeric_mode.h"
#include "sound/image_format.h"

namespace vortsg {

inline constexpr int kStepSamples = 3530;
inline constexpr int kPassSamples = 16 * kStepSamples;  // 56480
inline constexpr int kPassBytes = 2 * kPassSamples;     // 112960
inline constexpr int kMaxPasses = 256;                  // cVal1 = 255 renders 256 passes
inline constexpr std::int64_t kRenderBufferBytes =
    kHeaderBytes + std::int64_t{kMaxPasses} * kPassBytes;  // 28,917,804

inline constexpr std::int64_t imageBytes(int passes) {
  return kHeaderBytes + std::int64_t{passes} * kPassBytes;
}

struct RngState {
  std::uint32_t s0 = 0, s1 = 0, s2 = 0;
  bool operator==(const RngState&) const = default;
};

inline std::uint32_t rotl32(std::uint32_t v, int n) { return (v << n) | (v >> (32 - n)); }

inline std::uint32_t RandomNext(RngState& st) {
  std::uint32_t a = st.s0 + 0x0E372471u;
  std::uint32_t b = st.s1 + 0x00BC5EA9u;
  std::uint32_t c = st.s2 + 0x00C8ADE7u;
  a ^= b;
  const std::int64_t product =
      std::int64_t{static_cast<std::int32_t>(a)} * std::int64_t{static_cast<std::int32_t>(c)};
  const auto lo = static_cast<std::uint32_t>(product);
  const auto hi = static_cast<std::uint32_t>(static_cast<std::uint64_t>(product) >> 32);
  std::uint32_t d = rotl32(hi, 13) + lo;
  c = rotl32(c, 14);
  d -= b;
  a = lo ^ d;
  b += c;
  c ^= d;
  a -= b;
  b = rotl32(b, 9);
  const std::uint64_t q = std::uint64_t{a} * std::uint64_t{c};
  const auto lo2 = static_cast<std::uint32_t>(q);
  const auto hi2 = static_cast<std::uint32_t>(q >> 32);
  b ^= hi2;
  st.s0 = b + 0x005EDF04u;
  st.s1 = c + 0x011A2EC1u;
  st.s2 = lo2 + 0x01E42AC3u;
  return st.s2;
}

inline std::int32_t NoiseSample(RngState& st) {
  const std::uint32_t r = RandomNext(st);
  return static_cast<std::int32_t>((r & 0xFFFFFFu) % 64001u) - 32000;
}

inline std::int32_t ClampSample(std::int32_t v) {
  return v > kClampBound ? kClampBound : (v < -kClampBound ? -kClampBound : v);
}

// The resonant low-pass filter's state (the filter itself: FilterLoop).
struct FilterState {
  std::int32_t prevOut = 0;
  double filterVel = 0.0;
  double cutoffDecay = 0.0;
  double cutoffBase = 0.0;
  double cutoffFall = 0.0;
  double resonance = 0.0;
};

// The echo sits kEchoLag slots behind; the first kEchoWrap slots of a pass
// take it from kEchoLead slots ahead instead, near the end of the pass.
inline constexpr int kEchoLag = 3 * 3529;    // 10587
inline constexpr int kEchoLead = 13 * 3529;  // 45877
inline constexpr int kEchoWrap = 10590;

// Adds the echo in place over slots 0..56479 of a pass. Throws FloatError.
void EchoPass(std::span<std::int16_t> passArea, Real factor);

}  // namespace vortsg
