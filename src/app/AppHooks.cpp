#include "app/AppHooks.h"

#include "ads/HAdsPopup.h"
#include "app/StartScreen.h"
#include "illusions/GameMode.h"
#include "kit/RewardOffer.h"

void InstallAppHooks() {
  RewardOffer::open = &HAdsPopup::Init;
  GameMode::backToChoose = [] {
    StartScreen* start = StartScreen::Inst();
    if (start) start->Back();
    return start != nullptr;
  };
}
