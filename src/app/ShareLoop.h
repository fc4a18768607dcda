#pragma once
// The play screen's share button: a tap of the button named "share" saves a loop of the illusion
// shown as an animation (Device::SaveLoop: on the desktop a WebP in the user's pictures folder,
// named after the illusion), with a toast when it starts and one saying where it went or that it
// could not be saved. One save at a time: a tap while one runs is ignored.

#include <memory>

#include "platform/core/Component.h"
#include "platform/device/SaveLoop.h"

class ShareLoop : public rt::Component {
 public:
  static constexpr const char* kButton = "share";

 protected:
  void OnActivate() override;
  void OnUpdate() override;

 private:
  void Share();
  std::unique_ptr<rt::Device::LoopJob> job_;
};
