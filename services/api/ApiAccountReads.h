#pragma once
// What the API client reads of the data manager's cached account. The data manager sits above the
// API client and installs its reads when it wakes and when it loads an account; until then the
// device counts as new, the account holds no weapon and no platinum chest.
#include <atomic>
#include <cstdint>

#include "base/Base.h"

struct ApiAccountReads {
  using IsNewAccountRead = bool (*)();
  using WeaponIdsRead = List<int32_t> (*)();
  using HavePlatinumChestRead = bool (*)();

  static void Install(IsNewAccountRead isNewAccount, WeaponIdsRead weaponIds,
                      HavePlatinumChestRead havePlatinumChest = nullptr) {
    IsNewAccountFn().store(isNewAccount);
    WeaponIdsFn().store(weaponIds);
    HavePlatinumChestFn().store(havePlatinumChest);
  }
  // True before the accounts are listed and for a device with one account.
  static bool IsNewAccount() {
    IsNewAccountRead read = IsNewAccountFn().load();
    return read ? read() : true;
  }
  // The id of every weapon of the cached account (empty without one).
  static List<int32_t> WeaponIds() {
    WeaponIdsRead read = WeaponIdsFn().load();
    return read ? read() : NewList<int32_t>();
  }
  // Whether the cached chest list holds the configuration's default platinum chest.
  static bool HavePlatinumChest() {
    HavePlatinumChestRead read = HavePlatinumChestFn().load();
    return read ? read() : false;
  }

 private:
  static std::atomic<IsNewAccountRead>& IsNewAccountFn() {
    static std::atomic<IsNewAccountRead> fn{nullptr};
    return fn;
  }
  static std::atomic<WeaponIdsRead>& WeaponIdsFn() {
    static std::atomic<WeaponIdsRead> fn{nullptr};
    return fn;
  }
  static std::atomic<HavePlatinumChestRead>& HavePlatinumChestFn() {
    static std::atomic<HavePlatinumChestRead> fn{nullptr};
    return fn;
  }
};
