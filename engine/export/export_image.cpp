#include "export/export_image.h"

#include "export/encode.h"
#include "export/image_samples.h"
#include "export/normalize.h"
#include "export/resample.h"
#include "export/trim.h"
#include "patch/file_io.h"

namespace vortsg {
namespace {

std::vector<float> realSamples(const ImageSamples& samples, SampleRange range) {
  std::vector<float> out(range.size());
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<float>(samples[range.begin + i] / kFullScale);
  return out;
}

}  // namespace

std::vector<std::uint8_t> exportImage(std::span<const std::uint8_t> image,
                                      const ExportSettings& settings) {
  validate(settings);
  const ImageSamples samples(image);
  SampleRange range{0, samples.size()};
  if (settings.trimDb) {
    range = audibleRange(samples, *settings.trimDb);
    if (range.size() == 0) throw ExportError("The whole sound is below the trim threshold");
  }
  std::vector<float> sound = realSamples(samples, range);
  if (settings.rate != samples.rate()) sound = resample(sound, samples.rate(), settings.rate);
  // After resampling, so that peaks between the original samples count.
  if (settings.normalizeDb) normalizePeak(sound, *settings.normalizeDb);
  return encode(sound, settings.rate, settings.format);
}

void exportImageFile(const std::string& path, std::span<const std::uint8_t> image,
                     const ExportSettings& settings) {
  saveFile(path, exportImage(image, settings));
}

}  // namespace vortsg
