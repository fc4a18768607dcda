#include "app/SoakChecks.h"

#include <algorithm>

#include "ads/SecondaryAdsWrapper.h"
#include "app/StartScreen.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/store/Store.h"
#include "platform/ui/UiGroup.h"

namespace {

bool IsScreen(const StartScreen& start, const rt::UiGroup& group) { return start.IndexOf(&group) >= 0; }

}  // namespace

void AddSoakChecks(const SoakCheckAdder& add, const SoakErrorAllower& allow) {
  add("exactly one screen is shown and interactable when no transition runs", [] {
    StartScreen* start = StartScreen::Inst();
    if (!start || start->screenGroup.size() < StartScreen::kScreenCount) return true;
    int shown = 0, interactable = 0;
    for (const auto& ref : start->screenGroup)
      if (const rt::UiGroup* group = ref.Get(); group && group->Owner().ActiveInHierarchy()) {
        ++shown;
        interactable += group->interactable;
      }
    return shown >= 2 ? interactable == 0 : shown == 1 && interactable == 1;
  });
  add("the time scale is 0 only while a popup is open", [] {
    if (rt::Time::TimeScale() != 0) return true;
    StartScreen* start = StartScreen::Inst();
    const auto groups = rt::World::Current().FindAll<rt::UiGroup>(rt::World::Inactive::Skip);
    return std::any_of(groups.begin(), groups.end(),
                       [&](const rt::UiGroup* g) { return !start || !IsScreen(*start, *g); });
  });
  add("the coin balance is never negative", [] { return rt::Store::Current().GetInt("coin") >= 0; });
  allow(SecondaryAdsWrapper::IsFailureLine);
}
