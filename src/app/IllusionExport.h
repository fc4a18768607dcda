#pragma once
// The driver of `illusions --export NAME FILE`: shows illusion NAME alone on the play screen (its
// picture, name and how-to-look line; no controls, no advertisement), renders one loop of it at the
// exact times of the loop and writes it as an animation (platform/encode/AnimationFile.h).
//
// - NAME is an illusion's id in assets/illusions/collection.json or its object's name (either
//   case); anything else is one line naming the ids, exit 2.
// - The loop is its drivers' common period at the speed asked (illusions/LoopingMotion.h), cut
//   into frames of about 1/30 s that divide it exactly, so the frame after the last is the first.
//   A loop longer than kLongestLoop seconds, or a driver that never repeats, needs --seconds (one
//   line says so); an illusion that does not move is one frame.
// - The run's store is in memory: the policy counts as accepted, the countdown is off, and nothing
//   reaches the user's own store.
// - On a terminal, a progress bar on stderr.

#include <memory>

#include "platform/app/Program.h"
#include "platform/app/RunDriver.h"

class IllusionExport {
 public:
  static constexpr double kLongestLoop = 12;  // seconds
  static constexpr double kTargetFrameSeconds = 1.0 / 30;

  // The driver, or null after one error line.
  static std::unique_ptr<rt::RunDriver> Start(const rt::DriverContext& context,
                                              const rt::ProgramOptions& options);
};
