#include "kit/HButton.h"
#include "platform/ui/UiGroup.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "audio/HSound.h"
#include "audio/SoundAssets.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputFixture.h"

namespace {

class HButtonTest : public test::InputFixture {
 protected:
  HButtonTest() {
    HButton::onClick.Subscribe([this](const rt::Ref<HButton>& b) { published.push_back(b->nameObject); })
        .AddTo(bag);
  }

  // An image button of that name at a canvas position.
  HButton& ImageButton(const std::string& name, glm::vec2 at = {0, 0}) {
    rt::Image& image = AddImage(name, {200, 200}, at);
    HButton& b = image.Owner().AddComponent<HButton>();
    b.nameObject = name;
    return b;
  }
  static rt::SpritePtr MakeSprite(const std::string& name) {
    return rt::Sprites::FromPixels(name, 1, 1, {255, 255, 255, 255});
  }

  test::SoundAssets sounds{test::KitClips()};
  rt::DisposableBag bag;
  std::vector<std::string> published;
};

TEST_F(HButtonTest, AutoChangeStateCyclesSpritesAndSoundsWithoutPublishing) {
  HButton& b = ImageButton("mode");
  b.isAutoChangeState = true;
  b.sprites = {MakeSprite("s0"), MakeSprite("s1"), MakeSprite("s2")};
  b.soundNames = {"-", "", "ding"};
  rt::Image& image = *b.image;

  struct Step {
    int state;
    const char* sprite;
    std::vector<std::string> sounding;
  };
  const Step steps[] = {
      {1, "s1", {}},                 // state 0 was "-": silent
      {2, "s2", {"click"}},          // state 1 was "": the tap clip
      {0, "s0", {"click", "ding"}},  // state 2 was "ding"
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.sprite);
    Tap({0, 0});
    EXPECT_EQ(b.state.Value(), s.state);
    ASSERT_TRUE(image.sprite);
    EXPECT_EQ(image.sprite->Name(), s.sprite);
    EXPECT_EQ(test::SoundingClips(), s.sounding);
  }
  EXPECT_TRUE(published.empty());
}

TEST_F(HButtonTest, ImageTapPublishesAndKeepsTheStateWithoutAutoChange) {
  HButton& b = ImageButton("play");
  b.sprites = {MakeSprite("s0"), MakeSprite("s1"), MakeSprite("s2")};
  b.soundNames = {"-", "", "ding"};
  Tap({0, 0});
  Tap({0, 0});
  EXPECT_EQ(published, (std::vector<std::string>{"play", "play"}));
  EXPECT_EQ(b.state.Value(), 0);
  EXPECT_TRUE(HSound::clips.empty());  // state 0 is "-"
}

// A screen in transition is not interactable: its image buttons must not start another change of
// screen (two at once could leave no screen shown).
TEST_F(HButtonTest, ImageTapUnderANonInteractableGroupDoesNothing) {
  HButton& b = ImageButton("play");
  b.isAutoChangeState = false;
  b.soundNames = {"ding"};
  rt::UiGroup& group = canvasObject().AddComponent<rt::UiGroup>();
  group.interactable = false;
  Tap({0, 0});
  EXPECT_TRUE(published.empty());
  EXPECT_TRUE(test::SoundingClips().empty());
  group.interactable = true;
  Tap({0, 0});
  EXPECT_EQ(published, (std::vector<std::string>{"play"}));
}

TEST_F(HButtonTest, PlatformButtonWithoutImagePublishesEvenWithAutoChange) {
  rt::UiRect& rect = rt::UiBuilder::CreateRect(canvasObject(), "plain", {200, 200});
  rect.Owner().AddComponent<rt::Button>();
  AddImage(rect.Owner(), "face", {200, 200});  // what the pointer hits, on a child
  HButton& b = rect.Owner().AddComponent<HButton>();
  b.nameObject = "plain";
  b.isAutoChangeState = true;
  b.soundNames = {""};
  ASSERT_FALSE(b.image);
  ASSERT_TRUE(b.btn);

  Tap({0, 0});
  Tap({0, 0});
  EXPECT_EQ(published, (std::vector<std::string>{"plain", "plain"}));
  EXPECT_EQ(b.state.Value(), 0);
  EXPECT_EQ(test::SoundingClips(), (std::vector<std::string>{"click"}));
}

TEST_F(HButtonTest, ObjectWithNeitherImageNorButtonProducesNoTaps) {
  rt::UiRect& rect = rt::UiBuilder::CreateRect(canvasObject(), "bare", {200, 200});
  AddImage(rect.Owner(), "face", {200, 200});
  HButton& b = rect.Owner().AddComponent<HButton>();
  b.nameObject = "bare";
  Tap({0, 0});
  EXPECT_TRUE(published.empty());
}

TEST_F(HButtonTest, BusDeliversInSubscriptionOrderToEverySubscriberOfTheName) {
  ImageButton("play", {-300, 0});
  ImageButton("play", {300, 0});
  ImageButton("more", {0, 500});
  std::vector<std::string> order;
  HButton::onClick
      .Subscribe([&](const rt::Ref<HButton>& b) {
        if (b->nameObject == "play") order.push_back("first");
        // Added during a publish: hears only later taps.
        HButton::onClick.Subscribe([&](const rt::Ref<HButton>&) { order.push_back("late"); }).AddTo(bag);
      })
      .AddTo(bag);
  HButton::onClick
      .Subscribe([&](const rt::Ref<HButton>& b) {
        if (b->nameObject == "play") order.push_back("second");
      })
      .AddTo(bag);
  HButton::AsObservable("Play", [&](HButton&) { order.push_back("wrong case"); });
  std::vector<rt::Ref<HButton>> seen;
  HButton::AsObservable("play", [&](HButton& b) { seen.emplace_back(&b); });

  Tap({-300, 0});
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
  order.clear();
  Tap({300, 0});
  EXPECT_EQ(order[0], "first");
  EXPECT_EQ(order[1], "second");
  EXPECT_EQ(order[2], "late");
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NE(seen[0], seen[1]);  // one tap from each of the two "play" buttons
  Tap({0, 500});
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(HButtonTest, NextStateCycle) {
  struct Row {
    int sprites;
    int start;
    std::vector<int> states;
  };
  const Row rows[] = {
      {3, 0, {1, 2, 0, 1}},
      {2, 0, {1, 0, 1, 0}},
      {1, 0, {1, 0, 1, 0}},
      {0, 0, {1, 0, 1, 0}},
      {5, 2, {3, 4, 0, 1}},
      {3, 7, {0, 1, 2, 0}},
      {3, -3, {-2, -1, 0, 1}},  // a negative state counts up to 0
      {2, std::numeric_limits<int>::max(), {0, 1, 0, 1}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.sprites << " sprites from state " << row.start);
    HButton& b = scene().CreateRoot("b").AddComponent<HButton>();
    for (int i = 0; i < row.sprites; ++i) b.sprites.push_back(MakeSprite("s"));
    b.state.Set(row.start);
    std::vector<int> states;
    for (std::size_t i = 0; i < row.states.size(); ++i) {
      b.NextState();
      states.push_back(b.state.Value());
    }
    EXPECT_EQ(states, row.states);
  }
}

TEST_F(HButtonTest, ReactivationRewiresOnceAndShowsTheCurrentState) {
  HButton& b = ImageButton("play");
  b.sprites = {MakeSprite("s0"), MakeSprite("s1"), MakeSprite("s2")};
  b.soundNames = {"ding"};
  b.image->sprite = MakeSprite("authored");
  rt::SceneObject& o = b.Owner();
  o.SetActive(false);
  b.state.Set(2);  // stored while inactive; the image keeps its sprite
  EXPECT_EQ(b.image->sprite->Name(), "authored");
  o.SetActive(true);
  EXPECT_EQ(b.state.Value(), 2);  // not reset on activation
  EXPECT_EQ(b.image->sprite->Name(), "s2");
  o.SetActive(false);
  o.SetActive(true);

  Tap({0, 0});
  EXPECT_EQ(published, (std::vector<std::string>{"play"}));
  EXPECT_TRUE(test::SoundingClips().empty());  // state 2 has no sound entry
}

TEST_F(HButtonTest, NegativeStateHasNeitherSpriteNorSound) {
  HButton& b = ImageButton("odd");
  b.sprites = {MakeSprite("s0"), MakeSprite("s1")};
  b.soundNames = {"ding", "ding"};
  b.image->sprite = MakeSprite("authored");
  b.state.Set(-1);
  Tap({0, 0});
  EXPECT_EQ(b.image->sprite->Name(), "authored");
  EXPECT_TRUE(HSound::clips.empty());
  EXPECT_EQ(published, (std::vector<std::string>{"odd"}));
}

TEST_F(HButtonTest, GetButtonSearchesOnceThenAnswersFromTheCache) {
  HButton& first = ImageButton("play");
  EXPECT_EQ(HButton::GetButton("play"), &first);
  ASSERT_EQ(HButton::listObject.size(), 1u);

  // A second "play" button earlier in the world's order: the cache still answers.
  HButton& earlier = ImageButton("play", {0, 400});
  earlier.GetTransform().SetParent(nullptr);
  earlier.GetTransform().SetSiblingIndex(0);
  EXPECT_EQ(HButton::GetButton("play"), &first);
  EXPECT_EQ(HButton::listObject.size(), 1u);

  // A destroyed cached button is never returned: the full search runs again, and its entry goes.
  first.Owner().Destroy();
  Frame();
  EXPECT_EQ(HButton::GetButton("play"), &earlier);
  ASSERT_EQ(HButton::listObject.size(), 1u);
  EXPECT_EQ(HButton::listObject[0].Get(), &earlier);
}

// Screens built and destroyed again and again (pooled items, popups) must not grow the cache.
TEST_F(HButtonTest, GetButtonDropsDestroyedButtonsFromTheCache) {
  HButton& kept = ImageButton("kept");
  for (int i = 0; i < 50; ++i) {
    HButton& popup = ImageButton("popup_ok");
    EXPECT_EQ(HButton::GetButton("popup_ok"), &popup);
    EXPECT_EQ(HButton::GetButton("kept"), &kept);
    popup.Owner().Destroy();
    Frame();
  }
  EXPECT_EQ(HButton::GetButton("kept"), &kept);
  EXPECT_EQ(HButton::listObject.size(), 1u);
}

TEST_F(HButtonTest, GetButtonFindsInactiveAndTemplateButtons) {
  rt::SceneObject& hidden = scene().CreateRoot("hidden");
  hidden.SetActive(false);
  hidden.AddComponent<HButton>().nameObject = "info";
  rt::SceneObject& stored = world().CreateTemplate("Stored");
  stored.AddComponent<HButton>().nameObject = "stored";

  EXPECT_EQ(HButton::GetButton("info"), hidden.GetComponent<HButton>());
  EXPECT_EQ(HButton::GetButton("stored"), stored.GetComponent<HButton>());
}

TEST_F(HButtonTest, GetButtonLogsAMissingName) {
  ImageButton("play");
  EXPECT_EQ(HButton::GetButton("Play"), nullptr);
  EXPECT_TRUE(log.TakeError("Кнопки с именем <b>Play</b> не существует"));
  EXPECT_TRUE(HButton::listObject.empty());
}

}  // namespace
