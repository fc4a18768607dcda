#include "state/StateTypes.h"

#include "platform/scene/TypeRegistry.h"
#include "state/AccountBase.h"
#include "state/DataBase.h"
#include "state/HShareData.h"
#include "state/Setting.h"
#include "state/Stats.h"
#include "state/StatsBase.h"

void RegisterStateTypes() {
  rt::RegisterOnce([] {
    rt::RegisterEnum<AccountBase::AccountName>("AccountName")
        .Value("Hollowbrook", AccountBase::AccountName::Hollowbrook);
    rt::RegisterRecord<AccountBase::Accounts>("Accounts")
        .Field("code", &AccountBase::Accounts::code)
        .Field("value", &AccountBase::Accounts::value);
    rt::RegisterConfig<AccountBase>("AccountBase")
        .Field("accountName", &AccountBase::accountName)
        .Field("urlAppMarket", &AccountBase::urlAppMarket)
        .Field("accounts", &AccountBase::accounts);
    rt::RegisterRecord<LockElement>("LockElement")
        .Field("idLockItem", &LockElement::idLockItem)
        .Field("cost", &LockElement::cost);
    rt::RegisterConfig<DataBase>("DataBase")
        .Field("coinForAds", &DataBase::coinForAds)
        .Field("lockIdList", &DataBase::lockIdList)
        .Field("a", &DataBase::a)
        .Field("b", &DataBase::b)
        .Field("c", &DataBase::c);
    rt::RegisterComponent<HShareData>("HShareData");
    rt::RegisterComponent<Setting>("Setting").Field("ab", &Setting::ab).Field("db", &Setting::db);
    rt::RegisterComponent<Stats>("Stats").Field("stats", &Stats::stats);
    rt::RegisterRecord<WeaponS>("WeaponS")
        .Field("subText", &WeaponS::subText)
        .Field("ammoFull", &WeaponS::ammoFull)
        .Field("timeShot", &WeaponS::timeShot);
    rt::RegisterRecord<IntPair>("IntPair").Field("first", &IntPair::first).Field("second", &IntPair::second);
    rt::RegisterRecord<LevelSet>("LevelSet")
        .Field("speed", &LevelSet::speed)
        .Field("objRange", &LevelSet::objRange);
    rt::RegisterConfig<StatsBase>("StatsBase")
        .Field("isTestMode", &StatsBase::isTestMode)
        .Field("angleWeapon", &StatsBase::angleWeapon)
        .Field("weapons", &StatsBase::weapons)
        .Field("levels", &StatsBase::levels);
  });
}
