#pragma once
// Patch files are the raw records: 123 bytes is a VORT patch, any other size
// a MELKO patch made of its first 103 bytes.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "patch/records.h"

namespace vortsg {

// The kind of a patch file and the synthesis mode that renders it: the
// mode choice's item indexes, and the values CurrentMode holds.
enum class PatchKind : std::int32_t { Vort = 0, Melko = 1 };

// The file name extension of a patch of each kind.
constexpr std::string_view patchExtension(PatchKind kind) {
  return kind == PatchKind::Vort ? "vrt" : "mlk";
}
inline constexpr std::array kPatchKinds{PatchKind::Vort, PatchKind::Melko};

// The kind a file name's extension (in any case) names, if any.
std::optional<PatchKind> patchKindOfName(std::string_view fileName);

struct Patch {
  PatchKind kind = PatchKind::Vort;
  TVORTStruct vort{};    // filled for a VORT patch
  TMELKOStruct melko{};  // filled for a MELKO patch
};

PatchKind patchKindForSize(std::int64_t fileSize);

// Reads a patch file; a short MELKO file fails with "Read beyond end of file".
// Throws IoError.
Patch readPatchFile(const std::string& path);

// Reads a patch from an open stream such as standard input, its kind decided
// by the count of bytes up to the end of the stream. Throws IoError.
Patch readPatchStream(int fd);

std::span<const std::uint8_t> recordBytes(const TVORTStruct& record);
std::span<const std::uint8_t> recordBytes(const TMELKOStruct& record);
// The record of the patch's kind: what saving it writes.
std::span<const std::uint8_t> recordBytes(const Patch& patch);

}  // namespace vortsg
