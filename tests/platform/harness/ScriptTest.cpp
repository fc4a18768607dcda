#include <gtest/gtest.h>

#include "platform/harness/Script.h"

namespace {

using rt::Script;
using K = rt::ScriptCommand::Kind;

TEST(Script, ParsesEveryCommand) {
  const char* text = R"(# a tour
tap play
tap "Main Button"   # a name with a space
tap 540 1500.5
drag 100 900 to 1000 900
drag 0 0 to 1080 1920 over 1.25
back
wait 0.5
screenshot "out dir/shot.png"
focus lost
focus gained
expect active Panel
expect inactive Popup
expect text Coins "1 200"
expect store coin 120
expect unset policy_accept
expect log "say \"hi\""
tap "12"
)";
  std::string error;
  auto script = Script::Parse(text, "tour.txt", error);
  ASSERT_TRUE(script) << error;
  const auto& c = script->Commands();
  ASSERT_EQ(c.size(), 17u);
  EXPECT_EQ(c[0].kind, K::TapObject);
  EXPECT_EQ(c[0].name, "play");
  EXPECT_EQ(c[0].line, 2);
  EXPECT_EQ(c[1].name, "Main Button");
  EXPECT_EQ(c[2].kind, K::TapPoint);
  EXPECT_EQ(c[2].from, glm::vec2(540, 1500.5f));
  EXPECT_EQ(c[3].kind, K::Drag);
  EXPECT_EQ(c[3].to, glm::vec2(1000, 900));
  EXPECT_DOUBLE_EQ(c[3].seconds, Script::kDefaultDragSeconds);
  EXPECT_DOUBLE_EQ(c[4].seconds, 1.25);
  EXPECT_EQ(c[5].kind, K::Back);
  EXPECT_EQ(c[6].kind, K::Wait);
  EXPECT_DOUBLE_EQ(c[6].seconds, 0.5);
  EXPECT_EQ(c[7].kind, K::Screenshot);
  EXPECT_EQ(c[7].name, "out dir/shot.png");
  EXPECT_EQ(c[8].kind, K::Focus);
  EXPECT_FALSE(c[8].flag);
  EXPECT_TRUE(c[9].flag);
  EXPECT_EQ(c[10].kind, K::ExpectActive);
  EXPECT_EQ(c[11].kind, K::ExpectInactive);
  EXPECT_EQ(c[12].kind, K::ExpectText);
  EXPECT_EQ(c[12].value, "1 200");
  EXPECT_EQ(c[13].kind, K::ExpectStore);
  EXPECT_EQ(c[13].name, "coin");
  EXPECT_EQ(c[13].value, "120");
  EXPECT_EQ(c[14].kind, K::ExpectUnset);
  EXPECT_EQ(c[15].kind, K::ExpectLog);
  EXPECT_EQ(c[15].value, "say \"hi\"");
  EXPECT_EQ(c[16].kind, K::TapObject);  // a quoted number is a name
  EXPECT_EQ(c[16].name, "12");
}

TEST(Script, BadLinesNameFileLineAndProblem) {
  struct Row {
    const char* line;
    const char* error;
  } rows[] = {
      {"jump 3", "s.txt:2: unknown command \"jump\""},
      {"\"tap\" x", "s.txt:2: unknown command \"tap\""},
      {"tap", "s.txt:2: tap: expected an object name or a point X Y"},
      {"tap 1 2 3", "s.txt:2: tap: expected an object name or a point X Y"},
      {"tap ten 5", "s.txt:2: tap: expected a point X Y, got \"ten\" \"5\""},
      {"tap 2000 5", "s.txt:2: tap: point 2000 5 is outside the 1080 x 1920 canvas"},
      {"tap -1 5", "outside the 1080 x 1920 canvas"},
      {"dismiss", "s.txt:2: dismiss: expected one object name"},
      {"dismiss a b", "s.txt:2: dismiss: expected one object name"},
      {"press", "s.txt:2: press: expected one object name"},
      {"release now", "s.txt:2: release takes no arguments"},
      {"drag 1 2 3 4", "s.txt:2: drag: expected \"drag X1 Y1 to X2 Y2\""},
      {"drag 1 2 to 3 4 over", "drag: expected \"drag X1 Y1 to X2 Y2\""},
      {"drag 1 2 to 3 4 over -1", "drag: expected seconds (a number >= 0), got \"-1\""},
      {"drag 1 2 to 3 4 in 1", "drag: expected"},
      {"wait", "s.txt:2: wait: expected one number of seconds"},
      {"wait soon", "wait: expected seconds (a number >= 0), got \"soon\""},
      {"wait inf", "wait: expected seconds"},
      {"wait 1x", "wait: expected seconds"},
      {"back now", "back takes no arguments"},
      {"screenshot", "screenshot: expected one file name"},
      {"screenshot a b", "screenshot: expected one file name"},
      {"focus maybe", "focus: expected \"focus lost\" or \"focus gained\""},
      {"expect", "expect: unknown expectation \"\""},
      {"expect visible X", "expect: unknown expectation \"visible\""},
      {"expect active", "expect active: expected \"expect active NAME\""},
      {"expect text Coins", "expect text: expected \"expect text NAME VALUE\""},
      {"expect store coin", "expect store: expected \"expect store KEY VALUE\""},
      {"expect log", "expect log: expected \"expect log TEXT\""},
      {"tap \"open", "s.txt:2: unterminated quote"},
      {"expect field Fade UiGroup.alpha",
       "expect field: expected \"expect field OBJ Component.field VALUE\""},
      {"expect field Fade alpha 1", "expect field: expected Component.field, got \"alpha\""},
      {"expect field Fade Glow.alpha 1", "expect field: unknown component type \"Glow\""},
      {"expect field Fade UiGroup.opacity 1", "expect field: UiGroup has no field \"opacity\" (alpha, "},
      {"expect field Dot Transform.position [0,0,0]", "Transform has no field \"position\""},
      {"expect timescale fast", "expect timescale: expected a number >= 0, got \"fast\""},
      {"expect timescale", "expect timescale: expected \"expect timescale VALUE\""},
      {"expect count Dot", "expect count: expected \"expect count NAME N\""},
      {"expect count Dot 1.5", "expect count: expected a whole number >= 0, got \"1.5\""},
      {"expect sound sound/click loud", "expect sound: expected \"expect sound CLIP playing\""},
      {"expect url", "expect url: expected \"expect url TEXT\""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.line);
    std::string error;
    EXPECT_FALSE(Script::Parse(std::string("wait 1\n") + row.line + "\nwait 1\n", "s.txt", error));
    EXPECT_NE(error.find(row.error), std::string::npos) << error;
  }
}

TEST(Script, BlankLinesCommentsCarriageReturnsAndAByteOrderMarkAreIgnored) {
  std::string error;
  auto script = Script::Parse("\r\n   \n# only a comment\nback\r\n\twait 2 # two seconds\n", "s", error);
  ASSERT_TRUE(script) << error;
  ASSERT_EQ(script->Commands().size(), 2u);
  EXPECT_EQ(script->Commands()[0].line, 4);
  EXPECT_EQ(script->Commands()[1].line, 5);
  EXPECT_EQ(script->Where(script->Commands()[1]), "s:5");
  // A byte-order mark before the first command, as some editors write.
  script = Script::Parse("\xEF\xBB\xBFwait 1\nback\n", "s", error);
  ASSERT_TRUE(script) << error;
  EXPECT_EQ(script->Commands().size(), 2u);
}

TEST(Script, UnreadableFileIsAnErrorNamingIt) {
  std::string error;
  EXPECT_FALSE(Script::Load("no/such/script.txt", error));
  EXPECT_EQ(error, "no/such/script.txt: cannot read the script file");
  EXPECT_FALSE(Script::Load(".", error));  // a folder is not an empty script
  EXPECT_EQ(error, ".: cannot read the script file");
}

}  // namespace
