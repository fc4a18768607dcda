#include "platform/store/Store.h"

#include <gtest/gtest.h>

#include "platform/core/ProcessStatics.h"
#include "platform/store/MemoryStore.h"

namespace {

TEST(Store, IsAFreshMemoryStoreUntilInstalledAndAgainAfterAProcessReset) {
  rt::ProcessStatics::ResetAll();
  EXPECT_NE(dynamic_cast<rt::MemoryStore*>(&rt::Store::Current()), nullptr);
  EXPECT_FALSE(rt::Store::Current().HasKey("coin"));

  auto installed = std::make_unique<rt::MemoryStore>();
  installed->SetInt("coin", 10);
  auto* raw = installed.get();
  rt::Store::Install(std::move(installed));
  EXPECT_EQ(&rt::Store::Current(), raw);
  EXPECT_EQ(rt::Store::Current().GetInt("coin"), 10);

  rt::ProcessStatics::ResetAll();
  EXPECT_FALSE(rt::Store::Current().HasKey("coin")) << "a reset must start from an empty store";

  rt::Store::Current().SetInt("coin", 1);
  rt::Store::Install(nullptr);
  EXPECT_FALSE(rt::Store::Current().HasKey("coin")) << "installing nothing installs a fresh store";
}

}  // namespace
