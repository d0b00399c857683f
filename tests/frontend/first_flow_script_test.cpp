// The first flow as automation scripts on the real program: a first launch
// from consent to level 7, then a second launch on the same data that wins
// the level, comes back to the level list, resets the progress and wins
// level 1, then a third launch that still shows that win.
//
// The scripts name the icons at the end of the level list as @icon:last@,
// @icon:last+1@, @icon:last-1@, ...; each run gets a copy with the places those levels
// have under Canvas/Levels ("Second/20": odd levels in the first row), so
// the scripts hold for a level table of any length.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "app/run_program.h"
#include "facts/level_table.h"
#include "support/temp_dir.h"

namespace {

std::string iconPlace(int level) { return (level % 2 ? "First/" : "Second/") + std::to_string(level); }

/// The script `name` with its @icon:last[+k|-k]@ filled in, written into `dir`.
std::string script(const char* name, const TempDir& dir) {
  std::ifstream in(std::string(PREDATOR_TEST_FIXTURES "/../scripts/") + name);
  std::stringstream text;
  text << in.rdbuf();
  const std::string source = text.str();
  EXPECT_FALSE(source.empty()) << name;
  static const std::regex place(R"(@icon:last(?:([+-]\d+))?@)");
  std::string out;
  auto at = source.cbegin();
  for (std::sregex_iterator m(source.begin(), source.end(), place), end; m != end; ++m) {
    out.append(at, (*m)[0].first);
    out += iconPlace(game::level_table::kLevelCount + ((*m)[1].matched ? std::stoi((*m)[1].str()) : 0));
    at = (*m)[0].second;
  }
  out.append(at, source.cend());
  const std::string path = dir.file(name);
  std::ofstream(path) << out;
  return path;
}

}  // namespace

TEST(FirstFlowScript, ANewPlayerReachesLevelSevenThenWinsItOnTheNextLaunch) {
  TempDir scratch;
  const std::string data = scratch.file("data");

  ProgramRun first = runPredator(
      {"--headless", "--data-dir", data, "--script", script("first_flow_menus.txt", scratch)}, scratch.path());
  ASSERT_EQ(first.status, 0) << first.err;

  ProgramRun second = runPredator({"--headless", "--autoplay", "--scene", "LevelSelection", "--data-dir", data,
                                   "--script", script("first_flow_return.txt", scratch)},
                                  scratch.path());
  ASSERT_EQ(second.status, 0) << second.err << second.out;

  ProgramRun third = runPredator({"--headless", "--scene", "LevelSelection", "--data-dir", data, "--script",
                                  script("first_flow_after_reset.txt", scratch)},
                                 scratch.path());
  ASSERT_EQ(third.status, 0) << third.err << third.out;
  EXPECT_EQ(std::filesystem::file_size(data + "/LevelData.dat"), 206u + 5u * unsigned(game::level_table::kLevelCount));
}
