/*
 * Pins down the exact text that FormatNumber returns for a value and a short format string. Tables
 * of value, format and expected text run through CheckRows; floats have a table of their own,
 * because widening them to double would change the decimal that gets rounded. Non-finite values
 * and unsupported formats are checked in loops over several formats, the latter against the
 * captured error log as well.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/format/NumberFormat.h"
#include "support/LogCapture.h"

namespace {

using rt::FormatNumber;

struct Row {
  double value;
  const char* format;
  const char* expected;
};

void CheckRows(std::initializer_list<Row> rows) {
  for (const Row& row : rows) {
    // The trace names the row, since EXPECT_EQ lets the loop go on and several rows may fail in
    // one run.
    SCOPED_TRACE(testing::Message() << "value " << row.value << ", format \"" << row.format << "\"");
    EXPECT_EQ(FormatNumber(row.value, row.format), row.expected);
  }
}

// The row 0.49999999999999994 catches rounding done by adding 0.5 and cutting off: in double
// arithmetic that sum is exactly 1, yet the value is below a half and must give 0. The rows
// 2147483647.5 and 1e20 lie beyond what 32-bit and 64-bit integers can hold.
TEST(NumberFormat, DigitPlaceholdersRoundHalvesAwayFromZero) {
  test::LogCapture log;
  CheckRows({
      {0, "0", "0"},
      {0.4, "0", "0"},
      {0.5, "0", "1"},
      {1.5, "0", "2"},
      {2.5, "0", "3"},  // not to even
      {-2.5, "0", "-3"},
      {-0.4, "0", "0"},  // no minus on a zero
      {-0.0, "0", "0"},
      {0.49999999999999994, "0", "0"},
      {75.6, "0", "76"},
      {999.5, "0", "1000"},
      {-1234.5, "0", "-1235"},
      {2147483647.5, "0", "2147483648"},
      {1e20, "0", "100000000000000000000"},
      {5, "00", "05"},
      {0, "00", "00"},
      {0.4, "00", "00"},
      {-5, "00", "-05"},
      {9.5, "00", "10"},
      {99.5, "00", "100"},
      {123, "00", "123"},
      {7, "000", "007"},
      {0, "###", ""},  // nothing at all for zero
      {0.4, "###", ""},
      {-0.4, "###", ""},
      {0.5, "###", "1"},
      {59.6, "###", "60"},
      {1234, "###", "1234"},
      {-7, "###", "-7"},
      {0, "#", ""},
      {0, "#0", "0"},
      {5, "##00", "05"},
  });
}

// Without a digit count, F means two decimals. Rounding starts from the shortest decimal that
// reads back as the same double: 1.005 is stored slightly below 1.005 but still gives 1.01.
TEST(NumberFormat, FixedPointRoundsTheDecimalHalfAwayFromZero) {
  test::LogCapture log;
  CheckRows({
      {3.14159, "F", "3.14"},
      {3.14159, "F2", "3.14"},
      {0, "F", "0.00"},
      {-0.0, "F2", "0.00"},
      {-0.004, "F2", "0.00"},
      {0.005, "F2", "0.01"},
      {0.125, "F2", "0.13"},
      {-0.125, "F2", "-0.13"},
      {2.675, "F2", "2.68"},  // binary value is below 2.675; its decimal is what the user sees
      {1.005, "F2", "1.01"},
      {-1.005, "F2", "-1.01"},
      {9.995, "F2", "10.00"},
      {99.999, "F2", "100.00"},
      {-42, "F", "-42.00"},
      {123456.789, "F2", "123456.79"},
      {1e20, "F2", "100000000000000000000.00"},
      {1e-20, "F2", "0.00"},
      {2.5, "F0", "3"},
      {-2.5, "F0", "-3"},
      {1.0005, "F3", "1.001"},
      {0.1, "F15", "0.100000000000000"},
  });
}

TEST(NumberFormat, GeneralFormShowsSevenSignificantDigits) {
  test::LogCapture log;
  CheckRows({
      {0, "", "0"},
      {-0.0, "G", "0"},
      {1.5, "", "1.5"},
      {-1.5, "", "-1.5"},
      {100, "", "100"},
      {1.0 / 3, "", "0.3333333"},
      {2.0 / 3, "", "0.6666667"},
      {0.1 + 0.2, "", "0.3"},
      {123.45675, "", "123.4568"},  // a half in the eighth digit goes away from zero
      {-123.45675, "", "-123.4568"},
      {1234567, "", "1234567"},
      {9999999.4, "", "9999999"},
      {9999999.5, "", "1E+07"},  // rounded first, then written by its new exponent
      {12345678, "", "1.234568E+07"},
      {1e7, "", "1E+07"},
      {1e15, "G", "1E+15"},
      {1e100, "", "1E+100"},
      {0.0001, "", "0.0001"},
      {0.00012345678, "", "0.0001234568"},
      {1e-5, "", "1E-05"},
      {-1.5e-10, "", "-1.5E-10"},
      {5e-324, "", "5E-324"},
      {1.7976931348623157e308, "", "1.797693E+308"},
  });
}

TEST(NumberFormat, FloatsRoundTheirOwnShortestDecimal) {
  test::LogCapture log;
  struct FloatRow {
    // Must stay a float: 2.675f passed as such gives 2.68, but widened it gives 2.67, as the check
    // after the loop shows.
    float value;
    const char* format;
    const char* expected;
  };
  for (const FloatRow& row : std::initializer_list<FloatRow>{
           {2.675f, "F2", "2.68"},
           {3.14159f, "F", "3.14"},
           {2.5f, "0", "3"},
           {0.49999997f, "0", "0"},
           {59.5f, "###", "60"},
           {0.1f, "", "0.1"},
           {75.6f, "", "75.6"},
           {1.0f / 3, "", "0.3333333"},
           {16777216.0f, "", "1.677722E+07"},
       }) {
    SCOPED_TRACE(testing::Message() << "value " << row.value << ", format \"" << row.format << "\"");
    EXPECT_EQ(FormatNumber(row.value, row.format), row.expected);
  }
  // The same float widened to double rounds its exact binary value, which lies below 2.675.
  EXPECT_EQ(FormatNumber(static_cast<double>(2.675f), "F2"), "2.67");
  // Integer arguments are accepted too and follow the same formats.
  EXPECT_EQ(FormatNumber(42, "00"), "42");
  EXPECT_EQ(FormatNumber(-3L, "F"), "-3.00");
}

TEST(NumberFormat, NonFiniteValuesAreNamedInEveryFormat) {
  test::LogCapture log;
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const char* format : {"0", "00", "###", "F", "F2", ""}) {
    SCOPED_TRACE(format);
    EXPECT_EQ(FormatNumber(inf, format), "Infinity");
    EXPECT_EQ(FormatNumber(-inf, format), "-Infinity");
    EXPECT_EQ(FormatNumber(nan, format), "NaN");
    EXPECT_EQ(FormatNumber(std::numeric_limits<float>::infinity(), format), "Infinity");
  }
}

TEST(NumberFormat, UnknownFormatLogsAndFallsBackToGeneral) {
  // One third tells the fallback apart from a near match: the general form gives 0.3333333, while
  // F2 would give 0.33 and 0 would give 0.
  for (const char* format : {"N2", "0.00", "X", "f2", "G7", "F16", "F-1", "F2x", "0#", "#,##0", " 0"}) {
    SCOPED_TRACE(format);
    // A new capture for each format, so an error logged for one cannot satisfy the check for the
    // next.
    test::LogCapture log;
    EXPECT_EQ(FormatNumber(1.0 / 3, format), "0.3333333");
    EXPECT_TRUE(log.TakeError(std::string("number format \"") + format + "\" is not supported"));
  }
}

}  // namespace
