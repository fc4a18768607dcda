/*
 * Turns a JSON ads profile into an AdsProfile and holds the one in use. LoadAdsProfile parses a
 * file while watching for duplicate keys, then passes the tree to ParseAdsProfile, which fills a
 * default profile through ReadNetwork, ReadKind and ReadNumber. Each reader gets the JSON pointer
 * of its value, and the first problem leaves them all as a ProfileError that ParseAdsProfile turns
 * into error text. SetAdsProfile stores a profile separately from parsing, so a failed load leaves
 * the current one in place.
 */
#include "platform/ads_sim/AdsProfile.h"

#include <fstream>
#include <initializer_list>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/ProcessStatics.h"

namespace rt::adsim {
namespace {

using nlohmann::json;

// Thrown by Fail and caught in ParseAdsProfile, so the Read functions and RequireObject must run
// beneath it.
struct ProfileError {
  std::string text;
};

[[noreturn]] void Fail(const std::string& pointer, std::string_view what) {
  throw ProfileError{pointer + ": " + std::string(what)};
}

// A key as a JSON pointer token ("~" and "/" escaped), with control characters written as JSON
// escapes so that an error stays one printable line.
std::string PointerToken(std::string_view key) {
  std::string token;
  for (const char c : key) {
    if (c == '~')
      token += "~0";
    else if (c == '/')
      token += "~1";
    else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
      token += fmt::format("\\u{:04x}", static_cast<unsigned char>(c));
    else
      token += c;
  }
  return token;
}

void RequireObject(const json& j, const std::string& pointer,
                   std::initializer_list<std::string_view> fields) {
  // The root's pointer is the empty string, which would leave a message with nothing before its
  // colon, so it is reported as "/".
  if (!j.is_object()) Fail(pointer.empty() ? "/" : pointer, "must be an object");
  for (const auto& [key, value] : j.items()) {
    bool known = false;
    for (std::string_view f : fields) known = known || key == f;
    if (!known) Fail(pointer + "/" + PointerToken(key), "unknown field");
  }
}

// Returns the number as a float within lowest to highest; lowestOpen excludes lowest itself. The
// comparison is made on the double, so a value just above highest is refused before rounding could
// bring it back to the bound. For "seconds", 1e-50 is above 0 as a double but becomes 0 as a
// float, and is refused.
float ReadNumber(const json& j, const std::string& pointer, float lowest, float highest, bool lowestOpen) {
  if (!j.is_number()) Fail(pointer, "must be a number");
  const double v = j.get<double>();
  // The bounds hold for the stored float too: a tiny positive value must not round to an open bound.
  if (!(v >= lowest) || v > highest || (lowestOpen && static_cast<float>(v) == lowest)) {
    // A highest of 1e9 stands for no real upper limit, so the message then names only the bound
    // that was broken: -1 for "loadSeconds" gives the "at least" text, while 1.5 for "fill" gives
    // the "between" text.
    if (highest < 1e9) Fail(pointer, fmt::format("must be between {} and {}", lowest, highest));
    Fail(pointer, v > highest ? fmt::format("must be at most {:.0f}", highest)
                              : fmt::format("must be {} {}", lowestOpen ? "above" : "at least", lowest));
  }
  return static_cast<float>(v);
}

// Overwrites only the fields that are present, so the others keep the values kind came with. The
// contains checks are also required by the library: operator[] on a const json must not be given a
// missing key.
void ReadKind(const json& j, const std::string& pointer, AdKindProfile& kind) {
  RequireObject(j, pointer, {"fill", "loadSeconds", "showFailure", "viewer", "seconds"});
  constexpr float kNoLimit = 1e9f;
  if (j.contains("fill")) kind.fill = ReadNumber(j["fill"], pointer + "/fill", 0, 1, false);
  if (j.contains("loadSeconds"))
    kind.loadSeconds = ReadNumber(j["loadSeconds"], pointer + "/loadSeconds", 0, kNoLimit, false);
  if (j.contains("showFailure"))
    kind.showFailure = ReadNumber(j["showFailure"], pointer + "/showFailure", 0, 1, false);
  if (j.contains("seconds")) kind.seconds = ReadNumber(j["seconds"], pointer + "/seconds", 0, kNoLimit, true);
  if (j.contains("viewer")) {
    const json& v = j["viewer"];
    const std::string p = pointer + "/viewer";
    if (!v.is_string()) Fail(p, "must be \"watch\", \"skip\" or \"user\"");
    const std::string s = v.get<std::string>();
    if (s == "watch")
      kind.viewer = Viewer::Watch;
    else if (s == "skip")
      kind.viewer = Viewer::Skip;
    else if (s == "user")
      kind.viewer = Viewer::User;
    else
      Fail(p, "must be \"watch\", \"skip\" or \"user\"");
  }
}

// Only the secondary network may have "initializes" and "initSeconds". For the primary one
// RequireObject has already refused them as unknown, so the two checks below find nothing there.
void ReadNetwork(const json& j, const std::string& pointer, NetworkProfile& network, bool secondary) {
  if (secondary)
    RequireObject(j, pointer, {"initializes", "initSeconds", "banner", "interstitial", "rewarded"});
  else
    RequireObject(j, pointer, {"banner", "interstitial", "rewarded"});
  if (j.contains("initializes")) {
    if (!j["initializes"].is_boolean()) Fail(pointer + "/initializes", "must be true or false");
    network.initializes = j["initializes"].get<bool>();
  }
  if (j.contains("initSeconds"))
    network.initSeconds = ReadNumber(j["initSeconds"], pointer + "/initSeconds", 0, 1e9f, false);
  if (j.contains("banner")) ReadKind(j["banner"], pointer + "/banner", network.banner);
  if (j.contains("interstitial"))
    ReadKind(j["interstitial"], pointer + "/interstitial", network.interstitial);
  if (j.contains("rewarded")) ReadKind(j["rewarded"], pointer + "/rewarded", network.rewarded);
}

// A function-local static is constructed on first use, so it does not depend on the order in which
// source files initialise their globals.
std::optional<AdsProfile>& SetProfile() {
  static std::optional<AdsProfile> profile;
  return profile;
}
const StaticReset reset_([] { SetProfile() = std::nullopt; });

}  // namespace

std::optional<AdsProfile> ParseAdsProfile(const json& j, std::string& error) {
  try {
    // Starts with the built-in defaults, so an empty object is a valid profile. On an error this
    // half-filled copy is dropped and the caller gets nullopt.
    AdsProfile profile;
    RequireObject(j, "", {"primary", "secondary"});
    if (j.contains("primary")) ReadNetwork(j["primary"], "/primary", profile.primary, false);
    if (j.contains("secondary")) ReadNetwork(j["secondary"], "/secondary", profile.secondary, true);
    return profile;
  } catch (const ProfileError& e) {
    error = e.text;
    return std::nullopt;
  }
}

std::optional<AdsProfile> LoadAdsProfile(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = file.string() + ": cannot be read";
    return std::nullopt;
  }
  json j;
  // The first of two values of one key would be lost without a word: refused, as scene files do.
  struct Level {
    // One open object or array: its own pointer, and the position within it, which is index for an
    // array and key for an object. The keys set holds the names already met in this object.
    std::string pointer;
    bool isArray;
    std::size_t index = 0;
    std::string key;
    std::set<std::string> keys;
  };
  std::vector<Level> levels;
  std::string duplicate;  // where the first one is
  // Follows the parse events to know the pointer of the value being read. This has to happen
  // during parsing, because the finished tree keeps one value per key and shows no trace of a
  // second.
  auto callback = [&](int, json::parse_event_t event, json& parsed) {
    using E = json::parse_event_t;
    auto here = [&] {
      if (levels.empty()) return std::string();
      const Level& l = levels.back();
      return l.pointer + "/" + (l.isArray ? std::to_string(l.index) : PointerToken(l.key));
    };
    auto done = [&] {
      if (!levels.empty() && levels.back().isArray) ++levels.back().index;
    };
    if (event == E::object_start || event == E::array_start) {
      // here() runs before the push, so it gives the new container's place in its parent. In
      // {"primary":{"banner":{"fill":1,"fill":0}}} the levels get "", "/primary" and
      // "/primary/banner", and the second "fill" is reported as /primary/banner/fill.
      levels.push_back({here(), event == E::array_start});
    } else if (event == E::object_end || event == E::array_end) {
      // The pop comes first so that done() advances the index of the enclosing array, in which the
      // closed container was one element.
      levels.pop_back();
      done();
    } else if (event == E::key) {
      levels.back().key = parsed.get<std::string>();
      if (!levels.back().keys.insert(levels.back().key).second && duplicate.empty()) duplicate = here();
    } else if (event == E::value) {
      done();
    }
    return true;
  };
  try {
    j = json::parse(in, callback);
    // Looked at only after the whole text has parsed, so a syntax error anywhere is reported in
    // preference to a duplicate.
    if (!duplicate.empty()) {
      error = fmt::format("{}: {}: duplicate key; only one value per key", file.string(), duplicate);
      return std::nullopt;
    }
  } catch (const json::parse_error& e) {
    error = fmt::format("{}: /: not valid JSON (at byte {})", file.string(), e.byte);
    return std::nullopt;
  } catch (const json::out_of_range&) {  // a number beyond a double ("1e400")
    error = file.string() + ": /: not valid JSON (a number out of range)";
    return std::nullopt;
  }
  std::string where;
  auto profile = ParseAdsProfile(j, where);
  if (!profile) error = file.string() + ": " + where;
  return profile;
}

// The reference may point into the stored profile, which SetAdsProfile overwrites and a reset
// destroys. Work that runs later should copy the values it needs, as the simulators do with fill.
const AdsProfile& CurrentAdsProfile() {
  static const AdsProfile defaults;
  return SetProfile() ? *SetProfile() : defaults;
}

void SetAdsProfile(AdsProfile profile) { SetProfile() = std::move(profile); }

}  // namespace rt::adsim
