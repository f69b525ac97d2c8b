// vortsg-render --random: draws patches by category and seed.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli_fixture.h"
#include "patch/patch_file.h"
#include "random/randomize.h"
#include "support/files.h"

namespace vortsg {
namespace {

namespace fs = std::filesystem;

// Picks the record bytes that match the patch's kind, so a test can compare them with a written
// file as a string.
std::string bytesOf(const Patch& p) {
  const auto b = p.kind == PatchKind::Vort ? recordBytes(p.vort) : recordBytes(p.melko);
  return {b.begin(), b.end()};
}

using RandomOptionTest = CliTest;

// The list form prints one line per category in the order categories() gives: the name, two
// spaces, and the title at the end of the line.
TEST_F(RandomOptionTest, ListPrintsEachCategoryOnALine) {
  const RunResult r = run({"--random", "list"});
  EXPECT_EQ(r.status, 0) << r.err;
  std::istringstream lines(r.out);
  std::string line;
  for (const auto& info : categories()) {
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_TRUE(line.starts_with(std::string(info.name) + "  ")) << line;
    EXPECT_TRUE(line.ends_with(info.title)) << line;
  }
  // After the last category the output must be at an end; any further line fails.
  EXPECT_FALSE(std::getline(lines, line)) << "nothing else";
}

// The extension picks the record kind in any letter case ("boom.MLK" gives MELKO, "arp.Vrt" gives
// VORT). The seeds cover 0 and 18446744073709551615, the largest 64-bit value.
TEST_F(RandomOptionTest, WritesThePatchOfTheSeedInTheModeOfTheExtension) {
  const struct {
    const char* category;
    Category expected;
    const char* file;
    PatchKind kind;
    const char* seed;
    std::uint64_t seedValue;
  } cases[] = {
      {"laser", Category::Laser, "laser.vrt", PatchKind::Vort, "7", 7},
      {"explosion", Category::Explosion, "boom.MLK", PatchKind::Melko, "0", 0},
      {"arpeggio", Category::Arpeggio, "arp.Vrt", PatchKind::Vort, "18446744073709551615",
       18446744073709551615ull},
  };
  for (const auto& c : cases) {
    const RunResult r = run({"--random", c.category, "--seed", c.seed, path(c.file)});
    ASSERT_EQ(r.status, 0) << c.file << ": " << r.err;
    // With --seed given, stdout stays empty; only a chosen seed is printed.
    EXPECT_EQ(r.out, "") << "a given seed is not printed";
    const std::string written = test::readTextFile(path(c.file));
    // The file must hold exactly the bytes drawPatch gives for the same category, kind and seed.
    EXPECT_EQ(written, bytesOf(drawPatch(c.expected, c.kind, c.seedValue))) << c.file;

    // A second draw into another file with the same seed must give the same bytes.
    const std::string again = path(std::string("again-") + c.file);
    ASSERT_EQ(run({"--random", c.category, "--seed", c.seed, again}).status, 0);
    EXPECT_EQ(test::readTextFile(again), written) << "the same seed, the same patch";
    // The drawn file is fed back as an input patch and must render to a WAV with exit status 0.
    const RunResult render = run({path(c.file), path("drawn.wav")});
    EXPECT_EQ(render.status, 0) << "the drawn patch renders: " << render.err;
  }
}

// Without --seed the program prints "seed N" followed by a newline, and N must draw the written
// patch again.
TEST_F(RandomOptionTest, WithoutASeedOneIsChosenAndPrinted) {
  const RunResult r = run({"--random", "blip", path("blip.mlk")});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_TRUE(r.out.starts_with("seed ") && r.out.ends_with("\n")) << r.out;
  // substr(5) skips the five characters of "seed ", and stoull stops at the newline.
  const std::uint64_t seed = std::stoull(r.out.substr(5));
  EXPECT_EQ(test::readTextFile(path("blip.mlk")),
            bytesOf(drawPatch(Category::Blip, PatchKind::Melko, seed)))
      << "the printed seed draws the written patch again";
}

// Each malformed command line must exit with status 2 and print the usage to stderr. Cases include
// an unknown or wrongly cased category, a missing or WAV or "-" output, a bad, signed, too large
// or repeated seed, two outputs, an unknown option, and list with a file.
TEST_F(RandomOptionTest, UsageErrorsWriteNothing) {
  const std::string f = path("x.vrt");
  const std::vector<std::vector<std::string>> cases = {
      {"--random"},
      {"--random", "lazer", f},
      {"--random", "Laser", f},
      {"--random", "laser"},
      {"--random", "laser", "--seed", "3"},
      {"--random", "laser", path("x.wav")},
      {"--random", "laser", "-"},
      {"--random", "laser", f, "--seed"},
      {"--random", "laser", "--seed", "x", f},
      {"--random", "laser", "--seed", "-1", f},
      {"--random", "laser", "--seed", "+1", f},
      {"--random", "laser", "--seed", "18446744073709551616", f},
      {"--random", "laser", "--seed", "1", "--seed", "2", f},
      {"--random", "laser", f, path("y.vrt")},
      {"--random", "laser", "--frobnicate", f},
      {"--random", "list", f},
  };
  for (const auto& args : cases) {
    std::string shown;
    // Joins the arguments so that a failure names the case that caused it.
    for (const auto& a : args) shown += a + " ";
    const RunResult r = run(args);
    EXPECT_EQ(r.status, 2) << shown;
    EXPECT_NE(r.err.find("usage: vortsg-render"), std::string::npos) << shown << r.err;
    EXPECT_EQ(r.out, "") << shown;
    // Only the fixture's stderr and stdout entries may remain in the folder, so no output file was
    // created.
    EXPECT_EQ(entries(dir.string()), (std::set<std::string>{"stderr", "stdout"})) << shown;
  }
  const RunResult help = run({"--help"});
  EXPECT_NE(help.out.find("--random CATEGORY [--seed N] OUT"), std::string::npos);
  EXPECT_NE(help.out.find("--random list"), std::string::npos);
}

// A path in a folder that does not exist fails with status 1, not the usage status 2. The message
// is the path followed by ": File not found".
TEST_F(RandomOptionTest, AFileThatCannotBeSavedIsNamed) {
  const std::string out = path("no-such-folder/x.vrt");
  const RunResult r = run({"--random", "hit", "--seed", "1", out});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, out + ": File not found\n");
  EXPECT_EQ(r.out, "");
}

}  // namespace
}  // namespace vortsg
