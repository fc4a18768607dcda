#include "state/HPreferences.h"

#include <gtest/gtest.h>

#include "platform/store/MemoryStore.h"
#include "platform/store/Store.h"
#include "support/WorldFixture.h"

namespace {

class HPreferencesTest : public test::WorldFixture {
 protected:
  rt::KeyValueStore& store() { return rt::Store::Current(); }
};

TEST_F(HPreferencesTest, FirstAccessOnAFreshInstallWritesEveryKey) {
  EXPECT_TRUE(HPreferences::soundEnabled().Value());
  struct Row {
    const char* key;
    int value;
  } rows[] = {{"SoundEnabled", 1}, {"MusicEnabled", 1}, {"VibrationEnabled", 1}, {"CameraEnabled", 0},
              {"LightEnabled", 1}, {"SleepEnabled", 0}, {"TimerEnabled", 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    EXPECT_TRUE(store().HasKey(row.key));
    EXPECT_EQ(store().GetInt(row.key, -7), row.value);
  }
  EXPECT_FLOAT_EQ(store().GetFloat("SpeedMain", -7), 1.0f);
}

TEST_F(HPreferencesTest, StoredIntsAboveZeroReadAsOnAndAreRewrittenAsOneOrZero) {
  store().SetInt("SoundEnabled", 5);
  store().SetInt("TimerEnabled", -1);
  EXPECT_TRUE(HPreferences::soundEnabled().Value());
  EXPECT_FALSE(HPreferences::timerEnabled().Value());
  EXPECT_EQ(store().GetInt("SoundEnabled"), 1);
  EXPECT_EQ(store().GetInt("TimerEnabled"), 0);
}

TEST_F(HPreferencesTest, CameraAndLightStoredStatesSettleAtInitialisation) {
  struct Row {
    int camera, light;
    bool cameraAfter, lightAfter;
    int cameraStored;
  } rows[] = {{0, 0, false, false, 0}, {0, 1, false, true, 0}, {1, 0, true, false, 1}, {1, 1, false, true, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "camera " << row.camera << " light " << row.light);
    rt::ProcessStatics::ResetAll();
    store().SetInt("CameraEnabled", row.camera);
    store().SetInt("LightEnabled", row.light);
    EXPECT_EQ(HPreferences::cameraEnabled().Value(), row.cameraAfter);
    EXPECT_EQ(HPreferences::lightEnabled().Value(), row.lightAfter);
    EXPECT_EQ(store().GetInt("CameraEnabled"), row.cameraStored);
    EXPECT_EQ(store().GetInt("LightEnabled"), row.lightAfter ? 1 : 0);
  }
}

TEST_F(HPreferencesTest, CameraAndLightExcludeEachOtherOnChange) {
  ASSERT_TRUE(HPreferences::lightEnabled().Value());
  HPreferences::cameraEnabled().Set(true);
  EXPECT_FALSE(HPreferences::lightEnabled().Value());
  EXPECT_EQ(store().GetInt("CameraEnabled"), 1);
  EXPECT_EQ(store().GetInt("LightEnabled"), 0);
  HPreferences::lightEnabled().Set(true);
  EXPECT_FALSE(HPreferences::cameraEnabled().Value());
  EXPECT_EQ(store().GetInt("CameraEnabled"), 0);
  EXPECT_EQ(store().GetInt("LightEnabled"), 1);
}

TEST_F(HPreferencesTest, SpeedIsWrittenOnChangeOnly) {
  HPreferences::speedMain();
  store().DeleteKey("SpeedMain");
  HPreferences::speedMain().Set(1.0f);
  EXPECT_FALSE(store().HasKey("SpeedMain")) << "an equal value writes nothing";
  HPreferences::speedMain().Set(0.5f);
  EXPECT_FLOAT_EQ(store().GetFloat("SpeedMain"), 0.5f);
}

TEST_F(HPreferencesTest, ValuesLoadFromTheStoreAfterARestart) {
  HPreferences::sleepEnabled().Set(true);
  HPreferences::speedMain().Set(2.5f);
  // A new process keeps the store but loads the preferences again.
  auto keep = std::make_unique<rt::MemoryStore>();
  keep->SetInt("SleepEnabled", store().GetInt("SleepEnabled"));
  keep->SetFloat("SpeedMain", store().GetFloat("SpeedMain"));
  rt::ProcessStatics::ResetAll();
  rt::Store::Install(std::move(keep));
  EXPECT_TRUE(HPreferences::sleepEnabled().Value());
  EXPECT_FLOAT_EQ(HPreferences::speedMain().Value(), 2.5f);
}

}  // namespace
