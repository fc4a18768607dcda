#include "platform/core/Log.h"

#include <cstdio>
#include <mutex>

namespace rt {

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

std::string OneLine(std::string_view text) {
  if (text.find_first_of("\r\n") == std::string_view::npos) return std::string(text);
  auto isBreak = [](char c) { return c == '\n' || c == '\r'; };
  auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    if (!isBreak(text[i])) {
      out += text[i++];
      continue;
    }
    while (!out.empty() && isBlank(out.back())) out.pop_back();
    while (i < text.size() && (isBreak(text[i]) || isBlank(text[i]))) ++i;
    if (!out.empty() && i < text.size()) out += " / ";
  }
  return out;
}

namespace {
// The sink may be called from the ad SDK's worker thread, so writes are serialised.
std::mutex& SinkMutex() {
  static std::mutex m;
  return m;
}
Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}
}  // namespace

Log::Sink Log::SetSink(Sink sink) {
  std::lock_guard lock(SinkMutex());
  std::swap(CurrentSink(), sink);
  return sink;
}

void Log::Write(LogLevel level, std::string_view message) {
  const std::string line = OneLine(message);
  std::lock_guard lock(SinkMutex());
  if (auto& sink = CurrentSink()) {
    sink(level, line);
    return;
  }
  std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level).data(), static_cast<int>(line.size()), line.data());
}

}  // namespace rt
