// The battle result offline: experience and cash, respawn costs, rank points, main-mode progress,
// energy, tickets, materials and the battle chest, with the server's rules.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/ConfigDataProtobufSerializer.h"
#include "config/gen/battle_maps.h"
#include "config/gen/server.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Debug.h"
#include "services/SubscriptionBonus.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "services/offline/LocalRollback.h"
#include "services/offline/LocalSaveFiles.h"
#include "services/offline/OfflineCall.h"

using namespace services_detail;
using DB = C_LocalDatabaseManager;
using CE::ModeType;

namespace {

bool IsMainMode(ModeType mode) {
  return mode == ModeType::ShoreHold || mode == ModeType::WeaponShoreHold || mode == ModeType::BossShoreHold;
}
bool UsesTickets(ModeType mode) { return IsMainMode(mode) || mode == ModeType::RankShoreHoldSolo; }

// A single-precision product truncated toward zero, kept inside the 32-bit range.
int64_t Trunc(float value) {
  if (std::isnan(value)) return 0;
  constexpr float kLimit = 2147483647.0f;
  return static_cast<int64_t>(std::clamp(value, -kLimit, kLimit));
}

int32_t Clamp32(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int32_t Levels(const Ref<CM::ModeShoreHoldConfig>& map) {
  if (!map || !map->FightConfig || !map->FightConfig->FightLevels) return 0;
  return static_cast<int32_t>(map->FightConfig->FightLevels->size());
}

Ref<CM::ModeShoreHoldConfig> ByScore(const List<Ref<CM::ModeShoreHoldConfig>>& maps, int32_t score) {
  if (!maps) return nullptr;
  for (const Ref<CM::ModeShoreHoldConfig>& map : *maps)
    if (map && map->FightConfig && map->FightConfig->Score == score) return map;
  return nullptr;
}

// One more stage of the map cleared, and the next map opened once the last stage falls. Returns
// the won stage (counted from 0) when the progress holds it afterwards, else -1.
int32_t UpdateProgress(CM::AccountInfo& info, const RQ::BattleResultRequestData& req) {
  if (!info.Progress) info.Progress = NewMap<int32_t, int32_t>();
  int32_t* stored = info.Progress->Find(req.BetIndex);
  int32_t current = stored ? (req.CurrentProgress == -1 ? *stored : req.CurrentProgress) : 0;
  if (!req.IsLastManStanding) return -1;
  Ref<CM::ModeShoreHoldConfig> map = ConfigDataHelper::GetShoreHoldConfigByScore(req.BetIndex);
  bool known = map && map->FightConfig;
  int32_t levels = Levels(map);
  if (!stored) {
    info.Progress->Add(req.BetIndex, 1);
  } else if (known && current < levels && current >= *stored) {
    *stored += 1;
  }
  int32_t progress = *info.Progress->Find(req.BetIndex);
  if (known && progress >= levels && req.BetIndex >= info.ShoreHoldScore) info.ShoreHoldScore = req.BetIndex + 1;
  return current >= 0 && current < progress ? current : -1;
}

// The campaign stage a won tutorial passed gets the three stars the tutorial's end screen gives:
// a stage counted as passed with none would hold the episode's star count below its total, keep
// the boss's leading-stars rule from ever reaching past it, and be paid as a replay with nothing
// to show for its first win. Stars only grow, as for any stage.
void TutorialStars(const RQ::BattleResultRequestData& req, int32_t stage, uint16_t& changed) {
  auto stars = New<RQ::UpdateLeaderBoardShoreholdRequestData>();
  stars->ShoreHoldId = req.BetIndex * 10 + stage + 1;
  stars->Star = 3;
  stars->StarPos = NewArray<int32_t>({0, 1, 2});
  if (DB::UpdateUserData(stars)) changed |= OfflineFiles::Process;
}

// The map whose energy the battle costs; null when none is configured.
Ref<CM::ModeShoreHoldConfig> EnergyMap(ModeType mode, const Ref<CM::TutorialConfig>& tutorial, int32_t score) {
  if (mode == ModeType::ShoreHold || (mode == ModeType::Tutorial && tutorial && tutorial->ModeType == 6))
    return ByScore(ConfigDataHelper::GetShoreHoldConfig(), score);
  switch (mode) {
    case ModeType::WeaponShoreHold:
      return ConfigDataHelper::GetShoreHoldTryWeaponConfigByScore(score);
    case ModeType::BossShoreHold:
      return ByScore(ConfigDataHelper::GetBossShoreHoldConfig(), score);
    case ModeType::RankShoreHoldSolo:
      return ConfigDataHelper::GetShoreHoldRankConfigByScore(score);
    default:
      return nullptr;
  }
}

std::string AccountTag(const CM::AccountInfo& info) { return ", AccountID: " + info.AccountID.ValueOr(""); }

void TutorialBattle(CM::AccountInfo& info, const RQ::BattleResultRequestData& req, uint16_t& changed) {
  int32_t step = info.TutStep;
  List<Ref<CM::RewardItem>> rewards;
  if (step == 0) {
    rewards = DB::CopyRewards(ConfigDataHelper::GetTutorialBattleRewards(req.AppName));
    step = 1;
  } else if (step >= 2) {
    step += 1;
    rewards = DB::CopyRewards(
        ConfigOrNull([&] { return ConfigDataHelper::GetStepTutorialBattleRewards(req.CurrentProgress); }));
  }
  if (rewards && !rewards->empty()) {
    try {
      changed |= DB::ApplyRewards(rewards);
    } catch (const std::exception& e) {
      Debug::LogError("SendBattleResult_UpdateDBRewardWithAccountAsync_error" + AccountTag(info) + " " + e.what());
    }
  }
  Ref<CM::TutorialConfig> tutorial = ConfigOrNull(&ConfigDataHelper::GetTutorialConfig);
  if (tutorial && tutorial->ShoreHoldConfigs && !tutorial->ShoreHoldConfigs->empty()) {
    int32_t stage = UpdateProgress(info, req);
    if (stage >= 0) TutorialStars(req, stage, changed);
  }
  info.TutStep = step;
}

void RankPoints(CM::AccountInfo& info, const RQ::BattleResultRequestData& req, int32_t seconds, uint16_t& changed) {
  bool rank = req.ModeType == ModeType::RankShoreHoldSolo;
  if (!rank && !(IsMainMode(req.ModeType) && req.RankPoint != 0)) return;
  Ref<CM::ScaleFactor> scale = ConfigOrNull(&ConfigDataHelper::GetShoreHoldScaleFactor);
  if (!scale) return;
  int64_t points = req.RankPoint;
  if (rank) {
    float byScore = CM::ScaleFactor::ClosestTo(scale->HeSoRankStep, req.BetIndex) * static_cast<float>(req.Score);
    float byTime = CM::ScaleFactor::ClosestTo(scale->HeSoTimeStep, seconds) * static_cast<float>(seconds);
    points += Trunc(byScore) + Trunc(byTime);
  }
  int32_t p = Clamp32(points);
  if (!info.Rank) info.Rank = New<CM::Rank>();
  info.Rank->RankPoint = Clamp32(std::max<int64_t>(0, int64_t{info.Rank->RankPoint} + p));
  try {
    Ref<RS::GetShoreholdRankInfoResponseData> record = DB::NeedRankInfo();
    if (!record->Data) record->Data = NewList<Ref<RS::GetShoreholdRankInfoItem>>();
    Ref<RS::GetShoreholdRankInfoItem> entry;
    for (const Ref<RS::GetShoreholdRankInfoItem>& item : *record->Data)
      if (item && item->Score == req.BetIndex) {
        entry = item;
        break;
      }
    if (entry) {
      entry->Point = Clamp32(int64_t{entry->Point} + p);
      if (rank) {
        entry->LastTimePlay = seconds;
        entry->BestTimePlay = std::max(entry->BestTimePlay, seconds);
      }
    } else {
      record->Data->push_back(
          New<RS::GetShoreholdRankInfoItem>(req.BetIndex, p, 0, rank ? seconds : 0, rank ? seconds : 0));
    }
    changed |= OfflineFiles::RankInfo;
  } catch (const std::exception& e) {
    Debug::LogError("SendBattleResult_ShoreholdRankCollection_GetShoreholdRankAsync_error, Score: " +
                    std::to_string(req.BetIndex) + " eror: " + e.what());
  }
}

// A won stage's number in the account's list of them, once, the list kept in order.
void AddWon(List<int32_t>& won, int32_t stage) {
  if (!won) won = NewList<int32_t>();
  if (std::find(won->begin(), won->end(), stage) != won->end()) return;
  won->push_back(stage);
  std::sort(won->begin(), won->end());
}

void OtherBattle(CM::AccountInfo& info, const RQ::BattleResultRequestData& req, int32_t seconds, uint16_t& changed) {
  RankPoints(info, req, seconds, changed);
  // Every price first, then the changes.
  int64_t cashCost =
      req.CashRepawn == 0 ? 0 : int64_t{ConfigDataHelper::GetCashRespawn(false, info.Level)} * req.CashRepawn;
  int64_t goldCost = 0;
  if (req.GoldRepawn != 0)
    goldCost = IsMainMode(req.ModeType) ? int64_t{ConfigDataHelper::GetGoldRespawn(req.GoldRepawn)}
                                        : int64_t{ConfigDataHelper::GetGoldRespawn(false)} * req.GoldRepawn;
  info.Exp = Clamp32(int64_t{info.Exp} + req.Exp);
  int64_t cash = info.Cash + req.Cash - cashCost;
  int64_t gold = info.Gold - goldCost;
  switch (req.ModeType) {
    case ModeType::RankShoreHoldSolo:
      cash += req.FarmCashEarnt;
      break;
    case ModeType::BossShoreHold:
      cash += req.FarmCashEarnt;
      if (req.IsLastManStanding) AddWon(info.BossZDScores, req.BetIndex);
      break;
    case ModeType::WeaponShoreHold:
      // The won trial's mark is the account's, as a boss won is: the device's copy of the account
      // that the game marks meanwhile is not what the next start reads.
      if (req.IsLastManStanding) AddWon(info.WeaponZDScores, req.BetIndex);
      break;
    case ModeType::ShoreHold:
      cash += req.FarmCashEarnt;
      UpdateProgress(info, req);
      break;
    default:
      break;
  }
  info.Cash = std::max<int64_t>(0, cash);
  info.Gold = std::max<int64_t>(0, gold);
}

// The energy left after the battle; -1 when there is no energy record or the step failed.
int32_t Energy(const CM::AccountInfo& info, const RQ::BattleResultRequestData& req,
               const Ref<CM::TutorialConfig>& tutorial, uint16_t& changed) {
  try {
    Ref<RS::GetEnergyResponseData> energy = DB::NeedEnergy();
    if (!energy) return -1;
    Ref<CM::EnergyConfig> config = ConfigOrNull(&ConfigDataHelper::GetEnergyConfig);
    Ref<CM::ModeShoreHoldConfig> map = EnergyMap(req.ModeType, tutorial, req.BetIndex);
    int64_t amount = energy->Amount;
    DateTime last = energy->LastTimeGetEnergy;
    // A stock above the cap (gifts, purchases) is first brought back to it, restarting the refill;
    // the cap counts the player's subscription bonus, as everywhere else.
    const int64_t cap = EnergyCap(config, DB::NeedAccount());
    if (config && amount >= cap) {
      amount = cap;
      last = DateTime::UtcNow();
    }
    if (map) amount -= map->Energy;
    amount = std::max<int64_t>(0, amount);
    // Only a new amount is written; a restarted refill time alone stays in memory.
    if (amount != energy->Amount) changed |= OfflineFiles::Energy;
    energy->Amount = Clamp32(amount);
    energy->LastTimeGetEnergy = last;
    return energy->Amount;
  } catch (const std::exception& e) {
    Debug::LogError("SendBattleResult_GetFeatureConfig_error" + AccountTag(info) + " " + e.what());
    return -1;
  }
}

bool Listed(const List<int32_t>& list, int32_t id) {
  return list && std::find(list->begin(), list->end(), id) != list->end();
}

void Tickets(const CM::AccountInfo& info, const RQ::BattleResultRequestData& req, uint16_t& changed) {
  try {
    // Only a backpack already read is used: no default one is made (and written) for a battle.
    Ref<RS::GetBackpackItemsResponseData> backpack = DB::GetBackpackItemsResponseData;
    if (!backpack || !backpack->TicketInfos) return;
    bool listed = req.Tickets && !req.Tickets->empty();
    std::vector<Ref<CM::TicketInfo>> used;
    for (const Ref<CM::TicketInfo>& ticket : *backpack->TicketInfos) {
      if (!ticket || ticket->Amount < 1) continue;
      if (listed) {
        if (ticket->State == CE::TicketState::Equipped && Listed(req.Tickets, ticket->Id)) used.push_back(ticket);
      } else {
        Ref<CM::Ticket> config = ConfigDataHelper::GetTicketById(ticket->Id);
        if (config && (!config->IsRewardTicket() || config->IsShoreholdTicket())) used.push_back(ticket);
      }
    }
    for (const Ref<CM::TicketInfo>& ticket : used) ticket->Amount -= 1;
    if (!used.empty()) changed |= OfflineFiles::Backpack;
  } catch (const std::exception& e) {
    Debug::LogError("SendBattleResult_Handleticket_error" + AccountTag(info) + " " + e.what());
  }
}

void Materials(const CM::AccountInfo& info, const RQ::BattleResultRequestData& req, uint16_t& changed) {
  if (!req.Materials || req.Materials->empty()) return;
  try {
    const auto& amounts = *req.Materials;
    if (amounts.size() < 4) throw std::invalid_argument("the materials list holds fewer than four amounts");
    DB::NeedBackpack();
    for (int32_t i = 0; i < 4; ++i) {
      int32_t amount = amounts[static_cast<size_t>(i)];
      if (amount <= 0) continue;
      DB::HandleMaterialChange(i + 1, amount);
      changed |= OfflineFiles::Backpack;
    }
  } catch (const std::exception& e) {
    Debug::LogError("SendBattleResult_Handlematerial_error" + AccountTag(info) + " " + e.what());
  }
}

}  // namespace

Ref<RS::BattleResultResponseData> C_LocalDatabaseManager::UpdateUserData(Ref<RQ::BattleResultRequestData> reqData,
                                                                         uint16_t& changedFiles) {
  std::lock_guard lock(StoreLock());
  Ref<RS::GetAccountResponseData> account = NeedAccount();
  if (!reqData || !account || !account->AccountInfo) return nullptr;
  CM::AccountInfo& info = *account->AccountInfo;
  const RQ::BattleResultRequestData& req = *reqData;
  changedFiles |= OfflineFiles::Account;
  int32_t seconds = Clamp32(static_cast<int64_t>((req.EndTimeUTC - req.StartTimeUTC).TotalSeconds()));

  bool tutorialBattle = req.ModeType == ModeType::Tutorial;
  Ref<CM::TutorialConfig> tutorial;
  if (tutorialBattle) {
    TutorialBattle(info, req, changedFiles);
    tutorial = ConfigOrNull(&ConfigDataHelper::GetTutorialConfig);
  } else {
    OtherBattle(info, req, seconds, changedFiles);
  }

  bool levelUp = ConfigDataHelper::CheckLevelUpWithApp(info.Exp, info.Level, req.AppName);

  int32_t energy = -1;
  if (!tutorialBattle || (tutorial && tutorial->ModeType != 0)) {
    energy = Energy(info, req, tutorial, changedFiles);
    if (UsesTickets(req.ModeType)) Tickets(info, req, changedFiles);
  }
  Materials(info, req, changedFiles);
  if (req.ReceiveBattleChest) {
    try {
      if (UpdateBattleChest()) changedFiles |= OfflineFiles::BattleChest;
    } catch (const std::exception& e) {
      Debug::LogError(std::string("SendBattleResult_BattleChestCollection_UpdateBattleChest_error ") + e.what());
    }
  }
  auto data = New<RS::BattleResultResponseData>();
  data->NewCash = info.Cash;
  data->NewGold = info.Gold;
  data->Energy = energy;
  data->LastTimeGetEnergy = DateTime::UtcNow();
  data->LevelNtf = levelUp;
  return data;
}

bool C_LocalDatabaseManager::UpdateBattleChest() {
  std::lock_guard lock(StoreLock());
  if (!ConfigDataHelper::HaveBattleChest()) return false;
  Ref<RS::GetBattleChestResponseData> chests = NeedBattleChest();
  if (!chests) return false;
  // The routine moves on with every battle that wins a chest, whether a slot takes it or not, as
  // the server's does: otherwise the next chest here would differ from the server's after a replay.
  int32_t chest = ConfigDataHelper::GetBattleChestIdByIndex(chests->RewardIndex);
  if (chest == -1) {
    chests->RewardIndex = ConfigDataHelper::GetBattleChestRecycleIndex();
    chest = ConfigDataHelper::GetBattleChestIdByIndex(chests->RewardIndex);
  } else {
    ++chests->RewardIndex;
  }
  Ref<CM::BattleChestInfo>* slots[] = {&chests->Slot1, &chests->Slot2, &chests->Slot3, &chests->Slot4};
  DateTime now = DateTime::UtcNow();
  for (Ref<CM::BattleChestInfo>* slot : slots)
    if (!*slot) *slot = New<CM::BattleChestInfo>(0, 0, now, false);
  if (chest == -1) return false;
  for (Ref<CM::BattleChestInfo>* slot : slots)
    if ((*slot)->Amount == 0) {
      *slot = New<CM::BattleChestInfo>(chest, 1, now, false);
      return true;
    }
  // No free slot: nothing is written; the advanced routine is saved with the next chest.
  return false;
}

DB::RecordAnswer<RS::BattleResultResponseData> C_LocalDatabaseManager::LocalBattleResult(
    Ref<RQ::BattleResultRequestData> reqData) {
  std::lock_guard lock(StoreLock());
  auto answer = RunOffline<Ref<RS::BattleResultResponseData>>("LocalBattleResult", [&](auto& call) {
    if (!reqData) return;
    // The result reaches the server whatever happens here.
    call.QueueBytes(api_detail::kBattleResult2, ConfigDataProtobufSerializer::Serialize(reqData));
    RecordSnapshot account(GetAccountResponseData);
    RecordSnapshot rank(GetShoreholdRankInfoResponseData);
    RecordSnapshot energy(GetEnergyResponseData);
    RecordSnapshot backpack(GetBackpackItemsResponseData);
    RecordSnapshot chests(GetBattleChestResponseData);
    RecordSnapshot process(GetShoreholdProcessResponseData);
    try {
      uint16_t changed = 0;
      Ref<RS::BattleResultResponseData> data = UpdateUserData(reqData, changed);
      call.Changed(changed);
      call.Succeed(data);
    } catch (const std::exception& e) {
      account.Restore();
      rank.Restore();
      energy.Restore();
      backpack.Restore();
      chests.Restore();
      process.Restore();
      Debug::LogError(std::string("LocalBattleResult_error ") + e.what());
      call.RefuseQueued(ReturnCode::InternalServerError);
    }
  });
  if (answer && answer->ReturnCode == ReturnCode::OK) HeldChange::Current().resultSaved = DateTime::UtcNow();
  return answer;
}
