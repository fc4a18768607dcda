#pragma once
// Device services are process-wide: each case starts and ends with them reset, as a fresh process.

#include <gtest/gtest.h>

#include "platform/core/ProcessStatics.h"
#include "support/LogCapture.h"

namespace test {

class DeviceFixture : public ::testing::Test {
 protected:
  DeviceFixture() { rt::ProcessStatics::ResetAll(); }
  ~DeviceFixture() override { rt::ProcessStatics::ResetAll(); }

  LogCapture log;
};

}  // namespace test
