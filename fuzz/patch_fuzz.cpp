// Any bytes as a patch file: read through the program's file reader, rendered
// by the renderer of its kind, dumped. Must end in an image or one of the
// program's error messages. The first byte is not part of the file: bit 0
// picks the numeric mode, bit 1 renders every pass of the loop count
// (otherwise at most four, to keep the fuzzer fast).
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "patch/file_io.h"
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

// A file in memory that the reader opens by name like any other.
class MemoryFile {
 public:
  MemoryFile() : fd_(::memfd_create("patch", MFD_CLOEXEC)) { check(fd_ >= 0); }
  std::string path() const { return "/proc/self/fd/" + std::to_string(fd_); }
  void fill(const std::uint8_t* data, std::size_t size) const {
    check(::ftruncate(fd_, 0) == 0);
    for (std::size_t done = 0; done < size;) {
      const ssize_t n = ::pwrite(fd_, data + done, size - done, static_cast<off_t>(done));
      check(n > 0);
      done += static_cast<std::size_t>(n);
    }
  }

 private:
  int fd_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const MemoryFile file;
  static const std::string path = file.path();
  static VortRenderer vort;
  static MelkoRenderer melko;
  static std::vector<std::uint8_t> image(kRenderBufferBytes);

  if (size == 0) return 0;
  const std::uint8_t control = data[0];
  file.fill(data + 1, size - 1);
  setNumericMode(control & 1 ? NumericMode::TruncatingSingle : NumericMode::StartUp);
  const bool allPasses = control & 2;

  try {
    Patch patch = readPatchFile(path);
    if (patch.kind == PatchKind::Vort) {
      TVORTStruct& r = patch.vort;
      if (!allPasses) r.cVal1 %= 4;
      const std::string dump = DumpVORTStruct(r);
      check(dump.rfind("Dumping VORT struct:\r\n", 0) == 0);
      checkImage(image, vort.render(r, image), r.cVal1 + 1);
    } else {
      TMELKOStruct& r = patch.melko;
      if (!allPasses) r.cVal1 %= 4;
      const std::string dump = DumpMELKOStruct(r);
      check(dump.rfind("Dumping MELKO struct:\r\n", 0) == 0);
      checkImage(image, melko.render(r, image), r.cVal1 + 1);
      const auto& slots = melko.state().passArea;
      for (std::size_t k = kPassSamples; k < slots.size(); ++k) check(slots[k] == 0);
    }
  } catch (const IoError& e) {
    check(std::string(e.what()) == "Read beyond end of file" && size - 1 < kMelkoRecordSize);
  } catch (const FloatError& e) {
    check(numericMode() == NumericMode::StartUp);
  }
  return 0;
}
