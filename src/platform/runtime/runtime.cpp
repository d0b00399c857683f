#include "platform/runtime/runtime.h"

#include <cstdlib>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/ad_services/ads.h"
#include "platform/base/log.h"
#include "platform/base/printable.h"
#include "platform/controls/player_settings_service.h"
#include "platform/navigation/navigation.h"
#include "platform/resources.h"
#include "platform/services/app_services.h"
#include "platform/services/services.h"
#include "platform/storage/preferences.h"
#include "platform/world.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Services the game's components expect in every world. A bad ads.json is
// logged by the ad services and leaves their defaults: it must not stop the game.
void installServices(World& world, const fs::path& dataDir) {
  installNavigation(world);  // and the physics it walks on
  AdServices& ads = world.services().get<AdServices>();
  ads.configureFromDataDir(dataDir);
  ads.attachClock();
  // The player's volumes hold from the first sound (a bad settings.json is logged and gives the defaults).
  applyVolumes(world.services().get<PlayerSettingsService>().settings(), world.audio());
}

}  // namespace

AssetDirChoice resolveAssetDir(std::string_view argument) {
  auto absolute = [](fs::path path) {
    std::error_code ignored;
    fs::path made = fs::absolute(path, ignored);
    return (made.empty() ? path : made).lexically_normal();
  };
  if (!argument.empty()) return {absolute(fs::path(argument)), "--assets"};
  if (const char* env = std::getenv("PREDATOR_ASSETS"); env && *env)
    return {absolute(fs::path(env)), "$PREDATOR_ASSETS"};
  // An installed game (`cmake --install`) keeps its assets in share/predator beside its bin.
  std::error_code ec;
  if (fs::path self = fs::read_symlink("/proc/self/exe", ec); !ec) {
    fs::path installed = self.parent_path().parent_path() / "share" / "predator" / "assets";
    if (fs::is_regular_file(installed / "scenes" / "build.json", ec))
      return {installed.lexically_normal(), "installed"};
  }
  return {absolute(fs::path(PREDATOR_ASSET_DIR)), "built in"};
}

GameRuntime::GameRuntime(const GameModule& game) : game_(game), world_(std::make_unique<World>()) {
  installGameModule(game_);
}

bool GameRuntime::startAutoplay() {
  if (!game_.autoplay) return false;
  game_.autoplay(*world_);
  return true;
}

GameRuntime::~GameRuntime() {
  // The world goes first: nothing may write to the log or the store after.
  world_.reset();
  if (ownsLogFile_) (void)openLogFile("");  // closing only: an empty path cannot fail
}

Status GameRuntime::boot(const RuntimeOptions& options) {
  if (Status data = chooseDataDir(options.dataDir, world_->services()); !data)
    return Error{"data directory: " + data.error()};
  dataDir_ = world_->services().app().dataDir();
  // The log file opens before anything else of the data directory, so every
  // line of the start (the store's among them) is in it. One that cannot be
  // opened costs the file copy only, not the game.
  fs::path logFile = dataDir_ / kLogFileName;
  Status logOpened = openLogFile(logFile.string());
  ownsLogFile_ = logOpened.ok();
  if (!ownsLogFile_)
    log("cannot open the log file " + printable(logFile.string()) + " (" + logOpened.error() + "); logging without it");
  openDataDirPrefs(world_->services());

  AssetDirChoice assets = resolveAssetDir(options.assetDir);
  std::error_code ec;
  if (!fs::is_directory(assets.path, ec))
    return Error{"asset directory " + printable(assets.path.string()) + " (from " + assets.source + ") does not exist"};
  assetDir_ = assets.path;
  world_->services().app().setAssetDir(assetDir_);
  if (Status list = world_->loadBuildList((assetDir_ / "scenes" / "build.json").string()); !list) return list;
  if (Status sprites = world_->resources().loadFile((assetDir_ / "resources.json").string()); !sprites) return sprites;

  installServices(*world_, dataDir_);
  for (const BootHook& hook : game_.bootHooks) hook(*world_);

  if (Status first = world_->loadSceneNow(options.firstScene.empty() ? game_.firstScene : options.firstScene); !first)
    return Error{"first scene: " + first.error()};
  return {};
}

}  // namespace engine
