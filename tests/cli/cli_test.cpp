// Runs vortsg-render as a user would and checks its files, texts and exit codes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cli_fixture.h"
#include "patch/record_dump.h"
#include "patch/records.h"
#include "sound/primitives.h"
#include "support/child_process.h"
#include "support/files.h"
#include "support/record_builders.h"
#include "support/temp_folder.h"

namespace vortsg {
namespace {

using test::kOnePassImageBytes;

// The third pair reuses a.vrt, so the only thing that can make c.wav differ from a.wav is state
// left behind by the MELKO pair between them. Equal files would mean the state is reset between
// pairs.
TEST_F(CliTest, RendersEachPairInOrderCarryingTheStateOver) {
  const auto a = writeRecord("a.vrt", test::shapedVortRecord());
  TMELKOStruct melko{};
  melko.cVal1 = 1;
  const auto b = writeRecord("b.mlk", melko);
  const RunResult r = run({a, path("a.wav"), b, path("b.wav"), a, path("c.wav")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(sizeOf("a.wav"), kOnePassImageBytes);
  EXPECT_EQ(sizeOf("b.wav"), 225964);  // two passes
  // The plain image is a WAV container even without any export option, so its first four bytes are
  // the RIFF tag.
  EXPECT_EQ(test::readTextFile(path("a.wav")).substr(0, 4), "RIFF");
  EXPECT_NE(test::readTextFile(path("c.wav")), test::readTextFile(path("a.wav")))
      << "after a MELKO render the VORT render runs in the truncating mode";
}

// There are eight pairs, and the first seven each fail in a different way: missing input,
// overflow, empty input, a folder as input, a folder as output, a missing output folder, and
// overflow onto an existing file. The last pair succeeds, which shows that earlier failures do not
// stop later pairs. Any failure turns the exit status into 1.
TEST_F(CliTest, AFailedPairLeavesNoFileAndTheOthersStillRun) {
  TVORTStruct overflowing = test::shapedVortRecord();
  // Together these two values make the render report a floating point overflow, as the expected
  // error text shows.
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
  // Each failure gets one line, in argument order, of the form "<input>: <message>". " writing
  // <output>" is added only when the input loaded but saving it failed.
  EXPECT_EQ(r.err, path("missing.vrt") + ": File not found\n" +             //
                       bad + ": Floating point overflow\n" +                //
                       path("empty.mlk") + ": Read beyond end of file\n" +  //
                       path("adir") + ": File access denied\n" +            //
                       good + ": File access denied writing " + path("adir") + "\n" + good +
                       ": File not found writing " + path("no/such/dir.wav") + "\n" + bad +
                       ": Floating point overflow\n");
  // A failed render creates nothing at its output, not even an empty file.
  for (const char* missing : {"1.wav", "2.wav", "3.wav", "4.wav"})
    EXPECT_FALSE(fs::exists(path(missing)));
  EXPECT_EQ(test::readTextFile(path("kept.wav")), "old")
      << "an existing output survives a failed render";
  EXPECT_EQ(sizeOf("5.wav"), kOnePassImageBytes);
  // The listing shows that the failed writes to adir, to the missing folder and over kept.wav left
  // no temporary file behind. stderr and stdout are the fixture's own capture files.
  EXPECT_EQ(entries(dir.string()),
            (std::set<std::string>{"5.wav", "adir", "bad.vrt", "empty.mlk", "good.vrt", "kept.wav",
                                   "stderr", "stdout"}))
      << "no temporary file is left";
}

// The file is 1 << 30 bytes (1 GiB) long. It renders in one pass, so the program loaded only its
// head rather than rejecting or reading the whole file.
TEST_F(CliTest, HugeInputsAreReadByTheirHeadOnly) {
  const auto huge = path("huge.mlk");
  { std::ofstream(huge, std::ios::binary).put(0); }
  fs::resize_file(huge, std::uintmax_t{1} << 30);
  const RunResult r = run({huge, path("huge.wav")});
  EXPECT_EQ(r.status, 0) << "any size but 123 is a MELKO patch of the first 103 bytes";
  EXPECT_EQ(sizeOf("huge.wav"), kOnePassImageBytes);
}

// The test checks only the input prefix and the " writing <output>" suffix, leaving the reason
// text in between open.
TEST_F(CliTest, UnwritableOutputLeavesNothing) {
  const auto good = writeRecord("good.vrt", test::shapedVortRecord());
  const RunResult r = run({good, "/proc/vortsg-test.wav"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(good + ": "), std::string::npos);
  EXPECT_NE(r.err.find(" writing /proc/vortsg-test.wav"), std::string::npos);
}

// Run as an ordinary user: root may write anywhere.
TEST_F(CliTest, AFolderWithoutWriteAccessGetsNothing) {
  // The locked folder belongs to the ordinary user but loses its write bit. The child running as
  // that user can therefore create neither the output nor a temporary beside it.
  const auto good = writeRecord("good.vrt", test::shapedVortRecord());
  fs::create_directory(path("locked"));
  ASSERT_TRUE(test::giveToOrdinaryUser(path("locked")));
  fs::permissions(path("locked"), fs::perms::owner_read | fs::perms::owner_exec);
  // The child reports back a string, so the check turns the exit status into text.
  const std::string status = launchInChild({.asOrdinaryUser = true}, {good, path("locked/x.wav")},
                                           [](int status) { return std::to_string(status); });
  EXPECT_EQ(status, "1");
  EXPECT_EQ(test::readTextFile(path("stderr")),
            good + ": File access denied writing " + path("locked/x.wav") + "\n");
  // Write access is restored before the last check. is_empty then shows that neither the output
  // nor a temporary was created.
  fs::permissions(path("locked"), fs::perms::owner_all);
  EXPECT_TRUE(fs::is_empty(path("locked")));
}

// The expected text is the two library dumps joined together, so the program may add nothing
// before, between or after the records.
TEST_F(CliTest, DumpPrintsTheRecordOfEachFile) {
  const auto a = writeRecord("a.vrt", TVORTStruct{});
  const auto b = writeRecord("b.mlk", TMELKOStruct{});
  const RunResult r = run({"--dump", a, b});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, DumpVORTStruct(TVORTStruct{}) + DumpMELKOStruct(TMELKOStruct{}));
}

// Scripts read the dump: its numbers keep the full stop whatever the locale.
TEST_F(CliTest, DumpWritesFullStopsInACommaLocale) {
  // newlocale only probes whether the locale is installed. It is freed at once, because the
  // program picks up the locale from LC_ALL in its own environment.
  const locale_t comma = newlocale(LC_NUMERIC_MASK, "de_DE.UTF-8", nullptr);
  if (comma == nullptr) GTEST_SKIP() << "no de_DE.UTF-8 locale (scripts/setup.sh makes it)";
  freelocale(comma);
  TVORTStruct r{};
  r.fVal6 = 0.125;
  const auto a = writeRecord("a.vrt", r);
  ::setenv("LC_ALL", "de_DE.UTF-8", 1);
  const RunResult result = run({"--dump", a});
  ::unsetenv("LC_ALL");
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, DumpVORTStruct(r));
  // This pins the literal field line, with its tab indent, full stop and CRLF ending. The
  // comparison above alone would also pass if both sides used the same locale-dependent decimal
  // mark.
  EXPECT_NE(result.out.find("\tfVal6: 0.125\r\n"), std::string::npos);
}

// No arguments, one file, an odd number of files, --dump with no file and an unknown option are
// all usage errors. Each one exits with status 2 and prints usage on standard error.
TEST_F(CliTest, UsageErrors) {
  for (const auto& args : std::vector<std::vector<std::string>>{
           {}, {"only-one.vrt"}, {"a", "b", "c"}, {"--dump"}, {"--frobnicate", "a", "b"}}) {
    const RunResult r = run(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("usage: vortsg-render"), std::string::npos) << r.err;
  }
  const RunResult help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  // The last needle looks for help's indented line for the lone "-" argument.
  for (const char* option : {"--dump", "--help", "--version", "\n  -   "})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  EXPECT_NE(help.out.find("123"), std::string::npos) << "explains how the kind is decided";
  const RunResult version = run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(version.out.starts_with("vortsg-render ")) << version.out;
  // The version output is exactly one line.
  EXPECT_EQ(std::count(version.out.begin(), version.out.end(), '\n'), 1);
}

// Each name carries a patch extension, in any letter case, and stands in an output position in the
// second pair. The whole command is refused with status 2 before even the valid first pair
// renders.
TEST_F(CliTest, AnOutputNamedLikeAPatchIsRefusedBeforeAnyPairRuns) {
  const auto good = writeRecord("good.vrt", test::shapedVortRecord());
  for (const std::string patchName : {"laser.vrt", "LASER.VRT", "drum.Mlk"}) {
    const auto patch = writeRecord(patchName, test::shapedVortRecord());
    // Arguments swapped in the second pair.
    const RunResult r = run({good, path("first.wav"), path("laser.wav"), patch});
    EXPECT_EQ(r.status, 2) << patchName;
    EXPECT_NE(r.err.find(patch), std::string::npos) << "names it: " << r.err;
    // The patch file still has the record's size, so it was not overwritten.
    EXPECT_EQ(fs::file_size(patch), kVortRecordSize) << "the patch is kept";
    EXPECT_FALSE(fs::exists(path("first.wav"))) << "no pair ran";
  }
}

// The image rendered to a file serves as the reference. "-" as output must then yield the same
// bytes on standard output, and "-" as input must read the same patch from standard input, also
// for --dump.
TEST_F(CliTest, DashReadsStandardInputAndWritesStandardOutput) {
  const auto good = writeRecord("good.vrt", test::shapedVortRecord());
  ASSERT_EQ(run({good, path("ref.wav")}).status, 0);
  const std::string image = test::readTextFile(path("ref.wav"));

  const RunResult toStdout = run({good, "-"});
  EXPECT_EQ(toStdout.status, 0) << toStdout.err;
  EXPECT_TRUE(toStdout.out == image) << "standard output carries the image";
  const RunResult fromStdin = run({"-", path("in.wav")}, {.in = good});
  EXPECT_EQ(fromStdin.status, 0) << fromStdin.err;
  EXPECT_TRUE(test::readTextFile(path("in.wav")) == image) << "standard input carries the patch";
  const RunResult dump = run({"--dump", "-"}, {.in = good});
  EXPECT_EQ(dump.out, DumpVORTStruct(test::shapedVortRecord()));

  // Naming "-" twice on the same side is a usage error found before any pair runs. That is why
  // standard output stays empty and a.wav is never created.
  for (const auto& args :
       std::vector<std::vector<std::string>>{{good, "-", good, "-"},
                                             {"-", path("a.wav"), "-", path("b.wav")},
                                             {"--dump", "-", "-"}}) {
    const RunResult twice = run(args, {.in = good});
    EXPECT_EQ(twice.status, 2) << "each stream can be used once: " << twice.err;
    EXPECT_EQ(twice.out, "");
  }
  EXPECT_FALSE(fs::exists(path("a.wav")));
}

// /dev/full fails every write with ENOSPC. Each command that writes to standard output must report
// this and exit with 1 instead of ignoring the failed write.
TEST_F(CliTest, AFailedWriteToStandardOutputIsAnError) {
  const auto good = writeRecord("good.vrt", test::shapedVortRecord());
  const std::vector<std::vector<std::string>> commands = {
      {"--help"}, {"--version"}, {"--dump", good}, {good, "-"}};
  for (const auto& args : commands) {
    const RunResult full = run(args, {.out = "/dev/full"});
    EXPECT_EQ(full.status, 1) << args[0];
    EXPECT_NE(full.err.find("Disk full writing standard output"), std::string::npos) << full.err;

    // A pipe whose reader is gone.
    const auto closedPipe = test::inChild({}, [&] {
      int fds[2];
      // Once both of its own pipe ends are closed, the child's standard output is a write end with
      // no reader left.
      if (::pipe(fds) != 0 || ::dup2(fds[1], STDOUT_FILENO) < 0) return std::string("no pipe");
      ::close(fds[0]);
      ::close(fds[1]);
      // An empty out makes launch add no redirection, so the program inherits the broken pipe.
      // Status 1 and the EPIPE message show that it reports the error itself rather than being
      // ended by SIGPIPE.
      return std::to_string(launch(args, {.out = ""}));
    });
    EXPECT_EQ(closedPipe.result, "1") << args[0];
    EXPECT_NE(test::readTextFile(path("stderr"))
                  .find("I/O error " + std::to_string(EPIPE) + " writing standard output"),
              std::string::npos)
        << test::readTextFile(path("stderr"));
  }
}

// Four outputs, each saved in a different way. The read-only file is refused and left intact, the
// symlink stays a link while its target gets the image, and the file in a folder without write
// access is overwritten in place. The FIFO receives the image directly. Only locked.wav fails,
// hence status 1.
TEST_F(CliTest, OutputsAreSavedAsTheProgramSaves) {
  const auto good = writeRecord("good.vrt", test::shapedVortRecord());
  { std::ofstream(path("locked.wav")) << "keep me"; }
  fs::permissions(path("locked.wav"), fs::perms::owner_read | fs::perms::group_read);
  { std::ofstream(path("real.wav")) << "old"; }
  fs::create_symlink("real.wav", path("link.wav"));
  fs::create_directory(path("ro"));
  { std::ofstream(path("ro/take.wav")) << "old"; }
  ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0666), 0);
  for (const char* name : {"locked.wav", "real.wav", "ro", "ro/take.wav", "fifo"})
    ASSERT_TRUE(test::giveToOrdinaryUser(path(name))) << name;
  // Ownership is given first and then the folder loses its write bit. The child can still rewrite
  // ro/take.wav but cannot create a new entry beside it.
  fs::permissions(path("ro"), fs::perms::owner_read | fs::perms::owner_exec);
  // lstat does not follow links, so the inode is that of the path itself.
  const auto inode = [](const std::string& p) {
    struct stat st {};
    ::lstat(p.c_str(), &st);
    return st.st_ino;
  };
  const ino_t takeInode = inode(path("ro/take.wav"));
  // A reader that is there from the start and holds the whole image.
  const int reader = ::open(path("fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  // The FIFO is read only after the child ends, so its buffer must hold the whole image. The
  // kernel may grant a different size than asked, so at least 1 << 17 bytes is required.
  ASSERT_GE(::fcntl(reader, F_SETPIPE_SZ, 1 << 18), 1 << 17);

  // The time limit turns a write blocked on the FIFO into a failure instead of a hung test.
  const std::string status = launchInChild({.asOrdinaryUser = true, .timeLimitSeconds = 30},
                                           {good, path("locked.wav"), good, path("link.wav"), good,
                                            path("ro/take.wav"), good, path("fifo")},
                                           [](int status) { return std::to_string(status); });
  EXPECT_EQ(status, "1");
  EXPECT_EQ(test::readTextFile(path("stderr")),
            good + ": File access denied writing " + path("locked.wav") + "\n");
  EXPECT_EQ(test::readTextFile(path("locked.wav")), "keep me");
  EXPECT_TRUE(fs::is_symlink(path("link.wav")));
  EXPECT_EQ(sizeOf("real.wav"), kOnePassImageBytes) << "the link's target holds the image";
  EXPECT_EQ(sizeOf("ro/take.wav"), kOnePassImageBytes) << "written in place";
  EXPECT_EQ(inode(path("ro/take.wav")), takeInode);
  // The buffer is twice the image size, so one read drains the pipe. Getting exactly the image
  // size shows that nothing more was written.
  std::string piped(2 * kOnePassImageBytes, '\0');
  EXPECT_EQ(::read(reader, piped.data(), piped.size()), kOnePassImageBytes);
  ::close(reader);
  EXPECT_TRUE(fs::is_fifo(path("fifo")));
  fs::permissions(path("ro"), fs::perms::owner_all);
  // Only take.wav is in the folder, so no temporary was left.
  EXPECT_EQ(entries(path("ro")), std::set<std::string>{"take.wav"});
}

// A character device given as output must still be the same device afterwards, with the same
// device number, rather than a regular file put in its place.
TEST_F(CliTest, ADeviceOutputStaysADevice) {
  if (!test::runningAsRoot()) GTEST_SKIP() << "making a device node (mknod) needs root";
  const auto good = writeRecord("good.vrt", test::shapedVortRecord());
  ASSERT_EQ(::mknod(path("null").c_str(), S_IFCHR | 0666, ::makedev(1, 3)), 0);
  const RunResult r = run({good, path("null")});
  EXPECT_EQ(r.status, 0) << r.err;
  struct stat st {};
  ASSERT_EQ(::lstat(path("null").c_str(), &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
  EXPECT_EQ(st.st_rdev, ::makedev(1, 3));
}

// A FIFO, a folder and a device are all refused as inputs with "File access denied", each on its
// own line. Because every input fails, the status is 1.
TEST_F(CliTest, InputsThatAreNoRegularFilesAreRefusedAtOnce) {
  ASSERT_EQ(::mkfifo(path("fifo.vrt").c_str(), 0666), 0);
  fs::create_directory(path("folder.vrt"));
  const std::vector<std::string> inputs = {path("fifo.vrt"), path("folder.vrt"), "/dev/zero"};
  // Without a writer a FIFO would keep a blocking read waiting; the time limit
  // turns that into a failure instead of a hung test.
  std::vector<std::string> args = {"--dump"};
  args.insert(args.end(), inputs.begin(), inputs.end());
  EXPECT_EQ(launchInChild({.timeLimitSeconds = 10}, args,
                          [](int status) { return std::to_string(status); }),
            "1");
  std::string expected;
  for (const auto& in : inputs) expected += in + ": File access denied\n";
  EXPECT_EQ(test::readTextFile(path("stderr")), expected);
  // As a render input the FIFO is refused as well: no output appears, and the FIFO itself is left
  // as it was.
  EXPECT_EQ(launchInChild({.timeLimitSeconds = 10}, {path("fifo.vrt"), path("out.wav")},
                          [](int status) { return std::to_string(status); }),
            "1");
  EXPECT_FALSE(fs::exists(path("out.wav")));
  EXPECT_TRUE(fs::is_fifo(path("fifo.vrt")));
}

// The output folder gets a small file system of its own, and old.wav is written there before
// privileges are dropped. The render runs out of space. "1, old, old.wav" means the run failed,
// the old content survived, and no other entry exists.
TEST_F(CliTest, AFullDiskLeavesTheOldFileAndNoTemporary) {
  const auto good = writeRecord("good.vrt", test::shapedVortRecord());
  const std::string small = path("small");
  fs::create_directory(small);
  const std::string result = launchInChild(
      {.privateTmpfsAt = small, .beforeDrop = [&] { std::ofstream(small + "/old.wav") << "old"; }},
      {good, small + "/old.wav"}, [&](int status) {
        // The report is built inside check, while the child's own file system is still mounted at
        // small.
        std::string report =
            std::to_string(status) + ", " + test::readTextFile(small + "/old.wav") + ",";
        for (const auto& name : entries(small)) report += " " + name;
        return report;
      });
  // The result starts with "skipped: " when the child setup could not be made. substr(9) drops
  // those nine characters.
  if (result.starts_with("skipped: "))
    GTEST_SKIP() << "no small file system to fill: " << result.substr(9);
  EXPECT_EQ(result, "1, old, old.wav");
  EXPECT_EQ(test::readTextFile(path("stderr")),
            good + ": Disk full writing " + small + "/old.wav\n");
}

// The size limit is 65536 bytes, and writing past it raises SIGXFSZ. Resetting it to the default
// action makes that signal end the program instead of being ignored. The shell and the program
// started by launch inherit both settings.
TEST_F(CliTest, ARenderKilledWhileSavingLeavesATemporaryNamedAfterItsOutput) {
  const auto good = writeRecord("good.vrt", test::shapedVortRecord());
  // The file size limit kills it part way through the image.
  test::inChild({}, [&] {
    rlimit limit{65536, 65536};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, SIG_DFL);
    return std::to_string(launch({good, path("out.wav")}));
  });
  // Once the test's own files are removed, exactly one entry must remain, so out.wav itself was
  // never created.
  std::set<std::string> left = entries(dir.string());
  for (const char* ours : {"good.vrt", "stderr", "stdout"}) left.erase(ours);
  ASSERT_EQ(left.size(), 1u);
  const std::string temporary = *left.begin();
  EXPECT_TRUE(temporary.starts_with("out.wav.")) << temporary << " says whose it is";
  EXPECT_NE(temporary.find("unfinished"), std::string::npos) << temporary << " says what it is";
}

}  // namespace
}  // namespace vortsg
