#pragma once
// Marks an object of the advertising area that exists for authoring only (where the banner will
// sit): the object destroys itself as soon as it is created.

#include "platform/core/Component.h"

class AdsBannerDestroy : public rt::Component {
 public:
  bool isDestroy = false;  // authored; nothing reads it

 protected:
  void OnCreate() override { Owner().Destroy(); }
};
