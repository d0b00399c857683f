#pragma once
// LevelManger: the player's progress through the numbered levels, one unlock
// flag and one star count per level, kept in the progress file
// LevelData.dat in the data directory. It also builds the level list's icons
// from a template; each icon (Levels) dresses itself from `ins`. The first instance is the persistent
// one (`ins`, survives scene loads); a copy made by loading the level
// selection again reads and rewrites the file, builds that scene's icons and
// then removes itself.
//
// Writes are atomic: a failed or interrupted save leaves the previous file.
// A file that was read and refused as progress is never overwritten: it is
// moved aside to LevelData.dat.corrupt-<n> first (and the log says where). A
// file that cannot be read at all (no access, a folder in its place, an I/O
// error) stays where it is, and the session plays without saving progress;
// the player is told once, on screen and in the log.
// With no data directory set the progress is kept in memory only.
#include <optional>
#include <string>
#include <vector>

#include "level/level_data.h"
#include "platform/component.h"
#include "platform/reflection_types.h"

class LevelManger : public engine::Component {  // given: spelt so
 public:
  static void reflect(engine::TypeBuilder<LevelManger>& t);

  /// The persistent instance; empty until the level selection first loads.
  static engine::Ref<LevelManger> ins;

  /// Most levels a scene may give (each has an icon, a star count and a flag).
  static constexpr int kMaxTotalLevels = 1000;

  int TotalLevels = 0;
  engine::ObjectRef parentFirst;
  engine::ObjectRef parentSecond;
  engine::TemplateRef IconTemplate;
  std::vector<int> Stars;
  int highScore = 0;
  std::vector<bool> Levels;
  bool IsGameStartedFirstTime = false;
  /// Highest unlocked level number when the progress was loaded (1-based).
  int currentLevel = 0;
  int currentHighScore = 0;
  bool zigzag = false;
  bool icons = false;
  std::vector<engine::SpriteRef> icon;

  /// Loads the progress or builds it on the first run, then marks every level unlocked and saves.
  void InitializVariables();  // given: spelt so
  /// Reads the progress file into the record; a missing or damaged file leaves the record as it was.
  void Load();
  /// Writes the record, refreshed from the fields, to the progress file.
  void Save();
  /// Records the level stored under "Complete" with `star` stars, saves, reloads the active scene.
  void LevelCompleted(int star);
  /// As LevelCompleted, for level `currentLevel`.
  void Completed(int star);
  /// Forgets all progress (only level 1 unlocked, first-run marker set), saves, reloads the active scene.
  void Reset();
  /// Loads the scene "MainMenu".
  void MainMenu();
  /// Shows the second network's cached main-menu interstitial and caches the next.
  void ShowCachedInterstitial();
  /// Builds the level icons in two alternating columns (odd levels under
  /// parentFirst, even ones under parentSecond), at 0.7 scale.
  void InitializeLevel();
  /// Builds the level icons as one list under parentFirst, at full scale.
  void InitializeIcon();

  /// The path of the progress file; empty when no data directory is set.
  std::string progressFilePath() const;
  /// Completions of this component whose stars reached the progress file.
  int completionsSaved() const { return completionsSaved_; }

  void awake() override;

 private:
  void MakeSingleton();
  void buildFreshProgress(bool firstRunMarker);
  void takeFromRecord();
  void refreshRecord();
  void recordCompletion(int level, int star);
  void buildIcons(bool zigzagLayout);
  int lastUnlockedLevel() const;
  void setAsideRejectedFile(const std::string& path, const std::string& why);
  void keepUnreadableFile(const std::string& why);
  // Save(), telling whether the file now holds the progress.
  bool saveRecord();
  // Said on screen and in the log, once a session.
  void sayOnce(const std::string& text);

  std::optional<LevelData> data;
  // Kept from the original component's fields; nothing reads or writes it.
  [[maybe_unused]] int _levelComplete = 0;  // given
  // A progress file that could not be read, or was refused and could not be
  // moved aside: saving would overwrite it, so this session's progress stays
  // in memory.
  bool keepFileAsItIs_ = false;
  int completionsSaved_ = 0;
};
