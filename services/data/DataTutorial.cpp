// Tutorial steps kept in step with the server, the upgrade notification, the pass-through
// requests and the questions about the cached account.
#include <algorithm>
#include <exception>

#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/helper/MetaTexts.h"
#include "framework/TimeManager.h"
#include "services/api/C_ApiManager.h"
#include "services/app/NotificationManager.h"
#include "services/data/C_DataManager.h"
#include "services/data/DataCache.h"
#include "services/data/DataManagerSockets.h"

using namespace services_detail;
using DM = C_DataManager;

namespace {

// The weapons the server sent replace the cached ones of the same id, or join the list.
void MergeWeapons(const List<Ref<CM::WeaponInfo>>& weapons) {
  // No lock is taken here; the one caller, SkipTutorial, asks Request for ApplyLock::Store around
  // the step that merges.
  Ref<RS::GetAccountResponseData> account = CachedAccount();
  if (!account || !weapons) return;
  // An account that came without a weapon list gets an empty one, so the search and the append
  // below have a list to work on.
  if (!account->WeaponInfos) account->WeaponInfos = NewList<Ref<CM::WeaponInfo>>();
  for (const Ref<CM::WeaponInfo>& w : *weapons) {
    if (!w) continue;
    // With ids 3 and 5 cached, an answer holding 5 and 9 leaves 3, the new 5 in its old position,
    // and 9 at the end. If the answer repeats an id, the later record wins.
    auto it = std::find_if(account->WeaponInfos->begin(), account->WeaponInfos->end(),
                           [&](const auto& c) { return c && c->WeaponID == w->WeaponID; });
    if (it != account->WeaponInfos->end())
      *it = w;
    else
      account->WeaponInfos->push_back(w);
  }
}

// Takes the id field as a pointer to member, so one search serves weapons, armors and turrets. A
// null list owns nothing and null entries are skipped.
template <class Info, class Id>
bool Owns(const List<Ref<Info>>& list, Id id, int32_t wanted) {
  if (!list) return false;
  return std::any_of(list->begin(), list->end(), [&](const auto& e) { return e && (*e).*id == wanted; });
}

// Formats "{0} {1} {2}" places.
Str Format(const Str& format, const std::string (&args)[3]) {
  // A null format counts as empty text, so the result is empty as well.
  std::string text = format.ValueOr("");
  for (int i = 0; i < 3; ++i) {
    std::string place = "{" + std::to_string(i) + "}";
    // The search resumes behind the inserted text. Without that, an argument that contains its own
    // place, such as "{0}" for place 0, would be replaced without end.
    for (size_t at = text.find(place); at != std::string::npos; at = text.find(place, at + args[i].size()))
      text.replace(at, place.size(), args[i]);
  }
  return text;
}

}  // namespace

// ---- tutorial

RecordAnswer<RS::ClaimRewardsResponseData> C_DataManager::TutorialReward() {
  // The answer is also stored in TutorialRewardResponseData. Without a socket that field is
  // overwritten with null.
  return Request(
      {.lock = ApplyLock::Own, .replay = false},
      [&] { return TutorialRewardResponseData = SocketI ? SocketI->TutorialReward.Call() : nullptr; },
      [](const auto&) {
        // Moves the step in the local player data; the cached account is not touched here.
        if (Config::PlayerData) Config::PlayerData->TutStep = 2;
      });
}

// Type 0 moves the main step in both the cached account and Config::PlayerData, while type 1 moves
// the chest step in the cached account alone. SkipTutorial(4, 1) therefore sets ChestTutStep to 4
// and leaves TutStep as it was. Other types change no step.
RecordAnswer<RS::SkipTutorialResponseData> C_DataManager::SkipTutorial(int32_t step, int32_t type) {
  return Request(
      {ApplyLock::Store}, [&] { return C_ApiManager::SkipTutorial(step, type); },
      [&](const auto& answer) {
        // Weapons are merged before the type is looked at, so they arrive for unknown types too.
        if (answer->Data && answer->Data->WeaponInfos) MergeWeapons(answer->Data->WeaponInfos);
        Ref<RS::GetAccountResponseData> account = CachedAccount();
        // Leaving here also skips Config::PlayerData, so with no cached account neither copy of
        // the step moves.
        if (!account || !account->AccountInfo) return;
        if (type == 1) {
          account->AccountInfo->ChestTutStep = step;
        } else if (type == 0) {
          account->AccountInfo->TutStep = step;
          if (Config::PlayerData) Config::PlayerData->TutStep = step;
        }
      });
}

CodeAnswer C_DataManager::SkipTurretTutorial() {
  return Request(
      {ApplyLock::Store}, [] { return C_ApiManager::SkipTurretTutorial(); },
      [](const auto&) {
        // The two copies of the flag are set independently: a missing account does not keep the
        // local one from changing.
        if (Config::PlayerData) Config::PlayerData->DoneTurretTut = true;
        Ref<RS::GetAccountResponseData> account = CachedAccount();
        if (account && account->AccountInfo) account->AccountInfo->DoneTurretTut = true;
      });
}

// Hands the answer straight back; neither the cached account nor the local step follows it.
RecordAnswer<RS::SkipTutorialResponseData> C_DataManager::PlayTime(int32_t step) {
  return C_ApiManager::PlayTime(step);
}

// A null answer here means that there was no socket to ask.
RecordAnswer<RS::GetVersionResponseData> C_DataManager::GetVersion(Ref<RQ::GetVersionRequestData> arg) {
  return SocketI ? SocketI->GetVersion.Call(arg) : nullptr;
}

CodeAnswer C_DataManager::UpdateRemoveAd() { return SocketI ? SocketI->UpdateRemoveAd.Call() : nullptr; }

// ---- upgrade notification

void C_DataManager::PushToUnlockUpgrade(int32_t id, int32_t minutes, Str message) {
  Korvane::NotificationRequest request;
  // StopPush cancels by this same id, so a caller has to keep it for as long as the notification
  // may need cancelling.
  request.id = id;
  // The factor is a double, so a large minute count does not overflow 32 bits. 90 minutes become
  // 5400 seconds.
  request.delaySeconds = minutes * 60.0;
  request.title = "Weapon upgrade success!";
  request.message = message.ValueOr("");
  request.ticker = "Notification with app icon";
  request.sound = request.vibrate = request.lights = true;
  request.smallIcon = "clock";
  request.smallIconColor[0] = 0.0f;
  request.smallIconColor[1] = 0.5f;
  request.smallIconColor[2] = 0.0f;
  request.smallIconColor[3] = 1.0f;
  request.largeIcon = "app_icon";
  // The request is captured by value because the task may run after this method has returned. The
  // manager is looked up inside the task, on the main thread.
  TimeManager::ExecuteOnMainThread([request] {
    Ref<Korvane::NotificationManager> manager = Korvane::NotificationManager::Instance();
    if (manager && manager->scheduler) manager->scheduler->Schedule(request);
  });
}

void C_DataManager::StopPush(int32_t id) {
  TimeManager::ExecuteOnMainThread([id] {
    Ref<Korvane::NotificationManager> manager = Korvane::NotificationManager::Instance();
    if (manager && manager->scheduler) manager->scheduler->Cancel(id);
  });
}

// The weapon name goes in as given, while the accessory name is a text key that is looked up
// first. The template's {0} is the weapon, {1} the accessory and {2} the level.
Str C_DataManager::GetMessageNtf(Str weaponName, Str accessoryName, int32_t level) {
  const std::string args[3] = {weaponName.ValueOr(""), MetaTexts::GetI2(accessoryName).ValueOr(""),
                               std::to_string(level)};
  return Format(MetaTexts::GetI2("ntf_upgrade_weapon"), args);
}

// ---- account questions

Ref<CM::TurretInfo> C_DataManager::GetEquippedTurretInfo() {
  std::lock_guard lock(StoreLock());
  Ref<RS::GetAccountResponseData> account = CachedAccount();
  if (!account || !account->TurretInfos) return nullptr;
  // The first equipped turret in list order is the answer.
  for (const auto& t : *account->TurretInfos)
    if (t && t->TurretState == CE::TurretState::Equipped) return t;
  return nullptr;
}

Ref<CM::TurretInfo> C_DataManager::GetTurretInfoById(int32_t turretId) {
  // Ids of zero or below are answered before the lock is taken.
  if (turretId <= 0) return nullptr;
  std::lock_guard lock(StoreLock());
  Ref<RS::GetAccountResponseData> account = CachedAccount();
  if (!account || !account->TurretInfos) return nullptr;
  for (const auto& t : *account->TurretInfos)
    if (t && t->TurretID == turretId) return t;
  return nullptr;
}

bool C_DataManager::CheckPurchase(int32_t cash) {
  // A price of zero or less is refused however much cash there is. With 100 cash, a price of 100
  // passes and 101 does not.
  if (cash <= 0) return false;
  std::lock_guard lock(StoreLock());
  Ref<RS::GetAccountResponseData> account = CachedAccount();
  return account && account->AccountInfo && account->AccountInfo->Cash >= cash;
}

// Returns null when the account already owns the avatar or weapon offered, and otherwise the
// reward itself. Other reward types pass through unchanged.
Ref<CM::RewardItem> C_DataManager::GetItemReward(Ref<CM::RewardItem> old, Ref<CM::RewardItem>) {
  std::lock_guard lock(StoreLock());
  Ref<RS::GetAccountResponseData> account = CachedAccount();
  if (!account || !account->WeaponInfos || !old) return old;
  if (old->RewardType == CE::RewardType::Avatar && account->AccountInfo && account->AccountInfo->AvatarAndBorder) {
    const auto& owned = *account->AccountInfo->AvatarAndBorder;
    if (std::find(owned.begin(), owned.end(), old->ItemId) != owned.end()) return nullptr;
  }
  if (old->RewardType == CE::RewardType::Weapon && Owns(account->WeaponInfos, &CM::WeaponInfo::WeaponID, old->ItemId))
    return nullptr;
  return old;
}

List<int32_t> C_DataManager::GetWeaponIds() {
  // Held for the whole walk, since MergeWeapons can append to this list and an append may move its
  // elements.
  std::lock_guard lock(StoreLock());
  // The caller gets a new list, empty rather than null when there is no account.
  auto ids = NewList<int32_t>();
  Ref<RS::GetAccountResponseData> account = CachedAccount();
  if (account && account->WeaponInfos)
    for (const auto& w : *account->WeaponInfos)
      if (w) ids->push_back(w->WeaponID);
  return ids;
}

bool C_DataManager::CheckExistWeapon(int32_t weaponId) {
  std::lock_guard lock(StoreLock());
  Ref<RS::GetAccountResponseData> account = CachedAccount();
  return account && Owns(account->WeaponInfos, &CM::WeaponInfo::WeaponID, weaponId);
}

// Despite its name, the argument is compared with ArmorID.
bool C_DataManager::CheckExistArmor(int32_t weaponId) {
  std::lock_guard lock(StoreLock());
  Ref<RS::GetAccountResponseData> account = CachedAccount();
  return account && Owns(account->ArmorInfos, &CM::ArmorInfo::ArmorID, weaponId);
}

// The argument is compared with TurretID here.
bool C_DataManager::CheckExistTurret(int32_t weaponId) {
  std::lock_guard lock(StoreLock());
  Ref<RS::GetAccountResponseData> account = CachedAccount();
  return account && Owns(account->TurretInfos, &CM::TurretInfo::TurretID, weaponId);
}
