#pragma once
// What a script touches in the running program: input injected as the platform's events would be,
// the world's objects found by name, the store, the run's log and the screenshot writer.

#include <string>

#include "platform/harness/ScriptRunner.h"

namespace rt {

class RunLog;
class ScreenshotWriter;
class World;

class ProgramHost final : public ScriptHost {
 public:
  ProgramHost(World& world, RunLog& log, ScreenshotWriter& screenshots);

  // Before every frame: the Back key goes up in the frame after the one it went down in.
  void BeforeFrame();

  void PointerDown(glm::vec2 canvasPoint) override;
  void PointerMove(glm::vec2 canvasPoint) override;
  void PointerUp(glm::vec2 canvasPoint) override;
  void PressBack() override;
  void SetFocus(bool hasFocus) override;
  bool Screenshot(const std::string& file, std::string& error) override;

  std::optional<glm::vec2> ObjectCentre(const std::string& name, std::string& error) override;
  std::optional<bool> IsObjectActive(const std::string& name, std::string& error) override;
  std::optional<std::string> TextOf(const std::string& name, std::string& error) override;
  std::optional<bool> StoreEquals(const std::string& key, const std::string& expected,
                                  std::string& actual) override;
  bool LogHas(const std::string& fragment) override;
  std::optional<nlohmann::json> FieldOf(const std::string& name, const std::string& path,
                                        std::string& error) override;
  float TimeScale() override;
  int CountActive(const std::string& name) override;
  bool IsSoundPlaying(const std::string& clip) override;
  std::optional<std::string> LastUrl() override;

 private:
  World& world_;
  RunLog& log_;
  ScreenshotWriter& screenshots_;
  bool backHeld_ = false;
};

}  // namespace rt
