#include <gtest/gtest.h>

#include "app/AppHooks.h"
#include "app/AppTypes.h"
#include "demo/DemoTypes.h"
#include "platform/scene/SceneTestTypes.h"
#include "platform/sdl/SdlPlatform.h"

int main(int argc, char** argv) {
  rt::SdlPlatform::InstallDecoders();
  RegisterAppTypes();
  InstallAppHooks();
  demo::RegisterDemoTypes();
  scenetest::RegisterSceneTestTypes();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
