#include "platform/storage/atomic_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <functional>

#include "platform/child_process.h"
#include "support/status_checks.h"
#include "support/temp_dir.h"

namespace {

using ::testing::HasSubstr;

const std::vector<uint8_t> kOld = {'o', 'l', 'd'};

std::vector<uint8_t> newContents(size_t size) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = uint8_t(i * 7);
  return bytes;
}

TEST(WriteFileAtomically, CreatesAndReplacesFilesLeavingNoTemporaries) {
  TempDir dir;
  const std::string path = dir.file("data.bin");
  ASSERT_TRUE(succeeded(engine::writeFileAtomically(path, kOld)));
  EXPECT_EQ(readTestFile(path), kOld);
  const auto replacement = newContents(5000);
  ASSERT_TRUE(succeeded(engine::writeFileAtomically(path, replacement)));
  EXPECT_EQ(readTestFile(path), replacement);
  ASSERT_TRUE(succeeded(engine::writeFileAtomically(path, {})));
  EXPECT_EQ(readTestFile(path), std::vector<uint8_t>{});
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"data.bin"});
}

// Every failure: false with a reason, the old file as it was, no temporary left.
void expectFailureKeepsOldFile(const TempDir& dir, const std::string& target, const char* reason) {
  auto outcome = engine::writeFileAtomically(target, newContents(4096));
  EXPECT_FALSE(outcome);
  const std::string& error = outcome.error();
  EXPECT_THAT(error, HasSubstr(reason));
  EXPECT_EQ(readTestFile(dir.file("data.bin")), kOld);
}

TEST(WriteFileAtomically, FailureInTheMiddleOfTheWriteKeepsTheOldFile) {
  TempDir dir;
  writeTestFile(dir.file("data.bin"), kOld);
  // A file-size limit makes the write itself fail part-way, even for root.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  expectFailureKeepsOldFile(dir, dir.file("data.bin"), "cannot write");
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"data.bin"});
}

TEST(WriteFileAtomically, UnwritableDestinationsFailCleanly) {
  TempDir dir;
  writeTestFile(dir.file("data.bin"), kOld);
  expectFailureKeepsOldFile(dir, dir.file("missing/data.bin"), "No such file");
  expectFailureKeepsOldFile(dir, dir.path().string() + "/", "not a file name");
  std::filesystem::create_directory(dir.file("occupied"));
  writeTestFile(dir.file("occupied/inside"), kOld);
  expectFailureKeepsOldFile(dir, dir.file("occupied"), "not a regular file");
  // A pipe (or a device, say a picture sent to /dev/null) is left in place, not replaced.
  ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
  expectFailureKeepsOldFile(dir, dir.file("pipe"), "not a regular file");
  struct stat info {};
  ASSERT_EQ(::lstat(dir.file("pipe").c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"data.bin", "occupied", "pipe"}));
}

TEST(WriteFileAtomically, ReadOnlyDirectoryKeepsTheOldFile) {
  TempDir dir;
  writeTestFile(dir.file("data.bin"), kOld);
  ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);
  // Root writes into read-only directories: run as root, the write is tried
  // as the unprivileged "nobody" in a child (child_process.h).
  const std::string error = runInChild([&] {
    if (!dropRootPrivileges() || access(dir.path().c_str(), R_OK | X_OK) != 0)
      return std::string("cannot try the write as an unprivileged user");
    engine::Status written = engine::writeFileAtomically(dir.file("data.bin"), newContents(4096));
    return written ? std::string("the write went through") : written.error();
  });
  chmod(dir.path().c_str(), 0755);
  EXPECT_THAT(error, HasSubstr("Permission denied"));
  EXPECT_EQ(readTestFile(dir.file("data.bin")), kOld);
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"data.bin"});
}

TEST(ReadFileBytes, ReadsUpToTheCapAndExplainsEverythingElse) {
  TempDir dir;
  writeTestFile(dir.file("ten"), newContents(10));
  const auto bytes = engine::readFileBytes(dir.file("ten"), 10);
  ASSERT_TRUE(bytes) << bytes.error();
  EXPECT_EQ(*bytes, newContents(10));

  const struct {
    std::string path;
    size_t cap;
    const char* reason;
  } failures[] = {
      {dir.file("ten"), 9, "larger than the 9 bytes allowed"},
      {dir.file("absent"), 100, "No such file"},
      {dir.path().string(), 100, "is a directory"},
      {"/dev/null", 100, "not a regular file"},
  };
  for (const auto& f : failures) {
    SCOPED_TRACE(f.path);
    auto outcome = engine::readFileBytes(f.path, f.cap);
    EXPECT_FALSE(outcome);
    EXPECT_THAT(outcome.error(), HasSubstr(f.reason));
  }
}

}  // namespace

namespace {

ino_t inodeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST(WriteFileIfChanged, SkipsOnlyBytesAlreadySavedAndStillThere) {
  TempDir dir;
  const std::string path = dir.file("progress.bin");
  const std::vector<uint8_t> saved = newContents(40), other = newContents(41);
  ASSERT_TRUE(engine::writeFileIfChanged(path, saved));
  // A replacing write makes a new file (a temporary renamed over the old one),
  // while the old one is still there: a new inode tells a write from a skip.
  struct Case {
    const char* what;
    std::function<void()> before;
    const std::vector<uint8_t>& bytes;
    bool written;
  };
  const Case cases[] = {
      {"the same bytes again", [] {}, saved, false},
      {"new bytes", [] {}, other, true},
      {"the old bytes back", [] {}, saved, true},
      {"the same bytes after the file was removed", [&] { std::remove(path.c_str()); }, saved, true},
      {"the same bytes after another program changed the file",
       [&] { ASSERT_TRUE(engine::writeFileAtomically(path, kOld)); }, saved, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.before();
    const ino_t before = inodeOf(path);
    ASSERT_TRUE(engine::writeFileIfChanged(path, c.bytes));
    EXPECT_EQ(readTestFile(path), c.bytes);
    EXPECT_EQ(inodeOf(path) != before, c.written) << "written anew";
  }
}

}  // namespace
