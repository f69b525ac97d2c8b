#pragma once
// Binary file access with the program's own error texts.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "program_error.h"

namespace vortsg {

// An input/output failure, worded as the program words it ("File not found",
// "Disk full", ..., otherwise "I/O error N").
class IoError : public ProgramError {
 public:
  using ProgramError::ProgramError;
};

std::string ioErrorText(int systemError);

// Reads up to maxBytes from the start of an existing regular file and
// reports its full size. Throws IoError.
struct FileHead {
  std::int64_t size = 0;
  std::vector<std::uint8_t> bytes;
};
FileHead readFileHead(const std::string& path, std::size_t maxBytes);

// Writes the whole file or nothing: the bytes go to a temporary file beside
// the target, which then replaces the target. On failure the target is as it
// was and no temporary file is left. Throws IoError.
void writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace vortsg
