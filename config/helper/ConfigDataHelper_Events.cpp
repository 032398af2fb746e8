// Timed events and the holiday weapon sale.
#include <string>

#include "config/gen/economy.h"
#include "config/gen/root.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "framework/MainLoopClock.h"
#include "framework/VMF_FileHelper.h"

namespace M = Korvane::ConfigData::Models;

namespace {

// The downloadable background package of the holiday event, in the config folder.
constexpr const char* kHolidayBackground = "background3";

// Null when no config is set or it has no event part. The lookups below pass that null on, so
// their callers must expect it.
Ref<M::EventConfig> Events() {
  const Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::data;
  return config ? config->EventConfig : nullptr;
}

// Returns the first entry with the id, so a later duplicate is not reached. Null entries are
// stepped over, and a missing list gives null just as an unknown id does.
template <class T>
Ref<T> WithId(const List<Ref<T>>& list, int32_t id) {
  if (!list) return nullptr;
  for (const Ref<T>& item : *list)
    if (item && item->Id == id) return item;
  return nullptr;
}

// The first entry that has an event selling packId (the pack id is the event's second parameter).
Ref<M::EventContent> WithPackId(const List<Ref<M::EventContent>>& list, int32_t packId) {
  if (!list) return nullptr;
  for (const Ref<M::EventContent>& content : *list) {
    if (!content || !content->Events) continue;
    for (const Ref<M::EventData>& event : *content->Events) {
      // The size is tested before index 1 is read. An event with parameters {3, 120} matches
      // packId 120, while one with {120} alone is passed by.
      if (event && event->Parameters && event->Parameters->size() >= 2 && (*event->Parameters)[1] == packId)
        return content;
    }
  }
  return nullptr;
}

// The weapon's position in the sale list and the sale periods, when the sale is on and sells it.
struct SaleWalk {
  int position = -1;
  Ref<M::HolidayEvent> record;
};

// The record is set together with the position, once the weapon is found, so callers test
// walk.record alone to learn whether the sale covers the weapon. A weapon listed twice keeps its
// first position.
SaleWalk SaleOf(int32_t weaponId) {
  SaleWalk walk;
  // Asks for the background package as well as the switch: while the package is absent, no weapon
  // counts as being on sale.
  if (!ConfigDataHelper::GetNoelHolidayEvent(true)) return walk;
  Ref<M::HolidayEvent> record = ConfigDataHelper::GetNoelHolidayEventData();
  if (!record || !record->GunEvents || !record->SalePackWithDay) return walk;
  const auto& guns = *record->GunEvents;
  for (size_t i = 0; i < guns.size(); ++i) {
    if (guns[i] == weaponId) {
      walk.position = static_cast<int>(i);
      walk.record = record;
      break;
    }
  }
  return walk;
}

// The pack id a current sale period names for the weapon, or null (past the list's end, absent, empty).
Str PackAt(const List<Str>& packs, int position) {
  if (!packs || position < 0 || position >= static_cast<int>(packs->size())) return nullptr;
  const Str& id = (*packs)[static_cast<size_t>(position)];
  return id.IsNullOrEmpty() ? Str() : id;
}

// Reads the text's value directly, so the caller first skips the null ids that PackAt returns.
bool Contains(const Str& text, const char* part) { return text.Value().find(part) != std::string::npos; }

}  // namespace

List<Ref<M::EventContent>> ConfigDataHelper::GetDailyEvent() {
  auto events = Events();
  return events ? events->DailyEvent : nullptr;
}

List<Ref<M::EventContent>> ConfigDataHelper::GetGoldEvent() {
  auto events = Events();
  return events ? events->GoldEvent : nullptr;
}

List<Ref<M::EventContent>> ConfigDataHelper::GetWeaponEvent() {
  auto events = Events();
  return events ? events->WeaponEvent : nullptr;
}

// Starter packs come from SpecialEvent and special packs from SpecialEvent2; the ById and ByPackId
// lookups build on these two getters and keep the same split.
List<Ref<M::EventContent>> ConfigDataHelper::GetStarterPackEvent() {
  auto events = Events();
  return events ? events->SpecialEvent : nullptr;
}

List<Ref<M::EventContent>> ConfigDataHelper::GetSpecialPackEvent() {
  auto events = Events();
  return events ? events->SpecialEvent2 : nullptr;
}

Ref<M::EventContent> ConfigDataHelper::GetDailyEventById(int32_t id) { return WithId(GetDailyEvent(), id); }

Ref<M::EventContent> ConfigDataHelper::GetGoldEventById(int32_t id) { return WithId(GetGoldEvent(), id); }

Ref<M::EventContent> ConfigDataHelper::GetWeaponEventById(int32_t id) { return WithId(GetWeaponEvent(), id); }

Ref<M::EventContent> ConfigDataHelper::GetTryWeaponEventById(int32_t id) {
  auto events = Events();
  return events ? WithId(events->TryWeaponEvent, id) : nullptr;
}

Ref<M::PiggyBankEventData> ConfigDataHelper::GetPiggyBankEventById(int32_t id) {
  auto events = Events();
  return events ? WithId(events->PiggyBankEvent, id) : nullptr;
}

Ref<M::EventContent> ConfigDataHelper::GetStarterPackEventById(int32_t id) { return WithId(GetStarterPackEvent(), id); }

Ref<M::EventContent> ConfigDataHelper::GetSpecialPackEventById(int32_t id) { return WithId(GetSpecialPackEvent(), id); }

Ref<M::EventContent> ConfigDataHelper::GetStarterPackEventByPackId(int32_t packId) {
  return WithPackId(GetStarterPackEvent(), packId);
}

Ref<M::EventContent> ConfigDataHelper::GetSpecialPackEventByPackId(int32_t packId) {
  return WithPackId(GetSpecialPackEvent(), packId);
}

// Joins the configured event with the player's offer: the offer's SubID picks the event, and its
// TimeStart replaces the configured one. Null when the content is inactive or has no such event.
Ref<M::EventData> ConfigDataHelper::GetOfferEvent(
    const Ref<M::EventContent>& content,
    const Ref<Korvane::API::SharedData::Models::ResponseData::EventDetail>& offer) {
  if (!content || !content->Active || !content->Events || !offer) return nullptr;
  for (const Ref<M::EventData>& e : *content->Events)
    if (e && e->Id == offer->SubID) {
      // The start time goes into a copy because the config's own record is shared with the other
      // lookups, which would otherwise see this offer's start.
      auto copy = New<M::EventData>(*e);
      copy->TimeStart = offer->TimeStart;
      return copy;
    }
  return nullptr;
}

// An offer returned from here has at least one item effect and the first is not null;
// GetWeaponDiscount relies on that when it dereferences it. The first event passing all the tests
// wins.
Ref<M::EventData> ConfigDataHelper::GetWeaponOffer(const List<Ref<M::EventData>>& events, int32_t weaponId) {
  if (!events) return nullptr;
  for (const Ref<M::EventData>& e : *events) {
    // IsExpired also answers true for an event that has not started, so upcoming offers are
    // dropped here too.
    if (!e || ConfigDataHelper::IsExpired(e->TimeStart, e->LifeTimeHour)) continue;
    if (e->EventType != Korvane::ConfigData::Enums::EventType::NotBuyWeapons) continue;
    if (!e->Parameters || e->Parameters->size() < 2 || (*e->Parameters)[1] != weaponId) continue;
    if (!e->ItemEffects || e->ItemEffects->empty() || !(*e->ItemEffects)[0]) continue;
    return e;
  }
  return nullptr;
}

float ConfigDataHelper::GetWeaponDiscount(const List<Ref<M::EventData>>& events, int32_t weaponId) {
  const Ref<M::EventData> offer = GetWeaponOffer(events, weaponId);
  // QuantityMin is read as a percentage: 30 becomes 0.3. The holiday sale is consulted only when
  // there is no offer, so the two discounts never add up.
  const float share =
      offer ? static_cast<float>((*offer->ItemEffects)[0]->QuantityMin) / 100.0f : GetDiscountWeaponNoelEvent(weaponId);
  // A share of nothing or of the full price and beyond counts as no discount: 100 gives 1.0 and so
  // returns 0. The result stays at or above 0 and below 1.
  return share > 0.0f && share < 1.0f ? share : 0.0f;
}

bool ConfigDataHelper::GetPiggyBankConfig() {
  auto features = GetFeatureConfig();
  return features && features->E_LPiggyBank;
}

bool ConfigDataHelper::IsExpired(DateTime TimeStart, float LifeTimeHour) {
  // A lifetime of zero means no end. This test comes first, so such an event is not held back by a
  // start in the future either.
  if (LifeTimeHour == 0.0f) return false;
  DateTime now = MainLoopClock::ServerUtcNow();
  // Not started yet, beyond a grace for clocks that differ slightly.
  if ((TimeStart - now) > TimeSpan::FromSeconds(10)) return true;
  try {
    // The end instant itself counts as expired: a start at 10:00 with a lifetime of 2 hours is
    // expired from 12:00 exactly. AddHours throws when the sum leaves the calendar, hence the
    // catch.
    return now >= TimeStart.AddHours(LifeTimeHour);
  } catch (const ShoreholdError&) {
    // An end past the calendar's last day is never reached; one before its first has passed.
    return LifeTimeHour < 0.0f;
  }
}

void ConfigDataHelper::SetHolidayEvents(Array<bool> value) { Config::HolidayEvents = std::move(value); }

// The first switch governs this event; a missing or empty array means off. With existsFile the
// downloaded background must be present as well.
bool ConfigDataHelper::GetNoelHolidayEvent(bool existsFile) {
  const Array<bool> switches = Config::HolidayEvents;
  if (!switches || switches->empty() || !(*switches)[0]) return false;
  if (existsFile) return VMF_FileHelper::Exists(kHolidayBackground, true);
  return true;
}

Ref<M::HolidayEvent> ConfigDataHelper::GetNoelHolidayEventData() {
  auto events = Events();
  if (!events || !events->HolidayEvents || events->HolidayEvents->empty()) return nullptr;
  return (*events->HolidayEvents)[0];
}

// Without a record the list is empty, but a record that lacks its gun list passes a null on, so
// callers still check for null.
List<int32_t> ConfigDataHelper::GetNoelGun() {
  auto record = GetNoelHolidayEventData();
  return record ? record->GunEvents : NewList<int32_t>();
}

// True for a weapon of the sale list while the sale cannot run, because its switch is off or its
// package is absent. While it can run, the answer is false for any weapon.
bool ConfigDataHelper::CheckNoelEventAndSetOffButton(int32_t weaponId) {
  if (GetNoelHolidayEvent(true)) return false;
  List<int32_t> guns = GetNoelGun();
  if (!guns) return false;
  for (int32_t id : *guns)
    if (id == weaponId) return true;
  return false;
}

// Gives the store product that replaces the item during the sale, or itemId itself when nothing
// replaces it, so the result can be used without a check.
int32_t ConfigDataHelper::GetNoelDiscountWeaponEvent2(int32_t itemId) {
  SaleWalk walk = SaleOf(itemId);
  if (!walk.record) return itemId;
  DateTime now = DateTime::UtcNow();
  for (const auto& [periodEnd, packs] : *walk.record->SalePackWithDay) {
    if (now > periodEnd) continue;
    Str id = PackAt(packs, walk.position);
    if (id.IsNull()) continue;
    // A pack id the store does not know does not end the search; the walk goes on to the next
    // period that has not ended.
    if (auto product = GetStoreProductByIndipendentID(id)) return product->ID;
  }
  return itemId;
}

// The discount is read from the pack id itself: an id containing ".sale.30" gives 0.3. An id with
// neither marker lets the walk go on, and 0 means no discount.
float ConfigDataHelper::GetDiscountWeaponNoelEvent(int32_t weaponId) {
  SaleWalk walk = SaleOf(weaponId);
  if (!walk.record) return 0.0f;
  DateTime now = DateTime::UtcNow();
  for (const auto& [periodEnd, packs] : *walk.record->SalePackWithDay) {
    if (now > periodEnd) continue;
    Str id = PackAt(packs, walk.position);
    if (id.IsNull()) continue;
    if (Contains(id, ".sale.30")) return 0.3f;
    if (Contains(id, ".sale.10")) return 0.1f;
  }
  return 0.0f;
}

// MinValue stands for no running period: the weapon is not on sale, or the listed periods have
// ended. A period still counts at its exact end.
DateTime ConfigDataHelper::GetDateDiscountWeaponNoelEvent(int32_t weaponId) {
  SaleWalk walk = SaleOf(weaponId);
  if (!walk.record) return DateTime::MinValue();
  DateTime now = DateTime::UtcNow();
  for (const auto& [periodEnd, packs] : *walk.record->SalePackWithDay)
    if (now <= periodEnd) return periodEnd;
  return DateTime::MinValue();
}

// Despite the name, true means the end day has not passed yet. The event's switch is not
// consulted; a missing record gives false.
bool ConfigDataHelper::GetNoelHolidayEventEnd(bool existsFile) {
  auto record = GetNoelHolidayEventData();
  if (!record) return false;
  bool notEnded = record->EndEventDay >= DateTime::UtcNow();
  if (notEnded && existsFile) return VMF_FileHelper::Exists(kHolidayBackground, true);
  return notEnded;
}

bool ConfigDataHelper::IsLastDayNoelEven(bool) {
  // An event that is switched off or lacks its package has no last day, so its record is not even
  // read.
  if (!GetNoelHolidayEvent(true)) return false;
  auto record = GetNoelHolidayEventData();
  if (!record) return false;
  try {
    return record->EndEventDay.AddDays(-1) < DateTime::Now();
  } catch (const ShoreholdError&) {
    // An end within the calendar's first day: its last day has begun.
    return true;
  }
}
