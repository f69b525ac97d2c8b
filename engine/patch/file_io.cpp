#include "patch/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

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

void writeAll(int fd, std::span<const std::uint8_t> bytes) {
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

std::string directoryOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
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
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) fail(errno);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) fail(errno);
  if (S_ISDIR(info.st_mode)) fail(EISDIR);
  FileHead head;
  head.size = info.st_size;
  head.bytes.resize(maxBytes);
  std::size_t done = 0;
  while (done < maxBytes) {
    const ssize_t n = ::read(fd.get(), head.bytes.data() + done, maxBytes - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(errno);
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  head.bytes.resize(done);
  return head;
}

void writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
  if (path.empty()) throw IoError("Invalid filename");
  struct stat target {};
  if (::stat(path.c_str(), &target) == 0 && S_ISDIR(target.st_mode)) fail(EISDIR);
  std::string temp = directoryOf(path) + "/.vortsg-XXXXXX";
  Fd fd(::mkostemp(temp.data(), O_CLOEXEC));
  if (fd.get() < 0) fail(errno);
  try {
    writeAll(fd.get(), bytes);
    // Keep the permissions an existing file had; new files get the usual ones.
    const mode_t umaskNow = ::umask(0);
    ::umask(umaskNow);
    const mode_t mode =
        ::stat(path.c_str(), &target) == 0 ? (target.st_mode & 07777) : (0666 & ~umaskNow);
    if (::fchmod(fd.get(), mode) != 0) fail(errno);
    if (::fsync(fd.get()) != 0) fail(errno);
    if (::close(fd.release()) != 0) fail(errno);
    if (::rename(temp.c_str(), path.c_str()) != 0) fail(errno);
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
}

}  // namespace vortsg
