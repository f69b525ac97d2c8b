// Writes drawn records as patch files for comparing two builds' renders:
// write_drawn_records FOLDER COUNT [MOST_PASSES] writes 0.vrt, 1.mlk, 2.vrt, ...
// from the same source the x87 comparison draws from.
#include <cstdlib>
#include <iostream>
#include <string>

#include "support/files.h"
#include "support/record_source.h"

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::cerr << "usage: write_drawn_records FOLDER COUNT [MOST_PASSES]\n";
    return 2;
  }
  const std::string folder = argv[1];
  const int count = std::atoi(argv[2]);
  const int mostPasses = argc == 4 ? std::atoi(argv[3]) : 2;
  vortsg::test::RecordSource source(2020, mostPasses, false);
  for (int i = 0; i < count; ++i) {
    const std::string path = folder + "/" + std::to_string(i);
    if (i % 2 == 0)
      vortsg::test::writeRecordFile(path + ".vrt", source.vort());
    else
      vortsg::test::writeRecordFile(path + ".mlk", source.melko());
  }
  return 0;
}
