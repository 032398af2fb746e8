/*
 * Supplies the labels of the meta-game screens and formats a number of seconds as a clock. Each
 * label is looked up by key when it is requested and falls back to a built-in English text;
 * nothing is cached here.
 */
#include "config/helper/MetaTexts.h"

#include <string>

#include "engine/text/Localization.h"

namespace {

// The term of key, or the English text when the catalogue has no term (or an empty one).
Str Term(const char* key, const char* english) { return Localization::TermOr(key, english); }

}  // namespace

// The key is its own fallback, so a missing term shows up on screen as the key.
Str MetaTexts::GetI2(const Str& key) { return Localization::TermOr(key, key); }

Str MetaTexts::BulletBazooka() { return Term("ui_vip_7", "Bullet Bazooka"); }
Str MetaTexts::BulletGrenadeLauncher() { return Term("ui_vip_6", "Bullet Grenade Launcher"); }
Str MetaTexts::CASH() { return Term("CASH", "CASH"); }
Str MetaTexts::Cashbonuskill() { return Term("ui_vip_2", "Cash bonus kill"); }
Str MetaTexts::DAY() { return Term("DAY", "DAY"); }
Str MetaTexts::DAYS() { return Term("ui_reset_after_day", "DAYS"); }
Str MetaTexts::Energy() { return Term("ui_energy", "Energy"); }
Str MetaTexts::Exp() { return Term("ui_vip_9", "Exp"); }
Str MetaTexts::GOLD() { return Term("GOLD", "GOLD"); }
Str MetaTexts::Material() { return Term("MATERIAL", "Material"); }
Str MetaTexts::MaxEnergy() { return Term("ui_vip_1", "Max Energy"); }
Str MetaTexts::TapToOpen() { return Term("ui_tap_to_open", "Tap To Open"); }
Str MetaTexts::Ticket() { return Term("TICKET", "Ticket"); }
Str MetaTexts::ToOpen() { return Term("ui_to_open", "To Open"); }
Str MetaTexts::UnlimitedEnergy() { return Term("ui_unlimited_energy_RT", "Unlimited Energy"); }

Str MetaTexts::ToTime(int32_t seconds) {
  // Components of the span, as a time span of that many seconds has them (signs kept).
  int64_t total = seconds;
  // Whole days are dropped by the % 24: 90061 seconds, a day and 01:01:01, gives "01:01:01".
  // Division truncates toward zero, so -65 becomes minutes -1 and seconds -5, shown as
  // "00:-01:-05".
  int64_t hours = (total / 3600) % 24, minutes = (total / 60) % 60, secs = total % 60;
  auto two = [](int64_t v) { return TwoDigits(v); };
  if (hours < 1) return "00:" + two(minutes) + ":" + two(secs);
  return two(hours) + ":" + two(minutes) + ":" + two(secs);
}

std::string MetaTexts::TwoDigits(int64_t value) {
  // The sign is taken off before padding so that only digits count toward the width: -5 becomes
  // "-05". Longer values are not cut, so 123 stays "123".
  std::string digits = std::to_string(value < 0 ? -value : value);
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  return value < 0 ? "-" + digits : digits;
}
