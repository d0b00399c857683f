#pragma once
// Application services: what the game asks of the app around it.
//
//   Identity      kAppIdentifier, appIdentifier()
//   Data dir      resolveDataDir, prepareDataDir, setUpDataDir
//   Asset dir     AppServices::assetDir (the runtime resolves and sets it)
//   Links         launchableLink, isOpenableLink, AppServices::openLink
//   Lifecycle     AppServices::requestQuit / quitRequested
//   Screen        AppServices::orientation
//   Owner         the world's services (services.h): Services::app
//
// Links are recorded, never launched, unless the windowed client turns
// launching on: headless runs and tests must not start a browser.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/status.h"
#include "platform/host/stop_signal.h"

namespace engine {

class Services;

// ---- Identity ----------------------------------------------------------------

/// The app's identifier; the one place it is spelled.
inline constexpr std::string_view kAppIdentifier = "com.predator.game";

/// The app's identifier.
inline std::string_view appIdentifier() { return kAppIdentifier; }

// ---- Data directory ------------------------------------------------------------

/// A data directory and where the choice came from (for messages).
struct DataDirChoice {
  std::filesystem::path path;  // absolute; empty when no candidate exists
  std::string source;          // "--data-dir", "$PREDATOR_DATA_DIR", "$XDG_DATA_HOME" or "home"
};

/// Picks the data directory: `argument` (the --data-dir value) when not empty,
/// else $PREDATOR_DATA_DIR, else $XDG_DATA_HOME/predator, else
/// ~/.local/share/predator. Empty or relative XDG values are ignored, as the
/// XDG rules say; relative choices are made absolute against the working dir.
DataDirChoice resolveDataDir(std::string_view argument);

/// Creates `dir` with its parents and checks that a file can be written in it;
/// on failure the error is one line saying why.
Status prepareDataDir(const std::filesystem::path& dir);

/// Resolves and prepares the data directory and records it in `services`'
/// app services. On failure the error is one line.
Status chooseDataDir(std::string_view argument, Services& services);

/// Installs in `services` the preference store kept in their data directory
/// (chooseDataDir first). The runtime opens the log file in between, so the
/// store's lines at start-up reach it.
void openDataDirPrefs(Services& services);

/// chooseDataDir, then openDataDirPrefs. On failure the error is one line,
/// and the preference store stays in memory.
Status setUpDataDir(std::string_view argument, Services& services);

// ---- Links ---------------------------------------------------------------------

/// The one rule for links the game hands to a browser or mail client: the
/// link to launch, or nothing when `url` is refused. Accepted are
/// http://host... and https://host... (a host name of letters, digits, dots
/// and dashes, an optional port, no user part) and mailto: with one plain
/// address (local@domain, no query, no second recipient), all printable
/// ASCII without spaces and at most 4096 bytes long. In the path, query and
/// fragment of a web link every character other than letters, digits and
/// - . _ ~ / ? = & : @ + , # (and %XX escapes) is percent-encoded.
std::optional<std::string> launchableLink(std::string_view url);

/// True when launchableLink accepts `url`.
bool isOpenableLink(std::string_view url);

/// What became of one openLink request.
enum class LinkOutcome {
  Refused,       // not an openable link; nothing was started
  Recorded,      // launching is off: only recorded
  Launched,      // handed to the launcher
  LaunchFailed,  // the launcher could not be started
};

/// One openLink request as it was made.
struct LinkRequest {
  std::string url;
  LinkOutcome outcome;
};

// ---- Screen --------------------------------------------------------------------

enum class ScreenOrientation { Landscape, Portrait };

// ---- Services ------------------------------------------------------------------

class AppServices {
 public:
  AppServices();

  /// Opens `url` in the user's browser or mail client (as launchableLink
  /// makes it, without a shell) when it is openable and launching is on;
  /// every request is recorded as it was made. True unless refused or the
  /// launcher failed (both log one line).
  bool openLink(std::string_view url);
  /// Every openLink request so far, oldest first.
  const std::vector<LinkRequest>& linkRequests() const { return linkRequests_; }
  /// Turns starting the launcher on (windowed client) or off (record only, the default).
  void setLinkLaunching(bool enabled) { launching_ = enabled; }
  /// True when openLink starts the launcher.
  bool linkLaunching() const { return launching_; }
  /// Replaces the launcher command (default {"xdg-open"}); the link is appended
  /// as the last argument. The program is found on PATH, never through a shell.
  void setLinkLauncher(std::vector<std::string> command) { launcher_ = std::move(command); }

  /// Asks the app to quit; the frame loop stops once it sees the request.
  void requestQuit() { quitRequested_ = true; }
  /// True once a quit has been requested, or a stop signal caught (stop_signal.h).
  bool quitRequested() const { return quitRequested_ || caughtStopSignal() != 0; }

  /// The persistent data directory; empty until the runtime sets it.
  const std::filesystem::path& dataDir() const { return dataDir_; }
  /// Records the persistent data directory.
  void setDataDir(std::filesystem::path dir) { dataDir_ = std::move(dir); }
  /// The game data in use (scenes, resources, settings): what the runtime
  /// booted from; the folder built in for a world no runtime booted.
  const std::filesystem::path& assetDir() const { return assetDir_; }
  /// Records the asset directory in use.
  void setAssetDir(std::filesystem::path dir) { assetDir_ = std::move(dir); }

  /// The screen orientation the game runs in (landscape).
  ScreenOrientation orientation() const { return orientation_; }
  /// Sets the screen orientation.
  void setOrientation(ScreenOrientation orientation) { orientation_ = orientation; }

  /// True in the browser build: a web page, which cannot quit.
  bool inBrowser() const { return inBrowser_; }
  void setInBrowser(bool inBrowser) { inBrowser_ = inBrowser; }
  /// True once the player plays by touch (the on-screen controls show).
  bool playsByTouch() const { return playsByTouch_; }
  void setPlaysByTouch(bool byTouch) { playsByTouch_ = byTouch; }

 private:
  bool launch(const std::string& url);

  std::vector<LinkRequest> linkRequests_;
  std::vector<std::string> launcher_;
  bool launching_ = false;
  bool quitRequested_ = false;
  std::filesystem::path dataDir_;
  std::filesystem::path assetDir_;
  ScreenOrientation orientation_ = ScreenOrientation::Landscape;
#ifdef __EMSCRIPTEN__
  bool inBrowser_ = true;
#else
  bool inBrowser_ = false;
#endif
  bool playsByTouch_ = false;
};

}  // namespace engine
