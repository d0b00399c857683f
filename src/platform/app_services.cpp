/*
 * Chooses and checks the data directory, opens links outside the game, and holds the process-wide
 * AppServices instance. At start-up setUpDataDir() resolves a directory, proves it writable, and
 * only then hands it to the services and opens the preferences there. A link passes a filter
 * first, then is either just recorded or given to a launcher process; each outcome is added to the
 * list of link requests. ScopedAppServices swaps in a fresh instance for as long as it lives.
 */
#include "platform/app_services.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>

#include "platform/browser_page.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/printable.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr size_t kMaxLinkLength = 4096;
constexpr std::string_view kAppFolder = "predator";

// An unset variable and an empty one look the same to callers. The view points into the
// environment itself, so copy it before anything changes that variable.
std::string_view environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string_view(value) : std::string_view();
}

std::string homeDirectory() {
  if (std::string_view home = environment("HOME"); !home.empty()) return std::string(home);
  // Services started without a login environment still have a passwd entry.
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  // A zero return with a null result means that the user has no entry. The strings of the entry
  // live in the buffer, so the home path is copied into the returned string before the buffer
  // goes.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
    return found->pw_dir;
  return {};
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

std::string systemMessage(int error) { return std::generic_category().message(error); }

}  // namespace

// ---- Data directory ------------------------------------------------------------

DataDirChoice resolveDataDir(std::string_view argument) {
  auto absolute = [](fs::path path) {
    std::error_code ignored;
    // On failure this overload returns an empty path instead of throwing, and the path is then
    // used as given. lexically_normal() folds "." and ".." without looking at the disk, so links
    // are not resolved.
    fs::path made = fs::absolute(path, ignored);
    return (made.empty() ? path : made).lexically_normal();
  };
  // The first source that is set wins: argument, own variable, XDG variable, home. The second
  // member names the source for setUpDataDir()'s error message.
  if (!argument.empty()) return {absolute(fs::path(argument)), "--data-dir"};
  if (std::string_view dir = environment("PREDATOR_DATA_DIR"); !dir.empty())
    return {absolute(fs::path(dir)), "$PREDATOR_DATA_DIR"};
  // A relative XDG_DATA_HOME is ignored, as the XDG rules ask. An unset one gives an empty path,
  // which is not absolute either, so one test covers both.
  if (fs::path xdg(environment("XDG_DATA_HOME")); xdg.is_absolute())
    return {(xdg / kAppFolder).lexically_normal(), "$XDG_DATA_HOME"};
  std::string home = homeDirectory();
  // The empty path is the signal for "no directory known"; prepareDataDir() turns it into an
  // error.
  if (home.empty()) return {{}, "home"};
  return {(absolute(fs::path(home)) / ".local" / "share" / kAppFolder).lexically_normal(), "home"};
}

bool prepareDataDir(const fs::path& dir, std::string& error) {
  if (dir.empty()) {
    error = "no data directory: no home directory is known; pass --data-dir or set PREDATOR_DATA_DIR";
    return false;
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir)) {
    error = "cannot create data directory " + printable(dir.string()) + ": " +
            (ec ? ec.message() : "it is not a directory");
    return false;
  }
  // Permissions alone do not tell (root, read-only mounts): try a real file.
  fs::path probe = dir / ".write-test";
  // The process id keeps two copies of the game that start together from using the same probe
  // file.
  probe += "-" + std::to_string(getpid());
  int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = "cannot write in data directory " + printable(dir.string()) + ": " + systemMessage(errno);
    return false;
  }
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

bool setUpDataDir(std::string_view argument, std::string& error) {
  DataDirChoice choice = resolveDataDir(argument);
  // Nothing is installed until the check passes, so a failure leaves the current directory and
  // preferences in place.
  if (!prepareDataDir(choice.path, error)) {
    error += " (from " + choice.source + ")";
    return false;
  }
  appServices().setDataDir(choice.path);
  setPrefs(PreferenceStore::openInDirectory(choice.path));
  return true;
}

// ---- Links ---------------------------------------------------------------------

bool isOpenableLink(std::string_view url) {
  if (url.empty() || url.size() > kMaxLinkLength) return false;
  // Refuses spaces, control characters, DEL and every byte outside ASCII; such characters must
  // arrive percent-encoded.
  for (unsigned char c : url)
    if (c <= 0x20 || c >= 0x7f) return false;
  for (std::string_view scheme : {"http://", "https://"}) {
    if (!startsWithNoCase(url, scheme)) continue;
    std::string_view rest = url.substr(scheme.size());
    size_t hostEnd = rest.find_first_of("/?#");
    return rest.substr(0, hostEnd).size() > 0;
  }
  if (startsWithNoCase(url, "mailto:")) return url.size() > std::string_view("mailto:").size();
  return false;
}

AppServices::AppServices() : launcher_{"xdg-open"} {}

bool AppServices::openLink(std::string_view url) {
  std::string link(url);
  if (!isOpenableLink(link)) {
    log("openLink: refused " + printable(link) + " (only http, https and mailto links of printable characters)");
    linkRequests_.push_back({std::move(link), LinkOutcome::Refused});
    return false;
  }
  // With launching off the link is only recorded, and the caller gets true as if it had opened.
  if (!launching_) {
    linkRequests_.push_back({std::move(link), LinkOutcome::Recorded});
    return true;
  }
  // Launched before the push below, because that moves the string away and would leave an empty
  // link to launch.
  bool started = launch(link);
  linkRequests_.push_back({std::move(link), started ? LinkOutcome::Launched : LinkOutcome::LaunchFailed});
  return started;
}

#ifdef __EMSCRIPTEN__
// In the browser the page opens links itself; there is no process to start.
bool AppServices::launch(const std::string& url) { return openInBrowserTab(url); }
#else
// True means that the launcher process was started, not that the link opened: its exit status is
// discarded.
bool AppServices::launch(const std::string& url) {
  if (launcher_.empty()) {
    log("openLink: no launcher is set");
    return false;
  }
  std::vector<std::string> args = launcher_;
  args.push_back(url);
  std::vector<char*> argv;
  // These pointers lead into the strings of args, so args must not change until the spawn is done.
  // The list ends with a null pointer, as exec requires.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  // The launcher reads nothing from the game, runs in its own process group
  // (a Ctrl-C to the game does not reach the browser) and starts with default
  // signal handling whatever the game changed.
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  // Ignored signals stay ignored across exec, so they are reset by name here; the empty mask
  // likewise undoes any blocking.
  for (int signal : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGCHLD, SIGXFSZ}) sigaddset(&defaults, signal);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setpgroup(&attributes, 0);
  // The mask, the defaults and the group set above take effect only if their flags are given here.
  // Group 0 means a new group named after the child's own id.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

  pid_t pid = 0;
  // Searches PATH for the launcher and returns the error number itself, so failure is used below
  // instead of errno.
  int failure = posix_spawnp(&pid, argv[0], &files, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&files);
  if (failure != 0) {
    log("openLink: cannot start " + printable(launcher_.front()) + ": " + systemMessage(failure));
    return false;
  }
  // Reap the launcher whenever it ends, so no zombie is left behind.
  std::thread([pid] {
    int status = 0;
    // Retries only when a signal interrupts the wait; any other error ends the thread. It captures
    // nothing but the pid, so it may outlive the services object.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}
#endif

// ---- Process-wide services -------------------------------------------------------

namespace {
std::unique_ptr<AppServices>& installedServices() {
  // Built on first use, so code that runs during static initialization can call appServices() too.
  // The pointer is returned by reference so that ScopedAppServices can swap it.
  static std::unique_ptr<AppServices> services = std::make_unique<AppServices>();
  return services;
}
}  // namespace

// The reference is to the instance installed now; do not keep it across the start or end of a
// ScopedAppServices.
AppServices& appServices() { return *installedServices(); }

ScopedAppServices::ScopedAppServices() : previous_(std::make_unique<AppServices>()) {
  std::swap(previous_, installedServices());
}

// Puts the earlier services back; the temporary ones are then destroyed with previous_. Nested
// scopes must end in reverse order.
ScopedAppServices::~ScopedAppServices() { std::swap(previous_, installedServices()); }

}  // namespace engine
