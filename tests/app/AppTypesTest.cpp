#include <gtest/gtest.h>

#include "app/AppTypes.h"
#include "kit/HButton.h"
#include "kit/KitTypes.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiTypes.h"
#include "support/LogCapture.h"

namespace {

// The tests' main has registered everything already; fixtures and programs may register again.
TEST(AppTypesTest, RegisteringAgainAddsNothingAndRefusesNothing) {
  test::LogCapture log;  // a refused duplicate would be an error line (and an assert in debug builds)
  const auto before = rt::TypeRegistry::Instance().All().size();
  RegisterAppTypes();
  RegisterKitTypes();
  rt::RegisterUiTypes();
  EXPECT_EQ(rt::TypeRegistry::Instance().All().size(), before);
  ASSERT_NE(rt::TypeRegistry::Instance().Find<HButton>(), nullptr);
  EXPECT_NE(rt::TypeRegistry::Instance().Find<rt::Button>(), nullptr);
  EXPECT_NE(rt::ComponentTypes::Instance().Find<HButton>(), nullptr);
}

}  // namespace
