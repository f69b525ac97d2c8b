#include "patch/patch_file.h"

#include <cstring>

#include "patch/file_io.h"

namespace vortsg {

PatchKind patchKindForSize(std::int64_t fileSize) {
  return fileSize == static_cast<std::int64_t>(kVortRecordSize) ? PatchKind::Vort
                                                                : PatchKind::Melko;
}

namespace {

Patch patchOf(const FileHead& head) {
  Patch patch;
  patch.kind = patchKindForSize(head.size);
  if (patch.kind == PatchKind::Vort) {
    if (head.bytes.size() < kVortRecordSize) throw IoError("Read beyond end of file");
    std::memcpy(&patch.vort, head.bytes.data(), kVortRecordSize);
  } else {
    if (head.bytes.size() < kMelkoRecordSize) throw IoError("Read beyond end of file");
    std::memcpy(&patch.melko, head.bytes.data(), kMelkoRecordSize);
  }
  return patch;
}

}  // namespace

Patch readPatchFile(const std::string& path) {
  return patchOf(readFileHead(path, kVortRecordSize));
}

Patch readPatchStream(int fd) { return patchOf(readStreamHead(fd, kVortRecordSize)); }

std::span<const std::uint8_t> recordBytes(const TVORTStruct& record) {
  return {reinterpret_cast<const std::uint8_t*>(&record), kVortRecordSize};
}

std::span<const std::uint8_t> recordBytes(const TMELKOStruct& record) {
  return {reinterpret_cast<const std::uint8_t*>(&record), kMelkoRecordSize};
}

}  // namespace vortsg
