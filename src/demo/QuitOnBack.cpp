#include "demo/QuitOnBack.h"

#include "platform/core/Log.h"
#include "platform/device/Quit.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Input.h"

namespace demo {

RT_COMPONENT(QuitOnBack, "QuitOnBack");

void QuitOnBack::OnUpdate() {
  if (!rt::Input::GetKeyDown(rt::Key::Back)) return;
  rt::Log::Info("demo: Back pressed; quitting");
  rt::Device::Quit();
}

}  // namespace demo
