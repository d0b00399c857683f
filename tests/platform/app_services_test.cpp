#include "platform/services/app_services.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <optional>
#include <thread>

#include "platform/base/log.h"
#include "platform/child_process.h"
#include "platform/services/services.h"
#include "platform/storage/preferences.h"
#include "platform/world.h"
#include "support/env_override.h"
#include "support/quiet_log.h"
#include "support/status_checks.h"
#include "support/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(AppServices, OneRuleDecidesWhichLinksOpenAndHowTheyAreHandedOn) {
  const std::optional<std::string> refused;
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"https://play.google.com/store/apps/details?id=com.predator.game",
       "https://play.google.com/store/apps/details?id=com.predator.game"},
      {"http://example.com", "http://example.com"},
      {"HTTPS://EXAMPLE.COM/Privacy#top", "HTTPS://EXAMPLE.COM/Privacy#top"},
      {"https://example.com:8080/a%20b", "https://example.com:8080/a%20b"},
      {"mailto:dev@example.com", "mailto:dev@example.com"},
      {"MAILTO:first.last+games@mail.example.org", "MAILTO:first.last+games@mail.example.org"},
      // Shell characters reach the browser percent-encoded.
      {"https://example.com/a?b=$(id)&c=`id`;d|e'f\"g",
       "https://example.com/a?b=%24%28id%29&c=%60id%60%3Bd%7Ce%27f%22g"},
      {"https://example.com/${HOME}<x>\\!*[]^", "https://example.com/%24%7BHOME%7D%3Cx%3E%5C%21%2A%5B%5D%5E"},
      {"https://example.com/100%", "https://example.com/100%25"},
      // Mail only as one plain address.
      {"mailto:dev@example.com?subject=Predator", refused},
      {"mailto:dev@example.com?attach=/etc/passwd", refused},
      {"mailto:a@example.com,b@example.com", refused},
      {"mailto:-oProxyCommand=x@example.com", refused},
      {"mailto:dev@example.com&cc=x@example.com", refused},
      {"mailto:$(reboot)@example.com", refused},
      {"mailto:dev@localhost", refused},
      {"mailto:", refused},
      // Leading dashes, other schemes, hosts that are not plain names.
      {"-https://example.com", refused},
      {"--help", refused},
      {"https://-oProxyCommand=evil", refused},
      {"https://user:pass@example.com/", refused},
      {"https://$(id).example.com/", refused},
      {"https://example.com:port/", refused},
      {"", refused},
      {"example.com", refused},
      {"//example.com", refused},
      {"https://", refused},
      {"https:///path", refused},
      {"http:/example.com", refused},
      {"ftp://example.com/file", refused},
      {"file:///etc/passwd", refused},
      {"javascript:alert(1)", refused},
      {"intent://scan#Intent;end", refused},
      // Spaces, newlines and other bytes that are not printable ASCII.
      {"https://example.com/a b", refused},
      {"https://example.com/\n--help", refused},
      {"https://example.com/\r\nX: y", refused},
      {"https://example.com/\t", refused},
      {"https://example.com/\x7f", refused},
      {std::string("https://example.com/\0x", 22), refused},
      {"https://exämple.com", refused},
      // Over-long, before and after encoding.
      {"https://example.com/" + std::string(4096, 'a'), refused},
      {"https://example.com/" + std::string(1500, '$'), refused},
  };
  for (const auto& [url, launched] : cases) {
    EXPECT_EQ(launchableLink(url), launched) << url.substr(0, 80);
    EXPECT_EQ(isOpenableLink(url), launched.has_value()) << url.substr(0, 80);
  }
}

TEST(AppServices, RecordsLinksWithoutLaunchingUnlessLaunchingIsOn) {
  EXPECT_FALSE(Services().app().linkLaunching()) << "a world's services only record";
  AppServices services;
  EXPECT_FALSE(services.linkLaunching());
  // Were anything launched, this launcher would fail and say so.
  services.setLinkLauncher({"/nonexistent/predator-launcher"});

  QuietLog log;
  EXPECT_TRUE(services.openLink("https://example.com/privacy"));
  EXPECT_FALSE(services.openLink("javascript:alert(1)\n"));
  services.setLinkLaunching(true);
  EXPECT_FALSE(services.openLink("mailto:dev@example.com"));

  ASSERT_EQ(services.linkRequests().size(), 3u);
  EXPECT_EQ(services.linkRequests()[0].url, "https://example.com/privacy");
  EXPECT_EQ(services.linkRequests()[0].outcome, LinkOutcome::Recorded);
  EXPECT_EQ(services.linkRequests()[1].outcome, LinkOutcome::Refused);
  EXPECT_EQ(services.linkRequests()[2].outcome, LinkOutcome::LaunchFailed);
  // One line each for the refusal and the failed launch; the control
  // character is escaped, so each stays a single line.
  ASSERT_EQ(log.capture.lines.size(), 2u);
  EXPECT_EQ(log.capture.lines[0].find('\n'), std::string::npos);
  EXPECT_NE(log.capture.lines[0].find("\\x0a"), std::string::npos) << log.capture.lines[0];
  EXPECT_NE(log.capture.lines[1].find("/nonexistent/predator-launcher"), std::string::npos);
}

TEST(AppServices, LauncherGetsTheLinkAsOneArgumentThatNoShellReads) {
  TempDir dir;
  const fs::path out = dir.path() / "argument";
  AppServices services;
  services.setLinkLaunching(true);
  // The shell here only copies its first argument to a file; the link reaches
  // it through argv, so nothing inside the link is interpreted.
  services.setLinkLauncher({"sh", "-c", "printf '%s' \"$1\" > \"$0.part\" && mv \"$0.part\" \"$0\"", out.string()});
  const std::string url = "https://example.com/a?b=$(id)&c=`id`;d|e'f\"g&h=${HOME}";

  ASSERT_TRUE(services.openLink(url));
  EXPECT_EQ(services.linkRequests().back().outcome, LinkOutcome::Launched);
  EXPECT_EQ(services.linkRequests().back().url, url) << "recorded as it was asked for";
  for (int tries = 0; tries < 1000 && !fs::exists(out); ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  auto bytes = readTestFile(out.string());
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), *launchableLink(url)) << "handed on percent-encoded";
}

TEST(AppServices, QuitAndOrientation) {
  AppServices services;
  EXPECT_EQ(appIdentifier(), "com.predator.game");
  EXPECT_EQ(services.orientation(), ScreenOrientation::Landscape);
  EXPECT_FALSE(services.quitRequested());
  services.requestQuit();
  EXPECT_TRUE(services.quitRequested());
}

TEST(AppServices, EachWorldHasItsOwnUnlessItIsBuiltOnAnothersServices) {
  World first;
  first.services().app().openLink("https://example.com");
  {
    World second;
    EXPECT_TRUE(second.services().app().linkRequests().empty());
    second.services().app().requestQuit();
  }
  EXPECT_EQ(first.services().app().linkRequests().size(), 1u);
  EXPECT_FALSE(first.services().app().quitRequested());

  World relaunch(first.sharedServices());
  EXPECT_EQ(&relaunch.services(), &first.services());
  EXPECT_EQ(relaunch.services().app().linkRequests().size(), 1u);
}

TEST(AppServices, DataDirectoryComesFromArgumentThenEnvironmentThenHome) {
  using Env = std::optional<std::string>;
  struct Case {
    const char* name;
    std::string argument;
    Env predatorDataDir, xdgDataHome, home;
    fs::path expected;
    const char* source;
  };
  const fs::path cwd = fs::current_path();
  const Case cases[] = {
      {"argument wins", "/x/arg", "/x/env", "/x/xdg", "/x/home", "/x/arg", "--data-dir"},
      {"relative argument", "saves/one", "/x/env", {}, "/x/home", cwd / "saves/one", "--data-dir"},
      {"argument normalised", "/x/a/../b", {}, {}, "/x/home", "/x/b", "--data-dir"},
      {"game variable", "", "/x/env", "/x/xdg", "/x/home", "/x/env", "$PREDATOR_DATA_DIR"},
      {"empty game variable", "", "", "/x/xdg", "/x/home", "/x/xdg/predator", "$XDG_DATA_HOME"},
      {"xdg", "", {}, "/x/xdg", "/x/home", "/x/xdg/predator", "$XDG_DATA_HOME"},
      {"relative xdg is ignored", "", {}, "x/xdg", "/x/home", "/x/home/.local/share/predator", "home"},
      {"empty xdg is ignored", "", {}, "", "/x/home", "/x/home/.local/share/predator", "home"},
      {"home", "", {}, {}, "/x/home", "/x/home/.local/share/predator", "home"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnvOverride env;
    env.set("PREDATOR_DATA_DIR", c.predatorDataDir);
    env.set("XDG_DATA_HOME", c.xdgDataHome);
    env.set("HOME", c.home);
    DataDirChoice choice = resolveDataDir(c.argument);
    EXPECT_EQ(choice.path, c.expected);
    EXPECT_EQ(choice.source, c.source);
  }
}

TEST(AppServices, PreparingTheDataDirectoryCreatesItOrSaysWhyNot) {
  TempDir dir;
  writeTestFile(dir.file("file"), {'x'});
  const std::pair<fs::path, const char*> cases[] = {
      {dir.path() / "a" / "b" / "predator", nullptr},
      {dir.path(), nullptr},
      {dir.path() / "file" / "predator", "cannot create data directory"},
      {dir.path() / "file", "cannot create data directory"},
      {fs::path(), "--data-dir"},
  };
  for (const auto& [path, error] : cases) {
    SCOPED_TRACE(path.string());
    const Status prepared = prepareDataDir(path);
    const bool ok = prepared.ok();
    const std::string& message = prepared.error();
    EXPECT_EQ(ok, error == nullptr) << message;
    if (ok) {
      EXPECT_TRUE(fs::is_directory(path));
      EXPECT_EQ(dir.entries().size(), 2u) << "the write check leaves nothing behind";
    } else {
      EXPECT_NE(message.find(error), std::string::npos) << message;
      EXPECT_EQ(message.find('\n'), std::string::npos);
    }
  }
}

TEST(AppServices, UnwritableDataDirectoryIsReported) {
  TempDir dir;
  chmod(dir.path().c_str(), 0555);
  std::string report = runInChild([&] {
    if (!dropRootPrivileges() || access(dir.path().c_str(), X_OK) != 0) return std::string("cannot drop privileges");
    const Status top = prepareDataDir(dir.path());
    if (top) return std::string("prepared a read-only directory");
    if (top.error().find("cannot write in data directory") == std::string::npos) return "wrong message: " + top.error();
    const Status sub = prepareDataDir(dir.path() / "sub");
    if (!sub && sub.error().find("cannot create") != std::string::npos) return std::string();
    return "missing sub-directory error: " + sub.error();
  });
  EXPECT_EQ(report, "");
}

TEST(AppServices, SettingUpTheDataDirectoryInstallsItsPreferenceStore) {
  TempDir dir;
  Services services;
  std::string error;

  writeTestFile(dir.file("file"), {'x'});
  auto outcome = setUpDataDir(dir.file("file"), services);
  EXPECT_FALSE(outcome);
  error = outcome.error();
  EXPECT_NE(error.find("(from --data-dir)"), std::string::npos) << error;
  EXPECT_FALSE(services.prefs().persistent());
  EXPECT_TRUE(services.app().dataDir().empty());

  const fs::path data = dir.path() / "data";
  ASSERT_TRUE(succeeded(setUpDataDir(data.string(), services)));
  EXPECT_EQ(services.app().dataDir(), data);
  EXPECT_EQ(services.prefs().file(), data / "prefs.sqlite");
  EXPECT_TRUE(services.prefs().setInt("TotalLevel_Unlocked", 3));
  EXPECT_EQ(PreferenceStore::openInDirectory(data)->getInt("TotalLevel_Unlocked"), 3);
}

}  // namespace
}  // namespace engine
