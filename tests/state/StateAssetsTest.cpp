// The state components and config assets load from authored files through the scene registry.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/scene/SceneFiles.h"
#include "state/Setting.h"
#include "state/Stats.h"
#include "support/WorldFixture.h"

namespace {

namespace fs = std::filesystem;

class StateAssetsTest : public test::WorldFixture {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("state-assets-" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "config");
    fs::create_directories(dir_ / "scenes");
  }
  void TearDown() override {
    WorldFixture::TearDown();
    fs::remove_all(dir_);
  }
  void Write(const std::string& relative, const std::string& text) { std::ofstream(dir_ / relative) << text; }

  fs::path dir_;
};

TEST_F(StateAssetsTest, AuthoredValuesWinOverDefaultsAndAssetsAreShared) {
  Write("config/Db.json", R"({"type": "DataBase", "lockIdList": [{"idLockItem": "0_0_1", "cost": 100},
                                                                  {"idLockItem": "0_0_2", "cost": -1}]})");
  Write("config/Account.json", R"({"type": "AccountBase", "accounts": [{"code": "Hollowbrook",
                                   "value": ["p", "Pub", "#t", "w", "https://example.org/policy"]}]})");
  Write("config/Stats.json", R"({"type": "StatsBase", "isTestMode": true,
                                 "levels": [{"speed": 2, "objRange": {"first": 1, "second": 5}}]})");
  Write("scenes/Main.json", R"({"objects": [
      {"name": "Setting", "components": [{"type": "Setting", "db": "Db", "ab": "Account"}]},
      {"name": "Stats", "components": [{"type": "Stats", "stats": "Stats"}]}]})");
  rt::SceneFiles files(world(), dir_);
  ASSERT_EQ(files.RegisterScenes(), 1);
  ASSERT_TRUE(world().LoadScene("Main"));

  Setting* s = Setting::Inst();
  ASSERT_TRUE(s && s->db && s->ab);
  EXPECT_EQ(s->db->coinForAds, 50) << "a field the file does not name keeps its default";
  ASSERT_EQ(s->db->lockIdList.size(), 2u);
  EXPECT_EQ(s->db->lockIdList[1].cost, -1);
  EXPECT_EQ(s->ab->GetAccounts().value.at(1), "Pub");
  EXPECT_EQ(s->ab->urlAppMarket, "ссылка на аппу");
  ASSERT_TRUE(Stats::Inst() && Stats::Inst()->stats);
  EXPECT_TRUE(Stats::Inst()->stats->isTestMode);
  EXPECT_EQ(Stats::Inst()->stats->levels.at(0).objRange.second, 5);
  EXPECT_EQ(files.Config<DataBase>("Db"), s->db) << "one shared asset";
}

}  // namespace
