#pragma once
// The log of one run of the program: printed to stderr as the default sink does ("[level] text"),
// and kept so that scripts can expect lines. While held, lines are kept back instead of printed, so
// that a failing step (a scene load, a screenshot) can fold its error into one line of its own.

#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

namespace rt {

class RunLog {
 public:
  using Line = std::pair<LogLevel, std::string>;

  RunLog();  // becomes the log's sink until destroyed
  ~RunLog();
  RunLog(const RunLog&) = delete;
  RunLog& operator=(const RunLog&) = delete;

  bool Has(std::string_view fragment);                         // some line so far contains it
  std::size_t ErrorCount();                                    // error lines so far
  std::vector<std::string> ErrorLinesFrom(std::size_t first);  // the error lines from the first-th on
  void Hold();
  // Ends holding; returns the held lines and prints them unless `print` is false.
  std::vector<Line> Release(bool print);
  // The first error line among `lines`, or `fallback`.
  static std::string FirstError(const std::vector<Line>& lines, std::string fallback);
  static void Print(LogLevel level, std::string_view text);

 private:
  void Write(LogLevel level, std::string_view text);  // from any thread

  Log::Sink previous_;
  std::mutex mutex_;
  std::vector<std::string> lines_;
  std::vector<std::string> errorLines_;
  bool holding_ = false;
  std::vector<Line> held_;
};

}  // namespace rt
