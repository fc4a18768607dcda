#pragma once
// Runs a Script against the program, one step before each frame.
//
// Timing: the runner is called before every frame with the world's real time. Commands that need
// frames take them: a tap presses in one frame and releases in the next; a drag presses, moves
// every frame for its duration, then releases; back presses the key for one frame; wait lets real
// time pass. Everything else (focus, screenshots, expectations) happens at once, between frames, so
// an expectation sees the state the last frame left.
//
// What the script touches goes through ScriptHost, so the same runner drives the window, headless
// runs and tests with a fake host.

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/harness/Script.h"

namespace rt {

class ScriptHost {
 public:
  virtual ~ScriptHost() = default;

  // Pointer input in canvas units, origin at the top-left (1080 x 1920); applied in the next frame.
  virtual void PointerDown(glm::vec2 canvasPoint) = 0;
  virtual void PointerMove(glm::vec2 canvasPoint) = 0;
  virtual void PointerUp(glm::vec2 canvasPoint) = 0;
  virtual void PressBack() = 0;  // the Back key goes down in the next frame and up after it
  virtual void SetFocus(bool hasFocus) = 0;
  virtual bool Screenshot(const std::string& file, std::string& error) = 0;

  // Queries. An object is found by name among the live scenes' objects, inactive ones included.
  // Each returns none with `error` set when the thing asked about cannot be found.
  virtual std::optional<glm::vec2> ObjectCentre(const std::string& name, std::string& error) = 0;
  virtual std::optional<bool> IsObjectActive(const std::string& name, std::string& error) = 0;
  virtual std::optional<std::string> TextOf(const std::string& name, std::string& error) = 0;
  // Whether the store's value of `key` equals `expected` read as the key's type; `actual` gets the
  // stored value as text. None when the key is missing.
  virtual std::optional<bool> StoreEquals(const std::string& key, const std::string& expected,
                                          std::string& actual) = 0;
  virtual bool LogHas(const std::string& fragment) = 0;
  // The field `path` ("Component.field", see FieldProbe.h) on the active object `name`.
  virtual std::optional<nlohmann::json> FieldOf(const std::string& name, const std::string& path,
                                                std::string& error) = 0;
  virtual float TimeScale() = 0;
  virtual int CountActive(const std::string& name) = 0;      // active objects of that name
  virtual bool IsSoundPlaying(const std::string& clip) = 0;  // some audio source plays that clip
  virtual std::optional<std::string> LastUrl() = 0;          // the last address the app opened
};

class ScriptRunner {
 public:
  enum class Status { Running, Done, Failed };

  ScriptRunner(Script script, ScriptHost& host);

  // Runs what is due before the next frame; `now` is the world's real time in seconds. Once Done or
  // Failed it stays so.
  Status BeforeFrame(double now);
  // The run ended (the app quit or the time ran out) before the script did: fails naming the first
  // command that did not complete. A command whose input was all given by then (a Back that quit
  // the app) counts as complete. No effect once Done or Failed.
  void EndedEarly(const std::string& why);

  Status GetStatus() const { return status_; }
  const std::string& Failure() const { return failure_; }  // "FILE:LINE: what went wrong"
  const std::vector<std::string>& Screenshots() const { return screenshots_; }  // files written

 private:
  // Runs the current command's next step; true when the command is complete.
  bool Step(const ScriptCommand& c, double now);
  bool Check(const ScriptCommand& c);
  bool InputGiven(const ScriptCommand& c) const;
  void Fail(const ScriptCommand& c, const std::string& message);

  Script script_;
  ScriptHost& host_;
  std::size_t next_ = 0;
  int phase_ = 0;         // step within the current command; 0 = not started
  double startedAt_ = 0;  // real time the current command started
  glm::vec2 pointer_{0, 0};
  Status status_ = Status::Running;
  std::string failure_;
  std::vector<std::string> screenshots_;
};

}  // namespace rt
