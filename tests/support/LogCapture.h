#pragma once
// Captures the platform log for one test. Lines a case provokes are asserted with Take(); any
// error line left untaken when the capture ends fails the test.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace test {

class LogCapture {
 public:
  struct Line {
    rt::LogLevel level;
    std::string text;
  };

  LogCapture() {
    previous_ = rt::Log::SetSink([this](rt::LogLevel level, std::string_view text) {
      lines_.push_back({level, std::string(text)});
    });
  }
  ~LogCapture() {
    rt::Log::SetSink(std::move(previous_));
    for (auto& l : lines_)
      if (l.level == rt::LogLevel::Error) ADD_FAILURE() << "unexpected error line: " << l.text;
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Removes the first line of that level containing `fragment`; false when there is none.
  bool Take(rt::LogLevel level, const std::string& fragment) {
    for (auto it = lines_.begin(); it != lines_.end(); ++it)
      if (it->level == level && it->text.find(fragment) != std::string::npos) {
        lines_.erase(it);
        return true;
      }
    return false;
  }
  bool TakeError(const std::string& fragment) { return Take(rt::LogLevel::Error, fragment); }
  bool TakeWarning(const std::string& fragment) { return Take(rt::LogLevel::Warning, fragment); }
  int Count(rt::LogLevel level) const {
    int n = 0;
    for (auto& l : lines_) n += l.level == level;
    return n;
  }
  const std::vector<Line>& Lines() const { return lines_; }
  void Clear() { lines_.clear(); }

 private:
  rt::Log::Sink previous_;
  std::vector<Line> lines_;
};

}  // namespace test
