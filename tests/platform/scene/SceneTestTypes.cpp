#include "platform/scene/SceneTestTypes.h"

#include "platform/scene/TypeRegistry.h"

namespace scenetest {

RT_ENUM(TMode, "TMode").Value("Slow", TMode::Slow).Value("Fast", TMode::Fast);
RT_COMPONENT(TTarget, "TTarget").Field("value", &TTarget::value);
RT_COMPONENT(TSpecialTarget, "TSpecialTarget").Base<TTarget>().Field("extra", &TSpecialTarget::extra);
RT_COMPONENT(TAbstract, "TAbstract");
RT_RECORD(TItem, "TItem").Field("key", &TItem::key).Field("count", &TItem::count).Field("link", &TItem::link);
RT_CONFIG(TSettings, "TSettings")
    .Field("title", &TSettings::title)
    .Field("items", &TSettings::items)
    .Field("fallback", &TSettings::fallback);
RT_CONFIG(TOtherSettings, "TOtherSettings").Field("level", &TOtherSettings::level);
RT_COMPONENT(TProbe, "TProbe")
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

}  // namespace scenetest
