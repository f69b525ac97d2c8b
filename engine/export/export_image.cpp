/*
 * Turns a rendered image into the bytes of an export file. The settings are checked first, and the
 * image's samples become reals. Offset removal, silence trim, resampling and normalisation then
 * run, each only if asked for and in that order, before encoding. exportImageFile saves that same
 * result.
 */
#include "export/export_image.h"

#include "export/encode.h"
#include "export/image_samples.h"
#include "export/normalize.h"
#include "export/offset.h"
#include "export/resample.h"
#include "export/trim.h"
#include "patch/file_io.h"

namespace vortsg {

std::vector<std::uint8_t> exportImage(std::span<const std::uint8_t> image,
                                      const ExportSettings& settings) {
  validate(settings);
  const ImageSamples samples(image);
  std::vector<float> sound = samples.real();
  if (settings.removeOffset) sound = withoutOffset(sound, samples.rate(), kOffsetCutoffHz);
  if (settings.trimDb) {
    // Silence is measured without the offset, whether or not the export keeps it.
    const SampleRange audible = audibleRange(samples, *settings.trimDb);
    if (audible.size() == 0) throw ExportError("The whole sound is below the trim threshold");
    // The audible range counts positions in the image's samples. withoutOffset keeps the length,
    // so the range still fits the sound.
    sound = cutWithFades(sound, audible, samples.rate());
  }
  // This runs only when the chosen rate differs from the rate in the image's header.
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
