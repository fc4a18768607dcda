// The play screen's and the drivers' authored fields as scene files give them.

#include <gtest/gtest.h>

#include <string>

#include "illusions/GMove.h"
#include "illusions/GRotation.h"
#include "illusions/GScale.h"
#include "illusions/GStep.h"
#include "illusions/GameMode.h"
#include "platform/scene/SceneFiles.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "support/AudioFiles.h"
#include "support/WorldFixture.h"

namespace {

constexpr const char* kScene = R"({
  "objects": [
    {"name": "Play", "active": false,
     "components": [{"type": "GameMode", "illusionList": ["Play/Spin", null], "timerText": null}],
     "children": [
       {"name": "Spin", "active": false,
        "components": [
          {"type": "UiRect"},
          {"type": "Image"},
          {"type": "GMove", "moves": [{"img": "Play/Spin", "direct": [1, -1], "offset": [-1080, 0]}]},
          {"type": "GRotation", "rotats": [{"rect": "Play/Spin", "isRight": true}]},
          {"type": "GScale", "scale": [{"rect": "Play/Spin", "speedK": 3}]},
          {"type": "GStep", "steps": [{"rect": "Play/Spin", "move": [16, 0], "angle": -30, "count": 8,
                                       "frames": ["Play/Spin", null], "seconds": 0.125, "fixedRate": true}]}
        ]}
     ]}
  ]
})";

class IllusionSceneFilesTest : public test::WorldFixture {
 protected:
  bool Load(std::string text) {
    test::WriteFile(dir.path / "scenes" / "play.json", std::vector<uint8_t>(text.begin(), text.end()));
    files = std::make_unique<rt::SceneFiles>(world(), dir.path);
    files->RegisterScenes();
    return world().LoadScene("play");
  }
  test::TempDir dir;
  std::unique_ptr<rt::SceneFiles> files;
};

TEST_F(IllusionSceneFilesTest, FieldsLoadOverTheDefaults) {
  ASSERT_TRUE(Load(kScene));
  rt::SceneObject& play = *world().LoadedScenes().front()->FindRoot("Play");
  const GameMode& mode = *play.GetComponent<GameMode>();
  ASSERT_EQ(mode.illusionList.size(), 2u);
  EXPECT_EQ(mode.illusionList[0]->Name(), "Spin");
  EXPECT_FALSE(mode.illusionList[1]);

  const rt::SceneObject& spin = play.GetTransform().Child(0).Owner();
  const GMove::MoveSet& m = spin.GetComponent<GMove>()->moves.at(0);
  EXPECT_TRUE(m.img);
  EXPECT_EQ(m.direct, glm::vec2(1, -1));
  EXPECT_EQ(m.offset, glm::vec2(-1080, 0));
  EXPECT_FLOAT_EQ(m.speedK, 1);
  const GRotation::RotateSet& r = spin.GetComponent<GRotation>()->rotats.at(0);
  EXPECT_TRUE(r.isRight);
  EXPECT_FLOAT_EQ(r.speedK, 1);
  const GScale::ScaleSet& s = spin.GetComponent<GScale>()->scale.at(0);
  EXPECT_FALSE(s.isUp);
  EXPECT_FLOAT_EQ(s.speedK, 3);
  const GStep::StepSet& g = spin.GetComponent<GStep>()->steps.at(0);
  EXPECT_TRUE(g.rect);
  EXPECT_EQ(g.move, glm::vec2(16, 0));
  EXPECT_FLOAT_EQ(g.angle, -30);
  EXPECT_EQ(g.count, 8);
  ASSERT_EQ(g.frames.size(), 2u);
  EXPECT_EQ(g.frames[0].Get(), &spin);
  EXPECT_FALSE(g.frames[1]);  // a step that shows none of them
  EXPECT_FLOAT_EQ(g.seconds, 0.125f);
  EXPECT_FLOAT_EQ(g.speedK, 1);
  EXPECT_TRUE(g.fixedRate);
}

TEST_F(IllusionSceneFilesTest, AnIllusionListEntryNamingNoObjectRefusesTheScene) {
  std::string text = kScene;
  text.replace(text.find("null], \"timerText\""), 4, "\"Play/Nowhere\"");
  EXPECT_FALSE(Load(text));
  EXPECT_TRUE(log.TakeError("play.json: /Play:GameMode/illusionList/1"));
  EXPECT_TRUE(log.TakeError("scene \"play\" failed to build"));
}

}  // namespace
