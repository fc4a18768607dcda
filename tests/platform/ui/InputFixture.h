#pragma once
// A UI world whose input phase runs the input layer, with shortcuts for pointer gestures and small
// handler components that record what reaches them.
//
// With the default screen (1080 x 1920) the camera shows the canvas exactly, so a canvas point
// (x, y) from the canvas centre is the screen point (540 + x, 960 + y).

#include <string>
#include <vector>

#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/UiFixture.h"

namespace test {

// Every event that reaches a recorder, as "object:kind", in order of arrival.
using EventLog = std::vector<std::string>;

class PressRecorder : public rt::Component, public rt::PointerDownHandler, public rt::PointerUpHandler {
 public:
  EventLog* log = nullptr;
  void OnPointerDown(const rt::PointerEvent&) override { log->push_back(Owner().Name() + ":down"); }
  void OnPointerUp(const rt::PointerEvent&) override { log->push_back(Owner().Name() + ":up"); }
};

class ClickRecorder : public rt::Component, public rt::PointerClickHandler {
 public:
  EventLog* log = nullptr;
  void OnPointerClick(const rt::PointerEvent&) override { log->push_back(Owner().Name() + ":click"); }
};

// Moves its object with the drag, in canvas units (the canvas maps one unit to one pixel here).
class DragMover : public rt::Component,
                  public rt::BeginDragHandler,
                  public rt::DragHandler,
                  public rt::EndDragHandler {
 public:
  EventLog* log = nullptr;
  void OnBeginDrag(const rt::PointerEvent&) override { log->push_back(Owner().Name() + ":begin"); }
  void OnDrag(const rt::PointerEvent& e) override {
    log->push_back(Owner().Name() + ":drag");
    GetTransform().SetLocalPosition(GetTransform().LocalPosition() + glm::vec3(e.delta, 0));
  }
  void OnEndDrag(const rt::PointerEvent&) override { log->push_back(Owner().Name() + ":end"); }
};

// A graphic that draws nothing, registered as "TestSwatch" so that files and copies can refer to it.
class Swatch : public rt::Graphic {
 public:
  void BuildMesh(rt::UiMesh& mesh, float) const override { mesh.Clear(); }
};
inline void RegisterSwatch() {
  rt::RegisterOnce([] { rt::RegisterComponent<Swatch>("TestSwatch").Field("color", &Swatch::color); });
}

class InputFixture : public UiFixture {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  InputFixture() {
    RegisterSwatch();
    rt::Input::Install(world());
  }

  static glm::vec2 Screen(glm::vec2 canvasPoint) { return canvasPoint + glm::vec2(540, 960); }

  // A raycast image of that size at a canvas position (from the parent's centre).
  rt::Image& AddImage(rt::SceneObject& parent, std::string name, glm::vec2 size,
                      glm::vec2 position = {0, 0}) {
    return rt::UiBuilder::CreateRect(parent, std::move(name), size, position)
        .Owner()
        .AddComponent<rt::Image>();
  }
  rt::Image& AddImage(std::string name, glm::vec2 size, glm::vec2 position = {0, 0}) {
    return AddImage(canvasObject(), std::move(name), size, position);
  }

  template <class R>
  R& Record(rt::SceneObject& object) {
    R& r = object.AddComponent<R>();
    r.log = &events;
    return r;
  }

  void Frame() { Step(kFrame); }
  // Press and release at one canvas point, then run the frame that handles them.
  void Tap(glm::vec2 canvasPoint) {
    rt::Input::PointerDown(Screen(canvasPoint));
    rt::Input::PointerUp(Screen(canvasPoint));
    Frame();
  }
  // Press at `from`, move to `to` in `steps` moves (one frame each), release there.
  void Drag(glm::vec2 from, glm::vec2 to, int steps = 4) {
    rt::Input::PointerDown(Screen(from));
    Frame();
    for (int i = 1; i <= steps; ++i) {
      rt::Input::PointerMove(Screen(from + (to - from) * (static_cast<float>(i) / steps)));
      Frame();
    }
    rt::Input::PointerUp(Screen(to));
    Frame();
  }

  EventLog events;
};

}  // namespace test
