#include "illusions/AftereffectLog.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/store/Store.h"

namespace illusions::AftereffectLog {

std::string Key(std::string_view illusion) { return fmt::format("aftereffect_{}", illusion); }

std::vector<float> Load(std::string_view illusion) {
  const std::string key = Key(illusion);
  const std::string text = rt::Store::Current().GetString(key);
  std::vector<float> values;
  int dropped = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    const std::size_t end = std::min(text.find(' ', i), text.size());
    // strtof, not from_chars: the web build's library has no floating-point from_chars.
    const std::string entry = text.substr(i, end - i);
    char* stop = nullptr;
    const float v = std::strtof(entry.c_str(), &stop);
    if (stop == entry.c_str() + entry.size() && std::isfinite(v) && v > 0)
      values.push_back(v);
    else
      ++dropped;
    i = end;
  }
  if (dropped > 0)
    rt::Log::Error("aftereffect: the stored list \"{}\" has {} bad entr{} (not a number above 0); ignored",
                   key, dropped, dropped == 1 ? "y" : "ies");
  if (values.size() > kKept) values.erase(values.begin(), values.end() - kKept);
  return values;
}

std::vector<float> Add(std::string_view illusion, float seconds) {
  std::vector<float> values = Load(illusion);
  values.push_back(seconds);
  if (values.size() > kKept) values.erase(values.begin(), values.end() - kKept);
  std::string text;
  for (float v : values) fmt::format_to(std::back_inserter(text), "{}{:.2f}", text.empty() ? "" : " ", v);
  rt::Store::Current().SetString(Key(illusion), text);
  return values;
}

float Median(std::vector<float> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace illusions::AftereffectLog
