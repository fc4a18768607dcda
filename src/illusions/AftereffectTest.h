#pragma once
// Stop, test, measure: for an illusion with a motion aftereffect (IllusionInfo::aftereffect), the
// button "play_stop" stops its motion (the drivers halt through the play screen's moderation and
// the countdown pauses, MotionComfort reads Stopped()), and the still picture seems to move the
// other way. The viewer's next tap on the picture (ConsumeTap) says the warping has stopped: the
// time since the stop is recorded (AftereffectLog) and the motion resumes. A tap under
// kMinSeconds after the stop, or a stop left for kMaxSeconds (which ends by itself), is not
// recorded, and `status` says so. After each test `chart` shows the last ten durations as bars
// with the viewer's median as a line, for kChartSeconds.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rt {
class Text;
class UiRect;
}  // namespace rt

class AftereffectTest : public rt::Component {
 public:
  static constexpr const char* kStopButton = "play_stop";
  static constexpr double kMinSeconds = 0.3;
  static constexpr double kMaxSeconds = 60;
  static constexpr double kStatusSeconds = 4;
  static constexpr double kChartSeconds = 10;

  rt::Ref<rt::SceneObject> stopControl;  // the stop button; shown for illusions with an aftereffect
  rt::Ref<rt::SceneObject> statusPanel;  // shown while there is something to say
  rt::Ref<rt::Text> status;              // what to do while stopped, and what a test came to
  std::vector<rt::Ref<rt::SceneObject>> hideWhileStopped;  // the controls the status takes the place of
  rt::Ref<rt::SceneObject> chart;                          // the chart panel
  std::vector<rt::Ref<rt::UiRect>> bars;  // the last ten, oldest first; their height is the duration
  rt::Ref<rt::UiRect> medianLine;         // across the bars at the median's height
  rt::Ref<rt::Text> chartLabel;           // the median in words
  float barsHeight = 200;                 // the height of the longest bar, canvas units

  bool Stopped() const { return stopped_; }
  // A tap on the picture: ends a stopped test (true: the tap is taken), else false.
  bool ConsumeTap();
  void Stop();
  // The illusion shown changed: a running test ends unrecorded, the chart and the status go.
  void Reset();
  // Draws the chart of `values` (seconds, oldest first) and shows it.
  void ShowChart(const std::vector<float>& values);

 protected:
  void OnActivate() override;
  void OnDeactivate() override;
  void OnUpdate() override;

 private:
  std::string IllusionName() const;                      // the shown illusion's object name, or empty
  void Say(const std::string& message, double seconds);  // seconds 0: until changed
  void Refresh();                                        // the stop button for the shown illusion

  bool stopped_ = false;
  double stoppedAt_ = 0;
  double statusUntil_ = -1;  // game time the status goes; -1: kept
  double chartUntil_ = -1;
  int shown_ = -2;  // the illusion the controls were laid out for
};
