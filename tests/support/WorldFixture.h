#pragma once
// A fresh world per test, as a new process would have it: manual clock, process statics reset,
// captured log (unexpected error lines fail the test).

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/ProcessStatics.h"
#include "platform/core/World.h"
#include "support/LogCapture.h"

namespace test {

class WorldFixture : public ::testing::Test {
 protected:
  WorldFixture() {
    rt::ProcessStatics::ResetAll();
    auto clock = std::make_unique<rt::ManualClock>();
    clock_ = clock.get();
    world_ = std::make_unique<rt::World>(std::move(clock));
  }
  // The world ends in TearDown, before the members of derived fixtures its teardown hooks may touch.
  void TearDown() override {
    world_.reset();
    rt::ProcessStatics::ResetAll();
  }

  rt::World& world() { return *world_; }
  rt::Scene& scene() {
    if (!scene_) scene_ = &world_->CreateScene("Main");
    return *scene_;
  }
  void Step(double seconds) { world_->Step(seconds); }
  // Ends the world now (its teardown hooks run) and starts a fresh one.
  void ResetWorldForTest() {
    world_.reset();
    scene_ = nullptr;
    auto clock = std::make_unique<rt::ManualClock>();
    clock_ = clock.get();
    world_ = std::make_unique<rt::World>(std::move(clock));
  }
  rt::ManualClock& clock() { return *clock_; }

  LogCapture log;  // declared first among members that log: it outlives the world

 private:
  rt::ManualClock* clock_ = nullptr;
  std::unique_ptr<rt::World> world_;
  rt::Scene* scene_ = nullptr;
};

}  // namespace test
