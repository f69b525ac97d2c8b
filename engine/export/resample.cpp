#include "export/resample.h"

#include <soxr.h>

#include <cmath>
#include <string>

#include "export/export_settings.h"

namespace vortsg {

std::vector<float> resample(std::span<const float> samples, int fromRate, int toRate) {
  const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
  const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_VHQ, 0);
  // One channel gains nothing from worker threads.
  const soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
  // The resampler flushes its filter at the end: the output runs to the
  // input's length at the new rate, rounded up, plus a little.
  std::vector<float> out(static_cast<std::size_t>(
      std::ceil(static_cast<double>(samples.size()) * toRate / fromRate) + 16));
  std::size_t done = 0;
  const soxr_error_t error =
      soxr_oneshot(fromRate, toRate, 1, samples.data(), samples.size(), nullptr, out.data(),
                   out.size(), &done, &io, &quality, &runtime);
  if (error) throw ExportError(std::string("Resampling failed: ") + error);
  out.resize(done);
  return out;
}

}  // namespace vortsg
