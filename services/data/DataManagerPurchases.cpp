// The material, ticket and avatar purchases and the turret and supporter purchases and upgrades of
// the data manager, and the in-battle purchase of one more supporter.
#include <algorithm>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "config/gen/api.h"
#include "config/gen/arsenal.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/helper/MapModeKey.h"
#include "config/server/ExtendedPlayerData.h"
#include "engine/core/Debug.h"
#include "services/api/C_ApiManager.h"
#include "services/app/KorvaneAnalytics.h"
#include "services/data/C_DataManager.h"
#include "services/data/DataCache.h"
#include "services/data/DataManagerSockets.h"
#include "services/offline/C_LocalDatabaseManager.h"

using namespace services_detail;
using DB = C_LocalDatabaseManager;
using Event = KorvaneAnalytics::EventName;

namespace {

// Values of AvatarItem::Type that BuyAvatar tests to decide whether the item goes into the avatar
// or the border field.
constexpr int32_t kAvatar = 0;
constexpr int32_t kBorder = 1;

// Without an analytics instance the event is dropped silently, so callers need no check of their
// own.
void LogEvent(const char* name, const std::vector<AnalyticsParameter>& parameters = {}) {
  if (Ref<KorvaneAnalytics> analytics = KorvaneAnalytics::Instance) analytics->LogEvent(name, parameters);
}

// A price of `count` units; the server accepted the purchase, so only an absurd count could leave
// the 32-bit range the balance steps take.
int32_t Times(int64_t count, int64_t unitPrice) {
  // The product is formed in 64 bits and clamped before the cast, so it cannot wrap to a wrong
  // sign. For example, 3 units at 250 give 750, while 3,000,000 units at 1,000 give 3,000,000,000,
  // which is cut to 2,147,483,647.
  return static_cast<int32_t>(
      std::clamp<int64_t>(count * unitPrice, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The cached account's level, or nothing without an account.
std::optional<int32_t> AccountLevel() {
  // The level is copied out under the lock, so callers can look up prices after it is released. An
  // empty optional keeps "no account" apart from an account at level 0.
  std::lock_guard lock(C_DataManager::StoreLock());
  Ref<CM::AccountInfo> info = CachedInfo();
  if (!info) return std::nullopt;
  return info->Level;
}

// Answers false when there is no account or no turret list, and skips null entries, so the
// currency steps below take nothing in those cases.
bool OwnsTurret(int32_t id) {
  std::lock_guard lock(C_DataManager::StoreLock());
  Ref<RS::GetAccountResponseData> account = CachedAccount();
  if (!account || !account->TurretInfos) return false;
  return std::any_of(account->TurretInfos->begin(), account->TurretInfos->end(),
                     [&](const Ref<CM::TurretInfo>& t) { return t && t->TurretID == id; });
}

bool OwnsSupporter(int32_t id) {
  std::lock_guard lock(C_DataManager::StoreLock());
  Ref<RS::GetAccountResponseData> account = CachedAccount();
  if (!account || !account->SupporterInfos) return false;
  return std::any_of(account->SupporterInfos->begin(), account->SupporterInfos->end(),
                     [&](const Ref<CM::SupporterInfo>& s) { return s && s->Id == id; });
}

}  // namespace

// ---- materials, tickets and avatars

void C_DataManager::UpdateCurrencyBuyMaterial(int32_t itemId, bool cashBy, int32_t amount) {
  // The unit price comes from the local configuration at the account's level, not from the answer.
  // cashBy picks both the price and the balance it is taken from. An unknown item, a missing
  // account or a missing price leaves the balance alone.
  Ref<CM::Material> material = ConfigDataHelper::GetMaterialById(itemId);
  std::optional<int32_t> level = AccountLevel();
  if (!material || !level) return;
  Ref<CM::BuyInfo> price = material->GetBuyInfoByLevel(*level);
  if (!price) return;
  UpdateCurrency(cashBy, Times(amount, cashBy ? price->CashPrice : price->GoldPrice));
}

// Prices a whole basket for an upgrade, always in gold. The dictionary maps material ids to
// amounts: 2 of a material at 100 and 3 of one at 50 add up to 350. Ids the configuration doesn't
// know add nothing, and the rest of the basket is still charged.
void C_DataManager::UpdateCurrencyBuyMaterial(Ref<RQ::BuyMaterialUpgradeRequestData> reqData) {
  std::optional<int32_t> level = AccountLevel();
  if (!reqData || !reqData->Materials || !level) return;
  int64_t sum = 0;
  for (auto entry : *reqData->Materials)
    if (Ref<CM::Material> material = ConfigDataHelper::GetMaterialById(entry.Key))
      sum += int64_t{material->GetGoldUpgradeItemWithLevel(*level)} * entry.Value;
  // The sum is already the full price, so Times is used with a unit price of 1 just to bring it
  // into 32 bits.
  UpdateCurrency(false, Times(sum, 1));
}

void C_DataManager::UpdateCurrencyBuyTicket(int32_t itemId, bool cashBy, int32_t amount, int32_t supporterLevel) {
  Ref<CM::Ticket> ticket = ConfigDataHelper::GetTicketById(itemId);
  std::optional<int32_t> level = AccountLevel();
  if (!ticket || !level) return;
  // A ticket tied to a supporter is priced by the supporter level the caller passes, any other
  // ticket by the account's level. With a supporter level of 3 and an account level of 20, the
  // first kind looks up level 3 and the second level 20. An account is needed in both cases
  // because of the check above.
  Ref<CM::BuyInfo> price = ticket->GetBuyInfoByLevel(ticket->GetSupporterIdByTicket() != 0 ? supporterLevel : *level);
  if (!price) return;
  UpdateCurrency(cashBy, Times(amount, cashBy ? price->CashPrice : price->GoldPrice));
}

void C_DataManager::UpdateCurrencyPurchaseAvatar(int32_t avatarId) {
  // Avatars and borders are paid in gold, at the configured price; an id missing from the
  // configuration costs nothing.
  if (Ref<CM::AvatarItem> item = ConfigDataHelper::GetAvatarItemById(avatarId)) UpdateCurrency(false, item->Gold);
}

// Flips one held ticket between equipped and not equipped. The cache is changed in place under the
// store lock, and the listeners are told after it is released, so they don't run while it is held.
void C_DataManager::UpdateTicketInfo(int32_t ticketId) {
  // The try also covers Publish, so an exception derived from std::exception that leaves a
  // listener is logged here and does not reach the code applying the answer.
  try {
    List<Ref<CM::TicketInfo>> tickets;
    {
      std::lock_guard lock(StoreLock());
      auto& backpack = GetBackpackItemsResponseData;
      if (!backpack || !backpack->Data || !backpack->Data->TicketInfos) return;
      tickets = backpack->Data->TicketInfos;
      auto held = std::find_if(tickets->begin(), tickets->end(),
                               [&](const Ref<CM::TicketInfo>& t) { return t && t->Id == ticketId; });
      if (held == tickets->end()) return;
      Ref<CM::TicketInfo> ticket = *held;
      // Equipping also clears the IsNew mark, while taking the ticket off leaves it as it was. A
      // ticket in some other state is not changed, though the list is still published.
      if (ticket->State == CE::TicketState::Equipped) {
        ticket->State = CE::TicketState::None;
      } else if (ticket->State == CE::TicketState::None) {
        ticket->State = CE::TicketState::Equipped;
        ticket->IsNew = false;
      }
    }
    if (SocketO) SocketO->OnTicketChanged.Publish(tickets);
  } catch (const std::exception& e) {
    Debug::LogError(std::string("UpdateTicketInfo error: ") + e.what());
  }
}

// Shows the pattern of the requests below: Request is given its options, where wanted the field
// for the answer, a step that sends, and a step that applies the answer to the caches. The sending
// step yields null when there is no SocketI. The applying step works through helpers that take the
// store lock for themselves where they touch the cache.
RecordAnswer<RS::BuyMaterialResponseData> C_DataManager::BuyMaterial(Ref<RQ::BuyMaterialRequestData> req) {
  return Request(
      {ApplyLock::Own, DataSaves::Backpack | DataSaves::Account}, BuyMaterialResponseData,
      [&] { return SocketI ? SocketI->BuyMaterial.Call(req) : nullptr; },
      [&](const auto& answer) {
        // The price is worked out from the request, so without one there is nothing to charge and
        // the step ends with false before any cache is touched.
        if (!req) return false;
        UpdateCurrencyBuyMaterial(req->MaterialID, req->CashBy, req->Amount);
        if (answer->Data) UpdateMaterialInfo(answer->Data->MaterialInfo, 1);
        return true;
      });
}

RecordAnswer<RS::BuyMaterialUpgradeResponseData> C_DataManager::BuyMaterialUpgrade(
    Ref<RQ::BuyMaterialUpgradeRequestData> req) {
  return Request(
      {ApplyLock::Own, DataSaves::Backpack | DataSaves::Account}, BuyMaterialUpgradeResponseData,
      [&] { return SocketI ? SocketI->BuyMaterialUpgrade.Call(req) : nullptr; },
      [&](const auto& answer) {
        if (!req) return false;
        // Passing the request itself picks the basket overload, which charges gold; the amounts
        // come from the request, while the new material records come from the answer.
        UpdateCurrencyBuyMaterial(req);
        if (answer->Data) UpdateMaterialInfos(answer->Data->MaterialInfos);
        return true;
      });
}

RecordAnswer<RS::BuyTicketResponseData> C_DataManager::BuyTicket(Ref<RQ::BuyTicketRequestData> req) {
  return Request(
      {ApplyLock::Own, DataSaves::Backpack | DataSaves::Account}, BuyTicketResponseData,
      [&] { return SocketI ? SocketI->BuyTicket.Call(req) : nullptr; },
      [&](const auto& answer) {
        if (!req) return false;
        UpdateCurrencyBuyTicket(req->TicketID, req->CashBy, req->Amount, req->SupporterLevel);
        if (answer->Data) UpdateTicketInfo(answer->Data->TicketInfo, 1);
        UpdateQuest_CollectItem(CollectItemType::TicketAmount, req->TicketID, 1);
        return true;
      });
}

RecordAnswer<RS::EquipTicketResponseData> C_DataManager::EquipTicket(Ref<RQ::EquipTicketRequestData> req) {
  return Request(
      {ApplyLock::Own, DataSaves::Backpack}, EquipTicketResponseData,
      [&] {
        // The tutorial state is noted on the request before it is sent. The applying step reads
        // the same flag back, so the message and the local step rest on one decision even if the
        // tutorial moves on in between.
        if (req) req->NoUpdateStep = ConfigDataHelper::IsMaxTutorialStep();
        return SocketI ? SocketI->EquipTicket.Call(req) : nullptr;
      },
      [&](const auto&) {
        if (!req) return false;
        UpdateTicketInfo(req->TicketID);
        // The step moves only if the tutorial was unfinished at sending and is in use at all.
        // Without player data the ticket is still equipped and the step is left out.
        if (!req->NoUpdateStep && !ConfigDataHelper::NotUseTutorial())
          if (Ref<ExtendedPlayerData> player = Config::PlayerData)
            player->TutStep = ConfigDataHelper::GetEquipTicketStepId();
        return true;
      });
}

RecordAnswer<RS::BuyAvatarResponseData> C_DataManager::BuyAvatar(int32_t avatarId) {
  return Request(
      {ApplyLock::Own, DataSaves::Account}, BuyAvatarResponseData,
      [&] { return SocketI ? SocketI->BuyAvatar.Call(avatarId) : nullptr; },
      [&](const auto&) {
        // Set when the configuration knows the item and the account has started wearing it; it
        // carries that fact out of the locked block to the publish at the end.
        bool inUse = false;
        {
          // One lock over the ownership test and the purchase, so that two answers for one avatar
          // cannot both pay.
          std::lock_guard lock(StoreLock());
          Ref<CM::AccountInfo> info = CachedInfo();
          if (!info) return false;
          // An account may come without this list; it is created here so that the search and the
          // push_back below have something to work on.
          if (!info->AvatarAndBorder) info->AvatarAndBorder = NewList<int32_t>();
          List<int32_t> owned = info->AvatarAndBorder;
          // An avatar already owned ends the step before the charge, so a repeated answer costs
          // nothing and publishes nothing.
          if (std::find(owned->begin(), owned->end(), avatarId) != owned->end()) return false;
          UpdateCurrencyPurchaseAvatar(avatarId);
          owned->push_back(avatarId);
          // An id the configuration doesn't know is still recorded as owned, but it costs nothing,
          // is not put on, and sends no account change.
          if (Ref<CM::AvatarItem> item = ConfigDataHelper::GetAvatarItemById(avatarId)) {
            inUse = true;
            if (item->Type == kAvatar) info->AvatartId = avatarId;
            if (item->Type == kBorder) info->BorderId = avatarId;
            const auto& accounts = GetAccountsResponseData;
            if (accounts && accounts->Data && accounts->Data->UserInfos)
              for (const Ref<CM::UserInfo>& user : *accounts->Data->UserInfos) {
                // The matching row in the accounts list is found by nickname, and the search stops
                // at the first match.
                if (!user || user->Name != info->NickName) continue;
                if (item->Type == kBorder)
                  user->BorderId = avatarId;
                else
                  user->AvatarId = avatarId;
                break;
              }
            // Both copies are filled from the account record, so they must come after the ids
            // above are set; the id that did not change is passed along with its present value.
            if (Ref<ExtendedPlayerData> player = Config::PlayerData)
              player->UpdateNameAndReion(info->NickName, info->Region, info->AvatartId, info->BorderId);
            UpdatePlayerInfo(info->AccountID, info->NickName, info->Region, info->AvatartId, info->BorderId);
          }
        }
        // Published after the lock is released, so listeners don't run under it.
        if (inUse && SocketO) SocketO->OnAccountDataChange.Publish(GetAccountResponseData);
        return true;
      });
}

// ---- turret and supporter caches and deductions

void C_DataManager::UpdateTurretInfo(int32_t arg1, List<Ref<CM::TurretInfo>> itemInfos) {
  // Has two modes. With a list, the incoming turrets are merged into the account by id and arg1 is
  // not used. Without one, arg1 names a turret that loses its equipped state. Both end by
  // publishing the resulting list, even if nothing changed; without an account nothing is stored
  // or published.
  List<Ref<CM::TurretInfo>> result;
  {
    std::lock_guard lock(StoreLock());
    Ref<RS::GetAccountResponseData> account = CachedAccount();
    if (!account) return;
    if (!account->TurretInfos) account->TurretInfos = NewList<Ref<CM::TurretInfo>>();
    if (itemInfos) {
      // The merge works on a copy of the list, so a holder of the old list doesn't see entries
      // added or swapped while reading it. The turret records themselves are shared between the
      // two lists.
      result = New<ListVec<Ref<CM::TurretInfo>>>(*account->TurretInfos);
      for (const Ref<CM::TurretInfo>& incoming : *itemInfos) {
        if (!incoming) continue;
        auto at = std::find_if(result->begin(), result->end(),
                               [&](const Ref<CM::TurretInfo>& t) { return t && t->TurretID == incoming->TurretID; });
        // A known turret is replaced where it stands and a new one goes to the end, so the order
        // stays stable: cached ids 1, 2 with incoming 2, 5 become 1, 2, 5, with 2 taken from the
        // answer.
        if (at != result->end())
          *at = incoming;
        else
          result->push_back(incoming);
      }
    } else {
      // No copy here: the state is changed on the cached record itself, so holders of the list see
      // it too.
      result = account->TurretInfos;
      for (const Ref<CM::TurretInfo>& t : *result)
        if (t && t->TurretID == arg1 && t->TurretState == CE::TurretState::Equipped) {
          t->TurretState = CE::TurretState::None;
          break;
        }
    }
    account->TurretInfos = result;
  }
  // The result is declared outside the locked block so that it can be published once the lock is
  // gone.
  if (SocketO) SocketO->OnTurretChanged.Publish(result);
}

// Merges by id as UpdateTurretInfo does, but the first parameter is ignored: without a list the
// cached supporters stay as they are and are simply published again.
void C_DataManager::UpdateSupporterInfo(int32_t, List<Ref<CM::SupporterInfo>> itemInfos) {
  List<Ref<CM::SupporterInfo>> result;
  {
    std::lock_guard lock(StoreLock());
    Ref<RS::GetAccountResponseData> account = CachedAccount();
    if (!account) return;
    if (!account->SupporterInfos) account->SupporterInfos = NewList<Ref<CM::SupporterInfo>>();
    result = account->SupporterInfos;
    if (itemInfos) {
      // A fresh list is filled and then put in place of the cached one, so lists handed out
      // earlier keep their entries.
      result = New<ListVec<Ref<CM::SupporterInfo>>>(*account->SupporterInfos);
      for (const Ref<CM::SupporterInfo>& incoming : *itemInfos) {
        if (!incoming) continue;
        auto at = std::find_if(result->begin(), result->end(),
                               [&](const Ref<CM::SupporterInfo>& s) { return s && s->Id == incoming->Id; });
        if (at != result->end())
          *at = incoming;
        else
          result->push_back(incoming);
      }
      account->SupporterInfos = result;
    }
  }
  if (SocketO) SocketO->OnSupporterChanged.Publish(result);
}

// Charges the configured price of one turret in the currency the request names. An id the
// configuration doesn't know costs nothing.
void C_DataManager::UpdateCurrencyPurchaseTurret(const Ref<RQ::UpgradeTurretRequestData>& req) {
  if (!req) return;
  if (Ref<CM::Turret> turret = ConfigDataHelper::GetTurretById(req->ItemID))
    UpdateCurrency(req->CashBy, req->CashBy ? turret->CashPrice : turret->GoldPrice);
}

// The amount comes from the answer; the configuration and the account only decide whether it is
// charged. UpgradeAllTurret therefore hands the answer's turret to UpdateTurretInfo first, and the
// ownership test here looks at the account after that.
void C_DataManager::UpdateCurrencyUpgradeAllTurret(int32_t itemID, int32_t purchasedGold) {
  if (ConfigDataHelper::GetTurretById(itemID) && OwnsTurret(itemID)) UpdateCurrency(false, purchasedGold);
}

// Unlocks are paid in gold whichever currency the request names.
void C_DataManager::UpdateCurrencyUnlockUpgradeTurret(int32_t itemID, bool, int32_t purchasedGold) {
  if (ConfigDataHelper::GetTurretById(itemID) && OwnsTurret(itemID)) UpdateCurrency(false, purchasedGold);
}

// The supporter counterpart, with the same rule: the gold is taken only for a supporter that is
// both configured and held by the account.
void C_DataManager::UpdateCurrencyUpgradeAllSupporter(int32_t itemID, int32_t purchasedGold) {
  if (ConfigDataHelper::GetSupporterById(itemID) && OwnsSupporter(itemID)) UpdateCurrency(false, purchasedGold);
}

void C_DataManager::UpdateCurrencyUnlockUpgradeSupporter(int32_t itemID, bool, int32_t purchasedGold) {
  if (ConfigDataHelper::GetSupporterById(itemID) && OwnsSupporter(itemID)) UpdateCurrency(false, purchasedGold);
}

// ---- turret requests

RecordAnswer<RS::BuyTurretResponseData> C_DataManager::BuyTurret(int32_t arg1, bool arg2) {
  // No answer field is passed here, unlike in BuyTicket. The applying step returns nothing and
  // needs no null check on a request, since the id and the currency flag are plain values.
  return Request(
      {ApplyLock::Own, DataSaves::Account}, [&] { return SocketI ? SocketI->BuyTurret.Call(arg1, arg2) : nullptr; },
      [&](const auto& answer) {
        if (SocketO) SocketO->ReShowWeapon.Publish();
        UpdateTurretInfo(arg1, answer->Data ? answer->Data->TurretInfos : nullptr);
        // The price step takes a request object, so one is built from the id and the currency
        // flag.
        UpdateCurrencyPurchaseTurret(New<RQ::UpgradeTurretRequestData>(arg1, arg2));
        UpdateQuest_CollectItem(CollectItemType::Turret, arg1, 1);
        try {
          if (Ref<CM::Turret> turret = ConfigDataHelper::GetTurretById(arg1))
            LogEvent(Event::ArsenalTurretPurchased,
                     {{KorvaneAnalytics::ParameterName::TurretName, turret->Name.Value()}});
        } catch (const std::exception&) {
          // The purchase stands whether or not it is reported.
        }
      });
}

RecordAnswer<RS::EquipTurretResponseData> C_DataManager::EquipTurret(int32_t arg1) {
  // The answer's list is merged by turret id. An answer without a list takes the other path of
  // UpdateTurretInfo, which takes the equipped state off arg1.
  return Request(
      {ApplyLock::Own, DataSaves::Account}, [&] { return SocketI ? SocketI->EquipTurret.Call(arg1) : nullptr; },
      [&](const auto& answer) { UpdateTurretInfo(arg1, answer->Data ? answer->Data->TurretInfos : nullptr); });
}

RecordAnswer<RS::AdUpgradeRateTurretResponseData> C_DataManager::AdUpgradeRateTurret(
    Ref<RQ::AdUpgradeRateTurretRequestData> arg) {
  return Request(
      {ApplyLock::Own, DataSaves::Account}, [&] { return SocketI ? SocketI->AdUpgradeRateTurret.Call(arg) : nullptr; },
      [&](const auto& answer) {
        // No balance step: only the turret record from the answer is applied, and an answer
        // without data changes nothing.
        if (answer->Data) UpdateTurretInfo(answer->Data->TurretInfo);
      });
}

RecordAnswer<RS::UpgradeTurretLevelResponseData> C_DataManager::UpgradeTurretLevel(
    Ref<RQ::UpgradeTurretRequestData> arg1) {
  return Request(
      {ApplyLock::Own, DataSaves::Account}, [&] { return SocketI ? SocketI->UpgradeTurretLevel.Call(arg1) : nullptr; },
      [&](const auto& answer) {
        if (!arg1) return false;
        if (const Ref<RS::UpgradeTurretLevelResponseData>& data = answer->Data) {
          // The price is the amount the answer reports, so nothing is looked up in the
          // configuration. The request supplies just the currency.
          UpdateCurrency2(arg1->CashBy, data->Amount);
          UpdateTurretInfo(data->TurretInfo);
          if (data->MaterialInfos) UpdateMaterialInfos(data->MaterialInfos, !answer->IsLocal);
        }
        // Stands outside the data check, so a successful upgrade counts once for the quests and is
        // logged even when the answer brings no records.
        UpdateQuest_UpgradeItem(UpgradeType::Turret, arg1->ItemID, -1, 1);
        LogEvent(Event::ArsenalArmorUpgrade);
        return true;
      });
}

RecordAnswer<RS::UpgradeTurretLevelResponseData> C_DataManager::UnlockUpgradeTurretLevel(
    Ref<RQ::UnlockUpgradeTurretRequestData> arg1) {
  return Request(
      {ApplyLock::Own, DataSaves::Account},
      [&] { return SocketI ? SocketI->UnlockUpgradeTurretLevel.Call(arg1) : nullptr; },
      [&](const auto& answer) {
        if (!arg1) return false;
        if (const Ref<RS::UpgradeTurretLevelResponseData>& data = answer->Data) {
          // An unlock paid for by watching an ad takes nothing from the balance; any other is paid
          // in gold, without regard to CashBy.
          if (!arg1->AdmobBy) UpdateCurrency2(false, data->Amount);
          UpdateTurretInfo(data->TurretInfo);
          if (data->MaterialInfos) UpdateMaterialInfos(data->MaterialInfos, !answer->IsLocal);
        }
        UpdateQuest_UpgradeItem(UpgradeType::Turret, arg1->ItemID, -1, 1);
        LogEvent(Event::ArsenalArmorUpgrade);
        return true;
      });
}

RecordAnswer<RS::UpgradeAllTurretResponseData> C_DataManager::UpgradeAllTurret(
    Ref<RQ::UpgradeAllTurretRequestData> arg) {
  return Request(
      {ApplyLock::Own, DataSaves::Account}, [&] { return SocketI ? SocketI->UpgradeAllTurret.Call(arg) : nullptr; },
      [&](const auto& answer) {
        if (!arg) return false;
        if (const Ref<RS::UpgradeAllTurretResponseData>& data = answer->Data) {
          // The turret goes in before the gold is taken, because the gold step tests that the
          // account owns it.
          UpdateTurretInfo(data->TurretInfo);
          UpdateCurrencyUpgradeAllTurret(arg->ItemID, data->Gold);
          // One request can cover several upgrades, so the quests get the number from the answer:
          // an UnlockAmount of 4 is reported as one call with 4, and 0 reports nothing.
          if (data->UnlockAmount != 0)
            UpdateQuest_UpgradeItem(UpgradeType::Turret, arg->ItemID, -1, data->UnlockAmount);
        }
        LogEvent(Event::ArsenalTurretUpgrade);
        return true;
      });
}

RecordAnswer<RS::UnlockUpgradeTurretResponseData> C_DataManager::UnlockUpgradeTurret(
    Ref<RQ::UnlockUpgradeTurretRequestData> arg1) {
  return Request(
      {ApplyLock::Own, DataSaves::Account}, [&] { return SocketI ? SocketI->UnlockUpgradeTurret.Call(arg1) : nullptr; },
      [&](const auto& answer) {
        if (!arg1) return false;
        if (const Ref<RS::UnlockUpgradeTurretResponseData>& data = answer->Data) {
          // Stored ahead of the charge for the ownership test in
          // UpdateCurrencyUnlockUpgradeTurret.
          UpdateTurretInfo(data->ItemInfo);
          if (!arg1->AdmobBy) UpdateCurrencyUnlockUpgradeTurret(arg1->ItemID, arg1->CashBy, data->Gold);
        }
        // The two flags are tested separately: a request with both set logs both events, and one
        // with neither, such as a plain gold unlock, logs none.
        if (arg1->AdmobBy) LogEvent(Event::ArsenalUpgradeByAds);
        if (arg1->CashBy) LogEvent(Event::ArsenalUpgradeBuyMoney);
        return true;
      });
}

// ---- supporter requests

RecordAnswer<RS::AdUpgradeRateSupporterResponseData> C_DataManager::AdUpgradeRateSupporter(
    Ref<RQ::AdUpgradeRateSupporterRequestData> arg) {
  return Request(
      {ApplyLock::Own, DataSaves::Account},
      [&] { return SocketI ? SocketI->AdUpgradeRateSupporter.Call(arg) : nullptr; },
      [&](const auto& answer) {
        // As with turrets, the ad request replaces the supporter's record and leaves the balance
        // untouched.
        if (answer->Data) UpdateSupporterInfo(answer->Data->SupporterInfo);
      });
}

RecordAnswer<RS::UpgradeSupporterLevelResponseData> C_DataManager::UpgradeSupporterLevel(
    Ref<RQ::UpgradeSupporterRequestData> arg1) {
  return Request(
      {ApplyLock::Own, DataSaves::Account},
      [&] { return SocketI ? SocketI->UpgradeSupporterLevel.Call(arg1) : nullptr; },
      [&](const auto& answer) {
        if (!arg1) return false;
        if (const Ref<RS::UpgradeSupporterLevelResponseData>& data = answer->Data) {
          // The charge is the amount in the answer, taken from the currency the request names.
          // Without data the balance and the records stay as they are, and the event is still
          // logged.
          UpdateCurrency2(arg1->CashBy, data->Amount);
          UpdateSupporterInfo(data->SupporterInfo);
          if (data->MaterialInfos) UpdateMaterialInfos(data->MaterialInfos, !answer->IsLocal);
        }
        LogEvent(Event::ArsenalSupporterUpgrade);
        return true;
      });
}

RecordAnswer<RS::UpgradeSupporterLevelResponseData> C_DataManager::UnlockUpgradeSupporterLevel(
    Ref<RQ::UnlockUpgradeSupporterRequestData> arg1) {
  return Request(
      {ApplyLock::Own, DataSaves::Account},
      [&] { return SocketI ? SocketI->UnlockUpgradeSupporterLevel.Call(arg1) : nullptr; },
      [&](const auto& answer) {
        if (!arg1) return false;
        if (const Ref<RS::UpgradeSupporterLevelResponseData>& data = answer->Data) {
          // The test is the reverse of the turret one: here gold is taken when the request says
          // GoldBy, not when it lacks an ad flag.
          if (arg1->GoldBy) UpdateCurrency2(false, data->Amount);
          UpdateSupporterInfo(data->SupporterInfo);
          if (data->MaterialInfos) UpdateMaterialInfos(data->MaterialInfos, !answer->IsLocal);
        }
        LogEvent(Event::ArsenalSupporterUpgrade);
        return true;
      });
}

RecordAnswer<RS::UpgradeAllSupporterResponseData> C_DataManager::UpgradeAllSupporter(
    Ref<RQ::UpgradeAllSupporterRequestData> arg) {
  return Request(
      {ApplyLock::Own, DataSaves::Account}, [&] { return SocketI ? SocketI->UpgradeAllSupporter.Call(arg) : nullptr; },
      [&](const auto& answer) {
        if (!arg) return false;
        if (const Ref<RS::UpgradeAllSupporterResponseData>& data = answer->Data) {
          // The supporter is applied before the gold because UpdateCurrencyUpgradeAllSupporter
          // charges only for one the account owns.
          UpdateSupporterInfo(data->SupporterInfo);
          UpdateCurrencyUpgradeAllSupporter(arg->ItemID, data->Gold);
        }
        LogEvent(Event::ArsenalSupporterUpgrade);
        return true;
      });
}

// ---- one more supporter in battle

RecordAnswer<RS::MoreSupporterResponseData> C_DataManager::MoreSupporter(CE::BoosterType boosterType, int32_t buyType) {
  // This purchase goes through the API client, not SocketI, and names neither an answer field nor
  // caches to save.
  return Request(
      {ApplyLock::Own}, [&] { return C_ApiManager::MoreSupporter(boosterType, buyType); },
      [&](const auto&) {
        // Outside a battle the key is that of the first level, as the API client sends it.
        int32_t key = MapModeKey::KeyInPlayOrFirstLevel();
        // Only a buyType of 0 is paid in gold; for any other the local balance is left alone.
        if (buyType != 0) return;
        int32_t price = ConfigDataHelper::GetGoldBuyMoreSupporter(boosterType, key);
        // The lock covers the comparison and the subtraction together, so the gold cannot change
        // between them under another holder of the lock. With a price of 300, a balance of 500
        // becomes 200 and one of 250 stays 250.
        std::lock_guard lock(StoreLock());
        // A balance below the price is left as it is: the server has the final word on the next load.
        if (Ref<CM::AccountInfo> info = CachedInfo(); info && info->Gold >= price) info->Gold -= price;
      });
}
