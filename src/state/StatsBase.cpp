#include "state/StatsBase.h"

#include "platform/scene/TypeRegistry.h"

RT_RECORD(WeaponS, "WeaponS")
    .Field("subText", &WeaponS::subText)
    .Field("ammoFull", &WeaponS::ammoFull)
    .Field("timeShot", &WeaponS::timeShot);
RT_RECORD(IntPair, "IntPair").Field("first", &IntPair::first).Field("second", &IntPair::second);
RT_RECORD(LevelSet, "LevelSet").Field("speed", &LevelSet::speed).Field("objRange", &LevelSet::objRange);
RT_CONFIG(StatsBase, "StatsBase")
    .Field("isTestMode", &StatsBase::isTestMode)
    .Field("angleWeapon", &StatsBase::angleWeapon)
    .Field("weapons", &StatsBase::weapons)
    .Field("levels", &StatsBase::levels);
