// Reward item names, bonus labels, amount texts and avatar lookups.
#include <charconv>
#include <string>

#include "config/gen/arsenal.h"
#include "config/gen/economy.h"
#include "config/gen/root.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/helper/ConfigFormulaSupport.h"
#include "config/helper/MetaTexts.h"
#include "engine/text/Culture.h"

namespace M = Korvane::ConfigData::Models;
namespace E = Korvane::ConfigData::Enums;

namespace {

// Bonus multipliers by what they scale.
constexpr int32_t kScaleGold = static_cast<int32_t>(E::ScaleType::Gold);
// These values are cast once to int32_t because they are compared with ItemId, a plain integer
// whose meaning depends on the reward's type.
constexpr int32_t kScaleCashKill = static_cast<int32_t>(E::ScaleType::CashKill);
constexpr int32_t kScaleExp = static_cast<int32_t>(E::ScaleType::Exp);
constexpr int32_t kScaleEnergy = static_cast<int32_t>(E::ScaleType::Energy);

// The same number may stand for something else under another reward type, so compare ItemId with
// these only after checking that the type is Currency.
constexpr int32_t kCurrencyGold = static_cast<int32_t>(E::CurrencyId::Gold);
constexpr int32_t kCurrencyCash = static_cast<int32_t>(E::CurrencyId::Cash);

using config_detail::FindById;
using config_detail::FormulaWeaponById;

// Gives nullptr both before a config is loaded and for an unknown id.
Ref<M::Turret> TurretWithId(int32_t id) {
  const auto config = config_detail::LoadedConfig();
  return config ? FindById(config->Turrets, id) : nullptr;
}

// Turns a null name into empty text, so the name functions can return it as it is.
Str NameOf(const Str& name) { return name.IsNull() ? Str("") : name; }

std::string Plain(int64_t value) { return std::to_string(value); }

std::string Grouped(int64_t value) { return NumberFormat::Format(value, "0,0"); }

// A float in the shortest text that reads back to the same value, with the culture's decimal mark.
std::string General(float value) {
  // to_chars writes a '.' whatever the locale and adds no terminating zero, so the string is built
  // up to result.ptr and the mark is swapped afterwards. With a comma culture, 2.5 becomes "2,5".
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, result.ptr);
  if (auto dot = text.find('.'); dot != std::string::npos)
    text.replace(dot, 1, CultureInfo::Current().DecimalSeparator());
  return text;
}

// The translated ticket name; a missile-rate ticket writes its rate into the {0} of that name.
Str TicketName(const M::Ticket& ticket) {
  Str name = MetaTexts::GetI2(ticket.Name);
  // A rate of exactly 0 means the ticket has none, and its name is returned with any {0} left in
  // place. Otherwise the rate is a fraction: 0.25 is written as "25%".
  if (name.IsNull() || !ticket.TicketAttribute || ticket.TicketAttribute->MissileSpawnRate == 0.0f) return NameOf(name);
  std::string rate = General(ticket.TicketAttribute->MissileSpawnRate * 100.0f) + "%";
  std::string text = name.Value();
  // Every {0} is replaced. The search resumes after the inserted text, so the rate itself is never
  // scanned again.
  for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + rate.size()))
    text.replace(at, 3, rate);
  return text;
}

// The names both forms share; the forms differ only for tickets and materials.
Str CommonName(const M::RewardItem& reward, bool genericConsumables) {
  // Weapon and turret names are taken from the config as they stand, while booster, ticket, avatar
  // and material names are keys passed through MetaTexts::GetI2. An id that is not found gives
  // empty text.
  switch (reward.RewardType) {
    case E::RewardType::Weapon: {
      auto weapon = FormulaWeaponById(reward.ItemId);
      return weapon ? NameOf(weapon->Name) : Str("");
    }
    case E::RewardType::Booster: {
      auto booster = ConfigDataHelper::GetBoosterById(reward.ItemId);
      return booster ? NameOf(MetaTexts::GetI2(booster->Name)) : Str("");
    }
    case E::RewardType::Currency:
      if (reward.ItemId == kCurrencyCash) return MetaTexts::CASH();
      if (reward.ItemId == kCurrencyGold) return MetaTexts::GOLD();
      return "";
    // The gold multiplier has no name here and ends in the empty text below;
    // GetNameItemOfferByRewardItem does handle it, as an amount.
    case E::RewardType::Scale:
      if (reward.ItemId == kScaleCashKill) return MetaTexts::Cashbonuskill();
      if (reward.ItemId == kScaleExp) return MetaTexts::Exp();
      if (reward.ItemId == kScaleEnergy) return MetaTexts::MaxEnergy();
      return "";
    case E::RewardType::Ammo: {
      // Ids from 0 up are weapon ids, and the ammo takes that weapon's name. Negative ids stand
      // for shared ammo: -1 is grenade launcher, -2 to -4 are bazooka, and anything lower has no
      // name.
      if (reward.ItemId >= 0) {
        auto weapon = FormulaWeaponById(reward.ItemId);
        return weapon ? NameOf(weapon->Name) : Str("");
      }
      if (reward.ItemId >= -4 && reward.ItemId <= -2) return MetaTexts::BulletBazooka();
      if (reward.ItemId == -1) return MetaTexts::BulletGrenadeLauncher();
      return "";
    }
    case E::RewardType::Energy:
      // A negative QuantityMin marks unlimited energy. GetQuanlityItemByRewardItem follows the
      // same rule and leaves its amount empty, so change both together.
      return reward.QuantityMin < 0 ? MetaTexts::UnlimitedEnergy() : MetaTexts::Energy();
    case E::RewardType::Ticket: {
      // Returns before the lookup, so the generic form gives a name even for an id that is not in
      // the config.
      if (genericConsumables) return MetaTexts::Ticket();
      auto ticket = ConfigDataHelper::GetTicketById(reward.ItemId);
      return ticket ? TicketName(*ticket) : Str("");
    }
    case E::RewardType::Turret: {
      auto turret = TurretWithId(reward.ItemId);
      return turret ? NameOf(turret->Name) : Str("");
    }
    case E::RewardType::RemoveAds:
      return MetaTexts::GetI2("shared_MoneyConfig_10");
    case E::RewardType::Avatar: {
      auto avatar = ConfigDataHelper::GetAvatarItemById(reward.ItemId);
      return avatar ? NameOf(MetaTexts::GetI2(avatar->Name)) : Str("");
    }
    case E::RewardType::Material: {
      if (genericConsumables) return MetaTexts::Material();
      auto material = ConfigDataHelper::GetMaterialById(reward.ItemId);
      return material ? NameOf(MetaTexts::GetI2(material->Name)) : Str("");
    }
    default:  // experience among them: its icon ("EXP2") says what its amount counts
      return "";
  }
}

Ref<M::RewardItem> CashFor(int32_t cashPrice) {
  return New<M::RewardItem>(E::RewardType::Currency, kCurrencyCash, cashPrice, cashPrice);
}

}  // namespace

// The reward must not be null, here and in the next three functions; the two amount functions
// further down accept null and give empty text.
Str ConfigDataHelper::GetNameItemByRewardItem(const Ref<M::RewardItem>& RewardItem) {
  return CommonName(*RewardItem, false);
}

Str ConfigDataHelper::GetNameItemByRewardItem2(const Ref<M::RewardItem>& RewardItem) {
  return CommonName(*RewardItem, true);
}

// Mixes names and amounts: a weapon or turret gives its name, a currency or multiplier its
// QuantityMin. 500 gold gives "500", without grouping or a currency word.
Str ConfigDataHelper::GetNameItemOfferByRewardItem(const Ref<M::RewardItem>& RewardItem) {
  const M::RewardItem& reward = *RewardItem;
  switch (reward.RewardType) {
    case E::RewardType::Weapon: {
      auto weapon = FormulaWeaponById(reward.ItemId);
      return weapon ? NameOf(weapon->Name) : Str("");
    }
    case E::RewardType::Turret: {
      auto turret = TurretWithId(reward.ItemId);
      return turret ? NameOf(turret->Name) : Str("");
    }
    case E::RewardType::Currency:
      if (reward.ItemId == kCurrencyGold || reward.ItemId == kCurrencyCash) return Plain(reward.QuantityMin);
      return "";
    case E::RewardType::Scale:
      // The gold multiplier is the one written without a plus sign: 20 gives "20%" for gold and
      // "+20%" for the others.
      if (reward.ItemId == kScaleGold) return Plain(reward.QuantityMin) + "%";
      return "+" + Plain(reward.QuantityMin) + "%";
    default:
      return "";
  }
}

// Builds the label from QuantityMin alone, ungrouped and with fixed English words: 1500 gold gives
// "+1500 Gold". Every multiplier gets a percent sign, the energy one included.
Str ConfigDataHelper::GetTypeByRewardItem(const Ref<M::RewardItem>& RewardItem) {
  const M::RewardItem& reward = *RewardItem;
  if (reward.RewardType == E::RewardType::Scale) return "+" + Plain(reward.QuantityMin) + "%";
  if (reward.RewardType == E::RewardType::Currency) {
    if (reward.ItemId == kCurrencyGold) return "+" + Plain(reward.QuantityMin) + " Gold";
    if (reward.ItemId == kCurrencyCash) return "+" + Plain(reward.QuantityMin) + " Cash";
  }
  return "";
}

Str ConfigDataHelper::GetQuanlityItemByRewardItem(const Ref<M::RewardItem>& RewardItem) {
  if (!RewardItem) return "";
  const M::RewardItem& r = *RewardItem;
  switch (r.RewardType) {
    case E::RewardType::Currency:
    case E::RewardType::Exp: {
      // A fixed Quantity takes precedence over the range. The range is read only when Quantity is
      // 0, and if both its ends are 0 too, there is no amount to show.
      if (r.Quantity != 0) return Grouped(r.Quantity);
      if (r.QuantityMin == 0 && r.QuantityMax == 0) return "";
      std::string text = Grouped(r.QuantityMin);
      // A QuantityMax of 0 means no upper end, so 500 and 0 show one number, while 1000 and 2000
      // show both joined by " - ".
      if (r.QuantityMax != 0 && r.QuantityMax != r.QuantityMin) text += " - " + Grouped(r.QuantityMax);
      return text;
    }
    case E::RewardType::Scale:
      // The energy multiplier is a number of points, not a percentage, so 15 shows as "15" there
      // and as "15%" for the others.
      return Plain(r.QuantityMin) + (r.ItemId == kScaleEnergy ? "" : "%");
    case E::RewardType::Level:
      return Plain(r.QuantityMin);
    case E::RewardType::Energy:
      // Unlimited energy has no number to show; its name already says so. Other energy rewards go
      // on to the default form.
      if (r.QuantityMin < 0) return "";
      [[fallthrough]];
    default: {
      // Only a Quantity of 1 or more counts as fixed here, and numbers are not grouped. The upper
      // end appears only when it is greater: 2 and 5 give "2 - 5", 3 and 3 give "3".
      if (r.Quantity >= 1) return Plain(r.Quantity);
      std::string text = Plain(r.QuantityMin);
      if (r.QuantityMin < r.QuantityMax) text += " - " + Plain(r.QuantityMax);
      return text;
    }
  }
}

// Ignores the reward type and always gives a number for a non-null reward: a range of 0 to 0 is
// formatted too, where GetQuanlityItemByRewardItem gives empty text.
Str ConfigDataHelper::GetQuanlityCurrencyByRewardItem(const Ref<M::RewardItem>& RewardItem) {
  if (!RewardItem) return "";
  const M::RewardItem& r = *RewardItem;
  if (r.Quantity != 0) return Grouped(r.Quantity);
  std::string text = Grouped(r.QuantityMin);
  if (r.QuantityMin != r.QuantityMax) text += " - " + Grouped(r.QuantityMax);
  return text;
}

// The cast selects the int64_t overload; without it this function would call itself without end.
Str ConfigDataHelper::GetCurrencyFormat(int32_t amount) { return GetCurrencyFormat(static_cast<int64_t>(amount)); }

Str ConfigDataHelper::GetCurrencyFormat(int64_t amount) {
  // Zero is answered here because the "0,0" pattern used by Grouped holds two digit placeholders.
  if (amount == 0) return "0";
  return Grouped(amount);
}

Str ConfigDataHelper::StrikeThrough(const Str& s) {
  // Each UTF-16 unit is followed by the overlay, as the text is walked unit by unit; a
  // character outside the basic plane is kept whole rather than split.
  static const std::string kOverlay = "\xCC\xB6";  // U+0336
  const std::string& text = s.Value();
  std::string out;
  // Three bytes out per byte in is the worst case, reached by ASCII: one byte plus the two of the
  // overlay. Longer characters need less, so the buffer does not have to grow.
  out.reserve(text.size() * 3);
  for (size_t i = 0; i < text.size();) {
    unsigned char lead = static_cast<unsigned char>(text[i]);
    // The first byte of a UTF-8 character tells its length: 0x41 is one byte, 0xC3 starts two,
    // 0xE2 three and 0xF0 four.
    size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // A character cut short at the end of the text is limited to the bytes that are left.
    if (i + length > text.size()) length = text.size() - i;
    out.append(text, i, length);
    // The overlay is a combining mark that applies to the character before it, so it has to follow
    // the whole character and never fall between its bytes.
    out += kOverlay;
    i += length;
  }
  return out;
}

// Only the cash price is carried over; the resulting reward no longer says which weapon it came
// from. A null weapon gives nullptr.
Ref<M::RewardItem> ConfigDataHelper::ConvertRewardItem(const Ref<M::Weapon>& weaponInSD) {
  if (!weaponInSD) return nullptr;
  return CashFor(weaponInSD->CashPrice);
}

Ref<M::RewardItem> ConfigDataHelper::ConvertRewardItem(const Ref<M::Turret>& weaponInSD) {
  if (!weaponInSD) return nullptr;
  return CashFor(weaponInSD->CashPrice);
}

// Avatars are kept under ConnectionConfig. A missing config, a missing section and an unknown id
// all give nullptr, which the two functions below rely on.
Ref<M::AvatarItem> ConfigDataHelper::GetAvatarItemById(int32_t avatarId) {
  const Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::data;
  if (!config || !config->ConnectionConfig) return nullptr;
  return FindById(config->ConnectionConfig->AvatarItems, avatarId);
}

// An unknown id gives a default Str, not the "" that the name functions use.
Str ConfigDataHelper::GetAvatartModelById(int32_t id) {
  auto avatar = GetAvatarItemById(id);
  return avatar ? avatar->Model : Str();
}

// Only Type 1 counts as a border. An unknown id also answers false, so false does not show that
// the avatar exists.
bool ConfigDataHelper::IsBoder(int32_t id) {
  auto avatar = GetAvatarItemById(id);
  return avatar && avatar->Type == 1;
}
