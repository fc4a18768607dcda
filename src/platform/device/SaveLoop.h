#pragma once
// Saving an illusion's loop as an animation the user can share (the play screen's share button).
//
// SaveLoop hands the request to the installed saver, which starts the work and returns at once; the
// caller polls the job once a frame until it has a result. With no saver installed (the default,
// and the state after a process-statics reset) nothing is started: the request is recorded, so
// tests and headless runs can see it, and the job reports at its first poll that the loop was not
// saved. The window app installs SpawnLoopExport. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt::Device {

struct LoopResult {
  bool saved = false;
  std::string where;  // the file written when saved, else why not
};

class LoopJob {
 public:
  virtual ~LoopJob() = default;
  // The result once the work is over; none while it runs.
  virtual std::optional<LoopResult> Poll() = 0;
};

// `illusion`: its id or object name for the exporter; `title`: the name the file is given.
using LoopSaver =
    std::function<std::unique_ptr<LoopJob>(const std::string& illusion, const std::string& title)>;

std::unique_ptr<LoopJob> SaveLoop(const std::string& illusion, const std::string& title);  // never null
LoopSaver SetLoopSaver(LoopSaver saver);   // empty = record only; returns the previous saver
std::vector<std::string> RecordedLoops();  // the illusions asked for while none was installed

// The desktop's saver: runs this program again as `illusions --export ILLUSION FILE` (posix_spawn,
// no shell, each value one argument), FILE being "<title>.webp" in the user's pictures folder
// ($XDG_PICTURES_DIR, else ~/Pictures, made when missing), with " (2)", " (3)"... before the
// extension when the name is taken; the title loses the characters a file name cannot hold.
std::unique_ptr<LoopJob> SpawnLoopExport(const std::string& illusion, const std::string& title);
// The same with `program` as the exporter (tests run the program they built).
std::unique_ptr<LoopJob> SpawnExporter(const std::string& program, const std::string& illusion,
                                       const std::string& title);

// The file name a title becomes: '/', control characters and a leading '.' or '-' replaced, at
// most 80 bytes (whole UTF-8 characters), "loop" when nothing is left.
std::string LoopFileStem(const std::string& title);

}  // namespace rt::Device
