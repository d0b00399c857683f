#include "platform/storage/preferences.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "platform/base/log.h"
#include "platform/base/player_notice.h"
#include "platform/base/printable.h"
#include "platform/host/browser_page.h"
#include "platform/storage/move_aside.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// WITHOUT ROWID: the key is the whole identity of a row. The default BINARY
// collation keeps keys case-sensitive.
constexpr std::string_view kColumns = " (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID";
const std::string kSchema = "CREATE TABLE IF NOT EXISTS preferences" + std::string(kColumns);
// The definition SQLite keeps for that table. Any other (no key, a
// case-folding key, a text value, triggers that drop writes) would lose or
// merge values without a word, so the file counts as unusable.
const std::string kStoredDefinition = "CREATE TABLE preferences" + std::string(kColumns);
constexpr const char* kSelectDefinitions =
    "SELECT type, sql FROM sqlite_schema WHERE tbl_name = 'preferences' COLLATE NOCASE OR name = 'preferences' COLLATE "
    "NOCASE";
constexpr const char* kSelectValue = "SELECT value FROM preferences WHERE key = ?1";
constexpr const char* kStoreValue = "INSERT OR REPLACE INTO preferences (key, value) VALUES (?1, ?2)";

// A store holds a few hundred small integers; a file this large is not one of ours.
constexpr uintmax_t kMaxStoreBytes = uintmax_t(64) << 20;
// A second copy of the game may hold the file for the length of one commit.
constexpr int kBusyTimeoutMs = 2000;
// How often a store that waits for a lock (or holds unsaved values) tries
// again; a try does not wait.
constexpr auto kRetryInterval = std::chrono::milliseconds(250);
// Names beside the store that SQLite opens on its own. One that is not a
// plain file (a FIFO blocks the open, a link makes it write elsewhere) is
// not one SQLite made.
constexpr const char* kCompanionSuffixes[] = {"-journal", "-wal", "-shm"};

struct CloseDb {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using DbPtr = std::unique_ptr<sqlite3, CloseDb>;
using StatementPtr = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// Resets a cached statement at the end of a call, so it holds neither a read
// lock nor the caller's key between calls.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
  ~StatementUse() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* statement_;
};

void bindKey(sqlite3_stmt* statement, std::string_view key) {
  // A null pointer would bind SQL NULL; the empty key is a key like any other.
  const char* text = key.data() ? key.data() : "";
  sqlite3_bind_text64(statement, 1, text, key.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Codes that mean the file itself is bad, as opposed to unreachable.
bool meansDamage(int code) {
  code &= 0xff;
  return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

// Codes that mean another program holds the file beyond the busy timeout.
bool meansLocked(int code) {
  code &= 0xff;
  return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

// Codes that mean the file can be read but not written.
bool meansReadOnly(int code) { return (code & 0xff) == SQLITE_READONLY; }

// What the player reads on screen when that happens (each once per store).
constexpr const char* kLockedNotice =
    "The settings file is locked by another program: changes made now are kept and saved once it is free.";
constexpr const char* kLockedAtStartNotice =
    "The settings file is locked by another program: the game plays on default settings until it is free, then "
    "reads it; changes made meanwhile are kept and saved then.";
constexpr const char* kSaveFailedNotice =
    "The settings could not be saved (the disk may be full): changes made now may last only until the game exits.";
constexpr const char* kReadOnlyNotice =
    "The settings file cannot be written (it is read-only): changes made now last only until the game exits.";

std::string pathText(const fs::path& path) { return printable(path.string()); }

// What stands at `path` when it is not a plain file ("a link", ...); nothing
// for a plain file or no entry at all.
std::optional<std::string> oddEntry(const fs::path& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return std::nullopt;
  if (S_ISLNK(info.st_mode)) return "a link";
  if (S_ISDIR(info.st_mode)) return "a directory";
  if (S_ISFIFO(info.st_mode)) return "a FIFO";
  if (S_ISSOCK(info.st_mode)) return "a socket";
  return "a device";
}

// Where the link `file` leads when that is outside its own directory; nothing otherwise.
std::optional<std::string> linkOutOfDirectory(const fs::path& file) {
  std::error_code ec;
  if (!fs::is_symlink(fs::symlink_status(file, ec))) return std::nullopt;
  const fs::path target = fs::read_symlink(file, ec);
  const fs::path resolved = fs::weakly_canonical(file.parent_path() / target, ec);
  const fs::path home = fs::weakly_canonical(file.parent_path(), ec);
  if (!ec && resolved.parent_path() == home) return std::nullopt;
  return target.string();
}

// Ok when `file` is fit to be a store or absent; else why it cannot be one
// although SQLite would open it: a link out of the data directory (SQLite
// would write where it leads), a FIFO or a device in its place (a link to
// /dev/zero takes every write and keeps none), or a size no store of small
// integers reaches. A directory is left to fail at the open, as it cannot be
// moved aside.
Status checkStoreFile(const fs::path& file) {
  if (std::optional<std::string> target = linkOutOfDirectory(file))
    return Error{"a link to " + printable(*target) + ", outside the data directory; nothing is written through it"};
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  if (!fs::exists(status) || fs::is_directory(status)) return {};
  if (!fs::is_regular_file(status)) return Error{"not a regular file"};
  const uintmax_t size = fs::file_size(file, ec);
  if (!ec && size > kMaxStoreBytes) return Error{"larger than " + std::to_string(kMaxStoreBytes >> 20) + " MiB"};
  return {};
}

// Moves aside every companion of `file` that is not a plain file, one line
// each. False when one cannot be moved: the store must not open then.
bool clearOddCompanions(const fs::path& file) {
  for (const char* suffix : kCompanionSuffixes) {
    fs::path companion = file;
    companion += suffix;
    const std::optional<std::string> odd = oddEntry(companion);
    if (!odd) continue;
    const Result<fs::path> aside = moveAside(companion, {});
    if (!aside) {
      log("preferences: " + pathText(companion) + " is " + *odd +
          ", not a file of the store, and cannot be moved aside (" + aside.error() +
          "); settings will not be kept after the game exits");
      return false;
    }
    log("preferences: " + pathText(companion) + " was " + *odd + ", not a file of the store; moved it to " +
        pathText(*aside) + keptCopiesNote());
  }
  return true;
}

// Ok when the file has no preferences table yet or has exactly ours; else what differs.
Status checkLayout(sqlite3* db) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, kSelectDefinitions, -1, &raw, nullptr) != SQLITE_OK) return Error{sqlite3_errmsg(db)};
  StatementPtr statement(raw);
  std::string found;
  while (sqlite3_step(statement.get()) == SQLITE_ROW) {
    const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    const auto* sql = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 1));
    if (std::string_view(type ? type : "") == "table" && std::string_view(sql ? sql : "") == kStoredDefinition)
      continue;
    if (found.empty())
      found = std::string(type ? type : "entry") + " " + printable(std::string(sql ? sql : "").substr(0, 120));
  }
  if (found.empty()) return {};
  return Error{"the preferences table has another layout than key TEXT PRIMARY KEY, value INTEGER (" + found + ")"};
}

}  // namespace

struct PreferenceStore::Impl {
  DbPtr db;
  StatementPtr selectValue;
  StatementPtr storeValue;
  fs::path file;
  // Values whose write failed (every value when `db` is null); they hold for
  // reads until the process ends.
  std::map<std::string, int, std::less<>> unsaved;
  // Keys already reported as holding a bad value, so each is logged once.
  std::set<std::string, std::less<>> reportedBadKeys;
  bool reportedReadFailure = false;
  bool noticedLock = false;
  bool noticedReadOnly = false;
  bool readOnly = false;             // the file can be read, never written: no try again
  PlayerNotices* notices = nullptr;  // where a lock is said on screen; null: the log only
  // A store file another program held locked through the open: opened as
  // soon as it is free, then read, and the values set meanwhile written.
  fs::path waitingFile;
  std::chrono::steady_clock::time_point nextTry{};

  // What connect() gives: the opened store, or why not and whether the file
  // is bad (`damaged`) or another program holds it (`locked`).
  struct Connected {
    Result<std::unique_ptr<Impl>> impl;
    bool damaged = false;
    bool locked = false;
  };
  // Opens and checks the database at `path` (":memory:" for none), waiting
  // up to `busyMs` for a lock.
  static Connected connect(const std::string& path, int busyMs = kBusyTimeoutMs);
  // Says on screen, once, that another program holds the file.
  void noticeLock(const char* text = kLockedNotice);
  // Says on screen, once, that the file cannot be written.
  void noticeReadOnly();
  // Says on screen, once for each kind of failure, that a save failed.
  void noticeFailedSave(int code);
  bool noticedSaveFailure = false;
  // Opens the file waited for and writes the unsaved values, when the lock
  // and the last try allow; `wait` waits for a lock (at exit) and ignores
  // the pause between tries.
  void tryAgain(bool wait);
  bool writeUnsaved(int busyMs);
  bool lookup(std::string_view key, int& value);
  /// True when the file already holds exactly `value` under `key` (committed, so on disk).
  bool holds(std::string_view key, int value);
  Status store(std::string_view key, int value);
  Status storeAll(std::span<const std::pair<std::string_view, int>> values);
  // Why nothing can be written while no file is open (kept for later).
  Status notWritable(const std::string& what) const;
  void reportBadValue(std::string_view key, const std::string& what);
};

PreferenceStore::Impl::Connected PreferenceStore::Impl::connect(const std::string& path, int busyMs) {
  sqlite3* raw = nullptr;
  int code = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  DbPtr db(raw);
  auto fail = [&](int failedCode) {
    return Connected{Error{db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(failedCode)}, meansDamage(failedCode),
                     meansLocked(failedCode)};
  };
  if (code != SQLITE_OK) return fail(code);

  sqlite3_busy_timeout(db.get(), busyMs);
  // A file from elsewhere must not be able to run anything but plain storage.
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  // Rollback journal + full sync: a commit is on disk when the call returns,
  // and a journal left by a killed process is rolled back at the next open.
  // (WAL would need writable -shm/-wal files just to read, which breaks reads
  // from a read-only data directory.)
  for (const char* pragma : {"PRAGMA journal_mode=DELETE", "PRAGMA synchronous=FULL"}) {
    code = sqlite3_exec(db.get(), pragma, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return fail(code);
  }

  // Catches damaged pages now rather than at some later read.
  sqlite3_stmt* rawCheck = nullptr;
  code = sqlite3_prepare_v2(db.get(), "PRAGMA quick_check", -1, &rawCheck, nullptr);
  StatementPtr check(rawCheck);
  if (code != SQLITE_OK) return fail(code);
  code = sqlite3_step(check.get());
  if (code != SQLITE_ROW) return fail(code);
  const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
  if (!verdict || std::string_view(verdict) != "ok")
    return Connected{Error{"integrity check failed: " + std::string(verdict ? verdict : "no verdict")}, true};
  check.reset();

  if (Status layout = checkLayout(db.get()); !layout) return Connected{Error{layout.error()}, true};
  code = sqlite3_exec(db.get(), kSchema.c_str(), nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) return fail(code);

  auto impl = std::make_unique<Impl>();
  for (auto [sql, slot] : {std::pair{kSelectValue, &impl->selectValue}, std::pair{kStoreValue, &impl->storeValue}}) {
    sqlite3_stmt* statement = nullptr;
    code = sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    slot->reset(statement);
    if (code != SQLITE_OK) {
      // The table exists but is not ours: as unusable as a damaged page.
      return Connected{Error{std::string("unexpected table layout: ") + sqlite3_errmsg(db.get())},
                       (code & 0xff) == SQLITE_ERROR || meansDamage(code)};
    }
  }
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
  impl->readOnly = sqlite3_db_readonly(db.get(), "main") == 1;
  impl->db = std::move(db);
  return Connected{std::move(impl)};
}

void PreferenceStore::Impl::tryAgain(bool wait) {
  if (readOnly || (unsaved.empty() && waitingFile.empty())) return;
  const auto now = std::chrono::steady_clock::now();
  if (!wait && now < nextTry) return;
  nextTry = now + kRetryInterval;
  if (!db) {
    if (waitingFile.empty()) return;  // in memory for good
    Connected connected = connect(waitingFile.string(), wait ? kBusyTimeoutMs : 0);
    if (!connected.impl) {
      if (connected.locked) return;  // still held; the next try comes
      log("preferences: " + pathText(waitingFile) + " is no longer locked but cannot be opened (" +
          connected.impl.error() + "); settings will not be kept after the game exits");
      waitingFile.clear();
      return;
    }
    std::unique_ptr<Impl> opened = std::move(connected.impl).value();
    db = std::move(opened->db);
    selectValue = std::move(opened->selectValue);
    storeValue = std::move(opened->storeValue);
    readOnly = opened->readOnly;
    file = waitingFile;
    waitingFile.clear();
    log("preferences: " + pathText(file) + " is free now; its settings are read");
    if (readOnly) noticeReadOnly();
  }
  const size_t waiting = unsaved.size();
  if (waiting > 0 && !readOnly && writeUnsaved(wait ? kBusyTimeoutMs : 0))
    log("preferences: " + std::to_string(waiting) + " settings changed while " + pathText(file) +
        " could not be written are saved now");
}

// Writes every unsaved value in one commit; silent when that fails again.
bool PreferenceStore::Impl::writeUnsaved(int busyMs) {
  sqlite3_busy_timeout(db.get(), busyMs);
  bool ok = sqlite3_exec(db.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  for (auto it = unsaved.begin(); ok && it != unsaved.end(); ++it) {
    sqlite3_stmt* statement = storeValue.get();
    StatementUse use(statement);
    bindKey(statement, it->first);
    sqlite3_bind_int(statement, 2, it->second);
    ok = sqlite3_step(statement) == SQLITE_DONE;
  }
  if (ok) ok = sqlite3_exec(db.get(), "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (!ok && !sqlite3_get_autocommit(db.get())) sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
  if (!ok) return false;
  unsaved.clear();
  persistDataDir();
  return true;
}

bool PreferenceStore::Impl::lookup(std::string_view key, int& value) {
  tryAgain(false);
  if (auto it = unsaved.find(key); it != unsaved.end()) {
    value = it->second;
    return true;
  }
  if (!db) return false;
  sqlite3_stmt* statement = selectValue.get();
  StatementUse use(statement);
  bindKey(statement, key);
  int code = sqlite3_step(statement);
  if (code == SQLITE_DONE) return false;
  if (code != SQLITE_ROW) {
    if (!reportedReadFailure) {
      reportedReadFailure = true;
      log("preferences: cannot read " + pathText(file) + " (" + sqlite3_errmsg(db.get()) +
          "); reads give their defaults");
    }
    return false;
  }
  if (sqlite3_column_type(statement, 0) != SQLITE_INTEGER) {
    reportBadValue(key, "is not an integer");
    return false;
  }
  sqlite3_int64 stored = sqlite3_column_int64(statement, 0);
  if (stored < INT32_MIN || stored > INT32_MAX) {
    reportBadValue(key, std::to_string(stored) + " is outside the 32-bit range");
    return false;
  }
  value = int(stored);
  return true;
}

bool PreferenceStore::Impl::holds(std::string_view key, int value) {
  if (!db || unsaved.contains(key)) return false;
  sqlite3_stmt* statement = selectValue.get();
  StatementUse use(statement);
  bindKey(statement, key);
  return sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_type(statement, 0) == SQLITE_INTEGER &&
         sqlite3_column_int64(statement, 0) == value;
}

Status PreferenceStore::Impl::notWritable(const std::string& what) const {
  if (!waitingFile.empty())
    return Error{"preferences: cannot save " + what + " yet: " + pathText(waitingFile) +
                 " is locked by another program; kept and saved once the file is free"};
  return Error{"preferences: " + what + " is kept in memory only (no store could be opened)"};
}

Status PreferenceStore::Impl::store(std::string_view key, int value) {
  tryAgain(false);
  if (!db) {
    unsaved.insert_or_assign(std::string(key), value);
    return notWritable(printable(key) + " = " + std::to_string(value));
  }
  // A commit costs several synced writes; storing what is there already costs none.
  if (holds(key, value)) return {};
  sqlite3_stmt* statement = storeValue.get();
  StatementUse use(statement);
  bindKey(statement, key);
  sqlite3_bind_int(statement, 2, value);
  if (sqlite3_step(statement) == SQLITE_DONE) {
    if (auto it = unsaved.find(key); it != unsaved.end()) unsaved.erase(it);
    persistDataDir();
    return {};
  }
  const int code = sqlite3_errcode(db.get());
  std::string line = "preferences: cannot save " + printable(key) + " = " + std::to_string(value) + " to " +
                     pathText(file) + " (" + sqlite3_errmsg(db.get()) + ")" +
                     (meansLocked(code) ? "; it is kept and saved once the file is free"
                                        : "; the new value lasts only until the game exits");
  log(line);
  noticeFailedSave(code);
  unsaved.insert_or_assign(std::string(key), value);
  return Error{std::move(line)};
}

Status PreferenceStore::Impl::storeAll(std::span<const std::pair<std::string_view, int>> values) {
  tryAgain(false);
  std::vector<std::pair<std::string_view, int>> changed;
  for (const auto& kv : values)
    if (!holds(kv.first, kv.second)) changed.push_back(kv);
  if (changed.empty()) return {};
  if (changed.size() == 1) return store(changed[0].first, changed[0].second);
  bool ok = sqlite3_exec(db.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  for (size_t i = 0; ok && i < changed.size(); ++i) {
    sqlite3_stmt* statement = storeValue.get();
    StatementUse use(statement);
    bindKey(statement, changed[i].first);
    sqlite3_bind_int(statement, 2, changed[i].second);
    ok = sqlite3_step(statement) == SQLITE_DONE;
  }
  if (ok) ok = sqlite3_exec(db.get(), "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (ok) {
    for (const auto& kv : changed)
      if (auto it = unsaved.find(kv.first); it != unsaved.end()) unsaved.erase(it);
    return {};
  }
  std::string why = sqlite3_errmsg(db.get());
  const int code = sqlite3_errcode(db.get());
  const bool locked = meansLocked(code);
  if (!sqlite3_get_autocommit(db.get())) sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
  std::string keys;
  for (const auto& kv : changed)
    keys += (keys.empty() ? "" : ", ") + printable(kv.first) + " = " + std::to_string(kv.second);
  std::string line =
      "preferences: cannot save " + keys + " to " + pathText(file) + " (" + why + ")" +
      (locked ? "; they are kept and saved once the file is free" : "; the new values last only until the game exits");
  log(line);
  noticeFailedSave(code);
  for (const auto& kv : changed) unsaved.insert_or_assign(std::string(kv.first), kv.second);
  return Error{std::move(line)};
}

void PreferenceStore::Impl::noticeLock(const char* text) {
  if (noticedLock) return;
  noticedLock = true;
  if (notices) notices->post(text);
}

void PreferenceStore::Impl::noticeFailedSave(int code) {
  if (meansLocked(code)) {
    noticeLock();
  } else if (meansReadOnly(code)) {
    noticeReadOnly();
  } else if (!noticedSaveFailure) {
    noticedSaveFailure = true;
    if (notices) notices->post(kSaveFailedNotice);
  }
}

void PreferenceStore::Impl::noticeReadOnly() {
  // The log hears of it with the first save that fails.
  readOnly = true;
  if (noticedReadOnly) return;
  noticedReadOnly = true;
  if (notices) notices->post(kReadOnlyNotice);
}

void PreferenceStore::Impl::reportBadValue(std::string_view key, const std::string& what) {
  if (reportedBadKeys.contains(key)) return;
  reportedBadKeys.emplace(key);
  log("preferences: the value of " + printable(key) + " in " + pathText(file) + " " + what +
      "; it reads as the default");
}

// ---- Opening -----------------------------------------------------------------

PreferenceStore::PreferenceStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
PreferenceStore::~PreferenceStore() {
  // The last chance for values that waited for a lock (or space) to be saved.
  if (impl_ && (!impl_->unsaved.empty() || !impl_->waitingFile.empty())) impl_->tryAgain(true);
}

void PreferenceStore::tryAgain() { impl_->tryAgain(false); }

std::unique_ptr<PreferenceStore> PreferenceStore::inMemory() {
  Impl::Connected connected = Impl::connect(":memory:");
  if (!connected.impl) {
    // Only when SQLite cannot even allocate: the store falls back to a plain map.
    log("preferences: cannot create an in-memory store (" + connected.impl.error() + "); keeping values in a map");
    return std::unique_ptr<PreferenceStore>(new PreferenceStore(std::make_unique<Impl>()));
  }
  return std::unique_ptr<PreferenceStore>(new PreferenceStore(std::move(connected.impl).value()));
}

std::unique_ptr<PreferenceStore> PreferenceStore::open(const fs::path& file, PlayerNotices* notices) {
  const std::string notKept = "; settings will not be kept after the game exits";
  if (!clearOddCompanions(file)) return inMemory();
  Status fit = checkStoreFile(file);
  Impl::Connected connected = fit ? Impl::connect(file.string()) : Impl::Connected{Error{fit.error()}, true};
  if (!connected.impl && connected.damaged) {
    const std::string firstError = connected.impl.error();
    // Files SQLite may keep beside the database belong to it when it moves:
    // a journal left beside the new file would be replayed into it.
    const Result<fs::path> aside = moveAside(file, {"-journal", "-wal", "-shm"});
    if (!aside) {
      log("preferences: " + pathText(file) + " is damaged (" + firstError + ") and cannot be moved aside (" +
          aside.error() + ")" + notKept);
      return inMemory();
    }
    connected = Impl::connect(file.string());
    if (!connected.impl) {
      log("preferences: " + pathText(file) + " was damaged (" + firstError + ") and moved to " + pathText(*aside) +
          ", but a new one cannot be created (" + connected.impl.error() + ")" + notKept);
      return inMemory();
    }
    log("preferences: " + pathText(file) + " was damaged (" + firstError + "); moved it to " + pathText(*aside) +
        " and started with empty settings" + keptCopiesNote());
  } else if (!connected.impl && connected.locked) {
    // Held past the wait: read as soon as it is free (each access tries).
    log("preferences: " + pathText(file) + " is locked by another program (" + connected.impl.error() +
        "); settings read as defaults until it is free, then it is read and the changes made meanwhile are saved");
    auto waiting = std::make_unique<Impl>();
    waiting->notices = notices;
    waiting->waitingFile = file;
    waiting->nextTry = std::chrono::steady_clock::now() + kRetryInterval;
    waiting->noticeLock(kLockedAtStartNotice);
    return std::unique_ptr<PreferenceStore>(new PreferenceStore(std::move(waiting)));
  } else if (!connected.impl) {
    log("preferences: cannot open " + pathText(file) + " (" + connected.impl.error() + ")" + notKept);
    auto store = inMemory();
    store->impl_->notices = notices;
    return store;
  }
  std::unique_ptr<Impl> impl = std::move(connected.impl).value();
  impl->file = file;
  impl->notices = notices;
  if (impl->readOnly) impl->noticeReadOnly();
  return std::unique_ptr<PreferenceStore>(new PreferenceStore(std::move(impl)));
}

std::unique_ptr<PreferenceStore> PreferenceStore::openInDirectory(const fs::path& dataDir, PlayerNotices* notices) {
  return open(dataDir / kPreferencesFileName, notices);
}

// ---- Access ------------------------------------------------------------------

int PreferenceStore::getInt(std::string_view key, int defaultValue) const {
  int value = 0;
  return impl_->lookup(key, value) ? value : defaultValue;
}

Status PreferenceStore::setInt(std::string_view key, int value) { return impl_->store(key, value); }

Status PreferenceStore::setInts(std::initializer_list<std::pair<std::string_view, int>> values) {
  if (!impl_->db) {
    // No file to commit them in together: each is kept for later, as setInt keeps it.
    Status first;
    for (const auto& [key, value] : values)
      if (Status stored = impl_->store(key, value); !stored && first) first = std::move(stored);
    return first;
  }
  return impl_->storeAll(std::span(values.begin(), values.size()));
}

bool PreferenceStore::hasKey(std::string_view key) const {
  int ignored = 0;
  return impl_->lookup(key, ignored);
}

const fs::path& PreferenceStore::file() const { return impl_->file; }

}  // namespace engine
