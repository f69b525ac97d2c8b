#include "export/resample.h"

#include <soxr.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "export/export_settings.h"

namespace vortsg {
namespace {

// The resampler copies what it is given into buffers of its own, in double
// precision: fed in blocks, those stay small.
constexpr std::size_t kBlock = 1 << 16;

struct DeleteSoxr {
  void operator()(soxr_t resampler) const { soxr_delete(resampler); }
};

[[noreturn]] void fail(soxr_error_t error) {
  throw ExportError(std::string("Resampling failed: ") + error);
}

}  // namespace

std::vector<float> resample(std::span<const float> samples, int fromRate, int toRate) {
  const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
  const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_VHQ, 0);
  // One channel gains nothing from worker threads.
  const soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
  soxr_error_t error = nullptr;
  const std::unique_ptr<soxr, DeleteSoxr> resampler(
      soxr_create(fromRate, toRate, 1, &error, &io, &quality, &runtime));
  if (error) fail(error);
  // Flushed at the end, the output runs to the input's length at the new
  // rate, rounded up.
  std::vector<float> out(static_cast<std::size_t>(
      std::ceil(static_cast<double>(samples.size()) * toRate / fromRate) + 16));
  std::size_t read = 0;
  std::size_t written = 0;
  for (;;) {
    const bool flushing = read == samples.size();
    const std::size_t n = std::min(kBlock, samples.size() - read);
    if (written == out.size()) out.resize(out.size() + kBlock);
    std::size_t used = 0;
    std::size_t made = 0;
    error = soxr_process(resampler.get(), flushing ? nullptr : samples.data() + read, n, &used,
                         out.data() + written, out.size() - written, &made);
    if (error) fail(error);
    read += used;
    written += made;
    if (flushing && made == 0) break;
  }
  out.resize(written);
  return out;
}

}  // namespace vortsg
