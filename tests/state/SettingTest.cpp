#include "state/Setting.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "platform/launch/Launch.h"
#include "platform/store/Store.h"
#include "state/Stats.h"
#include "support/WorldFixture.h"

namespace {

class SettingTest : public test::WorldFixture {
 protected:
  rt::KeyValueStore& store() { return rt::Store::Current(); }
  Setting& MakeSetting(std::vector<LockElement> locks = {{"0_0_1", 100}, {"0_0_2", 0}, {"0_0_3", -1}}) {
    auto data = std::make_shared<DataBase>();
    data->lockIdList = std::move(locks);
    Setting& s = scene().CreateRoot("Setting").AddComponent<Setting>();
    s.db = data;
    s.ab = std::make_shared<AccountBase>();
    return s;
  }
};

TEST_F(SettingTest, FirstRunSeedsVersionCoinsAndLocks) {
  Setting& s = MakeSetting();
  s.Init();
  EXPECT_EQ(store().GetInt("version", -1), 0);
  EXPECT_EQ(store().GetInt("coin", -1), 0);
  EXPECT_EQ(store().GetInt("0_0_1", -1), 1);
  EXPECT_EQ(store().GetInt("0_0_2", -1), 0);
  EXPECT_EQ(store().GetInt("0_0_3", -1), 1);
}

TEST_F(SettingTest, LaterRunsSeedNothingEvenWhenTheListGrew) {
  store().SetInt("version", 0);
  Setting& s = MakeSetting({{"new", 50}});
  s.Init();
  EXPECT_FALSE(store().HasKey("new"));
  EXPECT_TRUE(s.GetOpenItem("new"));
}

TEST_F(SettingTest, LocksOpenOnSaveAndGodModeOpensEverything) {
  Setting& s = MakeSetting();
  s.Init();
  EXPECT_FALSE(s.GetOpenItem(0, 0, 1));
  s.OnLockSaveItem(0, 0, 1, true);
  EXPECT_TRUE(s.GetOpenItem(0, 0, 1));
  s.OnLockSaveItem("0_0_2", false);
  EXPECT_FALSE(s.GetOpenItem("0_0_2"));
  s.OnLockAllItem();
  EXPECT_TRUE(s.GetOpenItem("0_0_2"));
  EXPECT_TRUE(s.GetOpenItem(0, 0, 3));
}

TEST_F(SettingTest, GodModeEndsAtTheFirstFrameOfTheNextStart) {
  Setting& s = MakeSetting();
  s.OnLockAllItem();
  Step(0.01);
  EXPECT_FALSE(s.isGodMode);
}

TEST_F(SettingTest, CostsComeFromTheListAndUnknownKeysWarn) {
  Setting& s = MakeSetting();
  EXPECT_EQ(s.GetCostItem(0, 0, 1), 100);
  EXPECT_EQ(s.GetCostItem("0_0_3"), -1);
  EXPECT_EQ(s.GetCostItem(7, 7, 7), 0);
  EXPECT_TRUE(log.TakeWarning("Цена не найдена <b>7_7_7</b>"));
  EXPECT_EQ(s.GetCostItem(-1, 0, 12), 0);
  EXPECT_TRUE(log.TakeWarning("Цена не найдена <b>-1_0_12</b>"));
}

TEST_F(SettingTest, CoinsAreWrittenBackAtOnceAndRestoredByInit) {
  Setting& s = MakeSetting();
  s.Init();
  s.coin.Set(150);
  EXPECT_EQ(store().GetInt("coin"), 150);
  s.coin.Set(0);
  store().SetInt("coin", 150);  // as a later start finds it
  s.Init();
  EXPECT_EQ(s.coin.Value(), 150);
}

TEST_F(SettingTest, AddingCoinsStaysWithinZeroAndTheLargestInt) {
  constexpr int kMax = std::numeric_limits<int>::max();
  struct Row {
    const char* name;
    int balance, amount, expected;
  };
  const Row rows[] = {
      {"reward", 30, 50, 80},
      {"price", 150, -100, 50},
      {"reward past the largest int", kMax - 10, 50, kMax},
      {"price above the balance", 30, -100, 0},
      {"the most negative amount", 5, std::numeric_limits<int>::min(), 0},
  };
  Setting& s = MakeSetting();
  s.Init();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    s.coin.Set(row.balance);
    s.AddCoins(row.amount);
    EXPECT_EQ(s.coin.Value(), row.expected);
    EXPECT_EQ(store().GetInt("coin"), row.expected);
  }
}

TEST_F(SettingTest, ANegativeStoredBalanceLoadsAsZero) {
  store().SetInt("version", 0);
  store().SetInt("coin", -40);
  Setting& s = MakeSetting();
  s.Init();
  EXPECT_EQ(s.coin.Value(), 0);
  EXPECT_EQ(store().GetInt("coin"), 0);
}

// A balance stored as another type is read for the whole coins it holds, never silently as 0.
TEST_F(SettingTest, ABalanceStoredAsAnotherTypeIsReadWithALine) {
  struct Row {
    const char* name;
    std::function<void(rt::KeyValueStore&)> stored;
    int expected;
    const char* line;
  } rows[] = {
      {"text of digits", [](auto& st) { st.SetString("coin", "150"); }, 150,
       "\"coin\" holds the text \"150\", not a number; read as 150 coin(s)"},
      {"float", [](auto& st) { st.SetFloat("coin", 77.9f); }, 77,
       "\"coin\" holds the float 77.9, not a whole number; read as 77 coin(s)"},
      {"huge float", [](auto& st) { st.SetFloat("coin", 1e30f); }, std::numeric_limits<int>::max(),
       "read as 2147483647 coin(s)"},
      {"not a number", [](auto& st) { st.SetString("coin", "lots"); }, 0,
       "\"coin\" holds the text \"lots\", not a number of coins; read as 0"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    store().DeleteAll();
    store().SetInt("version", 0);
    row.stored(store());
    Setting& s = MakeSetting();
    s.Init();
    EXPECT_EQ(s.coin.Value(), row.expected);
    EXPECT_EQ(store().TypeOf("coin"), rt::StoreType::Int) << "written back as an int";
    EXPECT_EQ(store().GetInt("coin"), row.expected);
    EXPECT_TRUE(log.TakeWarning(row.line));
    s.Owner().Destroy();
  }
}

TEST_F(SettingTest, InstTakesTheFirstOfALoadedSceneAndDuplicatesDestroyThemselves) {
  world().CreateTemplate("tpl").AddComponent<Setting>();
  Setting& first = MakeSetting();
  Setting& second = scene().CreateRoot("Setting2").AddComponent<Setting>();
  rt::Ref<Setting> secondRef(second);
  EXPECT_EQ(Setting::Inst(), &first);
  Step(0.01);
  EXPECT_FALSE(secondRef) << "a duplicate destroys its own object";
  EXPECT_EQ(&first.Owner().GetScene(), &world().PersistentScene()) << "the instance survives scene loads";
}

TEST_F(SettingTest, MissingDataBaseIsReportedNotFatal) {
  Setting& s = scene().CreateRoot("Setting").AddComponent<Setting>();
  s.Init();
  EXPECT_TRUE(log.TakeError("field \"db\" is not set"));
  EXPECT_EQ(s.GetCostItem("x"), 0);
  EXPECT_TRUE(log.TakeWarning("Цена не найдена <b>x</b>"));
  log.Clear();
}

TEST(AccountBaseTest, GetAccountsFallsBackToTheFirstWithAnError) {
  test::LogCapture log;
  AccountBase ab;
  EXPECT_EQ(ab.GetAccounts().value.at(1), "Hollowbrook");
  ab.accounts = {AccountBase::Accounts(static_cast<AccountBase::AccountName>(3), {"p", "Other"})};
  EXPECT_EQ(ab.GetAccounts().value.at(1), "Other");
  EXPECT_TRUE(log.TakeError("Не заданн аккаунт"));
  ab.accounts.clear();
  EXPECT_TRUE(ab.GetAccounts().value.empty());
  EXPECT_TRUE(log.TakeError("Не заданн аккаунт"));
  EXPECT_TRUE(log.TakeError("\"accounts\" is empty"));
}

TEST(StatsBaseTest, TestFlagColour) {
  StatsBase s;
  EXPECT_EQ(s.IsTest(), rt::Color(0.2f, 1, 0.2f, 1));
  s.isTestMode = true;
  EXPECT_EQ(s.IsTest(), rt::Color(1, 0.2f, 0.2f, 1));
}

}  // namespace

namespace {

class StatsTest : public test::WorldFixture {};

TEST_F(StatsTest, InstTakesTheFirstOfALoadedSceneAndDuplicatesDestroyThemselves) {
  world().CreateTemplate("tpl").AddComponent<Stats>();
  Stats& first = scene().CreateRoot("Stats").AddComponent<Stats>();
  rt::Ref<Stats> second(scene().CreateRoot("Stats2").AddComponent<Stats>());
  EXPECT_EQ(Stats::Inst(), &first);
  Step(0.01);
  EXPECT_FALSE(second) << "a duplicate destroys its own object";
  EXPECT_EQ(&first.Owner().GetScene(), &world().PersistentScene()) << "the instance survives scene loads";
  EXPECT_EQ(Stats::Inst(), &first);
}

TEST_F(StatsTest, TestModeFlagTurnsTheAssetsTestModeOnForThisRunOnly) {
  auto authored = std::make_shared<StatsBase>();
  rt::SceneObject& o = scene().CreateRoot("Stats");
  o.SetActive(false);
  Stats& plain = o.AddComponent<Stats>();
  plain.stats = authored;
  o.SetActive(true);
  EXPECT_FALSE(plain.stats->isTestMode) << "without the flag the authored value holds";

  rt::Launch::Set({.testMode = true});
  rt::SceneObject& p = scene().CreateRoot("Stats2");
  p.SetActive(false);
  Stats& flagged = p.AddComponent<Stats>();
  flagged.stats = authored;
  p.SetActive(true);
  EXPECT_TRUE(flagged.stats->isTestMode);
  EXPECT_FALSE(authored->isTestMode) << "the shared asset is not changed";
}

}  // namespace
