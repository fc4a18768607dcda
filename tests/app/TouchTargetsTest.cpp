// Every control of the main scene and its templates is big enough for a thumb: at least 48 dp
// (9 mm) on a 1080 x 1920 phone, about 130 canvas units on each side.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/MainSceneFixture.h"
#include "illusions/HRoundChooser.h"
#include "support/UiControls.h"

namespace {

class TouchTargetsTest : public test::MainSceneFixture {
 protected:
  // A card of the carousel away from its centre: drawn smaller, and it takes no taps.
  static bool OnASideCard(const rt::SceneObject& o) {
    const HRoundChooser* chooser = HRoundChooser::Inst();
    const rt::SceneObject* content = chooser ? chooser->contentTrans.Get() : nullptr;
    if (!content) return false;
    for (const rt::SceneObject* p = &o; p; p = p->Parent())
      if (p->Parent() == content) return p->Name() != "Card" + std::to_string(chooser->scrollRangeInt);
    return false;
  }
};

TEST_F(TouchTargetsTest, EveryControlIsAtLeastAThumbWide) {
  constexpr float kMinimum = 130;
  ShowEverything();
  int controls = 0;
  for (rt::Scene* scene : world().LoadedScenes())
    for (auto& root : scene->Roots())
      for (rt::Graphic* g : root->GetComponentsInChildren<rt::Graphic>()) {
        if (!test::TakesPresses(*g) || OnASideCard(g->Owner())) continue;
        ++controls;
        const rt::RectF box = test::CanvasRectOf(*g->Owner().GetComponent<rt::UiRect>());
        EXPECT_GE(std::min(box.width, box.height), kMinimum - 0.01f)
            << test::PathOf(g->Owner()) << " is " << box.width << " x " << box.height << " canvas units";
      }
  EXPECT_GT(controls, 15);
}

}  // namespace
