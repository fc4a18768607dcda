#include "app/SoakChecks.h"

#include <algorithm>

#include "ads/HAdsPopup.h"
#include "ads/SecondaryAdsWrapper.h"
#include "app/PolicyAccept.h"
#include "app/StartScreen.h"
#include "illusions/AftereffectTest.h"
#include "illusions/GameMode.h"
#include "illusions/MotionSpeed.h"
#include "illusions/PlayNavigation.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/store/Store.h"
#include "platform/ui/UiGroup.h"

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
  // The two popups that hold the game: the reward popup and the policy gate (its component lives
  // while the gate is up). Any other group (a toast, the options' captions) is no popup.
  add("the time scale is 0 only while a popup is open", [] {
    if (rt::Time::TimeScale() != 0) return true;
    return HAdsPopup::isOpen ||
           !rt::World::Current().FindAll<PolicyAccept>(rt::World::Inactive::Skip).empty();
  });
  add("the play screen moderates the motion exactly while it is shown", [] {
    const GameMode* game = GameMode::Inst();
    return !game || illusions::CurrentModeration().on == game->Owner().ActiveInHierarchy();
  });
  add("at most one illusion is shown, and none under a locked neighbour's offer", [] {
    const GameMode* game = GameMode::Inst();
    if (!game) return true;
    int shown = 0;
    for (const auto& illusion : game->illusionList) shown += illusion && illusion->ActiveSelf();
    const auto navigations = rt::World::Current().FindAll<PlayNavigation>(rt::World::Inactive::Skip);
    const bool offer = std::any_of(navigations.begin(), navigations.end(), [](const PlayNavigation* n) {
      return n->lockPlate && n->lockPlate->ActiveInHierarchy();
    });
    return shown <= 1 && !(offer && shown > 0);
  });
  add("a stopped aftereffect test holds the motion", [] {
    const auto tests = rt::World::Current().FindAll<AftereffectTest>(rt::World::Inactive::Skip);
    return std::none_of(tests.begin(), tests.end(), [](const AftereffectTest* t) {
      return t->Stopped() && illusions::CurrentModeration().factor != 0;
    });
  });
  add("the coin balance is never negative", [] { return rt::Store::Current().GetInt("coin") >= 0; });
  allow(SecondaryAdsWrapper::IsFailureLine);
}
