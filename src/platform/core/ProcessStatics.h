#pragma once
// Process-wide holders (the click bus, preferences, registries...) register a reset here, so that
// every test can start as a fresh process would. The app itself never resets.
//
//   static rt::StaticReset reset_([] { bus = {}; });

#include <functional>

namespace rt {

namespace ProcessStatics {
void Register(std::function<void()> reset);
void ResetAll();  // runs every registered reset, in registration order
}  // namespace ProcessStatics

struct StaticReset {
  explicit StaticReset(std::function<void()> reset) { ProcessStatics::Register(std::move(reset)); }
};

}  // namespace rt
