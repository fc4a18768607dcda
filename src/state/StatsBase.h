#pragma once
// Configuration asset: the test-mode switch and tuning lists that nothing in the app reads.

#include <string>
#include <vector>

#include "platform/core/Color.h"

struct WeaponS {
  std::string subText;
  int ammoFull = 10;
  float timeShot = 0.1f;
};

struct IntPair {
  int first = 0;
  int second = 0;
};

struct LevelSet {
  int speed = 0;
  IntPair objRange;
};

struct StatsBase {
  // Shortens the loading overlay and grants rewards without advertisements.
  bool isTestMode = false;
  float angleWeapon = 80;
  std::vector<WeaponS> weapons;
  std::vector<LevelSet> levels;

  // Red when in test mode, green otherwise (a display colour for the flag).
  rt::Color IsTest() const { return isTestMode ? rt::Color(1, 0.2f, 0.2f, 1) : rt::Color(0.2f, 1, 0.2f, 1); }
};
