#include "audio/HSound.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/SoundAssets.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "state/HPreferences.h"
#include "support/WorldFixture.h"

namespace {

class HSoundTest : public test::WorldFixture {
 protected:
  HSoundTest() { scene(); }

  static std::vector<int> Ids() {
    std::vector<int> ids;
    for (auto& r : HSound::clips) ids.push_back(r->id);
    return ids;
  }
  static rt::AudioSource& SourceOf(const HSound::Record& r) { return *r->source; }
  static HSound::Record Unique(const std::string& name) { return HSound::Play(name, false, true, true); }

  test::SoundAssets sounds{
      {{"click", 0.25}, {"back", 0.25}, {"tone", 0.5}, {"a", 1}, {"b", 1}, {"c", 1}, {"d", 1}}};
};

TEST_F(HSoundTest, ClickTwiceRestartsTheOneClickRecord) {
  HSound::Click();
  ASSERT_EQ(HSound::clips.size(), 1u);
  const HSound::Record first = HSound::clips[0];
  EXPECT_EQ(first->clipName, "click");
  EXPECT_EQ(first->id, 0);
  EXPECT_TRUE(first->destroy);
  EXPECT_FALSE(first->isMusic);
  EXPECT_EQ(first->obj->Name(), "click");
  EXPECT_FALSE(SourceOf(first).Loop());

  Step(0.2);
  HSound::Click();  // starts over: sounds until 0.45 instead of 0.25
  ASSERT_EQ(HSound::clips.size(), 1u);
  EXPECT_EQ(HSound::clips[0], first);
  Step(0.15);
  EXPECT_TRUE(HSound::IsPlaying("click"));
  Step(0.15);
  EXPECT_FALSE(HSound::IsPlaying("click"));
}

TEST_F(HSoundTest, NonUniquePlaysOverlapAndReuseAnIdleRecord) {
  const HSound::Record first = HSound::Play("tone", false, false, true);
  Step(0.1);
  const HSound::Record second = HSound::Play("tone", false, false, true);
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  EXPECT_NE(first->id, second->id);
  EXPECT_TRUE(SourceOf(first).IsPlaying());
  EXPECT_TRUE(SourceOf(second).IsPlaying());

  Step(0.6);  // both finished
  EXPECT_FALSE(HSound::IsPlaying("tone"));
  EXPECT_EQ(HSound::Play("tone", false, false, true), first);
  EXPECT_EQ(HSound::clips.size(), 2u);

  // A unique play restarts the first record even while it sounds.
  EXPECT_EQ(HSound::Play("tone", false, true, true), first);
  EXPECT_EQ(HSound::clips.size(), 2u);
}

TEST_F(HSoundTest, IdsCountFromZeroAndReuseFreedIdsSmallestFirst) {
  for (const char* name : {"a", "b", "c"}) Unique(name);
  EXPECT_EQ(Ids(), (std::vector<int>{0, 1, 2}));

  HSound::FindHAudioSource("b")->obj->Destroy();  // its record goes with its object
  EXPECT_EQ(HSound::clips.size(), 3u);
  Step(0.01);
  EXPECT_EQ(Ids(), (std::vector<int>{0, 2}));
  EXPECT_EQ(Unique("d")->id, 1);
  EXPECT_EQ(HSound::FindHAudioSource("d")->obj->GetComponent<HSound>()->ID, 1);

  // With 1..count all taken, the id is 0 again.
  HSound::FindHAudioSource("a")->obj->Destroy();
  Step(0.01);
  EXPECT_EQ(Ids(), (std::vector<int>{2, 1}));
  EXPECT_EQ(Unique("a")->id, 0);
  EXPECT_EQ(Unique("tone")->id, 3);
}

TEST_F(HSoundTest, MissingClipRegistersNothing) {
  EXPECT_EQ(HSound::Play("nothing", false, true, true), nullptr);
  EXPECT_TRUE(log.TakeError("sound/nothing"));
  EXPECT_TRUE(HSound::clips.empty());
  EXPECT_TRUE(scene().Roots().size() == 0u);
}

TEST_F(HSoundTest, OperationsOnUnknownNamesDoNothing) {
  HSound::Stop("none", true);
  HSound::Pause("none", false);
  HSound::VolumeFade("none", 1, 0, 1);
  EXPECT_FALSE(HSound::IsPlaying("none"));
  EXPECT_EQ(HSound::FindHAudioSource("none"), nullptr);
  EXPECT_TRUE(HSound::clips.empty());
}

TEST_F(HSoundTest, StopAndPauseTakeTheFirstRecordOrAll) {
  struct Row {
    const char* name;
    void (*op)(const std::string&, bool);
    bool isAll;
    bool firstSounds, secondSounds;
  };
  const Row rows[] = {
      {"stop first", &HSound::Stop, false, false, true},
      {"stop all", &HSound::Stop, true, false, false},
      {"pause first", &HSound::Pause, false, false, true},
      {"pause all", &HSound::Pause, true, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    HSound::DestroyAllSounds();
    Step(0.01);
    const HSound::Record first = HSound::Play("tone", false, false, true);
    const HSound::Record second = HSound::Play("tone", false, false, true);
    row.op("tone", row.isAll);
    EXPECT_EQ(SourceOf(first).IsPlaying(), row.firstSounds);
    EXPECT_EQ(SourceOf(second).IsPlaying(), row.secondSounds);
  }
}

TEST_F(HSoundTest, StopAndPauseAllSpareTheClickSound) {
  for (auto op : {&HSound::StopAllSounds, &HSound::PauseAllSounds}) {
    HSound::Click();
    HSound::ClickBack();
    op();
    EXPECT_TRUE(HSound::IsPlaying("click"));
    EXPECT_FALSE(HSound::IsPlaying("back"));
  }
  EXPECT_TRUE(SourceOf(HSound::FindHAudioSource("back")).IsPaused());
}

TEST_F(HSoundTest, LoopIsSetOnlyWhenTheRecordIsMade) {
  const HSound::Record looping = HSound::Play("tone", true, true, true);
  EXPECT_TRUE(SourceOf(looping).Loop());
  Step(2);
  EXPECT_TRUE(SourceOf(looping).IsPlaying());

  const HSound::Record once = HSound::Play("a", false, true, true);
  HSound::Play("a", true, true, true);  // re-used: keeps its loop setting
  EXPECT_FALSE(SourceOf(once).Loop());
}

TEST_F(HSoundTest, MuteFollowsTheSoundPreferenceFromEachObjectsFirstFrame) {
  HPreferences::soundEnabled().Set(false);
  const HSound::Record click = Unique("click");
  EXPECT_FALSE(SourceOf(click).Mute());  // bound at its first frame, not before
  EXPECT_TRUE(SourceOf(click).IsPlaying());
  Step(0.01);
  EXPECT_TRUE(SourceOf(click).Mute());

  const HSound::Record back = Unique("back");
  Step(0.01);
  EXPECT_TRUE(SourceOf(back).Mute());

  HPreferences::soundEnabled().Set(true);
  EXPECT_FALSE(SourceOf(click).Mute());
  EXPECT_FALSE(SourceOf(back).Mute());

  // The music preference drives music records only; this manager makes none.
  HPreferences::musicEnabled().Set(false);
  EXPECT_FALSE(SourceOf(click).Mute());
}

TEST_F(HSoundTest, SoundObjectsSurviveSceneLoads) {
  const HSound::Record click = Unique("click");
  EXPECT_EQ(&click->obj->GetScene(), &scene());
  Step(0.01);
  EXPECT_EQ(&click->obj->GetScene(), &world().PersistentScene());

  world().RegisterScene("Next", {[](rt::Scene&) { return true; }});
  ASSERT_TRUE(world().LoadScene("Next"));
  EXPECT_TRUE(click->obj);
  EXPECT_EQ(HSound::clips.size(), 1u);
  HSound::Click();
  EXPECT_EQ(HSound::clips.size(), 1u);
}

TEST_F(HSoundTest, DestroyAllSoundsKeepsRecordsMadeToStay) {
  const HSound::Record kept = HSound::Play("a", false, true, false);
  const HSound::Record gone = HSound::Play("b", false, true, true);
  const rt::Ref<rt::SceneObject> goneObject = gone->obj;

  HSound::DestroyAllSounds();
  ASSERT_EQ(HSound::clips.size(), 1u);
  EXPECT_EQ(HSound::clips[0], kept);
  EXPECT_TRUE(goneObject);  // removed from the registry before its object goes
  Step(0.01);
  EXPECT_FALSE(goneObject);
  EXPECT_TRUE(kept->obj);
  ASSERT_EQ(HSound::clips.size(), 1u);

  // A new play of the removed name makes a new record.
  EXPECT_NE(HSound::Play("b", false, true, true), gone);
}

TEST_F(HSoundTest, VolumeFadeTweensTheFirstRecordsVolumeLinearly) {
  const HSound::Record tone = HSound::Play("tone", true, true, true);
  HSound::VolumeFade("tone", 1.0f, 1.0f, 0.0f);
  Step(0.25);
  Step(0.25);
  EXPECT_NEAR(SourceOf(tone).Volume(), 0.5f, 1e-4);  // half way after 0.5 s
  world().StepFor(1.0);
  EXPECT_FLOAT_EQ(SourceOf(tone).Volume(), 0.0f);
}

TEST_F(HSoundTest, RecordsWithADestroyedSourceAreSkipped) {
  const HSound::Record tone = HSound::Play("tone", false, true, true);
  tone->source->Destroy();  // the source alone; the record and its object stay
  Step(0.01);
  ASSERT_FALSE(tone->source);
  HSound::StopAllSounds();
  HSound::PauseAllSounds();
  HSound::Stop("tone", true);
  HSound::VolumeFade("tone", 1, 0, 1);
  EXPECT_FALSE(HSound::IsPlaying("tone"));

  const HSound::Record fresh = HSound::Play("tone", false, true, true);
  ASSERT_TRUE(fresh && fresh->source);
  EXPECT_NE(fresh, tone);
  EXPECT_TRUE(fresh->source->IsPlaying());
}

}  // namespace
