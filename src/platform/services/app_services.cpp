/*
 * Settles where the game keeps its data and which links may leave it. At boot setUpDataDir picks a
 * directory from the argument, the environment or the home directory, proves it writable, stores
 * it in the AppServices and then opens the preference store there; each step relies on the one
 * before and the first failure ends the chain. A link passes through launchableLink, which refuses
 * it or returns an encoded form, and openLink then records the outcome and, when launching is on,
 * hands the encoded form to an external program or the browser page.
 */
#include "platform/services/app_services.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <system_error>
#include <thread>

#include "platform/base/log.h"
#include "platform/base/printable.h"
#include "platform/host/browser_page.h"
#include "platform/services/services.h"
#include "platform/storage/preferences.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr size_t kMaxLinkLength = 4096;
constexpr std::string_view kAppFolder = "predator";

// Unset and empty variables look the same to callers. The view points into the environment itself,
// so copy it before anything changes that variable.
std::string_view environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string_view(value) : std::string_view();
}

std::string homeDirectory() {
  if (std::string_view home = environment("HOME"); !home.empty()) return std::string(home);
  // Services started without a login environment still have a passwd entry.
  std::vector<char> buffer(16384);
  // The entry's strings live in buffer, so pw_dir has to be copied into the returned string before
  // this function ends.
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
    return found->pw_dir;
  return {};
}

// Folds ASCII capitals in text alone, so prefix must be given in lower case.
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
  // If the working directory cannot be read, the path is kept as given. Normalizing works on the
  // text alone: "a/../b" becomes "b" without looking at symbolic links.
  auto absolute = [](fs::path path) {
    std::error_code ignored;
    fs::path made = fs::absolute(path, ignored);
    return (made.empty() ? path : made).lexically_normal();
  };
  if (!argument.empty()) return {absolute(fs::path(argument)), "--data-dir"};
  if (std::string_view dir = environment("PREDATOR_DATA_DIR"); !dir.empty())
    return {absolute(fs::path(dir)), "$PREDATOR_DATA_DIR"};
  // A relative XDG_DATA_HOME is passed over, not resolved against the working directory as the two
  // sources above are; an unset one gives an empty path, which is not absolute either.
  if (fs::path xdg(environment("XDG_DATA_HOME")); xdg.is_absolute())
    return {(xdg / kAppFolder).lexically_normal(), "$XDG_DATA_HOME"};
  std::string home = homeDirectory();
  // The empty path marks the failure; prepareDataDir turns it into a message for the user.
  if (home.empty()) return {{}, "home"};
  return {(absolute(fs::path(home)) / ".local" / "share" / kAppFolder).lexically_normal(), "home"};
}

Status prepareDataDir(const fs::path& dir) {
  if (dir.empty())
    return Error{"no data directory: no home directory is known; pass --data-dir or set PREDATOR_DATA_DIR"};
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir))
    return Error{"cannot create data directory " + printable(dir.string()) + ": " +
                 (ec ? ec.message() : "it is not a directory")};
  // Permissions alone do not tell (root, read-only mounts): try a real file.
  // A new one only: a FIFO or link planted under the name would block the
  // open or lead elsewhere, so a taken name means the next.
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path probe = dir / ".write-test";
    // Process 42 tries ".write-test-42", then ".write-test-42-1" and so on, so two games starting
    // together do not collide.
    probe += "-" + std::to_string(getpid()) + (attempt ? "-" + std::to_string(attempt) : "");
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) continue;
    // Only a taken name is worth another try; a different error would meet the next name too.
    if (fd < 0) return Error{"cannot write in data directory " + printable(dir.string()) + ": " + systemMessage(errno)};
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
  }
  return Error{"cannot write in data directory " + printable(dir.string()) + ": no free name for a test file"};
}

Status chooseDataDir(std::string_view argument, Services& services) {
  DataDirChoice choice = resolveDataDir(argument);
  // The services learn of the directory only once it has passed, so a failure leaves their
  // previous one in place. The source in the message tells the user which setting to correct.
  if (Status prepared = prepareDataDir(choice.path); !prepared)
    return Error{prepared.error() + " (from " + choice.source + ")"};
  services.app().setDataDir(choice.path);
  return {};
}

// Needs the data directory set beforehand. The store that setPrefs hands back is destroyed here,
// so references obtained earlier from prefs() end with it.
void openDataDirPrefs(Services& services) {
  services.setPrefs(PreferenceStore::openInDirectory(services.app().dataDir(), &services.notices()));
}

Status setUpDataDir(std::string_view argument, Services& services) {
  if (Status chosen = chooseDataDir(argument, services); !chosen) return chosen;
  openDataDirPrefs(services);
  return {};
}

// ---- Links ---------------------------------------------------------------------

namespace {

bool isAsciiAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// A host name (letters, digits, dots and dashes, not led by a dot or dash),
// with an optional :port. No user part: "@" has no place here.
bool isHost(std::string_view host) {
  const size_t colon = host.find(':');
  std::string_view name = host.substr(0, colon);
  if (name.empty() || name.front() == '-' || name.front() == '.') return false;
  for (char c : name)
    if (!isAsciiAlnum(c) && c != '.' && c != '-') return false;
  if (colon == std::string_view::npos) return true;
  std::string_view port = host.substr(colon + 1);
  if (port.empty() || port.size() > 5) return false;
  for (char c : port)
    if (c < '0' || c > '9') return false;
  return true;
}

// A plain mail address: local@domain of letters, digits and . _ + -.
bool isMailAddress(std::string_view address) {
  const size_t at = address.find('@');
  if (at == std::string_view::npos || address.find('@', at + 1) != std::string_view::npos) return false;
  std::string_view local = address.substr(0, at), domain = address.substr(at + 1);
  if (local.empty() || local.front() == '-' || local.front() == '.') return false;
  for (char c : local)
    if (!isAsciiAlnum(c) && c != '.' && c != '_' && c != '+' && c != '-') return false;
  return isHost(domain) && domain.find(':') == std::string_view::npos && domain.find('.') != std::string_view::npos;
}

// Characters a path, query or fragment keeps as they are; everything else
// (quotes, $, `, ;, |, <, >, parentheses, braces, backslashes...) is
// percent-encoded, so no program along the way can read it as syntax.
bool keepsInPath(char c) {
  return isAsciiAlnum(c) || std::string_view("-._~/?=&:@+,#").find(c) != std::string_view::npos;
}

}  // namespace

std::optional<std::string> launchableLink(std::string_view url) {
  if (url.empty() || url.size() > kMaxLinkLength) return std::nullopt;
  // Refuses spaces, control characters and non-ASCII bytes. The unsigned type matters: as signed
  // char, bytes from 0x80 up would be negative.
  for (unsigned char c : url)
    if (c <= 0x20 || c >= 0x7f) return std::nullopt;
  if (startsWithNoCase(url, "mailto:")) {
    // Skips the 7 characters of "mailto:". Header fields such as "?subject=x" are refused as well,
    // because "?" cannot occur in a host.
    if (!isMailAddress(url.substr(7))) return std::nullopt;
    return std::string(url);
  }
  for (std::string_view scheme : {"http://", "https://"}) {
    if (!startsWithNoCase(url, scheme)) continue;
    std::string_view rest = url.substr(scheme.size());
    // Without a path, query or fragment the search gives npos, and the minimum makes the host run
    // to the end.
    const size_t hostEnd = std::min(rest.find_first_of("/?#"), rest.size());
    if (!isHost(rest.substr(0, hostEnd))) return std::nullopt;
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out(url.substr(0, scheme.size() + hostEnd));
    for (size_t i = hostEnd; i < rest.size(); ++i) {
      const char c = rest[i];
      // An escape already present stays as it is, so "%20" is not encoded twice, while a stray
      // percent sign as in "%zz" becomes "%25zz".
      const bool encoded = c == '%' && i + 2 < rest.size() && isHexDigit(rest[i + 1]) && isHexDigit(rest[i + 2]);
      if (keepsInPath(c) || encoded) {
        out += c;
      } else {
        out += '%';
        out += kHex[uint8_t(c) >> 4];
        out += kHex[uint8_t(c) & 15];
      }
    }
    // Encoding can turn one byte into three, so the limit is checked again on the result.
    if (out.size() > kMaxLinkLength) return std::nullopt;
    return out;
  }
  return std::nullopt;
}

bool isOpenableLink(std::string_view url) { return launchableLink(url).has_value(); }

AppServices::AppServices() : launcher_{"xdg-open"}, assetDir_(PREDATOR_ASSET_DIR) {}

// The request list keeps the link as the game gave it, while the encoded form is what gets
// launched. True means recorded or started, according to whether launching is on.
bool AppServices::openLink(std::string_view url) {
  std::string link(url);
  std::optional<std::string> launchable = launchableLink(link);
  if (!launchable) {
    log("openLink: refused " + printable(link.substr(0, 200)) + (link.size() > 200 ? "..." : "") +
        " (only http and https links to a host, and mailto: with a plain address)");
    linkRequests_.push_back({std::move(link), LinkOutcome::Refused});
    return false;
  }
  if (!launching_) {
    linkRequests_.push_back({std::move(link), LinkOutcome::Recorded});
    return true;
  }
  bool started = launch(*launchable);
  linkRequests_.push_back({std::move(link), started ? LinkOutcome::Launched : LinkOutcome::LaunchFailed});
  return started;
}

#ifdef __EMSCRIPTEN__
// In the browser the page opens links itself; there is no process to start.
bool AppServices::launch(const std::string& url) { return openInBrowserTab(url); }
#else
// Starts the launcher directly with an argument list, so no shell parses the link. Success means
// the process started, not that the link was shown.
bool AppServices::launch(const std::string& url) {
  if (launcher_.empty()) {
    log("openLink: no launcher is set");
    return false;
  }
  std::vector<std::string> args = launcher_;
  args.push_back(url);
  std::vector<char*> argv;
  // These pointers refer to the strings in args, which must stay unchanged until the spawn has
  // returned.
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
  // Ignored signals stay ignored across an exec, so each one listed here is put back to its
  // default explicitly.
  for (int signal : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGCHLD, SIGXFSZ}) sigaddset(&defaults, signal);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setpgroup(&attributes, 0);
  // The mask, defaults and group set above take effect only through these flags.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

  pid_t pid = 0;
  // Searches PATH for the launcher and returns the error number itself instead of setting errno.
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
    // A signal can interrupt the wait, which is then repeated; any other failure ends the thread.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
  }).detach();
  return true;
}
#endif

}  // namespace engine
