#include <gtest/gtest.h>

#include <optional>

#include "platform/ui/InputFixture.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiRaycaster.h"

namespace {

namespace Input = rt::Input;
using test::ClickRecorder;
using test::DragMover;
using test::EventLog;
using test::PressRecorder;

class InputRoutingTest : public test::InputFixture {
 protected:
  // The name of the element hit at a canvas point, or "" for none.
  std::string HitAt(glm::vec2 canvasPoint) {
    rt::Graphic* g = rt::UiRaycaster::Raycast(world(), Screen(canvasPoint), &camera());
    return g ? g->Owner().Name() : "";
  }
};

// Accepts only points in the left half of its element, and counts the questions.
class LeftHalfFilter : public rt::Component, public rt::HitFilter {
 public:
  int asked = 0;
  const rt::Camera* cameraSeen = nullptr;
  bool IsRaycastLocationValid(glm::vec2 screen, const rt::Camera* camera) override {
    ++asked;
    cameraSeen = camera;
    auto local = GetComponent<rt::UiRect>()->ScreenToLocal(screen, camera);
    return local && local->x < 0;
  }
};

TEST_F(InputRoutingTest, HitsAreFoundFrontToBackInReverseDrawingOrder) {
  rt::Image& back = AddImage("Back", {400, 400});
  AddImage(back.Owner(), "Child", {100, 100}, {80, 80});  // above Back, below Back's later sibling
  AddImage("Front", {200, 200});
  // A canvas later in the scene but with a lower sorting order lies behind the main one.
  rt::Canvas& under = rt::UiBuilder::CreateCanvas(scene(), "Under", -1);
  AddImage(under.Owner(), "UnderAll", {1000, 1000});
  rt::Canvas& over = rt::UiBuilder::CreateCanvas(scene(), "Over", 1);
  AddImage(over.Owner(), "Popup", {100, 100}, {0, -400});
  Frame();

  struct Row {
    const char* name;
    glm::vec2 point;
    const char* expected;
  } rows[] = {
      {"later sibling over the earlier one's child", {90, 90}, "Front"},
      {"child over its parent", {120, 120}, "Child"},
      {"parent where nothing covers it", {-150, -150}, "Back"},
      {"the canvas of lower order behind", {300, 300}, "UnderAll"},
      {"the canvas of higher order in front", {0, -400}, "Popup"},
      {"edge of a rectangle counts", {-200, -200}, "Back"},
      {"outside everything", {0, 900}, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(HitAt(row.point), row.expected);
  }
}

TEST_F(InputRoutingTest, ElementsOutOfTheHitTestLetThePointerThrough) {
  AddImage("Back", {400, 400});
  rt::Image& front = AddImage("Front", {200, 200});
  Frame();
  ASSERT_EQ(HitAt({0, 0}), "Front");

  front.raycastTarget = false;
  EXPECT_EQ(HitAt({0, 0}), "Back");
  front.raycastTarget = true;

  front.Owner().SetActive(false);
  EXPECT_EQ(HitAt({0, 0}), "Back");
  front.Owner().SetActive(true);

  // Texts are not raycast targets unless asked to be.
  rt::UiRect& label = rt::UiBuilder::CreateRect(canvasObject(), "Label", {200, 200});
  rt::Text& text = label.Owner().AddComponent<rt::Text>();
  EXPECT_EQ(HitAt({0, 0}), "Front");
  text.raycastTarget = true;
  EXPECT_EQ(HitAt({0, 0}), "Label");
}

TEST_F(InputRoutingTest, PointsInTheLetterboxBarsHitNothing) {
  // Wider than portrait: the canvas is shown in x 540..1620, the rest are bars nothing is drawn in.
  rt::Screen::SetSize(2160, 1920);
  // Reaches past the canvas's right edge (at canvas x 540) into the bar, like a screen slid aside.
  rt::Image& aside = AddImage("Aside", {200, 200}, {550, 0});
  Record<ClickRecorder>(aside.Owner());
  Frame();
  auto at = [](float canvasX) { return glm::vec2(1080 + canvasX, 960); };
  auto hit = [&](float canvasX) {
    rt::Graphic* g = rt::UiRaycaster::Raycast(world(), at(canvasX), &camera());
    return g ? g->Owner().Name() : "";
  };
  EXPECT_EQ(hit(500), "Aside");
  EXPECT_EQ(hit(540), "Aside");  // the viewport's edge is inside
  EXPECT_EQ(hit(600), "");

  Input::PointerDown(at(600));
  Input::PointerUp(at(600));
  Frame();
  EXPECT_TRUE(events.empty());
}

TEST_F(InputRoutingTest, GroupsThatDoNotBlockRaycastsHideTheirWholeSubtree) {
  AddImage("Back", {400, 400});
  rt::UiRect& panel = rt::UiBuilder::CreateStretched(canvasObject(), "Panel");
  rt::UiRect& inner = rt::UiBuilder::CreateStretched(panel.Owner(), "Inner");
  AddImage(inner.Owner(), "InPanel", {200, 200});
  auto& outer = panel.Owner().AddComponent<rt::UiGroup>();
  auto& innerGroup = inner.Owner().AddComponent<rt::UiGroup>();
  Frame();
  EXPECT_EQ(HitAt({0, 0}), "InPanel");

  outer.interactable = false;  // not interactable still takes hits: the controls refuse them
  outer.SetAlpha(0);
  EXPECT_EQ(HitAt({0, 0}), "InPanel");

  outer.blocksRaycasts = false;  // an inner group that blocks does not bring the subtree back
  ASSERT_TRUE(innerGroup.blocksRaycasts);
  EXPECT_EQ(HitAt({0, 0}), "Back");

  outer.blocksRaycasts = true;
  innerGroup.blocksRaycasts = false;
  EXPECT_EQ(HitAt({0, 0}), "Back");
}

TEST_F(InputRoutingTest, HitFilterRejectingAPointPassesItToTheElementBehind) {
  AddImage("Back", {400, 400});
  rt::Image& shaped = AddImage("Shaped", {200, 200});
  auto& filter = shaped.Owner().AddComponent<LeftHalfFilter>();
  Record<PressRecorder>(shaped.Owner());
  Frame();

  EXPECT_EQ(HitAt({-50, 0}), "Shaped");
  EXPECT_EQ(HitAt({50, 0}), "Back");
  EXPECT_EQ(filter.cameraSeen, &camera());
  const int asked = filter.asked;
  EXPECT_EQ(HitAt({300, 0}), "");  // outside the rectangle the filter is not asked
  EXPECT_EQ(filter.asked, asked);

  Tap({50, 0});  // rejected: the press reaches nobody (Back has no handler)
  EXPECT_TRUE(events.empty());
  Tap({-50, 0});
  EXPECT_EQ(events, (EventLog{"Shaped:down", "Shaped:up"}));
}

TEST_F(InputRoutingTest, FrontElementWithoutHandlerSwallowsThePointer) {
  rt::Image& button = AddImage("Button", {200, 200});
  Record<ClickRecorder>(button.Owner());
  AddImage("Cover", {100, 100});
  Frame();

  Tap({0, 0});
  EXPECT_TRUE(events.empty());
  Tap({80, 80});
  EXPECT_EQ(events, (EventLog{"Button:click"}));
}

TEST_F(InputRoutingTest, PressAndReleaseGoToTheFirstPressHandlerUpwardsClickToTheFirstClickHandler) {
  rt::Image& panel = AddImage("Panel", {600, 600});
  Record<PressRecorder>(panel.Owner());
  rt::Image& item = AddImage(panel.Owner(), "Item", {200, 200});
  Record<ClickRecorder>(item.Owner());
  AddImage(item.Owner(), "Icon", {50, 50});
  Frame();

  Tap({0, 0});  // on Icon: no handler there, so the search goes up
  EXPECT_EQ(events, (EventLog{"Panel:down", "Panel:up", "Item:click"}));

  events.clear();
  Input::PointerDown(Screen({0, 0}));
  Frame();
  EXPECT_EQ(events, (EventLog{"Panel:down"}));
  EXPECT_TRUE(Input::IsPointerDown());
  Input::PointerUp(Screen({0, 800}));  // released outside everything: the release still goes back
  Frame();
  EXPECT_EQ(events, (EventLog{"Panel:down", "Panel:up"}));
  EXPECT_FALSE(Input::IsPointerDown());
}

TEST_F(InputRoutingTest, ClickNeedsTheSameClickHandlerAtPressAndAtRelease) {
  rt::Image& a = AddImage("A", {200, 200}, {-200, 0});
  rt::Image& b = AddImage("B", {200, 200}, {200, 0});
  AddImage(a.Owner(), "InsideA", {50, 50});
  Record<ClickRecorder>(a.Owner());
  Record<ClickRecorder>(b.Owner());
  Frame();

  Input::PointerDown(Screen({-200, 0}));
  Input::PointerUp(Screen({200, 0}));
  Frame();
  EXPECT_TRUE(events.empty());

  // Moving out and back (no drag handler, so no drag) and releasing on a child of A clicks A.
  Input::PointerDown(Screen({-250, 50}));
  Input::PointerMove(Screen({200, 0}));
  Input::PointerUp(Screen({-200, 0}));
  Frame();
  EXPECT_EQ(events, (EventLog{"A:click"}));

  // Two pointers at once are two gestures.
  events.clear();
  Input::PointerDown(Screen({-200, 0}), 0);
  Input::PointerDown(Screen({200, 0}), 1);
  Input::PointerUp(Screen({200, 0}), 1);
  Input::PointerUp(Screen({-200, 0}), 0);
  Frame();
  EXPECT_EQ(events, (EventLog{"B:click", "A:click"}));
}

TEST_F(InputRoutingTest, ButtonInsideDraggableParentIsTappedByATapAndDraggedByADrag) {
  rt::Image& carousel = AddImage("Carousel", {800, 400});
  Record<DragMover>(carousel.Owner());
  rt::Image& button = AddImage(carousel.Owner(), "Button", {200, 200});
  Record<PressRecorder>(button.Owner());
  Record<ClickRecorder>(button.Owner());
  Frame();

  Tap({0, 0});
  EXPECT_EQ(events, (EventLog{"Button:down", "Button:up", "Button:click"}));
  EXPECT_EQ(carousel.GetTransform().LocalPosition().x, 0);

  // A wobble below the threshold is still a tap.
  events.clear();
  Input::PointerDown(Screen({0, 0}));
  Input::PointerMove(Screen({6, 5}));
  Input::PointerUp(Screen({6, 5}));
  Frame();
  EXPECT_EQ(events, (EventLog{"Button:down", "Button:up", "Button:click"}));

  // Past the threshold the parent drags; the button's press ends as the drag begins; no click, even
  // though the release lands on the button (it moved along).
  events.clear();
  Drag({0, 0}, {40, 0}, 4);
  EXPECT_EQ(events, (EventLog{"Button:down", "Carousel:begin", "Button:up", "Carousel:drag", "Carousel:drag",
                              "Carousel:drag", "Carousel:drag", "Carousel:end"}));
  EXPECT_FLOAT_EQ(carousel.GetTransform().LocalPosition().x, 40);
}

TEST_F(InputRoutingTest, DragThresholdIsInCanvasUnits) {
  rt::Image& pad = AddImage("Pad", {800, 800});
  Record<DragMover>(pad.Owner());
  EXPECT_FLOAT_EQ(Input::DragThresholdPixels(), Input::kDragThreshold);

  rt::Screen::SetSize(540, 960);  // half the reference size: half the pixels
  EXPECT_FLOAT_EQ(Input::DragThresholdPixels(), Input::kDragThreshold / 2);
  Frame();
  const glm::vec2 centre{270, 480};
  Input::PointerDown(centre);
  Input::PointerMove(centre + glm::vec2(4, 0));
  Frame();
  EXPECT_TRUE(events.empty());
  Input::PointerMove(centre + glm::vec2(6, 0));
  Input::PointerUp(centre + glm::vec2(6, 0));
  Frame();
  EXPECT_EQ(events, (EventLog{"Pad:begin", "Pad:drag", "Pad:end"}));
}

TEST_F(InputRoutingTest, MovesQueuedWithinOneFrameCountAsOneStep) {
  rt::Image& pad = AddImage("Pad", {800, 800});
  std::vector<glm::vec2> deltas;
  rt::DisposableBag bag;
  rt::PointerEvents::Drag(pad)
      .Subscribe([&](const rt::PointerEvent& e) { deltas.push_back(e.delta); })
      .AddTo(bag);
  Frame();

  Input::PointerDown(Screen({0, 0}));
  for (float x : {5.0f, 12.0f, 20.0f, 31.0f}) Input::PointerMove(Screen({x, 0}));
  Frame();
  Input::PointerMove(Screen({40, 0}));
  Input::PointerMove(Screen({50, 0}), 1);  // another pointer's move does not merge with this one's
  Input::PointerMove(Screen({45, 0}));
  Input::PointerUp(Screen({60, 0}));
  Frame();
  EXPECT_EQ(deltas, (std::vector<glm::vec2>{{31, 0}, {9, 0}, {20, 0}}));
}

TEST_F(InputRoutingTest, ElementStreamsCarryTheEventRecord) {
  rt::Image& image = AddImage("Image", {200, 200});
  std::vector<rt::PointerEvent> downs, ups, clicks;
  rt::DisposableBag bag;
  rt::PointerEvents::Down(image).Subscribe([&](const rt::PointerEvent& e) { downs.push_back(e); }).AddTo(bag);
  rt::PointerEvents::Up(image).Subscribe([&](const rt::PointerEvent& e) { ups.push_back(e); }).AddTo(bag);
  rt::PointerEvents::Click(image)
      .Subscribe([&](const rt::PointerEvent& e) { clicks.push_back(e); })
      .AddTo(bag);
  EXPECT_EQ(&rt::PointerEvents::TriggerOf<rt::PointerDownTrigger>(image.Owner()),
            image.Owner().GetComponent<rt::PointerDownTrigger>());  // shared, not added twice
  Frame();

  Input::PointerDown(Screen({10, 20}), 3);
  Input::PointerMove(Screen({14, 23}), 3);
  Input::PointerUp(Screen({14, 23}), 3);
  Frame();
  ASSERT_EQ(downs.size(), 1u);
  ASSERT_EQ(ups.size(), 1u);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(downs[0].pointerId, 3);
  EXPECT_EQ(downs[0].position, Screen({10, 20}));
  EXPECT_EQ(downs[0].pressPosition, Screen({10, 20}));
  EXPECT_EQ(downs[0].camera.Get(), &camera());
  EXPECT_EQ(downs[0].hit.Get(), &image.Owner());
  EXPECT_EQ(ups[0].position, Screen({14, 23}));
  EXPECT_EQ(ups[0].pressPosition, Screen({10, 20}));
  EXPECT_FALSE(ups[0].dragging);
  EXPECT_EQ(clicks[0].position, Screen({14, 23}));

  Input::PointerDown(Screen({10, 20}));
  Input::PointerUp(Screen({10, 800}));  // released on nothing
  Frame();
  EXPECT_EQ(ups.size(), 2u);
  EXPECT_FALSE(ups[1].hit);
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(InputRoutingTest, ClickStreamOnAChildLeavesThePressesToADraggableParent) {
  rt::Image& area = AddImage("Area", {800, 400});
  rt::Image& item = AddImage(area.Owner(), "Item", {200, 200});
  EventLog seen;
  rt::DisposableBag bag;
  auto note = [&](const char* what) {
    return [&seen, what](const rt::PointerEvent&) { seen.push_back(what); };
  };
  rt::PointerEvents::Down(area).Subscribe(note("area:down")).AddTo(bag);
  rt::PointerEvents::Drag(area).Subscribe(note("area:drag")).AddTo(bag);
  rt::PointerEvents::Up(area).Subscribe(note("area:up")).AddTo(bag);
  rt::PointerEvents::Click(item).Subscribe(note("item:click")).AddTo(bag);
  Frame();

  Tap({0, 0});
  EXPECT_EQ(seen, (EventLog{"area:down", "area:up", "item:click"}));
  seen.clear();
  Drag({0, 0}, {30, 0}, 2);
  EXPECT_EQ(seen, (EventLog{"area:down", "area:drag", "area:drag", "area:up"}));
}

TEST_F(InputRoutingTest, ScriptsTapAnElementAtItsScreenPoint) {
  rt::UiRect& panel = rt::UiBuilder::CreateRect(canvasObject(), "Panel", {400, 400}, {200, -300});
  panel.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
  rt::UiRect& item = rt::UiBuilder::CreateRect(panel.Owner(), "Item", {100, 60}, {-100, 100});
  item.SetPivot({0, 0});  // the centre is not the pivot
  item.Owner().AddComponent<rt::Image>();
  Record<ClickRecorder>(item.Owner());
  Frame();

  const auto point = Input::ScreenPointOf(item.Owner());
  ASSERT_TRUE(point);
  EXPECT_NEAR(point->x, Screen({200 + 0.5f * (-100 + 50), 0}).x, 1e-3f);
  EXPECT_NEAR(point->y, Screen({0, -300 + 0.5f * (100 + 30)}).y, 1e-3f);
  Input::PointerDown(*point);
  Input::PointerUp(*point);
  Frame();
  EXPECT_EQ(events, (EventLog{"Item:click"}));
  EXPECT_FALSE(Input::ScreenPointOf(scene().CreateRoot("NoRect")));
}

// Records presses, and in its press does what the test asks of it.
class PressAction : public rt::Component, public rt::PointerDownHandler, public rt::PointerUpHandler {
 public:
  EventLog* log = nullptr;
  std::function<void()> onDown;
  void OnPointerDown(const rt::PointerEvent&) override {
    log->push_back(Owner().Name() + ":down");
    if (onDown) onDown();
  }
  void OnPointerUp(const rt::PointerEvent&) override { log->push_back(Owner().Name() + ":up"); }
};

TEST_F(InputRoutingTest, HandlersThatGoAwayMidGestureGetNothingMore) {
  rt::Image& a = AddImage("A", {200, 200}, {-200, 0});
  Record<PressRecorder>(a.Owner());
  Record<ClickRecorder>(a.Owner());
  rt::Image& b = AddImage("B", {200, 200}, {200, 0});
  Record<PressRecorder>(b.Owner());
  Record<ClickRecorder>(b.Owner());
  Frame();

  Input::PointerDown(Screen({-200, 0}));
  Frame();
  a.Owner().SetActive(false);
  Input::PointerUp(Screen({-200, 0}));
  Frame();
  EXPECT_EQ(events, (EventLog{"A:down"}));

  events.clear();
  Input::PointerDown(Screen({200, 0}));
  Frame();
  b.Owner().Destroy();
  Frame();  // gone at the end of this frame
  Input::PointerUp(Screen({200, 0}));
  Frame();
  EXPECT_EQ(events, (EventLog{"B:down"}));
}

TEST_F(InputRoutingTest, InputInjectedByAHandlerWaitsForTheNextFrame) {
  rt::Image& a = AddImage("A", {200, 200});
  auto& action = a.Owner().AddComponent<PressAction>();
  action.log = &events;
  action.onDown = [&] { Input::PointerUp(Screen({0, 0})); };
  Frame();

  Input::PointerDown(Screen({0, 0}));
  Frame();
  EXPECT_EQ(events, (EventLog{"A:down"}));
  EXPECT_TRUE(Input::IsPointerDown());
  Frame();
  EXPECT_EQ(events, (EventLog{"A:down", "A:up"}));

  // A second press of a pointer that is down releases it first.
  events.clear();
  action.onDown = nullptr;
  Input::PointerDown(Screen({0, 0}));
  Input::PointerDown(Screen({10, 0}));
  Frame();
  EXPECT_EQ(events, (EventLog{"A:down", "A:up", "A:down"}));
}

// Samples the key state where the app reads it: in the per-frame hook.
class KeyProbe : public rt::Component {
 public:
  struct Sample {
    bool down, held, up;
    friend bool operator==(const Sample&, const Sample&) = default;
  };
  std::vector<Sample> samples;

 protected:
  void OnUpdate() override {
    samples.push_back(
        {Input::GetKeyDown(rt::Key::Back), Input::GetKey(rt::Key::Back), Input::GetKeyUp(rt::Key::Back)});
  }
};

TEST_F(InputRoutingTest, BackKeyIsDownOnlyInTheFrameItWentDown) {
  auto& probe = scene().CreateRoot("Probe").AddComponent<KeyProbe>();
  using S = KeyProbe::Sample;
  Frame();
  Input::KeyDown(rt::Key::Back);
  Frame();
  Frame();
  Input::KeyDown(rt::Key::Back);  // auto-repeat while held is not a new press
  Frame();
  Input::KeyUp(rt::Key::Back);
  Frame();
  Frame();
  Input::KeyDown(rt::Key::Back);  // a press and release between two frames still shows its frame
  Input::KeyUp(rt::Key::Back);
  Frame();
  Frame();
  EXPECT_EQ(probe.samples, (std::vector<S>{{false, false, false},
                                           {true, true, false},
                                           {false, true, false},
                                           {false, true, false},
                                           {false, false, true},
                                           {false, false, false},
                                           {true, false, true},
                                           {false, false, false}}));
}

}  // namespace
