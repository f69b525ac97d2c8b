#include "patch/file_io.h"

#include <fcntl.h>
#if __has_include(<linux/magic.h>)
#include <linux/magic.h>
#else
// Systems without Linux's headers (WebAssembly) have no /proc to find.
#define PROC_SUPER_MAGIC 0x9fa0
#endif
#include <signal.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <ctime>
#include <string>
#include <string_view>

namespace vortsg {
namespace {

[[noreturn]] void fail(int systemError) { throw IoError(ioErrorText(systemError)); }

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

// Holds SIGPIPE back from this thread while it writes, so that a reader that
// went away shows as EPIPE instead of ending the program; a SIGPIPE the write
// raised is taken back before the old mask returns.
class SigpipeHeld {
 public:
  SigpipeHeld() {
    ::sigemptyset(&pipe_);
    ::sigaddset(&pipe_, SIGPIPE);
    ::pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
    wasPending_ = pending();
  }
  ~SigpipeHeld() {
    if (!wasPending_ && pending()) {
      const timespec noWait{};
      ::sigtimedwait(&pipe_, nullptr, &noWait);
    }
    ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
  SigpipeHeld(const SigpipeHeld&) = delete;
  SigpipeHeld& operator=(const SigpipeHeld&) = delete;

 private:
  static bool pending() {
    sigset_t set;
    ::sigpending(&set);
    return ::sigismember(&set, SIGPIPE) == 1;
  }
  sigset_t pipe_{};
  sigset_t previous_{};
  bool wasPending_ = false;
};

std::vector<std::uint8_t> readUpTo(int fd, std::size_t maxBytes) {
  std::vector<std::uint8_t> bytes(maxBytes);
  std::size_t done = 0;
  while (done < maxBytes) {
    const ssize_t n = ::read(fd, bytes.data() + done, maxBytes - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(errno);
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  bytes.resize(done);
  return bytes;
}

std::string directoryOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A name that tells whoever finds it after a crash what it is.
std::string temporaryNameFor(const std::string& path) {
  constexpr std::string_view kSuffix = ".unfinished-XXXXXX";
  const auto slash = path.find_last_of('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  std::string name = path.substr(nameStart);
  name.resize(std::min(name.size(), NAME_MAX - kSuffix.size()));
  return path.substr(0, nameStart) + name + std::string(kSuffix);
}

// Where a save through path lands: the end of its chain of symbolic links.
// A link the kernel resolves by itself (a process's open file, as
// /dev/stdout is) names no place to put a file beside, so such a target is
// written through path.
struct Target {
  std::string path;
  bool throughProcess = false;
};

bool isProcessLink(const std::string& link) {
  struct statfs fs {};
  return ::statfs(directoryOf(link).c_str(), &fs) == 0 && fs.f_type == PROC_SUPER_MAGIC;
}

// The kernel's own rule for links in a shared sticky folder such as /tmp:
// another user's link there is not followed, so nobody can point a save by
// someone else at a file of their choosing.
bool mayFollow(const std::string& link, const struct stat& linkInfo) {
  struct stat folder {};
  if (::stat(directoryOf(link).c_str(), &folder) != 0) fail(errno);
  const bool sharedSticky = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
  return !sharedSticky || linkInfo.st_uid == ::geteuid() || linkInfo.st_uid == folder.st_uid;
}

Target finalTarget(const std::string& path) {
  constexpr int kMaxLinks = 40;  // as many as the kernel follows
  std::string hop = path;
  for (int links = 0; links <= kMaxLinks; ++links) {
    struct stat info {};
    if (::lstat(hop.c_str(), &info) != 0) {
      if (errno == ENOENT) return {hop};
      fail(errno);
    }
    if (!S_ISLNK(info.st_mode)) return {hop};
    if (isProcessLink(hop)) return {path, true};
    if (!mayFollow(hop, info)) fail(EACCES);
    std::string text(PATH_MAX, '\0');
    const ssize_t n = ::readlink(hop.c_str(), text.data(), text.size());
    if (n < 0) fail(errno);
    if (static_cast<std::size_t>(n) == text.size()) fail(ENAMETOOLONG);
    text.resize(static_cast<std::size_t>(n));
    hop = text.starts_with('/') ? text : directoryOf(hop) + '/' + text;
  }
  fail(ELOOP);
}

bool folderRefuses(int systemError) { return systemError == EACCES || systemError == EPERM; }

void overwriteInPlace(const std::string& path, std::span<const std::uint8_t> bytes, bool regular) {
  Fd fd(::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) fail(errno);
  if (regular) {
    // Claimed first, so that a full disk is found before an old byte changes.
    if (!bytes.empty() &&
        ::fallocate(fd.get(), FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes.size())) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS)
      fail(errno);
    writeAll(fd.get(), bytes);
    if (::ftruncate(fd.get(), static_cast<off_t>(bytes.size())) != 0) fail(errno);
  } else {
    writeAll(fd.get(), bytes);
  }
  // Pipes and most devices have nothing to sync.
  if (::fsync(fd.get()) != 0 && errno != EINVAL) fail(errno);
  if (::close(fd.release()) != 0) fail(errno);
}

// The new file takes the old one's place with its permission bits and, where
// this process may set them, its owner and group; set-ID bits meant for an
// owner or group that could not be kept are dropped.
void takeOverAttributes(int fd, const struct stat* existing) {
  if (!existing) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(fd, 0666 & ~mask) != 0) fail(errno);
    return;
  }
  mode_t mode = existing->st_mode & 07777;
  if (::fchown(fd, existing->st_uid, static_cast<gid_t>(-1)) != 0) mode &= ~S_ISUID;
  if (::fchown(fd, static_cast<uid_t>(-1), existing->st_gid) != 0) mode &= ~S_ISGID;
  if (::fchmod(fd, mode) != 0) fail(errno);
}

// A rename lasts through a power cut only once its folder is on disk too.
void syncFolder(const std::string& folder) {
  Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() < 0) return;  // a folder that cannot be read cannot be synced
  if (::fsync(fd.get()) != 0 && errno != EINVAL) fail(errno);
}

void replaceFile(const std::string& path, std::span<const std::uint8_t> bytes,
                 const struct stat* existing) {
  std::string temp = temporaryNameFor(path);
  Fd fd(::mkostemp(temp.data(), O_CLOEXEC));
  if (fd.get() < 0) {
    if (existing && folderRefuses(errno)) return overwriteInPlace(path, bytes, true);
    fail(errno);
  }
  bool replaced = false;
  try {
    writeAll(fd.get(), bytes);
    takeOverAttributes(fd.get(), existing);
    if (::fsync(fd.get()) != 0) fail(errno);
    if (::close(fd.release()) != 0) fail(errno);
    replaced = ::rename(temp.c_str(), path.c_str()) == 0;
    // A sticky folder lets only a file's owner replace it.
    if (!replaced && !(existing && folderRefuses(errno))) fail(errno);
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
  if (!replaced) {
    ::unlink(temp.c_str());
    return overwriteInPlace(path, bytes, true);
  }
  syncFolder(directoryOf(path));
}

}  // namespace

std::string ioErrorText(int systemError) {
  switch (systemError) {
    case ENOENT:
      return "File not found";
    case ENAMETOOLONG:
    case EINVAL:
    case ENOTDIR:
      return "Invalid filename";
    case EMFILE:
    case ENFILE:
      return "Too many open files";
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
      return "File access denied";
    case ENOSPC:
    case EDQUOT:
      return "Disk full";
    default:
      return "I/O error " + std::to_string(systemError);
  }
}

FileHead readFileHead(const std::string& path, std::size_t maxBytes) {
  if (path.empty()) throw IoError("Invalid filename");
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) fail(errno);
  if (!S_ISREG(info.st_mode)) fail(EACCES);
  // Non-blocking, in case a FIFO took the file's place since.
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (fd.get() < 0) fail(errno);
  if (::fstat(fd.get(), &info) != 0) fail(errno);
  if (!S_ISREG(info.st_mode)) fail(EACCES);
  return {info.st_size, readUpTo(fd.get(), maxBytes)};
}

FileHead readStreamHead(int fd, std::size_t maxBytes) {
  FileHead head;
  head.bytes = readUpTo(fd, maxBytes + 1);
  head.size = static_cast<std::int64_t>(head.bytes.size());
  head.bytes.resize(std::min(head.bytes.size(), maxBytes));
  return head;
}

void writeAll(int fd, std::span<const std::uint8_t> bytes) {
  const SigpipeHeld held;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(errno);
    }
    done += static_cast<std::size_t>(n);
  }
}

void saveFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  if (path.empty()) throw IoError("Invalid filename");
  const Target target = finalTarget(path);
  struct stat info {};
  const int found = target.throughProcess ? ::stat(target.path.c_str(), &info)
                                          : ::lstat(target.path.c_str(), &info);
  if (found != 0) {
    if (errno != ENOENT || target.throughProcess) fail(errno);
    return replaceFile(target.path, bytes, nullptr);
  }
  if (S_ISDIR(info.st_mode) || S_ISSOCK(info.st_mode)) fail(EACCES);
  if (!S_ISREG(info.st_mode)) return overwriteInPlace(target.path, bytes, false);
  if (::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0) fail(errno);
  if (target.throughProcess) return overwriteInPlace(target.path, bytes, true);
  replaceFile(target.path, bytes, &info);
}

}  // namespace vortsg
