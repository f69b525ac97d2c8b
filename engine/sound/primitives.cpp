#include "sound/primitives.h"

namespace vortsg {

const std::uint8_t kWavHeader[kHeaderBytes] = {
    'R', 'I', 'F', 'F', 0,  0, 0,   0,   'W', 'A',  'V',  'E', 'f', 'm',  't',
    ' ', 16,  0,   0,   0,  1, 0,   1,   0,   0x00, 0x7D, 0,   0,   0x00, 0xFA,
    0,   0,   2,   0,   16, 0, 'd', 'a', 't', 'a',  0,    0,   0,   0};

void EchoPass(std::span<std::int16_t> passArea, Real factor) {
  std::int16_t* const slots = passArea.data();
  const auto echo = [=](int k, int src) {
    const std::int32_t e = toIntUnchecked(real(slots[src]) * factor);
    const auto sum = static_cast<std::int32_t>(static_cast<std::uint32_t>(slots[k]) +
                                               static_cast<std::uint32_t>(e));
    slots[k] = static_cast<std::int16_t>(ClampSample(sum));
  };
  clearFloatFlags();
  // Two loops, so that neither chooses its source slot per sample.
  for (int k = 0; k < kEchoWrap; ++k) echo(k, k + kEchoLead);
  for (int k = kEchoWrap; k < kPassSamples; ++k) echo(k, k - kEchoLag);
  checkFloatErrors();
}

}  // namespace vortsg
