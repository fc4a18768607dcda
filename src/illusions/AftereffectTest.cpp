#include "illusions/AftereffectTest.h"

#include <algorithm>

#include "illusions/AftereffectLog.h"
#include "illusions/GameMode.h"
#include "illusions/IllusionInfo.h"
#include "kit/HButton.h"
#include "platform/core/World.h"
#include "platform/format/NumberFormat.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "util/LanguageController.h"

namespace {

std::string Seconds(double s) { return rt::FormatNumber(static_cast<float>(s), "F1"); }

}  // namespace

void AftereffectTest::OnActivate() {
  stopped_ = false;
  shown_ = -2;
  Reset();
  rt::Ref<AftereffectTest> self(this);
  HButton::onClick.AsObservable()
      .Filter([](const rt::Ref<HButton>& b) { return b && b->nameObject == kStopButton; })
      .Subscribe([self](const rt::Ref<HButton>&) {
        if (self) self->Stop();
      })
      .UntilDeactivated(*this);
}

void AftereffectTest::OnDeactivate() {
  stopped_ = false;
  if (rt::SceneObject* c = chart.Get()) c->SetActive(false);
}

void AftereffectTest::OnUpdate() {
  const GameMode* game = GameMode::Inst();
  if (const int shown = game ? game->Shown() : -1; shown != shown_) {
    shown_ = shown;
    Reset();
  }
  const double now = GetWorld().Time().gameTime;
  if (stopped_ && now - stoppedAt_ > kMaxSeconds) {
    stopped_ = false;
    Say(LanguageController::GetString("aftereffect_too_long"), kStatusSeconds);
    Refresh();
  }
  if (rt::SceneObject* panel = statusPanel.Get(); panel && statusUntil_ >= 0 && now >= statusUntil_) {
    panel->SetActive(false);
    statusUntil_ = -1;
  }
  if (rt::SceneObject* c = chart.Get(); c && chartUntil_ >= 0 && now >= chartUntil_) {
    c->SetActive(false);
    chartUntil_ = -1;
  }
}

void AftereffectTest::Stop() {
  const IllusionInfo* info = IllusionInfo::OfShown();
  if (stopped_ || !info || !info->aftereffect) return;
  stopped_ = true;
  stoppedAt_ = GetWorld().Time().gameTime;
  if (rt::SceneObject* c = chart.Get()) c->SetActive(false);
  chartUntil_ = -1;
  Say(LanguageController::GetString("aftereffect_watch"), 0);
  Refresh();
}

bool AftereffectTest::ConsumeTap() {
  if (!stopped_) return false;
  stopped_ = false;
  const double lasted = GetWorld().Time().gameTime - stoppedAt_;
  if (lasted < kMinSeconds) {
    Say(LanguageController::GetString("aftereffect_too_soon"), kStatusSeconds);
  } else {
    const std::vector<float> values =
        illusions::AftereffectLog::Add(IllusionName(), static_cast<float>(lasted));
    Say(LanguageController::Format("aftereffect_recorded", fmt::arg("seconds", Seconds(lasted))),
        kStatusSeconds);
    ShowChart(values);
  }
  Refresh();
  return true;
}

void AftereffectTest::Reset() {
  stopped_ = false;
  if (rt::SceneObject* panel = statusPanel.Get()) panel->SetActive(false);
  statusUntil_ = -1;
  if (rt::SceneObject* c = chart.Get()) c->SetActive(false);
  chartUntil_ = -1;
  Refresh();
}

void AftereffectTest::ShowChart(const std::vector<float>& values) {
  rt::SceneObject* panel = chart.Get();
  if (!panel || values.empty()) return;
  const float top = *std::max_element(values.begin(), values.end());
  for (std::size_t i = 0; i < bars.size(); ++i) {
    rt::UiRect* bar = bars[i].Get();
    if (!bar) continue;
    bar->Owner().SetActive(i < values.size());
    if (i < values.size()) bar->SetSizeDelta({bar->SizeDelta().x, values[i] / top * barsHeight});
  }
  const float median = illusions::AftereffectLog::Median(values);
  if (rt::UiRect* line = medianLine.Get())
    line->SetAnchoredPosition({line->AnchoredPosition().x, median / top * barsHeight});
  if (rt::Text* label = chartLabel.Get())
    label->SetText(LanguageController::Format("aftereffect_chart", fmt::arg("count", values.size()),
                                              fmt::arg("median", Seconds(median))));
  panel->SetActive(true);
  chartUntil_ = GetWorld().Time().gameTime + kChartSeconds;
}

std::string AftereffectTest::IllusionName() const {
  const IllusionInfo* info = IllusionInfo::OfShown();
  return info ? info->Owner().Name() : std::string();
}

void AftereffectTest::Say(const std::string& message, double seconds) {
  if (rt::Text* s = status.Get()) s->SetText(message);
  if (rt::SceneObject* panel = statusPanel.Get()) panel->SetActive(true);
  statusUntil_ = seconds > 0 ? GetWorld().Time().gameTime + seconds : -1;
}

void AftereffectTest::Refresh() {
  const IllusionInfo* info = IllusionInfo::OfShown();
  if (rt::SceneObject* stop = stopControl.Get()) stop->SetActive(info && info->aftereffect);
  for (const rt::Ref<rt::SceneObject>& o : hideWhileStopped)
    if (rt::SceneObject* s = o.Get()) s->SetActive(!stopped_);
}
