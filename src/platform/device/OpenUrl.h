#pragma once
// Opening an address with the device (the store page, the privacy policy).
//
// OpenUrl checks the address and hands it to the installed handler. With no handler installed
// (the default, and the state after a process-statics reset) nothing is started: the address is
// recorded, so tests and headless runs can see what would have opened. The window app installs
// SpawnXdgOpen. Main thread only.
//
// Refused with an error line (and false), before any handler sees them:
// - no scheme: the address must start with a letter, then letters, digits, '+', '-' or '.', then ':'
//   ("market://search?q=pub:Name", "https://example.org"); this also refuses a leading '-', which a
//   launcher would read as an option;
// - control characters (line breaks, NUL...).

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt::Device {

// Hands a checked address to the desktop; returns false (after logging why) when it could not.
using UrlHandler = std::function<bool(const std::string& url)>;

bool OpenUrl(std::string_view url);  // true when the address was accepted and handed over

UrlHandler SetUrlHandler(UrlHandler handler);  // empty = record only; returns the previous handler
std::vector<std::string> RecordedUrls();       // accepted while no handler was installed, oldest first

// The desktop handler: starts `xdg-open URL` with posix_spawnp (no shell; the address is its one
// argument) and returns at once. A desktop opens web, mail and file addresses (http, https,
// mailto, file); any other scheme (an app store's market:) is refused with an information line and
// false, so the caller can try its web form. A failure to start is an error line and false; a
// non-zero exit status of xdg-open is reported later as an error line, from the thread that reaps
// it.
bool SpawnXdgOpen(const std::string& url);

// The web page an app-store address stands for, for a device that cannot open the store's own
// scheme: "market://details?id=ID" is the store's page of that app, "market://search?q=Q" its
// search (the store's https pages take the same query). None for any other address.
std::optional<std::string> WebFormOf(std::string_view url);

}  // namespace rt::Device
