#include "state/AccountBase.h"

#include "platform/core/Log.h"

const AccountBase::Accounts& AccountBase::GetAccounts() const {
  for (const Accounts& a : accounts)
    if (a.code == accountName) return a;
  rt::Log::Error("Не заданн аккаунт");
  if (!accounts.empty()) return accounts.front();
  static const Accounts none;
  rt::Log::Error("AccountBase: \"accounts\" is empty; add at least one publisher account");
  return none;
}
