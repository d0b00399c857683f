#include "level/level_manger.h"

#include <filesystem>
#include <system_error>

#include "ad_control/cached_interstitial.h"
#include "facts/given.h"
#include "level/level_data_file.h"
#include "level/stored_settings.h"
#include "platform/base/log.h"
#include "platform/base/player_notice.h"
#include "platform/reflection.h"
#include "platform/scene_file.h"
#include "platform/services/app_services.h"
#include "platform/services/services.h"
#include "platform/storage/move_aside.h"
#include "platform/world.h"

void LevelManger::reflect(engine::TypeBuilder<LevelManger>& t) {
  t.count("TotalLevels", &LevelManger::TotalLevels, kMaxTotalLevels)
      .field("parentFirst", &LevelManger::parentFirst)
      .field("parentSecond", &LevelManger::parentSecond)
      .field("IconTemplate", &LevelManger::IconTemplate)
      .field("Stars", &LevelManger::Stars)
      .field("highScore", &LevelManger::highScore)
      .field("Levels", &LevelManger::Levels)
      .field("IsGameStartedFirstTime", &LevelManger::IsGameStartedFirstTime)
      .field("currentLevel", &LevelManger::currentLevel)
      .field("currentHighScore", &LevelManger::currentHighScore)
      .field("zigzag", &LevelManger::zigzag)
      .field("icons", &LevelManger::icons)
      .field("icon", &LevelManger::icon)
      .operation("InitializVariables", &LevelManger::InitializVariables)
      .operation("Load", &LevelManger::Load)
      .operation("Save", &LevelManger::Save)
      .operation("LevelCompleted", &LevelManger::LevelCompleted)
      .operation("Completed", &LevelManger::Completed)
      .operation("Reset", &LevelManger::Reset)
      .operation("MainMenu", &LevelManger::MainMenu)
      .operation("ShowCachedInterstitial", &LevelManger::ShowCachedInterstitial)
      .operation("InitializeLevel", &LevelManger::InitializeLevel)
      .operation("InitializeIcon", &LevelManger::InitializeIcon);
}

engine::Ref<LevelManger> LevelManger::ins;

void LevelManger::awake() {
  MakeSingleton();
  if (zigzag) InitializeLevel();
  if (icons) InitializeIcon();
  if (progressFilePath().empty())
    engine::log("LevelManger: no data directory is set; progress lasts this session only");
  InitializVariables();
}

void LevelManger::MakeSingleton() {
  if (ins && ins.get() != this) {
    // The copy still does its creation work (icons, file) before it goes.
    world().destroy(gameObject());
    return;
  }
  ins = engine::Ref<LevelManger>(this);
  world().dontDestroyOnLoad(gameObject());
}

std::string LevelManger::progressFilePath() const {
  const std::filesystem::path& dir = world().services().app().dataDir();
  if (dir.empty()) return {};
  return (dir / kLevelDataFileName).string();
}

void LevelManger::InitializVariables() {
  Load();
  IsGameStartedFirstTime = !data || data->getIsGameStartedFirstTime();
  if (IsGameStartedFirstTime) {
    buildFreshProgress(false);
    Save();
    Load();
  } else {
    takeFromRecord();
  }
  // Taken before everything is unlocked below, so it reflects the progress as loaded.
  if (int last = lastUnlockedLevel(); last > 0) currentLevel = last;
  for (int i = 1; i < TotalLevels; ++i) Levels[size_t(i)] = true;
  refreshRecord();
  Save();
  Load();
}

void LevelManger::Load() {
  std::string path = progressFilePath();
  if (path.empty()) return;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    // A folder we may not look into is not a first start: nothing is read and nothing overwritten.
    if (ec) keepUnreadableFile("cannot look into the folder of " + path + ": " + ec.message());
    return;  // first start: nothing to read yet
  }
  size_t trailing = 0;
  engine::ReadFault fault = engine::ReadFault::None;
  if (engine::Result<LevelData> read = loadLevelDataFile(path, &trailing, &fault)) {
    data = std::move(*read);
    if (trailing > 0)
      engine::log("LevelManger: the progress file " + path + " has " + std::to_string(trailing) +
                  " bytes after its record; they are ignored");
  } else if (fault == engine::ReadFault::Refused) {
    setAsideRejectedFile(path, read.error());
  } else {
    keepUnreadableFile(read.error());
  }
}

void LevelManger::sayOnce(const std::string& text) {
  // Every load of the level list reads the file again; the player hears of it once.
  if (world().services().notices().postOnce(text)) engine::log("LevelManger: " + text);
}

void LevelManger::keepUnreadableFile(const std::string& why) {
  // Unreadable is not damaged: the stars may all be there, so the file stays
  // and nothing is written over it.
  keepFileAsItIs_ = true;
  std::error_code ec;
  const auto kind = std::filesystem::symlink_status(progressFilePath(), ec).type();
  const bool plainFile = kind == std::filesystem::file_type::regular || kind == std::filesystem::file_type::not_found;
  sayOnce(std::string("Cannot read ") + kLevelDataFileName + " (" + why +
          "): progress will not be saved this session. " +
          (plainFile ? "Let the game read and write it (check its owner and permissions)"
                     : "Move it out of the data folder") +
          ", then start the game again.");
}

void LevelManger::setAsideRejectedFile(const std::string& path, const std::string& why) {
  const engine::Result<std::filesystem::path> aside = engine::moveAside(path, {});
  if (!aside) {
    keepFileAsItIs_ = true;
    sayOnce("The progress file " + path + " cannot be read (" + why + ") and cannot be moved aside (" + aside.error() +
            "); it is left as it is and this session's progress is not saved.");
    return;
  }
  engine::log("LevelManger: the progress file " + path + " cannot be read (" + why + "); moved it to " +
              aside->string() + " and it is treated as missing" + engine::keptCopiesNote());
}

void LevelManger::Save() { (void)saveRecord(); }

bool LevelManger::saveRecord() {
  std::string path = progressFilePath();
  // Without a record there is nothing to write; the old file stays as it is
  // rather than being emptied.
  if (path.empty() || !data || keepFileAsItIs_) return false;
  data->setStars(std::vector<int32_t>(Stars.begin(), Stars.end()));
  data->setHighScore(highScore);
  data->setLevels(Levels);
  data->setIsGameStartedFirstTime(IsGameStartedFirstTime);
  engine::Status saved = saveLevelDataFile(path, *data);
  if (saved) return true;
  // The reason alone may name only a temporary file; say which file kept its old contents.
  engine::log("LevelManger: progress not saved to " + path + " (" + saved.error() +
              "); the file keeps its previous progress");
  // Where the log is not read (or cannot grow on a full disk), the screen still says it.
  world().services().notices().postOnce("Progress could not be saved to " + path +
                                        " (the disk may be full or read-only): stars won now may be lost.");
  return false;
}

// Recorded on every launch: start-up unlocks every level, so `currentLevel`
// is the last level on any launch after the first and cannot gate recording.
void LevelManger::LevelCompleted(int star) {
  int n = game::stored_settings::read(world().prefs(), game::stored_settings::Complete);
  game::given::log(n);
  recordCompletion(n, star);
  world().loadScene(world().activeSceneName());
}

void LevelManger::Completed(int star) {
  game::given::log(currentLevel);
  recordCompletion(currentLevel, star);
  world().loadScene(world().activeSceneName());
}

void LevelManger::Reset() {
  buildFreshProgress(true);
  currentLevel = lastUnlockedLevel();
  Save();
  world().loadScene(world().activeSceneName());
}

void LevelManger::MainMenu() { world().loadScene("MainMenu"); }

void LevelManger::ShowCachedInterstitial() { showCachedMainMenuInterstitial(world()); }

void LevelManger::InitializeLevel() { buildIcons(true); }

void LevelManger::InitializeIcon() { buildIcons(false); }

namespace {

// A template copy keeps the placement stored with the template.
engine::Vec3 storedVec3(const engine::Json& object, const char* key, engine::Vec3 fallback) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_array() || it->size() != 3) return fallback;
  for (const engine::Json& v : *it)
    if (!v.is_number()) return fallback;
  return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

}  // namespace

void LevelManger::buildIcons(bool zigzagLayout) {
  if (TotalLevels <= 0) return;
  const engine::SceneTemplate* templ = IconTemplate.get();
  if (!templ) {
    engine::log("LevelManger: IconTemplate is not set; no level icons are built");
    return;
  }
  engine::Vec3 position = storedVec3(templ->object(), "position", engine::Vec3::zero());
  engine::Quat rotation = engine::Quat::euler(storedVec3(templ->object(), "rotation", engine::Vec3::zero()));
  // Zig-zag: odd levels in the first column, even ones in the second, smaller.
  const float scale = zigzagLayout ? 0.7f : 1.0f;
  for (int i = 1; i <= TotalLevels; ++i) {
    engine::GameObject* parent = (zigzagLayout && i % 2 == 0 ? parentSecond : parentFirst).get();
    engine::GameObject* copy = world().instantiate(*templ, position, rotation);
    if (!copy) return;  // a bad template is logged by the copy; the others would fail alike
    copy->transform().setParent(parent, true);
    copy->transform().setLocalScale({scale, scale, scale});
    copy->setName(std::to_string(i));
  }
}

void LevelManger::buildFreshProgress(bool firstRunMarker) {
  size_t n = TotalLevels > 0 ? size_t(TotalLevels) : 0;
  Stars.assign(n, 0);
  IsGameStartedFirstTime = firstRunMarker;
  highScore = 0;
  Levels.assign(n, false);
  if (n > 0) Levels[0] = true;
  refreshRecord();
}

void LevelManger::takeFromRecord() {
  const std::vector<int32_t>& stars = data->getStars();
  Stars.assign(stars.begin(), stars.end());
  highScore = data->getHighScore();
  Levels = data->getLevels();
  IsGameStartedFirstTime = data->getIsGameStartedFirstTime();
  // A file written for fewer levels than the game has: the new levels start
  // with no stars (and are unlocked with the rest). Longer lists are kept.
  size_t n = TotalLevels > 0 ? size_t(TotalLevels) : 0;
  if (Stars.size() < n || Levels.size() < n) {
    engine::log("LevelManger: the progress file holds " + std::to_string(Stars.size()) + " star counts and " +
                std::to_string(Levels.size()) + " unlock flags for " + std::to_string(n) +
                " levels; the missing levels start without stars");
    if (Stars.size() < n) Stars.resize(n, 0);
    if (Levels.size() < n) Levels.resize(n, false);
  }
}

void LevelManger::refreshRecord() {
  data = LevelData({Stars.begin(), Stars.end()}, highScore, Levels, IsGameStartedFirstTime);
}

void LevelManger::recordCompletion(int level, int star) {
  // The flag at index `level` unlocks the next level; the star count sits at
  // `level` - 1. The last level has no next one to unlock, and level 0 (no
  // level ever chosen) has no star entry: those writes are skipped.
  if (level >= 0 && size_t(level) < Levels.size()) {
    Levels[size_t(level)] = true;
  } else {
    engine::log("LevelManger: level " + std::to_string(level) + " has no next level to unlock");
  }
  bool starred = false;
  if (level >= 1 && size_t(level) <= Stars.size()) {
    Stars[size_t(level) - 1] = star;
    // A completion ends the fresh start a Reset began: with the marker still
    // set, the next start-up would take the first-run path and wipe these stars.
    IsGameStartedFirstTime = false;
    starred = true;
  } else {
    engine::log("LevelManger: level " + std::to_string(level) + " is not a level of the list; no stars recorded");
  }
  if (saveRecord() && starred) ++completionsSaved_;
}

int LevelManger::lastUnlockedLevel() const {
  for (size_t i = Levels.size(); i > 0; --i)
    if (Levels[i - 1]) return int(i);
  return 0;
}
