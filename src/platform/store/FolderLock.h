#pragma once
// One program per data folder: an exclusive lock on `<folder>/illusions.lock`, held while the
// object lives. Two programs on one store would each serve reads from the copy they loaded and
// overwrite each other's changes; the second one is refused instead. The lock is the kernel's
// (flock), so a killed program leaves none behind.

#include <filesystem>
#include <string_view>

namespace rt {

class FolderLock {
 public:
  static constexpr std::string_view kFileName = "illusions.lock";

  enum class State {
    None,         // nothing acquired yet
    Held,         // this process holds the folder
    HeldByOther,  // another process holds it
    NotPossible,  // no lock file can be made or opened there (a folder that cannot be used or written,
                  // which the store then reports): nothing of the folder is written by this process
  };

  FolderLock() = default;
  // Creates the folder when missing and takes its lock without waiting.
  static FolderLock Acquire(const std::filesystem::path& folder);
  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

  State GetState() const { return state_; }

 private:
  int fd_ = -1;
  State state_ = State::None;
};

}  // namespace rt
