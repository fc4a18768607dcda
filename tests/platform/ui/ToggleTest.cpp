#include <gtest/gtest.h>

#include "platform/ui/InputFixture.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiGroup.h"

namespace {

using rt::Notify;

class ToggleTest : public test::InputFixture {
 protected:
  ToggleTest() {
    rt::Image& box = AddImage("Accept", {100, 100});
    check_ = &AddImage(box.Owner(), "Check", {60, 60});
    toggle_ = &box.Owner().AddComponent<rt::Toggle>();
    toggle_->graphic = check_;
    toggle_->OnValueChanged().Subscribe([this](bool on) { changes.push_back(on); }).AddTo(bag_);
    Frame();
  }

  rt::Toggle& toggle() { return *toggle_; }
  rt::SceneObject& check() { return check_->Owner(); }

  std::vector<bool> changes;

 private:
  rt::DisposableBag bag_;
  rt::Image* check_;
  rt::Toggle* toggle_;
};

TEST_F(ToggleTest, ClickFlipsItNotifiesAndShowsTheGraphicWhileOn) {
  EXPECT_FALSE(toggle().IsOn());
  EXPECT_FALSE(check().ActiveSelf());

  Tap({0, 0});  // the hit lands on the check mark's box; the toggle sits on it
  EXPECT_TRUE(toggle().IsOn());
  EXPECT_TRUE(check().ActiveSelf());
  Tap({30, -30});  // on the check mark itself: its parent's toggle takes the click
  EXPECT_FALSE(toggle().IsOn());
  EXPECT_FALSE(check().ActiveSelf());
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(ToggleTest, SetIsOnNotifiesOnlyChangesAndOnlyWhenAsked) {
  struct Row {
    const char* name;
    bool start;
    bool set;
    Notify notify;
    std::vector<bool> expected;
  } rows[] = {
      {"change, notified", false, true, Notify::Yes, {true}},
      {"change, quiet", false, true, Notify::No, {}},
      {"same value, notified", true, true, Notify::Yes, {}},
      {"change off, notified", true, false, Notify::Yes, {false}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    toggle().SetIsOn(row.start, Notify::No);
    changes.clear();
    toggle().SetIsOn(row.set, row.notify);
    EXPECT_EQ(toggle().IsOn(), row.set);
    EXPECT_EQ(check().ActiveSelf(), row.set);  // the graphic follows a quiet change too
    EXPECT_EQ(changes, row.expected);
  }
}

TEST_F(ToggleTest, NonInteractableToggleIgnoresClicks) {
  auto& group = toggle().Owner().AddComponent<rt::UiGroup>();
  group.interactable = false;
  Tap({0, 0});
  EXPECT_FALSE(toggle().IsOn());
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(toggle().Owner().GetComponent<rt::Image>()->color, rt::ColorTint{}.disabled);

  toggle().SetIsOn(true);  // code may still set it
  EXPECT_EQ(changes, (std::vector<bool>{true}));
}

TEST_F(ToggleTest, GraphicOnTheToggleItselfIsRefused) {
  toggle().graphic = toggle().Owner().GetComponent<rt::Image>();
  toggle().SetIsOn(true);
  EXPECT_TRUE(log.TakeError("Toggle \"Accept\": its graphic sits on the toggle's own object"));
  EXPECT_TRUE(toggle().Owner().ActiveSelf());
  Tap({0, 0});  // still usable, and the fault is reported once
  EXPECT_FALSE(toggle().IsOn());
}

}  // namespace
