// End-to-end: the built predator program, its options, exit statuses and
// headless scripts.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "run_program.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Fixture assets that take the place of the shipped ones. Their build list names a Menu scene that
// loads and a Broken scene whose file, broken.json, does not.
const std::string kAssets = std::string(PREDATOR_TEST_FIXTURES "/app/assets");

class CommandLine : public ::testing::Test {
 protected:
  // Only names the path and creates nothing. Tests that expect a run to stop early rely on this:
  // the directory exists afterwards only if the program made it.
  std::string dataDir() const { return scratch.file("data"); }

  /// Writes `text` as a script file and returns its path.
  std::string script(const std::string& text, const std::string& name = "script.txt") {
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // child process opens it. A second call with the same name replaces the earlier script.
    std::ofstream(scratch.file(name)) << text;
    return scratch.file(name);
  }

  /// A headless run on the fixture assets with the given script text.
  ProgramRun runScript(const std::string& text, std::vector<std::string> extra = {}) {
    // Repeated calls within one test share the same data directory, so a later run sees the
    // preferences an earlier one saved.
    std::vector<std::string> args{"--headless", "--data-dir", dataDir(),  "--assets",  kAssets,
                                  "--scene",    "Menu",       "--script", script(text)};
    args.insert(args.end(), extra.begin(), extra.end());
    return runPredator(args, scratch.path());
  }

  // Part of the fixture, which GoogleTest builds anew for each test, so no files or preferences
  // carry over from one test to another.
  TempDir scratch;
};

// An empty `part` is found in any text, which lets a table row with no expected message pass this
// check.
bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(CommandLine, HelpDocumentsEveryOptionAndVersionPrintsTheVersion) {
  ProgramRun help = runPredator({"--help"}, scratch.path());
  EXPECT_EQ(help.status, 0);
  // Options that take a value are listed with their placeholder, so help that drops the argument's
  // name fails as well.
  for (const char* option :
       {"--help", "--version", "--data-dir DIR", "--assets DIR", "--scene NAME", "--headless", "--frames N",
        "--seconds S", "--script FILE", "--demo", "--autoplay", "--fps", "--render-scale S", "--screenshot FILE",
        "--screenshot-size WxH", "progress show [--file PATH]"})
    EXPECT_TRUE(contains(help.out, option)) << option << " is not in --help:\n" << help.out;

  ProgramRun version = runPredator({"--version"}, scratch.path());
  EXPECT_EQ(version.status, 0);
  // Compared whole rather than searched, so any extra output fails.
  EXPECT_EQ(version.out, "predator " PREDATOR_VERSION "\n");
}

TEST_F(CommandLine, BadCommandLinesPrintOneLineAndExitWithTwo) {
  // Each row is a complete command line. Some are wrong in themselves, such as a missing or
  // malformed value; others combine options that are accepted elsewhere, such as --frames with
  // --seconds.
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"},
      {"--headless", "extra"},
      {"--frames"},
      {"--frames", "-3"},
      {"--frames", "ten"},
      {"--seconds", "nan"},
      {"--frames", "1", "--seconds", "1"},
      {"--headless=yes"},
      {"--scene", ""},
      {"progress"},
      {"--demo", "--screenshot", "x.png"},
      {"--soak", "10", "--fps"},
      {"--demo", "--touch"},
      {"--render-scale", "0.3"},
      {"--render-scale", "fast"},
      {"--render-scale", "nan"},
      {"--demo", "--render-scale", "1"},
      {"--screenshot-size", "640"},
      {"--screenshot-size", "640x"},
      {"--screenshot-size", "100x100"},
      {"--screenshot-size", "640x360px"},
  };
  for (const auto& args : cases) {
    ProgramRun run = runPredator(args, scratch.path());
    EXPECT_EQ(run.status, 2) << args[0];
    // The line that says what is wrong, and where the options are listed: not the whole usage.
    EXPECT_TRUE(run.err.starts_with("predator: ")) << args[0] << ":\n" << run.err;
    // Everything after the first newline must equal the hint, which holds stderr to exactly two
    // lines. With no newline at all, npos + 1 wraps to 0 and the whole text is compared, so the
    // check fails instead of throwing.
    EXPECT_EQ(run.err.substr(run.err.find('\n') + 1), "(predator --help lists the options)\n") << args[0];
    EXPECT_TRUE(run.out.empty()) << args[0];
  }
  // The loop checks only the shape of the message; these two runs check that it names the actual
  // mistake.
  EXPECT_TRUE(contains(runPredator({"--bogus"}, scratch.path()).err, "unknown option \"--bogus\""));
  EXPECT_TRUE(
      contains(runPredator({"--demo", "--screenshot", "x.png"}, scratch.path()).err, "--demo runs headless only"));
}

TEST_F(CommandLine, ADataDirectoryThatCannotBeMadeIsAClearErrorWithStatusOne) {
  // A regular file stands where a parent directory is needed, so creating the path fails whatever
  // the user's permissions. Removing write permission would not stop root.
  std::ofstream(scratch.file("plain-file")) << "x";
  const std::string blocked = scratch.file("plain-file") + "/data";
  ProgramRun run =
      runPredator({"--headless", "--data-dir", blocked, "--assets", kAssets, "--scene", "Menu"}, scratch.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(contains(run.err, "data directory")) << run.err;
  EXPECT_TRUE(contains(run.err, blocked)) << run.err;
}

TEST_F(CommandLine, StartUpProblemsNameTheCauseAndExitWithOne) {
  // The three causes are kept apart: an asset directory that does not exist, a listed scene whose
  // file is faulty, and a scene name that is not listed.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--assets", scratch.file("no-assets")}, "asset directory"},
      {{"--assets", kAssets, "--scene", "Broken"}, "broken.json"},
      {{"--assets", kAssets, "--scene", "Nowhere"}, "\"Nowhere\" is not in the build list"},
  };
  for (const auto& [args, message] : cases) {
    std::vector<std::string> all{"--headless", "--data-dir", dataDir()};
    all.insert(all.end(), args.begin(), args.end());
    ProgramRun run = runPredator(all, scratch.path());
    EXPECT_EQ(run.status, 1) << message;
    EXPECT_TRUE(contains(run.err, message)) << run.err;
  }
}

TEST_F(CommandLine, TheShippedGameBootsHeadless) {
  // No --assets here, and runPredator clears PREDATOR_ASSETS, so the program has to find its
  // default assets itself. The frame limit ends the run.
  ProgramRun run = runPredator({"--headless", "--data-dir", dataDir(), "--frames", "5"}, scratch.path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(fs::exists(dataDir() + "/prefs.sqlite"));
  EXPECT_TRUE(fs::exists(dataDir() + "/predator.log"));
}

TEST_F(CommandLine, AScriptDrivesTheGameAndPrintsInOrder) {
  // Loading Broken does not end the script: the failure goes to the log, where the later assert
  // looks for it, and the closing echo shows that the script ran on.
  ProgramRun run = runScript(
      "# open the panel\n"
      "prefs set Coins 7\n"
      "prefs get Coins\n"
      "click Canvas/Play\n"
      "assert active Canvas/Panel\n"
      "dump Canvas/Panel/Title\n"
      "load Broken\n"
      "frames 1\n"
      "assert log contains broken.json\n"
      "echo finished\n");
  EXPECT_EQ(run.status, 0) << run.err;
  size_t prefs = run.out.find("Coins=7\n"), dump = run.out.find("dump: {\"path\":\"Canvas/Panel/Title\"");
  size_t log = run.out.find("\nlog: " + kAssets + "/scenes/broken.json"), done = run.out.find("finished\n");
  // These must stop the test before the order is compared: npos is the largest size_t, so a
  // missing "finished" would still satisfy log < done.
  ASSERT_NE(prefs, std::string::npos) << run.out;
  ASSERT_NE(dump, std::string::npos) << run.out;
  ASSERT_NE(log, std::string::npos) << run.out;
  ASSERT_NE(done, std::string::npos) << run.out;
  EXPECT_LT(prefs, dump);
  EXPECT_LT(dump, log);
  EXPECT_LT(log, done);
  EXPECT_FALSE(contains(run.err, "broken.json")) << "log lines belong on stdout in headless runs";

  // The log file in the data directory has the same line, without the prefix.
  std::ifstream logFile(dataDir() + "/predator.log");
  std::string logText(std::istreambuf_iterator<char>(logFile), {});
  EXPECT_TRUE(contains(logText, "broken.json")) << logText;
  EXPECT_FALSE(contains(logText, "log: "));

  // Preferences persist into the next run.
  EXPECT_EQ(runScript("assert prefs Coins == 7").status, 0);
}

TEST_F(CommandLine, ExitStatusSaysHowTheScriptEnded) {
  struct Case {
    std::string script;
    int status;
    std::string err;  // part of stderr
  };
  const Case cases[] = {
      {"frames 1\nassert scene == Menu\nquit\nassert scene == Elsewhere\n", 0, ""},
      {"frames 1\nassert inactive Canvas/Play\n", 1,
       "script.txt:2: assert failed: assert inactive Canvas/Play: it is active"},
      {"frames 1\nclick Canvas/Locked\n", 2,
       "script.txt:2: error: click Canvas/Locked: the Button is not interactable"},
      {"frames 1\n\nfly to the moon\n", 2, "script.txt:3: error: unknown command \"fly\""},
  };
  for (const Case& c : cases) {
    ProgramRun run = runScript(c.script);
    EXPECT_EQ(run.status, c.status) << c.script << run.err;
    EXPECT_TRUE(contains(run.err, c.err)) << c.script << run.err;
  }
}

TEST_F(CommandLine, AnInvalidScriptRunsNothing) {
  // The first line is valid and would write a preference. That no data directory appears shows the
  // whole script is parsed before any of it runs.
  ProgramRun run = runScript("prefs set Coins 1\nframes many\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_FALSE(fs::exists(dataDir())) << "the game started before the script was checked";
  ProgramRun missing = runPredator({"--headless", "--script", scratch.file("absent.txt")}, scratch.path());
  EXPECT_EQ(missing.status, 2);
  EXPECT_TRUE(contains(missing.err, "cannot read the script")) << missing.err;
  // A FIFO named as the script must not stall the start.
  ASSERT_EQ(::mkfifo(scratch.file("fifo.txt").c_str(), 0600), 0);
  // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here, so
  // a plain open would hang the test.
  ProgramRun fifo = runPredator({"--headless", "--script", scratch.file("fifo.txt")}, scratch.path());
  EXPECT_EQ(fifo.status, 2);
  EXPECT_TRUE(contains(fifo.err, "is not a regular file")) << fifo.err;
}

TEST_F(CommandLine, DemoPlaysAWhileAndReports) {
  // The demo gets its end from --seconds 2, and the report looked for below is the one at that
  // moment.
  ProgramRun run = runPredator(
      {"--headless", "--demo", "--seconds", "2", "--data-dir", dataDir(), "--assets", kAssets, "--scene", "Menu"},
      scratch.path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(contains(run.out, "demo: scene Menu with ")) << run.out;
  EXPECT_TRUE(contains(run.out, "demo: t=2s scene=Menu")) << run.out;
}

TEST_F(CommandLine, ProgressShowReadsTheDataDirectorysProgressFile) {
  // The data directory is still absent, so there is no progress file to read. The error must give
  // the full path that was tried.
  ProgramRun run = runPredator({"--data-dir", dataDir(), "progress", "show"}, scratch.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(contains(run.err, dataDir() + "/LevelData.dat")) << run.err;
  EXPECT_FALSE(fs::exists(dataDir())) << "reading progress must not create the data directory";
}

}  // namespace
