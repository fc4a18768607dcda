#pragma once
// The platform log: three levels, one line per message. The app writes to stderr; tests install a
// sink that captures lines so unexpected errors fail the test. Line breaks inside a message (as
// SQLite's and the JSON parser's reasons may hold) are folded, so a message stays one line.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace rt {

enum class LogLevel { Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);  // "info", "warning", "error"

// `text` on one line: each run of line breaks, with the blanks around it, becomes " / ".
std::string OneLine(std::string_view text);

namespace Log {

using Sink = std::function<void(LogLevel, std::string_view message)>;

// Replaces the destination of log lines; an empty sink restores stderr. Returns the previous sink.
Sink SetSink(Sink sink);

void Write(LogLevel level, std::string_view message);

inline void Info(std::string_view message) { Write(LogLevel::Info, message); }
inline void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
inline void Error(std::string_view message) { Write(LogLevel::Error, message); }

template <class... Args>
void Info(fmt::format_string<Args...> f, Args&&... args) {
  Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void Warning(fmt::format_string<Args...> f, Args&&... args) {
  Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void Error(fmt::format_string<Args...> f, Args&&... args) {
  Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
}

}  // namespace Log
}  // namespace rt
