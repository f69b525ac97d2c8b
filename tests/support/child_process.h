#pragma once
// Runs part of a test in a child process: as an ordinary user (dropping root
// as `setpriv --reuid=65534 --regid=65534 --clear-groups` does), on a small
// file system of its own, or under a time limit, so that the test process
// keeps its rights, its mounts and its life.
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <exception>
#include <functional>
#include <optional>
#include <string>

namespace vortsg::test {

inline constexpr uid_t kNobody = 65534;

inline bool runningAsRoot() { return ::geteuid() == 0; }

// Who the ordinary-user cases run as, and who owns the files they touch.
inline uid_t ordinaryUid() { return runningAsRoot() ? kNobody : ::getuid(); }
inline gid_t ordinaryGid() { return runningAsRoot() ? kNobody : ::getgid(); }

inline bool giveToOrdinaryUser(const std::string& path) {
  return ::lchown(path.c_str(), ordinaryUid(), ordinaryGid()) == 0;
}

struct ChildSetup {
  bool asOrdinaryUser = false;
  std::string privateTmpfsAt{};  // mounts a tmpfs here that only the child sees
  std::size_t tmpfsBytes = 64 * 1024;
  std::function<void()> beforeDrop{};  // runs with the child's full rights
  unsigned timeLimitSeconds = 60;      // the child is killed by SIGALRM after this
};

struct ChildOutcome {
  std::optional<std::string> skipped;  // why the child could not be set up
  std::string result;                  // what the body returned
  int signal = 0;                      // the signal that ended the child, if any
};

namespace detail {

inline void sendAndExit(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::_exit(0);
}

inline std::string setUp(const ChildSetup& setup) {
  const auto why = [](const char* step) { return std::string(step) + ": " + std::strerror(errno); };
  if (!setup.privateTmpfsAt.empty()) {
    if (::unshare(CLONE_NEWNS) != 0) return why("no private mount namespace");
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      return why("mounts cannot be made private");
    const std::string options = "size=" + std::to_string(setup.tmpfsBytes);
    if (::mount("tmpfs", setup.privateTmpfsAt.c_str(), "tmpfs", 0, options.c_str()) != 0)
      return why("cannot mount a tmpfs");
  }
  if (setup.beforeDrop) setup.beforeDrop();
  if (setup.asOrdinaryUser && runningAsRoot()) {
    if (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
        ::setresuid(kNobody, kNobody, kNobody) != 0)
      return why("cannot become an ordinary user");
  }
  return {};
}

}  // namespace detail

// Runs body in a child process set up as asked and returns what it returned.
inline ChildOutcome inChild(const ChildSetup& setup, const std::function<std::string()>& body) {
  constexpr char kSkip = '\1';
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return {"no pipe", {}, 0};
  const pid_t pid = ::fork();
  if (pid < 0) return {"no fork", {}, 0};
  if (pid == 0) {
    ::close(fds[0]);
    std::signal(SIGALRM, SIG_DFL);
    ::alarm(setup.timeLimitSeconds);
    const std::string failed = detail::setUp(setup);
    if (!failed.empty()) detail::sendAndExit(fds[1], kSkip + failed);
    try {
      detail::sendAndExit(fds[1], body());
    } catch (const std::exception& e) {
      detail::sendAndExit(fds[1], std::string("exception: ") + e.what());
    }
  }
  ::close(fds[1]);
  ChildOutcome outcome;
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
    if (n > 0) outcome.result.append(buffer, static_cast<std::size_t>(n));
  ::close(fds[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
  if (!outcome.result.empty() && outcome.result[0] == kSkip) {
    outcome.skipped = outcome.result.substr(1);
    outcome.result.clear();
  }
  return outcome;
}

}  // namespace vortsg::test
