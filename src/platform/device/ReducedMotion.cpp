/*
 * Answers from the installed source if there is one, and otherwise reads and parses the GTK
 * settings file anew on each call.
 */
#include "platform/device/ReducedMotion.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/ProcessStatics.h"

namespace rt::Device {

namespace {

std::function<bool()> source;
const StaticReset resetSource([] { source = nullptr; });

std::string Trim(std::string_view s) {
  // '\r' is trimmed too, so files with CRLF line ends parse alike.
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return std::string(s.substr(first, last - first + 1));
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

bool DesktopFile() {
  std::string dir;
  // An environment variable that is set but empty counts as unset.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
    dir = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home)
    dir = std::string(home) + "/.config";
  else
    return false;
  std::ifstream in(dir + "/gtk-3.0/settings.ini");
  if (!in) return false;
  std::stringstream text;
  text << in.rdbuf();
  return GtkSettingsDisableAnimations(text.str());
}

}  // namespace

bool SystemReducedMotion() { return source ? source() : DesktopFile(); }

void SetReducedMotionSource(std::function<bool()> s) { source = std::move(s); }

bool GtkSettingsDisableAnimations(std::string_view ini) {
  std::size_t start = 0;
  // A last line without '\n' ends at size(), which moves start to size() + 1 and stops the loop.
  while (start <= ini.size()) {
    std::size_t end = ini.find('\n', start);
    if (end == std::string_view::npos) end = ini.size();
    const std::string_view line = ini.substr(start, end - start);
    start = end + 1;
    const auto eq = line.find('=');
    // The whole trimmed key must match, so a line commented out with '#' is passed over.
    if (eq == std::string_view::npos || Trim(line.substr(0, eq)) != "gtk-enable-animations") continue;
    const std::string value = Lower(Trim(line.substr(eq + 1)));
    // The first line that turns animations off decides. "gtk-enable-animations = False" gives
    // "false" and returns true, whereas a "true" value just lets the scan go on.
    if (value == "false" || value == "0") return true;
  }
  return false;
}

}  // namespace rt::Device
