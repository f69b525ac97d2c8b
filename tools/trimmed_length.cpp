/*
 * Counts the samples that trimming at the usual level keeps and divides by the sample rate to give
 * seconds.
 */
#include "trimmed_length.h"

#include "export/export_settings.h"
#include "export/image_samples.h"
#include "export/trim.h"

namespace vortsg {

double trimmedSeconds(std::span<const std::uint8_t> image) {
  const ImageSamples samples(image);
  return static_cast<double>(keptRange(samples, kTrimLevels.usual).size()) /
         static_cast<double>(samples.rate());
}

}  // namespace vortsg
