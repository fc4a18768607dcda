#include "state/HShareData.h"

#include "platform/scene/TypeRegistry.h"

RT_COMPONENT(HShareData, "HShareData");
