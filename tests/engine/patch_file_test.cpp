/*
 * Tests loading and saving patches in a folder made for each test under the system temporary
 * directory. readPatchFile picks the kind by byte count, reports failures as IoError texts and
 * reads only the head of a huge file. saveFile replaces a file wholly or leaves it as it was.
 */
#include "patch_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "file_io.h"

namespace vortsg {
namespace {

namespace fs = std::filesystem;

class PatchFileTest : public ::testing::Test {
 protected:
  fs::path dir;
  void SetUp() override {
    // The process id and test name keep concurrent runs and separate tests from sharing a folder.
    dir = fs::temp_directory_path() /
          ("vortsg-patch-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  void TearDown() override {
    // Owner permissions are added back first, because one test removes the folder's write bit and
    // remove_all would otherwise fail to empty it.
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir);
  }
  // Byte i holds first + i, wrapping modulo 256, so with first = 1 index 102 holds 103.
  std::string writeBytes(const std::string& name, std::size_t size, std::uint8_t first = 1) {
    std::vector<char> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(first + i);
    const auto path = (dir / name).string();
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(size));
    return path;
  }
  static std::string errorOf(const std::function<void()>& f) {
    try {
      f();
    } catch (const IoError& e) {
      return e.what();
    }
    return "no error";
  }
};

// The extensions point the other way or are absent, so only size decides: exactly 123 bytes gives
// VORT, while 103, 124 and 1000 bytes give MELKO.
TEST_F(PatchFileTest, KindIsDecidedBySizeAlone) {
  const struct {
    const char* name;
    std::size_t size;
    PatchKind kind;
  } cases[] = {
      {"a.mlk", 123, PatchKind::Vort},
      {"b.vrt", 103, PatchKind::Melko},
      {"c.vrt", 124, PatchKind::Melko},
      {"d", 1000, PatchKind::Melko},
  };
  for (const auto& c : cases) {
    const Patch p = readPatchFile(writeBytes(c.name, c.size));
    EXPECT_EQ(p.kind, c.kind) << c.name;
    const auto* bytes = c.kind == PatchKind::Vort ? reinterpret_cast<const std::uint8_t*>(&p.vort)
                                                  : reinterpret_cast<const std::uint8_t*>(&p.melko);
    EXPECT_EQ(bytes[0], 1);
    // Index 102 holds 103 only if the record took the file's first 103 bytes in order.
    EXPECT_EQ(bytes[102], 103) << "the first bytes of the file, in order";
  }
}

TEST_F(PatchFileTest, FailuresSayWhatWentWrong) {
  // Read-only, to show that loading needs only read access.
  const auto readOnly = writeBytes("locked.vrt", 123);
  ::chmod(readOnly.c_str(), 0444);
  EXPECT_EQ(errorOf([&] { readPatchFile(writeBytes("empty", 0)); }), "Read beyond end of file");
  EXPECT_EQ(errorOf([&] { readPatchFile(writeBytes("short", 50)); }), "Read beyond end of file");
  EXPECT_EQ(errorOf([&] { readPatchFile((dir / "missing.vrt").string()); }), "File not found");
  // A directory that exists but is not a file reports access denied.
  EXPECT_EQ(errorOf([&] { readPatchFile(dir.string()); }), "File access denied");
  EXPECT_EQ(errorOf([&] { readPatchFile(""); }), "Invalid filename");
  EXPECT_EQ(errorOf([&] { readPatchFile(readOnly); }), "no error") << "read-only patches load";
}

TEST_F(PatchFileTest, AHugeSparseFileReadsOnlyItsHead) {
  const auto path = (dir / "huge").string();
  { std::ofstream(path, std::ios::binary).put('x'); }
  // The file is 1 << 30 bytes, mostly holes after one byte. It is not 123 bytes, so it loads as
  // MELKO from its head alone.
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
  EXPECT_EQ(errorOf([&] { saveFile((dir / "sub").string(), next); }),
            "File access denied");
  EXPECT_EQ(errorOf([&] { saveFile((dir / "nope" / "x.wav").string(), next); }),
            "File not found");
  if (::geteuid() != 0) {
    fs::permissions(dir, fs::perms::owner_write, fs::perm_options::remove);
    // With the folder's write bit removed, even the existing target cannot be replaced, so the
    // saved contents must stay at three bytes.
    EXPECT_EQ(errorOf([&] { saveFile(target, {}); }), "File access denied");
    fs::permissions(dir, fs::perms::owner_write, fs::perm_options::add);
  }
  EXPECT_EQ(fs::file_size(target), 3u) << "a failed write leaves the file as it was";
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++entries;
  // Counts keep.wav and sub only, so no failed save left a temporary file.
  EXPECT_EQ(entries, 2) << "no temporary file is left behind";
}

TEST(IoErrorTextTest, SystemErrorsMapToTheProgramsTexts) {
  EXPECT_EQ(ioErrorText(ENOENT), "File not found");
  EXPECT_EQ(ioErrorText(EACCES), "File access denied");
  EXPECT_EQ(ioErrorText(EMFILE), "Too many open files");
  EXPECT_EQ(ioErrorText(ENOSPC), "Disk full");
  EXPECT_EQ(ioErrorText(ENAMETOOLONG), "Invalid filename");
  // Unmapped codes give "I/O error " followed by the number.
  EXPECT_EQ(ioErrorText(EIO), "I/O error 5");
}

}  // namespace
}  // namespace vortsg
