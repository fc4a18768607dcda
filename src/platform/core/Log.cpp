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
  std::lock_guard lock(SinkMutex());
  if (auto& sink = CurrentSink()) {
    sink(level, message);
    return;
  }
  std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level).data(), static_cast<int>(message.size()),
               message.data());
}

}  // namespace rt
