/*
 * Turns patch files and streams into a Patch, and a Patch back into the bytes that saving writes.
 * A read asks for at most the VORT record size and learns the full size; the size alone picks the
 * kind, and then the leading bytes are copied into that kind's record. recordBytes views a record
 * as its file bytes. patchKindOfName maps a name's extension to a kind.
 */
#include "patch/patch_file.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "patch/file_io.h"

namespace vortsg {

// Only a size of exactly 123 is VORT. Any other size, 0 and 124 included, is MELKO.
PatchKind patchKindForSize(std::int64_t fileSize) {
  return fileSize == static_cast<std::int64_t>(kVortRecordSize) ? PatchKind::Vort
                                                                : PatchKind::Melko;
}

namespace {

Patch patchOf(const FileHead& head) {
  Patch patch;
  patch.kind = patchKindForSize(head.size);
  if (patch.kind == PatchKind::Vort) {
    // This holds because the head is read with maxBytes equal to the VORT size.
    if (head.bytes.size() < kVortRecordSize) throw IoError("Read beyond end of file");
    std::memcpy(&patch.vort, head.bytes.data(), kVortRecordSize);
  } else {
    // A 50-byte file counts as MELKO but holds fewer than 103 bytes, so it fails here. A 200-byte
    // stream reports 124, so it is MELKO and its 123 bytes are enough.
    if (head.bytes.size() < kMelkoRecordSize) throw IoError("Read beyond end of file");
    std::memcpy(&patch.melko, head.bytes.data(), kMelkoRecordSize);
  }
  return patch;
}

}  // namespace

Patch readPatchFile(const std::string& path) {
  // 123 bytes cover either kind, since a MELKO patch uses only its first 103.
  return patchOf(readFileHead(path, kVortRecordSize));
}

Patch readPatchStream(int fd) { return patchOf(readStreamHead(fd, kVortRecordSize)); }

std::span<const std::uint8_t> recordBytes(const TVORTStruct& record) {
  // The span points into the record itself and is valid only while the record lives.
  return {reinterpret_cast<const std::uint8_t*>(&record), kVortRecordSize};
}

std::span<const std::uint8_t> recordBytes(const TMELKOStruct& record) {
  return {reinterpret_cast<const std::uint8_t*>(&record), kMelkoRecordSize};
}

std::span<const std::uint8_t> recordBytes(const Patch& patch) {
  return patch.kind == PatchKind::Vort ? recordBytes(patch.vort) : recordBytes(patch.melko);
}

// The extension is the text after the last dot: "a.b.VRT" gives "VRT" and so Vort. A trailing dot
// gives an empty extension, which matches no kind. Only the name's characters are lowered, so this
// relies on patchExtension returning lowercase.
std::optional<PatchKind> patchKindOfName(std::string_view fileName) {
  const auto dot = fileName.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const std::string_view extension = fileName.substr(dot + 1);
  for (const PatchKind kind : kPatchKinds) {
    const std::string_view wanted = patchExtension(kind);
    if (std::equal(extension.begin(), extension.end(), wanted.begin(), wanted.end(),
                   [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; }))
      return kind;
  }
  return std::nullopt;
}

}  // namespace vortsg
