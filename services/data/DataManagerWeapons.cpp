// The weapon level, upgrade-all and finish-now upgrades, and the armour, booster and gold-for-cash
// exchange requests of the data manager. The server sends back the new entries but not what they
// cost, so the prices are recomputed here from the configuration, with the levels and times from
// before the answer's entry replaces the cached one.
#include <algorithm>
#include <string>
#include <vector>

#include "config/gen/arsenal.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "services/RequestResponeHandler.h"
#include "services/app/KorvaneAnalytics.h"
#include "services/data/C_DataManager.h"
#include "services/data/DataCache.h"
#include "services/data/DataManagerSockets.h"
#include "services/offline/C_LocalDatabaseManager.h"

using namespace services_detail;
using DB = C_LocalDatabaseManager;
using Event = KorvaneAnalytics::EventName;
using Param = KorvaneAnalytics::ParameterName;

namespace {

// Slots of this type and above are ammunition kinds, below it weapon parts.
constexpr int32_t kFirstAmmoSlot = 9;
// The finish-now of this type buys the whole weapon; the server names the price.
constexpr int32_t kFullWeapon = static_cast<int32_t>(CE::AccessoryType::Full);
// The tutorial's weapons: the level and upgrade-all step, and the finish-now step.
constexpr int32_t kUpgradeTutorialWeapon = 38;
constexpr int32_t kUnlockTutorialWeapon = 26;

// A null list counts as zero, so a bounds check against Count also rejects a missing list before
// it is indexed.
int32_t Count(const auto& list) { return list ? static_cast<int32_t>(list->size()) : 0; }

// The owned entry of the weapon in the cached account, or null (hold the store lock).
Ref<CM::WeaponInfo> OwnedWeapon(int32_t weaponId) {
  Ref<RS::GetAccountResponseData> account = CachedAccount();
  if (!account || !account->WeaponInfos) return nullptr;
  // The entry returned is the one in the cached list, not a copy, so its levels and times have to
  // be read before the lock is let go. Null entries in the list are skipped.
  for (const Ref<CM::WeaponInfo>& w : *account->WeaponInfos)
    if (w && w->WeaponID == weaponId) return w;
  return nullptr;
}

// The armour counterpart of OwnedWeapon, under the same rule: the caller holds the store lock
// while it searches and while it reads the entry found.
Ref<CM::ArmorInfo> OwnedArmor(int32_t armorId) {
  Ref<RS::GetAccountResponseData> account = CachedAccount();
  if (!account || !account->ArmorInfos) return nullptr;
  for (const Ref<CM::ArmorInfo>& a : *account->ArmorInfos)
    if (a && a->ArmorID == armorId) return a;
  return nullptr;
}

// For callers that need just a yes or no. It takes the store lock itself and lets no cached entry
// out of it.
bool ArmorOwned(int32_t armorId) {
  std::lock_guard lock(C_DataManager::StoreLock());
  return static_cast<bool>(OwnedArmor(armorId));
}

// ---- analytics

// Logged only while the analytics service runs; a failure never reaches the request.
void Log(const char* name, std::vector<AnalyticsParameter> parameters = {}) {
  try {
    if (Ref<KorvaneAnalytics> analytics = KorvaneAnalytics::Instance) analytics->LogEvent(name, parameters);
  } catch (const std::exception&) {
  }
}

// The class event of a weapon: the first class list it is in, in this order; null for none.
const char* ClassEvent(int32_t weaponId, bool purchase) {
  if (ConfigDataHelper::IsSniperPrimaryWeapon(weaponId))
    return purchase ? Event::ArsenalTrevasko1Purchased : Event::ArsenalTrevasko1Upgrade;
  if (ConfigDataHelper::IsSniperSecondaryWeapon(weaponId))
    return purchase ? Event::ArsenalTrevasko2Purchased : Event::ArsenalTrevasko2Upgrade;
  if (ConfigDataHelper::IsSniperTertiaryWeapon(weaponId))
    return purchase ? Event::ArsenalTrevasko3Purchased : Event::ArsenalTrevasko3Upgrade;
  if (ConfigDataHelper::IsShoreHoldPrimaryWeapon(weaponId))
    return purchase ? Event::ArsenalZD1Purchased : Event::ArsenalZD1Upgrade;
  if (ConfigDataHelper::IsShoreHoldSecondaryWeapon(weaponId))
    return purchase ? Event::ArsenalZD2Purchased : Event::ArsenalZD2Upgrade;
  return nullptr;
}

void LogClassEvent(int32_t weaponId, bool purchase) {
  // The configuration supplies the gun name sent with the event. An id it does not know, or a
  // weapon in none of the class lists, logs nothing.
  Ref<CM::Weapon> weapon = ConfigDataHelper::GetWeaponById(weaponId);
  if (!weapon) return;
  if (const char* name = ClassEvent(weaponId, purchase)) Log(name, {{Param::GunName, weapon->Name.Value()}});
}

// The member name of a part slot type, or its number when it names none.
std::string AccessoryTypeName(int32_t accessoryType) {
  for (const ser::EnumMember& m : ser::EnumInfo<CE::AccessoryType>::members)
    if (m.value == accessoryType) return m.name;
  return std::to_string(accessoryType);
}

// An armour id that the configuration does not know logs nothing, since the event's one parameter
// is its name.
void LogArmorEvent(const char* name, int32_t armorId) {
  if (Ref<CM::Armor> armor = ConfigDataHelper::GetArmorById(armorId))
    Log(name, {{Param::ArmorName, armor->Name.Value()}});
}

// The tutorial's upgrade step is reached when the request may move it and names the tutorial's
// weapon; the live record always takes it, the cached account only when `cached`.
void ReachUpgradeStep(bool noUpdateStep, int32_t weaponId, int32_t tutorialWeapon, bool cached) {
  // The step is assigned without being compared with the current one, so these conditions alone
  // decide whether it moves. The weapon requests fill noUpdateStep from IsMaxTutorialStep before
  // they send, and the same value is read again here once the answer has arrived.
  if (noUpdateStep || weaponId != tutorialWeapon || ConfigDataHelper::NotUseTutorial()) return;
  int32_t step = ConfigDataHelper::GetUpgradeAllStepId();
  if (Ref<ExtendedPlayerData> player = Config::PlayerData) player->TutStep = step;
  if (!cached) return;
  std::lock_guard lock(C_DataManager::StoreLock());
  if (Ref<CM::AccountInfo> info = CachedInfo()) info->TutStep = step;
}

// The upgrade steps of a part slot type: the part's below the first ammunition slot, else the
// ammunition's; null when the weapon has neither.
template <class Visit>
void WithSlotSteps(const Ref<CM::Weapon>& weapon, int32_t accessoryType, Visit visit) {
  // Type 8 is looked up among the accessories and type 9 among the ammunition. The visitor runs at
  // most once, for the first entry that matches, and not at all when nothing matches, so a caller
  // has to start with a result that means "not found". It takes the steps as a generic argument
  // because they come from two differently declared lists.
  if (accessoryType < kFirstAmmoSlot) {
    if (weapon->AccessoryInfos)
      for (const Ref<CM::Accessory>& a : *weapon->AccessoryInfos)
        if (a && static_cast<int32_t>(a->AccessoryType) == accessoryType) return visit(a->AccessoryUpgradeInfos);
  } else if (weapon->AmmoInfos) {
    for (const Ref<CM::Ammo>& a : *weapon->AmmoInfos)
      if (a && static_cast<int32_t>(a->AmmoType) == accessoryType) return visit(a->AmmoUpgradeInfos);
  }
}

}  // namespace

// ---- weapon cache operations

bool C_DataManager::InBounds(int32_t index, int32_t length) { return index >= 0 && index < length; }

// Adds up the gold prices of the level steps the weapon has already been through. With five
// configured steps, a weapon at level 3 counts indexes 0, 1 and 2, and one at level 7 is capped at
// indexes 0 to 4. A missing weapon, a missing step list or level 0 gives 0. The owned entry comes
// from the cache, so callers hold the store lock.
int32_t C_DataManager::GetWeaponPurchasedCost(const Ref<CM::WeaponInfo>& weaponInDB,
                                              const Ref<CM::Weapon>& weaponInSD) {
  if (!weaponInDB || !weaponInSD) return 0;
  int32_t n = Count(weaponInSD->LevelUpgradeInfos);
  // The level is asked for at the present moment rather than read from the Level field. The cap at
  // n keeps the loop inside the configured list when the stored level is above it.
  int32_t paidSteps = std::min(weaponInDB->GetLevel(DateTime::UtcNow()), n);
  // Summed in 64 bits so that adding many prices cannot overflow on the way; the result is
  // narrowed once, on return.
  int64_t sum = 0;
  for (int32_t index = 0; index < paidSteps; ++index)
    if ((*weaponInSD->LevelUpgradeInfos)[index]) sum += ConfigDataHelper::GetWeaponGoldUpgrade(weaponInSD, index, n, 1);
  return static_cast<int32_t>(sum);
}

// Replaces the cached material list as a whole. A null list means the answer had nothing to say
// about materials and changes nothing, while an empty list does replace the cached one. Callers
// pass updateLocal as the opposite of the answer's IsLocal, so an answer marked local does not
// cause the local backpack data to be written again.
void C_DataManager::UpdateMaterialInfos(List<Ref<CM::MaterialInfo>> materialInfos, bool updateLocal) {
  if (!materialInfos) return;
  {
    std::lock_guard lock(StoreLock());
    // This leaves the whole method, not just the locked block: without a cached backpack nothing
    // is published and nothing is written.
    if (!GetBackpackItemsResponseData || !GetBackpackItemsResponseData->Data) return;
    GetBackpackItemsResponseData->Data->MaterialInfos = materialInfos;
  }
  if (SocketO) SocketO->OnMaterialChanged.Publish(materialInfos);
  // Written after the store is released: the offline database takes its own lock.
  if (updateLocal) UpdateLocalBackpackData();
}

// ---- weapon deductions

void C_DataManager::UpdateCurrencyUpgradeWeapon(const Ref<RQ::UpgradeAllWeaponRequestData>& reqData) {
  // Charges for all levels still missing. With a whole price of 1000 and 300 already paid, 700 is
  // taken; with 1200 already paid the price is -200, which is the refund case. It has to run while
  // the cache still holds the entry from before the upgrade.
  Ref<CM::Weapon> weapon = ConfigDataHelper::GetWeaponById(reqData->WeaponID);
  if (!weapon) return;
  int32_t price;
  {
    std::lock_guard lock(StoreLock());
    Ref<CM::WeaponInfo> owned = OwnedWeapon(reqData->WeaponID);
    if (!owned) return;
    // What is left of the whole price; a weapon that paid more than it (a changed configuration)
    // gets the difference back.
    price = weapon->UpgradeGoldPrice - GetWeaponPurchasedCost(owned, weapon);
  }
  // Called after the block above has released the store; the lock covers just the reading of the
  // owned entry.
  UpdateCurrency(false, price);
}

void C_DataManager::UpdateCurrencyUpgradeWeapon(const Ref<RQ::UpgradeWeaponLevelRequestData>& reqData) {
  Ref<CM::Weapon> weapon = ConfigDataHelper::GetWeaponById(reqData->WeaponID);
  if (!weapon) return;
  int32_t price;
  {
    std::lock_guard lock(StoreLock());
    Ref<CM::WeaponInfo> owned = OwnedWeapon(reqData->WeaponID);
    // The stored level doubles as the index of the next step to pay for: level 2 pays for index 2.
    // With five steps, level 4 is the last that can be charged, and level 5 falls outside the list
    // and leaves the currencies alone.
    if (!owned || !InBounds(owned->Level, Count(weapon->LevelUpgradeInfos))) return;
    const Ref<CM::WeaponUpgradeLevelInfo>& step = (*weapon->LevelUpgradeInfos)[owned->Level];
    if (!step || !step->UpgradeInfo) return;
    price = reqData->CashBy ? step->UpgradeInfo->CashPrice : step->UpgradeInfo->GoldPrice;
  }
  UpdateCurrency(reqData->CashBy, price);
}

// Charges for ending an upgrade's wait early. The whole-weapon type takes the gold figure from the
// answer; a single slot is priced from the configuration, less the share of the wait that has
// already passed. The slot's level and start time come from the cached entry, so this has to run
// before the answer's entry replaces it.
void C_DataManager::UpdateCurrencyUpgradeWeapon(const Ref<RQ::UnlockUpgradeWeaponRequestData>& reqData,
                                                int32_t purchasedGold) {
  if (reqData->AccessoryType == kFullWeapon) {
    UpdateCurrency(false, purchasedGold);
    return;
  }
  Ref<CM::Weapon> weapon = ConfigDataHelper::GetWeaponById(reqData->WeaponID);
  // Applies to single slots alone, as the whole-weapon type has returned above. A finish paid with
  // an advertisement takes no currency.
  if (!weapon || reqData->AdmobBy) return;
  // Slot types count from 1 and the cached lists from 0, so type 1 is index 0 and type 9, the
  // first ammunition kind, is index 8. Parts and ammunition share these two lists.
  int32_t slot = reqData->AccessoryType - 1;
  int32_t level = 0;
  DateTime started;
  {
    std::lock_guard lock(StoreLock());
    Ref<CM::WeaponInfo> owned = OwnedWeapon(reqData->WeaponID);
    // Type 0 would give index -1 and is turned away here. Both lists are checked because the level
    // and the start time are read from separate lists, whose lengths need not agree.
    if (!owned || !InBounds(slot, Count(owned->AccessoryLevel)) || !InBounds(slot, Count(owned->UpgradeTime))) return;
    // Level and start time are copied out so that the configuration lookup and the price
    // calculation below can run without the store lock.
    level = (*owned->AccessoryLevel)[slot];
    started = (*owned->UpgradeTime)[slot];
  }
  // Stays null when the weapon has no such slot, the level is out of range or the step is empty;
  // nothing is charged then.
  Ref<CM::UpgradeInfo> upgrade;
  WithSlotSteps(weapon, reqData->AccessoryType, [&](const auto& steps) {
    // The wait belongs to the step that led to the stored level, hence the minus one: level 3 uses
    // index 2. Level 0 has no such step, gives -1 and is rejected.
    if (InBounds(level - 1, Count(steps)) && (*steps)[level - 1]) upgrade = (*steps)[level - 1]->UpgradeInfo;
  });
  if (!upgrade || !upgrade->UnlockInfo) return;
  const Ref<CM::UnlockInfo>& unlock = upgrade->UnlockInfo;
  int32_t price = reqData->CashBy ? unlock->CashPrice : unlock->GoldPrice;
  // The part of the wait already over is not paid for.
  auto minutes = static_cast<int64_t>((RequestResponeHandler::UtcNow() - started).TotalMinutes());
  // The configured length of the whole wait, used below in the same unit as the elapsed minutes.
  int32_t total = ConfigDataHelper::GetWeaponTimeUpgrade(unlock);
  // For a price of 100 and a wait of 60 minutes, 15 minutes gone take off 15 * 100 / 60 = 25 and
  // leave 75. The division drops the fraction of the discount, so one minute takes off 1 and
  // leaves 99. The product is formed in 64 bits because minutes is. A start time ahead of the
  // clock gives no positive minutes and leaves the full price, and a wait of zero skips the
  // division.
  if (minutes > 0 && total != 0) price = static_cast<int32_t>(price - minutes * price / total);
  UpdateCurrency(reqData->CashBy, price);
}

// ---- weapon analytics

void C_DataManager::LogWeaponPurchased(int32_t weaponId) {
  // Sends two events: the general purchase event and then the one for the weapon's class. A weapon
  // in no class list still gets the general one.
  Ref<CM::Weapon> weapon = ConfigDataHelper::GetWeaponById(weaponId);
  if (!weapon) return;
  Log(Event::ArsenalGunPurchased, {{Param::GunName, weapon->Name.Value()}});
  LogClassEvent(weaponId, true);
}

void C_DataManager::LogWeaponUpgraded(int32_t weaponId) { LogClassEvent(weaponId, false); }

void C_DataManager::LogWeaponPartUpgraded(int32_t weaponId, int32_t accessoryType) {
  // The part event carries just the attribute, not the gun name; the name goes out with the class
  // event that follows. An id missing from the configuration sends neither.
  if (!ConfigDataHelper::GetWeaponById(weaponId)) return;
  Log(Event::ArsenalGunUpgrade, {{Param::GunAttribute, AccessoryTypeName(accessoryType)}});
  LogClassEvent(weaponId, false);
}

// ---- weapon requests

RecordAnswer<RS::UpgradeWeaponResponseData> C_DataManager::UpgradeAllWeapon(
    Ref<RQ::UpgradeAllWeaponRequestData> reqData) {
  // Both lambdas capture the request parameter by reference, so they are valid only while this
  // call is running. The handler's steps lock the store themselves where they need it.
  return Request(
      {ApplyLock::Own, DataSaves::Account},
      [&] {
        // Written into the caller's request object before it is sent, and read back from it in the
        // handler to decide on the tutorial step.
        if (reqData) reqData->NoUpdateStep = ConfigDataHelper::IsMaxTutorialStep();
        // Without a message set there is no one to ask, and the answer is null.
        return SocketI ? SocketI->UpgradeAllWeapon.Call(reqData) : nullptr;
      },
      [&](const auto& answer) {
        if (!reqData) return false;
        // Must come before UpdateWeaponInfo. For a weapon going from level 2 to level 5 of five,
        // the price here leaves out the two steps already paid; taken after the new entry is in
        // the cache, it would leave out all five.
        UpdateCurrencyUpgradeWeapon(reqData);
        if (answer->Data) UpdateWeaponInfo(answer->Data->WeaponInfo);
        ReachUpgradeStep(reqData->NoUpdateStep, reqData->WeaponID, kUpgradeTutorialWeapon, true);
        LogWeaponUpgraded(reqData->WeaponID);
        return true;
      });
}

RecordAnswer<RS::UpgradeWeaponLevelResponseData> C_DataManager::UpgradeWeaponLevel(
    Ref<RQ::UpgradeWeaponLevelRequestData> reqData) {
  return Request(
      {ApplyLock::Own, DataSaves::Account},
      [&] {
        if (reqData) reqData->NoUpdateStep = ConfigDataHelper::IsMaxTutorialStep();
        return SocketI ? SocketI->UpgradeWeaponLevel.Call(reqData) : nullptr;
      },
      [&](const auto& answer) {
        if (!reqData) return false;
        if (answer->Data) {
          // Here the figure comes from the answer and not from the configuration, so no price has
          // to be worked out from the old entry first.
          UpdateCurrency2(reqData->CashBy, answer->Data->Amount);
          UpdateWeaponInfo(answer->Data->WeaponInfo);
          UpdateMaterialInfos(answer->Data->MaterialInfos, !answer->IsLocal);
        }
        // Outside the data check on purpose of effect: an answer without data still moves the
        // tutorial step and logs the upgrade, since both need just the request.
        ReachUpgradeStep(reqData->NoUpdateStep, reqData->WeaponID, kUpgradeTutorialWeapon, true);
        LogWeaponUpgraded(reqData->WeaponID);
        return true;
      });
}

RecordAnswer<RS::UpgradeWeaponLevelResponseData> C_DataManager::UnlockUpgradeWeaponLevel(
    Ref<RQ::UnlockUpgradeWeaponRequestData> reqData) {
  return Request(
      {ApplyLock::Own, DataSaves::Account},
      [&] {
        if (reqData) reqData->NoUpdateStep = ConfigDataHelper::IsMaxTutorialStep();
        return SocketI ? SocketI->UnlockUpgradeWeaponLevel.Call(reqData) : nullptr;
      },
      [&](const auto& answer) {
        // The request is needed for the advertisement flag and the weapon id. Unlike the level
        // upgrade above, this handler leaves the tutorial step alone.
        if (!reqData) return false;
        if (answer->Data) {
          // A finish paid by watching an advertisement leaves the gold as it was.
          if (!reqData->AdmobBy) UpdateCurrency2(false, answer->Data->Amount);
          UpdateWeaponInfo(answer->Data->WeaponInfo);
          UpdateMaterialInfos(answer->Data->MaterialInfos, !answer->IsLocal);
        }
        LogWeaponUpgraded(reqData->WeaponID);
        return true;
      });
}

RecordAnswer<RS::UnlockUpgradeWeaponResponseData> C_DataManager::UnlockUpgradeWeapon(
    Ref<RQ::UnlockUpgradeWeaponRequestData> reqData) {
  return Request(
      {ApplyLock::Own, DataSaves::Account},
      [&] {
        if (reqData) reqData->NoUpdateStep = ConfigDataHelper::IsMaxTutorialStep();
        return SocketI ? SocketI->UnlockUpgradeWeapon.Call(reqData) : nullptr;
      },
      [&](const auto& answer) {
        if (!reqData) return false;
        // An answer without data counts as 0 gold. The figure matters for the whole-weapon type
        // alone, as single slots are priced from the configuration.
        int32_t gold = answer->Data ? answer->Data->Gold : 0;
        // Has to precede UpdateWeaponInfo: the price depends on the slot's old level and on the
        // start time of the wait that is being cut short, both of which are read from the cached
        // entry.
        UpdateCurrencyUpgradeWeapon(reqData, gold);
        if (answer->Data) {
          UpdateWeaponInfo(answer->Data->WeaponInfo);
          // The answer says how many steps were finished at once, and the quest advances by that
          // number. Zero reports no progress.
          if (answer->Data->UnlockAmount != 0)
            UpdateQuest_UpgradeItem(UpgradeType::Weapon, reqData->WeaponID, -1, answer->Data->UnlockAmount);
        }
        if (reqData->AdmobBy) Log(Event::ArsenalUpgradeByAds);
        if (reqData->CashBy) Log(Event::ArsenalUpgradeBuyMoney);
        // Passes false for the cached account, so just the live player record takes the step.
        ReachUpgradeStep(reqData->NoUpdateStep, reqData->WeaponID, kUnlockTutorialWeapon, false);
        return true;
      });
}

// ---- armour and booster cache operations

void C_DataManager::UpdateArmorInfo(int32_t arg1, List<Ref<CM::ArmorInfo>> itemInfos) {
  // Declared outside the lock so that the resulting list can be published after the store is
  // released.
  List<Ref<CM::ArmorInfo>> list;
  {
    std::lock_guard lock(StoreLock());
    Ref<RS::GetAccountResponseData> account = CachedAccount();
    if (!account) return;
    if (!account->ArmorInfos) account->ArmorInfos = NewList<Ref<CM::ArmorInfo>>();
    // Null and empty differ here: null leads to the branch that takes the armour off, while an
    // empty list merges nothing and leaves the states as they are.
    if (itemInfos) {
      // The merge works on a copy of the list that replaces the cached one at the end, so a list
      // published earlier does not gain or swap entries. The copy shares the entry objects. With
      // armours 1 and 2 cached and 2 and 3 incoming, the result is 1, the new 2, and 3: cached
      // armours that the answer does not name are kept, and if an id comes twice the later entry
      // stays.
      list = New<ListVec<Ref<CM::ArmorInfo>>>(*account->ArmorInfos);
      for (const Ref<CM::ArmorInfo>& incoming : *itemInfos) {
        if (!incoming) continue;
        auto at = std::find_if(list->begin(), list->end(),
                               [&](const Ref<CM::ArmorInfo>& a) { return a && a->ArmorID == incoming->ArmorID; });
        if (at != list->end())
          *at = incoming;
        else
          list->push_back(incoming);
      }
    } else {
      // An answer without the list: the armour was taken off.
      list = account->ArmorInfos;
      // This branch edits the cached list in place. It is the one place where arg1 is used: the
      // first entry with that id that is equipped is reset, and if there is none the list is
      // published unchanged.
      for (const Ref<CM::ArmorInfo>& a : *list)
        if (a && a->ArmorID == arg1 && a->ArmorState == CE::ArmorState::Equipped) {
          a->ArmorState = CE::ArmorState::None;
          break;
        }
    }
    account->ArmorInfos = list;
  }
  if (SocketO) SocketO->OnArmorChanged.Publish(list);
}

// Swaps in one entry by id, directly in the cached list. An armour that is not in the list yet is
// not added, in contrast to the list form above. Listeners are notified even when no entry
// matched.
void C_DataManager::UpdateArmorInfo(Ref<CM::ArmorInfo> itemInfo) {
  if (!itemInfo) return;
  List<Ref<CM::ArmorInfo>> cached;
  {
    std::lock_guard lock(StoreLock());
    Ref<RS::GetAccountResponseData> account = CachedAccount();
    if (!account) return;
    cached = account->ArmorInfos;
    if (cached)
      for (Ref<CM::ArmorInfo>& entry : *cached)
        if (entry && entry->ArmorID == itemInfo->ArmorID) entry = itemInfo;
  }
  if (SocketO) SocketO->OnArmorChanged.Publish(cached);
}

void C_DataManager::UpdateBoosterInfo(Ref<CM::BoosterInfo> itemInfo, int32_t operation) {
  if (!itemInfo) return;
  List<Ref<CM::BoosterInfo>> boosters;
  {
    std::lock_guard lock(StoreLock());
    if (!CachedAccount()) return;
    StaticUpdateBoosterInfo(itemInfo, operation);
    // Fetched after the update and still under the lock, so the list published below is the one
    // the update left in the account.
    boosters = CachedAccount()->BoosterInfos;
  }
  if (SocketO) SocketO->OnBoosterChanged.Publish(boosters);
}

// ---- armour and booster deductions

void C_DataManager::UpdateCurrencyPurchaseArmor(const Ref<RQ::UpgradeArmorRequestData>& req) {
  // Charges the purchase price of the armour itself, not of an upgrade step. It reads just the
  // request and the configuration, so it needs no lock and does not depend on whether the cached
  // list has already been updated.
  Ref<CM::Armor> armor = ConfigDataHelper::GetArmorById(req->ArmorID);
  if (!armor) return;
  UpdateCurrency(req->CashBy, req->CashBy ? armor->CashPrice : armor->GoldPrice);
}

void C_DataManager::UpdateCurrencyUpgradeArmor(const Ref<RQ::UpgradeArmorRequestData>& req) {
  Ref<CM::Armor> armor = ConfigDataHelper::GetArmorById(req->ArmorID);
  if (!armor) return;
  int32_t index;
  {
    std::lock_guard lock(StoreLock());
    Ref<CM::ArmorInfo> owned = OwnedArmor(req->ArmorID);
    if (!owned) return;
    // Armour pays for the index after its stored level, where weapons use the level itself: level
    // 2 pays for index 3. With five steps, level 4 gives index 5, which is out of range and
    // charges nothing.
    index = owned->Level + 1;
  }
  int32_t n = Count(armor->ArmorUpgradeInfos);
  if (!InBounds(index, n) || !(*armor->ArmorUpgradeInfos)[index]) return;
  UpdateCurrency(req->CashBy, req->CashBy ? ConfigDataHelper::GetArmorCashUpgrade(armor, index, n, 1)
                                          : ConfigDataHelper::GetArmorGoldUpgrade(armor, index, n, 1));
}

void C_DataManager::UpdateCurrencyUpgradeAllArmor(int32_t armorID, int32_t purchasedGold) {
  // The amount is the server's, so the cache is asked just whether the armour is owned. Replacing
  // the armour's entry beforehand does not change what is taken.
  if (!ConfigDataHelper::GetArmorById(armorID) || !ArmorOwned(armorID)) return;
  UpdateCurrency(false, purchasedGold);
}

// The server names the gold the finish cost, whichever currency the button showed.
void C_DataManager::UpdateCurrencyUnlockUpgradeArmor(int32_t armorID, bool /*CashBy*/, int32_t purchasedGold) {
  if (!ConfigDataHelper::GetArmorById(armorID) || !ArmorOwned(armorID)) return;
  UpdateCurrency(false, purchasedGold);
}

void C_DataManager::UpdateCurrencyBuyBooster(const Ref<RQ::BuyBoosterRequestData>& requestData) {
  Ref<CM::Booster> booster = ConfigDataHelper::GetBoosterById(requestData->BoosterID);
  if (!booster) return;
  int32_t level;
  {
    std::lock_guard lock(StoreLock());
    Ref<CM::AccountInfo> info = CachedInfo();
    if (!info) return;
    // The offer depends on the player's level, which is copied here so that the lookup below runs
    // without the lock.
    level = info->Level;
  }
  Ref<CM::BuyInfo> offer = booster->GetBuyInfoByLevel(level);
  if (!offer) return;
  int32_t unit = requestData->CashBy ? offer->CashPrice : offer->GoldPrice;
  // The offer's price is for one booster: three at 50 take 150 from the chosen currency.
  UpdateCurrency(requestData->CashBy, requestData->Amount * unit);
}

// ---- armour, booster and exchange requests (no file is written after these answers)

RecordAnswer<RS::BuyArmorResponseData> C_DataManager::BuyArmor(int32_t arg1, bool arg2) {
  return Request(
      {ApplyLock::Own}, [&] { return SocketI ? SocketI->BuyArmor.Call(arg1, arg2) : nullptr; },
      [&](const auto& answer) {
        // An answer without data is passed on as a null list, which UpdateArmorInfo treats as
        // taking the armour off.
        UpdateArmorInfo(arg1, answer->Data ? answer->Data->ArmorInfos : nullptr);
        // The price helper expects an upgrade request, so one is built from the armour id and the
        // cash flag.
        UpdateCurrencyPurchaseArmor(New<RQ::UpgradeArmorRequestData>(arg1, arg2));
        UpdateQuest_CollectItem(CollectItemType::Armor, arg1, 1);
        LogArmorEvent(Event::ArsenalArmorPurchased, arg1);
      });
}

RecordAnswer<RS::EquipArmorResponseData> C_DataManager::EquipArmor(int32_t arg1) {
  // The same request serves for putting armour on and taking it off: a list in the answer is
  // merged into the cache, and an answer without one resets the armour's equipped state.
  return Request(
      {ApplyLock::Own}, [&] { return SocketI ? SocketI->EquipArmor.Call(arg1) : nullptr; },
      [&](const auto& answer) { UpdateArmorInfo(arg1, answer->Data ? answer->Data->ArmorInfos : nullptr); });
}

RecordAnswer<RS::AdUpgradeRateArmorResponseData> C_DataManager::AdUpgradeRateArmor(
    Ref<RQ::AdUpgradeRateArmorRequestData> arg) {
  return Request(
      {ApplyLock::Own}, [&] { return SocketI ? SocketI->AdUpgradeRateArmor.Call(arg) : nullptr; },
      [&](const auto& answer) {
        if (answer->Data) UpdateArmorInfo(answer->Data->ArmorInfo);
      });
}

RecordAnswer<RS::UpgradeArmorResponseData> C_DataManager::UpgradeArmor(Ref<RQ::UpgradeArmorRequestData> arg1) {
  return Request(
      {ApplyLock::Own}, [&] { return SocketI ? SocketI->UpgradeArmor.Call(arg1) : nullptr; },
      [&](const auto& answer) {
        if (!arg1) return;
        // Before UpdateArmorInfo, because the price index comes from the cached level: an armour
        // going from 2 to 3 pays for index 3 here, but would pay for index 4 once the new entry is
        // in place.
        UpdateCurrencyUpgradeArmor(arg1);
        if (answer->Data) UpdateArmorInfo(answer->Data->ArmorInfo);
        UpdateQuest_UpgradeItem(UpgradeType::Armor, arg1->ArmorID, -1, 1);
        LogArmorEvent(Event::ArsenalArmorUpgrade, arg1->ArmorID);
      });
}

RecordAnswer<RS::UpgradeAllArmorResponseData> C_DataManager::UpgradeAllArmor(Ref<RQ::UpgradeAllArmorRequestData> arg) {
  return Request(
      {ApplyLock::Own}, [&] { return SocketI ? SocketI->UpgradeAllArmor.Call(arg) : nullptr; },
      [&](const auto& answer) {
        if (!arg) return;
        if (answer->Data) {
          UpdateArmorInfo(answer->Data->ArmorInfo);
          // May follow the entry update, unlike in UpgradeArmor, since the gold comes from the
          // answer and not from the old level.
          UpdateCurrencyUpgradeAllArmor(arg->ArmorID, answer->Data->Gold);
          if (answer->Data->UnlockAmount != 0)
            UpdateQuest_UpgradeItem(UpgradeType::Armor, arg->ArmorID, -1, answer->Data->UnlockAmount);
        }
        LogArmorEvent(Event::ArsenalArmorUpgrade, arg->ArmorID);
      });
}

RecordAnswer<RS::UnlockUpgradeArmorResponseData> C_DataManager::UnlockUpgradeArmor(
    Ref<RQ::UnlockUpgradeArmorRequestData> arg1) {
  return Request(
      {ApplyLock::Own}, [&] { return SocketI ? SocketI->UnlockUpgradeArmor.Call(arg1) : nullptr; },
      [&](const auto& answer) {
        if (!arg1) return;
        if (answer->Data) {
          UpdateArmorInfo(answer->Data->ItemInfo);
          // The request's ItemID is the armour id here. Paying with an advertisement skips the
          // deduction, while the updated entry is still stored.
          if (!arg1->AdmobBy) UpdateCurrencyUnlockUpgradeArmor(arg1->ItemID, arg1->CashBy, answer->Data->Gold);
        }
        if (arg1->AdmobBy) Log(Event::ArsenalUpgradeByAds);
        if (arg1->CashBy) Log(Event::ArsenalUpgradeBuyMoney);
      });
}

RecordAnswer<RS::BuyBoosterResponseData> C_DataManager::BuyBooster(Ref<RQ::BuyBoosterRequestData> requestData) {
  return Request(
      {ApplyLock::Own}, [&] { return SocketI ? SocketI->BuyBooster.Call(requestData) : nullptr; },
      [&](const auto& answer) {
        if (!requestData) return;
        // Priced by the account's level and not by the booster's cached entry, and charged even
        // when the answer has no data.
        UpdateCurrencyBuyBooster(requestData);
        if (answer->Data) UpdateBoosterInfo(answer->Data->BoosterInfo, 1);
      });
}

RecordAnswer<RS::EquipBoosterResponseData> C_DataManager::EquipBooster(Ref<RQ::EquipBoosterRequestData> requestData) {
  return Request(
      {ApplyLock::Own}, [&] { return SocketI ? SocketI->EquipBooster.Call(requestData) : nullptr; },
      [&](const auto&) {
        // The answer's content is not read: success alone flips the state held in the cache. The
        // first booster of the requested type goes from None to Equipped, and from whatever other
        // state back to None, so repeating the request undoes it.
        if (!requestData) return;
        List<Ref<CM::BoosterInfo>> boosters;
        {
          std::lock_guard lock(StoreLock());
          Ref<RS::GetAccountResponseData> account = CachedAccount();
          if (!account || !account->BoosterInfos) return;
          auto held = std::find_if(
              account->BoosterInfos->begin(), account->BoosterInfos->end(),
              [&](const Ref<CM::BoosterInfo>& b) { return b && b->BoosterType == requestData->BoosterType; });
          // Leaves the handler altogether, so listeners hear nothing when no booster of that type
          // is held.
          if (held == account->BoosterInfos->end()) return;
          (*held)->BoosterState =
              (*held)->BoosterState == CE::BoosterState::None ? CE::BoosterState::Equipped : CE::BoosterState::None;
          // The entry was changed in place; this takes the cached list so that it can be published
          // once the lock is released.
          boosters = account->BoosterInfos;
        }
        if (SocketO) SocketO->OnBoosterChanged.Publish(boosters);
      });
}

RecordAnswer<RS::ShopCashResponseData> C_DataManager::UpdateCash(int32_t cashId) {
  return Request(
      {.lock = ApplyLock::Own, .record = true}, [&] { return SocketI ? SocketI->UpdateCash.Call(cashId) : nullptr; },
      [&](const auto&) {
        List<Ref<CM::CurencyExchange>> exchanges = ConfigDataHelper::GetCurrencyExchange();
        if (!exchanges) return;
        auto entry = std::find_if(exchanges->begin(), exchanges->end(),
                                  [&](const Ref<CM::CurencyExchange>& e) { return e && e->ID == cashId; });
        // An id that is not in the exchange table ends the handler with nothing deducted and
        // nothing logged.
        if (entry == exchanges->end()) return;
        int32_t price = (*entry)->SourceAmount;
        {
          std::lock_guard lock(StoreLock());
          Ref<CM::AccountInfo> info = CachedInfo();
          // With 80 gold cached and a price of 100, the gold stays at 80. The return leaves the
          // handler, so the purchase event is skipped as well. Having exactly the price is enough.
          if (!info || info->Gold < price) return;
        }
        // Only the gold is taken here. The cash bought reaches the cached account as the reward the shop
        // shows for CashReward, when the player takes it; crediting it here too would count it twice.
        UpdateCurrency(New<CM::Currency>(CE::CurrencyId::Gold, price));
        Log(Event::ShopCashPurchased, {{Param::CashId, static_cast<int64_t>(cashId)}});
      });
}
