#pragma once
// The coin balance on screen: it keeps the HTextValue named `nameText` at Setting's balance (the
// label counts up and down by itself), and when the balance grows it sends a burst of coins from
// `origin` to `target`, taken from the HPool named `namePool` and released when they arrive.
//
// Live while active: each activation shows the current balance and follows it until deactivated.
//
// Traps:
//  - A missing label is reported once per activation (the balance is followed anyway); a burst
//    without its origin, target or pool is one error line, and no coins fly.
//  - The coins fly on game time, so a burst waits while the time scale is 0.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class CoinCounter : public rt::Component {
 public:
  std::string nameText = "coin";    // the HTextValue that shows the balance
  std::string namePool = "coin";    // the HPool of flying coins
  rt::Ref<rt::SceneObject> origin;  // where a burst starts (its world position)
  rt::Ref<rt::SceneObject> target;  // where the coins fly to
  int burstCount = 8;               // coins per burst
  float flySeconds = 0.6f;          // game seconds each coin flies
  float staggerSeconds = 0.05f;     // between two coins' starts
  float spread = 1.2f;              // world units the coins start scattered around `origin`

 protected:
  void OnActivate() override;

 private:
  void Burst();
};
