#include "app/IllusionExport.h"

#include <unistd.h>

#include <fmt/format.h>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/PolicyAccept.h"
#include "illusions/GameMode.h"
#include "illusions/LoopingMotion.h"
#include "platform/core/Assets.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/encode/AnimationFile.h"
#include "platform/render/Display.h"
#include "platform/store/Store.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "state/HPreferences.h"

namespace {

template <class... Args>
void PrintError(fmt::format_string<Args...> format, Args&&... args) {
  fmt::print(stderr, "illusions: --export: {}\n", fmt::format(format, std::forward<Args>(args)...));
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::vector<rt::SceneObject*> ChildrenOf(const rt::Transform& parent) {
  std::vector<rt::SceneObject*> out;
  for (int i = 0; i < parent.ChildCount(); ++i) out.push_back(&parent.Child(i).Owner());
  return out;
}

// Ids of the collection beside their objects' names, in collection order.
std::vector<std::pair<std::string, std::string>> CollectionIds() {
  std::vector<std::pair<std::string, std::string>> ids;
  std::ifstream in(rt::Assets::Dir() / "illusions" / "collection.json");
  const auto doc = nlohmann::json::parse(in, nullptr, false);
  if (!doc.is_object() || !doc.contains("illusions") || !doc["illusions"].is_array()) return ids;
  for (const auto& entry : doc["illusions"])
    if (entry.is_object() && entry.value("id", nlohmann::json()).is_string() &&
        entry.value("object", nlohmann::json()).is_string())
      ids.emplace_back(entry["id"].get<std::string>(), entry["object"].get<std::string>());
  return ids;
}

class ExportDriver final : public rt::RunDriver {
 public:
  ExportDriver(const rt::DriverContext& context, rt::ExportOptions request, rt::SceneObject& illusion,
               std::optional<double> seconds)
      : context_(context), request_(std::move(request)), illusion_(&illusion), seconds_(seconds) {}

  bool BeforeFrame() override {
    if (!staged_) return Stage();
    return true;
  }

  bool AfterFrame() override {
    if (failed_) return false;
    // The frame the illusion was staged in starts its drivers; the loop is read from the next one
    // on, where every frame is one frame time after the last.
    if (!warmedUp_) return warmedUp_ = true;
    std::vector<std::uint32_t> pixels;
    if (!context_.display.ReadLastFrame(pixels)) {
      failed_ = true;
      PrintError("the frame could not be read back");
      return false;
    }
    animation_.frames.push_back(std::move(pixels));
    ShowProgress();
    return static_cast<int>(animation_.frames.size()) < frameCount_;
  }

  int Finish(const std::string& endedBy) override {
    if (progressShown_) fmt::print(stderr, "\n");
    if (failed_) return 2;
    if (!endedBy.empty()) {
      PrintError("the run ended before the loop was complete ({})", endedBy);
      return 1;
    }
    std::string error;
    if (!rt::WriteAnimation(request_.file, animation_, error)) {
      PrintError("{}", error);
      return 1;
    }
    return 0;
  }

  void Report() override {
    fmt::print("illusions: wrote {} ({} frame{}, {:.6g} s loop)\n", request_.file, animation_.frames.size(),
               animation_.frames.size() == 1 ? "" : "s", frameCount_ * frameSeconds_);
  }

  double FrameSeconds() const override { return frameSeconds_; }

 private:
  // Shows the illusion alone and plans its frames; false (after one line) when it cannot loop.
  bool Stage() {
    staged_ = true;
    rt::Time::SetTimeScale(1);
    GameMode* game = GameMode::Inst();
    rt::SceneObject* play = game ? &game->Owner() : nullptr;
    rt::Transform* canvas = play ? play->GetTransform().Parent() : nullptr;
    if (!play || !canvas) return Fail("the scene has no play screen");
    // Only the play screen and what lies behind it: no overlay, popup or other screen; on the play
    // screen, only the illusions.
    for (rt::Scene* scene : context_.world.LoadedScenes())
      for (auto& root : scene->Roots())
        if (root->GetComponent<rt::Canvas>() && &root->GetTransform() != canvas) root->SetActive(false);
    for (rt::SceneObject* child : ChildrenOf(*canvas))
      child->SetActive(child->Name() == "Background" || child == play);
    play->SetActive(true);
    rt::Tweens::Kill(play->Name());  // the countdown, should the timer have been on
    rt::Transform* illusions = illusion_->GetTransform().Parent();
    for (rt::SceneObject* child : ChildrenOf(play->GetTransform()))
      child->SetActive(&child->GetTransform() == illusions);
    for (rt::SceneObject* child : ChildrenOf(*illusions)) child->SetActive(child == illusion_);

    context_.display.KeepFrames();
    animation_.width = context_.display.PixelWidth();
    animation_.height = context_.display.PixelHeight();
    std::optional<double> loop = seconds_;
    if (!loop) {
      loop = LoopSeconds(*illusion_, request_.speed, IllusionExport::kLongestLoop);
      if (!loop)
        return Fail("\"{}\" does not repeat within {} s at speed {}; give the loop's length with --seconds S",
                    request_.illusion, IllusionExport::kLongestLoop, request_.speed);
    }
    if (*loop <= 0) {  // still: one frame
      frameCount_ = 1;
      frameSeconds_ = IllusionExport::kTargetFrameSeconds;
    } else {
      frameCount_ = std::max(1, static_cast<int>(std::lround(*loop / IllusionExport::kTargetFrameSeconds)));
      frameSeconds_ = *loop / frameCount_;
    }
    animation_.frameSeconds = frameSeconds_;
    animation_.frames.reserve(static_cast<std::size_t>(frameCount_));
    return true;
  }

  template <class... Args>
  bool Fail(fmt::format_string<Args...> format, Args&&... args) {
    PrintError(format, std::forward<Args>(args)...);
    failed_ = true;
    return false;
  }

  void ShowProgress() {
    if (frameCount_ < 2 || !isatty(STDERR_FILENO)) return;
    constexpr int kWidth = 30;
    const int done = static_cast<int>(animation_.frames.size());
    const int filled = done * kWidth / frameCount_;
    fmt::print(stderr, "\rexporting {} [{}{}] {}/{}", request_.illusion, std::string(filled, '#'),
               std::string(kWidth - filled, ' '), done, frameCount_);
    progressShown_ = true;
  }

  rt::DriverContext context_;
  rt::ExportOptions request_;
  rt::SceneObject* illusion_;  // lives as long as the scene, which outlives the run's driver
  std::optional<double> seconds_;
  rt::Animation animation_;
  int frameCount_ = 1;
  double frameSeconds_ = IllusionExport::kTargetFrameSeconds;
  bool staged_ = false, warmedUp_ = false, failed_ = false, progressShown_ = false;
};

}  // namespace

std::unique_ptr<rt::RunDriver> IllusionExport::Start(const rt::DriverContext& context,
                                                     const rt::ProgramOptions& options) {
  const rt::ExportOptions& request = *options.exportLoop;
  if (rt::AnimationFormatOf(request.file) == rt::AnimationFormat::Unknown) {
    PrintError("{}: the format is named by the extension: .webp, .gif, or a folder for PNG frames",
               request.file);
    return nullptr;
  }
  const auto ids = CollectionIds();
  std::string objectName = request.illusion;
  for (const auto& [id, object] : ids)
    if (Lower(id) == Lower(request.illusion)) objectName = object;
  GameMode* game = GameMode::Inst();
  rt::SceneObject* illusion = nullptr;
  if (game)
    for (const auto& ref : game->illusionList)
      if (ref && Lower(ref->Name()) == Lower(objectName)) illusion = ref.Get();
  if (!illusion) {
    std::string known;
    for (const auto& [id, object] : ids) known += (known.empty() ? "" : ", ") + id;
    PrintError("no illusion \"{}\" (there are: {})", request.illusion, known.empty() ? "none" : known);
    return nullptr;
  }
  // The run's own store (in memory): past the policy gate, no countdown, the speed asked.
  rt::Store::Current().SetInt(PolicyAccept::kAcceptKey, 1);
  HPreferences::timerEnabled().Set(false);
  HPreferences::speedMain().Set(request.speed);
  return std::make_unique<ExportDriver>(context, request, *illusion, options.seconds);
}
