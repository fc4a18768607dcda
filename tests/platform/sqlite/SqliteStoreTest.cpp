// The SQLite store's file handling: durability against a killed process, damaged files moved
// aside, unusable locations, writes that fail after opening, and where the file lives.

#include "platform/sqlite/SqliteStore.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <optional>
#include <random>
#include <sstream>

#include "platform/store/StoreTestSupport.h"
#include "support/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using rt::SqliteStore;
using test::ChildProcess;
using test::LogCapture;
using test::TempDir;

// A raw SQLite connection for making foreign files and for holding locks.
class RawDb {
 public:
  // SQLite hands back a handle even when opening fails, short of running out of memory, so the
  // destructor has one to close in either case. A constructor cannot use ASSERT, hence
  // ADD_FAILURE: the test goes on and is marked failed.
  explicit RawDb(const fs::path& file) {
    if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) ADD_FAILURE() << "cannot open " << file;
  }
  // Closing rolls back a transaction that is still open, so the end of a RawDb's scope also gives
  // up any lock it holds.
  ~RawDb() { sqlite3_close(db_); }
  void Exec(const std::string& sql) {
    char* error = nullptr;
    // One string may hold several statements separated by semicolons; they run in order up to the
    // first that fails. The message is SQLite's own allocation and goes back through sqlite3_free,
    // which accepts null.
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK)
      ADD_FAILURE() << sql << ": " << (error ? error : "?");
    sqlite3_free(error);
  }

 private:
  sqlite3* db_ = nullptr;
};

// ---- durability ------------------------------------------------------------------------------

// A child writes a stream of values and reports each write after the call returns; it is killed
// mid-stream. Every reported write must be in the file.
TEST(SqliteStoreDurability, EveryReportedWriteSurvivesSigkill) {
  TempDir dir;
  ChildProcess child([&](int fd) {
    auto store = SqliteStore::Open(dir.path());
    if (!store->IsPersistent()) return 2;
    // The loop has no end of its own: after a good open, the parent's kill is what stops the
    // child. Report i follows both writes of step i, so it vouches for "counter" and "k<i>"
    // together.
    for (int i = 0;; ++i) {
      store->SetInt("counter", i);
      store->SetString(fmt::format("k{}", i), std::to_string(i * 7));
      // The raw bytes of the int are enough, as both ends of the pipe are the same program.
      test::WriteAll(fd, std::string_view(reinterpret_cast<const char*>(&i), sizeof i));
    }
  });
  // -1 stands for no report at all, since the first report is 0.
  int last = -1;
  // Reports count from 0, so reaching 400 means 401 finished steps. The child keeps writing
  // meanwhile, which puts the kill somewhere inside its stream.
  for (int report; last < 400 && child.ReadExactly(&report, sizeof report);) last = report;
  ASSERT_EQ(last, 400) << "the child stopped reporting early";
  child.Kill();
  // Reports still in the pipe at the kill are promises too, so `last` has to rise to the newest of
  // them before the file is checked.
  for (int report; child.ReadExactly(&report, sizeof report);) last = report;  // reports already sent
  int status = child.Wait();
  // A child that ended by itself would have closed its store in the normal way and shown nothing
  // about a kill.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

  LogCapture log;
  auto store = SqliteStore::Open(dir.path());
  ASSERT_TRUE(store->IsPersistent());
  // The counter may be ahead of the reports: with `last` at 412, the child may have stored 413 and
  // died before reporting it. A smaller number means a lost write.
  EXPECT_GE(store->GetInt("counter", -1), last);
  int missing = 0;
  // Both ends count, hence `last + 1` writes in the message. "k3" must hold "21"; an absent key
  // reads as "missing", which equals no number.
  for (int i = 0; i <= last; ++i)
    if (store->GetString(fmt::format("k{}", i), "missing") != std::to_string(i * 7)) ++missing;
  EXPECT_EQ(missing, 0) << "of " << last + 1 << " reported writes";
}

// ---- damaged files ---------------------------------------------------------------------------

std::string RandomBytes(std::size_t n) {
  // The fixed seed gives the same bytes in each run, so a failing case can be repeated.
  std::mt19937 gen(12345);
  std::string out(n, '\0');
  for (auto& c : out) c = static_cast<char>(gen());
  return out;
}

// A well-formed store whose key index still lists a deleted key: the index page is put back as it
// was before the delete. Every page stays well-formed, so only a check of the index finds it.
void MakeStaleKeyIndex(const fs::path& file) {
  {
    // The inner scope closes the store before the file is read as plain bytes; with a connection
    // still open, recent changes could sit in the write-ahead log instead of the file.
    auto store = SqliteStore::Open(file.parent_path());
    store->SetInt("coin", 10);
    store->SetInt("gone", 1);
  }
  // SQLite numbers pages from 1, so 0 can mean that no index was found.
  int indexPage = 0;
  {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE type = 'index'", -1, &stmt, nullptr);
    if (sqlite3_step(stmt) == SQLITE_ROW) indexPage = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
  }
  // A failed ASSERT returns from this helper alone; the calling test carries on with whatever file
  // is there.
  ASSERT_GT(indexPage, 0);
  // Page n starts at byte (n - 1) * 4096, so an index on page 3 would start at byte 8192. This
  // holds as long as the store's files use pages of 4096 bytes.
  const std::size_t page = 4096, at = static_cast<std::size_t>(indexPage - 1) * page;
  const std::string before = test::ReadBytes(file);
  // The temporary store closes at the end of this statement, so the delete is in the file when the
  // next line reads it.
  SqliteStore::Open(file.parent_path())->DeleteKey("gone");
  std::string after = test::ReadBytes(file);
  // Equal sizes show that the delete added and dropped no pages, so the same offset can be used in
  // both copies.
  ASSERT_EQ(after.size(), before.size());
  // The table now holds "coin" alone while the index again lists "coin" and "gone".
  after.replace(at, page, before.substr(at, page));
  test::WriteBytes(file, after);
}

// One way to spoil a store: `make` leaves a bad file at the given path in an empty folder, and
// `reason` is the text that tells this kind of damage from the others in the log.
struct DamagedCase {
  const char* name;
  std::function<void(const fs::path& file)> make;
  const char* reason;  // part of the error line
};

const DamagedCase kDamagedCases[] = {
    {"random bytes", [](const fs::path& f) { test::WriteBytes(f, RandomBytes(8192)); }, "not a database"},
    {"short text file", [](const fs::path& f) { test::WriteBytes(f, "coin=10\n"); }, "not a database"},
    {"random bytes with a write-ahead log",
     [](const fs::path& f) {
       test::WriteBytes(f, RandomBytes(8192));
       // `+=` appends to the file name without a separator, giving "store.db-wal" beside the
       // database, where SQLite looks for the log; `/=` would name a file inside it. The cast
       // makes a copy, as `f` is const.
       test::WriteBytes(fs::path(f) += "-wal", RandomBytes(4096));
     },
     "not a database"},
    {"another program's database",
     [](const fs::path& f) {
       RawDb db(f);
       db.Exec("CREATE TABLE users (id INTEGER PRIMARY KEY, name TEXT); INSERT INTO users VALUES (1, 'ann')");
     },
     "foreign schema"},
    {"another program's table named kv",
     [](const fs::path& f) {
       // The table has this store's name but lacks its `type` column, so a check of the name alone
       // would accept it.
       RawDb db(f);
       db.Exec("CREATE TABLE kv (key TEXT PRIMARY KEY, value); INSERT INTO kv VALUES ('coin', 10)");
     },
     "foreign schema"},
    {"this store with an extra table",
     [](const fs::path& f) {
       // The temporary store is closed at the semicolon, before the raw connection opens the same
       // file.
       SqliteStore::Open(f.parent_path())->SetInt("coin", 10);
       RawDb(f).Exec("CREATE TABLE extra (x)");
     },
     "tables other than this store's"},
    {"this store with a damaged page",
     [](const fs::path& f) {
       {
         auto store = SqliteStore::Open(f.parent_path());
         // 2000 values of 40 bytes are 80000 bytes before any overhead, well past the four pages
         // required below, so the page to be damaged exists and is in use.
         for (int i = 0; i < 2000; ++i) store->SetString(fmt::format("key{}", i), std::string(40, 'v'));
       }
       std::string bytes = test::ReadBytes(f);
       ASSERT_GT(bytes.size(), 4u * 4096);
       std::string junk = RandomBytes(4096);
       bytes.replace(2 * 4096, junk.size(), junk);  // the third page: part of the table's b-tree
       test::WriteBytes(f, bytes);
     },
     "integrity_check"},
    // SQLite itself would take a file this short for an empty database and overwrite it.
    {"one byte", [](const fs::path& f) { test::WriteBytes(f, "x"); }, "not a database"},
    {"this store with a stale key index", [](const fs::path& f) { MakeStaleKeyIndex(f); }, "integrity_check"},
};

// The aside path as the error line names it.
std::optional<fs::path> AsidePathIn(const std::string& line) {
  const std::string before = "moved it to ", after = " and started a fresh store";
  // Cuts the path out from between two fixed phrases: "moved it to /d/store.db.damaged-1 and
  // started a fresh store" gives "/d/store.db.damaged-1". If either phrase is absent, or they come
  // in the wrong order, there is no path to return.
  auto start = line.find(before);
  auto end = line.find(after);
  if (start == std::string::npos || end == std::string::npos || end < start) return std::nullopt;
  start += before.size();
  return fs::path(line.substr(start, end - start));
}

// Each row gets its own folder and runs through the same steps: spoil the file, keep a copy of its
// bytes, open the store, then compare what was moved aside with that copy.
TEST(SqliteStoreDamagedFile, IsMovedAsideKeptNamedAndReplacedByAFreshStore) {
  for (const auto& row : kDamagedCases) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    fs::path file = dir / "store.db";
    {
      LogCapture setup;  // building the fixture must not log errors
      row.make(file);
    }
    // The copy has to be taken before Open, which moves the file away and puts a new one in its
    // place.
    std::string original = test::ReadBytes(file);
    std::optional<std::string> originalWal;
    // Left empty for rows without a write-ahead log, which then skip the comparison of the log
    // below.
    if (fs::exists(fs::path(file) += "-wal")) originalWal = test::ReadBytes(fs::path(file) += "-wal");

    // Capturing starts after the fixture is built, so the single error counted next comes from
    // Open.
    LogCapture log;
    auto store = SqliteStore::Open(dir.path());
    ASSERT_EQ(log.Count(rt::LogLevel::Error), 1);
    std::string line;
    // The text is copied before TakeError below takes the line out of the capture.
    for (auto& l : log.Lines())
      if (l.level == rt::LogLevel::Error) line = l.text;
    EXPECT_NE(line.find(row.reason), std::string::npos) << line;
    EXPECT_NE(line.find(file.string()), std::string::npos) << line;
    auto aside = AsidePathIn(line);
    ASSERT_TRUE(aside) << line;
    EXPECT_TRUE(log.TakeError("moved it to"));

    EXPECT_EQ(aside->parent_path(), dir.path());
    EXPECT_TRUE(test::SameBytes(test::ReadBytes(*aside), original))
        << "the damaged file must be kept as it was";
    if (originalWal) {
      EXPECT_TRUE(test::SameBytes(test::ReadBytes(fs::path(*aside) += "-wal"), *originalWal));
    }

    ASSERT_TRUE(store->IsPersistent());
    // Several fixtures held "coin" as 10, so its absence shows that nothing was carried over from
    // the damaged file.
    EXPECT_FALSE(store->HasKey("coin"));
    store->SetInt("coin", 3);
    // The first store must be closed before the second opens, so that the 3 is read from the file
    // and not from memory.
    store.reset();
    store = SqliteStore::Open(dir.path());
    EXPECT_EQ(store->GetInt("coin"), 3) << "the fresh store keeps what it is given";
    // Compared a second time because the fresh store has since been written, closed and reopened,
    // none of which may touch the file moved aside.
    EXPECT_TRUE(test::SameBytes(test::ReadBytes(*aside), original));
  }
}

// The second pass overwrites the fresh store left by the first with new damage, moments later. A
// name built from the time alone could repeat and replace the first file; counting two shows that
// both were kept.
TEST(SqliteStoreDamagedFile, SecondDamageTheSameSecondGetsItsOwnAsideName) {
  TempDir dir;
  LogCapture log;
  for (int i = 0; i < 2; ++i) {
    test::WriteBytes(dir / "store.db", fmt::format("damaged {}", i));
    SqliteStore::Open(dir.path());
    EXPECT_TRUE(log.TakeError("moved it to"));
  }
  int asides = 0;
  for (auto& entry : fs::directory_iterator(dir.path()))
    if (entry.path().filename().string().starts_with("store.db.damaged-")) ++asides;
  EXPECT_EQ(asides, 2);
}

// A row whose value is not of the type it says is skipped, naming its key.
TEST(SqliteStoreDamagedFile, AnUnreadableValueIsSkippedNamingItsKey) {
  TempDir dir;
  LogCapture log;
  SqliteStore::Open(dir.path())->SetInt("coin", 10);
  {
    RawDb raw(dir / "store.db");
    // Text under type 1 and a fraction under type 0 are the mismatches. The second key contains a
    // real line break, which the warning must show as \n so that it stays on one line.
    raw.Exec("INSERT INTO kv (key, type, value) VALUES ('speed', 1, 'fast'), ('line\nbreak', 0, 1.5)");
  }
  auto store = SqliteStore::Open(dir.path());
  EXPECT_EQ(store->GetInt("coin"), 10);
  EXPECT_FALSE(store->HasKey("speed"));
  EXPECT_TRUE(log.TakeWarning("store: ignored the unreadable value(s) of \"speed\", \"line\\nbreak\" in "))
      << (log.Lines().empty() ? "" : log.Lines()[0].text);
}

// ---- unusable locations ----------------------------------------------------------------------

// Runs in a child process: as an unprivileged user when the tests run as root, since root writes
// through permission bits. Reports lines "error <text>", "persistent <0|1>", "coin <n>", "set <n>".
std::vector<std::string> OpenInChild(const fs::path& directory) {
  ChildProcess child([&](int fd) {
    // The group is changed first, because a process that has given up root may no longer change
    // it. Exit code 3 fails the status check below.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 3;
    // Log lines and results share one pipe, so the parent receives both in the order they
    // happened.
    rt::Log::SetSink([fd](rt::LogLevel level, std::string_view text) {
      test::WriteAll(fd, fmt::format("{} {}\n", rt::LogLevelName(level), text));
    });
    auto store = SqliteStore::Open(directory);
    // This write is made to a store that cannot save it; reading it back below shows that the
    // store still works from memory.
    store->SetInt("set", 5);
    test::WriteAll(fd, fmt::format("persistent {:d}\n", store->IsPersistent()));
    test::WriteAll(fd, fmt::format("coin {}\n", store->GetInt("coin", -1)));
    test::WriteAll(fd, fmt::format("set {}\n", store->GetInt("set", -1)));
    return 0;
  });
  // Read up to the end before waiting: a child blocked on a full pipe would not exit, and the
  // parent would wait for it forever.
  std::string out = child.ReadAll();
  int status = child.Wait();
  // EXPECT and not ASSERT, since ASSERT needs a function that returns void.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// One location that cannot be used. The path `make` returns need not exist, and may run through a
// file or a dangling link.
struct UnusableCase {
  const char* name;
  std::function<fs::path(const TempDir&)> make;  // returns the data directory to open
  const char* reason;
  int coin;  // what the store reads for "coin" (-1: nothing loaded)
};

const UnusableCase kUnusableCases[] = {
    {"store.db is a directory",
     [](const TempDir& d) {
       fs::create_directory(d / "store.db");
       return d.path();
     },
     "not a regular file", -1},
    {"a file in place of the data directory's parent",
     [](const TempDir& d) {
       test::WriteBytes(d / "blocker", "a file, not a directory");
       return d / "blocker" / "illusions";
     },
     "/blocker is a file, not a folder; move it away or name another folder with --data-dir", -1},
    {"a file in place of the data directory",
     [](const TempDir& d) {
       test::WriteBytes(d / "data", "a file, not a directory");
       return d / "data";
     },
     "/data is a file, not a folder; move it away", -1},
    {"a dangling link as the data directory",
     [](const TempDir& d) {
       // The link can be created although its target is absent; a check that follows it finds
       // nothing there.
       fs::create_directory_symlink(d / "gone", d / "data");
       return d / "data";
     },
     "/gone, which does not exist; create that folder or name another with --data-dir", -1},
    {"data directory not writable",
     [](const TempDir& d) {
       fs::create_directory(d / "locked");
       // 0555 lets a folder be listed and entered but takes no new files.
       chmod((d / "locked").c_str(), 0555);
       return d / "locked";
     },
     "/locked cannot be written (Permission denied); make it writable or name another folder with --data-dir",
     -1},
    {"data directory not writable, with a store in it",
     [](const TempDir& d) {
       fs::create_directory(d / "locked");
       {
         LogCapture quiet;
         // The value is stored and the store closed while the folder can still be written; the
         // permissions change afterwards.
         SqliteStore::Open(d / "locked")->SetInt("coin", 7);
       }
       chmod((d / "locked").c_str(), 0555);
       return d / "locked";
     },
     "/locked cannot be written (Permission denied); make it writable or name another folder with "
     "--data-dir; "
     "read its store, keeping changes in memory for this run",
     7},
    {"unreadable store file",
     [](const TempDir& d) {
       fs::create_directory(d / "data");
       {
         LogCapture quiet;
         SqliteStore::Open(d / "data")->SetInt("coin", 7);
       }
       // Mode 0 keeps the file from being opened at all, so "coin" is expected as -1 here, while
       // the read-only row below still loads its 7.
       chmod((d / "data" / "store.db").c_str(), 0);
       chmod((d / "data").c_str(), 0777);  // it could be moved aside, but it is not damaged
       return d / "data";
     },
     "unable to open database file", -1},
    {"read-only store file",
     [](const TempDir& d) {
       fs::create_directory(d / "data");
       {
         LogCapture quiet;
         SqliteStore::Open(d / "data")->SetInt("coin", 7);
       }
       chmod((d / "data" / "store.db").c_str(), 0444);
       chmod((d / "data").c_str(), 0777);  // the file alone is what cannot be written
       return d / "data";
     },
     "/data/store.db is read-only; read it, keeping changes in memory for this run", 7},
};

TEST(SqliteStoreUnusableLocation, GivesOneErrorAndAStoreInMemoryLeavingTheLocationAlone) {
  for (const auto& row : kUnusableCases) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    fs::path data = row.make(dir);
    // When store.db is a directory or absent, the copy stays empty. A path that runs through a
    // file counts as not existing and does not throw.
    std::string before = fs::exists(data / "store.db") && fs::is_regular_file(data / "store.db")
                             ? test::ReadBytes(data / "store.db")
                             : "";

    std::vector<std::string> lines = OpenInChild(data);
    std::vector<std::string> errors;
    for (auto& l : lines)
      if (l.starts_with("error ")) errors.push_back(l);
    // ASSERT, because the next lines read errors[0].
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(lines);
    EXPECT_NE(errors[0].find(row.reason), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(" in memory for this run"), std::string::npos) << errors[0];
    // Compares whole lines, so "coin 7" would not match "coin 70".
    auto has = [&](const std::string& l) { return std::find(lines.begin(), lines.end(), l) != lines.end(); };
    EXPECT_TRUE(has("persistent 0")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(has(fmt::format("coin {}", row.coin))) << ::testing::PrintToString(lines);
    EXPECT_TRUE(has("set 5")) << "the store works in memory";

    if (fs::is_regular_file(data / "store.db")) {
      EXPECT_TRUE(test::SameBytes(test::ReadBytes(data / "store.db"), before));
    }
    // The search starts at the temporary folder and not at `data`, so it also sees anything moved
    // to a place beside the data folder. Without the option, a folder that cannot be read would
    // make the iterator throw.
    for (auto& entry :
         fs::recursive_directory_iterator(dir.path(), fs::directory_options::skip_permission_denied)) {
      EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos)
          << "nothing is moved aside: " << entry.path();
    }
  }
}

TEST(SqliteStoreUnusableLocation, EmptyDirectoryGivesOneErrorAndAStoreInMemory) {
  LogCapture log;
  auto store = SqliteStore::Open(fs::path());
  EXPECT_TRUE(log.TakeError("no data directory is known"));
  EXPECT_FALSE(store->IsPersistent());
  store->SetString("name", "x");
  EXPECT_EQ(store->GetString("name"), "x");
}

// A full disk, on a small file system of its own (mounting one needs root; skipped otherwise): the
// line says so and what to do, in the words of the user, not of SQLite.
TEST(SqliteStoreUnusableLocation, AFullDiskSaysSoAndWhatToDo) {
  TempDir dir;
  const fs::path disk = dir / "disk";
  fs::create_directory(disk);
  // The mount is tried only as root, as the first condition ends the test otherwise.
  if (geteuid() != 0 ||
      std::system(fmt::format("mount -t tmpfs -o size=256k tmpfs '{}' 2>/dev/null", disk.string()).c_str()) !=
          0)
    GTEST_SKIP() << "cannot mount a small file system here";
  // Unmounts on every way out of the test, including a failed assertion. It is declared after
  // `dir`, so it is destroyed first and the disk is gone before the temporary folder is; the
  // stores live inside the loop and are closed by then.
  struct Unmount {
    fs::path at;
    ~Unmount() { std::system(fmt::format("umount '{}'", at.string()).c_str()); }
  } unmount{disk};
  for (bool existing : {false, true}) {
    SCOPED_TRACE(existing ? "a store in the folder" : "a fresh folder");
    const fs::path data = disk / (existing ? "old" : "new");
    if (existing) {
      LogCapture quiet;
      SqliteStore::Open(data)->SetInt("coin", 7);
    }
    // 512 KiB cannot fit on a disk of 256 KiB, so the write runs until no space is left.
    test::WriteBytes(disk / "filler", std::string(512 * 1024, 'x'));  // as much as fits
    // Open then has to create these side files on the full disk. Removing a file that is absent is
    // no error, which covers the fresh pass, where the folder itself does not exist yet.
    for (auto* suffix : {"-wal", "-shm"}) fs::remove(data / (std::string("store.db") + suffix));
    LogCapture log;
    auto store = SqliteStore::Open(data);
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_TRUE(log.TakeError("the disk holding " + data.string() +
                              " is full; free some space, or name another folder with --data-dir"))
        << (log.Lines().empty() ? "" : log.Lines()[0].text);
    // Frees the space again, as the second pass must first build a working store.
    fs::remove(disk / "filler");
  }
}

// ---- writes that fail after opening ------------------------------------------------------------

// Another connection holding the write lock makes every write of the store fail (after its short
// busy wait), as a full disk would.
TEST(SqliteStoreFailingWrites, AreHeldInMemoryReportedOnceAndSavedWhenTheFileWorksAgain) {
  TempDir dir;
  LogCapture log;
  auto store = SqliteStore::Open(dir.path());
  store->SetInt("coin", 1);
  // Stored before the lock is taken, so the later delete has a row in the file to remove.
  store->SetInt("old", 1);
  {
    RawDb locker(dir / "store.db");
    // IMMEDIATE takes the write lock at once; a plain BEGIN would take none until its first write,
    // and the store could still save.
    locker.Exec("BEGIN IMMEDIATE");
    store->SetInt("coin", 5);
    EXPECT_TRUE(log.TakeError("cannot write \"coin\""));
    store->SetString("name", "ann");
    store->DeleteKey("old");
    // TakeError has removed the first error, so 0 means that the two later failures added none.
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 0) << "one error line while writes keep failing";
    EXPECT_EQ(store->GetInt("coin"), 5);
    EXPECT_EQ(store->GetString("name"), "ann");
    EXPECT_FALSE(store->HasKey("old"));
    locker.Exec("COMMIT");
  }
  // The lock is gone, so this change succeeds, and the held ones must reach the file with it. The
  // reopened store below checks that, free of what the first one had in memory.
  store->SetFloat("SpeedMain", 2.0f);
  EXPECT_TRUE(log.Take(rt::LogLevel::Info, "work again"));

  store.reset();
  store = SqliteStore::Open(dir.path());
  EXPECT_EQ(store->GetInt("coin"), 5);
  EXPECT_EQ(store->GetString("name"), "ann");
  EXPECT_FALSE(store->HasKey("old"));
  EXPECT_EQ(store->GetFloat("SpeedMain"), 2.0f);
}

TEST(SqliteStoreFailingWrites, HeldDeleteAllIsSavedBeforeLaterChanges) {
  TempDir dir;
  LogCapture log;
  auto store = SqliteStore::Open(dir.path());
  store->SetInt("a", 1);
  store->SetInt("b", 2);
  {
    RawDb locker(dir / "store.db");
    locker.Exec("BEGIN IMMEDIATE");
    // The order of the held changes matters: saved after the later "b" = 3, this would wipe it
    // out, and left out, it would let "a" survive in the file.
    store->DeleteAll();
    EXPECT_TRUE(log.TakeError("delete all"));
    store->SetInt("b", 3);
    locker.Exec("COMMIT");
  }
  store->SetInt("c", 4);
  EXPECT_TRUE(log.Take(rt::LogLevel::Info, "work again"));
  store.reset();
  store = SqliteStore::Open(dir.path());
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_EQ(store->GetInt("b"), 3);
  EXPECT_EQ(store->GetInt("c"), 4);
}

TEST(SqliteStoreFailingWrites, ClosingWithChangesThatNeverReachedTheFileSaysSo) {
  TempDir dir;
  LogCapture log;
  auto store = SqliteStore::Open(dir.path());
  // Unlike in the tests above, the lock outlasts the store: it is released after the reset, so
  // closing cannot save the change either and has to report it.
  RawDb locker(dir / "store.db");
  locker.Exec("BEGIN IMMEDIATE");
  store->SetInt("coin", 5);
  EXPECT_TRUE(log.TakeError("cannot write \"coin\""));
  store.reset();
  EXPECT_TRUE(log.TakeError("closing with 1 change(s) that never reached"));
  locker.Exec("COMMIT");
}

// ---- where the file lives --------------------------------------------------------------------

// Sets or unsets an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied, since setenv may invalidate the pointer from getenv. An empty
    // optional means the variable was unset, which the destructor restores as such and not as an
    // empty string.
    if (const char* old = std::getenv(name)) old_ = old;
    // Null removes the variable while "" sets it to nothing; the location test has a row for each.
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // The pointer is kept and not the text, so the name must outlive this object, as a string
  // literal does.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(SqliteStoreLocation, DefaultDataDirectoryFollowsXdgThenHome) {
  struct Row {
    const char* name;
    const char* xdg;  // null: unset
    const char* home;
    const char* expected;
  } rows[] = {
      {"XDG_DATA_HOME wins", "/data/xdg", "/home/u", "/data/xdg/illusions"},
      {"unset XDG_DATA_HOME", nullptr, "/home/u", "/home/u/.local/share/illusions"},
      {"empty XDG_DATA_HOME", "", "/home/u", "/home/u/.local/share/illusions"},
      {"relative XDG_DATA_HOME is ignored", "data", "/home/u", "/home/u/.local/share/illusions"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Both variables are set anew for each row and restored at its end, so no row sees values from
    // another or from the user's own environment.
    ScopedEnv xdg("XDG_DATA_HOME", row.xdg);
    ScopedEnv home("HOME", row.home);
    EXPECT_EQ(rt::DefaultDataDirectory(), fs::path(row.expected));
  }
}

TEST(SqliteStoreLocation, OpenCreatesTheDirectoryAndItsStoreFile) {
  TempDir dir;
  LogCapture log;
  // Neither "a" nor "b" exists yet, so Open has to create the parent folder as well.
  auto store = SqliteStore::Open(dir / "a" / "b");
  EXPECT_TRUE(store->IsPersistent());
  EXPECT_EQ(store->FilePath(), dir / "a" / "b" / "store.db");
  store->SetInt("coin", 1);
  EXPECT_TRUE(fs::is_regular_file(dir / "a" / "b" / "store.db"));
}

}  // namespace
