#pragma once
// The app's key-value store: one SQLite file, `store.db` in the data directory.
//
// Durability: the file is in WAL mode with synchronous=NORMAL, and every change is its own
// committed transaction (autocommit, statements prepared once). A commit has reached the
// operating system when the call returns, so a process killed right after a write loses nothing
// it wrote; only a power cut can lose the last few commits, and the file still opens consistent
// then. synchronous=FULL would add an fsync per change (milliseconds on flash) for the power-cut
// case only.
//
// Reads are served from a copy loaded at open; writes go to the copy and then the file. Writing
// the value a key already holds does not touch the file.
//
// Nothing here crashes or throws; each failure is one error line, prefixed "store:":
// - A file that is not a database (any non-empty file without SQLite's header, however short),
//   fails SQLite's full integrity check (indexes included) or holds anything but this store's
//   schema is renamed aside (never deleted; its -wal, -shm and -journal go with it) to
//   `store.db.damaged-<UTC date>-<time>`, the line says where, and a fresh store takes its place.
// - A location that cannot be used (the directory cannot be created or written: the line names
//   the folder and what to do; `store.db` is a
//   directory, the file cannot be opened or is locked by another process): the store carries on in
//   memory for this run and leaves the file as it is. IsPersistent() tells which.
// - A store that can be read but not written (the file or its folder is read-only): its values are
//   loaded and changes stay in memory for this run; one line says so. IsReadOnly() tells.
// - Two programs creating the same fresh store at once: one creates it, the other finds it made;
//   neither takes the other's half-made file for a foreign one. (The program keeps a second
//   instance off a data folder altogether: FolderLock.h.)
// - A write that fails later (disk full, file made read-only, locked): the value is kept in memory
//   and retried with every later write; one error line when writes start failing and one
//   information line when they work again.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/store/KeyValueStore.h"

namespace rt {

// $XDG_DATA_HOME/illusions when XDG_DATA_HOME is an absolute path, else $HOME/.local/share/illusions
// (the account's home from the password database when HOME is unset). Empty when no home is known.
std::filesystem::path DefaultDataDirectory();

class SqliteStore final : public KeyValueStore {
 public:
  static constexpr std::string_view kFileName = "store.db";

  // Opens or creates `directory`/store.db, creating the directory. Never null: on failure the
  // store works in memory for this run (see above).
  static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& directory);
  ~SqliteStore() override;

  int GetInt(std::string_view key, int fallback = 0) override;
  float GetFloat(std::string_view key, float fallback = 0) override;
  std::string GetString(std::string_view key, std::string_view fallback = "") override;
  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) override;
  std::optional<StoreType> TypeOf(std::string_view key) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;

  bool IsPersistent() const;                      // false when this run keeps its values in memory only
  bool IsReadOnly() const;                        // the file's values were loaded, changes are not kept
  const std::filesystem::path& FilePath() const;  // `directory`/store.db, whether or not it is in use

 private:
  struct Impl;
  explicit SqliteStore(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace rt
