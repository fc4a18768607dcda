#include "pool/HPool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "pool/HSimplePool.h"
#include "support/WorldFixture.h"

namespace {

class HPoolTest : public test::WorldFixture {
 protected:
  HPoolTest() {
    rt::SceneObject& tpl = world().CreateTemplate("Coin");
    tpl.GetTransform().SetLocalScale({3, 3, 1});
    tpl.AddComponent<HPoolItem>();
    coinTemplate = tpl;
  }

  // An HPool with one pool "coin" under "Coins", built inactive so the fields count on creation.
  HPool& MakePool(float timeAutoClearPool) {
    rt::SceneObject& coins = scene().CreateRoot("Coins");
    rt::SceneObject& o = scene().CreateRoot("Pool");
    o.SetActive(false);
    HPool& pool = o.AddComponent<HPool>();
    pool.timeAutoClearPool = timeAutoClearPool;
    pool.poolSetupList = {HPool::Pool{"coin", coinTemplate, coins, {}}};
    o.SetActive(true);
    return pool;
  }
  static std::vector<HPoolItem*> Items() {
    std::vector<HPoolItem*> out;
    for (auto& item : HPool::poolList.at(0)->items) out.push_back(item.Get());
    return out;
  }
  void Release(HPoolItem& item) { item.Owner().SetActive(false); }

  rt::Ref<rt::SceneObject> coinTemplate;
};

TEST_F(HPoolTest, NamedPoolsHandOutIdleItemsBeforeMakingNewOnes) {
  MakePool(0);
  HPoolItem* a = HPool::GetItem("coin", true);
  HPoolItem* b = HPool::GetItem("coin", true);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(Items(), (std::vector<HPoolItem*>{a, b}));
  EXPECT_EQ(a->nameItem, "coin");
  EXPECT_EQ(a->Owner().Parent()->Name(), "Coins");
  EXPECT_EQ(a->GetTransform().LocalScale(), glm::vec3(1, 1, 1));
  EXPECT_TRUE(a->isActive.Value());

  Release(*a);
  EXPECT_FALSE(a->isActive.Value());
  EXPECT_EQ(HPool::GetItem("coin", true), a) << "the idle item comes back";
  EXPECT_TRUE(a->Owner().ActiveSelf());
  EXPECT_EQ(a->GetTransform().SiblingIndex(), 1) << "moved to the last place among its siblings";
  EXPECT_EQ(Items().size(), 2u);

  EXPECT_EQ(HPool::GetItem("nothing", true), nullptr);
}

TEST_F(HPoolTest, GetItemWithoutEnableMarksInUseAndMakesNewWhenAllAreBusy) {
  MakePool(0);
  HPoolItem* a = HPool::GetItem("coin", true);
  Release(*a);
  EXPECT_EQ(HPool::GetItem("coin", false), a);
  EXPECT_TRUE(a->isActive.Value());
  EXPECT_FALSE(a->Owner().ActiveSelf()) << "marked in use, not activated";

  HPoolItem* b = HPool::GetItem("coin", false);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(b, a) << "a marked item is not handed out again";
  EXPECT_TRUE(b->Owner().ActiveSelf()) << "a new item is as active as its template";

  a->Owner().SetActive(true);
  a->Owner().SetActive(false);
  EXPECT_EQ(HPool::GetItem("coin", false), a) << "free again once activated and released";
}

TEST_F(HPoolTest, SweepDestroysItemsIdleLongEnoughOnItsTenSecondTick) {
  MakePool(5);
  HPoolItem* early = HPool::GetItem("coin", true);
  HPoolItem* late = HPool::GetItem("coin", true);
  HPoolItem* busy = HPool::GetItem("coin", true);
  HPoolItem* kept = HPool::GetItem("coin", true);
  kept->isNotDestroy = true;
  rt::Ref<HPoolItem> earlyRef(early), lateRef(late), busyRef(busy), keptRef(kept);

  Step(1);
  Release(*early);  // idle 9 s at the first tick
  Release(*kept);
  Step(7);
  Release(*late);  // idle 2 s at the first tick
  EXPECT_FLOAT_EQ(late->lastUseTime, 8);
  Step(1.99);
  EXPECT_TRUE(earlyRef) << "no tick before 10 s";
  Step(0.02);
  EXPECT_FALSE(earlyRef);
  EXPECT_TRUE(lateRef);
  EXPECT_TRUE(busyRef) << "items in use stay";
  EXPECT_TRUE(keptRef) << "isNotDestroy items stay";
  EXPECT_EQ(Items(), (std::vector<HPoolItem*>{late, busy, kept}));
  Step(10);
  EXPECT_FALSE(lateRef);
  EXPECT_TRUE(keptRef);
}

TEST_F(HPoolTest, SweepIsOffAtZero) {
  MakePool(0);
  rt::Ref<HPoolItem> item(HPool::GetItem("coin", true));
  Release(*item);
  Step(30);
  EXPECT_TRUE(item);
}

TEST_F(HPoolTest, SweepEndsWithTheFirstDeactivationForGood) {
  HPool& pool = MakePool(5);
  rt::Ref<HPoolItem> item(HPool::GetItem("coin", true));
  Release(*item);
  pool.Owner().SetActive(false);
  pool.Owner().SetActive(true);
  Step(30);
  EXPECT_TRUE(item);
}

TEST_F(HPoolTest, ItemsLeaveThroughDestroyItemRemoveItemAndClearAllPool) {
  MakePool(0);
  HPoolItem* a = HPool::GetItem("coin", true);
  HPoolItem* b = HPool::GetItem("coin", true);
  HPoolItem* c = HPool::GetItem("coin", true);
  c->isNotDestroy = true;
  rt::Ref<HPoolItem> aRef(a), bRef(b), cRef(c);
  rt::Ref<rt::SceneObject> aObject(a->Owner());

  a->DestroyItem();
  EXPECT_EQ(Items(), (std::vector<HPoolItem*>{b, c})) << "it left its pool at once";
  Step(0.01);
  EXPECT_FALSE(aObject) << "and its object is destroyed at the end of the frame";

  HPoolItem* stranger = world().Instantiate(*coinTemplate, nullptr).GetComponent<HPoolItem>();
  stranger->nameItem = "elsewhere";
  rt::Ref<HPoolItem> strangerRef(stranger);
  HPool::RemoveItem(strangerRef);
  Step(0.01);
  EXPECT_TRUE(strangerRef) << "an item of no known pool is left alone";

  HPool::ClearAllPool();
  EXPECT_TRUE(Items().empty());
  Step(0.01);
  EXPECT_FALSE(bRef) << "items in use go too";
  EXPECT_FALSE(cRef) << "and isNotDestroy ones";
}

TEST_F(HPoolTest, ItemsDestroyedBehindThePoolsBackAreNeverHandedOut) {
  MakePool(0);
  HPoolItem* a = HPool::GetItem("coin", true);
  Release(*a);
  a->Owner().Destroy();
  HPoolItem* pending = HPool::GetItem("coin", true);
  EXPECT_NE(pending, a) << "an item marked for destruction is not handed out";
  Step(0.01);
  Release(*pending);
  HPool::RemoveItem(rt::Ref<HPoolItem>());  // what a destroyed item's handle reads as
  EXPECT_EQ(HPool::GetItem("coin", true), pending);
  EXPECT_EQ(Items().size(), 1u);
}

TEST_F(HPoolTest, ThePoolTableOutlivesItsComponentUntilAnotherReplacesIt) {
  HPool& first = MakePool(0);
  EXPECT_EQ(HPool::Inst(), &first);
  first.Owner().Destroy();
  Step(0.01);
  EXPECT_NE(HPool::GetItem("coin", true), nullptr);

  rt::SceneObject& o = scene().CreateRoot("Other");
  o.SetActive(false);
  HPool& second = o.AddComponent<HPool>();
  second.poolSetupList = {HPool::Pool{"spark", coinTemplate, o, {}}};
  o.SetActive(true);
  EXPECT_EQ(HPool::Inst(), &second);
  EXPECT_EQ(HPool::GetItem("coin", true), nullptr);
  EXPECT_NE(HPool::GetItem("spark", true), nullptr);
}

TEST_F(HPoolTest, APoolThatCannotMakeItemsSaysWhyAndGivesNone) {
  rt::SceneObject& bare = world().CreateTemplate("Bare");
  rt::SceneObject& o = scene().CreateRoot("Pool");
  o.SetActive(false);
  o.AddComponent<HPool>().poolSetupList = {HPool::Pool{"bare", bare, o, {}},
                                           HPool::Pool{"orphan", coinTemplate, nullptr, {}}};
  o.SetActive(true);

  EXPECT_EQ(HPool::GetItem("bare", true), nullptr);
  EXPECT_TRUE(log.TakeError("the template \"Bare\" of pool \"bare\" has no HPoolItem"));
  Step(0.01);
  EXPECT_TRUE(o.Children().empty()) << "the useless copy is destroyed";
  EXPECT_EQ(HPool::GetItem("orphan", true), nullptr);
  EXPECT_TRUE(log.TakeError("pool \"orphan\" has no parent"));
}

class HSimplePoolTest : public test::WorldFixture {
 protected:
  // A pool "sparks" whose first child "Spark" is the template; built inactive when asked.
  HSimplePool& MakePool(bool activate = true) {
    rt::SceneObject& o = scene().CreateRoot("Sparks");
    o.SetActive(false);
    rt::SceneObject& spark = o.CreateChild("Spark");
    spark.SetActive(false);
    spark.GetTransform().SetLocalPosition({5, 5, 0});
    HSimplePool& pool = o.AddComponent<HSimplePool>();
    pool.namePool = "sparks";
    if (activate) o.SetActive(true);
    return pool;
  }
};

TEST_F(HSimplePoolTest, TakeReusesInactiveChildrenTheTemplateFirstThenSpawnsCopies) {
  HSimplePool& pool = MakePool();
  rt::SceneObject* first = HSimplePool::Take("sparks", true);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Name(), "Spark") << "the inactive template is handed out before any copy";
  EXPECT_TRUE(first->ActiveSelf());

  rt::SceneObject* copy = HSimplePool::Take("sparks", false);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, first);
  EXPECT_EQ(pool.Owner().Children().size(), 2u);
  EXPECT_EQ(copy->GetTransform().LocalPosition(), glm::vec3(0, 0, 0));
  EXPECT_EQ(copy->GetTransform().LocalScale(), glm::vec3(1, 1, 1));

  first->SetActive(false);
  EXPECT_EQ(HSimplePool::Take("sparks", true), first) << "a released child is taken again";
  EXPECT_EQ(pool.Owner().Children().size(), 2u);
}

TEST_F(HSimplePoolTest, TakeFindsPoolsOfLoadedScenesOnlyAndSaysWhenThereIsNone) {
  world().CreateTemplate("Tpl").AddComponent<HSimplePool>().namePool = "sparks";
  EXPECT_EQ(HSimplePool::Take("sparks", true), nullptr);
  EXPECT_TRUE(log.TakeError("no pool named \"sparks\""));

  MakePool(false);  // never active: Take applies the defaults itself
  rt::SceneObject* taken = HSimplePool::Take("sparks", false);
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(taken->Name(), "Spark");
}

TEST_F(HSimplePoolTest, APoolWithNothingToCopySaysSo) {
  rt::SceneObject& o = scene().CreateRoot("Empty");
  o.AddComponent<HSimplePool>().namePool = "empty";
  EXPECT_EQ(HSimplePool::Take("empty", true), nullptr);
  EXPECT_TRUE(log.TakeError("HSimplePool \"empty\" on \"Empty\": every object is in use"));
}

}  // namespace
