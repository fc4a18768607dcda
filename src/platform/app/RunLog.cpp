#include "platform/app/RunLog.h"

#include <fmt/format.h>

namespace rt {

RunLog::RunLog() {
  previous_ = Log::SetSink([this](LogLevel level, std::string_view text) { Write(level, text); });
}

RunLog::~RunLog() { Log::SetSink(std::move(previous_)); }

bool RunLog::Has(std::string_view fragment) {
  std::lock_guard lock(mutex_);
  for (auto& line : lines_)
    if (line.find(fragment) != std::string::npos) return true;
  return false;
}

std::size_t RunLog::ErrorCount() {
  std::lock_guard lock(mutex_);
  return errorLines_.size();
}

std::vector<std::string> RunLog::ErrorLinesFrom(std::size_t first) {
  std::lock_guard lock(mutex_);
  if (first >= errorLines_.size()) return {};
  return {errorLines_.begin() + static_cast<std::ptrdiff_t>(first), errorLines_.end()};
}

void RunLog::Hold() {
  std::lock_guard lock(mutex_);
  holding_ = true;
}

std::vector<RunLog::Line> RunLog::Release(bool print) {
  std::lock_guard lock(mutex_);
  holding_ = false;
  if (print)
    for (auto& [level, text] : held_) Print(level, text);
  return std::exchange(held_, {});
}

std::string RunLog::FirstError(const std::vector<Line>& lines, std::string fallback) {
  for (auto& [level, text] : lines)
    if (level == LogLevel::Error) return text;
  return fallback;
}

void RunLog::Print(LogLevel level, std::string_view text) {
  fmt::print(stderr, "[{}] {}\n", LogLevelName(level), text);
}

void RunLog::Write(LogLevel level, std::string_view text) {
  std::lock_guard lock(mutex_);
  lines_.emplace_back(text);
  if (level == LogLevel::Error) errorLines_.emplace_back(text);
  if (holding_)
    held_.emplace_back(level, std::string(text));
  else
    Print(level, text);
}

}  // namespace rt
