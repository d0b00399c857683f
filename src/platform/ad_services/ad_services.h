#pragma once
// The three advert services the game talks to, as platform interfaces.
//
//   Interstitials   InterstitialService, InterstitialAd, AdRequest
//   Videos          VideoService, ShowOptions, VideoOutcome
//   Second network  InterstitialNetwork (named placements)
//
// Every call is made on the engine's main thread. Results that arrive later
// (a load finishing, a video ending) are delivered from a world frame, never
// from inside the call that asked for them. The implementations behind these
// interfaces are local simulations; see ads.h for the access point and
// ad_settings.h for how they behave.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// ---- Interstitials ----------------------------------------------------------

/// What a load asks for; the default request asks for any ad.
struct AdRequest {
  std::vector<std::string> keywords;
  /// Builds the request the game uses everywhere.
  static AdRequest defaults() { return {}; }
};

/// One interstitial for an ad unit: loaded ahead, shown once.
class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  /// The ad unit it was created for.
  virtual const std::string& unitId() const = 0;
  /// Starts loading; the result arrives after the configured delay.
  virtual void load(const AdRequest& request) = 0;
  /// True once a load has filled and the ad has not been shown yet.
  virtual bool isLoaded() const = 0;
  /// Shows the loaded ad full screen; does nothing when none is loaded.
  virtual void show() = 0;
};

class InterstitialService {
 public:
  virtual ~InterstitialService() = default;
  /// Starts the service for an application id.
  virtual void initialize(std::string_view appId) = 0;
  /// A fresh, unloaded interstitial for an ad unit.
  virtual std::shared_ptr<InterstitialAd> create(std::string_view unitId) = 0;
};

// ---- Videos -------------------------------------------------------------------

/// How a video ended for the viewer.
enum class VideoOutcome { Failed, Skipped, Finished };

/// "failed", "skipped" or "finished".
std::string_view toString(VideoOutcome outcome);
/// Reads "failed", "skipped" or "finished"; empty for anything else.
std::optional<VideoOutcome> videoOutcomeFromString(std::string_view text);

/// Options of one show; the callback receives the outcome on the main thread.
struct ShowOptions {
  std::function<void(VideoOutcome)> resultCallback;
};

/// Placement used when a call names none.
inline constexpr std::string_view kDefaultVideoPlacement = "video";

class VideoService {
 public:
  virtual ~VideoService() = default;
  /// Starts the service for a game id; the default placement starts loading.
  virtual void initialize(std::string_view gameId, bool testMode) = 0;
  /// True once the service is initialized.
  virtual bool isInitialized() const = 0;
  /// True when a video is loaded for `placement` (absent = the default one).
  /// Asking about a placement that is neither loaded nor loading starts a load.
  virtual bool isReady(std::optional<std::string_view> placement = std::nullopt) = 0;
  /// Shows a video for `placement` (absent = the default one); the outcome
  /// reaches options.resultCallback in a later frame (Failed at once when
  /// nothing is ready).
  virtual void show(std::optional<std::string_view> placement, ShowOptions options) = 0;
};

// ---- Second interstitial network ---------------------------------------------

/// The network's predefined main-menu placement.
inline constexpr std::string_view kMainMenuPlacement = "Main Menu";

class InterstitialNetwork {
 public:
  virtual ~InterstitialNetwork() = default;
  /// Starts loading an interstitial for a named placement (initializes the
  /// network on first use, from its own settings).
  virtual void cacheInterstitial(std::string_view placement) = 0;
  /// True when an interstitial is cached for the placement.
  virtual bool hasInterstitial(std::string_view placement) const = 0;
  /// Shows the cached interstitial of the placement; nothing when none is cached.
  virtual void showInterstitial(std::string_view placement) = 0;
};

}  // namespace engine
