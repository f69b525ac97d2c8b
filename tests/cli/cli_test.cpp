// Runs vortsg-render as a user would and checks its files, texts and exit codes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "patch/record_dump.h"
#include "patch/records.h"
#include "sound/primitives.h"
#include "support/files.h"
#include "support/record_builders.h"
#include "support/temp_folder.h"

namespace vortsg {
namespace {

namespace fs = std::filesystem;
using test::kOnePassImageBytes;

struct RunResult {
  int status = -1;
  std::string out, err;
};

class CliTest : public ::testing::Test {
 protected:
  test::TempFolder folder;
  const fs::path& dir = folder.path();

  std::string path(const std::string& name) const { return folder.path(name); }
  std::int64_t sizeOf(const std::string& name) const {
    return static_cast<std::int64_t>(fs::file_size(path(name)));
  }

  RunResult run(const std::vector<std::string>& args) const {
    std::string cmd = std::string("'") + VORTSG_RENDER_BINARY + "'";
    for (const auto& a : args) cmd += " '" + a + "'";
    cmd += " > '" + path("stdout") + "' 2> '" + path("stderr") + "'";
    RunResult r;
    const int raw = std::system(cmd.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = test::readTextFile(path("stdout"));
    r.err = test::readTextFile(path("stderr"));
    return r;
  }

  template <typename Record>
  std::string writeRecord(const std::string& name, const Record& record) const {
    test::writeRecordFile(path(name), record);
    return path(name);
  }
};

TEST_F(CliTest, RendersEachPairInOrderCarryingTheStateOver) {
  const auto a = writeRecord("a.vrt", test::shapedVortRecord());
  TMELKOStruct melko{};
  melko.cVal1 = 1;
  const auto b = writeRecord("b.mlk", melko);
  const RunResult r = run({a, path("a.wav"), b, path("b.wav"), a, path("c.wav")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(sizeOf("a.wav"), kOnePassImageBytes);
  EXPECT_EQ(sizeOf("b.wav"), imageBytes(2));
  EXPECT_EQ(test::readTextFile(path("a.wav")).substr(0, 4), "RIFF");
  EXPECT_NE(test::readTextFile(path("c.wav")), test::readTextFile(path("a.wav")))
      << "after a MELKO render the VORT render runs in the truncating mode";
}

TEST_F(CliTest, AFailedPairLeavesNoFileAndTheOthersStillRun) {
  TVORTStruct overflowing = test::shapedVortRecord();
  overflowing.fVal0 = 1e300;
  overflowing.fVal4 = 1e10;
  const auto bad = writeRecord("bad.vrt", overflowing);
  const auto good = writeRecord("good.vrt", test::shapedVortRecord());
  { std::ofstream(path("empty.mlk")); }
  fs::create_directory(path("adir"));
  { std::ofstream(path("kept.wav")) << "old"; }

  const RunResult r =
      run({path("missing.vrt"), path("1.wav"), bad, path("2.wav"), path("empty.mlk"), path("3.wav"),
           path("adir"), path("4.wav"), good, path("adir"), good, path("no/such/dir.wav"), bad,
           path("kept.wav"), good, path("5.wav")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, path("missing.vrt") + ": File not found\n" +             //
                       bad + ": Floating point overflow\n" +                //
                       path("empty.mlk") + ": Read beyond end of file\n" +  //
                       path("adir") + ": File access denied\n" +            //
                       good + ": File access denied writing " + path("adir") + "\n" + good +
                       ": File not found writing " + path("no/such/dir.wav") + "\n" + bad +
                       ": Floating point overflow\n");
  for (const char* missing : {"1.wav", "2.wav", "3.wav", "4.wav"})
    EXPECT_FALSE(fs::exists(path(missing)));
  EXPECT_EQ(test::readTextFile(path("kept.wav")), "old")
      << "an existing output survives a failed render";
  EXPECT_EQ(sizeOf("5.wav"), kOnePassImageBytes);
  for (const auto& e : fs::directory_iterator(dir))
    EXPECT_EQ(e.path().filename().string().find(".vortsg-"), std::string::npos) << "temporary left";
}

TEST_F(CliTest, HugeInputsAreReadByTheirHeadOnly) {
  const auto huge = path("huge.mlk");
  { std::ofstream(huge, std::ios::binary).put(0); }
  fs::resize_file(huge, std::uintmax_t{1} << 30);
  const RunResult r = run({huge, path("huge.wav")});
  EXPECT_EQ(r.status, 0) << "any size but 123 is a MELKO patch of the first 103 bytes";
  EXPECT_EQ(sizeOf("huge.wav"), kOnePassImageBytes);
}

TEST_F(CliTest, UnwritableOutputLeavesNothing) {
  const auto good = writeRecord("good.vrt", test::shapedVortRecord());
  const RunResult r = run({good, "/proc/vortsg-test.wav"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(good + ": "), std::string::npos);
  EXPECT_NE(r.err.find(" writing /proc/vortsg-test.wav"), std::string::npos);
  if (::geteuid() != 0) {
    fs::create_directory(path("locked"));
    fs::permissions(path("locked"), fs::perms::owner_read | fs::perms::owner_exec);
    const RunResult locked = run({good, path("locked/x.wav")});
    EXPECT_EQ(locked.err, good + ": File access denied writing " + path("locked/x.wav") + "\n");
    fs::permissions(path("locked"), fs::perms::owner_all);
    EXPECT_TRUE(fs::is_empty(path("locked")));
  }
}

TEST_F(CliTest, DumpPrintsTheRecordOfEachFile) {
  const auto a = writeRecord("a.vrt", TVORTStruct{});
  const auto b = writeRecord("b.mlk", TMELKOStruct{});
  const RunResult r = run({"--dump", a, b});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, DumpVORTStruct(TVORTStruct{}) + DumpMELKOStruct(TMELKOStruct{}));
}

TEST_F(CliTest, UsageErrors) {
  for (const auto& args : std::vector<std::vector<std::string>>{
           {}, {"only-one.vrt"}, {"a", "b", "c"}, {"--dump"}, {"--frobnicate", "a", "b"}}) {
    const RunResult r = run(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("usage: vortsg-render"), std::string::npos) << r.err;
  }
  const RunResult help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--dump"), std::string::npos);
  EXPECT_NE(help.out.find("123"), std::string::npos) << "explains how the kind is decided";
}

}  // namespace
}  // namespace vortsg
