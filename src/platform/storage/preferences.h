#pragma once
// Preference store: the app's persistent map from case-sensitive string keys
// to 32-bit signed integers, kept in a SQLite file in the data directory.
//
//   Opening   PreferenceStore::open / openInDirectory / inMemory
//   Access    getInt, setInt, setInts, hasKey
//   Owner     the world's services (services.h): World::prefs, Services::setPrefs
//
// Durability: every successful setInt is committed before it returns
// (autocommit, rollback journal, synchronous=FULL), so a process killed at any
// moment keeps every write that returned ok. A write of the value the file
// already holds commits nothing (it is on disk already); setInts commits
// values that belong together in one transaction: all of them or none.
//
// Bad input never stops the game:
// - a file that is not a SQLite database, a damaged one, one whose
//   preferences table has another layout, a FIFO or device in its place or a
//   file over 64 MiB is logged, moved aside to "<file>.corrupt-<n>" and
//   replaced by an empty store;
// - a file another program holds locked is waited for briefly; past that it
//   is logged and said once on screen (the notices given to open,
//   player_notice.h). Reads give their defaults until the file is free, then
//   it is read; values set meanwhile (and saves that failed on a lock) are
//   kept and written as soon as the lock allows (each access tries, the
//   frame loop tries, and the store tries once more, waiting, when it closes);
// - a file that can be read but not written (read-only format or mount) is
//   read, logged and said once on screen; changes hold for the session;
// - a journal, WAL or shared-memory name beside the file that is not a plain
//   file (a FIFO would block the open, a link would be written through) is
//   moved aside with one line; the store file itself, when it is a link that
//   leads out of its directory, counts as damaged and moves aside (nothing is
//   written through it);
// - a file that cannot be opened at all is logged and the store runs in memory;
// - a stored value that is not an integer within int32 reads as absent (the
//   read's default), with one log line per key;
// - a write that cannot be committed (read-only directory, disk full) logs one
//   line and returns it as the error. The value still holds for reads in this session,
//   so the game stays consistent, but it is lost at exit; the file keeps the
//   values it had.
//
// Used from the engine's main thread only.
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <utility>
#include <string_view>

#include "platform/base/status.h"

namespace engine {

class PlayerNotices;

/// File name of the preference store inside the data directory.
inline constexpr std::string_view kPreferencesFileName = "prefs.sqlite";

class PreferenceStore {
 public:
  /// Opens (creating if needed) the store at `file`; never fails, see above.
  /// A lock is said on screen through `notices` (null: in the log only),
  /// which must outlive the store.
  static std::unique_ptr<PreferenceStore> open(const std::filesystem::path& file, PlayerNotices* notices = nullptr);
  /// Opens the store kept as prefs.sqlite in `dataDir`.
  static std::unique_ptr<PreferenceStore> openInDirectory(const std::filesystem::path& dataDir,
                                                          PlayerNotices* notices = nullptr);
  /// An empty store that lives in memory only (tests, headless runs).
  static std::unique_ptr<PreferenceStore> inMemory();

  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  /// The value stored under `key`, or `defaultValue` when there is none.
  int getInt(std::string_view key, int defaultValue = 0) const;
  /// Stores `value` under `key`; ok once it is committed to the file. An
  /// error (already in the log when a commit failed) says why it is not;
  /// the value holds for this session all the same.
  Status setInt(std::string_view key, int value);
  /// Stores several values in one commit; ok once all are committed. On
  /// failure none is in the file (all hold for this session, as for setInt).
  Status setInts(std::initializer_list<std::pair<std::string_view, int>> values);
  /// True when `key` holds a value.
  bool hasKey(std::string_view key) const;
  /// Opens a file that was locked and writes values kept in memory, when it
  /// is time for another try (a few times a second at most) and the lock
  /// allows; costs nothing when nothing waits.
  void tryAgain();

  /// The file behind the store; empty when it lives in memory.
  const std::filesystem::path& file() const;
  /// True when values persist across launches (a file is open).
  bool persistent() const { return !file().empty(); }

 private:
  struct Impl;
  explicit PreferenceStore(std::unique_ptr<Impl> impl);

  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
