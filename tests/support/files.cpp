/*
 * Reads and writes whole files as byte vectors or strings, and copies spans and text into owned
 * vectors; writeFile reports failure by throwing, while the readers return an empty result.
 */
#include "support/files.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace vortsg::test {

Bytes bytesOf(std::span<const std::uint8_t> bytes) { return {bytes.begin(), bytes.end()}; }

Bytes bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

Bytes readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A stream that failed to open yields no characters, so the vector comes back empty.
  return {std::istreambuf_iterator<char>(in), {}};
}

std::string readTextFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void writeFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.close();
  // Checking after close() catches a failed write and a failed close alike, since either sets the
  // stream's fail state.
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace vortsg::test
