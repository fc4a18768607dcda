#include "ads/AdsBannerDestroy.h"

#include "platform/scene/TypeRegistry.h"

RT_COMPONENT(AdsBannerDestroy, "AdsBannerDestroy").Field("isDestroy", &AdsBannerDestroy::isDestroy);
