// Shared record handling and formulas of the offline arsenal operations.
#include "services/offline/LocalArsenalRules.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "base/Numeric.h"
#include "config/gen/arsenal.h"
#include "config/gen/economy.h"
#include "config/gen/server.h"
#include "config/helper/ConfigDataHelper.h"
#include "framework/VMF_Helper.h"

namespace services_detail {

// Looks up, copies and pads records of the stored account and backpack, and works out chances, ad
// bonuses and waits. The lookups hand out the stored record itself, so a write through the result
// changes the account, while the copy functions build new records that an answer can carry.
// Material use takes two calls in a fixed order: HasMaterials checks the whole need first, then
// ConsumeMaterials subtracts and reports nothing back. The formulas work on their arguments alone.
Ref<CM::AccountInfo> AccountOf(const Ref<RS::GetAccountResponseData>& account) {
  if (!account || !account->AccountInfo) throw InvalidOperationError("The offline account has no account record.");
  return account->AccountInfo;
}

Ref<CM::WeaponInfo> FindWeapon(const Ref<RS::GetAccountResponseData>& account, int32_t weaponId) {
  if (!account || !account->WeaponInfos) return nullptr;
  for (const Ref<CM::WeaponInfo>& w : *account->WeaponInfos)
    if (w && w->WeaponID == weaponId) return w;
  return nullptr;
}

Ref<CM::TurretInfo> FindTurret(const Ref<RS::GetAccountResponseData>& account, int32_t turretId) {
  if (!account || !account->TurretInfos) return nullptr;
  for (const Ref<CM::TurretInfo>& t : *account->TurretInfos)
    if (t && t->TurretID == turretId) return t;
  return nullptr;
}

Ref<CM::SupporterInfo> FindSupporter(const Ref<RS::GetAccountResponseData>& account, int32_t supporterId) {
  if (!account || !account->SupporterInfos) return nullptr;
  for (const Ref<CM::SupporterInfo>& s : *account->SupporterInfos)
    if (s && s->Id == supporterId) return s;
  return nullptr;
}

// A null objectId finds nothing, even if a stored accessory has a null ObjectID itself.
Ref<CM::AccessoryInfo> FindAccessory(const Ref<RS::GetAccountResponseData>& account, const Str& objectId) {
  if (!account || !account->AccessoryInfos || objectId.IsNull()) return nullptr;
  for (const Ref<CM::AccessoryInfo>& a : *account->AccessoryInfos)
    if (a && a->ObjectID == objectId) return a;
  return nullptr;
}

// The account must not be null here: the lookup accepts that, but the creating path dereferences
// it. The record returned is the one in the list, so raising its Level changes the stored account.
Ref<CM::SupporterInfo> NeedSupporter(const Ref<RS::GetAccountResponseData>& account, int32_t supporterId) {
  if (Ref<CM::SupporterInfo> found = FindSupporter(account, supporterId)) return found;
  if (!account->SupporterInfos) account->SupporterInfos = NewList<Ref<CM::SupporterInfo>>();
  auto created = New<CM::SupporterInfo>();
  created->Id = supporterId;
  created->Level = 0;
  created->Rate = 0;
  account->SupporterInfos->push_back(created);
  return created;
}

namespace {
template <class T>
List<T> CopyList(const List<T>& list) {
  // A null list stays null instead of turning into an empty one, so the copy keeps the difference
  // between absent and empty.
  if (!list) return nullptr;
  List<T> out = NewList<T>();
  *out = *list;
  return out;
}
}  // namespace

Ref<CM::WeaponInfo> CopyWeapon(const Ref<CM::WeaponInfo>& weapon) {
  if (!weapon) return nullptr;
  auto out = New<CM::WeaponInfo>();
  out->WeaponID = weapon->WeaponID;
  out->WeaponState = weapon->WeaponState;
  out->ScopeLevel = weapon->ScopeLevel;
  out->Level = weapon->Level;
  out->AccessoryLevel = CopyList(weapon->AccessoryLevel);
  out->UpgradeTime = CopyList(weapon->UpgradeTime);
  out->Ads = CopyList(weapon->Ads);
  out->UpgradeRate = CopyList(weapon->UpgradeRate);
  if (weapon->AmmoAmount) {
    out->AmmoAmount = NewMap<int32_t, int32_t>();
    *out->AmmoAmount = *weapon->AmmoAmount;
  }
  return out;
}

Ref<CM::TurretInfo> CopyTurret(const Ref<CM::TurretInfo>& turret) {
  if (!turret) return nullptr;
  auto out = New<CM::TurretInfo>();
  out->TurretID = turret->TurretID;
  out->Level = turret->Level;
  out->TurretState = turret->TurretState;
  out->UpgradeTime = turret->UpgradeTime;
  out->Ad = turret->Ad;
  out->Rate = turret->Rate;
  return out;
}

Ref<CM::SupporterInfo> CopySupporter(const Ref<CM::SupporterInfo>& supporter) {
  if (!supporter) return nullptr;
  auto out = New<CM::SupporterInfo>();
  out->Id = supporter->Id;
  out->Level = supporter->Level;
  out->Rate = supporter->Rate;
  out->UpgradeTime = supporter->UpgradeTime;
  return out;
}

// Entries already present keep their values and places, and a list longer than kPartSlots is not
// cut. Levels {2, 1, 3} become those three followed by nine zeros. The weapon must not be null.
void PadPartLists(const Ref<CM::WeaponInfo>& weapon, DateTime now, bool padRates) {
  if (!weapon->AccessoryLevel) weapon->AccessoryLevel = NewList<int32_t>();
  if (!weapon->UpgradeTime) weapon->UpgradeTime = NewList<DateTime>();
  if (!weapon->Ads) weapon->Ads = NewList<int32_t>();
  while (weapon->AccessoryLevel->size() < kPartSlots) weapon->AccessoryLevel->push_back(0);
  while (weapon->UpgradeTime->size() < kPartSlots) weapon->UpgradeTime->push_back(now);
  while (weapon->Ads->size() < kPartSlots) weapon->Ads->push_back(0);
  // Without padRates, UpgradeRate may still be null or short afterwards, so a caller that indexes
  // it by slot has to ask for the padding.
  if (padRates) {
    if (!weapon->UpgradeRate) weapon->UpgradeRate = NewList<float>();
    while (weapon->UpgradeRate->size() < kPartSlots) weapon->UpgradeRate->push_back(0.0f);
  }
}

// A missing list counts as 0: five accessories and no ammunition list give 5.
int32_t PartCount(const Ref<CM::Weapon>& weapon) {
  int32_t n = 0;
  if (weapon->AccessoryInfos) n += static_cast<int32_t>(weapon->AccessoryInfos->size());
  if (weapon->AmmoInfos) n += static_cast<int32_t>(weapon->AmmoInfos->size());
  return n;
}

namespace {
// Reads the first record with this id only; amounts are not added across several records of one
// id.
int32_t StackAmount(const Ref<RS::GetBackpackItemsResponseData>& backpack, int32_t id) {
  if (!backpack || !backpack->MaterialInfos) return 0;
  for (const Ref<CM::MaterialInfo>& m : *backpack->MaterialInfos)
    if (m && m->Id == id) return m->Amount;
  return 0;
}
bool IsMaterial(const Ref<CM::RewardItem>& item) { return item && item->RewardType == CE::RewardType::Material; }
}  // namespace

// Elements of other reward types are ignored, so a list without materials passes, as a null list
// does.
bool HasMaterials(const Ref<RS::GetBackpackItemsResponseData>& backpack, const List<Ref<CM::RewardItem>>& needs) {
  if (!needs) return true;
  // Summing per id before comparing matters when one id occurs twice: needs of 30 and 40 against a
  // stack of 60 give 70 and fail, though each would pass alone. The 64-bit sum keeps large
  // quantities from wrapping.
  std::map<int32_t, int64_t> needed;
  for (const Ref<CM::RewardItem>& item : *needs)
    if (IsMaterial(item)) needed[item->ItemId] += item->Quantity;
  for (const auto& [id, quantity] : needed)
    if (StackAmount(backpack, id) < quantity) return false;
  return true;
}

void ConsumeMaterials(const Ref<RS::GetBackpackItemsResponseData>& backpack, const List<Ref<CM::RewardItem>>& needs) {
  if (!needs || !backpack || !backpack->MaterialInfos) return;
  for (const Ref<CM::RewardItem>& item : *needs) {
    if (!IsMaterial(item)) continue;
    for (const Ref<CM::MaterialInfo>& m : *backpack->MaterialInfos) {
      if (!m || m->Id != item->ItemId) continue;
      // A stack that is too small is left untouched instead of going negative. The search stops at
      // the first record with the id, the same one StackAmount reads for the check.
      if (m->Amount >= item->Quantity) m->Amount -= item->Quantity;
      break;
    }
  }
}

// The result is an empty list, not null, when there is no backpack or material list.
List<Ref<CM::MaterialInfo>> CopyMaterials(const Ref<RS::GetBackpackItemsResponseData>& backpack) {
  auto out = NewList<Ref<CM::MaterialInfo>>();
  if (!backpack || !backpack->MaterialInfos) return out;
  for (const Ref<CM::MaterialInfo>& m : *backpack->MaterialInfos) {
    if (!m) continue;
    auto copy = New<CM::MaterialInfo>();
    copy->Id = m->Id;
    copy->Amount = m->Amount;
    out->push_back(copy);
  }
  return out;
}

int32_t UpgradeTutorialStep(bool noUpdateStep, int32_t weaponId, std::initializer_list<int32_t> ids) {
  if (noUpdateStep || std::find(ids.begin(), ids.end(), weaponId) == ids.end()) return -1;
  if (ConfigDataHelper::NotUseTutorial()) return -1;
  return ConfigDataHelper::GetUpgradeAllStepId();
}

DateTime EarlierBy(DateTime t, TimeSpan span) {
  // Compares the distance to the smallest time before subtracting, so no value below the range is
  // ever formed: a time 10 s above the minimum moved back by 30 s gives the minimum. The Kind of t
  // is kept in both cases.
  if (t.Ticks() - DateTime::MinValue().Ticks() <= span.Ticks()) return DateTime(DateTime::MinValue().Ticks(), t.Kind());
  return t - span;
}

// Succeeds also accepts a draw equal to the chance, so with kWeaponPartRoll a chance of 30 wins on
// draws 0 to 30, which is 31 of 100.
int32_t DrawRoll(const ChanceRoll& roll) { return VMF_Helper::Random(0, roll.drawEnd); }

// With base 60, bonus 10 and rate 0.1 the gap of 30 gives a gain of 3 and a bonus of 13, or 12 if
// cap is 12. The minimum gain of 0.01 applies even when the gap is zero or negative, so the bonus
// still grows until cap stops it.
float BonusAfterAd(int32_t base, float bonus, float rate, int32_t cap) {
  float gap = (100.0f - static_cast<float>(base) - bonus) * rate;
  double rounded = RoundToEven(static_cast<double>(gap) * 100.0) / 100.0;
  float gain = static_cast<float>(std::max(0.01, rounded));
  float next = bonus + gain;
  return next > static_cast<float>(cap) ? static_cast<float>(cap) : next;
}

// reduceTimePercent is a fraction, 0.3 for 30%. With 1000 s left and timeR 600 the result is 600
// s, since the share is only 300 s. The result is not limited to the time left: 10 s left with
// timeR 60 gives 60 s.
TimeSpan AdWaitReduction(TimeSpan left, float reduceTimePercent, float timeR) {
  double share = left.TotalSeconds() * static_cast<double>(reduceTimePercent);
  // Whole milliseconds, as a span made from seconds keeps them: 30% of 1000 s in single precision
  // is 300 s, not 300 s and 119 ticks.
  double seconds = std::max(share, static_cast<double>(timeR));
  return TimeSpan::FromMilliseconds(std::round(seconds * 1000.0));
}

int32_t VideosForWait(int32_t videoMin, TimeSpan left, float reduceTimePercent, float timeR) {
  int32_t videos = videoMin;
  if (left.TotalMinutes() - 1.0 > 0.0) {
    float ratio = static_cast<float>(static_cast<double>(timeR) / left.TotalSeconds());
    // Solves left x (1 - reduceTimePercent)^v = timeR for v, which needs a fraction between 0 and
    // 1 and a positive timeR. With 3600 s left, timeR 60 and 0.3, v is about 11.48.
    double v = std::log(static_cast<double>(ratio)) / std::log(1.0 - static_cast<double>(reduceTimePercent));
    // Truncating and adding 1 takes the next whole view, so 11.48 becomes 12, which leaves about
    // 50 s where 11 would leave 71 s. A timeR above the time left makes v negative, and the result
    // is then at most 1 before videoMin applies.
    videos = std::max(videos, TruncToInt32(v) + 1);
  }
  return videos;
}

}  // namespace services_detail
