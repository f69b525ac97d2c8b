#pragma once
// Whole files in and out, as bytes.
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "patch/patch_file.h"

namespace vortsg::test {

using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(std::span<const std::uint8_t> bytes);
Bytes bytesOf(std::string_view text);

// The whole file, or nothing when it cannot be read.
Bytes readFile(const std::string& path);
std::string readTextFile(const std::string& path);

// Creates or replaces the file; throws std::runtime_error when it cannot.
void writeFile(const std::string& path, std::span<const std::uint8_t> bytes);

// The record's bytes, cut or padded with zeros to `size` bytes.
template <typename Record>
void writeRecordFile(const std::string& path, const Record& record,
                     std::size_t size = sizeof(Record)) {
  Bytes bytes = bytesOf(recordBytes(record));
  bytes.resize(size, 0);
  writeFile(path, bytes);
}

// The record that the first bytes hold; throws std::runtime_error when there
// are too few.
template <typename Record>
Record recordIn(std::span<const std::uint8_t> bytes) {
  Record record;
  if (bytes.size() < sizeof record) throw std::runtime_error("too few bytes for a record");
  std::memcpy(&record, bytes.data(), sizeof record);
  return record;
}

}  // namespace vortsg::test
