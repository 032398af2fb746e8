#pragma once
// The texts the configuration queries show: terms of the text catalogue by key, with the English
// text used when the catalogue has none, and the short time texts of the upgrade countdowns.
#include <cstdint>
#include <string>

#include "base/Str.h"

struct MetaTexts {
  // The term of key in the current language; the key itself when there is none or it is empty.
  static Str GetI2(const Str& key);

  static Str BulletBazooka();
  static Str BulletGrenadeLauncher();
  static Str CASH();
  static Str Cashbonuskill();
  static Str DAY();
  static Str DAYS();
  static Str Energy();
  static Str Exp();
  static Str GOLD();
  static Str Material();
  static Str MaxEnergy();
  static Str TapToOpen();
  static Str Ticket();
  static Str ToOpen();
  static Str UnlimitedEnergy();

  // Whole seconds as "00:mm:ss" below an hour, else "hh:mm:ss" (days are not shown).
  static Str ToTime(int32_t seconds);
  // At least two digits, the minus sign before them: 5 "05", -5 "-05", 123 "123".
  static std::string TwoDigits(int64_t value);
};
