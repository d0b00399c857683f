// The folders a test program works in: what it and the programs it starts
// write (captured output, browser profiles, caches) never outlives it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/captured_run.h"
#include "support/env_override.h"
#include "support/private_run_folder.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

TEST(TestFolders, CapturedOutputLeavesNoFilesAndRunsInOneFolderDoNotMeet) {
  TempDir scratch;
  const CapturedRun first = runCaptured({"sh", "-c", "echo out one; echo err one >&2"}, scratch.path(), {});
  const CapturedRun second = runCaptured({"sh", "-c", "echo out two"}, scratch.path(), {});
  EXPECT_EQ(first.status, 0);
  EXPECT_EQ(first.out, "out one\n");
  EXPECT_EQ(first.err, "err one\n");
  EXPECT_EQ(second.out, "out two\n");
  EXPECT_EQ(second.err, "");
  EXPECT_EQ(scratch.entries(), std::vector<std::string>{});
}

TEST(TestFolders, APrivateRunFolderHoldsHomeCachesAndTemporaryFilesAndGoesWithEverythingInIt) {
  EnvOverride saved;
  for (const char* name :
       {"HOME", "TMPDIR", "TEST_TMPDIR", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME",
        "XDG_STATE_HOME", "MESA_SHADER_CACHE_DIR", "PULSE_RUNTIME_PATH", "PULSE_STATE_PATH"})
    saved.set(name, std::getenv(name) ? std::optional<std::string>(std::getenv(name)) : std::nullopt);
  // A user's own XDG folders must not draw caches out of the private home.
  saved.set("XDG_CACHE_HOME", "/nowhere/cache");
  TempDir outer;
  saved.set("TMPDIR", outer.path().string());
  {
    const PrivateRunFolder folder;
    const fs::path home = env("HOME");
    EXPECT_EQ(home.parent_path().parent_path(), outer.path()) << home;
    EXPECT_EQ(fs::path(env("TMPDIR")).parent_path(), home.parent_path());
    EXPECT_EQ(env("XDG_CACHE_HOME"), "");
    for (const char* name : {"XDG_RUNTIME_DIR", "MESA_SHADER_CACHE_DIR", "PULSE_RUNTIME_PATH", "PULSE_STATE_PATH"})
      EXPECT_EQ(env(name).rfind(home.parent_path().string(), 0), 0u) << name << "=" << env(name);
    EXPECT_TRUE(fs::is_directory(fs::path(env("MESA_SHADER_CACHE_DIR")).parent_path()));

    // What a browser and a test with a read-only folder leave behind.
    fs::create_directories(home / ".config" / "chromium");
    std::ofstream(home / ".config" / "chromium" / "Local State") << "{}";
    const fs::path closed = fs::path(env("TMPDIR")) / "read-only";
    fs::create_directories(closed / "inner");
    std::ofstream(closed / "inner" / "file") << "x";
    chmod((closed / "inner").c_str(), 0555);
    chmod(closed.c_str(), 0555);
  }
  EXPECT_EQ(outer.entries(), std::vector<std::string>{});
}

}  // namespace
