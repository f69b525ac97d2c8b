#pragma once
// Whole files in and out, as bytes.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vortsg::test {

using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(std::span<const std::uint8_t> bytes);
Bytes bytesOf(std::string_view text);

// The bytes of a record as they lie in memory (and in a patch file).
template <typename Record>
Bytes recordBytesOf(const Record& record) {
  return bytesOf({reinterpret_cast<const std::uint8_t*>(&record), sizeof record});
}

// The whole file, or nothing when it cannot be read.
Bytes readFile(const std::string& path);

// Creates or replaces the file; throws std::runtime_error when it cannot.
void writeFile(const std::string& path, std::span<const std::uint8_t> bytes);

// The record's bytes, cut or padded with zeros to `size` bytes.
template <typename Record>
void writeRecordFile(const std::string& path, const Record& record,
                     std::size_t size = sizeof(Record)) {
  Bytes bytes = recordBytesOf(record);
  bytes.resize(size, 0);
  writeFile(path, bytes);
}

}  // namespace vortsg::test
