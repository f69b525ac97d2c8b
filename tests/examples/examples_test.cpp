// The example patches that come with the program: each one loads, renders
// loud and (nearly) unclipped, and is described in the folder's README.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "mode_fixture.h"
#include "patch/patch_file.h"
#include "random/sound_check.h"
#include "random/sound_figures.h"

namespace vortsg {
namespace {

namespace fs = std::filesystem;

// "Without clipping more than a few samples."
constexpr std::int64_t kMostClippedSamples = 8;

std::vector<fs::path> examplePatches() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(VORTSG_EXAMPLES_DIR)) {
    const auto ext = entry.path().extension();
    if (ext == ".vrt" || ext == ".mlk") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

using ExamplesTest = StartUpModeTest;

TEST_F(ExamplesTest, ThereAreExamplesOfBothModes) {
  int vort = 0, melko = 0;
  for (const auto& f : examplePatches()) (f.extension() == ".vrt" ? vort : melko)++;
  EXPECT_GE(vort, 10);
  EXPECT_GE(melko, 10);
}

TEST_F(ExamplesTest, EachLoadsInTheModeOfItsNameAndFitsTheWindow) {
  for (const auto& f : examplePatches()) {
    const Patch p = readPatchFile(f.string());
    EXPECT_EQ(p.kind, f.extension() == ".vrt" ? PatchKind::Vort : PatchKind::Melko) << f;
    EXPECT_TRUE(fitsTheWindow(p)) << f;
  }
}

// Rendered in a row, in both numeric modes, as a session of the program
// might: noise comes from different points of its sequence each time.
TEST_F(ExamplesTest, EachRendersLoudWithoutClippingMoreThanAFewSamples) {
  SoundProbe probe;
  for (int round = 0; round < 2; ++round) {
    for (const auto& f : examplePatches()) {
      const Patch p = readPatchFile(f.string());
      for (const NumericMode mode : {NumericMode::StartUp, NumericMode::TruncatingSingle}) {
        const SoundCheck c = probe.check(p, mode);
        ASSERT_TRUE(c.rendered) << f << ": " << c.error;
        EXPECT_GE(c.levels.peak, kPeakAbove12dBFS) << f << " peaks at " << c.levels.peakDbfs();
        EXPECT_LE(c.levels.clipped, kMostClippedSamples) << f;
      }
    }
  }
}

// The sound effects play one pass; the musical examples play more.
TEST_F(ExamplesTest, EachOfOnePassEndsWithinIt) {
  SoundProbe probe;
  for (const auto& f : examplePatches()) {
    const Patch p = readPatchFile(f.string());
    const int loops = p.kind == PatchKind::Vort ? p.vort.cVal1 : p.melko.cVal1;
    if (loops > 0) continue;
    ASSERT_TRUE(probe.check(p).rendered) << f;
    EXPECT_TRUE(endsBeforeItsEnd(probe.image())) << f;
  }
}

TEST_F(ExamplesTest, TheReadmeDescribesEachExampleOnce) {
  std::ifstream in(fs::path(VORTSG_EXAMPLES_DIR) / "README.md");
  ASSERT_TRUE(in) << "examples/README.md";
  std::multiset<std::string> described;
  for (std::string line; std::getline(in, line);) {
    // Table rows: "| name.vrt | what it sounds like |"
    if (line.rfind("| ", 0) != 0) continue;
    const auto end = line.find(" |", 2);
    const std::string name = line.substr(2, end - 2);
    if (name.ends_with(".vrt") || name.ends_with(".mlk")) {
      described.insert(name);
      EXPECT_GT(line.size(), end + 10) << name << " has a description";
    }
  }
  std::multiset<std::string> present;
  for (const auto& f : examplePatches()) present.insert(f.filename().string());
  EXPECT_EQ(described, present);
}

}  // namespace
}  // namespace vortsg
