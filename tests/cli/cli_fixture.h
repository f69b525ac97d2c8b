#pragma once
// Runs vortsg-render as a user would, in a folder of its own, and collects
// its exit status and texts.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/files.h"
#include "support/record_builders.h"
#include "support/temp_folder.h"

namespace vortsg {

namespace fs = std::filesystem;

struct RunResult {
  int status = -1;
  std::string out, err;
};

struct Streams {
  std::string in{};                  // a file for standard input, if any
  std::optional<std::string> out{};  // the file "stdout" unless given; "" keeps the test's own
};

class CliTest : public ::testing::Test {
 protected:
  test::TempFolder folder;
  const fs::path& dir = folder.path();

  void SetUp() override {
    // The cases run as an ordinary user work in here.
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
    ASSERT_TRUE(test::giveToOrdinaryUser(dir.string()));
  }

  std::string path(const std::string& name) const { return folder.path(name); }
  std::int64_t sizeOf(const std::string& name) const {
    return static_cast<std::int64_t>(fs::file_size(path(name)));
  }

  // Runs vortsg-render and returns its exit status; standard error goes to
  // the file "stderr", standard output to the file "stdout" unless redirected.
  int launch(const std::vector<std::string>& args, const Streams& streams = {}) const {
    std::string cmd = std::string("'") + VORTSG_RENDER_BINARY + "'";
    for (const auto& a : args) cmd += " '" + a + "'";
    const std::string out = streams.out.value_or(path("stdout"));
    if (!out.empty()) cmd += " > '" + out + "'";
    if (!streams.in.empty()) cmd += " < '" + streams.in + "'";
    cmd += " 2> '" + path("stderr") + "'";
    const int raw = std::system(cmd.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  RunResult run(const std::vector<std::string>& args, const Streams& streams = {}) const {
    RunResult r;
    r.status = launch(args, streams);
    r.out = test::readTextFile(path("stdout"));
    r.err = test::readTextFile(path("stderr"));
    return r;
  }
  // The same, in a child process set up as asked (as an ordinary user, on a
  // small file system of its own, ...); then reports what check returns.
  std::string launchInChild(const test::ChildSetup& setup, const std::vector<std::string>& args,
                            const std::function<std::string(int status)>& check) const {
    const auto outcome = test::inChild(setup, [&] { return check(launch(args)); });
    if (outcome.skipped) return "skipped: " + *outcome.skipped;
    return outcome.result;
  }

  std::set<std::string> entries(const std::string& folder) const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
  }

  template <typename Record>
  std::string writeRecord(const std::string& name, const Record& record) const {
    test::writeRecordFile(path(name), record);
    return path(name);
  }
};

}  // namespace vortsg
