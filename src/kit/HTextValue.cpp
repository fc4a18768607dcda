#include "kit/HTextValue.h"

#include <cmath>
#include <memory>
#include <utility>

#include "platform/core/World.h"
#include "platform/format/NumberFormat.h"
#include "platform/rx/Rx.h"
#include "platform/ui/Text.h"

HTextValue* HTextValue::FindText(const std::string& nameText) {
  for (HTextValue* t :
       rt::World::Current().FindAll<HTextValue>(rt::World::Inactive::Include, rt::World::Templates::Include))
    if (t->nameText == nameText) return t;
  return nullptr;
}

void HTextValue::OnActivate() {
  dis.Clear();
  disAnima.Clear();
  text = GetComponent<rt::Text>();
  rt::Ref<HTextValue> self(this);
  if (!isOtherType) {
    value.AsObservable()
        .Pairwise()
        .Subscribe([self](const std::pair<float, float>& p) {
          if (HTextValue* t = self.Get()) t->ShowNumber(p.first, p.second);
        })
        .AddTo(dis);
  } else {
    valueString
        .Subscribe([self](const std::string& s) {
          if (HTextValue* t = self.Get()) t->Write(s);
        })
        .AddTo(dis);
  }
  // In number mode this is the pair (v, v): the current value shows at once.
  value.SetAndForceNotify(value.Value());
}

void HTextValue::OnDeactivate() {
  dis.Clear();
  disAnima.Clear();
}

void HTextValue::ShowNumber(float previous, float current) {
  switch (format) {
    case FormatValue::i:
      if (timeChange > 0)
        AnimationValue(previous, current);
      else
        Write(rt::FormatNumber(current, "0"));
      break;
    case FormatValue::f:
      Write(rt::FormatNumber(current, "F"));
      break;
    case FormatValue::s:
      Write(rt::FormatNumber(current, "G"));
      break;
  }
}

void HTextValue::AnimationValue(float old, float cur) {
  disAnima.Clear();
  const float step = (cur - old) / (timeChange / timeTick);
  if (format != FormatValue::i) return;
  if (std::fabs(old - cur) <= 1) old = cur;
  Write(rt::FormatNumber(old, "0"));
  if (old == cur) return;
  auto shown = std::make_shared<float>(old);
  rt::Ref<HTextValue> self(this);
  rt::Rx::Interval(rt::GameSeconds{timeTick})
      .Subscribe([self, shown, step, cur](long) {
        HTextValue* t = self.Get();
        if (!t || *shown == cur) return;
        const float a = *shown + step;
        const bool passed = step > 0 ? a > cur : a < cur;
        *shown = (std::fabs(a - cur) < 0.5f || passed) ? cur : a;
        t->Write(rt::FormatNumber(*shown, "0"));
      })
      .AddTo(disAnima);
}

void HTextValue::Write(const std::string& shown) {
  if (rt::Text* label = text.Get()) label->SetText(shown);
}
