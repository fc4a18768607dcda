#pragma once
// The upward hooks: what a lower layer calls that a higher one provides, filled here in one step
// at the program's start (and the tests' and benchmarks' starts), never by a static initialiser or
// a component's creation:
//   RewardOffer::open        (kit -> ads)   the reward popup's opening, HAdsPopup::Init
//   GameMode::backToChoose   (illusions -> app)   the play screen's way back, StartScreen::Back
// Hooks are code, not state: a process-statics reset keeps them. Idempotent.

void InstallAppHooks();
