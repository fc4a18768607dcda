#include <gtest/gtest.h>

#include "demo/Blinker.h"
#include "demo/Counter.h"
#include "demo/Spawner.h"
#include "demo/Spinner.h"
#include "platform/core/Assets.h"
#include "platform/scene/SceneFiles.h"
#include "support/WorldFixture.h"

namespace {

// The demo scene as authored in its asset folder, run for three seconds at 60 frames a second.
class DemoSceneTest : public test::WorldFixture {
 protected:
  DemoSceneTest() : files_(world(), DEMO_ASSETS) { rt::Assets::SetDir(DEMO_ASSETS); }  // sprites, sounds

  rt::SceneObject& Find(const char* name) {
    rt::SceneObject* o = nullptr;
    for (rt::Scene* s : world().LoadedScenes())
      for (auto& root : s->Roots())
        if (rt::Transform* t = root->Name() == name ? &root->GetTransform() : root->GetTransform().Find(name))
          o = &t->Owner();
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }

  rt::SceneFiles files_;
};

TEST_F(DemoSceneTest, RunsForThreeSecondsAsAuthored) {
  ASSERT_GE(files_.RegisterScenes(), 1);
  ASSERT_TRUE(world().LoadScene("demo"));
  auto* spinner = Find("Wheel").GetComponent<demo::Spinner>();
  auto* blinker = Find("Lamp").GetComponent<demo::Blinker>();
  auto* counter = Find("Clock").GetComponent<demo::Counter>();
  auto* spawner = Find("Stage").GetComponent<demo::Spawner>();
  ASSERT_TRUE(spinner && blinker && counter && spawner);
  rt::SceneObject& bulb = Find("Lamp/Bulb");
  EXPECT_FALSE(bulb.ActiveSelf());

  for (int frame = 1; frame <= 180; ++frame) {
    Step(1.0 / 60);
    if (frame == 90) {
      EXPECT_TRUE(bulb.ActiveSelf()) << "toggled at 0.5, 1.0 and 1.5 s";
    }
  }
  EXPECT_NEAR(spinner->Turned(), 270, 1e-3);
  EXPECT_NEAR(Find("Wheel").GetTransform().LocalEulerAngles().z, 270, 1e-2);
  EXPECT_EQ(blinker->Toggles(), 6);
  EXPECT_FALSE(bulb.ActiveSelf());
  EXPECT_EQ(counter->count, 3);
  EXPECT_EQ(spawner->Spawned(), 3);

  // Copies of the Spark template: each spinner turns its own Glow and shares the Wheel's config.
  rt::SceneObject& sparks = Find("Sparks");
  ASSERT_EQ(sparks.Children().size(), 3u);
  const float turned[] = {-360, -180, 0};  // spawned at 1, 2 and 3 s; a copy turns from its next frame
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    rt::SceneObject& spark = *sparks.Children()[i];
    auto* s = spark.GetComponent<demo::Spinner>();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(spark.Children().size(), 1u);
    EXPECT_EQ(s->target.Get(), spark.Children()[0].get());
    EXPECT_EQ(s->config, spinner->config);
    EXPECT_NEAR(s->Turned(), turned[i], 1e-2);
    EXPECT_EQ(spark.GetTransform().LocalPosition(), spawner->offsets[i]);
  }
  ASSERT_NE(spinner->config, nullptr);
  EXPECT_EQ(spinner->config->title, "Scene file demo");
}

}  // namespace
