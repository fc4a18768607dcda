#include "demo/QuitOnBack.h"

#include "platform/core/Log.h"
#include "platform/device/Quit.h"
#include "platform/ui/Input.h"

namespace demo {

void QuitOnBack::OnUpdate() {
  if (!rt::Input::GetKeyDown(rt::Key::Back)) return;
  rt::Log::Info("demo: Back pressed; quitting");
  rt::Device::Quit();
}

}  // namespace demo
