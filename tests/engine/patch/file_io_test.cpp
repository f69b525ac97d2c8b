// The one writer behind Save, Save WAV and vortsg-render's outputs: what it
// does to existing files, links, special files and folders, and what a failed
// or killed save leaves behind.
#include "patch/file_io.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/files.h"
#include "support/temp_folder.h"

namespace vortsg {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::bytesOf;
using Names = std::set<std::string>;

// "saved", or the message the user would see.
std::string saveResult(const std::string& path, const Bytes& bytes) {
  // Reduces the outcome to one string, so a case run in a child process can return it as text and
  // be checked with one comparison.
  try {
    saveFile(path, bytes);
    return "saved";
  } catch (const IoError& e) {
    return e.what();
  }
}

// Each case gets a fresh temporary folder owned by the ordinary user, so cases that drop to that
// user in a child can create and replace files in it.
class SaveFileTest : public ::testing::Test {
 protected:
  test::TempFolder folder;
  const std::string dir = folder.path().string();

  void SetUp() override {
    // The cases run as an ordinary user work in here.
    ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
    ASSERT_TRUE(test::giveToOrdinaryUser(dir));
  }
  void TearDown() override {
    // Folders made read-only inside are opened up again for the removal.
    for (const auto& e : fs::recursive_directory_iterator(dir))
      if (e.is_directory() && !e.is_symlink())
        fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add);
  }

  std::string path(const std::string& name) const { return dir + "/" + name; }

  // The mode is set after writing, so the file gets exactly this mode whatever the umask.
  void write(const std::string& name, std::string_view text, mode_t mode = 0644) const {
    test::writeFile(path(name), bytesOf(text));
    ::chmod(path(name).c_str(), mode);
  }
  std::string contents(const std::string& name) const { return test::readTextFile(path(name)); }
  // Lists only the direct entries of the folder; an empty name means the test folder itself.
  Names entries(const std::string& folder = "") const {
    Names names;
    for (const auto& e : fs::directory_iterator(folder.empty() ? dir : path(folder)))
      names.insert(e.path().filename().string());
    return names;
  }
  // Uses lstat, so a link is described as itself and not as its target.
  struct stat info(const std::string& name) const {
    struct stat st {};
    EXPECT_EQ(::lstat(path(name).c_str(), &st), 0) << name;
    return st;
  }
  void makeOrdinaryUsers(const std::string& name) const {
    ASSERT_TRUE(test::giveToOrdinaryUser(path(name))) << name;
  }
};

// The old contents are longer than the new ones, so leftover tail bytes would show up in the
// comparison; the entry list shows that no temporary file is left behind.
TEST_F(SaveFileTest, ARegularFileIsReplacedWholeKeepingItsModeAndOwner) {
  for (const mode_t mode : {0600, 0640, 0755}) {
    write("f.wav", "the old bytes, longer than the new", mode);
    makeOrdinaryUsers("f.wav");
    EXPECT_EQ(saveResult(path("f.wav"), bytesOf("new")), "saved");
    EXPECT_EQ(contents("f.wav"), "new");
    const struct stat st = info("f.wav");
    EXPECT_EQ(st.st_mode & 07777, mode);
    EXPECT_EQ(st.st_uid, test::ordinaryUid()) << "the owner is kept";
    EXPECT_EQ(st.st_gid, test::ordinaryGid()) << "the group is kept";
    EXPECT_EQ(entries(), Names{"f.wav"});
  }
  // The umask is fixed at 022, so the expected 0644 does not depend on the runner's umask.
  const mode_t previous = ::umask(022);
  EXPECT_EQ(saveResult(path("new.wav"), bytesOf("x")), "saved");
  ::umask(previous);
  EXPECT_EQ(info("new.wav").st_mode & 07777, 0644u) << "a new file gets the usual mode";
}

TEST_F(SaveFileTest, AnOrdinaryUserCannotSaveOverTheirReadOnlyFile) {
  write("locked.vrt", "keep me", 0444);
  makeOrdinaryUsers("locked.vrt");
  // The save runs in a child that has become the ordinary user; skipped carries the reason when
  // that child could not be set up.
  const auto outcome = test::inChild(
      {.asOrdinaryUser = true}, [&] { return saveResult(path("locked.vrt"), bytesOf("lost")); });
  ASSERT_FALSE(outcome.skipped) << *outcome.skipped;
  EXPECT_EQ(outcome.result, "File access denied")
      << "the folder would allow a replace; the file does not allow a write";
  EXPECT_EQ(contents("locked.vrt"), "keep me");
  EXPECT_EQ(info("locked.vrt").st_mode & 07777, 0444u);
  EXPECT_EQ(entries(), Names{"locked.vrt"});
}

// Root writes the file, so it stays root-owned with mode 0644. The ordinary user can replace
// entries in the folder but cannot write to the file.
TEST_F(SaveFileTest, AnOrdinaryUserCannotSaveOverAnotherUsersFile) {
  if (!test::runningAsRoot()) GTEST_SKIP() << "making another user's file needs root";
  write("roots.wav", "root's bytes", 0644);
  const auto outcome = test::inChild(
      {.asOrdinaryUser = true}, [&] { return saveResult(path("roots.wav"), bytesOf("lost")); });
  ASSERT_FALSE(outcome.skipped) << *outcome.skipped;
  EXPECT_EQ(outcome.result, "File access denied");
  EXPECT_EQ(contents("roots.wav"), "root's bytes");
  EXPECT_EQ(info("roots.wav").st_uid, 0u);
  EXPECT_EQ(entries(), Names{"roots.wav"});
}

// Root may write over a 0444 file; the save must keep both the mode and the ordinary owner.
TEST_F(SaveFileTest, RootKeepsRootsRights) {
  if (!test::runningAsRoot()) GTEST_SKIP() << "this runs as an ordinary user";
  write("locked.vrt", "old", 0444);
  makeOrdinaryUsers("locked.vrt");
  EXPECT_EQ(saveResult(path("locked.vrt"), bytesOf("new")), "saved");
  EXPECT_EQ(contents("locked.vrt"), "new");
  EXPECT_EQ(info("locked.vrt").st_mode & 07777, 0444u);
  EXPECT_EQ(info("locked.vrt").st_uid, test::kNobody);
}

TEST_F(SaveFileTest, ALinkIsFollowedToItsFinalTargetAndStaysALink) {
  const struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;  // name, link text
    std::string target;
    bool targetExists;
  } cases[] = {
      {"relative", {{"link", "file"}}, "file", true},
      {"absolute", {{"link", "@/file"}}, "file", true},
      {"chain into a folder", {{"link", "mid"}, {"mid", "sub/file"}}, "sub/file", true},
      {"dangling", {{"link", "new.wav"}}, "new.wav", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = std::string("case-") + c.name;
    fs::create_directories(path(folder + "/sub"));
    const std::string target = folder + "/" + c.target;
    if (c.targetExists) write(target, "old bytes", 0640);
    for (const auto& [name, text] : c.links) {
      // A leading '@' stands for the case folder's absolute path, so the absolute case gets a real
      // path at run time.
      const std::string linkText = text.starts_with('@') ? path(folder) + text.substr(1) : text;
      ASSERT_EQ(::symlink(linkText.c_str(), path(folder + "/" + name).c_str()), 0);
    }
    const Names before = entries(folder);
    EXPECT_EQ(saveResult(path(folder + "/link"), bytesOf("new")), "saved");
    EXPECT_EQ(contents(target), "new");
    if (c.targetExists) {
      EXPECT_EQ(info(target).st_mode & 07777, 0640u);
    }
    for (const auto& [name, text] : c.links)
      EXPECT_TRUE(fs::is_symlink(path(folder + "/" + name))) << name << " stays a link";
    Names expected = before;
    // Inserting the target's first path component adds nothing when that entry already existed, so
    // only the dangling case's newly made file may appear.
    expected.insert(c.target.substr(0, c.target.find('/')));
    EXPECT_EQ(entries(folder), expected) << "nothing else appears";
    // The chain case leaves exactly its target in sub; every other case leaves sub empty, so no
    // temporary file is left there either.
    EXPECT_EQ(entries(folder + "/sub").size(), c.target.starts_with("sub/") ? 1u : 0u);
  }
}

TEST_F(SaveFileTest, AnotherUsersLinkInASharedStickyFolderIsNotFollowed) {
  if (!test::runningAsRoot()) GTEST_SKIP() << "a link owned by another user needs root";
  // As in /tmp: anyone may add a link, which must not steer root's save.
  fs::create_directory(path("shared"));
  ASSERT_EQ(::chmod(path("shared").c_str(), 01777), 0);
  write("precious", "root's bytes");
  ASSERT_EQ(::symlink(path("precious").c_str(), path("shared/out.wav").c_str()), 0);
  // Handing the link to the ordinary user makes it another user's link inside a world-writable
  // sticky folder.
  makeOrdinaryUsers("shared/out.wav");
  EXPECT_EQ(saveResult(path("shared/out.wav"), bytesOf("lost")), "File access denied");
  EXPECT_EQ(contents("precious"), "root's bytes");
  EXPECT_TRUE(fs::is_symlink(path("shared/out.wav")));
  EXPECT_EQ(entries("shared"), Names{"out.wav"});

  // Root's own link there is followed as usual.
  ASSERT_EQ(::symlink(path("precious").c_str(), path("shared/own.wav").c_str()), 0);
  EXPECT_EQ(saveResult(path("shared/own.wav"), bytesOf("new")), "saved");
  EXPECT_EQ(contents("precious"), "new");
}

TEST_F(SaveFileTest, AFifoIsWrittenInPlaceAndAFolderOrSocketRefused) {
  ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0644), 0);
  // A reader is there before the save, so the save need not wait for one.
  const int reader = ::open(path("fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  // The time limit ends the child if the save blocks on the FIFO, so the test cannot hang.
  const auto fifoSave = test::inChild({.timeLimitSeconds = 10},
                                      [&] { return saveResult(path("fifo"), bytesOf("sound")); });
  EXPECT_EQ(fifoSave.result, "saved");
  char got[16] = {};
  // Five bytes, "sound" with no terminator; got was zeroed, so the string comparison after it can
  // read it.
  EXPECT_EQ(::read(reader, got, sizeof got), 5);
  EXPECT_STREQ(got, "sound");
  ::close(reader);
  EXPECT_TRUE(S_ISFIFO(info("fifo").st_mode)) << "the FIFO stays a FIFO";

  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = path("sock");
  // sun_path must also hold the terminating zero, so the path has to be strictly shorter than the
  // field.
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, socketPath.c_str());
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  EXPECT_EQ(saveResult(path("sock"), bytesOf("x")), "File access denied");
  EXPECT_TRUE(S_ISSOCK(info("sock").st_mode));
  ::close(sock);

  fs::create_directory(path("folder"));
  EXPECT_EQ(saveResult(path("folder"), bytesOf("x")), "File access denied");
  EXPECT_TRUE(fs::is_empty(path("folder")));
  EXPECT_EQ(entries(), (Names{"fifo", "folder", "sock"}));
}

TEST_F(SaveFileTest, ADeviceIsWrittenInPlaceAndStaysADevice) {
  if (!test::runningAsRoot()) GTEST_SKIP() << "making a device node (mknod) needs root";
  const struct {
    const char* name;
    unsigned minor;  // of the memory devices, major 1
    const char* result;
  } cases[] = {{"null", 3, "saved"}, {"full", 7, "Disk full"}};
  for (const auto& c : cases) {
    // Major 1, minors 3 and 7, are the null and full devices: writes to null succeed, and writes
    // to full fail with no space left, which the save reports as Disk full.
    ASSERT_EQ(::mknod(path(c.name).c_str(), S_IFCHR | 0666, ::makedev(1, c.minor)), 0) << c.name;
    EXPECT_EQ(saveResult(path(c.name), bytesOf("sound")), c.result) << c.name;
    const struct stat st = info(c.name);
    EXPECT_TRUE(S_ISCHR(st.st_mode)) << c.name;
    EXPECT_EQ(st.st_rdev, ::makedev(1, c.minor)) << c.name;
  }
  EXPECT_EQ(entries(), (Names{"full", "null"}));
}

TEST_F(SaveFileTest, AProcessesOpenFileIsWrittenThroughItsDescriptor) {
  // As /dev/stdout is: the link names no folder to put a file in.
  write("opened.wav", "old bytes");
  const int fd = ::open(path("opened.wav").c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  const ino_t inode = info("opened.wav").st_ino;
  // The save must write the open file through its descriptor, and the unchanged inode shows that
  // no new file took its place.
  EXPECT_EQ(saveResult("/proc/self/fd/" + std::to_string(fd), bytesOf("new")), "saved");
  ::close(fd);
  EXPECT_EQ(contents("opened.wav"), "new");
  EXPECT_EQ(info("opened.wav").st_ino, inode) << "the open file itself is rewritten";

  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  // The same kind of path to a pipe's write end must send the bytes down the pipe.
  EXPECT_EQ(saveResult("/proc/self/fd/" + std::to_string(pipeFds[1]), bytesOf("piped")), "saved");
  ::close(pipeFds[1]);
  char got[16] = {};
  EXPECT_EQ(::read(pipeFds[0], got, sizeof got), 5);
  EXPECT_STREQ(got, "piped");
  ::close(pipeFds[0]);
  EXPECT_EQ(entries(), Names{"opened.wav"});
}

TEST_F(SaveFileTest, AFolderThatTakesNoNewFileStillLetsItsWritableFileBeSaved) {
  fs::create_directory(path("ro"));
  write("ro/take.wav", "the old sound, longer than the new");
  makeOrdinaryUsers("ro/take.wav");
  makeOrdinaryUsers("ro");
  ASSERT_EQ(::chmod(path("ro").c_str(), 0555), 0);
  const ino_t inode = info("ro/take.wav").st_ino;
  const auto outcome = test::inChild({.asOrdinaryUser = true}, [&] {
    // Both results are joined, so one child reports both: the existing writable file saves, and a
    // new name in the 0555 folder is refused.
    return saveResult(path("ro/take.wav"), bytesOf("new")) + ", " +
           saveResult(path("ro/other.wav"), bytesOf("new"));
  });
  ASSERT_FALSE(outcome.skipped) << *outcome.skipped;
  EXPECT_EQ(outcome.result, "saved, File access denied");
  EXPECT_EQ(contents("ro/take.wav"), "new");
  EXPECT_EQ(info("ro/take.wav").st_ino, inode) << "written in place";
  EXPECT_EQ(entries("ro"), Names{"take.wav"});
}

TEST_F(SaveFileTest, AFullDiskLeavesTheOldFileAndNoTemporary) {
  // A 64 KiB file system of the test's own; the image does not fit.
  const std::string small = path("small");
  fs::create_directory(small);
  // beforeDrop runs before the child becomes the ordinary user, so it can create the files and the
  // ro folder and hand them to that user.
  const test::ChildSetup setup{
      .asOrdinaryUser = true,
      .privateTmpfsAt = small,
      .beforeDrop =
          [&] {
            write("small/old.wav", "the previous sound");
            fs::create_directory(path("small/ro"));
            write("small/ro/old.wav", "the previous sound");
            for (const char* name : {"small/old.wav", "small/ro", "small/ro/old.wav"})
              test::giveToOrdinaryUser(path(name));
            ::chmod(path("small/ro").c_str(), 0555);
          },
  };
  const auto outcome = test::inChild(setup, [&] {
    // 200 KiB cannot fit in the 64 KiB file system, so both saves must fail.
    const Bytes image(200 * 1024, 0x55);
    std::string report;
    // small accepts new files and small/ro does not; for each folder the report holds the result,
    // the old file's contents and the entries left behind.
    for (const std::string folder : {"small", "small/ro"}) {
      report +=
          saveResult(path(folder + "/old.wav"), image) + ", " + contents(folder + "/old.wav") + ",";
      for (const auto& name : entries(folder)) report += " " + name;
      report += "; ";
    }
    return report;
  });
  if (outcome.skipped) GTEST_SKIP() << "no small file system to fill: " << *outcome.skipped;
  EXPECT_EQ(outcome.result,
            "Disk full, the previous sound, old.wav ro; "
            "Disk full, the previous sound, old.wav; ")
      << "replaced beside it, and written in place where the folder takes no new file";
}

TEST_F(SaveFileTest, AFailedWriteLeavesNoTemporaryAndAKilledOneNamesItsTarget) {
  write("out.wav", "old");
  const Bytes image(64 * 1024, 0x55);
  // A 4096-byte file-size limit makes the 64 KiB write exceed it. With SIGXFSZ ignored, the write
  // fails with EFBIG; with the default action, the child is killed partway through the save.
  const auto saveOverTheLimit = [&](void (*onLimit)(int)) {
    return test::inChild({}, [&] {
      rlimit limit{4096, 4096};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      std::signal(SIGXFSZ, onLimit);
      return saveResult(path("out.wav"), image);
    });
  };

  const auto failed = saveOverTheLimit(SIG_IGN);
  EXPECT_EQ(failed.result, "I/O error " + std::to_string(EFBIG));
  EXPECT_EQ(entries(), Names{"out.wav"});

  const auto killed = saveOverTheLimit(SIG_DFL);
  EXPECT_EQ(killed.signal, SIGXFSZ);
  EXPECT_EQ(contents("out.wav"), "old") << "the final name is never half-written";
  Names left = entries();
  left.erase("out.wav");
  // After the kill, exactly one extra entry remains beside out.wav: the abandoned temporary file.
  ASSERT_EQ(left.size(), 1u);
  const std::string temporary = *left.begin();
  EXPECT_TRUE(temporary.starts_with("out.wav.")) << temporary << " says whose it is";
  EXPECT_NE(temporary.find("unfinished"), std::string::npos) << temporary << " says what it is";
}

TEST_F(SaveFileTest, ANameAsLongAsTheFolderAllowsSaves) {
  // A name of NAME_MAX bytes leaves no room for a longer sibling name, such as the temporary shown
  // in the previous test, yet both saves must still succeed.
  const std::string name(NAME_MAX, 'a');
  EXPECT_EQ(saveResult(path(name), bytesOf("first")), "saved");
  EXPECT_EQ(saveResult(path(name), bytesOf("second")), "saved");
  EXPECT_EQ(contents(name), "second");
  EXPECT_EQ(entries(), Names{name});
}

TEST(WriteAllTest, AReaderThatWentAwayIsAnErrorNotTheEndOfTheProgram) {
  const auto outcome = test::inChild({}, [] {
    // The default action for SIGPIPE ends the process, so getting a result back shows that
    // writeAll kept the signal from ending the program.
    std::signal(SIGPIPE, SIG_DFL);
    int fds[2];
    if (::pipe(fds) != 0) return std::string("no pipe");
    ::close(fds[0]);
    std::string result;
    try {
      writeAll(fds[1], bytesOf("lost"));
      result = "written";
    } catch (const IoError& e) {
      result = e.what();
    }
    sigset_t pending;
    ::sigpending(&pending);
    // Adds a note if SIGPIPE is still pending after the call; the expected result has no such
    // note, so none may remain.
    return result + (::sigismember(&pending, SIGPIPE) ? ", SIGPIPE left pending" : "");
  });
  EXPECT_EQ(outcome.signal, 0) << "ended by signal " << outcome.signal;
  EXPECT_EQ(outcome.result, "I/O error " + std::to_string(EPIPE));
}

}  // namespace
}  // namespace vortsg
