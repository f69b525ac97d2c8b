// Encoding and resampling in a build made without libsndfile and libsoxr
// (for a processor the build machine has no such libraries for): rendering
// works, an export says why it cannot.
#include "export/encode.h"
#include "export/resample.h"

namespace vortsg {
namespace {

[[noreturn]] void unavailable() {
  throw ExportError("Export is not part of this build (made without libsndfile and libsoxr)");
}

}  // namespace

std::vector<std::uint8_t> encode(std::span<const float>, int, ExportFormat) { unavailable(); }

std::vector<float> resample(std::span<const float>, int, int) { unavailable(); }

}  // namespace vortsg
