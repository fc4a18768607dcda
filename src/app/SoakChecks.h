#pragma once
// What the soak mode (platform/harness/Soak.h) checks of the app after every frame:
// - exactly one screen shown and interactable when no transition runs (a transition shows two);
// - the time scale is 0 only while a popup (the reward popup, the policy gate) is open;
// - the play screen moderates the motion exactly while it is shown; at most one illusion is shown,
//   none under a locked neighbour's offer; a stopped aftereffect test holds the motion;
// - the coin balance is never negative;
// and which error lines the app logs by design (the secondary network's failures under a failing
// ads profile), which the soak does not count as faults.

#include <functional>
#include <string>
#include <string_view>

// Hands each check to `add` (the harness's Soak::AddCheck): what it says, and whether it holds.
// The app does not link the harness; the program passes it in.
using SoakCheckAdder = std::function<void(std::string what, std::function<bool()> holds)>;
using SoakErrorAllower =
    std::function<void(std::function<bool(std::string_view line)> expected)>;  // Soak::AllowErrorLines
void AddSoakChecks(const SoakCheckAdder& add, const SoakErrorAllower& allow);
