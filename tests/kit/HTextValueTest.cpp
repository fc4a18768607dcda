#include "kit/HTextValue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"

namespace {

class HTextValueTest : public test::UiFixture {
 protected:
  static constexpr double kTick = 0.05;

  // A label built inactive, configured by `setup`, then activated.
  template <class F>
  HTextValue& Label(F&& setup) {
    rt::UiRect& rect = rt::UiBuilder::CreateRect(canvasObject(), "Coins", {300, 100});
    rect.Owner().SetActive(false);
    rect.Owner().AddComponent<rt::Text>();
    HTextValue& v = rect.Owner().AddComponent<HTextValue>();
    setup(v);
    rect.Owner().SetActive(true);
    return v;
  }
  static std::string Shown(const HTextValue& v) { return v.Owner().GetComponent<rt::Text>()->GetText(); }
  // The numbers shown over `ticks` counting steps (one entry per tick).
  std::vector<int> CountFor(const HTextValue& v, int ticks) {
    std::vector<int> seen;
    for (int i = 0; i < ticks; ++i) {
      Step(kTick);
      seen.push_back(std::atoi(Shown(v).c_str()));
    }
    return seen;
  }
};

TEST_F(HTextValueTest, FormatsTheValueAtOnceOnActivation) {
  struct Row {
    HTextValue::FormatValue format;
    float value;
    const char* shown;
  };
  const Row rows[] = {
      {HTextValue::FormatValue::i, 2.5f, "3"},
      {HTextValue::FormatValue::i, -2.5f, "-3"},
      {HTextValue::FormatValue::f, 3.14159f, "3.14"},
      {HTextValue::FormatValue::s, 0.125f, "0.125"},
      {HTextValue::FormatValue::s, 1234567.0f, "1234567"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.shown);
    HTextValue& v = Label([&](HTextValue& t) {
      t.format = r.format;
      t.value.Set(r.value);
      t.timeChange = 1;  // only a change counts; the first value shows at once
    });
    EXPECT_EQ(Shown(v), r.shown);
  }
}

TEST_F(HTextValueTest, CountsFromTheOldNumberToTheNewOneInTicks) {
  HTextValue& v = Label([](HTextValue& t) { t.timeChange = 1; });
  ASSERT_EQ(Shown(v), "0");
  v.value.Set(100);
  EXPECT_EQ(Shown(v), "0");  // the count starts where the number was
  const std::vector<int> seen = CountFor(v, 21);
  for (int i = 0; i < 19; ++i) EXPECT_EQ(seen[static_cast<std::size_t>(i)], 5 * (i + 1)) << "tick " << i + 1;
  EXPECT_EQ(seen[19], 100);  // 20 steps of 5
  EXPECT_EQ(seen[20], 100);
}

TEST_F(HTextValueTest, ACountThatDoesNotDivideEvenlyEndsExactlyOnTheTarget) {
  HTextValue& v = Label([](HTextValue& t) { t.timeChange = 0.33f; });
  v.value.Set(100);
  const std::vector<int> seen = CountFor(v, 9);
  for (int shown : seen) EXPECT_LE(shown, 100);
  EXPECT_LT(seen[5], 100);  // 6.6 ticks: the sixth step is still short
  EXPECT_EQ(seen[6], 100);  // the seventh would pass it and lands on it
  EXPECT_EQ(seen[8], 100);
}

TEST_F(HTextValueTest, CountsDownToo) {
  HTextValue& v = Label([](HTextValue& t) {
    t.value.Set(100);
    t.timeChange = 0.25f;
  });
  v.value.Set(0);
  EXPECT_EQ(CountFor(v, 6), (std::vector<int>{80, 60, 40, 20, 0, 0}));
}

TEST_F(HTextValueTest, ASmallChangeShowsAtOnceWithoutCounting) {
  HTextValue& v = Label([](HTextValue& t) {
    t.value.Set(10);
    t.timeChange = 1;
  });
  v.value.Set(11);
  EXPECT_EQ(Shown(v), "11");
  v.value.Set(10.4f);
  EXPECT_EQ(Shown(v), "10");
}

TEST_F(HTextValueTest, ANewValueDuringACountRestartsFromThePreviousValue) {
  HTextValue& v = Label([](HTextValue& t) { t.timeChange = 1; });
  v.value.Set(100);
  CountFor(v, 4);
  ASSERT_EQ(Shown(v), "20");
  v.value.Set(200);  // the pair is (100, 200), not (20, 200)
  EXPECT_EQ(Shown(v), "100");
  EXPECT_EQ(CountFor(v, 1), std::vector<int>{105});
}

TEST_F(HTextValueTest, CountingStandsStillAtTimeScaleZero) {
  HTextValue& v = Label([](HTextValue& t) { t.timeChange = 1; });
  v.value.Set(100);
  CountFor(v, 2);
  rt::Time::SetTimeScale(0);
  EXPECT_EQ(CountFor(v, 10), std::vector<int>(10, 10));
}

TEST_F(HTextValueTest, DeactivationStopsTheCountAndReactivationShowsTheCurrentValue) {
  HTextValue& v = Label([](HTextValue& t) { t.timeChange = 1; });
  v.value.Set(100);
  CountFor(v, 2);
  v.Owner().SetActive(false);
  v.value.Set(50);
  CountFor(v, 4);
  EXPECT_EQ(Shown(v), "10");  // nothing moved while hidden
  v.Owner().SetActive(true);
  EXPECT_EQ(Shown(v), "50");
}

TEST_F(HTextValueTest, OtherTypeShowsTheStringAndFollowsIt) {
  HTextValue& v = Label([](HTextValue& t) {
    t.isOtherType = true;
    t.value.Set(7);
    t.valueString.Set("hello");
  });
  EXPECT_EQ(Shown(v), "hello");
  v.valueString.Set("world");
  EXPECT_EQ(Shown(v), "world");
  v.value.Set(9);
  EXPECT_EQ(Shown(v), "world");
}

TEST_F(HTextValueTest, FindTextMatchesTheNameExactlyAndIncludesInactiveLabels) {
  HTextValue& coins = Label([](HTextValue& t) { t.nameText = "coin"; });
  coins.Owner().SetActive(false);
  EXPECT_EQ(HTextValue::FindText("coin"), &coins);
  EXPECT_EQ(HTextValue::FindText("Coin"), nullptr);
  EXPECT_EQ(HTextValue::FindText(""), nullptr);
}

}  // namespace
