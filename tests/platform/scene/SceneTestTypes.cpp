#include "platform/scene/SceneTestTypes.h"

#include "platform/scene/TypeRegistry.h"

namespace scenetest {

void RegisterSceneTestTypes() {
  rt::RegisterOnce([] {
    rt::RegisterEnum<TMode>("TMode").Value("Slow", TMode::Slow).Value("Fast", TMode::Fast);
    rt::RegisterComponent<TTarget>("TTarget").Field("value", &TTarget::value);
    rt::RegisterComponent<TSpecialTarget>("TSpecialTarget")
        .Base<TTarget>()
        .Field("extra", &TSpecialTarget::extra);
    rt::RegisterComponent<TAbstract>("TAbstract");
    rt::RegisterRecord<TItem>("TItem")
        .Field("key", &TItem::key)
        .Field("count", &TItem::count)
        .Field("link", &TItem::link);
    rt::RegisterConfig<TSettings>("TSettings")
        .Field("title", &TSettings::title)
        .Field("items", &TSettings::items)
        .Field("fallback", &TSettings::fallback);
    rt::RegisterConfig<TOtherSettings>("TOtherSettings").Field("level", &TOtherSettings::level);
    rt::RegisterComponent<TProbe>("TProbe")
        .Field("flag", &TProbe::flag)
        .Field("count", &TProbe::count)
        .Field("speed", &TProbe::speed)
        .Field("precise", &TProbe::precise)
        .Field("label", &TProbe::label)
        .Field("mode", &TProbe::mode)
        .Field("v2", &TProbe::v2)
        .Field("v3", &TProbe::v3)
        .Field("v4", &TProbe::v4)
        .Field("color", &TProbe::color)
        .Field("object", &TProbe::object)
        .Field("target", &TProbe::target)
        .Field("numbers", &TProbe::numbers)
        .Field("bits", &TProbe::bits)
        .Field("names", &TProbe::names)
        .Field("objects", &TProbe::objects)
        .Field("targets", &TProbe::targets)
        .Field("item", &TProbe::item)
        .Field("items", &TProbe::items)
        .Field("settings", &TProbe::settings);
  });
}

}  // namespace scenetest
