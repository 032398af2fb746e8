#include "battle/flow/UIBattleMedalManager.h"

#include <algorithm>
#include <cmath>

#include "battle/flow/FlowSeams.h"
#include "battle/flow/GameClient.h"
#include "config/gen/Records.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"

namespace M = Korvane::ConfigData::Models;
namespace E = Korvane::ConfigData::Enums;

namespace {

Ref<ExtendedPlayerData> Player() { return Config::PlayerData; }
bool IsMode(E::ModeType mode) {
  Ref<ExtendedPlayerData> p = Player();
  return p && p->ModeType == mode;
}
bool Tutorial() { return IsMode(E::ModeType::Tutorial); }
bool Rank() { return IsMode(E::ModeType::RankShoreHoldSolo); }
int32_t Trunc(float v) { return TruncToInt32(v); }
// The factor a in rank mode when it is set, b otherwise.
float RankPick(float a, float b) { return Rank() && a != 0 ? a : b; }
Ref<M::ScaleFactor> Factors() {
  Ref<M::BattleConfig> battle = ConfigDataHelper::GetBattleConfig();
  return battle->PVEConfig->ShoreHoldScaleFactor;
}
// The QuantityMin of the first tutorial battle reward of the type (and item, when given).
int32_t TutorialReward(E::RewardType type, int32_t itemId) {
  try {
    List<Ref<M::RewardItem>> rewards = ConfigDataHelper::GetTutorialBattleReward();
    if (rewards)
      for (const Ref<M::RewardItem>& r : *rewards)
        if (r && r->RewardType == type && (itemId < 0 || r->ItemId == itemId)) return r->QuantityMin;
  } catch (const std::exception&) {
  }
  return 0;
}
Ref<Netwrok::GameClient> Client() { return Netwrok::GameClient::Instance(); }
int32_t TimePlayed() {
  std::shared_ptr<BattleCounts> stats = BattleCounts::Current();
  return stats && stats->Kept() ? stats->GetTimePlayed() : 0;
}
}  // namespace

Ref<UIBattleMedalManager> UIBattleMedalManager::Instance() {
  if (!_instance) _instance = FindObjectOfType<UIBattleMedalManager>();
  return _instance;
}

void UIBattleMedalManager::Awake() { _instance = GetComponent<UIBattleMedalManager>(); }

void UIBattleMedalManager::OnDestroy() {
  if (_instance.Get() == this) _instance = nullptr;
}

void UIBattleMedalManager::OnEnable() {
  myMedals_ = NewList<Ref<D_Medal>>();
  queue_.clear();
  totalBonusCash = totalBonusHealthKit = totalBonusFinder = totalBonusBadage = totalBonusRocket = totalBonusGrenade =
      totalBonusExp = 0;
}

void UIBattleMedalManager::Start() {
  Ref<ExtendedPlayerData> p = Player();
  if (!p) return;
  if (p->IsShoreHoldRankMode()) {
    ShoreHoldId = p->CurrentRankShoreHoldScore * 10 + 9;
    CurrentZDScore = p->CurrentRankShoreHoldScore;
  } else {
    if (Ref<Netwrok::GameClient> client = Client()) ShoreHoldId = client->GetShoreHoldId();
    CurrentZDScore = p->CurrentShoreHoldScore;
  }
  AccountLevel = p->AccountLevel;
}

// ---- medals

void UIBattleMedalManager::ShowMedal(MedalType t, const Str& content, const Ref<Transform>& parent) {
  MedalUIData medal;
  medal.Medal = t;
  medal.SubMessageContent = content;
  medal.Parent = parent;
  ShowMedal(medal);
}

void UIBattleMedalManager::ShowMedal(const MedalUIData& t) {
  // A medal earns its worth when it is handed in: the battle may end while it still waits for its
  // turn in the column, and its cash and experience must be in the result all the same.
  int32_t bonus = 0;
  AddScore(t, bonus);
  queue_.push_back(t);
}

void UIBattleMedalManager::ShowMedal(MedalType t, bool showMedal, float bonusScore, int32_t bonusAppendScore,
                                     int32_t bonusAppendCash, int32_t bonusAppendExp, const Str& content) {
  MedalUIData medal{t, bonusScore, bonusAppendScore, bonusAppendCash, bonusAppendExp, content, "", nullptr};
  if (showMedal) {
    ShowMedal(medal);
    return;
  }
  int32_t bonus = 0;
  AddScore(medal, bonus);
}

Ref<M::D_Medal> UIBattleMedalManager::AddScore(const MedalUIData& medalUIData, int32_t& bonusSc) {
  bonusSc = 0;
  Ref<D_Medal> record;
  for (const Ref<D_Medal>& m : *myMedals_)
    if (m && m->Id == static_cast<uint8_t>(medalUIData.Medal)) {
      record = m;
      break;
    }
  if (record) {
    ++record->Count;
  } else if (Ref<D_Medal> configured = GetMedal(medalUIData.Medal)) {
    // A copy of this battle's own: the tally must not write into the shared configuration.
    record = New<D_Medal>(configured->Id, configured->IconName, configured->BonusBattleScore, configured->BonusCash,
                          configured->BonusGoldDust, configured->BonusEXP, 1);
    myMedals_->push_back(record);
  }
  if (record)
    bonusSc = medalUIData.BonusAppendScore +
              Trunc(medalUIData.BonusMultipleScore * static_cast<float>(record->BonusBattleScore));
  if (medalUIData.BonusAppendCash > 0) {
    totalBonusCash += medalUIData.BonusAppendCash;
    if (Ref<ExtendedPlayerData> p = Player(); p && p->FarmCash) {
      if (p->IsPVEMode())
        p->FarmCash->PVE -= medalUIData.BonusAppendCash;
      else
        p->FarmCash->PVP -= medalUIData.BonusAppendCash;
    }
  }
  if (medalUIData.BonusAppendExp > 0) totalBonusExp += medalUIData.BonusAppendExp;
  return record;
}

Ref<M::D_Medal> UIBattleMedalManager::GetMedal(MedalType t) {
  Ref<M::MedalConfig> config;
  try {
    config = ConfigDataHelper::GetMedalConfig();
  } catch (const std::exception&) {
    return nullptr;
  }
  if (!config || !config->medalConfig) return nullptr;
  for (const Ref<D_Medal>& m : *config->medalConfig)
    if (m && m->Id == static_cast<uint8_t>(t)) return m;
  return nullptr;
}

void UIBattleMedalManager::Update() {
  // One medal starts per step. Headless there are no labels to slide and fade, so a medal's turn
  // only takes it off the queue; its worth was added when it was handed in.
  if (IsPlay || queue_.empty()) return;
  float now = Time::TimeSinceStart();
  if (now <= lastTimeQueue_ + queueStep) return;
  Show(queue_.front());
  queue_.pop_front();
  lastTimeQueue_ = now;
}

void UIBattleMedalManager::Show(const MedalUIData&) {}

void UIBattleMedalManager::UpdateRankBattleScore(int32_t value) {
  RankBattleScore += value;
  SocketO_UpdateLeaderboard.Publish();
}

void UIBattleMedalManager::SetShoreHoldId(int32_t shoreholdId, int32_t currentZDScore) {
  ShoreHoldId = shoreholdId * 10 + 9;
  CurrentZDScore = currentZDScore;
}

// ---- end-of-battle figures

int32_t UIBattleMedalManager::GetBattleScore() const {
  Ref<ExtendedPlayerData> p = Player();
  float w = p && p->PvEWin ? 1.0f : 0.0f;
  float W = w + (2 * w / 10 + 1);
  int32_t b0 = Trunc(W * static_cast<float>(BattleScore) * static_cast<float>(ShoreHoldId + 1));
  try {
    Ref<M::ScaleFactor> f = Factors();
    float k = RankPick(f->HeSoQDRank, f->HeSoQD);
    return k != 0 ? Trunc(k * static_cast<float>(b0)) : b0;
  } catch (const std::exception&) {
    return b0;
  }
}

int32_t UIBattleMedalManager::GetCashKill() const {
  if (Tutorial()) return TutorialReward(E::RewardType::Currency, 2);
  if (!Rank()) return 0;
  int32_t b = GetBattleScore();
  Ref<M::ScaleFactor> f = Factors();
  float k = RankPick(f->HeSoCashBonusRank, f->HeSoCashBonus);
  return k != 0 ? Trunc(k * static_cast<float>(b)) : b;
}

int32_t UIBattleMedalManager::GetCashLevel() const {
  if (!Rank() || Tutorial()) return 0;
  int32_t b = GetBattleScore();
  int32_t v = Trunc(static_cast<float>(AccountLevel) / 10.0f * static_cast<float>(b));
  try {
    Ref<M::ScaleFactor> f = Factors();
    return Trunc(RankPick(f->HeSoCashBonusLevelRank, f->HeSoCashBonusLevel) * static_cast<float>(v));
  } catch (const std::exception&) {
    return v;
  }
}

int32_t UIBattleMedalManager::GetSubCash() const {
  if (Tutorial()) return 0;
  int32_t c = GetCashKill();
  Ref<ExtendedPlayerData> p = Player();
  float scale = p ? p->CashKillScale : 1.0f;
  return std::max(0, Trunc(scale * static_cast<float>(c) - static_cast<float>(c)));
}

float UIBattleMedalManager::GetScaleWithStar() {
  if (Tutorial()) return 0;
  if (tempScaleWithStar == -1) {
    Ref<Netwrok::GameClient> client = Client();
    tempScaleWithStar = client ? client->GetScaleWithStar() : 0;
  }
  return tempScaleWithStar;
}

int32_t UIBattleMedalManager::GetWinCash() {
  if (Tutorial()) return 0;
  Ref<Netwrok::GameClient> client = Client();
  float cash = client ? static_cast<float>(client->GetShoreHoldCashRewardByScore()) : 0;
  return Trunc(GetScaleWithStar() * cash);
}

int32_t UIBattleMedalManager::GetCash() {
  if (Tutorial()) return TutorialReward(E::RewardType::Currency, 2);
  if (IsMode(E::ModeType::SoloWithFriend)) return 0;
  int32_t sum = GetCashKill() + GetCashLevel() + GetSubCash() + GetWinCash();
  return Trunc(static_cast<float>(sum));
}

int32_t UIBattleMedalManager::GetEXP() const {
  if (Tutorial()) return TutorialReward(E::RewardType::Exp, -1);
  if (!Rank()) return 0;
  Ref<M::ScaleFactor> f = Factors();
  return Trunc(RankPick(f->HeSoExpRank, f->HeSoExp) * static_cast<float>(GetBattleScore()));
}

int32_t UIBattleMedalManager::GetSubExp() const {
  if (Tutorial()) return 0;
  int32_t e = GetEXP();
  Ref<ExtendedPlayerData> p = Player();
  float scale = p ? p->ExpScale : 1.0f;
  return std::max(0, Trunc(scale * static_cast<float>(e) - static_cast<float>(e)));
}

int32_t UIBattleMedalManager::GetWinExp() {
  if (Tutorial()) return 0;
  Ref<Netwrok::GameClient> client = Client();
  float exp = client ? static_cast<float>(client->GetShoreHoldExpRewardByScore()) : 0;
  return Trunc(GetScaleWithStar() * exp);
}

int32_t UIBattleMedalManager::GetTotalExp() { return GetEXP() + GetSubExp() + GetWinExp() + GetFarmExp(); }

int32_t UIBattleMedalManager::GetRankKill() const {
  if (!Rank()) return 0;
  return Trunc(M::ScaleFactor::ClosestTo(Factors()->HeSoRankStep, CurrentZDScore) *
               static_cast<float>(RankBattleScore));
}

int32_t UIBattleMedalManager::GetRankTimePlay() const {
  if (!Rank()) return 0;
  int32_t t = TimePlayed();
  return Trunc(M::ScaleFactor::ClosestTo(Factors()->HeSoTimeStep, t) * static_cast<float>(t));
}

int32_t UIBattleMedalManager::GetBestTime() const {
  Ref<ExtendedPlayerData> p = Player();
  if (!p || !p->BestTimeEnd) return 0;
  const float* best = p->BestTimeEnd->Find(CurrentZDScore);
  return best && *best >= 0 ? Trunc(*best) : 0;
}

int32_t UIBattleMedalManager::GetRankBestTime() const {
  if (!Rank()) return 0;
  Ref<ExtendedPlayerData> p = Player();
  const float* stored = p && p->BestTimeEnd ? p->BestTimeEnd->Find(CurrentZDScore) : nullptr;
  float best = stored ? *stored : 0;
  int32_t t = TimePlayed();
  return Trunc(std::max(static_cast<float>(t) - best, 0.0f) *
               M::ScaleFactor::ClosestTo(Factors()->HeSoBestTimeStep, t));
}

int32_t UIBattleMedalManager::GetTotalRank() const {
  return GetRankKill() + GetRankTimePlay() + GetRankBestTime() + GetFarmRankPoint();
}

float UIBattleMedalManager::GetScale() const {
  Ref<Netwrok::GameClient> client = Client();
  if (!client || !client->rePlay || !IsMode(E::ModeType::ShoreHold)) return 1;
  Ref<M::BattleConfig> battle = ConfigDataHelper::GetBattleConfig();
  if (!battle || !battle->CampaignRePlayScaleReward) return 1;
  const float* scale = battle->CampaignRePlayScaleReward->Find(CurrentZDScore);
  return scale ? *scale : 1;
}

std::pair<int32_t, List<int32_t>> UIBattleMedalManager::GetStar() const {
  Ref<Netwrok::GameClient> client = Client();
  if (!client) return {0, NewList<int32_t>()};
  return client->GetStar();
}

bool UIBattleMedalManager::IsReceiveBattleChest() const {
  Ref<Netwrok::GameClient> client = Client();
  if (!client || !client->IsReceiveBattleChest()) return false;
  Ref<ExtendedPlayerData> p = Player();
  return client->GetTimeReceiveBattleChest() <= GetRankTimePlay() && (Rank() || (p && p->PvEWin));
}

int32_t UIBattleMedalManager::GetMedal_BonusBattleScore(MedalType t) {
  Ref<D_Medal> m = GetMedal(t);
  return m ? m->BonusBattleScore : 0;
}
