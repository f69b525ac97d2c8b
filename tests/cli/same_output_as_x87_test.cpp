// vortsg-render of this build (its real arithmetic in software) against the
// one of an x87 build, given as VORTSG_X87_RENDER_BINARY: a few thousand
// drawn records, half of which fault, rendered by each in one process. The
// images, the messages and the exit statuses must be the same byte for byte.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/record_source.h"
#include "support/temp_folder.h"

extern char** environ;

namespace vortsg {
namespace {

constexpr int kRecords = 2000;

struct RenderRun {
  int exitStatus = -1;
  std::string messages;
};

// Runs the program with the arguments, its standard error into a file.
RenderRun runRender(const std::string& program, const std::vector<std::string>& args,
                    const std::string& errorFile) {
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  pid_t pid = 0;
  RenderRun run;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  run.messages = test::readTextFile(errorFile);
  return run;
}

TEST(SameOutputAsX87Build, DrawnRecordsGiveTheSameImagesAndMessages) {
  const std::string x87Render = VORTSG_X87_RENDER_BINARY;
  if (!std::filesystem::exists(x87Render))
    GTEST_SKIP() << "no vortsg-render of an x87 build at " << x87Render;
  test::TempFolder folder;
  std::filesystem::create_directory(folder.path("ours"));
  std::filesystem::create_directory(folder.path("x87"));
  // One pass mostly, so that the software build renders them quickly; the
  // MELKO records put the process into the truncating mode on the way.
  test::RecordSource source(2020, 2, false);
  std::vector<std::string> ours;
  std::vector<std::string> x87;
  std::vector<std::string> names;
  for (int i = 0; i < kRecords; ++i) {
    const bool vort = i % 2 == 0;
    const std::string name = std::to_string(i) + (vort ? ".vrt" : ".mlk");
    const std::string in = folder.path(name);
    if (vort)
      test::writeRecordFile(in, source.vort());
    else
      test::writeRecordFile(in, source.melko());
    names.push_back(name + ".wav");
    ours.insert(ours.end(), {in, folder.path("ours/" + names.back())});
    x87.insert(x87.end(), {in, folder.path("x87/" + names.back())});
  }
  const RenderRun expected = runRender(x87Render, x87, folder.path("x87.txt"));
  const RenderRun actual = runRender(VORTSG_RENDER_BINARY, ours, folder.path("ours.txt"));
  EXPECT_EQ(actual.exitStatus, expected.exitStatus);
  EXPECT_EQ(actual.messages, expected.messages);
  int rendered = 0;
  for (const std::string& name : names) {
    const std::string expectedImage = folder.path("x87/" + name);
    const bool exists = std::filesystem::exists(expectedImage);
    ASSERT_EQ(std::filesystem::exists(folder.path("ours/" + name)), exists) << name;
    if (!exists) continue;
    ++rendered;
    ASSERT_TRUE(test::readFile(folder.path("ours/" + name)) == test::readFile(expectedImage))
        << name;
  }
  // Both outcomes are compared often.
  EXPECT_GT(rendered, kRecords / 4);
  EXPECT_LT(rendered, kRecords * 3 / 4);
}

}  // namespace
}  // namespace vortsg
