// Any bytes as a patch file: read as the program reads it, rendered by the
// renderer of its kind, dumped. Must end in an image or one of the program's
// error messages. The byte after the record (if any) picks the numeric mode
// and whether every pass of the loop count is rendered (otherwise at most
// four, to keep the fuzzer fast).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "patch/patch_file.h"
#include "patch/record_dump.h"
#include "sound/melko_renderer.h"
#include "sound/vort_renderer.h"

using namespace vortsg;

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

void checkImage(const std::vector<std::uint8_t>& image, std::int32_t bytes, int passes) {
  check(bytes == imageBytes(passes));
  check(std::memcmp(image.data() + 8, kWavHeader + 8, 32) == 0);
  for (std::int32_t i = kHeaderBytes; i < bytes; i += 2) {
    const auto s = static_cast<std::int16_t>(image[i] | image[i + 1] << 8);
    check(s >= -32767);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static VortRenderer vort;
  static MelkoRenderer melko;
  static std::vector<std::uint8_t> image(kRenderBufferBytes);

  const PatchKind kind = patchKindForSize(static_cast<std::int64_t>(size));
  const std::size_t recordSize = kind == PatchKind::Vort ? kVortRecordSize : kMelkoRecordSize;
  if (size < recordSize) return 0;  // "Read beyond end of file"
  const std::uint8_t control = size > recordSize ? data[recordSize] : 0;
  setNumericMode(control & 1 ? NumericMode::TruncatingSingle : NumericMode::StartUp);
  const bool allPasses = control & 2;

  try {
    if (kind == PatchKind::Vort) {
      TVORTStruct r;
      std::memcpy(&r, data, kVortRecordSize);
      if (!allPasses) r.cVal1 %= 4;
      const std::string dump = DumpVORTStruct(r);
      check(dump.rfind("Dumping VORT struct:\r\n", 0) == 0);
      checkImage(image, vort.render(r, image), r.cVal1 + 1);
    } else {
      TMELKOStruct r;
      std::memcpy(&r, data, kMelkoRecordSize);
      if (!allPasses) r.cVal1 %= 4;
      const std::string dump = DumpMELKOStruct(r);
      check(dump.rfind("Dumping MELKO struct:\r\n", 0) == 0);
      checkImage(image, melko.render(r, image), r.cVal1 + 1);
      const auto& slots = melko.state().passArea;
      for (std::size_t k = kPassSamples; k < slots.size(); ++k) check(slots[k] == 0);
    }
  } catch (const FloatError& e) {
    check(numericMode() == NumericMode::StartUp);
  }
  return 0;
}
