// The kit's authored fields as scene files set them and as copies carry them.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <string>

#include "audio/HSound.h"
#include "kit/HButton.h"
#include "kit/HPad.h"
#include "kit/HUIAnimator.h"
#include "platform/core/Assets.h"
#include "platform/scene/SceneFiles.h"
#include "platform/ui/Sprite.h"
#include "support/AudioFiles.h"
#include "support/WorldFixture.h"

namespace {

constexpr const char* kScene = R"({
  "objects": [
    {"name": "Btn", "components": [{"type": "HButton", "nameObject": "play", "id": 3, "isAutoChangeState": true,
                                    "state": 2, "soundNames": ["-", "", "ding"], "sprites": ["sprites/on", "sprites/off"]}]},
    {"name": "Pad", "active": false,
     "components": [{"type": "HPad", "padRect": null, "showType": 1, "hideType": -1, "isShowOnActivate": true,
                     "timeAnima": 0.5, "showV3": [1, 2, 3], "hideV3": [4, 5, 6], "isOpen": true, "isShow": true}]},
    {"name": "Anim", "active": false,
     "components": [{"type": "HUIAnimator", "isDefualt": true, "nameAnimator": "start", "state": 1,
                     "image": null, "rectTrans": null,
                     "stateList": [{"time": 0.3, "pos": [1, 2], "scale": [1, 1, 1], "color": "#FF000080",
                                    "ease": "OutBack", "active": false, "posWorld": [7, 8, 9]},
                                   {"time": 1}]}]},
    {"name": "Snd", "active": false, "components": [{"type": "HSound", "ID": 4}]}
  ]
})";

class KitSceneFilesTest : public test::WorldFixture {
 protected:
  KitSceneFilesTest() {
    const std::string text = kScene;
    test::WriteFile(dir.path / "scenes" / "kit.json", std::vector<uint8_t>(text.begin(), text.end()));
    std::filesystem::create_directories(dir.path / "sprites");
    for (const char* name : {"on", "off"}) {
      uint8_t pixel[4] = {255, 255, 255, 255};
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixel, 1, 1, 32, 4, SDL_PIXELFORMAT_RGBA32);
      IMG_SavePNG(s, (dir.path / "sprites" / (std::string(name) + ".png")).c_str());
      SDL_FreeSurface(s);
    }
    rt::Assets::SetDir(dir.path.string());
  }

  void ExpectAuthored(const rt::SceneObject& btnObject, const rt::SceneObject& padObject,
                      const rt::SceneObject& animObject, const rt::SceneObject& soundObject) {
    const HButton& b = *btnObject.GetComponent<HButton>();
    EXPECT_EQ(b.nameObject, "play");
    EXPECT_EQ(b.id, 3);
    EXPECT_TRUE(b.isAutoChangeState);
    EXPECT_EQ(b.state.Value(), 2);
    EXPECT_EQ(b.soundNames, (std::vector<std::string>{"-", "", "ding"}));
    ASSERT_EQ(b.sprites.size(), 2u);
    EXPECT_EQ(b.sprites[0]->Name(), "sprites/on");
    EXPECT_EQ(b.sprites[1]->Name(), "sprites/off");

    const HPad& p = *padObject.GetComponent<HPad>();
    EXPECT_EQ(p.showType, 1);
    EXPECT_EQ(p.hideType, -1);
    EXPECT_TRUE(p.isShowOnActivate);
    EXPECT_FLOAT_EQ(p.timeAnima, 0.5f);
    EXPECT_EQ(p.showV3, glm::vec3(1, 2, 3));
    EXPECT_EQ(p.hideV3, glm::vec3(4, 5, 6));
    EXPECT_TRUE(p.isOpen.Value());
    EXPECT_TRUE(p.isShow.Value());

    const HUIAnimator& a = *animObject.GetComponent<HUIAnimator>();
    EXPECT_TRUE(a.isDefualt);
    EXPECT_EQ(a.nameAnimator, "start");
    EXPECT_EQ(a.state.Value(), 1);
    ASSERT_EQ(a.stateList.size(), 2u);
    const HUIAnimator::State& s = a.stateList[0];
    EXPECT_FLOAT_EQ(s.time, 0.3f);
    EXPECT_EQ(s.pos, glm::vec2(1, 2));
    EXPECT_EQ(s.scale, glm::vec3(1, 1, 1));
    EXPECT_EQ(s.color, rt::Color(1, 0, 0, 128 / 255.0f));
    EXPECT_EQ(s.ease, rt::Ease::OutBack);
    EXPECT_FALSE(s.active);
    EXPECT_EQ(s.posWorld, glm::vec3(7, 8, 9));
    const HUIAnimator::State& defaults = a.stateList[1];  // unnamed members: leave everything alone
    EXPECT_EQ(defaults.pos, glm::vec2(-1, -1));
    EXPECT_EQ(defaults.scale, glm::vec3(-1, -1, -1));
    EXPECT_EQ(defaults.color, rt::Color(0, 0, 0, 0));
    EXPECT_EQ(defaults.ease, rt::kDefaultEase);
    EXPECT_TRUE(defaults.active);

    EXPECT_EQ(soundObject.GetComponent<HSound>()->ID, 4);
  }

  test::TempDir dir;
};

TEST_F(KitSceneFilesTest, ScenesSetEveryAuthoredField) {
  rt::SceneFiles files(world(), dir.path);
  ASSERT_EQ(files.RegisterScenes(), 1);
  ASSERT_TRUE(world().LoadScene("kit"));
  rt::Scene& loaded = *world().LoadedScenes().front();
  ExpectAuthored(*loaded.FindRoot("Btn"), *loaded.FindRoot("Pad"), *loaded.FindRoot("Anim"),
                 *loaded.FindRoot("Snd"));
}

TEST_F(KitSceneFilesTest, CopiesCarryEveryAuthoredField) {
  rt::SceneFiles files(world(), dir.path);
  ASSERT_EQ(files.RegisterScenes(), 1);
  ASSERT_TRUE(world().LoadScene("kit"));
  rt::Scene& loaded = *world().LoadedScenes().front();
  auto copy = [&](const char* name) -> rt::SceneObject& {
    return world().Instantiate(*loaded.FindRoot(name), nullptr);
  };
  ExpectAuthored(copy("Btn"), copy("Pad"), copy("Anim"), copy("Snd"));
}

TEST_F(KitSceneFilesTest, AnUnknownEaseNameIsOneClearError) {
  std::string text = kScene;
  text.replace(text.find("OutBack"), 7, "Outback");
  test::WriteFile(dir.path / "scenes" / "kit.json", std::vector<uint8_t>(text.begin(), text.end()));
  rt::SceneFiles files(world(), dir.path);
  files.RegisterScenes();
  EXPECT_FALSE(world().LoadScene("kit"));
  EXPECT_TRUE(log.TakeError("kit.json: /Anim:HUIAnimator/stateList/0/ease"));
  EXPECT_TRUE(log.TakeError("scene \"kit\" failed to build"));
}

}  // namespace
