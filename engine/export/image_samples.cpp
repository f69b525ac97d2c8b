/*
 * Reads the sample rate and the 16-bit sample bytes of a rendered image in place, without copying
 * them.
 */
#include "export/image_samples.h"

#include "export/export_settings.h"
#include "sound/primitives.h"

namespace vortsg {
namespace {

constexpr std::size_t kRateOffset = 24;

}  // namespace

ImageSamples::ImageSamples(std::span<const std::uint8_t> image) {
  if (image.size() < kHeaderBytes + 2) throw ExportError("There is no sound to export");
  const std::uint8_t* r = image.data() + kRateOffset;
  // The rate is a little-endian 32-bit field. The top byte is widened to unsigned, so shifting it
  // by 24 cannot overflow int.
  rate_ = static_cast<int>(r[0] | r[1] << 8 | r[2] << 16 | std::uint32_t{r[3]} << 24);
  // An odd trailing byte is dropped: 7 data bytes give 3 samples.
  bytes_ = image.subspan(kHeaderBytes, (image.size() - kHeaderBytes) / 2 * 2);
}

std::vector<float> ImageSamples::real() const {
  std::vector<float> out(size());
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<float>((*this)[i] / kFullScale);
  return out;
}

}  // namespace vortsg
