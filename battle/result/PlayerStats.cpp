#include "battle/result/PlayerStats.h"

#include <algorithm>

#include "battle/support/BoosterDropManager.h"

#include "battle/flow/FlowSeams.h"
#include "battle/flow/GameClient.h"
#include "battle/flow/InfoExtensions.h"
#include "battle/flow/UIBattleMedalManager.h"
#include "battle/projectile/LocalRPG.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/io/Workers.h"
#include "engine/loop/Engine.h"
#include "services/RequestResponeHandler.h"
#include "services/ServiceTypes.h"
#include "services/api/C_ApiManager.h"
#include "services/app/KorvaneAnalytics.h"
#include "services/data/C_DataManager.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "ui/texts/InGameContent.h"

namespace M = Korvane::ConfigData::Models;
namespace E = Korvane::ConfigData::Enums;
namespace RQ = Korvane::API::SharedData::Models::RequestData;
namespace RS = Korvane::API::SharedData::Models::ResponseData;
using VelmorFW::EventDriven::Bind;
using RS_Answer = services_detail::RecordAnswer<RS::BattleResultResponseData>;

namespace {
// The battle's statistics as the flow and the player's rig count into them and check stars.
class FlowStatistics : public BattleCounts {
 public:
  bool Kept() override { return static_cast<bool>(Config::PlayerStats); }
  bool Sent() override { return Config::PlayerStats && Config::PlayerStats->haveSend; }
  void Begin() override { PlayerStats::Begin(); }
  void AddKill(const Ref<KillInfo>& info) override { Config::PlayerStats->AddKill(info); }
  int32_t GetTimePlayed() override { return Config::PlayerStats->GetTimePlayed(); }
  bool PassPickupRocket(int32_t value) override { return Config::PlayerStats->PassPickupRocket(value); }
  bool PassFireRocketNormal(int32_t value) override { return Config::PlayerStats->PassFireRocketNormal(value); }
  bool PassFireRocketFollow(int32_t value) override { return Config::PlayerStats->PassFireRocketFollow(value); }
  bool PassUsingSupporter(int32_t key, int32_t value) override {
    return Config::PlayerStats->PassUsingSupporter(key, value);
  }
  bool PassAchievemntStar(int32_t key, int32_t value) override {
    return Config::PlayerStats->PassAchievemntStar(key, value);
  }
  bool PassFullAchievemntStar() override { return Config::PlayerStats->PassFullAchievemntStar(); }
  void SendResult() override {
    if (!Config::PlayerStats) Config::PlayerStats = New<PlayerStats>();
    PlayerStats& stats = *Config::PlayerStats;
    // Once a send has been made the statistics own it: a failed one waits for the player's answer
    // to its retry dialog, not for another send.
    if (stats.haveSend || stats.sendSuccess || stats.sendError) return;
    stats.PlayerDead(PlayerStats::OnSuccessful(), PlayerStats::OnFailed());
  }
  void AddShot(int32_t weaponId, int32_t shot, int32_t shotOnTarget, int32_t damage) override {
    Config::PlayerStats->AddShot(weaponId, shot, shotOnTarget, damage);
  }
  void AddShotTarget(bool isOnTarget) override { Config::PlayerStats->AddShotTarget(isOnTarget); }
  void AddDamage(int32_t effectiveDamage, int32_t outputDamage) override {
    Config::PlayerStats->AddDamage(effectiveDamage, outputDamage);
  }
  void UpdatePickup() override { Config::PlayerStats->UpdatePickup(); }
  void UpdatePickupRocket() override { Config::PlayerStats->UpdatePickupRocket(); }
  void AddSupporter(int32_t usingSupporterType) override { Config::PlayerStats->AddSupporter(usingSupporterType); }
};
// Served from the program's start: a program that keeps battle statistics links this file.
[[maybe_unused]] const bool g_served = (BattleCounts::Install(std::make_shared<FlowStatistics>()), true);

// The supporter type of a star-condition key 42..46, or 0.
int32_t SupporterOfKey(int32_t key) {
  switch (key) {
    case 42:
      return 5;
    case 43:
      return 1;
    case 44:
      return 2;
    case 45:
      return 3;
    case 46:
      return 4;
    default:
      return 0;
  }
}

Map<int32_t, int32_t> Sum(const Map<int32_t, int32_t>& a, const Map<int32_t, int32_t>& b) {
  Map<int32_t, int32_t> out = NewMap<int32_t, int32_t>();
  if (a)
    for (auto e : *a) out->Set(e.Key, e.Value);
  if (b)
    for (auto e : *b) {
      const int32_t* have = out->Find(e.Key);
      out->Set(e.Key, have ? *have + e.Value : e.Value);
    }
  return out;
}

// Adds b's tallies into a. A map that nothing else holds is added to in place, which reads the
// same as the new map of a sum: its keys keep their order and new keys follow.
void AddInto(Map<int32_t, int32_t>& a, const Map<int32_t, int32_t>& b) {
  if (!a || a.UseCount() != 1 || a.Get() == b.Get()) {
    a = Sum(a, b);
    return;
  }
  if (!b) return;
  for (auto e : *b) {
    const int32_t* have = a->Find(e.Key);
    a->Set(e.Key, have ? *have + e.Value : e.Value);
  }
}

Map<int32_t, int32_t> CopyMap(const Map<int32_t, int32_t>& map) {
  if (!map) return nullptr;
  Map<int32_t, int32_t> out = NewMap<int32_t, int32_t>();
  for (auto e : *map) out->Set(e.Key, e.Value);
  return out;
}

// The name of a battle mode as the analytics events spell it.
std::string ModeName(E::ModeType mode) {
  switch (mode) {
    case E::ModeType::DeathMatchPVE:
      return "DeathMatchPVE";
    case E::ModeType::SoloWithFriend:
      return "SoloWithFriend";
    case E::ModeType::ShoreHold:
      return "ShoreHold";
    case E::ModeType::Tutorial:
      return "Tutorial";
    case E::ModeType::RankShoreHoldSolo:
      return "RankShoreHoldSolo";
    case E::ModeType::WeaponShoreHold:
      return "WeaponShoreHold";
    case E::ModeType::BossShoreHold:
      return "BossShoreHold";
    default:
      return std::to_string(static_cast<int32_t>(mode));
  }
}

void Count(Map<int32_t, int32_t>& map, int32_t key) {
  if (!map) map = NewMap<int32_t, int32_t>();
  if (int32_t* have = map->Find(key))
    *have += 1;
  else
    map->Set(key, 1);
}

// The running engine's real time; 0 with none (statistics made outside a battle).
double EngineRealtime() { return Engine::Exists() ? Time::UnscaledTimeAsDouble() : 0; }
}  // namespace

PlayerStats::PlayerStats()
    : OtherInfo(New<M::KillInfo>()), StartTimeUTC(RequestResponeHandler::UtcNow()), startRealtime(EngineRealtime()) {}

void PlayerStats::AddKill(const Ref<KillInfo>& killInfo) {
  if (!killInfo) return;
  for (const Ref<KillInfo>& entry : *KillInfos) {
    if (!entry || entry->WeaponID != killInfo->WeaponID) continue;
    entry->Shot += killInfo->Shot;
    entry->ShotOnTarget += killInfo->ShotOnTarget;
    entry->Kill += killInfo->Kill;
    entry->TotalDamage += killInfo->Damage;
    if (killInfo->KillBotTypeWithWeapon) AddInto(entry->KillBotTypeWithWeapon, killInfo->KillBotTypeWithWeapon);
    if (killInfo->KillBotType) AddInto(entry->KillBotType, killInfo->KillBotType);
    if (killInfo->Damage > entry->Damage) entry->Damage = killInfo->Damage;
    return;
  }
  KillInfos->push_back(killInfo);
}

void PlayerStats::AddShot(int32_t weaponId, int32_t shot, int32_t shotOnTarget, int32_t damage) {
  // Every pellet counts here. Each entry is read through one plain pointer, checked once: each
  // arrow through the reference would check it again, out of line.
  for (const Ref<KillInfo>& held : *KillInfos) {
    KillInfo* entry = held.Get();
    if (!entry || entry->WeaponID != weaponId) continue;
    entry->Shot += shot;
    entry->ShotOnTarget += shotOnTarget;
    entry->TotalDamage += damage;
    // AddKill's sum with empty tallies leaves the entry's tallies as they are, present.
    if (!entry->KillBotTypeWithWeapon) entry->KillBotTypeWithWeapon = NewMap<int32_t, int32_t>();
    if (!entry->KillBotType) entry->KillBotType = NewMap<int32_t, int32_t>();
    if (damage > entry->Damage) entry->Damage = damage;
    return;
  }
  auto info = New<KillInfo>();
  info->WeaponID = weaponId;
  info->Shot = shot;
  info->ShotOnTarget = shotOnTarget;
  info->Kill = 0;
  info->Damage = info->TotalDamage = damage;
  info->KillBotTypeWithWeapon = NewMap<int32_t, int32_t>();
  info->KillBotType = NewMap<int32_t, int32_t>();
  KillInfos->push_back(info);
}

// A copy that shares nothing with the record: the battle goes on counting into the original
// while a worker encodes the copy.
Ref<M::KillInfo> PlayerStats::Detached(const M::KillInfo& info) {
  auto copy = New<M::KillInfo>(info);
  for (Map<int32_t, int32_t> M::KillInfo::*member :
       {&M::KillInfo::KillLevelHeadshot, &M::KillInfo::KillLevelBodyshot, &M::KillInfo::KillLevelWallbuster,
        &M::KillInfo::KillLevelWallBusterWithHeadshot, &M::KillInfo::KillBotTypeWithWeapon, &M::KillInfo::KillBotType,
        &M::KillInfo::KillBotNotCarry, &M::KillInfo::AchievementType, &M::KillInfo::UsingSuppoterType})
    (*copy).*member = CopyMap(info.*member);
  return copy;
}

void PlayerStats::UpdatePickupRocket() {
  ++NumberOfPickupRocket;
  if (Ref<ExtendedPlayerData> player = Config::PlayerData) player->SocketO_PickupRocket.Publish();
}

Ref<PlayerStats> PlayerStats::Begin() {
  Ref<PlayerStats> stats = New<PlayerStats>();
  Config::PlayerStats = stats;
  BattleStatistics::Install(stats.Shared());
  return stats;
}

void PlayerStats::Drop() {
  Config::PlayerStats = nullptr;
  BattleStatistics::Install(nullptr);
}

void PlayerStats::UpdateFireRocket() {
  // A battle without the HUD's rocket-type switch fires homing rockets only.
  Ref<ChangePlayerRocketType> rocketType = ChangePlayerRocketType::Instance();
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  if (!rocketType || rocketType->isFollowRocket) {
    ++FireRocketFollow;
    if (player) player->SocketO_FireRocketFollow.Publish();
  } else {
    ++FireRocketNormal;
    if (player) player->SocketO_FireRocketNormal.Publish();
  }
}

void PlayerStats::AddAchievement(int32_t medalType) {
  Count(OtherInfo->AchievementType, medalType);
  if (Ref<ExtendedPlayerData> player = Config::PlayerData) player->SocketO_AchievementTypeChanged.Publish(medalType);
}

void PlayerStats::AddSupporter(int32_t usingSupporterType) {
  Count(OtherInfo->UsingSuppoterType, usingSupporterType);
  if (Ref<ExtendedPlayerData> player = Config::PlayerData) player->SocketO_UsingSuppoter.Publish(usingSupporterType);
}

bool PlayerStats::PassUsingSupporter(int32_t key, int32_t value) {
  if (value == 0) return false;
  if (!OtherInfo->UsingSuppoterType) OtherInfo->UsingSuppoterType = NewMap<int32_t, int32_t>();
  int32_t type = SupporterOfKey(key);
  if (type == 0) return false;
  const int32_t* count = OtherInfo->UsingSuppoterType->Find(type);
  return count && *count >= value;
}

int32_t PlayerStats::GetNumberUsingSuppoter(int32_t supportType) {
  int32_t type = SupporterOfKey(supportType);
  const Map<int32_t, int32_t>& used = OtherInfo->UsingSuppoterType;
  const int32_t* count = (type == 0 || !used) ? nullptr : used->Find(type);
  return count ? *count : 0;
}

bool PlayerStats::PassAchievemntStar(int32_t key, int32_t value) {
  const Map<int32_t, int32_t>& medals = OtherInfo->AchievementType;
  if (key == 0 || value == 0 || !medals) return false;
  AchievementCount = 0;
  if (key >= 92)
    for (int32_t t = 92; t <= key; ++t)
      if (const int32_t* count = medals->Find(t)) AchievementCount += *count;
  return AchievementCount >= value;
}

bool PlayerStats::PassFullAchievemntStar() const {
  const Map<int32_t, int32_t>& medals = OtherInfo->AchievementType;
  if (!medals) return false;
  for (int32_t t = 92; t <= 96; ++t)
    if (const int32_t* count = medals->Find(t); !count || *count < 1) return false;
  return true;
}

int32_t PlayerStats::GetTimePlayed() {
  if (localTimeEnd != -1) return localTimeEnd;
  int32_t cap = SocketI_GetTimePlayed.Call();
  const double active = EngineRealtime() - startRealtime - static_cast<double>(timeInactive);
  EndTimeUTC = StartTimeUTC.AddSeconds(active > cap ? static_cast<double>(cap) : active);
  // Time away longer than the battle's clock span must not make the time played negative.
  localTimeEnd = std::max(0, TruncToInt32((EndTimeUTC - StartTimeUTC).TotalSeconds()));
  return localTimeEnd;
}

int32_t PlayerStats::GetShoreHoldId(int32_t betIndex, int32_t myLevel, E::ModeType modeType) {
  if (modeType == E::ModeType::BossShoreHold) return betIndex * 1000 + 1000;
  if (modeType == E::ModeType::RankShoreHoldSolo) return betIndex * 100000 + 100000;
  return myLevel + betIndex * 10;
}

void PlayerStats::PlayerDead(OnSuccessful onSuccessful, OnFailed onFailed) {
  if (!haveSend) GetTimePlayed();
  if (haveSend) {
    // A send is in flight or done: this caller hears its outcome.
    waiters_.push_back({std::move(onSuccessful), std::move(onFailed)});
    if (sendSuccess || sendError) {
      std::vector<Waiter> ready = std::move(waiters_);
      waiters_.clear();
      Answer(ready);
    }
    return;
  }
  BattleResult(std::move(onSuccessful), std::move(onFailed));
}

void PlayerStats::Answer(std::vector<Waiter>& waiters) {
  for (Waiter& w : waiters) {
    if (sendSuccess) {
      if (w.onSuccessful) w.onSuccessful(battleResultResponseData);
    } else if (sendError) {
      if (w.onFailed) w.onFailed();
    }
  }
}

void PlayerStats::BattleResult(OnSuccessful onSuccessful, OnFailed onFailed) {
  if (haveSend) return;
  Ref<UIBattleMedalManager> medals = UIBattleMedalManager::Instance();
  if (!medals) {
    // Without the score keeper there are no figures to send: that is a failed send, never a
    // silent nothing, or a caller waiting on it would leave with the result lost.
    Debug::LogError("PlayerStats_BattleResult_error: no battle score keeper");
    sendError = true;
    sendSuccess = false;
    if (onFailed) onFailed();
    ShowRetryDialog();
    return;
  }
  haveSend = true;
  sendSuccess = false;
  sendError = false;
  sendGivenUp = false;
  waiters_.push_back({std::move(onSuccessful), std::move(onFailed)});

  Ref<ExtendedPlayerData> player = Config::PlayerData;
  int32_t score = medals->RankBattleScore;
  float scale = medals->GetScale();
  // The boss-kill totals of the drop manager count with the farmed cash and the experience.
  int32_t farmcash =
      TruncToInt32(scale * static_cast<float>(medals->GetFarmCash() + BoosterDropManager::TotalCashReward()));
  int32_t cash = TruncToInt32(scale * static_cast<float>(medals->GetCash()));
  // Offline a battle earns half its cash; the tutorial's cash is its fixed reward, which the
  // server and the device both pay whole (neither takes it from the request).
  if (ConfigDataHelper::NoInternet() && !(player && player->IsTutorialMode())) cash /= 2;
  int32_t exp = TruncToInt32(scale * static_cast<float>(medals->GetTotalExp() + BoosterDropManager::TotalExpReward()));

  bool isLastManStanding = false;
  if (player && player->IsTutorialMode()) {
    isLastManStanding = player->PvEWin;
    if (!isLastManStanding) {
      // A lost tutorial battle sends nothing.
      sendSuccess = true;
      waiters_.clear();
      return;
    }
    player->TutStep += 1;
    if (ConfigDataHelper::IsMaxTutorialStep()) player->LastStep = true;
  } else if (player && player->IsPVEMode()) {
    isLastManStanding = player->PvEWin;
  } else {
    isLastManStanding = InfoExtensions::GetShooterId() == -21;
  }
  isLastManStanding_ = isLastManStanding;

  // Each request carries the weapons' entries and the battle-wide counters exactly once, as
  // copies: a resend builds a new list, and the kills still counted while the request is on its
  // way change only the live record.
  auto kills = NewList<Ref<KillInfo>>();
  for (const Ref<KillInfo>& k : *KillInfos)
    if (k) kills->push_back(Detached(*k));
  kills->push_back(Detached(*OtherInfo));

  auto request = New<RQ::BattleResultRequestData>();
  request->KillInfos = kills;
  request->StartTimeUTC = StartTimeUTC;
  request->EndTimeUTC = EndTimeUTC;
  request->Rank = 0;
  request->RankPoint = medals->GetFarmRankPoint();
  request->Score = score;
  request->Cash = cash;
  request->Exp = exp;
  request->NumberOfPickup = InfoExtensions::GetShooterId();
  request->IsDie = true;
  request->FarmCashEarnt = farmcash;
  request->IsPVE = true;
  request->IsLastManStanding = isLastManStanding;
  if (player) {
    request->ModeType = player->ModeType;
    request->BetIndex = player->GetCurrentScoreByMode();
    request->GoldRepawn = player->GoldReSpawn;
    request->CashRepawn = player->CashReSpawn;
    request->Tickets = player->GetSpendTicket();
    request->CurrentProgress = player->CurrentShoreHoldProgress;
    if (player->SocketO_GetMaterials.Registered()) request->Materials = player->SocketO_GetMaterials.Call();
  }
  request->AppName = C_ApiManager::ProductName();
  request->ReceiveBattleChest = false;
  reqData = request;
  ++sendCount;

  std::weak_ptr<PlayerStats> weak = weak_from_this();
  Workers::Run([request]() -> RS_Answer {
    // The offline calls still queued go to the server first when they can, so the server sees
    // them before this result; the API client's gate answers the result on the device, queued
    // behind them, while any is owed or without network.
    C_LocalDatabaseManager::SendLocalData2();
    return C_ApiManager::BattleResult(request);
  })
      .Then([weak, request](const RS_Answer& answer) {
        std::shared_ptr<PlayerStats> self = weak.lock();
        if (!self) return;
        if (!answer || !answer->Data)
          self->OnBattleResultError();
        else
          self->OnBattleResultSuccess(answer->Data, request, answer->IsLocal);
      })
      .OnError([weak](std::exception_ptr) {
        if (std::shared_ptr<PlayerStats> self = weak.lock()) self->OnBattleResultError();
      });
}

void PlayerStats::OnBattleResultSuccess(const Ref<Response>& data, const Ref<Request>& sent, bool local) {
  sendSuccess = true;
  sendError = false;
  battleResultResponseData = data;
  battleResultAnsweredLocally = local;
  std::vector<Waiter> ready = std::move(waiters_);
  waiters_.clear();
  Answer(ready);
  ApplyAnswer(data, sent, local);
}

void PlayerStats::ApplyAnswer(const Ref<Response>& data, const Ref<Request>& sent, bool local) {
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  if (!player) return;
  bool soloWin = player->ModeType == E::ModeType::SoloWithFriend && isLastManStanding_;
  C_DataManager::UpdateBattleResult(sent->Exp, sent->FarmCashEarnt, 0, 0, player->HealthKitCount, player->FinderCount,
                                    player->BandageKitCount, data->RankPoint, soloWin ? 1 : 0);
  if (sent->ReceiveBattleChest) chestRewardId = C_DataManager::UpdateBattleChest();
  if (!sent->IsLastManStanding && !player->DoneTurretTut && !defeatCounted_) {
    defeatCounted_ = true;
    C_DataManager::UpdateDefeat(GetShoreHoldId(sent->BetIndex, sent->CurrentProgress, sent->ModeType));
    // The on-device database's battle result keeps no defeat count of its own: a defeat it answered
    // is saved here, or the next start reads the count from before it and the turret tutorial that
    // the count leads to could never come.
    if (local) C_DataManager::UpdateLocalDefeatData();
  }
  C_DataManager::UpdatCashAndGold(data->NewCash, data->NewGold);
  C_DataManager::UpdatEnergy(data->Energy, data->LastTimeGetEnergy);
  C_DataManager::UpdateFamer(player->FarmCash, player->FarmHealthKit, player->FarmFinder, player->FarmBandage,
                             player->FarmRocket, player->FarmGrenade);
  C_DataManager::UpdateTicket(sent->Tickets);
  if (isLastManStanding_ && !player->IsTutorialMode()) C_DataManager::UpdatePiggyBankEvent();
  int32_t timePlayed = TruncToInt32((sent->EndTimeUTC - sent->StartTimeUTC).TotalSeconds());
  player->TimePlayed += timePlayed;
  // A battle uses up one ad-free ending of each kind; none left stays none, as the server keeps it.
  player->FreeEndGameAdRemain = std::max(0, player->FreeEndGameAdRemain - 1);
  player->FreeEndRoundAdRemain = std::max(0, player->FreeEndRoundAdRemain - 1);
  if (!player->LevelNtf) player->LevelNtf = data->LevelNtf;
  if (!player->QuestDone) player->QuestDone = data->QuestNtf;
  switch (player->ModeType) {
    case E::ModeType::ShoreHold:
      if (player->PvEWin) C_DataManager::UpdateShoreHoldScore(player->ShoreHoldScore);
      break;
    case E::ModeType::WeaponShoreHold:
      if (player->PvEWin)
        C_DataManager::UpdateShoreHoldTryWeaponScore(player->CurrentShoreHoldTryWeaponScore);
      else
        player->TryWeaponEventId = -1;
      break;
    case E::ModeType::BossShoreHold:
      if (player->PvEWin) C_DataManager::UpdateShoreHoldBossScore(player->CurrentShoreHoldBossScore);
      break;
    default: {
      if (!player->BestTimeEnd) player->BestTimeEnd = NewMap<int32_t, float>();
      float* best = player->BestTimeEnd->Find(sent->BetIndex);
      if (!best)
        player->BestTimeEnd->Set(sent->BetIndex, static_cast<float>(timePlayed));
      else if (static_cast<float>(timePlayed) > *best)
        *best = static_cast<float>(timePlayed);
      break;
    }
  }
  if (data->RankPoint != 0)
    C_DataManager::UpdateLocalRankInfoData(sent->BetIndex, timePlayed, data->RankPoint,
                                           player->ModeType == E::ModeType::RankShoreHoldSolo);
  if (!local) {
    C_DataManager::UpdateLocalUserData();
    C_DataManager::UpdateLocalEnergyData();
    C_DataManager::UpdateLocalBackpackData();
    C_DataManager::UpdateLocalRankInfoData();
    C_DataManager::UpdateLocalDefeatData();
  }
  try {
    if (Ref<KorvaneAnalytics> analytics = KorvaneAnalytics::Instance) {
      bool win = sent->IsPVE ? sent->Rank < 4 : sent->IsLastManStanding;
      std::string name = ModeName(player->ModeType) + "_" + std::to_string(player->ModeIndex);
      std::string value =
          "level_" + std::to_string(player->AccountLevel) + "_" + (win ? std::string("win") : std::string("lose"));
      analytics->LogEvent("game_end", {{name, value}});
    }
  } catch (const std::exception&) {
  }
}

void PlayerStats::OnBattleResultError() {
  sendError = true;
  haveSend = false;
  sendSuccess = false;
  std::vector<Waiter> ready = std::move(waiters_);
  waiters_.clear();
  Answer(ready);
  Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance();
  if (!client || client->ShowPopupOk.Count() == 0) {
    // The battle was left while this send was on its way: no battle screen can offer it again.
    GiveUpSend();
    return;
  }
  ShowRetryDialog();
}

void PlayerStats::GiveUpSend() {
  if (sendSuccess || !sendError || sendGivenUp) return;
  // The request record is not queued for the server: the server takes a result only as the bytes
  // the device's database queues when it answers one, and a result queued without being in the
  // account would be paid to the account later while the run reports it not accepted.
  sendGivenUp = true;
  C_ApiManager::GiveUpBattleResult();
}

void PlayerStats::ShowRetryDialog() {
  reSendBattleResult -= 1;
  std::shared_ptr<PlayerStats> self = shared_from_this();
  Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance();
  if (!client) return;
  if (reSendBattleResult <= 0)
    client->ShowPopupOkWithAction.Publish(InGameContent::CantReconnect(), Bind<&PlayerStats::QuitApp>(self));
  else
    client->ShowPopupOkWithAction.Publish(InGameContent::Reconnect(), Bind<&PlayerStats::ResendBattleResult>(self));
}

void PlayerStats::ResendBattleResult() { PlayerDead(OnSuccessful(), OnFailed()); }

void PlayerStats::QuitApp() { Application::Quit(1); }
