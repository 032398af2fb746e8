// Subscription bonuses, the event lists and their pruning, the profile, the currency figures, the
// name and region change and the account's small counters.
#include <algorithm>
#include <cstdlib>
#include <exception>

#include "config/gen/api.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/helper/MetaTexts.h"
#include "services/RequestResponeHandler.h"
#include "services/SubscriptionBonus.h"
#include "services/app/NotificationManager.h"
#include "services/data/C_DataManager.h"
#include "services/data/DataCache.h"
#include "services/data/DataManagerSockets.h"
#include "services/offline/C_LocalDatabaseManager.h"

using namespace services_detail;
using DM = C_DataManager;

namespace {

// Scans the cached account's weapon list. FillOffers drops an offer when this returns true, so a
// missing account or list holds weapon and special offers back until a rebuild that runs with the
// account loaded.
bool OwnsWeapon(int32_t weaponId) {
  Ref<RS::GetAccountResponseData> account = DM::GetAccountResponseData ? DM::GetAccountResponseData->Data : nullptr;
  if (!account || !account->WeaponInfos) return true;  // unknown: such an offer is not listed
  for (const Ref<CM::WeaponInfo>& w : *account->WeaponInfos)
    if (w && w->WeaponID == weaponId) return true;
  return false;
}

// The advertised weapon id sits in Parameters[1]. With fewer than two parameters the result is -1,
// which OwnsWeapon looks up like any other id, so an offer without a weapon stays listed unless a
// weapon entry carries -1.
int32_t WeaponOf(const Ref<CM::EventData>& e) {
  return e->Parameters && e->Parameters->size() >= 2 ? (*e->Parameters)[1] : -1;
}

// Not the same as comparing with WeaponOf: an event without a second parameter matches nothing,
// not even -1. Callers can therefore pass -1 to prune by time without losing the offers that carry
// no weapon.
bool Names(const Ref<CM::EventData>& e, int32_t weaponId) {
  return e->Parameters && e->Parameters->size() >= 2 && (*e->Parameters)[1] == weaponId;
}

// For events that go as soon as they expire, shown or not. Details that yield no event are
// skipped.
template <class Lookup>
void FillPlain(const List<Ref<RS::EventDetail>>& details, Lookup lookup, const List<Ref<CM::EventData>>& out) {
  if (!details) return;
  for (const Ref<RS::EventDetail>& d : *details) {
    if (!d) continue;
    Ref<CM::EventData> e = ConfigDataHelper::GetOfferEvent(lookup(d->ID), d);
    if (!e || DM::IsExpired(e->TimeStart, e->LifeTimeHour)) continue;
    e->Title = MetaTexts::GetI2(e->Title);
    out->push_back(e);
  }
}

// Weapon and special offers: kept while expired until shown, and dropped once the weapon they
// advertise is owned.
template <class Lookup>
void FillOffers(const List<Ref<RS::EventDetail>>& details, Lookup lookup, const List<Ref<CM::EventData>>& out) {
  if (!details) return;
  for (const Ref<RS::EventDetail>& d : *details) {
    if (!d) continue;
    Ref<CM::EventData> e = ConfigDataHelper::GetOfferEvent(lookup(d->ID), d);
    if (!e) continue;
    // UpdateGameEvent(reqData) later finds this entry by ParentId together with Id, so the
    // detail's ID has to be recorded here. IsLastShow is carried over so that ExpiredAndShown can
    // judge the entry without its detail.
    e->ParentId = d->ID;
    e->IsLastShow = d->IsLastShow;
    // Both halves are needed: an offer that ran out while the player was away is still listed, and
    // a rebuild leaves it out once its detail is marked as shown.
    if (DM::IsExpired(e->TimeStart, e->LifeTimeHour) && d->IsLastShow) continue;
    if (OwnsWeapon(WeaponOf(e))) continue;
    e->Title = MetaTexts::GetI2(e->Title);
    out->push_back(e);
  }
}

// Erases in place, so whoever holds the same list handle sees the entries go. A null list is left
// alone and null entries are kept, which is why drop may dereference its argument.
template <class Drop>
void Prune(const List<Ref<CM::EventData>>& list, Drop drop) {
  if (!list) return;
  std::erase_if(*list, [&](const Ref<CM::EventData>& e) { return e && drop(e); });
}

bool ExpiredAndShown(const Ref<CM::EventData>& e) {
  return e->IsLastShow && DM::IsExpired(e->TimeStart, e->LifeTimeHour);
}

// Copies of the weapon offers, for the on-device database, which prices a purchase by the offers
// the screens show (hold the store lock; hand them over once it is released).
List<Ref<CM::EventData>> OfferCopies(const List<Ref<CM::EventData>>& offers) {
  if (!offers) return nullptr;
  // New objects, not the same handles: setting IsLastShow on the listed entries later does not
  // reach the copies already handed over.
  auto copies = NewList<Ref<CM::EventData>>();
  for (const Ref<CM::EventData>& e : *offers)
    if (e) copies->push_back(New<CM::EventData>(*e));
  return copies;
}

}  // namespace

// ---- subscriptions and event lists

void C_DataManager::UpdateSub() {
  std::lock_guard lock(StoreLock());
  Ref<CM::AccountInfo> info = CachedInfo();
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  // Without an account, its SubAmount or the player data, the scales and flags keep their earlier
  // values.
  if (!info || !info->SubAmount || !player) return;
  // The device's database counts the same bonus from its own account (SubscriptionBonus).
  const SubscriptionBonus bonus = SubscriptionBonus::Of(info, DateTime::UtcNow());
  player->CashKillScale = bonus.cashKillScale;
  player->ExpScale = bonus.expScale;
  player->MoreEnery = bonus.moreEnergy;
  player->IsUnlimitEnery = bonus.unlimitedEnergy;
  // The energy answer itself has not changed. It is published after the fields above are set, so a
  // listener that reads the player's energy flags finds the new ones.
  if (SocketO && GetEnergyResponseData) SocketO->OnEnergyChanged.Publish(GetEnergyResponseData->Data);
}

// Rebuilds the offer lists from the cached offer answer; without one it returns before touching
// them. It makes new lists instead of clearing the old ones, so a handle given out earlier keeps
// its entries. The store lock covers the building, and the hand-over to the database and the
// reminders follows its release.
void C_DataManager::UpdateGameEvent() {
  List<Ref<CM::EventData>> weapons, specials, copies;
  {
    std::lock_guard lock(StoreLock());
    if (!GetPlayerOfferResponseData || !GetPlayerOfferResponseData->Data) return;
    const Ref<RS::GetEventsResponseData>& offers = GetPlayerOfferResponseData->Data;
    ListGoldEvent = NewList<Ref<CM::EventData>>();
    ListWeaponEvent = NewList<Ref<CM::EventData>>();
    ListSpecialEvent = NewList<Ref<CM::EventData>>();
    ListTryWeaponEvent = NewList<Ref<CM::EventData>>();
    ListSpecial2Event = NewList<Ref<CM::EventData>>();
    FillPlain(offers->DailyEvent, &ConfigDataHelper::GetDailyEventById, ListGoldEvent);
    // Gold events are a fallback: a single daily event that survives FillPlain keeps them out.
    if (ListGoldEvent->empty()) FillPlain(offers->GoldEvent, &ConfigDataHelper::GetGoldEventById, ListGoldEvent);
    FillOffers(offers->WeaponEvent, &ConfigDataHelper::GetWeaponEventById, ListWeaponEvent);
    FillOffers(offers->SpecialEvent, &ConfigDataHelper::GetStarterPackEventById, ListSpecialEvent);
    // Handles to the lists just built, taken under the lock so that the reminder code below need
    // not read the members after it is released.
    weapons = ListWeaponEvent;
    specials = ListSpecialEvent;
    bool complete = true;
    Ref<ExtendedPlayerData> player = Config::PlayerData;
    if (player && player->TryWeaponEventId != -1) {
      Ref<CM::EventContent> content = ConfigDataHelper::GetTryWeaponEventById(player->TryWeaponEventId);
      // An unknown or inactive try-weapon event clears complete: ListSpecial2Event then stays the
      // empty list made above and PiggyBankEvent keeps its earlier value. With an id of -1 this
      // block is skipped and both are set.
      if (!content || !content->Active) {
        complete = false;
      } else if (content->Events && !content->Events->empty() && content->Events->front()) {
        // Copied because the title is replaced below, and that must not write into the
        // configuration's own event.
        auto e = New<CM::EventData>(*content->Events->front());
        Ref<RS::GetAccountResponseData> account = GetAccountResponseData ? GetAccountResponseData->Data : nullptr;
        if (account && account->WeaponInfos && !OwnsWeapon(WeaponOf(e))) {
          // Clearing the id makes this a single listing: the next rebuild starts with an empty
          // ListTryWeaponEvent and finds -1. While the account is unknown the id is kept, so a
          // later rebuild can still list the event.
          player->TryWeaponEventId = -1;
          e->Title = MetaTexts::GetI2(e->Title);
          ListTryWeaponEvent->push_back(e);
        }
      }
    }
    if (complete) {
      FillOffers(offers->SpecialEvent2, &ConfigDataHelper::GetSpecialPackEventById, ListSpecial2Event);
      PiggyBankEvent = offers->PiggyBankEvent;
    }
    copies = OfferCopies(ListWeaponEvent);
  }
  C_LocalDatabaseManager::SetWeaponOffers(copies);
  // The reminders are handed over outside the store lock.
  if (Ref<Korvane::NotificationManager> notifications = Korvane::NotificationManager::Instance()) {
    if (!weapons->empty()) notifications->ShowWeaponEventCountDown(weapons);
    if (!specials->empty()) notifications->ShowStarterPackCountDown(specials);
  }
}

// ---- profile and currency figures

RecordAnswer<RS::GetProfileResponseData> C_DataManager::GetProfile() {
  // Held through the request, so a second caller waits and then gets the first caller's answer
  // from the cache. A null answer leaves the cache empty and the next call asks again.
  std::lock_guard guard(lock_Profile);
  C_LocalDatabaseManager::SendLocalData2();
  if (GetProfileResponseData) return GetProfileResponseData;
  auto answer = SocketI ? SocketI->GetProfile.Call() : nullptr;
  GetProfileResponseData = answer;
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  if (IsOk(answer) && answer->Data && player) {
    // An answer without any weapon profile counts as a first play.
    player->FirstPlay = !answer->Data->WeaponProfiles || answer->Data->WeaponProfiles->empty();
    player->TimePlayed = answer->Data->TimePlayed;
    player->BestTimeEnd = answer->Data->BestTimeEnd;
    // Raises the flag but does not lower it: a PaymentCount of 0 leaves HavePurchase as it was.
    if (answer->Data->PaymentCount > 0) player->HavePurchase = true;
  }
  return answer;
}

RecordAnswer<RS::GetOtherProfileResponseData> C_DataManager::GetOtherProfile(
    Ref<RQ::GetOtherProfileRequestData> reqData) {
  C_LocalDatabaseManager::SendLocalData2();
  // No cache lookup here: each call sends its request, and the member holds the latest answer,
  // null included.
  GetOtherProfileResponseData = SocketI ? SocketI->GetOtherProfile.Call(reqData) : nullptr;
  return GetOtherProfileResponseData;
}

CodeAnswer C_DataManager::UpdateWeaponEquipped(Ref<RQ::UpdateWeaponEquippedRequestData> reqData) {
  return UpdateWeaponEquippedResponseData = Request(
             {ApplyLock::Store}, [&] { return SocketI ? SocketI->UpdateWeaponEquipped.Call(reqData) : nullptr; },
             [&](const auto&) {
               if (!GetProfileResponseData || !GetProfileResponseData->Data || !reqData) return;
               int32_t& shown = GetProfileResponseData->Data->WeaponEquipped;
               // Works as a toggle. With weapon 12 shown, a request for 15 shows 15, and a second
               // request for 15 clears it to 0. Applying the same answer twice would therefore
               // undo it.
               shown = shown == reqData->ItemId ? 0 : reqData->ItemId;
               if (SocketO) SocketO->OnWeaponEquippedChanged.Publish(shown);
             });
}

RecordAnswer<RS::GetInfoCurrencyResponseData> C_DataManager::GetInfoCurrency() {
  return Request(
      {ApplyLock::Own},
      [&] {
        auto answer = SocketI ? SocketI->GetInfoCurrency.Call() : nullptr;
        if (!answer || !answer->Data) return answer;
        const int64_t gold = answer->Data->Gold, cash = answer->Data->Cash;
        // A figure below 0 passes a reason to ImpossibleAsFailed, naming both balances, before the
        // apply step can copy them into the account.
        return ImpossibleAsFailed(answer, gold < 0 || cash < 0
                                              ? "the answer's balance is below 0 (gold " + std::to_string(gold) +
                                                    ", cash " + std::to_string(cash) + ")"
                                              : std::string());
      },
      [&](const auto& answer) {
        if (!answer->Data) return;
        std::lock_guard lock(StoreLock());
        Ref<CM::AccountInfo> info = CachedInfo();
        // While a daily gift answer with data is cached, the account keeps its own balance and
        // listeners hear nothing; the caller still gets the fetched figures.
        if (!info || (GetDailyGiftResponseData && GetDailyGiftResponseData->Data)) return;
        info->Gold = answer->Data->Gold;
        info->Cash = answer->Data->Cash;
        if (SocketO) SocketO->OnCurrencyChanged.Publish(info->Gold, info->Cash);
      });
}

// Takes a spend off the cached balance: gold 500 with a Quantity of 120 leaves 380. Currencies
// other than gold and cash change no balance here, yet still reach quest progress. The quest count
// takes 32 bits, so Quantity has to fit that range.
void C_DataManager::UpdateCurrency(Ref<CM::Currency> currency) {
  if (!currency) return;
  std::lock_guard lock(StoreLock());
  Ref<CM::AccountInfo> info = CachedInfo();
  if (!info) return;
  if (currency->CurrencyId == CE::CurrencyId::Gold) info->Gold -= currency->Quantity;
  if (currency->CurrencyId == CE::CurrencyId::Cash) info->Cash -= currency->Quantity;
  UpdateQuest_SpentCurrency(currency->CurrencyId, static_cast<int32_t>(currency->Quantity));
  if (SocketO) SocketO->OnCurrencyChanged.Publish(info->Gold, info->Cash);
}

// ---- name, region, avatar and border

CodeAnswer C_DataManager::UpdateNicknameAndRegion(Str nickname, Str region, int32_t avatarId) {
  // The request goes out while no answer is stored. A null result is not kept, so a later call
  // tries again. UpdateNickNameAndRegionWithGold stores its answer in the same field, so either
  // method decides what this test sees.
  if (!UpdateNicknameAndRegionResponseData) {
    UpdateNicknameAndRegionResponseData =
        SocketI ? SocketI->UpdateNickNameAndRegion.Call(nickname, region, avatarId) : nullptr;
    if (!UpdateNicknameAndRegionResponseData) return nullptr;
  }
  // The avatar id travels in the request alone; the player data gets -1 for both avatar and
  // border.
  if (IsOk(UpdateNicknameAndRegionResponseData) && Config::PlayerData)
    Config::PlayerData->UpdateNameAndReion(nickname, region, -1, -1);
  return UpdateNicknameAndRegionResponseData;
}

CodeAnswer C_DataManager::UpdateNickNameAndRegionWithGold(Ref<RQ::UpdateNicknameAndRegionRequestData> request) {
  // The charge is not read from the answer: the apply step works it out in UpdateNameAndRegion
  // from the configured prices and the account's remaining free changes.
  return UpdateNicknameAndRegionResponseData = Request(
             {.lock = ApplyLock::Store, .saves = DataSaves::Account, .replay = false},
             [&] { return SocketI ? SocketI->UpdateNickNameAndRegionWithGold.Call(request) : nullptr; },
             [&](const auto&) { UpdateNameAndRegion(request); });
}

void C_DataManager::UpdateNameAndRegion(Ref<RQ::UpdateNicknameAndRegionRequestData> request) {
  if (!request) return;
  std::lock_guard lock(StoreLock());
  Ref<CM::AccountInfo> info = CachedInfo();
  if (!info) return;
  Ref<CM::FeatureConfig> feature = ConfigDataHelper::GetFeatureConfig();
  const List<int32_t> prices = feature ? feature->E_LUpdateNameRegion : nullptr;
  // Thrown before any field is written, so a missing price list leaves the account, the boards and
  // the free changes untouched.
  if (!prices || prices->size() < 2) throw InvalidOperationError("The name and region prices are not configured.");
  int64_t namePrice = (*prices)[0], regionPrice = (*prices)[1];
  // Both flags compare with the account's present values, so they must be computed before the
  // writes below. An empty nickname or region means that part stays as it is.
  bool nameChanged = !request->Nickname.IsNullOrEmpty() && request->Nickname != info->NickName;
  bool regionChanged = !request->Region.IsNullOrEmpty() && request->Region != info->Region;
  // A reference, so the decrements land in the account itself. The slots are 0 name, 1 region, 2
  // avatar and 3 border; a shorter list gives no free change for the slots it lacks.
  List<int32_t>& free = info->UpdateNameRegion;
  if (free && !free->empty()) {
    if (nameChanged && (*free)[0] > 0) {
      (*free)[0] -= 1;
      namePrice = 0;
    }
    if (regionChanged && free->size() > 1 && (*free)[1] > 0) {
      (*free)[1] -= 1;
      regionPrice = 0;
    }
    // Avatar and border add nothing to the price. A free change is used up when the id differs
    // from the current one, and a negative id means no change.
    if (request->AvatarId >= 0 && request->AvatarId != info->AvatartId && free->size() > 2 && (*free)[2] > 0)
      (*free)[2] -= 1;
    if (request->BorderId >= 0 && request->BorderId != info->BorderId && free->size() > 3 && (*free)[3] > 0)
      (*free)[3] -= 1;
  }
  // The entry is found by the old nickname, so this walk has to come before NickName is
  // overwritten. It stops at the first match.
  if (GetAccountsResponseData && GetAccountsResponseData->Data && GetAccountsResponseData->Data->UserInfos)
    for (const Ref<CM::UserInfo>& u : *GetAccountsResponseData->Data->UserInfos) {
      if (!u || u->Name != info->NickName) continue;
      if (!request->Nickname.IsNullOrEmpty()) u->Name = request->Nickname;
      if (!request->Region.IsNullOrEmpty()) u->Region = request->Region;
      if (request->AvatarId >= 0) u->AvatarId = request->AvatarId;
      if (request->BorderId >= 0) u->BorderId = request->BorderId;
      break;
    }
  int64_t price = 0;
  // Example: prices 100 and 50, free changes 1 and 0, both fields new. The name used its free
  // change, so namePrice is 0 and the total is 0 + 50 = 50.
  if (nameChanged) {
    price = namePrice;
    info->NickName = request->Nickname;
  }
  if (regionChanged) {
    info->Region = request->Region;
    price += regionPrice;
  }
  if (request->AvatarId >= 0) info->AvatartId = request->AvatarId;
  if (request->BorderId >= 0) info->BorderId = request->BorderId;
  if (Config::PlayerData)
    Config::PlayerData->UpdateNameAndReion(info->NickName, info->Region, info->AvatartId, info->BorderId);
  // Passes the account's final values, changed or not, so the leaderboards get a complete set.
  UpdatePlayerInfo(info->AccountID, info->NickName, info->Region, info->AvatartId, info->BorderId);
  if (price != 0) {
    auto gold = New<CM::Currency>();
    gold->CurrencyId = CE::CurrencyId::Gold;
    gold->Quantity = price;
    // Takes the store lock again on the same thread, as UpdatePlayerInfo does above, so that lock
    // has to stay recursive. UpdateCurrency also counts the spend towards quests and publishes the
    // new balance.
    UpdateCurrency(gold);
  }
  // Comes last, so listeners see the new name together with the reduced balance.
  if (SocketO) SocketO->OnAccountDataChange.Publish(GetAccountResponseData);
}

void C_DataManager::UpdatePlayerInfo(Str accountId, Str displayName, Str countryName, int32_t avatarId,
                                     int32_t borderId) {
  auto& world = GetLeaderboardWorldResponseData;
  if (world && world->Data && world->Data->Leaderboards) {
    for (const Ref<CM::PlayerInfoLeaderboard>& row : *world->Data->Leaderboards)
      if (row && row->AccountId == accountId) {
        row->DisplayName = displayName;
        row->CountryName = countryName;
        row->AvatarId = avatarId;
        row->BorderId = borderId;
        break;
      }
    // The player's own entry is held apart from the rows, so it is updated even when no row
    // matches the account id.
    if (const Ref<CM::PlayerInfoLeaderboard>& own = world->Data->PlayerInfo) {
      own->DisplayName = displayName;
      own->CountryName = countryName;
      own->AvatarId = avatarId;
      own->BorderId = borderId;
    }
  }
  // A reference to the cached member, so assigning null below empties the cache itself.
  auto& country = GetLeaderboardCountryResponseData;
  if (!country || !country->Data || !country->Data->Leaderboards || !country->Data->PlayerInfo) return;
  const Ref<CM::PlayerInfoLeaderboard>& own = country->Data->PlayerInfo;
  if (own->CountryName != countryName) {
    // The player moved to another country: the next query fetches that country's board.
    country = nullptr;
    // own refers into the answer just let go, which may already be freed, so nothing may use it
    // from here on.
    return;
  }
  Ref<CM::PlayerInfoLeaderboard> row;
  for (const Ref<CM::PlayerInfoLeaderboard>& r : *country->Data->Leaderboards)
    if (r && r->AccountId == accountId) {
      row = r;
      break;
    }
  // row stays null when the player is not among the listed rows; own is updated either way.
  if (own->DisplayName != displayName) {
    if (row) row->DisplayName = displayName;
    own->DisplayName = displayName;
  }
  if (own->AvatarId != avatarId) {
    if (row) row->AvatarId = avatarId;
    own->AvatarId = avatarId;
  }
  if (own->BorderId != borderId) {
    if (row) row->BorderId = borderId;
    own->BorderId = borderId;
  }
}

// ---- free ads and counters

void C_DataManager::UpdateLastTimeGetAdFreeCrate() {
  std::lock_guard lock(StoreLock());
  Ref<CM::AccountInfo> info = CachedInfo();
  if (!info) return;
  info->FreeAdCrateRemain -= 1;
  info->LastTimeGetAdFreeCrate = RequestResponeHandler::UtcNow();
}

void C_DataManager::UpdateLastTimeGetAdFreeGold() {
  std::lock_guard lock(StoreLock());
  Ref<CM::AccountInfo> info = CachedInfo();
  if (!info) return;
  Ref<CM::AdMobConfig> ads = ConfigDataHelper::GetAdMobConfig();
  Ref<CM::AdReward> gold = ads ? ads->RewardFreeGold : nullptr;
  DateTime now = DateTime::UtcNow();
  // The interval runs from the last claimed ad. With Amount 3, an interval of 4 hours and a claim
  // at 08:00, a call at 12:30 refills to 3 and leaves 2 after the decrement. At exactly 12:00
  // nothing is refilled yet.
  if (gold && now > info->LastTimeGetAdFreeGold.AddHours(gold->IntervalReceiveHour))
    info->FreeAdGoldRemain = gold->Amount;
  // Leaves before the time stamp, so a refused call does not push the next refill back.
  if (info->FreeAdGoldRemain < 1) return;
  info->FreeAdGoldRemain -= 1;
  info->LastTimeGetAdFreeGold = now;
  Config::FreeAdGoldRemain = info->FreeAdGoldRemain;
  if (SocketO) SocketO->OnFreeGoldChanged.Publish(info->FreeAdGoldRemain > 0);
}

void C_DataManager::UpdateAdFree() { StaticUpdateAdFree(); }

void C_DataManager::StaticUpdateAdFree() {
  std::lock_guard lock(StoreLock());
  Ref<CM::AccountInfo> info = CachedInfo();
  // Stops at 0, so the count and its mirror in Config do not go negative here.
  if (!info || info->FreeAdRemain <= 0) return;
  info->FreeAdRemain -= 1;
  Config::FreeAdRemain = info->FreeAdRemain;
}

void C_DataManager::UpdateFBID(Str id) {
  std::lock_guard lock(StoreLock());
  if (Ref<CM::AccountInfo> info = CachedInfo()) info->FacebookID = id;
}

void C_DataManager::UpdateNumberOfTimesChangedQuest() {
  std::lock_guard lock(StoreLock());
  if (Ref<CM::AccountInfo> info = CachedInfo()) info->NumberOfTimesChangedQuest += 1;
}

void C_DataManager::UpdateGetBigQuest() {
  std::lock_guard lock(StoreLock());
  Ref<CM::AccountInfo> info = CachedInfo();
  if (!info) return;
  info->BigQuestCycleIndex += 1;
  info->GetBigQuest = true;
  if (SocketO) SocketO->OnBigQuestChange.Publish();
}

// ---- events, offers and piggy bank

RecordAnswer<RS::GetEventsResponseData> C_DataManager::GetPlayerOffer() {
  try {
    // Held across the whole request so that concurrent callers share one answer. The store lock is
    // taken inside it and just around the cache accesses, so other store users are not blocked
    // while the call runs.
    std::lock_guard guard(lock_Event);
    C_LocalDatabaseManager::SendLocalData2();
    {
      std::lock_guard lock(StoreLock());
      if (GetPlayerOfferResponseData) return GetPlayerOfferResponseData;
    }
    auto answer = SocketI ? SocketI->GetPlayerOffer.Call() : nullptr;
    {
      std::lock_guard lock(StoreLock());
      GetPlayerOfferResponseData = answer;
    }
    // Called with the store lock released, because the rebuild hands over copies and reminders
    // that must not run under it.
    UpdateGameEvent();
    return answer;
  } catch (const std::exception&) {
    return nullptr;
  }
}

CodeAnswer C_DataManager::UpdateEventLastShow(Ref<RQ::UpdateEventLastShowRequestData> arg) {
  return Request(
      {ApplyLock::Own},
      [&] { return UpdateEventLastShowResponseData = SocketI ? SocketI->UpdateEventLastShow.Call(arg) : nullptr; },
      [&](const auto&) { UpdateGameEvent(arg); });
}

void C_DataManager::UpdateGameEvent(Ref<RQ::UpdateEventLastShowRequestData> reqData) {
  std::lock_guard lock(StoreLock());
  if (!reqData || !IsOk(UpdateEventLastShowResponseData) || !GetPlayerOfferResponseData ||
      !GetPlayerOfferResponseData->Data)
    return;
  const Ref<RS::GetEventsResponseData>& offers = GetPlayerOfferResponseData->Data;
  // Marks the offer in both places: in the cached detail, so that a rebuild carries the mark over,
  // and in the built list, so that pruning sees it at once. The list entry matches by ParentId and
  // Id, which stand for the detail's ID and SubID.
  auto markOne = [&](const List<Ref<RS::EventDetail>>& details, const List<Ref<CM::EventData>>& list) {
    if (details)
      for (const Ref<RS::EventDetail>& d : *details)
        if (d && d->ID == reqData->ID && d->SubID == reqData->SubID) {
          d->IsLastShow = true;
          break;
        }
    if (list)
      for (const Ref<CM::EventData>& e : *list)
        if (e && e->ParentId == reqData->ID && e->Id == reqData->SubID) {
          e->IsLastShow = true;
          break;
        }
  };
  switch (reqData->EventType) {
    case 0:
      markOne(offers->WeaponEvent, ListWeaponEvent);
      // -1 names no purchased weapon; the call is for the expiry pruning and the event it
      // publishes.
      UpdateWeaponEvent(-1);
      break;
    case 1:
      // Special offers are marked all together, whatever ID the request names.
      if (offers->SpecialEvent)
        for (const Ref<RS::EventDetail>& d : *offers->SpecialEvent)
          if (d) d->IsLastShow = true;
      if (ListSpecialEvent)
        for (const Ref<CM::EventData>& e : *ListSpecialEvent)
          if (e) e->IsLastShow = true;
      UpdateStartPack();
      break;
    case 2:
      if (offers->PiggyBankEvent) {
        offers->PiggyBankEvent->LastShow = true;
        // PiggyBankEvent can be a different object from the one in the answer, since a rebuild may
        // leave it unassigned, so both get the mark.
        if (PiggyBankEvent) PiggyBankEvent->LastShow = true;
        if (SocketO) SocketO->OnPiggyBankEventDataChange.Publish(PiggyBankEvent);
      }
      break;
    case 3:
      markOne(offers->SpecialEvent2, ListSpecial2Event);
      UpdateSpecial2Event(-1);
      break;
    default:
      break;
  }
}

bool C_DataManager::IsExpired(DateTime TimeStart, float LifeTimeHour) {
  // A lifetime of 0 means the event does not run out, and its start time is not checked either.
  if (LifeTimeHour == 0) return false;
  DateTime now = RequestResponeHandler::UtcNow();
  // An event that starts more than 10 seconds ahead counts as expired, which keeps it off the
  // lists. One starting 5 seconds from now passes, which allows for small clock differences.
  if (TimeStart.Ticks() - now.Ticks() > 10 * TimeSpan::TicksPerSecond) return true;
  // The end itself is outside: a start at 12:00 with a lifetime of 2 hours is expired from
  // 14:00:00 on.
  return now >= TimeStart.AddHours(LifeTimeHour);
}

List<Ref<CM::EventData>> C_DataManager::GetGoldEvents() {
  std::lock_guard lock(StoreLock());
  Prune(ListGoldEvent, [](const auto& e) { return IsExpired(e->TimeStart, e->LifeTimeHour); });
  return ListGoldEvent;
}

List<Ref<CM::EventData>> C_DataManager::GetWeaponEvents() {
  List<Ref<CM::EventData>> events, copies;
  {
    std::lock_guard lock(StoreLock());
    // Callers get an empty list instead of null, even before the first rebuild.
    if (!ListWeaponEvent) ListWeaponEvent = NewList<Ref<CM::EventData>>();
    Prune(ListWeaponEvent, ExpiredAndShown);
    events = ListWeaponEvent;
    // Copied after pruning, so the database prices by the same offers that this call returns.
    copies = OfferCopies(events);
  }
  C_LocalDatabaseManager::SetWeaponOffers(copies);
  return events;
}

List<Ref<CM::EventData>> C_DataManager::GetSpecialEvents() {
  std::lock_guard lock(StoreLock());
  // Returns the shared list itself, or null while no rebuild has run.
  Prune(ListSpecialEvent, ExpiredAndShown);
  return ListSpecialEvent;
}

List<Ref<CM::EventData>> C_DataManager::GetSpecial2Events() {
  std::lock_guard lock(StoreLock());
  Prune(ListSpecial2Event, ExpiredAndShown);
  return ListSpecial2Event;
}

List<Ref<CM::EventData>> C_DataManager::GetTryWeaponEvents() {
  std::lock_guard lock(StoreLock());
  // Returned unpruned; UpdateTryWeaponEvent is what removes expired entries.
  return ListTryWeaponEvent;
}

Ref<RS::PiggyBankEventDetail> C_DataManager::GetPiggyBankEvent() { return StaticGetPiggyBankEvent(); }

Ref<RS::PiggyBankEventDetail> C_DataManager::StaticGetPiggyBankEvent() {
  std::lock_guard lock(StoreLock());
  return PiggyBankEvent;
}

void C_DataManager::UpdateWeaponEvent(int32_t weaponId) {
  std::lock_guard lock(StoreLock());
  if (!ListWeaponEvent) return;
  // Drops offers for weaponId as well as those that are expired and shown, then publishes the list
  // even if nothing was removed.
  Prune(ListWeaponEvent, [&](const auto& e) {
    return ExpiredAndShown(e) || (e->EventType == CE::EventType::NotBuyWeapons && Names(e, weaponId));
  });
  if (SocketO) SocketO->OnWeaponEventDataChange.Publish(ListWeaponEvent);
}

void C_DataManager::UpdateTryWeaponEvent(int32_t weaponId) {
  std::lock_guard lock(StoreLock());
  // Expiry alone is enough here, shown or not, and no event is published.
  Prune(ListTryWeaponEvent, [&](const auto& e) {
    return IsExpired(e->TimeStart, e->LifeTimeHour) ||
           (e->EventType == CE::EventType::NotBuyWeapons && Names(e, weaponId));
  });
}

void C_DataManager::UpdateSpecial2Event(int32_t weaponId) {
  std::lock_guard lock(StoreLock());
  Prune(ListSpecial2Event, [&](const auto& e) {
    return IsExpired(e->TimeStart, e->LifeTimeHour) || (e->EventType == CE::EventType::BuyPack2 && Names(e, weaponId));
  });
  // The shop's special-pack panel follows the list as the starter packs follow theirs.
  if (SocketO && ListSpecial2Event) SocketO->OnSpecial2EventDataChange.Publish(ListSpecial2Event);
}

void C_DataManager::UpdateStartPack() {
  std::lock_guard lock(StoreLock());
  // An empty list returns without an event, but one that the pruning empties is still published,
  // so listeners learn that the last offer went.
  if (!ListSpecialEvent || ListSpecialEvent->empty()) return;
  Prune(ListSpecialEvent, ExpiredAndShown);
  if (SocketO) SocketO->OnSpecialEventDataChange.Publish(ListSpecialEvent);
}
