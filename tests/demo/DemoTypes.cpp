#include "demo/DemoTypes.h"

#include "demo/Blinker.h"
#include "demo/Counter.h"
#include "demo/DemoBoard.h"
#include "demo/DemoConfig.h"
#include "demo/DragStrip.h"
#include "demo/QuitOnBack.h"
#include "demo/Spawner.h"
#include "demo/Spinner.h"
#include "platform/audio/AudioTypes.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UiTypes.h"

namespace demo {

void RegisterDemoTypes() {
  rt::RegisterAudioTypes();
  rt::RegisterUiTypes();
  rt::RegisterOnce([] {
    rt::RegisterComponent<Blinker>("Blinker")
        .Field("target", &Blinker::target)
        .Field("interval", &Blinker::interval);
    rt::RegisterComponent<Counter>("Counter")
        .Field("period", &Counter::period)
        .Field("step", &Counter::step)
        .Field("count", &Counter::count);
    rt::RegisterComponent<DemoBoard>("DemoBoard")
        .Field("button", &DemoBoard::button)
        .Field("toggle", &DemoBoard::toggle)
        .Field("slider", &DemoBoard::slider)
        .Field("tapsText", &DemoBoard::tapsText)
        .Field("soundText", &DemoBoard::soundText)
        .Field("speedText", &DemoBoard::speedText)
        .Field("clickSound", &DemoBoard::clickSound);
    rt::RegisterConfig<DemoConfig>("DemoConfig")
        .Field("title", &DemoConfig::title)
        .Field("speedFactor", &DemoConfig::speedFactor);
    rt::RegisterComponent<DragStrip>("DragStrip")
        .Field("minX", &DragStrip::minX)
        .Field("maxX", &DragStrip::maxX);
    rt::RegisterComponent<QuitOnBack>("QuitOnBack");
    rt::RegisterComponent<Spawner>("Spawner")
        .Field("prefab", &Spawner::prefab)
        .Field("parent", &Spawner::parent)
        .Field("period", &Spawner::period)
        .Field("limit", &Spawner::limit)
        .Field("offsets", &Spawner::offsets);
    rt::RegisterEnum<Axis>("Axis").Value("X", Axis::X).Value("Y", Axis::Y).Value("Z", Axis::Z);
    rt::RegisterComponent<Spinner>("Spinner")
        .Field("speed", &Spinner::speed)
        .Field("axis", &Spinner::axis)
        .Field("target", &Spinner::target)
        .Field("config", &Spinner::config);
  });
}

}  // namespace demo
