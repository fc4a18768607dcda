#include <gtest/gtest.h>

#include "app/AppTypes.h"
#include "demo/DemoTypes.h"
#include "platform/scene/SceneTestTypes.h"

int main(int argc, char** argv) {
  RegisterAppTypes();
  demo::RegisterDemoTypes();
  scenetest::RegisterSceneTestTypes();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
