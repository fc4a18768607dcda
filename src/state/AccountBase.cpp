#include "state/AccountBase.h"

#include "platform/core/Log.h"
#include "platform/scene/TypeRegistry.h"

const AccountBase::Accounts& AccountBase::GetAccounts() const {
  for (const Accounts& a : accounts)
    if (a.code == accountName) return a;
  rt::Log::Error("Не заданн аккаунт");
  if (!accounts.empty()) return accounts.front();
  static const Accounts none;
  rt::Log::Error("AccountBase: \"accounts\" is empty; add at least one publisher account");
  return none;
}

RT_ENUM(AccountBase::AccountName, "AccountName").Value("Hollowbrook", AccountBase::AccountName::Hollowbrook);
RT_RECORD(AccountBase::Accounts, "Accounts").Field("code", &AccountBase::Accounts::code).Field("value", &AccountBase::Accounts::value);
RT_CONFIG(AccountBase, "AccountBase")
    .Field("accountName", &AccountBase::accountName)
    .Field("urlAppMarket", &AccountBase::urlAppMarket)
    .Field("accounts", &AccountBase::accounts);
