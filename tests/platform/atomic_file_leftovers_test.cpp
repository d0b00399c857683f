// A save killed between creating its temporary and renaming it leaves the
// temporary behind; the next save of the same file removes it, as long as the
// writer that made it is gone.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "platform/storage/atomic_file.h"
#include "support/status_checks.h"
#include "support/temp_dir.h"

namespace {

// The id of a process that has ended.
pid_t endedProcessId() {
  pid_t pid = fork();
  if (pid == 0) _exit(0);
  waitpid(pid, nullptr, 0);
  return pid;
}

std::string temporaryOf(const std::string& name, pid_t pid, int counter) {
  return "." + name + "." + std::to_string(pid) + "." + std::to_string(counter) + ".tmp";
}

TEST(WriteFileAtomically, RemovesTemporariesOfKilledWritersOnly) {
  TempDir dir;
  const pid_t ended = endedProcessId();
  const std::string stale = temporaryOf("LevelData.dat", ended, 3);
  const std::string live = temporaryOf("LevelData.dat", getppid(), 0);  // a writer still running
  const std::string otherFile = temporaryOf("bindings.json", ended, 1);
  const std::string lookalike = ".LevelData.dat.notapid.0.tmp";
  for (const std::string& name : {stale, live, otherFile, lookalike}) writeTestFile(dir.file(name), {'x'});

  ASSERT_TRUE(succeeded(engine::writeFileAtomically(dir.file("LevelData.dat"), std::vector<uint8_t>{1, 2, 3})));
  std::vector<std::string> expected{otherFile, lookalike, live, "LevelData.dat"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(dir.entries(), expected);
  EXPECT_EQ(readTestFile(dir.file("LevelData.dat")), (std::vector<uint8_t>{1, 2, 3}));
}

}  // namespace
