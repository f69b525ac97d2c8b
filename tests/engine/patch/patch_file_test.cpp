/*
 * Tests reading and saving patch files. readPatchFile and readPatchStream pick VORT or MELKO by
 * byte count alone and copy the first bytes into the matching record. patchKindOfName takes the
 * kind from a name's last extension, and recordBytes returns the record that matches a patch's
 * kind. saveFile either replaces a whole file or leaves it as it was, and every failure arrives as
 * an IoError whose text matches what ioErrorText gives for the system error. Each test gets its
 * own temporary folder, and reads that could block run in a child process under a time limit.
 */
#include "patch/patch_file.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <vector>

#include "patch/file_io.h"
#include "support/child_process.h"
#include "support/files.h"
#include "support/temp_folder.h"

namespace vortsg {
namespace {

namespace fs = std::filesystem;

class PatchFileTest : public ::testing::Test {
 protected:
  test::TempFolder folder;
  // Bound to the folder's path, so it must stay declared after folder: members are initialised in
  // declaration order, and declared first it would bind to an unconstructed object.
  const fs::path& dir = folder.path();

  // Byte i holds first + i, wrapping modulo 256. With the default first of 1 the byte at index k
  // holds k + 1, which lets a test check that a record took the file's bytes in order and
  // unshifted.
  std::string writeBytes(const std::string& name, std::size_t size, std::uint8_t first = 1) {
    test::Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(first + i);
    test::writeFile(folder.path(name), bytes);
    return folder.path(name);
  }
  // Returns the text of an IoError thrown by f, or "no error" when f returns normally; any other
  // exception escapes and fails the test.
  static std::string errorOf(const std::function<void()>& f) {
    try {
      f();
    } catch (const IoError& e) {
      return e.what();
    }
    return "no error";
  }
};

// Each named file's extension names the other kind, or there is none, so only the size can decide:
// exactly kVortRecordSize bytes gives VORT, while kMelkoRecordSize, one byte past the VORT size
// and 1000 bytes all give MELKO.
TEST_F(PatchFileTest, KindIsDecidedBySizeAlone) {
  const struct {
    const char* name;
    std::size_t size;
    PatchKind kind;
  } cases[] = {
      {"a.mlk", kVortRecordSize, PatchKind::Vort},
      {"b.vrt", kMelkoRecordSize, PatchKind::Melko},
      {"c.vrt", kVortRecordSize + 1, PatchKind::Melko},
      {"d", 1000, PatchKind::Melko},
  };
  for (const auto& c : cases) {
    const Patch p = readPatchFile(writeBytes(c.name, c.size));
    EXPECT_EQ(p.kind, c.kind) << c.name;
    const auto* bytes = c.kind == PatchKind::Vort ? reinterpret_cast<const std::uint8_t*>(&p.vort)
                                                  : reinterpret_cast<const std::uint8_t*>(&p.melko);
    EXPECT_EQ(bytes[0], 1);
    // writeBytes put k + 1 at index k, so the last byte of a MELKO-sized record must equal
    // kMelkoRecordSize if the read copied the head without shifting.
    EXPECT_EQ(bytes[kMelkoRecordSize - 1], kMelkoRecordSize)
        << "the first bytes of the file, in order";
  }
}

// Only the final extension counts, in any letter case: "coin.vrt.wav" and "coin.vrtx" give no
// kind, a bare ".mlk" still does, and an extension on a directory ("dir.vrt/coin") is ignored.
TEST(PatchKindOfName, TheExtensionInAnyCaseNamesTheKind) {
  const struct {
    const char* name;
    std::optional<PatchKind> kind;
  } cases[] = {
      {"coin.vrt", PatchKind::Vort},
      {"COIN.MLK", PatchKind::Melko},
      {"dir/a.b.Vrt", PatchKind::Vort},
      {".mlk", PatchKind::Melko},
      {"coin.vrt.wav", std::nullopt},
      {"coin.vrtx", std::nullopt},
      {"coinvrt", std::nullopt},
      {"dir.vrt/coin", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(patchKindOfName(c.name), c.kind) << c.name;
}

// Both records hold data, so picking by anything but kind would show. The first check runs before
// kind is set, so a default Patch is VORT.
TEST(RecordBytes, APatchSavesTheRecordOfItsKind) {
  Patch p;
  p.vort.fVal0 = 1.5;
  p.melko.flanger = 1;
  EXPECT_EQ(test::bytesOf(recordBytes(p)), test::bytesOf(recordBytes(p.vort)));
  p.kind = PatchKind::Melko;
  EXPECT_EQ(test::bytesOf(recordBytes(p)), test::bytesOf(recordBytes(p.melko)));
  EXPECT_EQ(recordBytes(p).size(), kMelkoRecordSize);
}

TEST_F(PatchFileTest, FailuresSayWhatWentWrong) {
  // Made read-only to show that loading needs only read access; the last check expects it to load.
  const auto readOnly = writeBytes("locked.vrt", kVortRecordSize);
  ::chmod(readOnly.c_str(), 0444);
  EXPECT_EQ(errorOf([&] { readPatchFile(writeBytes("empty", 0)); }), "Read beyond end of file");
  EXPECT_EQ(errorOf([&] { readPatchFile(writeBytes("short", 50)); }), "Read beyond end of file");
  EXPECT_EQ(errorOf([&] { readPatchFile((dir / "missing.vrt").string()); }), "File not found");
  // The folder itself is a path that exists but is not a regular file, and it reports access
  // denied rather than a read error.
  EXPECT_EQ(errorOf([&] { readPatchFile(dir.string()); }), "File access denied");
  EXPECT_EQ(errorOf([&] { readPatchFile(""); }), "Invalid filename");
  EXPECT_EQ(errorOf([&] { readPatchFile(readOnly); }), "no error") << "read-only patches load";
}

// A FIFO, a directory, a bound socket, a symlink to the FIFO and two devices must each be refused
// with "File access denied" instead of being opened and read.
TEST_F(PatchFileTest, OnlyRegularFilesAreReadAndAnythingElseIsRefusedAtOnce) {
  ASSERT_EQ(::mkfifo((dir / "fifo.vrt").c_str(), 0644), 0);
  fs::create_directory(dir / "folder.vrt");
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = (dir / "sock.vrt").string();
  // strcpy also copies the terminating null, so the path must be strictly shorter than sun_path.
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, socketPath.c_str());
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // The relative target resolves against the link's own folder, so the link points at the FIFO and
  // following it must be refused too.
  ASSERT_EQ(::symlink("fifo.vrt", (dir / "link.vrt").c_str()), 0);

  // A FIFO with no writer, or a device, would keep a blocking read waiting;
  // the time limit turns that into a failure instead of a hung test.
  for (const std::string& path :
       {(dir / "fifo.vrt").string(), (dir / "folder.vrt").string(), socketPath,
        (dir / "link.vrt").string(), std::string("/dev/zero"), std::string("/dev/tty")}) {
    // Skips devices this machine lacks. fs::exists follows links, so is_symlink keeps the link in
    // the list even if its target were missing.
    if (!fs::exists(path) && !fs::is_symlink(path)) continue;
    // A signal in the outcome is taken to mean the read waited past the five-second limit and the
    // child was ended.
    const auto outcome = test::inChild({.timeLimitSeconds = 5},
                                       [&] { return errorOf([&] { readPatchFile(path); }); });
    EXPECT_EQ(outcome.signal, 0) << path << " kept the read waiting";
    EXPECT_EQ(outcome.result, "File access denied") << path;
  }
  ::close(sock);
  // Checked after the loop: the FIFO must still be a FIFO, so refusing it neither removed nor
  // replaced it.
  struct stat info {};
  ASSERT_EQ(::stat((dir / "fifo.vrt").c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "refused without being changed";
}

TEST_F(PatchFileTest, AStreamIsReadUpToItsEndAndKindedByItsLength) {
  const struct {
    std::size_t size;
    const char* result;
  } cases[] = {{kVortRecordSize, "VORT"},       {kMelkoRecordSize, "MELKO"},
               {kVortRecordSize + 1, "MELKO"},  {5000, "MELKO"},
               {50, "Read beyond end of file"}, {0, "Read beyond end of file"}};
  for (const auto& c : cases) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // All bytes are written before anything reads, which works only while each case, up to 5000
    // bytes here, fits in the pipe's buffer; a larger size would block this write.
    writeAll(fds[1], std::vector<std::uint8_t>(c.size, 1));  // the pipe holds them all
    ::close(fds[1]);
    std::string result;
    try {
      // Turns a kind into text so that successes and error messages compare against the same
      // column of expected results.
      result = readPatchStream(fds[0]).kind == PatchKind::Vort ? "VORT" : "MELKO";
    } catch (const IoError& e) {
      result = e.what();
    }
    ::close(fds[0]);
    EXPECT_EQ(result, c.result) << c.size << " bytes";
  }
}

TEST_F(PatchFileTest, AHugeSparseFileReadsOnlyItsHead) {
  const auto path = (dir / "huge").string();
  { std::ofstream(path, std::ios::binary).put('x'); }
  // 1 << 30 makes a file of about a gigabyte, mostly holes after the one 'x'. It is not
  // VORT-sized, so it loads as MELKO from its head without the rest being read.
  fs::resize_file(path, std::uintmax_t{1} << 30);
  const Patch p = readPatchFile(path);
  EXPECT_EQ(p.kind, PatchKind::Melko);
}

TEST_F(PatchFileTest, AtomicWriteReplacesTheWholeFileOrNothing) {
  const auto target = writeBytes("keep.wav", 10, 'a');
  const std::vector<std::uint8_t> next = {1, 2, 3};
  saveFile(target, next);
  EXPECT_EQ(fs::file_size(target), 3u);

  fs::create_directory(dir / "sub");
  // A directory standing at the target path cannot be replaced and reports access denied.
  EXPECT_EQ(errorOf([&] { saveFile((dir / "sub").string(), next); }), "File access denied");
  EXPECT_EQ(errorOf([&] { saveFile((dir / "nope" / "x.wav").string(), next); }), "File not found");
  // Skipped as root, whom directory write bits do not stop.
  if (::geteuid() != 0) {
    // (An existing writable file there is written in place instead.)
    fs::permissions(dir, fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_EQ(errorOf([&] { saveFile((dir / "new.wav").string(), next); }), "File access denied");
    // Write access is restored so the temporary folder can be cleaned up afterwards.
    fs::permissions(dir, fs::perms::owner_write, fs::perm_options::add);
  }
  EXPECT_EQ(fs::file_size(target), 3u) << "a failed write leaves the file as it was";
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++entries;
  // Counts keep.wav and sub only, so none of the failed saves left a temporary file behind.
  EXPECT_EQ(entries, 2) << "no temporary file is left behind";
}

// Codes with no text of their own give "I/O error " followed by the number, as EIO does here.
TEST(IoErrorTextTest, SystemErrorsMapToTheProgramsTexts) {
  EXPECT_EQ(ioErrorText(ENOENT), "File not found");
  EXPECT_EQ(ioErrorText(EACCES), "File access denied");
  EXPECT_EQ(ioErrorText(EMFILE), "Too many open files");
  EXPECT_EQ(ioErrorText(ENOSPC), "Disk full");
  EXPECT_EQ(ioErrorText(ENAMETOOLONG), "Invalid filename");
  EXPECT_EQ(ioErrorText(EIO), "I/O error 5");
}

}  // namespace
}  // namespace vortsg
