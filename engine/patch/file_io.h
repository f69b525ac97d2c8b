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

// The first bytes of a file and its full size.
struct FileHead {
  std::int64_t size = 0;
  std::vector<std::uint8_t> bytes;
};

// Reads up to maxBytes from the start of a regular file. Anything else (a
// folder, FIFO, device or socket) is refused with "File access denied" before
// it is opened for reading, so nothing blocks and nothing changes. Throws
// IoError.
FileHead readFileHead(const std::string& path, std::size_t maxBytes);

// Reads up to maxBytes from an open stream such as standard input; size is
// the count read, or maxBytes + 1 when the stream goes on. Throws IoError.
FileHead readStreamHead(int fd, std::size_t maxBytes);

// Saves bytes under path, the one way every output of the program is written:
// - a regular file is replaced whole or not at all: the bytes go to a
//   temporary file beside it ("NAME.unfinished-XXXXXX"), which then takes its
//   place, keeping its permission bits and, where allowed, its owner and
//   group; the folder is synced after the rename. A failed save leaves the
//   file as it was and no temporary file;
// - an existing file the user may not write is refused ("File access
//   denied"), as a plain create-or-truncate would refuse it;
// - a symbolic link is followed to its final target, and the link stays;
// - a device or FIFO is written in place and stays what it was; a socket or
//   folder is refused;
// - when the folder takes no new file but the file itself is writable, the
//   file is overwritten in place.
// Throws IoError.
void saveFile(const std::string& path, std::span<const std::uint8_t> bytes);

// Writes all bytes to an open stream such as standard output. A reader that
// went away is an error (EPIPE), never the end of the program. Throws IoError.
void writeAll(int fd, std::span<const std::uint8_t> bytes);

}  // namespace vortsg
