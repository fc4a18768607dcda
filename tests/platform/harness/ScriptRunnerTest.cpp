#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <optional>

#include "platform/core/World.h"
#include "platform/harness/ScriptRunner.h"
#include "platform/harness/Soak.h"

namespace {

using rt::Script;
using rt::ScriptRunner;
using Status = ScriptRunner::Status;

// Records what the runner does, with the frame it happens before.
class FakeHost : public rt::ScriptHost {
 public:
  int frame = 0;
  std::vector<std::string> events;
  std::map<std::string, bool> objects;  // name -> active
  std::map<std::string, std::string> texts;
  std::map<std::string, std::string> store;
  std::vector<std::string> logLines;
  std::map<std::string, nlohmann::json> fields;  // "OBJ Component.field" -> value
  float timeScale = 1;
  std::map<std::string, int> activeCounts;
  std::vector<std::string> playing;
  std::optional<std::string> lastUrl;
  bool screenshotFails = false;

  void PointerDown(glm::vec2 p) override { Add(fmt::format("down {} {}", p.x, p.y)); }
  void PointerMove(glm::vec2 p) override { Add(fmt::format("move {} {}", p.x, p.y)); }
  void PointerUp(glm::vec2 p) override { Add(fmt::format("up {} {}", p.x, p.y)); }
  void PressBack() override { Add("back"); }
  void SetFocus(bool has) override { Add(has ? "focus gained" : "focus lost"); }
  bool Screenshot(const std::string& file, std::string& error) override {
    if (screenshotFails) {
      error = "cannot write " + file;
      return false;
    }
    Add("screenshot " + file);
    return true;
  }
  std::optional<glm::vec2> ObjectCentre(const std::string& name, std::string& error) override {
    if (!objects.count(name)) return Missing(name, error);
    return glm::vec2(100, 200);
  }
  std::optional<bool> IsObjectActive(const std::string& name, std::string& error) override {
    if (!objects.count(name)) return Missing(name, error);
    return objects[name];
  }
  std::optional<std::string> TextOf(const std::string& name, std::string& error) override {
    if (!texts.count(name)) return Missing(name, error);
    return texts[name];
  }
  std::optional<bool> StoreEquals(const std::string& key, const std::string& expected,
                                  std::string& actual) override {
    if (!store.count(key)) return std::nullopt;
    actual = store[key];
    return actual == expected;
  }
  bool LogHas(const std::string& fragment) override {
    for (auto& l : logLines)
      if (l.find(fragment) != std::string::npos) return true;
    return false;
  }
  std::optional<nlohmann::json> FieldOf(const std::string& name, const std::string& path,
                                        std::string& error) override {
    if (!objects.count(name)) return Missing(name, error);
    return fields.at(name + " " + path);
  }
  float TimeScale() override { return timeScale; }
  int CountActive(const std::string& name) override { return activeCounts[name]; }
  bool IsSoundPlaying(const std::string& clip) override {
    return std::find(playing.begin(), playing.end(), clip) != playing.end();
  }
  std::optional<std::string> LastUrl() override { return lastUrl; }

 private:
  void Add(std::string e) { events.push_back(fmt::format("{}: {}", frame, e)); }
  std::nullopt_t Missing(const std::string& name, std::string& error) {
    error = "no object named \"" + name + "\"";
    return std::nullopt;
  }
};

// Runs frames of 1/60 s until the script ends (or `maxFrames`).
Status RunScript(const char* text, FakeHost& host, std::string* failure = nullptr, int maxFrames = 600) {
  std::string error;
  auto script = Script::Parse(text, "s.txt", error);
  EXPECT_TRUE(script) << error;
  if (!script) return Status::Failed;
  ScriptRunner runner(std::move(*script), host);
  Status status = Status::Running;
  for (host.frame = 0; host.frame < maxFrames; ++host.frame) {
    status = runner.BeforeFrame(host.frame / 60.0);
    if (status != Status::Running) break;
  }
  if (failure) *failure = runner.Failure();
  return status;
}

TEST(ScriptRunner, TapPressesInOneFrameAndReleasesInTheNext) {
  FakeHost host;
  host.objects["play"] = true;
  EXPECT_EQ(RunScript("tap 10 20\ntap play\nback\nfocus lost\n", host), Status::Done);
  EXPECT_EQ(host.events, (std::vector<std::string>{"0: down 10 20", "1: up 10 20", "2: down 100 200",
                                                   "3: up 100 200", "4: back", "5: focus lost"}));
}

TEST(ScriptRunner, DismissTapsWhatIsUpAndPassesOverWhatIsNot) {
  FakeHost host;
  host.objects["AdClose"] = true;
  host.objects["Toast"] = false;
  EXPECT_EQ(RunScript("dismiss Toast\ndismiss AdClose\nback\n", host), Status::Done);
  EXPECT_EQ(host.events, (std::vector<std::string>{"0: down 100 200", "1: up 100 200", "2: back"}));
}

TEST(ScriptRunner, PressHoldsThePointerDownUntilRelease) {
  FakeHost host;
  host.objects["reveal"] = true;
  EXPECT_EQ(RunScript("press reveal\nwait 0.05\nrelease\nback\n", host), Status::Done);
  EXPECT_EQ(host.events, (std::vector<std::string>{"0: down 100 200", "4: up 100 200", "5: back"}));
}

TEST(ScriptRunner, DragMovesEveryFrameForItsDurationThenReleases) {
  FakeHost host;
  EXPECT_EQ(RunScript("drag 0 0 to 60 0 over 0.1\nback\n", host), Status::Done);
  // 0.1 s at 60 frames a second: pressed at frame 0, moved at frames 1..6 (the last at the end
  // point), released at frame 7.
  EXPECT_EQ(host.events, (std::vector<std::string>{"0: down 0 0", "1: move 10 0", "2: move 20 0",
                                                   "3: move 30 0", "4: move 40 0", "5: move 50 0",
                                                   "6: move 60 0", "7: up 60 0", "8: back"}));
}

TEST(ScriptRunner, ZeroLengthDragStillMovesOnceBeforeRelease) {
  FakeHost host;
  EXPECT_EQ(RunScript("drag 0 0 to 60 0 over 0\n", host), Status::Done);
  EXPECT_EQ(host.events, (std::vector<std::string>{"0: down 0 0", "1: move 60 0", "2: up 60 0"}));
}

TEST(ScriptRunner, WaitLetsRealTimePass) {
  FakeHost host;
  EXPECT_EQ(RunScript("wait 0.5\nback\nwait 0\nback\n", host), Status::Done);
  EXPECT_EQ(host.events, (std::vector<std::string>{"30: back", "31: back"}));
}

TEST(ScriptRunner, ExpectationsPassOrNameTheirLineAndWhatDiffered) {
  FakeHost host;
  host.objects = {{"Panel", true}, {"Popup", false}};
  host.texts["Coins"] = "120";
  host.store = {{"coin", "120"}};
  host.logLines = {"info: Policy accepted"};
  host.objects["Fade"] = true;
  host.fields["Fade UiGroup.alpha"] = 0.5;
  host.fields["Fade UiGroup.interactable"] = false;
  host.activeCounts["Dot"] = 3;
  host.playing = {"sound/click"};
  host.lastUrl = "market://search?q=pub:Studio";
  struct Row {
    const char* line;
    const char* failure;  // empty: passes
  } rows[] = {
      {"expect active Panel", ""},
      {"expect inactive Popup", ""},
      {"expect text Coins 120", ""},
      {"expect store coin 120", ""},
      {"expect unset policy_accept", ""},
      {"expect log \"Policy accepted\"", ""},
      {"expect active Popup", "s.txt:2: expectation failed: \"Popup\" is inactive, expected active"},
      {"expect inactive Panel", "s.txt:2: expectation failed: \"Panel\" is active, expected inactive"},
      {"expect active Nobody", "s.txt:2: expectation failed: no object named \"Nobody\""},
      {"expect text Coins 100",
       "s.txt:2: expectation failed: text of \"Coins\" is \"120\", expected \"100\""},
      {"expect text Nobody 1", "s.txt:2: expectation failed: no object named \"Nobody\""},
      {"expect store coin 7", "s.txt:2: expectation failed: store key \"coin\" holds 120, expected 7"},
      {"expect store gems 7", "s.txt:2: expectation failed: store has no key \"gems\", expected 7"},
      {"expect unset coin",
       "s.txt:2: expectation failed: store key \"coin\" holds 120, expected no such key"},
      {"expect log crashed", "s.txt:2: expectation failed: no log line contains \"crashed\""},
      {"tap Nobody", "s.txt:2: tap: no object named \"Nobody\""},
      {"dismiss Nobody", "s.txt:2: dismiss: no object named \"Nobody\""},
      {"expect field Fade UiGroup.alpha 0.50001", ""},
      {"expect field Fade UiGroup.interactable 0", ""},
      {"expect field Fade UiGroup.alpha 1",
       "s.txt:2: expectation failed: UiGroup.alpha of \"Fade\" is 0.5, expected 1"},
      {"expect field Nobody UiGroup.alpha 1", "s.txt:2: expectation failed: no object named \"Nobody\""},
      {"expect timescale 1", ""},
      {"expect timescale 0", "s.txt:2: expectation failed: time scale is 1, expected 0"},
      {"expect count Dot 3", ""},
      {"expect count Dot 2", "s.txt:2: expectation failed: 3 active objects named \"Dot\", expected 2"},
      {"expect count Star 0", ""},
      {"expect sound sound/click playing", ""},
      {"expect sound sound/win stopped", ""},
      {"expect sound sound/click stopped",
       "s.txt:2: expectation failed: sound \"sound/click\" is playing, expected stopped"},
      {"expect url market://search", ""},
      {"expect url https://",
       "s.txt:2: expectation failed: the last address opened is \"market://search?q=pub:Studio\", expected "
       "one "
       "starting with \"https://\""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.line);
    host.events.clear();
    std::string failure;
    const std::string text = std::string("focus gained\n") + row.line + "\nback\n";
    const Status status = RunScript(text.c_str(), host, &failure);
    if (*row.failure == 0) {
      EXPECT_EQ(status, Status::Done) << failure;
      EXPECT_EQ(host.events.back(), "0: back");  // checks take no frame
    } else {
      EXPECT_EQ(status, Status::Failed);
      EXPECT_EQ(failure, row.failure);
      EXPECT_EQ(host.events.size(), 1u);  // nothing after the failed line runs
    }
  }
}

TEST(ScriptRunner, UrlExpectationFailsWhenNothingWasOpened) {
  FakeHost host;
  std::string failure;
  EXPECT_EQ(RunScript("expect url https://\n", host, &failure), Status::Failed);
  EXPECT_EQ(failure,
            "s.txt:1: expectation failed: no address was opened, expected one starting with \"https://\"");
}

TEST(ScriptRunner, ScreenshotsAreListedAndTheirFailuresFail) {
  FakeHost host;
  std::string error;
  ScriptRunner ok(*Script::Parse("screenshot a.png\nscreenshot b.png\n", "s.txt", error), host);
  EXPECT_EQ(ok.BeforeFrame(0), Status::Done);
  EXPECT_EQ(ok.Screenshots(), (std::vector<std::string>{"a.png", "b.png"}));

  host.screenshotFails = true;
  std::string failure;
  EXPECT_EQ(RunScript("wait 0.1\nscreenshot c.png\n", host, &failure), Status::Failed);
  EXPECT_EQ(failure, "s.txt:2: screenshot: cannot write c.png");
}

TEST(ScriptRunner, RunEndingBeforeTheScriptFailsAtTheFirstCommandNotCompleted) {
  FakeHost host;
  std::string error;
  ScriptRunner runner(*Script::Parse("back\nwait 5\nexpect active Panel\n", "s.txt", error), host);
  runner.BeforeFrame(0);
  runner.BeforeFrame(1 / 60.0);
  runner.EndedEarly("the app quit");
  EXPECT_EQ(runner.GetStatus(), Status::Failed);
  EXPECT_EQ(runner.Failure(), "s.txt:2: not completed: the app quit");

  // The Back that quits the app has done its part once pressed.
  ScriptRunner quitting(*Script::Parse("tap 1 1\nback\n", "s.txt", error), host);
  for (int frame = 0; frame < 3; ++frame) quitting.BeforeFrame(frame / 60.0);
  quitting.EndedEarly("the app quit");
  EXPECT_EQ(quitting.GetStatus(), Status::Done) << quitting.Failure();
  ScriptRunner halfTap(*Script::Parse("tap 1 1\n", "s.txt", error), host);
  halfTap.BeforeFrame(0);  // pressed, not yet released
  halfTap.EndedEarly("the app quit");
  EXPECT_EQ(halfTap.Failure(), "s.txt:1: not completed: the app quit");

  ScriptRunner done(*Script::Parse("focus lost\n", "s.txt", error), host);
  EXPECT_EQ(done.BeforeFrame(0), Status::Done);
  done.EndedEarly("the app quit");
  EXPECT_EQ(done.GetStatus(), Status::Done);
}

// The soak fails on an error line, unless the app logs lines like it on purpose.
TEST(SoakDriver, FailsOnAnErrorLineThatIsAFaultOnly) {
  rt::World world(std::make_unique<rt::ManualClock>());
  FakeHost host;
  std::vector<std::string> lines;
  rt::SoakDriver soak(world, host, 7, 100, [&] { return std::exchange(lines, {}); });
  rt::Soak::AllowErrorLines([](std::string_view line) { return line.starts_with("ON_PURPOSE "); });
  lines = {"ON_PURPOSE the network had nothing to show"};
  EXPECT_EQ(soak.AfterFrame(), std::nullopt);
  lines = {"ON_PURPOSE again", "a component lost its target"};
  EXPECT_EQ(soak.AfterFrame(), "an error line was logged: a component lost its target");
}

}  // namespace
