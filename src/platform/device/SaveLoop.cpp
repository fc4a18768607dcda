/*
 * Turns a save request into a job that the caller polls. SaveLoop passes the request to the
 * installed saver, or records it and returns a job that has already failed. The desktop path finds
 * this program's own executable, picks a free file name in the pictures folder and starts the
 * exporter as a child process. Failures before the child runs come back as a DoneJob, later ones
 * through ChildJob, so callers handle a single interface.
 */
#include "platform/device/SaveLoop.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessStatics.h"

extern char** environ;

namespace fs = std::filesystem;

namespace rt {

namespace {

struct SaveState {
  Device::LoopSaver saver;
  std::vector<std::string> recorded;
};

SaveState& State() {
  static SaveState state;
  return state;
}

const StaticReset reset_([] { State() = {}; });

// A job whose outcome is known at creation; every poll gives the same result.
class DoneJob final : public Device::LoopJob {
 public:
  explicit DoneJob(Device::LoopResult result) : result_(std::move(result)) {}
  std::optional<Device::LoopResult> Poll() override { return result_; }

 private:
  Device::LoopResult result_;
};

// The exporter running as a child process, reaped by polling (no thread, no signal handler).
class ChildJob final : public Device::LoopJob {
 public:
  ChildJob(pid_t pid, fs::path file) : pid_(pid), file_(std::move(file)) {}
  // Destroying the job before a result was polled blocks until the exporter exits.
  ~ChildJob() override {
    if (!result_) waitpid(pid_, nullptr, 0);  // leave no zombie behind
  }
  std::optional<Device::LoopResult> Poll() override {
    // Once reaped, the pid no longer belongs to this child, so the stored result is returned and
    // waitpid is not called again.
    if (result_) return result_;
    int status = 0;
    // WNOHANG makes waitpid return 0 while the child runs, which keeps the poll from stalling a
    // frame.
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == 0) return std::nullopt;
    // Only a normal exit with status 0 counts as saved; a signal, another status or a waitpid
    // error all give the failed result.
    if (done == pid_ && WIFEXITED(status) && WEXITSTATUS(status) == 0)
      result_ = Device::LoopResult{true, file_.string()};
    else
      result_ = Device::LoopResult{false, fmt::format("the export of {} failed", file_.filename().string())};
    return result_;
  }

 private:
  pid_t pid_;
  fs::path file_;
  std::optional<Device::LoopResult> result_;
};

// The user's pictures folder: XDG_PICTURES_DIR from the environment or from the user's
// user-dirs.dirs (XDG_PICTURES_DIR="$HOME/Pictures"), else ~/Pictures; empty without a home.
fs::path PicturesFolder() {
  if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && *xdg && fs::path(xdg).is_absolute())
    return xdg;
  const char* home = std::getenv("HOME");
  if (!home || !*home) return {};
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const fs::path dirs =
      (config && *config ? fs::path(config) : fs::path(home) / ".config") / "user-dirs.dirs";
  std::ifstream in(dirs);
  const std::string key = "XDG_PICTURES_DIR=\"";
  for (std::string line; std::getline(in, line);) {
    // The length test keeps the key's opening quote from being taken for the closing one when
    // nothing follows it.
    if (!line.starts_with(key) || line.size() < key.size() + 1 || line.back() != '"') continue;
    std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    // substr(5) drops "$HOME" but keeps the slash: with HOME=/home/user, "$HOME/Pictures" becomes
    // "/home/user/Pictures".
    if (value.starts_with("$HOME/")) value = std::string(home) + value.substr(5);
    // A relative value is passed over and the search goes on, ending at the default below.
    if (fs::path(value).is_absolute()) return value;
  }
  return fs::path(home) / "Pictures";
}

}  // namespace

std::string Device::LoopFileStem(const std::string& title) {
  std::string stem;
  for (char c : title) {
    const auto u = static_cast<unsigned char>(c);
    // Bytes from 0x80 up pass unchanged, so UTF-8 text survives. Separators become '_' before the
    // leading characters are stripped: "..a/b" ends as "a_b".
    stem.push_back(u < 0x20 || u == 0x7f || c == '/' || c == '\\' ? '_' : c);
  }
  while (!stem.empty() && (stem[0] == '.' || stem[0] == '-' || stem[0] == ' ')) stem.erase(0, 1);
  // The limit counts bytes. If a three-byte character starts at byte 79, byte 80 is a continuation
  // byte, so cut steps back to 79 and the whole character is dropped.
  if (stem.size() > 80) {
    std::size_t cut = 80;
    while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80) --cut;  // whole characters
    stem.resize(cut);
  }
  return stem.empty() ? "loop" : stem;
}

std::unique_ptr<Device::LoopJob> Device::SaveLoop(const std::string& illusion, const std::string& title) {
  SaveState& state = State();
  if (!state.saver) {
    state.recorded.push_back(illusion);
    return std::make_unique<DoneJob>(LoopResult{false, "this run does not save files"});
  }
  LoopSaver saver = state.saver;  // a copy: a saver that replaces itself keeps running
  std::unique_ptr<LoopJob> job = saver(illusion, title);
  // A saver may return null; the substitute job keeps the promise that callers get a job.
  return job ? std::move(job) : std::make_unique<DoneJob>(LoopResult{false, "the loop could not be saved"});
}

Device::LoopSaver Device::SetLoopSaver(LoopSaver saver) {
  std::swap(State().saver, saver);
  return saver;
}

std::vector<std::string> Device::RecordedLoops() { return State().recorded; }

std::unique_ptr<Device::LoopJob> Device::SpawnLoopExport(const std::string& illusion,
                                                         const std::string& title) {
  std::error_code ec;
  // The link names the running executable whatever the working directory or argv[0].
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) {
    Log::Error("SaveLoop: this program cannot find itself ({})", ec.message());
    return std::make_unique<DoneJob>(LoopResult{false, "the exporter cannot be started"});
  }
  return SpawnExporter(self.string(), illusion, title);
}

std::unique_ptr<Device::LoopJob> Device::SpawnExporter(const std::string& program,
                                                       const std::string& illusion,
                                                       const std::string& title) {
  const fs::path folder = PicturesFolder();
  std::error_code ec;
  // The error from create_directories is not consulted; is_directory decides, so a folder that
  // already exists passes.
  if (folder.empty() || (fs::create_directories(folder, ec), !fs::is_directory(folder, ec))) {
    Log::Error("SaveLoop: no pictures folder to save into ({})",
               folder.empty() ? "HOME is not set" : folder.string());
    return std::make_unique<DoneJob>(LoopResult{false, "there is no pictures folder"});
  }
  const std::string stem = LoopFileStem(title);
  fs::path file = folder / (stem + ".webp");
  // With "Wave.webp" and "Wave (2).webp" present, the result is "Wave (3).webp".
  for (int n = 2; fs::exists(file, ec) && n < 1000; ++n) file = folder / fmt::format("{} ({}).webp", stem, n);
  std::vector<std::string> args{program,       "--export", illusion,
                                file.string(), "--assets", Assets::Dir().string()};
  // argv points into the strings of args, so args must not change or go away before posix_spawn
  // returns.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (const int error = posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
      error != 0) {
    Log::Error("SaveLoop: the exporter cannot be started ({})", std::strerror(error));
    return std::make_unique<DoneJob>(LoopResult{false, "the exporter cannot be started"});
  }
  // From here the job owns the pid and is the one that reaps it.
  return std::make_unique<ChildJob>(pid, file);
}

}  // namespace rt
