// Prints the figures the survey computes (see sound_figures.h) for WAV files
// as the renderers write them, one CSV row a file, so that they can be laid
// beside other measurements of the same files.
//   sound_figures FILE.wav [FILE.wav ...]
#include "random/sound_figures.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

int main(int argc, char** argv) {
  std::printf(
      "file,len_s,adur_s,abrupt_end,t30_s,clarity,cent_mean,cent_trend_oct,loud50_db,"
      "peak_db,clipped\n");
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    const std::vector<std::uint8_t> image{std::istreambuf_iterator<char>(in), {}};
    if (!in.eof() && !in) {
      std::fprintf(stderr, "sound_figures: cannot read %s\n", argv[i]);
      return 1;
    }
    const vortsg::SoundFigures f = vortsg::figuresOf(image);
    std::printf("%s,%.6f,%.6f,%d,%.6f,%.6f,%.3f,%.6f,%.4f,%.4f,%lld\n", argv[i], f.lengthS,
                f.audibleS, f.abruptEnd, f.t30S, f.clarity, f.centroidHz, f.centroidTrendOctaves,
                f.loudest50msDb, f.peakDb, static_cast<long long>(f.clipped));
  }
  return 0;
}
