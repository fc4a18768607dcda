#pragma once
// Configuration asset: the publisher accounts. Entry positions of an account's `value`:
// 0 package pattern, 1 publisher name (store search), 2 tag, 3 a further word, 4 privacy-policy link.

#include <string>
#include <vector>

struct AccountBase {
  enum class AccountName { Hollowbrook = 0 };

  struct Accounts {
    AccountName code = AccountName::Hollowbrook;
    std::vector<std::string> value;
    Accounts() = default;
    Accounts(AccountName c, std::vector<std::string> v) : code(c), value(std::move(v)) {}
  };

  AccountName accountName = AccountName::Hollowbrook;
  std::string urlAppMarket = "ссылка на аппу";  // placeholder; nothing reads it
  std::vector<Accounts> accounts{Accounts(AccountName::Hollowbrook, {"com.hollowbrook.*", "Hollowbrook", "#hollowbrook",
                                                                      "white", kDefaultPolicyLink})};

  static constexpr const char* kDefaultPolicyLink = "https://hollowbrook.github.io/illusions/privacy-policy.html";

  // The first account whose code is accountName. Without one, logs "Не заданн аккаунт" and returns
  // the first account; with no accounts at all, an empty account (after an error naming the field).
  const Accounts& GetAccounts() const;
};
