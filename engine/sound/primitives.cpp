#include "sound/primitives.h"

namespace vortsg {

const std::uint8_t kWavHeader[kHeaderBytes] = {
    'R', 'I', 'F', 'F', 0,  0, 0,   0,   'W', 'A',  'V',  'E', 'f', 'm',  't',
    ' ', 16,  0,   0,   0,  1, 0,   1,   0,   0x00, 0x7D, 0,   0,   0x00, 0xFA,
    0,   0,   2,   0,   16, 0, 'd', 'a', 't', 'a',  0,    0,   0,   0};

void EchoPass(std::span<std::int16_t> passArea, long double factor) {
  clearFloatFlags();
  for (int k = 0; k < kPassSamples; ++k) {
    const int src = k < 10590 ? k + 45877 : k - 10587;
    const std::int32_t e = toIntUnchecked(real(passArea[src]) * factor);
    const auto sum = static_cast<std::int32_t>(static_cast<std::uint32_t>(passArea[k]) +
                                               static_cast<std::uint32_t>(e));
    passArea[k] = static_cast<std::int16_t>(ClampSample(sum));
  }
  checkFloatErrors();
}

}  // namespace vortsg
