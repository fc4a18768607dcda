// The fallbacks of StdCompat.h give what the standard library gives, on the desktop where both
// exist, so the browser build (which has only the fallbacks) formats and parses numbers alike.

#include "platform/core/StdCompat.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace {

namespace fb = rt::StdCompatFallback;

template <class T>
std::string StdScientific(T value) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  EXPECT_EQ(ec, std::errc());
  return std::string(buf, end);
}

template <class T>
std::string FallbackScientific(T value) {
  char buf[64];
  auto [end, ec] = fb::ToCharsScientific(buf, buf + sizeof buf, value);
  EXPECT_EQ(ec, std::errc());
  return std::string(buf, end);
}

TEST(StdCompat, ScientificIsTheShortestRoundTripAsStdWrites) {
  const double doubles[] = {0.0,
                            -0.0,
                            1.0,
                            0.1,
                            1.0 / 3,
                            2.5,
                            -1234.5678,
                            1e21,
                            5e-324,
                            1e-7,
                            123456789.0,
                            0.3,
                            100.0,
                            0.45,
                            1.7976931348623157e308,
                            -2.0e-5,
                            999.995,
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity()};
  for (double v : doubles) EXPECT_EQ(FallbackScientific(v), StdScientific(v)) << v;
  const float floats[] = {0.0f, 1.0f, 0.1f, 0.25f, 1.0f / 3, 16777217.0f, 3.4028235e38f, 1e-45f, -7.5f, 0.7f};
  for (float v : floats) EXPECT_EQ(FallbackScientific(v), StdScientific(v)) << v;
  EXPECT_EQ(FallbackScientific(std::nan("")), StdScientific(std::nan("")));
}

TEST(StdCompat, ScientificIntoTooSmallABufferSaysSo) {
  char buf[4];
  auto [end, ec] = fb::ToCharsScientific(buf, buf + sizeof buf, 1.25);
  EXPECT_EQ(ec, std::errc::value_too_large);
  EXPECT_EQ(end, buf + sizeof buf);
}

// Parses `text` with both and compares where they stopped, what they said and the value.
template <class T>
void ExpectParsesAlike(std::string_view text) {
  T fromStd = -42, fromFallback = -42;
  auto a = std::from_chars(text.data(), text.data() + text.size(), fromStd);
  auto b = fb::FromChars(text.data(), text.data() + text.size(), fromFallback);
  EXPECT_EQ(b.ptr - text.data(), a.ptr - text.data()) << text;
  EXPECT_EQ(b.ec, a.ec) << text;
  if (std::isnan(fromStd))
    EXPECT_TRUE(std::isnan(fromFallback)) << text;
  else
    EXPECT_EQ(std::bit_cast<std::uint64_t>(static_cast<double>(fromFallback)),
              std::bit_cast<std::uint64_t>(static_cast<double>(fromStd)))
        << text;
}

TEST(StdCompat, FromCharsReadsWhatStdReadsAndStopsWhereItStops) {
  const char* texts[] = {"0",
                         "-0",
                         "1.5",
                         "-2.25",
                         ".5",
                         "5.",
                         "1e3",
                         "1E-3",
                         "2.5e+2",
                         "1e",
                         "1e+",
                         "3.x",
                         "12abc",
                         "inf",
                         "-INF",
                         "Infinity",
                         "infin",
                         "nan",
                         "NaN(1)",
                         "nan(",
                         "+1",
                         " 1",
                         "",
                         "-",
                         ".",
                         "e5",
                         "0x10",
                         "1e400",
                         "-1e400",
                         "0.1",
                         "123456789012345678901234567890",
                         "7 8",
                         "1.5.2"};
  for (const char* t : texts) {
    ExpectParsesAlike<double>(t);
    ExpectParsesAlike<float>(t);
  }
  ExpectParsesAlike<float>("1e39");  // past float's range, within double's
}

TEST(StdCompat, ChosenNamesAgreeWithTheFallbacks) {
  EXPECT_EQ(rt::BitCast<std::uint32_t>(1.0f), fb::BitCast<std::uint32_t>(1.0f));
  EXPECT_EQ(fb::BitCast<std::uint32_t>(1.0f), 0x3f800000u);
  EXPECT_EQ(fb::BitCast<float>(0xbf000000u), -0.5f);
  double v = 0;
  const std::string_view text = "6.25";
  EXPECT_EQ(rt::FromChars(text.data(), text.data() + text.size(), v).ec, std::errc());
  EXPECT_EQ(v, 6.25);
  int n = 0;
  const std::string_view digits = "-17";
  EXPECT_EQ(rt::FromChars(digits.data(), digits.data() + digits.size(), n).ec, std::errc());
  EXPECT_EQ(n, -17);
}

}  // namespace
