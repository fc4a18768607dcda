#pragma once
// The viewer's aftereffect durations, per illusion: the last ten, in seconds, oldest first, kept in
// the key-value store under "aftereffect_<illusion>" as one text of numbers separated by spaces
// ("8.4 6.25 11"). One key holds the whole list and every record is one write, so a kill between
// two records loses nothing that was shown as recorded.
//
// A hand-edited or damaged list is read as far as it is sound: an entry that is not a number, is
// not finite, or is not above 0 is dropped, with one error line per read naming the key and how many
// were dropped; the next record writes the sound entries back.

#include <string>
#include <string_view>
#include <vector>

namespace illusions::AftereffectLog {

constexpr std::size_t kKept = 10;

std::string Key(std::string_view illusion);
std::vector<float> Load(std::string_view illusion);
// Appends `seconds`, keeps the last kKept and stores them at once; returns the list stored.
std::vector<float> Add(std::string_view illusion, float seconds);
// The median of `values` (the mean of the middle two for an even count); 0 for none.
float Median(std::vector<float> values);

}  // namespace illusions::AftereffectLog
