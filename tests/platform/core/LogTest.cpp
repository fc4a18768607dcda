// Every log message is one line, whatever its reason holds.

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace {

TEST(LogOneLine, FoldsEachRunOfLineBreaks) {
  struct Row {
    const char* text;
    const char* expected;
  } rows[] = {
      {"plain", "plain"},
      {"a\nb", "a / b"},
      {"a\r\nb", "a / b"},
      {"a  \n\n  b", "a / b"},
      {"*** in database main ***\nPage 3: btreeInitPage() returns error code 11",
       "*** in database main *** / Page 3: btreeInitPage() returns error code 11"},
      {"trailing\n", "trailing"},
      {"\nleading", "leading"},
      {"\n\n", ""},
  };
  for (const Row& row : rows) EXPECT_EQ(rt::OneLine(row.text), row.expected) << row.text;
}

TEST(LogOneLine, ASinkGetsTheFoldedLine) {
  test::LogCapture log;
  rt::Log::Error("store: {}", "first\nsecond");
  EXPECT_TRUE(log.TakeError("store: first / second"));
}

}  // namespace
