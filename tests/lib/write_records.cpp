// write_records FOLDER COUNT SEED: writes COUNT random patch files to FOLDER
// (r00000.vrt, r00001.mlk, ...), half of them made to fault somewhere, and a
// few MELKO patches in files longer than 103 bytes (whose tail is ignored).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "patch/patch_file.h"
#include "support/record_source.h"

namespace {

void write(const std::string& path, std::span<const std::uint8_t> bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) {
    std::perror(path.c_str());
    std::exit(1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: write_records FOLDER COUNT SEED\n");
    return 2;
  }
  const std::string folder = argv[1];
  const int count = std::atoi(argv[2]);
  // At most two passes, so that thousands of records render in seconds.
  vortsg::test::RecordSource source(std::strtoull(argv[3], nullptr, 10), 2, false);
  for (int i = 0; i < count; ++i) {
    char name[32];
    const bool vort = i % 2 == 0;
    std::snprintf(name, sizeof name, "/r%05d.%s", i, vort ? "vrt" : "mlk");
    if (vort) {
      write(folder + name, vortsg::recordBytes(source.vort()));
    } else {
      const vortsg::TMELKOStruct record = source.melko();
      const auto recordBytes = vortsg::recordBytes(record);
      std::vector<std::uint8_t> bytes(recordBytes.begin(), recordBytes.end());
      if (i % 10 == 1) bytes.resize(bytes.size() + static_cast<std::size_t>(i % 37), 0xA5);
      write(folder + name, bytes);
    }
  }
  return 0;
}
