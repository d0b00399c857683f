/*
 * Exercises a key-to-int store kept in a SQLite file, or in memory when the file cannot be used.
 * Tests write through one store, destroy it and open a second on the same path, so what they read
 * back came from disk. Raw SQL and byte edits put the file into states the store would not write
 * itself, while captured log lines and player notices show how a failure is reported. Failures
 * that would disturb the test process, such as file size limits, dropped privileges and a kill,
 * are imposed in a child process, and the parent then inspects the file left behind.
 */
#include "platform/storage/preferences.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <climits>
#include <fstream>
#include <functional>
#include <random>
#include <thread>

#include "platform/base/log.h"
#include "platform/base/player_notice.h"
#include "platform/child_process.h"
#include "platform/services/services.h"
#include "platform/world.h"
#include "support/quiet_log.h"
#include "support/status_checks.h"
#include "support/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

fs::path prefsFile(const TempDir& dir) { return dir.path() / kPreferencesFileName; }

// Runs SQL straight on a database file, as another program (or damage) would.
void runSql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // SQLite allocates the message, so it is copied into a string before being freed. The connection
  // is closed before the result is asserted, so a failed statement leaves no open handle or lock
  // on the file. ASSERT returns from this helper only; the calling test carries on.
  char* message = nullptr;
  int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
  std::string error = message ? message : "";
  sqlite3_free(message);
  sqlite3_close(db);
  ASSERT_EQ(code, SQLITE_OK) << error;
}

// A store file written by the game, holding `count` keys "key1".."keyN".
void writeStoreWithKeys(const fs::path& file, int count) {
  // The returned store is a temporary, destroyed at the end of this statement. It is needed only
  // for creating the table that the INSERT below fills.
  PreferenceStore::open(file);
  // The recursive query counts up from 1 and stops once i reaches the count: 400 gives key1 = 1 to
  // key400 = 400, and 1 gives just key1.
  runSql(file, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(count) +
                   ") INSERT INTO preferences SELECT 'key' || i, i FROM n");
}

TEST(PreferenceStore, ReadsDefaultsAndKeepsKeysCaseSensitive) {
  TempDir dir;
  // Both kinds of store go through the same checks, so the one in memory has to behave like the
  // one in a file.
  std::pair<const char*, std::unique_ptr<PreferenceStore>> stores[] = {
      {"in memory", PreferenceStore::inMemory()},
      {"in a file", PreferenceStore::openInDirectory(dir.path())},
  };
  for (auto& [kind, store] : stores) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(store->getInt("CurrentLevel"), 0);
    EXPECT_EQ(store->getInt("SelectedLevel", 1), 1);
    // The two reads above must not have created the key: a default is handed back, not stored.
    EXPECT_FALSE(store->hasKey("CurrentLevel"));

    EXPECT_TRUE(store->setInt("currentSelectedPlayer", 3));
    EXPECT_EQ(store->getInt("currentSelectedPlayer"), 3);
    EXPECT_EQ(store->getInt("CurrentSelectedPlayer"), 0);
    EXPECT_FALSE(store->hasKey("CurrentSelectedPlayer"));
    EXPECT_EQ(store->getInt("currentselectedplayer", -5), -5);

    // A write replaces the old value, and a stored 0 is a value, not absence.
    EXPECT_TRUE(succeeded(store->setInt("Policy", 2)));
    EXPECT_TRUE(succeeded(store->setInt("Policy", 0)));
    EXPECT_EQ(store->getInt("Policy", 1), 0);
    EXPECT_TRUE(store->hasKey("Policy"));

    // Keys formed at run time: a prefix or the empty name is a key of its own.
    EXPECT_TRUE(succeeded(store->setInt("UnlockedPlayer1", 1)));
    EXPECT_FALSE(store->hasKey("UnlockedPlayer"));
    EXPECT_FALSE(store->hasKey("UnlockedPlayer10"));
    EXPECT_TRUE(succeeded(store->setInt("", 9)));
    EXPECT_EQ(store->getInt(""), 9);
  }
}

TEST(PreferenceStore, KeepsEveryInt32AcrossReopen) {
  TempDir dir;
  // The ends of the int32 range catch a narrowing or sign mistake on the way to the file and back;
  // zero and -1 catch a value used as a marker for "missing".
  const std::pair<const char*, int> values[] = {
      {"min", INT32_MIN}, {"max", INT32_MAX}, {"zero", 0}, {"minusOne", -1}, {"coins", 500}};
  {
    // The enclosing braces destroy this store before the file is opened again below.
    auto store = PreferenceStore::openInDirectory(dir.path());
    EXPECT_TRUE(store->persistent());
    EXPECT_EQ(store->file(), prefsFile(dir));
    for (auto [key, value] : values) EXPECT_TRUE(store->setInt(key, value)) << key;
  }
  QuietLog log;
  auto reopened = PreferenceStore::openInDirectory(dir.path());
  // The default 12345 is none of the stored values, so a lost key cannot pass for a kept one, not
  // even the key holding 0.
  for (auto [key, value] : values) EXPECT_EQ(reopened->getInt(key, 12345), value) << key;
  EXPECT_TRUE(log.capture.lines.empty());
}

TEST(PreferenceStore, DamagedFileIsMovedAsideAndReplacedByAnEmptyStore) {
  struct Damage {
    const char* name;
    std::function<void(const fs::path&)> make;
  };
  // Each entry makes one kind of bad file at the given path. The loop below expects the same
  // outcome for all of them: one log line, the old file renamed, and an empty store that works in
  // its place.
  const Damage damages[] = {
      {"text file",
       [](const fs::path& f) {
         writeTestFile(f.string(), {'h', 'e', 'l', 'l', 'o', '\n'});
       }},
      {"random bytes",
       [](const fs::path& f) {
         // The fixed seed produces the same bytes on every run, so a failure can be repeated.
         std::mt19937 random(7);
         std::vector<uint8_t> bytes(8192);
         for (auto& b : bytes) b = uint8_t(random());
         writeTestFile(f.string(), bytes);
       }},
      {"cut in half",
       [](const fs::path& f) {
         writeStoreWithKeys(f, 400);
         // The header at the front survives the cut, so the file still looks like a database at
         // first, but the later pages are gone.
         fs::resize_file(f, fs::file_size(f) / 2);
       }},
      {"overwritten page",
       [](const fs::path& f) {
         writeStoreWithKeys(f, 400);
         auto bytes = readTestFile(f.string());
         // The file must reach past byte 8192, or the fill below would run off the end of the
         // buffer.
         ASSERT_GT(bytes.size(), 8192u);
         // With 4096-byte pages this wipes the second page and leaves the first, with header and
         // schema, intact. The damage therefore shows only when something looks beyond the schema.
         std::fill(bytes.begin() + 4096, bytes.begin() + 8192, 0x5a);
         writeTestFile(f.string(), bytes);
       }},
      {"someone else's table",
       [](const fs::path& f) { runSql(f, "CREATE TABLE preferences (name TEXT, amount REAL)"); }},
      // Layouts with our column names under which writes vanish or keys merge.
      {"no primary key", [](const fs::path& f) { runSql(f, "CREATE TABLE preferences (key TEXT, value INTEGER)"); }},
      {"a case-folding key",
       [](const fs::path& f) {
         // Under NOCASE, "currentSelectedPlayer" and "CurrentSelectedPlayer" would share one row,
         // although the store treats them as two keys.
         runSql(f, "CREATE TABLE preferences (key TEXT COLLATE NOCASE PRIMARY KEY NOT NULL, value INTEGER NOT NULL)");
       }},
      {"a text value column",
       [](const fs::path& f) {
         // TEXT affinity makes SQLite turn a stored integer into text, so an int written here
         // would not come back as an integer.
         runSql(f, "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)");
       }},
      // Files SQLite would open but never keep a value in, or too large to be ours.
      {"a FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
      {"a link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }},
      {"larger than 64 MiB",
       [](const fs::path& f) {
         writeStoreWithKeys(f, 1);
         // 64u << 20 is 67108864 bytes, so this file is one byte over that size. It starts as a
         // valid store with one key, which leaves its size as the reason to reject it.
         fs::resize_file(f, (64u << 20) + 1);
       }},
      {"a trigger that drops writes",
       [](const fs::path& f) {
         PreferenceStore::open(f);
         // The table itself has the right layout here. An insert succeeds and the trigger then
         // empties the table, so checking columns alone would not reveal that values get lost.
         runSql(f, "CREATE TRIGGER drop_writes AFTER INSERT ON preferences BEGIN DELETE FROM preferences; END");
       }},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    // A new directory for each case means the moved file gets the number 1 every time.
    TempDir dir;
    const fs::path file = prefsFile(dir);
    damage.make(file);
    // A FIFO or a device cannot be read back; it must move aside as it is.
    const fs::file_type type = fs::symlink_status(file).type();
    // symlink_status describes the link itself, so the link to /dev/zero counts as a symlink and
    // is not read, which would have no end. For such files the contents stay empty and only the
    // type is compared after the move.
    const auto original = type == fs::file_type::regular ? readTestFile(file.string()) : std::vector<uint8_t>{};

    QuietLog log;
    auto store = PreferenceStore::open(file);
    // This has to be an ASSERT, because the checks below index the first line.
    ASSERT_EQ(log.capture.lines.size(), 1u);
    EXPECT_NE(log.capture.lines[0].find("damaged"), std::string::npos) << log.capture.lines[0];
    EXPECT_NE(log.capture.lines[0].find("prefs.sqlite.corrupt-1"), std::string::npos) << log.capture.lines[0];
    EXPECT_EQ(fs::symlink_status(file.string() + ".corrupt-1").type(), type);
    if (type == fs::file_type::regular) {
      EXPECT_EQ(readTestFile(file.string() + ".corrupt-1"), original);
    }

    EXPECT_TRUE(store->persistent());
    // Several of the damaged files did hold key1, so finding it would mean that old contents
    // leaked into the replacement.
    EXPECT_FALSE(store->hasKey("key1"));
    EXPECT_TRUE(store->setInt("TotalScore", 40));
    // These two names differ only in the case of one letter. Reading back 1 and 2 after the reopen
    // proves that the replacement has a case-sensitive key.
    EXPECT_TRUE(store->setInt("currentSelectedPlayer", 1));
    EXPECT_TRUE(store->setInt("CurrentSelectedPlayer", 2));
    store.reset();
    auto reopened = PreferenceStore::open(file);
    EXPECT_EQ(reopened->getInt("TotalScore"), 40);
    EXPECT_EQ(reopened->getInt("currentSelectedPlayer"), 1);
    EXPECT_EQ(reopened->getInt("CurrentSelectedPlayer"), 2);
    reopened.reset();
    // Still one line in total: the replacement file opened without complaint and was not itself
    // taken for damaged.
    EXPECT_EQ(log.capture.lines.size(), 1u);
  }
}

TEST(PreferenceStore, DamagedFileKeepsEarlierCopiesAndTakesItsJournalAlong) {
  TempDir dir;
  const fs::path file = prefsFile(dir);
  // Number 1 is already taken, so the bad file has to become number 2 and leave these bytes alone.
  writeTestFile(dir.file("prefs.sqlite.corrupt-1"), {'o', 'l', 'd'});
  writeTestFile(file.string(), {'b', 'a', 'd'});
  // A journal beside a bad file must not be replayed into the new one.
  writeTestFile(file.string() + "-journal", std::vector<uint8_t>(512, 0x11));

  QuietLog log;
  auto store = PreferenceStore::open(file);
  EXPECT_EQ(readTestFile(dir.file("prefs.sqlite.corrupt-1")), (std::vector<uint8_t>{'o', 'l', 'd'}));
  EXPECT_EQ(readTestFile(dir.file("prefs.sqlite.corrupt-2")), (std::vector<uint8_t>{'b', 'a', 'd'}));
  // SQLite looks for a journal under exactly this name beside the database, so leaving it there
  // would tie it to the new file.
  EXPECT_FALSE(fs::exists(file.string() + "-journal"));
  EXPECT_TRUE(store->setInt("Consent", 1));
  EXPECT_EQ(store->getInt("Consent"), 1);
  EXPECT_EQ(log.capture.lines.size(), 1u);
}

TEST(PreferenceStore, ValueThatIsNotAnInt32ReadsAsTheDefault) {
  TempDir dir;
  const fs::path file = prefsFile(dir);
  PreferenceStore::open(file);
  // SQLite accepts all of these values in the column. 4294967296 is 2^32 and would read as 0 if
  // cut to 32 bits; -2147483649 is one below the int32 minimum and would wrap to 2147483647. Both
  // must count as unusable and not be truncated.
  runSql(file,
         "INSERT INTO preferences VALUES ('big', 4294967296), ('low', -2147483649), ('text', 'abc'),"
         " ('real', 2.5), ('blob', x'00'), ('fine', 5)");
  const char* badKeys[] = {"big", "low", "text", "real", "blob"};

  QuietLog log;
  auto store = PreferenceStore::open(file);
  // Two passes with two calls for each of five keys make 20 reads, yet only five log lines are
  // expected below.
  for (int pass = 0; pass < 2; ++pass) {
    for (const char* key : badKeys) {
      EXPECT_EQ(store->getInt(key, 7), 7) << key;
      EXPECT_FALSE(store->hasKey(key)) << key;
    }
  }
  EXPECT_EQ(store->getInt("fine"), 5);
  // One line per bad key, however often it is read.
  EXPECT_EQ(log.capture.lines.size(), std::size(badKeys));
  // Writing a proper int over a bad value makes the key usable again.
  EXPECT_TRUE(store->setInt("big", 1));
  EXPECT_EQ(store->getInt("big"), 1);
}

TEST(PreferenceStore, UnopenableFileFallsBackToMemory) {
  TempDir dir;
  fs::create_directory(dir.path() / "folder");
  const std::pair<const char*, fs::path> places[] = {
      {"missing directory", dir.path() / "missing" / "prefs.sqlite"},
      {"a directory in the way", dir.path() / "folder"},
  };
  for (const auto& [name, file] : places) {
    SCOPED_TRACE(name);
    QuietLog log;
    auto store = PreferenceStore::open(file);
    ASSERT_EQ(log.capture.lines.size(), 1u);
    EXPECT_NE(log.capture.lines[0].find("will not be kept"), std::string::npos) << log.capture.lines[0];
    // Writes still succeed on the fallback store, so callers that need to know whether values will
    // last must ask persistent().
    EXPECT_FALSE(store->persistent());
    EXPECT_TRUE(store->setInt("Controller", 1));
    EXPECT_EQ(store->getInt("Controller"), 1);
  }
  // A directory at the store's path is left in place, unlike a damaged file, which is moved aside.
  EXPECT_TRUE(fs::is_directory(dir.path() / "folder"));
}

// Holds `file` locked as another program would, for its lifetime.
class ForeignLock {
 public:
  // The SQL begins a transaction and does not end it, so the lock lasts as long as the connection.
  // EXPECT is used because a fatal gtest assertion cannot be used in a constructor.
  ForeignLock(const fs::path& file, const char* begin) {
    EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db_, begin, nullptr, nullptr, nullptr), SQLITE_OK);
  }
  // Closing the connection rolls back the open transaction, which releases the lock.
  ~ForeignLock() { sqlite3_close(db_); }

 private:
  sqlite3* db_ = nullptr;
};

TEST(PreferenceStore, ALockedStoreIsSaidOnceOnScreenAndInTheLog) {
  TempDir dir;
  const fs::path file = prefsFile(dir);
  EXPECT_TRUE(succeeded(PreferenceStore::open(file)->setInt("Consent", 1)));
  PlayerNotices notices;
  {
    // Another program holds the file through the whole open.
    ForeignLock lock(file, "BEGIN EXCLUSIVE; SELECT * FROM preferences");
    QuietLog log;
    // An exclusive lock shuts out readers as well, so the open cannot even look at the table and
    // falls back to memory.
    auto store = PreferenceStore::open(file, &notices);
    ASSERT_EQ(log.capture.lines.size(), 1u);
    EXPECT_NE(log.capture.lines[0].find("locked"), std::string::npos) << log.capture.lines[0];
    EXPECT_FALSE(store->persistent());
    // Taking the notices also empties the queue; the count of one in the next block relies on
    // that.
    EXPECT_EQ(notices.take().size(), 1u);
  }
  {
    // It takes the file after the game opened it: the first failed save says so.
    auto store = PreferenceStore::open(file, &notices);
    // An immediate transaction blocks other writers but still lets them read. It must start after
    // the open, so that the store is already using the file when its save fails.
    ForeignLock lock(file, "BEGIN IMMEDIATE");
    QuietLog log;
    EXPECT_FALSE(store->setInt("Consent", 2));
    EXPECT_FALSE(store->setInt("Policy", 2));
    EXPECT_EQ(log.capture.lines.size(), 2u) << "one line per failed save";
    const std::vector<std::string> shown = notices.take();
    ASSERT_EQ(shown.size(), 1u) << "one notice on screen";
    EXPECT_NE(shown[0].find("locked"), std::string::npos);
    EXPECT_EQ(store->getInt("Consent"), 2) << "the value holds for this session";
  }
}

TEST(PreferenceStore, TheDataDirectorysStoreSaysALockOnItsWorldsScreen) {
  TempDir dir;
  EXPECT_TRUE(succeeded(PreferenceStore::openInDirectory(dir.path())->setInt("Consent", 1)));
  ForeignLock lock(dir.path() / kPreferencesFileName, "BEGIN EXCLUSIVE; SELECT * FROM preferences");
  QuietLog log;
  World w;
  // No notice queue is passed here: the store has to reach the screen through the services handed
  // to the set-up.
  ASSERT_TRUE(succeeded(setUpDataDir(dir.path().string(), w.services())));
  EXPECT_FALSE(w.prefs().persistent());
  const std::vector<std::string> shown = w.services().notices().take();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("locked"), std::string::npos);
}

TEST(PreferenceStore, FailedWriteLogsOneLineAndLeavesTheFileAsItWas) {
  struct Failure {
    const char* name;
    std::function<bool(const fs::path& dir)> imposeInChild;
  };
  // The read-only case drops root first, because root ignores permission bits, and then confirms
  // that the directory can still be read and entered. An entry returns false when its failure
  // could not be imposed.
  const Failure failures[] = {
      {"read-only directory",
       [](const fs::path& dir) { return dropRootPrivileges() && access(dir.c_str(), R_OK | X_OK) == 0; }},
      {"disk full",
       [](const fs::path&) {
         // No file may grow past 0 bytes: every write the commit needs fails.
         signal(SIGXFSZ, SIG_IGN);
         rlimit limit{};
         getrlimit(RLIMIT_FSIZE, &limit);
         limit.rlim_cur = 0;
         return setrlimit(RLIMIT_FSIZE, &limit) == 0;
       }},
  };
  for (const Failure& failure : failures) {
    SCOPED_TRACE(failure.name);
    TempDir dir;
    {
      auto store = PreferenceStore::openInDirectory(dir.path());
      EXPECT_TRUE(succeeded(store->setInt("TotalScore", 250)));
      EXPECT_TRUE(succeeded(store->setInt("Policy", 2)));
    }
    chmod(prefsFile(dir).c_str(), 0644);
    // Without write permission on the directory, SQLite cannot create the rollback journal it
    // needs for a commit. Opening and reading still work, so the failure appears at the save and
    // not at the open.
    chmod(dir.path().c_str(), 0555);

    // A gtest failure recorded in the child would not reach this process, so the child gathers its
    // problems in a string. An empty report means that all checks held.
    std::string report = runInChild([&] {
      if (!failure.imposeInChild(dir.path())) return std::string("skip");
      setLogToStderr(false);
      LogCapture log;
      std::string problems;
      auto check = [&](bool ok, const char* what) {
        if (!ok) problems += std::string(what) + "; ";
      };
      auto store = PreferenceStore::openInDirectory(dir.path());
      check(log.lines.empty(), "opening logged");
      check(store->persistent(), "store is not the file");
      Status saved = store->setInt("TotalScore", 999);
      check(!saved, "write reported success");
      check(log.lines.size() == 1, "not exactly one log line");
      check(!log.lines.empty() && log.lines[0].find("cannot save \"TotalScore\"") != std::string::npos,
            "log line does not name the key");
      check(!log.lines.empty() && saved.error() == log.lines[0], "the error is not the line logged");
      check(store->getInt("TotalScore") == 999, "failed write does not hold for this session");
      check(store->getInt("Policy") == 2, "earlier value lost");
      if (!problems.empty())
        for (const auto& line : log.lines) problems += "[" + line + "] ";
      return problems;
    });
    // Write permission comes back before the file is opened again here.
    chmod(dir.path().c_str(), 0755);
    if (report == "skip") {
      ADD_FAILURE() << "cannot impose the failure in a child process";
      continue;
    }
    EXPECT_EQ(report, "");

    QuietLog log;
    auto reopened = PreferenceStore::openInDirectory(dir.path());
    EXPECT_EQ(reopened->getInt("TotalScore"), 250);
    EXPECT_EQ(reopened->getInt("Policy"), 2);
    EXPECT_TRUE(log.capture.lines.empty());
    // No journal and no ".corrupt-1" copy may remain: a failed write is not a damaged file.
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"prefs.sqlite"});
  }
}

// SQLite's file change counter (header bytes 24-27): one step per commit.
uint32_t commitsIn(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // 28 bytes reach just past the counter. The zero fill makes a missing or shorter file read as 0
  // in the bytes it lacks.
  unsigned char header[28] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  // The counter is stored with its high byte first: bytes 0, 0, 1, 2 give 256 + 2 = 258.
  return uint32_t(header[24]) << 24 | uint32_t(header[25]) << 16 | uint32_t(header[26]) << 8 | header[27];
}

TEST(PreferenceStore, AStoredValueIsNotCommittedAgainAndValuesThatBelongTogetherShareOneCommit) {
  TempDir dir;
  const fs::path file = prefsFile(dir);
  auto store = PreferenceStore::open(file);
  ASSERT_TRUE(store->setInt("TotalScore", 250));
  const uint32_t first = commitsIn(file);
  struct Step {
    const char* what;
    std::function<Status()> write;
    uint32_t commits;  // more than before the step
  };
  // The order matters, since each step is compared with what the previous one left on disk. A pair
  // costs one commit if either value differs, as with {4, 3} after {3, 3}, and none if both match.
  const Step steps[] = {
      {"the same value", [&] { return store->setInt("TotalScore", 250); }, 0},
      {"a new value", [&] { return store->setInt("TotalScore", 251); }, 1},
      {"two values together",
       [&] {
         return store->setInts({{"CurrentLevel", 3}, {"Complete", 3}});
       },
       1},
      {"the same two again",
       [&] {
         return store->setInts({{"CurrentLevel", 3}, {"Complete", 3}});
       },
       0},
      {"one of two changed",
       [&] {
         return store->setInts({{"CurrentLevel", 4}, {"Complete", 3}});
       },
       1},
  };
  uint32_t before = first;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    EXPECT_TRUE(succeeded(step.write()));
    EXPECT_EQ(commitsIn(file) - before, step.commits);
    // Moving the baseline forward makes each step count its own commits only.
    before = commitsIn(file);
  }
  store.reset();
  auto reopened = PreferenceStore::open(file);
  EXPECT_EQ(reopened->getInt("TotalScore"), 251) << "what was skipped is on disk";
  EXPECT_EQ(reopened->getInt("CurrentLevel"), 4);
  EXPECT_EQ(reopened->getInt("Complete"), 3);
}

TEST(PreferenceStore, ValuesWrittenTogetherThatCannotBeSavedAreAllLeftOut) {
  TempDir dir;
  {
    auto store = PreferenceStore::openInDirectory(dir.path());
    EXPECT_TRUE(succeeded(store->setInts({{"TotalScore", 250}, {"Policy", 2}})));
  }
  std::string report = runInChild([&] {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 0;  // the disk is full
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("skip");
    setLogToStderr(false);
    LogCapture log;
    std::string problems;
    auto check = [&](bool ok, const char* what) {
      if (!ok) problems += std::string(what) + "; ";
    };
    auto store = PreferenceStore::openInDirectory(dir.path());
    check(!store->setInts({{"TotalScore", 999}, {"Policy", 5}}), "write reported success");
    check(log.lines.size() == 1, "not exactly one log line");
    check(store->getInt("TotalScore") == 999 && store->getInt("Policy") == 5, "the values do not hold this session");
    // The session value is 999 by now but the file still holds 250. Skipping unchanged values must
    // therefore go by what was saved, or this retry would report a success that did not happen.
    check(!store->setInt("TotalScore", 999), "a value not on disk was taken as stored");
    return problems;
  });
  if (report == "skip") GTEST_SKIP() << "cannot fill the disk in a child process";
  EXPECT_EQ(report, "");
  QuietLog log;
  auto reopened = PreferenceStore::openInDirectory(dir.path());
  // Neither value may have reached the file alone, so both are still those of the first commit.
  EXPECT_EQ(reopened->getInt("TotalScore"), 250);
  EXPECT_EQ(reopened->getInt("Policy"), 2);
}

// A writer killed at random moments: every write it saw return true is in the
// file afterwards, and the one in flight is either fully there or absent.
TEST(PreferenceStore, KilledWriterKeepsEveryWriteThatReturned) {
  constexpr int kRounds = 8;
  constexpr int kKeys = 2000;
  auto key = [](int i) { return "k" + std::to_string(i); };
  // Each key gets a different value, so a mix-up between rows shows. Key 0 holds -1000000, key 127
  // holds 5713 and key 1999 holds 14830081, all within int32.
  auto valueOf = [](int i) { return i * 7919 - 1000000; };
  std::mt19937 random(20240611);

  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    TempDir dir;
    // The child sends a key's index through this pipe only after setInt returned true, so the
    // parent knows which writes were promised.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      setLogToStderr(false);
      auto store = PreferenceStore::openInDirectory(dir.path());
      for (int i = 0; i < kKeys; ++i)
        if (store->setInt(key(i), valueOf(i)) && write(fds[1], &i, sizeof i) != sizeof i) break;
      // _exit ends the child at once, without running the rest of the tests or the exit handlers
      // inherited from the parent.
      _exit(0);
    }
    // The parent must give up its own write end, or the draining loop after the kill would wait
    // forever instead of reaching end of file.
    close(fds[1]);

    // Kill after a random number of reported writes plus a random sliver of
    // time, so the kill lands anywhere inside a commit.
    const int killAfter = std::uniform_int_distribution<int>(0, 40)(random);
    const int extraMicros = std::uniform_int_distribution<int>(0, 3000)(random);
    std::vector<int> reported;
    int i = 0;
    while (int(reported.size()) < killAfter && read(fds[0], &i, sizeof i) == sizeof i) reported.push_back(i);
    std::this_thread::sleep_for(std::chrono::microseconds(extraMicros));
    kill(pid, SIGKILL);
    int status = 0;
    // Once the child is gone nothing more can enter the pipe. The loop below then collects the
    // indexes sent between the last read and the kill; those writes count as promised too.
    waitpid(pid, &status, 0);
    while (read(fds[0], &i, sizeof i) == sizeof i) reported.push_back(i);
    close(fds[0]);

    QuietLog log;
    auto store = PreferenceStore::openInDirectory(dir.path());
    // A kill in the middle of a commit can leave a journal behind. Recovering from it is normal
    // and must not be logged or treated as damage.
    EXPECT_TRUE(log.capture.lines.empty()) << log.capture.lines.front();
    for (size_t n = 0; n < reported.size(); ++n) {
      ASSERT_EQ(reported[n], int(n));
      EXPECT_EQ(store->getInt(key(int(n)), -1), valueOf(int(n))) << key(int(n));
    }
    // Indexes start at 0, so after 12 reports k0 to k11 are certain. k12 may have been committed
    // before its report was sent, while k13 cannot have been started.
    const int inFlight = int(reported.size());
    if (store->hasKey(key(inFlight))) {
      EXPECT_EQ(store->getInt(key(inFlight)), valueOf(inFlight));
    }
    EXPECT_FALSE(store->hasKey(key(inFlight + 1)));
  }
}

TEST(PreferenceStore, AWorldsStoreIsSwappedOnItsServicesAndPutBack) {
  World w;
  EXPECT_EQ(&w.prefs(), &w.services().prefs());
  EXPECT_FALSE(w.prefs().persistent()) << "a world starts with a store in memory";
  EXPECT_TRUE(succeeded(w.prefs().setInt("Consent", 1)));
  EXPECT_FALSE(World().prefs().hasKey("Consent")) << "another world has a store of its own";

  // The services hand the replaced store back to the caller, who now owns it and can put it back
  // later.
  auto previous = w.services().setPrefs(nullptr);
  ASSERT_TRUE(previous);
  EXPECT_EQ(previous->getInt("Consent"), 1);
  EXPECT_FALSE(w.prefs().hasKey("Consent")) << "null installs a fresh store";
  EXPECT_TRUE(succeeded(w.prefs().setInt("Consent", 0)));
  // The store that held 0 is returned by this call and dropped, so reading 1 below shows that the
  // first store is back.
  w.services().setPrefs(std::move(previous));
  EXPECT_EQ(w.prefs().getInt("Consent"), 1);
}

}  // namespace
}  // namespace engine
