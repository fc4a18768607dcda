/*
 * Screens an address, then either passes it to the installed handler or records it when there is
 * none. SpawnXdgOpen is a handler of that kind: it narrows the accepted schemes to the desktop's
 * four and starts a child process that a detached thread reaps. The handler and the record live
 * together in one function-local state, which the static reset empties. WebFormOf stands apart
 * from that path and only rewrites text.
 */
#include "platform/device/OpenUrl.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstring>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/ProcessStatics.h"

extern char** environ;

namespace rt {

namespace {

struct UrlState {
  Device::UrlHandler handler;
  std::vector<std::string> recorded;
};

UrlState& State() {
  static UrlState state;
  return state;
}

// Clears the handler along with the record, so recording is the mode again after a reset.
const StaticReset reset_([] { State() = {}; });

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// Why the address cannot be opened, or nullptr when it can.
const char* Refusal(std::string_view url) {
  constexpr const char* kNoScheme = "it does not start with a scheme such as \"https:\"";
  // The whole address is scanned before the scheme is looked at, so a line break far behind a
  // valid "https:" still refuses it.
  for (char c : url)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "it contains a control character";
  if (url.empty() || !IsAsciiLetter(url[0])) return kNoScheme;
  for (char c : url) {
    // Reaching ':' with only scheme characters before it is the sole way to pass: "a/b:c" stops at
    // '/', and "abc" runs off the end.
    if (c == ':') return nullptr;
    if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '+' && c != '-' && c != '.') return kNoScheme;
  }
  return kNoScheme;
}

// Control characters are shown escaped so the log line stays one line.
std::string Printable(std::string_view url) {
  std::string out;
  for (char c : url) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
      out += fmt::format("\\x{:02x}", static_cast<unsigned char>(c));
    else
      out.push_back(c);
  }
  return out;
}

}  // namespace

bool Device::OpenUrl(std::string_view url) {
  if (const char* why = Refusal(url)) {
    Log::Error("OpenUrl: \"{}\" was not opened: {}", Printable(url), why);
    return false;
  }
  auto& state = State();
  std::string address(url);
  if (!state.handler) {
    // Recording counts as success, so callers see the same result as with a handler that accepted
    // the address.
    state.recorded.push_back(std::move(address));
    return true;
  }
  // A copy, so a handler that replaces itself does not destroy the function it is running in.
  UrlHandler handler = state.handler;
  return handler(address);
}

Device::UrlHandler Device::SetUrlHandler(UrlHandler handler) {
  // After the swap the parameter holds the old handler, which lets a caller put it back later.
  std::swap(State().handler, handler);
  return handler;
}

std::vector<std::string> Device::RecordedUrls() { return State().recorded; }

bool Device::SpawnXdgOpen(const std::string& url) {
  // Without a ':' the whole text becomes the scheme and is refused below.
  const std::string scheme = url.substr(0, url.find(':'));
  std::string lower;
  for (char c : scheme) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  if (lower != "http" && lower != "https" && lower != "mailto" && lower != "file") {
    Log::Info("OpenUrl: the desktop opens no \"{}:\" addresses (\"{}\")", lower, Printable(url));
    return false;
  }
  std::string program = "xdg-open";
  // argv needs writable char pointers, so both strings are copied into locals that last until the
  // spawn returns.
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number itself rather than setting errno, hence strerror(error)
  // below.
  const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) {
    Log::Error("OpenUrl: could not start xdg-open for \"{}\": {}", url, std::strerror(error));
    return false;
  }
  // Reaped on its own thread so the frame loop never waits for the desktop's handler.
  std::thread([pid, url] {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
    if (WIFEXITED(status))
      Log::Error("OpenUrl: xdg-open failed for \"{}\" (exit status {})", url, WEXITSTATUS(status));
    else
      Log::Error("OpenUrl: xdg-open for \"{}\" ended abnormally", url);
  }).detach();
  return true;
}

std::optional<std::string> Device::WebFormOf(std::string_view url) {
  constexpr std::string_view kMarket = "market://";
  constexpr std::string_view kStore = "https://play.google.com/store/";
  // The match is case-sensitive. "details?id=a" becomes "apps/details?id=a" under the store's
  // base, while "search?q=b" is appended unchanged.
  if (!url.starts_with(kMarket)) return std::nullopt;
  const std::string_view rest = url.substr(kMarket.size());
  if (rest.starts_with("details?")) return std::string(kStore) + "apps/" + std::string(rest);
  if (rest.starts_with("search?")) return std::string(kStore) + std::string(rest);
  return std::nullopt;
}

}  // namespace rt
