#include "kit/Hfps.h"

#include <memory>

#include "platform/core/Time.h"
#include "platform/format/NumberFormat.h"
#include "platform/rx/Rx.h"
#include "platform/ui/Text.h"

void Hfps::OnActivate() {
  fpsText = GetComponent<rt::Text>();
  struct Measure {
    int frameCount = 0;
    double dt = 0;
    double updateRate = 4;
    double fps = 0;
  };
  auto m = std::make_shared<Measure>();
  rt::Ref<Hfps> self(this);
  rt::Rx::EveryUpdate()
      .Subscribe([self, m](long) {
        Hfps* counter = self.Get();
        if (!counter) return;
        m->frameCount++;
        m->dt += rt::Time::DeltaTime();
        if (m->dt > 1.0 / m->updateRate) {
          m->fps = m->frameCount / m->dt;
          // The next measurement starts from zero: carrying the remainder over while the frame
          // count restarts would divide fewer frames by more time (60 fps would read 56 every
          // other time).
          m->frameCount = 0;
          m->dt = 0;
        }
        if (rt::Text* label = counter->fpsText.Get()) label->SetText(rt::FormatNumber(m->fps, "###"));
      })
      .UntilDeactivated(*this);
}
