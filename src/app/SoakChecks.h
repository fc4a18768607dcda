#pragma once
// What the soak mode (platform/app/Soak.h) checks of the app after every frame:
// - exactly one screen shown and interactable when no transition runs (a transition shows two);
// - the time scale is 0 only while a popup (a UI group other than the screens) is open;
// - the coin balance is never negative.

void RegisterSoakChecks();
