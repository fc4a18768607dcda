#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "support/WorldFixture.h"

namespace {

// Systems are made by the world with their default constructor, so they note into this journal.
std::vector<std::string>* g_journal = nullptr;
void Note(std::string line) {
  if (g_journal) g_journal->push_back(std::move(line));
}

template <char Name>
class NotingSystem final : public rt::FrameSystem {
 public:
  NotingSystem() { ++made; }
  ~NotingSystem() override { Note(std::string(1, Name) + ":gone"); }
  void Update(double gameDelta, double realDelta) override {
    Note(std::string(1, Name));
    lastGame = gameDelta;
    lastReal = realDelta;
  }
  static inline int made = 0;
  double lastGame = 0, lastReal = 0;
};
using SystemA = NotingSystem<'A'>;
using SystemB = NotingSystem<'B'>;

class PhaseNoter : public rt::Component {
 protected:
  void OnActivate() override { StartRoutine(EveryFrame()); }
  void OnUpdate() override { Note("update"); }
  void OnDestroyed() override {
    GetWorld().System<SystemA>();  // a destruction hook may still reach a system
    Note("destroyed");
  }

 private:
  rt::TimedRoutine EveryFrame() {
    for (;;) {
      co_await rt::NextFrame();
      Note("routine");
    }
  }
};

class FrameSystemTest : public test::WorldFixture {
 protected:
  FrameSystemTest() {
    g_journal = &journal;
    SystemA::made = 0;
    SystemB::made = 0;
  }
  ~FrameSystemTest() override { g_journal = nullptr; }
  std::vector<std::string> journal;
};

TEST_F(FrameSystemTest, MadeOnceOnFirstUseAndUpdatedEachFrameAfterRoutinesInTheOrderMade) {
  scene().CreateRoot("noter").AddComponent<PhaseNoter>();
  world().SetPhaseHandler(rt::FramePhase::Render, [] { Note("render"); });
  SystemB& b = world().System<SystemB>();
  SystemA& a = world().System<SystemA>();
  EXPECT_EQ(&world().System<SystemB>(), &b);
  EXPECT_EQ(SystemB::made, 1);

  world().SetTimeScale(0.5f);
  Step(0.1);  // the routine waits for the next frame, so this frame has none
  journal.clear();
  Step(0.1);
  EXPECT_EQ(journal, (std::vector<std::string>{"update", "routine", "B", "A", "render"}));
  EXPECT_NEAR(a.lastGame, 0.05, 1e-9);
  EXPECT_NEAR(a.lastReal, 0.1, 1e-9);
}

TEST_F(FrameSystemTest, EndWithTheirWorldAfterItsDestructionHooks) {
  scene().CreateRoot("noter").AddComponent<PhaseNoter>();
  world().System<SystemA>();
  Step(0.1);
  journal.clear();

  ResetWorldForTest();
  EXPECT_EQ(journal, (std::vector<std::string>{"destroyed", "A:gone"}));
  world().System<SystemA>();
  EXPECT_EQ(SystemA::made, 2);  // a fresh world makes its own
}

}  // namespace
