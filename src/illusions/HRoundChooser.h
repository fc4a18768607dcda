#pragma once
// The choose screen's carousel: the children of `contentTrans` become an endless horizontal ring.
// The user drags the content sideways; on release it flings on and then snaps so that one element
// sits exactly at the centre of `mainViewRect`. `scrollRangeInt` is the centred element's index,
// which the play screen shows.
//
// Geometry: n elements, width = mainViewRect's width, W = width x wk (slot spacing), x = the
// content's local x. Slot k lies at content-local x = k W, the view centre at -x, and slot k shows
// element (k mod n).
//
// Set-up, on the first frame (once per component, not per activation): every child gets a new
// UiGroup, its size becomes the view's and it is placed in slot i; then a layout pass runs at once
// and whenever the content's local position has changed (polled once per frame).
//
// Layout pass: currentScroll = -x / W; scrollInt = currentScroll rounded half to even;
// scrollRangeInt = scrollInt mod n, stackInt = floor(scrollInt / n). The centred element and its
// `offset` neighbours on each side are re-placed next to the centre (forward, then backward, for
// k = 0..offset; a later placement wins). Every element then fades and shrinks by its distance d
// from the view centre: t = clamp(1 - d / (2 width), 0, 1), alpha t^2 and scale t, or alpha 0.3 and
// scale 0.5 beyond 1.5 width. The element nearest the view's world centre is drawn on top. Only the
// centred element's group is interactable, so only its lock button takes taps.
//
// Pointer, in the content's parent space, on the touch area `img`:
//   press    kills the "drag" tweens (a fling or snap stops where it is), notes the press point
//   drag     the content follows the pointer along x from where it was at the press
//   release  fling: by the last drag step's x per second (its time clamped to 0.05..5 s) over
//            |distance| x 0.002 s (clamped to 0.1..4 s), default easing; then snap: to the slot
//            scrollInt over 2 x (remaining distance / width) s, InSine. Both tweens have id "drag".
// A drag that begins on a card's button (which takes the press itself) counts its press at the
// point where the pointer went down and its release at the end of the drag, so the ring follows
// the finger from any card; the button's tap is cancelled by the drag.
//
// Authoring limits, checked at creation (an error naming the object and the field; the carousel
// then stays off): contentTrans, mainViewRect and img set, at least one element, every element
// with a UiRect, and offset at most n. For a ring without gaps n must be at least 2 offset + 1.
//
// Traps:
//  - The previous drag point and time are not reset by a press: the first drag step of a gesture
//    is measured against the last drag event of the previous gesture.
//  - The content position is unbounded in both directions.
//  - Elements are scaled through their transform; the UiGroup alpha multiplies into their own.

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/Ref.h"
#include "platform/rx/ReactiveValue.h"

namespace rt {
class Camera;
class Image;
class UiGroup;
class UiRect;
struct PointerEvent;
}  // namespace rt

class HRoundChooser : public rt::Component {
 public:
  struct Element {
    rt::Ref<rt::UiGroup> canvasGroup;  // its alpha follows the distance from the centre
    rt::Ref<rt::UiRect> rect;

    Element() = default;
    Element(rt::Ref<rt::UiGroup> group, rt::Ref<rt::UiRect> rectangle)
        : canvasGroup(std::move(group)), rect(std::move(rectangle)) {}
  };

  static constexpr float kFarAlpha = 0.3f;
  static constexpr float kFarScale = 0.5f;
  static constexpr float kNearestMaxDistance = 100;  // world units
  static constexpr const char* kTweenId = "drag";

  // The first HRoundChooser found (inactive ones and templates included), cached.
  static HRoundChooser* Inst();

  rt::Ref<rt::SceneObject> contentTrans;  // its children are the elements; it is what moves
  rt::Ref<rt::UiRect> mainViewRect;       // the visible window: sizes the elements, centre of the ring
  rt::Ref<rt::Image> img;                 // the touch area
  float wk = 0.6f;                        // slot spacing as a fraction of the view width
  int offset = 1;                         // neighbours re-placed on each side of the centre
  std::vector<Element> elements;          // one per child of the content, in child order
  float currentScroll = 0;                // scroll position in elements
  int scrollInt = 0;                      // the centred slot
  int scrollRangeInt = 0;                 // the centred element, 0..n-1
  int stackInt = 0;                       // whole laps before the centred slot
  glm::vec3 pointDownV3{0};               // press point; zero while no press is in progress
  glm::vec3 pointDragV3{0};
  glm::vec3 pointOldDragV3{0};
  glm::vec3 deltaDragV3{0};
  float timeOldDrag = 0;  // game time, seconds
  float timeCurDrag = 0;
  float timeDeltaDrag = 0;
  glm::vec3 pointUpV3{0};
  glm::vec3 transDownPosition{0};
  rt::ReactiveValue<bool> isDown{false};  // from press to release
  rt::ReactiveValue<bool> isUp{false};    // from release to the next press
  rt::Ref<rt::Camera> mainCamera;
  rt::Ref<rt::SceneObject> dragTrans;  // the dragged object: the content

  // The layout pass for view centre c (the set-up and the position watch pass -x).
  void Layout(float c);
  // The three pointer steps, with screen positions in pixels (what the touch area's events call).
  void Press(glm::vec2 screen);
  void Drag(glm::vec2 screen);
  void Release(glm::vec2 screen);

  float SlotWidth() const;  // W; 0 before set-up or without a view

  // Puts element `index` (0..n-1) at the centre at once, in the slot next to the centred one
  // (stepping from element n-1 to 0 goes one slot on, not back a lap): stops a fling or snap and
  // runs the layout pass. An index outside the ring, or a ring not yet set up, is refused with an
  // error line. The play screen's next and previous keep the ring on the illusion shown this way.
  void CenterOn(int index);

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;

 private:
  static rt::Ref<HRoundChooser> inst;
  static const rt::StaticReset reset_;

  bool CheckAuthoring() const;  // logs the first problem found
  glm::vec3 PointerPosition(glm::vec2 screen) const;
  void Fling();
  void Snap();
  float ViewWidth() const;

  bool ready_ = false;  // authoring passed its check at creation
};
