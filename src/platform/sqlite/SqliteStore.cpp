#include "platform/sqlite/SqliteStore.h"

#include <pwd.h>
#include <sqlite3.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/MemoryStore.h"

namespace fs = std::filesystem;

namespace rt {

namespace {

// Marks the file as this app's store, so a foreign SQLite file is never mistaken for one.
constexpr int kApplicationId = 0x494C4C53;  // "ILLS"
constexpr int kSchemaVersion = 1;

// The one table. `value` has no declared type, so SQLite keeps each value as bound; `type` says
// which of the store's types it is (a float NaN is stored as NULL, which SQLite makes of it anyway).
constexpr const char* kCreateTable =
    "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";
enum ValueType : int { kInt = 0, kFloat = 1, kString = 2 };

// Another process may hold the write lock for a moment; longer than this and the write counts as
// failed (and is retried with the next change).
constexpr int kBusyTimeoutMs = 100;
// While opening, another program may be creating the same fresh store: wait for it longer.
constexpr int kOpenBusyTimeoutMs = 2000;

// Journal files SQLite keeps beside a database; they belong to it and move with it.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

// What a failed open means for the file: damaged ones are moved aside and replaced, unusable
// locations are left alone while the run carries on in memory.
enum class OpenResult { Ok, Damaged, Unusable, ReadOnly };
struct OpenOutcome {
  OpenResult result = OpenResult::Ok;
  std::string reason;
};

bool IsDamageCode(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

fs::path WithSuffix(const fs::path& p, std::string_view suffix) {
  fs::path out = p;
  out += suffix;
  return out;
}

bool PathTaken(const fs::path& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() != fs::file_type::not_found;
}

// A name beside `file` that neither it nor any of its companions would collide with.
fs::path AsideName(const fs::path& file) {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  for (int n = 1;; ++n) {
    fs::path candidate = WithSuffix(
        file, n == 1 ? fmt::format(".damaged-{}", stamp) : fmt::format(".damaged-{}-{}", stamp, n));
    bool taken = PathTaken(candidate);
    for (auto* suffix : kCompanionSuffixes) taken = taken || PathTaken(WithSuffix(candidate, suffix));
    if (!taken) return candidate;
  }
}

// Renames `file` and its journal files aside. A journal left behind would be replayed into the
// fresh store, so failing to move one fails the whole move.
bool MoveAside(const fs::path& file, const fs::path& aside, std::string& error) {
  std::error_code ec;
  fs::rename(file, aside, ec);
  if (ec) {
    error = ec.message();
    return false;
  }
  for (auto* suffix : kCompanionSuffixes) {
    fs::path companion = WithSuffix(file, suffix);
    if (!PathTaken(companion)) continue;
    fs::rename(companion, WithSuffix(aside, suffix), ec);
    if (ec) {
      error = fmt::format("{}: {}", companion.filename().string(), ec.message());
      return false;
    }
  }
  return true;
}

std::string PasswordHome() {
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
    return {};
  return found->pw_dir;
}

// SQLite takes a file too short for its header for an empty database and overwrites it, so a file
// that does not start with the header is damaged before SQLite sees it. An empty file is a store
// whose first open was cut short.
std::optional<std::string> NotADatabase(const fs::path& file) {
  static constexpr std::string_view kHeader{"SQLite format 3\0", 16};
  std::ifstream in(file, std::ios::binary);
  char head[kHeader.size()];
  in.read(head, sizeof head);
  const auto got = static_cast<std::size_t>(in.gcount());
  if (got == 0 || std::string_view(head, got) == kHeader) return std::nullopt;
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  return fmt::format("not a database: {} byte(s) without SQLite's header", ec ? got : size);
}

constexpr std::string_view kFolderFix = "make it writable or name another folder with --data-dir";

// Creates the data folder; on failure why it cannot be, with what to do about it.
std::optional<std::string> CreateFolder(const fs::path& directory) {
  std::error_code ec;
  fs::create_directories(directory, ec);
  if (ec) {
    if (std::error_code linkError; fs::is_symlink(fs::symlink_status(directory, linkError)))
      return fmt::format(
          "the data folder {} is a link to {}, which does not exist; create that folder or "
          "name another with --data-dir",
          directory.string(), fs::read_symlink(directory, linkError).string());
    // A file where the folder or one of its parents should be.
    for (fs::path at = directory; !at.empty() && at != at.parent_path(); at = at.parent_path()) {
      std::error_code statError;
      const auto type = fs::status(at, statError).type();
      if (type != fs::file_type::not_found && type != fs::file_type::directory && !statError)
        return fmt::format(
            "the data folder {} cannot be created: {} is a file, not a folder; move it away or "
            "name another folder with --data-dir",
            directory.string(), at.string());
    }
    return fmt::format("the data folder {} cannot be created ({}); {}", directory.string(), ec.message(),
                       kFolderFix);
  }
  return std::nullopt;
}

// SQLite needs to create its journal files beside the store.
std::optional<std::string> UnwritableFolder(const fs::path& directory) {
  if (access(directory.c_str(), W_OK | X_OK) == 0) return std::nullopt;
  return fmt::format("the data folder {} cannot be written ({}); {}", directory.string(),
                     std::strerror(errno), kFolderFix);
}

// Whether the file system holding `directory` has no room left for a store's journal files: SQLite
// then fails with whatever step ran out (often "disk I/O error"), which tells a user nothing.
bool DiskFull(const fs::path& directory) {
  struct statvfs st {};
  return statvfs(directory.c_str(), &st) == 0 &&
         static_cast<unsigned long long>(st.f_bavail) * st.f_frsize < 64 * 1024;
}

std::string DiskFullReason(const fs::path& directory) {
  return fmt::format("the disk holding {} is full; free some space, or name another folder with --data-dir",
                     directory.string());
}

// A path as an SQLite URI's file name: '%', '?' and '#' would otherwise end it or be decoded.
std::string EscapeUri(std::string_view path) {
  std::string out;
  for (char c : path)
    if (c == '%' || c == '?' || c == '#')
      out += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    else
      out += c;
  return out;
}

// sqlite3 binds a null pointer as SQL NULL, so an empty string_view must still point somewhere.
const char* TextData(std::string_view s) { return s.data() ? s.data() : ""; }

}  // namespace

fs::path DefaultDataDirectory() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "illusions";
  const char* home = std::getenv("HOME");
  std::string homeDir = home && *home ? std::string(home) : PasswordHome();
  if (homeDir.empty()) return {};
  return fs::path(homeDir) / ".local" / "share" / "illusions";
}

struct SqliteStore::Impl {
  fs::path file;
  sqlite3* db = nullptr;  // null: this run keeps its values in memory only
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* erase = nullptr;
  sqlite3_stmt* eraseAll = nullptr;
  MemoryStore cache;
  // Changes that have not reached the file yet (only while writes fail).
  std::set<std::string, std::less<>> unsaved;
  bool unsavedDeleteAll = false;
  bool failing = false;
  bool readOnly = false;  // the file's values were loaded; changes stay in `cache`

  ~Impl() {
    if (db && (unsavedDeleteAll || !unsaved.empty())) {
      Flush();
      if (failing)
        Log::Error("store: closing with {} change(s) that never reached {}",
                   unsaved.size() + unsavedDeleteAll, file.string());
    }
    Close();
  }

  void Close() {
    for (auto** stmt : {&upsert, &erase, &eraseAll}) {
      sqlite3_finalize(*stmt);
      *stmt = nullptr;
    }
    sqlite3_close_v2(db);
    db = nullptr;
  }

  OpenOutcome Fail(int rc, std::string_view step, std::string message = {}) {
    if (message.empty()) message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    std::string reason = fmt::format("{}: {}", step, message);
    Close();
    cache.DeleteAll();
    return {IsDamageCode(rc) ? OpenResult::Damaged : OpenResult::Unusable, std::move(reason)};
  }

  int Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

  // Runs a query whose first column of its first row is wanted; `out` gets it as text.
  int QueryText(const char* sql, std::string& out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
      rc = sqlite3_step(stmt);
      if (rc == SQLITE_ROW) {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        out = text ? text : "";
        rc = SQLITE_OK;
      } else if (rc == SQLITE_DONE) {
        out.clear();
        rc = SQLITE_OK;
      }
    }
    sqlite3_finalize(stmt);
    return rc;
  }

  // Opens the file, checks it is a sound store of this app, and loads it into the cache. In a
  // folder that cannot be written (`folderWritable` false) the file is only read.
  OpenOutcome TryOpen(bool folderWritable = true) {
    cache.DeleteAll();
    if (auto reason = NotADatabase(file)) return {OpenResult::Damaged, *reason};
    int rc = SQLITE_OK;
    if (folderWritable) {
      rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    } else {
      // SQLite cannot make a write-ahead log's shared-memory file here; a store whose log was
      // checkpointed at its last close (none is left beside it) reads the same without one.
      const bool logLeft = PathTaken(WithSuffix(file, "-wal"));
      const std::string uri = "file:" + EscapeUri(file.string()) + (logLeft ? "" : "?immutable=1");
      rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    }
    if (rc != SQLITE_OK) return Fail(rc, "open");
    sqlite3_extended_result_codes(db, 1);
    // Until the file has passed its checks, closing must not write into it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int*>(nullptr));
    sqlite3_busy_timeout(db, kOpenBusyTimeoutMs);

    // The full check also verifies the key index against the table, which a quick check does not:
    // with a damaged index a deleted key could come back. For a store this small it is fast.
    std::string text;
    if ((rc = QueryText("PRAGMA integrity_check", text)) != SQLITE_OK) return Fail(rc, "integrity_check");
    if (text != "ok") {
      Close();
      return {OpenResult::Damaged, "integrity_check: " + text};
    }

    bool fresh = false;
    if (auto outcome = CheckSchemaAtOnce(fresh, "BEGIN"); outcome.result != OpenResult::Ok) {
      Close();
      return outcome;
    }

    if (sqlite3_db_readonly(db, "main") == 1) {
      // Its values stay readable for this run; changes cannot be kept.
      if (!fresh && (rc = Load()) != SQLITE_OK) return Fail(rc, "load");
      Close();
      return {OpenResult::ReadOnly, {}};
    }

    // Switching a fresh file to the log takes it whole: two programs doing so at once both see the
    // other's lock, and SQLite refuses one of them at once rather than wait (a deadlock otherwise).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kOpenBusyTimeoutMs);
    while ((rc = QueryText("PRAGMA journal_mode=WAL", text) & 0xff) == SQLITE_BUSY &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (rc != SQLITE_OK) return Fail(rc, "journal mode");
    if (text != "wal")
      Log::Warning(
          "store: {} cannot use a write-ahead log here (journal mode {}); writes stay safe, only slower",
          file.string(), text);
    if ((rc = Exec("PRAGMA synchronous=NORMAL")) != SQLITE_OK) return Fail(rc, "synchronous");
    if (fresh) {
      // Another program may be creating it too: under the write lock, only a store still empty is
      // created, and one just made by the other is checked as any other.
      if (auto outcome = CheckSchemaAtOnce(fresh, "BEGIN IMMEDIATE", false);
          outcome.result != OpenResult::Ok) {
        Exec("ROLLBACK");
        Close();
        return outcome;
      }
      if (fresh) {
        std::string create = fmt::format("{}; PRAGMA application_id={}; PRAGMA user_version={}", kCreateTable,
                                         kApplicationId, kSchemaVersion);
        if ((rc = Exec(create.c_str())) != SQLITE_OK) {
          std::string message = sqlite3_errmsg(db);
          Exec("ROLLBACK");
          return Fail(rc, "create", std::move(message));
        }
      }
      if ((rc = Exec("COMMIT")) != SQLITE_OK) {
        std::string message = sqlite3_errmsg(db);
        Exec("ROLLBACK");
        return Fail(rc, "create", std::move(message));
      }
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    const struct {
      sqlite3_stmt** stmt;
      const char* sql;
    } statements[] = {
        {&upsert,
         "INSERT INTO kv (key, type, value) VALUES (?1, ?2, ?3) "
         "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&erase, "DELETE FROM kv WHERE key = ?1"},
        {&eraseAll, "DELETE FROM kv"},
    };
    for (auto& s : statements)
      if ((rc = sqlite3_prepare_v3(db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr)) != SQLITE_OK)
        return Fail(rc, "prepare");

    if ((rc = Load()) != SQLITE_OK) return Fail(rc, "load");

    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, static_cast<int*>(nullptr));
    return {};
  }

  // CheckSchema within one transaction begun by `begin`, so its reads see one state of a file that
  // another program may be creating; the transaction is ended unless `end` is false.
  OpenOutcome CheckSchemaAtOnce(bool& fresh, const char* begin, bool end = true) {
    if (int rc = Exec(begin); rc != SQLITE_OK)
      return {IsDamageCode(rc) ? OpenResult::Damaged : OpenResult::Unusable,
              fmt::format("schema: {}", sqlite3_errmsg(db))};
    OpenOutcome outcome = CheckSchema(fresh);
    if (end || outcome.result != OpenResult::Ok) Exec("COMMIT");
    return outcome;
  }

  // An empty database becomes a fresh store (`fresh`); anything else must be exactly this store's
  // schema.
  OpenOutcome CheckSchema(bool& fresh) {
    std::string appId, version;
    int rc = QueryText("PRAGMA application_id", appId);
    if (rc == SQLITE_OK) rc = QueryText("PRAGMA user_version", version);
    if (rc != SQLITE_OK)
      return {IsDamageCode(rc) ? OpenResult::Damaged : OpenResult::Unusable, sqlite3_errmsg(db)};

    std::vector<std::pair<std::string, std::string>> objects;  // (name, sql) of every schema object
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(
        db, "SELECT name, sql FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'", -1, &stmt,
        nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      auto column = [&](int i) {
        auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
        return std::string(t ? t : "");
      };
      objects.emplace_back(column(0), column(1));
      rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
      return {IsDamageCode(rc) ? OpenResult::Damaged : OpenResult::Unusable, sqlite3_errmsg(db)};

    fresh = objects.empty() && appId == "0" && version == "0";
    if (fresh) return {};
    if (appId != std::to_string(kApplicationId))
      return {OpenResult::Damaged, "foreign schema, an SQLite file of another program"};
    if (version != std::to_string(kSchemaVersion)) {
      // A newer build's store: leave it for that build.
      if (std::atoi(version.c_str()) > kSchemaVersion)
        return {OpenResult::Unusable,
                fmt::format("its schema version {} is newer than this build's", version)};
      return {OpenResult::Damaged, fmt::format("unknown schema version {}", version)};
    }
    if (objects.size() != 1 || objects[0].first != "kv" || objects[0].second != kCreateTable)
      return {OpenResult::Damaged, "foreign schema, tables other than this store's"};
    return {};
  }

  int Load() {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM kv", -1, &stmt, nullptr);
    std::vector<std::string> skipped;  // keys of values that are not what their type says
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      rc = SQLITE_OK;
      auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
      int storedAs = sqlite3_column_type(stmt, 2);
      switch (sqlite3_column_int(stmt, 1)) {
        case kInt:
          if (storedAs == SQLITE_INTEGER) {
            sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
              cache.Put(key, static_cast<int>(v));
              continue;
            }
          }
          break;
        case kFloat:
          if (storedAs == SQLITE_FLOAT) {
            cache.Put(key, static_cast<float>(sqlite3_column_double(stmt, 2)));
            continue;
          }
          if (storedAs == SQLITE_NULL) {
            cache.Put(key, std::numeric_limits<float>::quiet_NaN());
            continue;
          }
          break;
        case kString:
          if (storedAs == SQLITE_TEXT) {
            auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
            cache.Put(key, std::string(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 2))));
            continue;
          }
          break;
      }
      skipped.push_back(std::move(key));
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return rc;
    if (!skipped.empty()) {
      constexpr std::size_t kNamed = 5;
      std::string keys;
      for (std::size_t i = 0; i < std::min(skipped.size(), kNamed); ++i)
        keys += fmt::format("{}{:?}", i ? ", " : "", skipped[i]);
      if (skipped.size() > kNamed) keys += fmt::format(" and {} more", skipped.size() - kNamed);
      Log::Warning("store: ignored the unreadable value(s) of {} in {}", keys, file.string());
    }
    return SQLITE_OK;
  }

  // Runs a prepared write and makes it ready for the next one.
  static bool Run(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE;
  }

  bool WriteValue(std::string_view key, const StoreValue& value) {
    sqlite3_bind_text64(upsert, 1, TextData(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (auto* i = std::get_if<int>(&value)) {
      sqlite3_bind_int(upsert, 2, kInt);
      sqlite3_bind_int(upsert, 3, *i);
    } else if (auto* f = std::get_if<float>(&value)) {
      sqlite3_bind_int(upsert, 2, kFloat);
      sqlite3_bind_double(upsert, 3, *f);
    } else {
      auto& s = std::get<std::string>(value);
      sqlite3_bind_int(upsert, 2, kString);
      sqlite3_bind_text64(upsert, 3, TextData(s), s.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    return Run(upsert);
  }

  bool DeleteValue(std::string_view key) {
    sqlite3_bind_text64(erase, 1, TextData(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    return Run(erase);
  }

  // Called after the cache took a change of `key`.
  void Save(std::string_view key) {
    if (!db) return;
    if (!failing && unsaved.empty() && !unsavedDeleteAll) {
      const StoreValue* value = cache.Find(key);
      if (value ? WriteValue(key, *value) : DeleteValue(key)) return;
      unsaved.emplace(key);
      ReportFailure(key);
      return;
    }
    if (unsaved.find(key) == unsaved.end()) unsaved.emplace(key);
    Flush();
  }

  void SaveDeleteAll() {
    if (!db) return;
    unsaved.clear();
    unsavedDeleteAll = true;
    Flush();
  }

  // Writes every held change, oldest state first; stops at the first failure.
  void Flush() {
    if (unsavedDeleteAll) {
      if (!Run(eraseAll)) return ReportFailure("every key (delete all)");
      unsavedDeleteAll = false;
    }
    while (!unsaved.empty()) {
      auto it = unsaved.begin();
      const StoreValue* value = cache.Find(*it);
      if (!(value ? WriteValue(*it, *value) : DeleteValue(*it))) return ReportFailure(*it);
      unsaved.erase(it);
    }
    if (failing) {
      failing = false;
      Log::Info("store: writes to {} work again; the changes held in memory are saved", file.string());
    }
  }

  void ReportFailure(std::string_view what) {
    if (failing) return;
    failing = true;
    const fs::path folder = file.parent_path();
    Log::Error(
        "store: cannot write \"{}\" to {} ({}); keeping changes in memory and saving them with the next "
        "change",
        what, file.string(), DiskFull(folder) ? DiskFullReason(folder) : sqlite3_errmsg(db));
  }

  void Set(std::string_view key, StoreValue value) {
    if (const StoreValue* old = cache.Find(key); old && SameStoreValue(*old, value)) return;
    cache.Put(key, std::move(value));
    Save(key);
  }
};

SqliteStore::SqliteStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SqliteStore::~SqliteStore() = default;

std::unique_ptr<SqliteStore> SqliteStore::Open(const fs::path& directory) {
  auto impl = std::make_unique<Impl>();
  impl->file = directory / kFileName;
  auto inMemory = [&](const std::string& why) {
    Log::Error("store: {}; keeping values in memory for this run", why);
    return std::unique_ptr<SqliteStore>(new SqliteStore(std::move(impl)));
  };

  if (directory.empty())
    return inMemory("no data directory is known (neither XDG_DATA_HOME nor HOME is set)");
  if (auto why = CreateFolder(directory)) return inMemory(*why);
  std::error_code ec;
  auto type = fs::status(impl->file, ec).type();
  if (type != fs::file_type::not_found && type != fs::file_type::regular)
    return inMemory(fmt::format("cannot open {} (it is not a regular file)", impl->file.string()));
  if (auto why = UnwritableFolder(directory)) {
    if (type == fs::file_type::not_found) return inMemory(*why);
    // The store in it is read, so the run starts from what the user has; nothing can be saved.
    OpenOutcome outcome = impl->TryOpen(false);
    if (outcome.result != OpenResult::ReadOnly)
      return inMemory(fmt::format("{}, and its store cannot be read ({})", *why, outcome.reason));
    impl->readOnly = true;
    Log::Error("store: {}; read its store, keeping changes in memory for this run", *why);
    return std::unique_ptr<SqliteStore>(new SqliteStore(std::move(impl)));
  }

  OpenOutcome outcome = impl->TryOpen();
  if (outcome.result == OpenResult::Damaged) {
    fs::path aside = AsideName(impl->file);
    std::string moveError;
    if (!MoveAside(impl->file, aside, moveError))
      return inMemory(fmt::format("{} is not a usable store ({}) and cannot be moved aside ({})",
                                  impl->file.string(), outcome.reason, moveError));
    OpenOutcome fresh = impl->TryOpen();
    if (fresh.result != OpenResult::Ok)
      return inMemory(fmt::format(
          "{} is not a usable store ({}) and was moved to {}, but a fresh store cannot be opened ({})",
          impl->file.string(), outcome.reason, aside.string(), fresh.reason));
    Log::Error("store: {} is not a usable store ({}); moved it to {} and started a fresh store",
               impl->file.string(), outcome.reason, aside.string());
    outcome = fresh;
  }
  if (outcome.result == OpenResult::ReadOnly) {
    impl->readOnly = true;
    Log::Error("store: {} is read-only; read it, keeping changes in memory for this run",
               impl->file.string());
    return std::unique_ptr<SqliteStore>(new SqliteStore(std::move(impl)));
  }
  if (outcome.result == OpenResult::Unusable && DiskFull(directory))
    return inMemory(DiskFullReason(directory));
  if (outcome.result == OpenResult::Unusable)
    return inMemory(fmt::format("cannot open {} ({})", impl->file.string(), outcome.reason));
  return std::unique_ptr<SqliteStore>(new SqliteStore(std::move(impl)));
}

int SqliteStore::GetInt(std::string_view key, int fallback) { return impl_->cache.GetInt(key, fallback); }
float SqliteStore::GetFloat(std::string_view key, float fallback) {
  return impl_->cache.GetFloat(key, fallback);
}
std::string SqliteStore::GetString(std::string_view key, std::string_view fallback) {
  return impl_->cache.GetString(key, fallback);
}
void SqliteStore::SetInt(std::string_view key, int value) { impl_->Set(key, value); }
void SqliteStore::SetFloat(std::string_view key, float value) { impl_->Set(key, value); }
void SqliteStore::SetString(std::string_view key, std::string_view value) {
  impl_->Set(key, std::string(value));
}
bool SqliteStore::HasKey(std::string_view key) { return impl_->cache.HasKey(key); }
std::optional<StoreType> SqliteStore::TypeOf(std::string_view key) { return impl_->cache.TypeOf(key); }

void SqliteStore::DeleteKey(std::string_view key) {
  if (!impl_->cache.HasKey(key)) return;
  impl_->cache.DeleteKey(key);
  impl_->Save(key);
}

void SqliteStore::DeleteAll() {
  impl_->cache.DeleteAll();
  impl_->SaveDeleteAll();
}

bool SqliteStore::IsPersistent() const { return impl_->db != nullptr; }
bool SqliteStore::IsReadOnly() const { return impl_->readOnly; }
const fs::path& SqliteStore::FilePath() const { return impl_->file; }

}  // namespace rt
