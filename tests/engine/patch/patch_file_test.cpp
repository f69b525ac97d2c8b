#include "patch/patch_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "patch/file_io.h"
#include "support/files.h"
#include "support/temp_folder.h"

namespace vortsg {
namespace {

namespace fs = std::filesystem;

class PatchFileTest : public ::testing::Test {
 protected:
  test::TempFolder folder;
  const fs::path& dir = folder.path();

  std::string writeBytes(const std::string& name, std::size_t size, std::uint8_t first = 1) {
    test::Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(first + i);
    test::writeFile(folder.path(name), bytes);
    return folder.path(name);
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
    EXPECT_EQ(bytes[kMelkoRecordSize - 1], kMelkoRecordSize)
        << "the first bytes of the file, in order";
  }
}

TEST_F(PatchFileTest, FailuresSayWhatWentWrong) {
  const auto readOnly = writeBytes("locked.vrt", kVortRecordSize);
  ::chmod(readOnly.c_str(), 0444);
  EXPECT_EQ(errorOf([&] { readPatchFile(writeBytes("empty", 0)); }), "Read beyond end of file");
  EXPECT_EQ(errorOf([&] { readPatchFile(writeBytes("short", 50)); }), "Read beyond end of file");
  EXPECT_EQ(errorOf([&] { readPatchFile((dir / "missing.vrt").string()); }), "File not found");
  EXPECT_EQ(errorOf([&] { readPatchFile(dir.string()); }), "File access denied");
  EXPECT_EQ(errorOf([&] { readPatchFile(""); }), "Invalid filename");
  EXPECT_EQ(errorOf([&] { readPatchFile(readOnly); }), "no error") << "read-only patches load";
}

TEST_F(PatchFileTest, AHugeSparseFileReadsOnlyItsHead) {
  const auto path = (dir / "huge").string();
  { std::ofstream(path, std::ios::binary).put('x'); }
  fs::resize_file(path, std::uintmax_t{1} << 30);
  const Patch p = readPatchFile(path);
  EXPECT_EQ(p.kind, PatchKind::Melko);
}

TEST_F(PatchFileTest, AtomicWriteReplacesTheWholeFileOrNothing) {
  const auto target = writeBytes("keep.wav", 10, 'a');
  const std::vector<std::uint8_t> next = {1, 2, 3};
  writeFileAtomically(target, next);
  EXPECT_EQ(fs::file_size(target), 3u);

  fs::create_directory(dir / "sub");
  EXPECT_EQ(errorOf([&] { writeFileAtomically((dir / "sub").string(), next); }),
            "File access denied");
  EXPECT_EQ(errorOf([&] { writeFileAtomically((dir / "nope" / "x.wav").string(), next); }),
            "File not found");
  if (::geteuid() != 0) {
    fs::permissions(dir, fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_EQ(errorOf([&] { writeFileAtomically(target, {}); }), "File access denied");
    fs::permissions(dir, fs::perms::owner_write, fs::perm_options::add);
  }
  EXPECT_EQ(fs::file_size(target), 3u) << "a failed write leaves the file as it was";
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++entries;
  EXPECT_EQ(entries, 2) << "no temporary file is left behind";
}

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
