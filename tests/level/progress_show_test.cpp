/*
 * Runs the `progress show` command in-process through `runProgressShow`, with string streams in
 * place of the console and progress files written to a temporary directory. The tests hold it to a
 * strict split: the JSON line goes to the output stream, while notes and errors go to the error
 * stream. The exit code tells the outcomes apart: 0 for a record that was printed, 1 for a file
 * that cannot be read as progress, and 2 for wrong arguments.
 */
#include "level/progress_show.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "level/level_data_file.h"
#include "support/temp_dir.h"

namespace {

using ::testing::HasSubstr;

struct ShowResult {
  int code;
  std::string out;
  std::string err;
};

ShowResult show(const std::vector<std::string>& args, const std::string& defaultFile) {
  std::ostringstream out, err;
  // The command must finish before the streams are read, hence the separate statement.
  const int code = runProgressShow(args, out, err, defaultFile);
  return {code, out.str(), err.str()};
}

TEST(ProgressShow, PrintsTheFileAsOneJsonLine) {
  TempDir dir;
  const std::string path = dir.file("LevelData.dat");
  ASSERT_TRUE(saveLevelDataFile(path, LevelData({3, 0}, 0, {true, false}, true)));
  const std::string expected = R"({"Stars":[3,0],"highScore":0,"Levels":[true,false],"IsGameStartedFirstTime":true})"
                               "\n";
  // The path is given as two arguments, then joined with "=", then left out so that the default
  // file is used.
  for (const auto& args : {std::vector<std::string>{"--file", path}, {"--file=" + path}, {}}) {
    const ShowResult run = show(args, path);
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, expected);
    EXPECT_EQ(run.err, "");
  }
}

TEST(ProgressShow, ReadsTheRecordBeforeExtraBytesAndSaysHowManyFollow) {
  TempDir dir;
  const std::string path = dir.file("LevelData.dat");
  std::vector<uint8_t> bytes = serializeLevelData(LevelData({3, 0}, 0, {true, false}, true));
  bytes.resize(bytes.size() + 3, 0);
  writeTestFile(path, bytes);
  const ShowResult run = show({}, path);
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr(R"("Stars":[3,0])"));
  // A tail is only a note, so the exit code stays 0.
  EXPECT_EQ(run.err, path + ": 3 bytes after the record are ignored\n");
}

TEST(ProgressShow, ExplainsWhyAFileIsNotProgress) {
  TempDir dir;
  writeTestFile(dir.file("damaged"), {0x00, 0x01});
  writeTestFile(dir.file("empty"), {});
  const struct {
    std::string file;
    const char* reason;
  } cases[] = {
      {dir.file("absent"), "No such file"},
      {dir.file("damaged"), "damaged is not a progress file: byte 1"},
      {dir.file("empty"), "empty is not a progress file"},
      {dir.path().string(), "is a directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const ShowResult run = show({"--file", c.file}, "unused");
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_THAT(run.err, HasSubstr(c.reason));
  }
}

TEST(ProgressShow, RejectsBadUsage) {
  // In turn: a missing value, an unknown option, a stray word and an empty value.
  for (const auto& args : {std::vector<std::string>{"--file"}, {"--verbose"}, {"extra"}, {"--file="}}) {
    const ShowResult run = show(args, "LevelData.dat");
    EXPECT_EQ(run.code, 2);
    EXPECT_THAT(run.err, HasSubstr("usage: predator progress show"));
  }
}

}  // namespace
