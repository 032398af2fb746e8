/*
 * Turns the kills BotManager reports into medals and feeds them to one display queue. Start loads
 * the settings before it links the listeners, because the point and combo handlers read achiSet
 * without a null check. Link picks a single kill handler from BotManager's flags. That handler
 * collects counts or points in member fields, and a restarted coroutine judges them after a wait
 * and publishes a medal through SocketO_ShowAchievement. The manager listens to that event itself,
 * so those medals end in OnShowAchievemt, which boss and tutorial medals call directly. From there
 * a coroutine per medal waits its turn, records and shows it, then updates the HUD.
 */
#include "battle/hud/AchievementManager.h"

#include <algorithm>

#include "battle/flow/BattleTrace.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/GameClient.h"
#include "battle/result/PlayerStats.h"
#include "config/gen/Records.h"
#include "config/helper/Config.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Graphic.h"
#include "framework/Delegate.h"

using VelmorFW::EventDriven::Bind;
namespace M = Korvane::ConfigData::Models;
namespace E = Korvane::ConfigData::Enums;

namespace {

Ref<ExtendedPlayerData> Player() { return Config::PlayerData; }
float Now() { return Time::RealtimeSinceStartup(); }
// Answers -1 for a medal outside kMedals, so callers test the result before using it as an array
// index.
int IndexOf(E::MedalType m) {
  for (size_t i = 0; i < AchievementManager::kMedals.size(); ++i)
    if (AchievementManager::kMedals[i] == m) return static_cast<int>(i);
  return -1;
}
// The kinds whose kill counts toward the vehicle medals.
bool CountedVehicle(int32_t kind) {
  static constexpr int32_t kinds[] = {4, 5, 8, 9, 11, 14, 15, 16, 18, 21, 23, 29, 32, 33, 34, 37, 38, 39, 41, 42, 43};
  return std::find(std::begin(kinds), std::end(kinds), kind) != std::end(kinds);
}
bool TroopCarrier(int32_t kind) { return kind == 18 || kind == 23 || kind == 39 || kind == 41; }
constexpr int32_t kBoat = 8;
constexpr int32_t kJeep = 39;
constexpr int32_t kStaticObject = 20;

}  // namespace

// Searches the scene while nothing is cached, so a caller that runs before Start still gets the
// manager. If none is found, the next call searches again.
Ref<AchievementManager> AchievementManager::Instance() {
  if (!_instance) _instance = FindObjectOfType<AchievementManager>();
  return _instance;
}

void AchievementManager::OnEnable() { countArchivementTimes = 0; }

void AchievementManager::Start() {
  _instance = GetComponent<AchievementManager>();
  GetAchivementSettingOnConfig();
  Ref<ExtendedPlayerData> p = Player();
  // Settled before Link, since the kill-count handler reads it from the first kill on: it changes
  // which kills count and which thresholds apply.
  isMap1 = p && (p->IsTutorialMode() || p->IsShoreHoldMode()) && p->CurrentShoreHoldScore == 0;
  Link(true);
}

void AchievementManager::OnDestroy() {
  Link(false);
  SocketO_ShowAchievement.RemoveAllListener();
  // Cleared only when it still refers to this object, so destroying an old manager does not drop a
  // newer one that took its place.
  if (_instance.Get() == this) _instance = nullptr;
}

// Adds or removes the listeners once; linked_ turns a repeated call into a no-op, so a kill is not
// counted twice. BotManager has to exist when Start runs, because linked_ is set even if there was
// nothing to subscribe to.
void AchievementManager::Link(bool on) {
  if (on == linked_) return;
  Ref<AchievementManager> self = GetComponent<AchievementManager>();
  Ref<BotManager> bots = BotManager::Instance();
  if (bots) {
    if (on) {
      if (!bots->useNewAchivement) {
        scheme_ = 2;
        bots->SocketO_CheckAchievement2.AddListener(Bind<&AchievementManager::OnCheckAchievement2>(self));
      } else if (bots->useReverse) {
        scheme_ = 3;
        bots->SocketO_CheckAchievement3.AddListener(Bind<&AchievementManager::OnCheckAchievement3>(self));
      } else {
        scheme_ = 4;
        bots->SocketO_CheckAchievement3.AddListener(Bind<&AchievementManager::OnCheckAchievement4>(self));
      }
      bots->SocketO_NewRound.AddListener(Bind<&AchievementManager::OnNewRound>(self));
      bots->SocketO_BossDie.AddListener(Bind<&AchievementManager::OnBossDeath>(self));
      bots->SocketO_ShowMedalPerfect.AddListener(Bind<&AchievementManager::OnShowMedalPerfect>(self));
    } else {
      // Removal covers all three kill handlers instead of asking the flags again, so it does not
      // depend on them still having the values they had when linking.
      bots->SocketO_CheckAchievement2.RemoveListener(Bind<&AchievementManager::OnCheckAchievement2>(self));
      bots->SocketO_CheckAchievement3.RemoveListener(Bind<&AchievementManager::OnCheckAchievement3>(self));
      bots->SocketO_CheckAchievement3.RemoveListener(Bind<&AchievementManager::OnCheckAchievement4>(self));
      bots->SocketO_NewRound.RemoveListener(Bind<&AchievementManager::OnNewRound>(self));
      bots->SocketO_BossDie.RemoveListener(Bind<&AchievementManager::OnBossDeath>(self));
      bots->SocketO_ShowMedalPerfect.RemoveListener(Bind<&AchievementManager::OnShowMedalPerfect>(self));
    }
  }
  if (on)
    SocketO_ShowAchievement.AddListener(Bind<&AchievementManager::OnShowAchievemt>(self));
  else
    SocketO_ShowAchievement.RemoveListener(Bind<&AchievementManager::OnShowAchievemt>(self));
  linked_ = on;
}

// ---- settings

void AchievementManager::GetAchivementSettingOnConfig() {
  Ref<ExtendedPlayerData> p = Player();
  // The local asset is the last resort: the fight's settings win over the map's, and the map's
  // over this one. The conversion accepts null, so achiSet is set whichever branch runs.
  Ref<AchivementSetting> local = p && p->IsShoreHoldRankMode() ? achiRankSet : achiNormalSet;
  Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance();
  if (client && client->myFightConfig && client->myFightConfig->AchivementSetting)
    achiSet = client->myFightConfig->AchivementSetting;
  else if (client && client->myMapConfig && client->myMapConfig->AchivementSetting)
    achiSet = client->myMapConfig->AchivementSetting;
  else
    achiSet = ConvertAchivementSetting(local);
}

// Builds a complete settings object even from a null asset: each medal gets an entry, taken by its
// position in kMedals. Entries are copied, so the asset's own are not shared with the settings in
// use.
Ref<M::AchivementSetting> AchievementManager::ConvertAchivementSetting(const Ref<AchivementSetting>& asset) {
  auto made = New<M::AchivementSetting>();
  made->MaxAchivementPoint = asset ? asset->MaxAchivementPoint : 14;
  made->DelayCheck = asset ? asset->DelayCheck : 0.1f;
  made->ReductionValue = asset ? asset->ReductionValue : 0.75f;
  made->achivementsValue = NewArray<Ref<M::AchivementSettingValue>>();
  for (size_t i = 0; i < kMedals.size(); ++i) {
    Ref<M::AchivementSettingValue> from = asset && asset->achivementsValue && i < asset->achivementsValue->size()
                                              ? (*asset->achivementsValue)[i]
                                              : nullptr;
    made->achivementsValue->push_back(from ? New<M::AchivementSettingValue>(*from)
                                           : New<M::AchivementSettingValue>(kMedals[i], 7, 13.0f, 2.0f));
  }
  return made;
}

// ---- kill-count window

void AchievementManager::OnCheckAchievement2(int32_t botType, int32_t botId, bool deadByExplosion) {
  const float now = Now();
  // The first kill after the window has run out opens a new one. With allowTime1 at 1, a kill at
  // 10.0 opens it, one at 10.9 still counts, and one at 11.0 starts over.
  if (now - startTime1 >= allowTime1) {
    fireSoldierAmount11 = fireSoldierAmount12 = fireSoldierAmountMap1 = fireSoldierAmount2 = fireVehicleAmount2 = 0;
    startTime1 = now;
    ignoreAchievement11 = ignoreAchievement12 = ignoreSoldierAmount2 = ignoreVehicleAmount2 = false;
    // The counters are shared between windows, so an evaluation still waiting would judge the new
    // window's kills too early.
    if (enumerator1_) StopCoroutine(enumerator1_);
    enumerator1_ = StartCoroutine(ShowAchievementAsync1());
  }
  if (botId <= 10) {
    const bool explosive = botId == 3 || deadByExplosion;
    if (explosive && isMap1) fireSoldierAmountMap1 += 1;
    // Explosive kills have a counter of their own, which leads to Great and above, while the next
    // two count soldiers killed in any way. Seven explosive kills reach Great; seven others stop
    // at Welldone.
    if (explosive && !ignoreSoldierAmount2) fireSoldierAmount2 += 1;
    if (!ignoreAchievement11) fireSoldierAmount11 += 1;
    if (!ignoreAchievement12) fireSoldierAmount12 += 1;
    return;
  }
  if (!CountedVehicle(botType)) return;
  // Outside map 1 this kind drops the vehicles counted so far and stops further counting until the
  // next window opens. Soldiers already counted stay and can still earn a medal.
  if (botType == kBoat && !isMap1) {
    fireVehicleAmount2 = 0;
    ignoreAchievement11 = ignoreAchievement12 = ignoreSoldierAmount2 = ignoreVehicleAmount2 = true;
    return;
  }
  if (!ignoreVehicleAmount2) fireVehicleAmount2 += 1;
  // A troop carrier stops the Goodjob count for the rest of the window, and one other than kJeep
  // stops the Welldone count too. The explosive count goes on.
  if (!isMap1 && TroopCarrier(botType)) {
    ignoreAchievement11 = true;
    if (botType != kJeep) ignoreAchievement12 = true;
  }
}

Routine AchievementManager::ShowAchievementAsync1() {
  co_await WaitForSeconds(allowTime1);
  EvaluateWindow();
}

// Tests from the highest medal down, so a window yields one medal at most. With the default
// thresholds, 3 vehicles and 7 explosive soldier kills give Excellent, as either count is enough.
void AchievementManager::EvaluateWindow() {
  const int32_t v = fireVehicleAmount2, s = fireSoldierAmount2;
  MedalType found;
  if (v >= perfect_2_Vehicle || s >= perfect_1_Soldier)
    found = MedalType::Perfect;
  else if (v >= excellent_2_Vehicle || s >= excellent_1_Soldier)
    found = MedalType::Excellent;
  else if (v >= great_2_Vehicle || s >= great_1_Soldier)
    found = MedalType::Great;
  else if (isMap1 ? fireSoldierAmountMap1 >= map1_welldone_1_Soldier : fireSoldierAmount12 >= welldone_1_Soldier)
    found = MedalType::Welldone;
  else if (isMap1 ? fireSoldierAmountMap1 >= map1_goodjob_1_Soldier : fireSoldierAmount11 >= goodjob_1_Soldier)
    found = MedalType::Goodjob;
  else
    return;
  SocketO_ShowAchievement.Publish(found);
}

// ---- point window

void AchievementManager::OnCheckAchievement3(float achivementPoint, int32_t, bool) {
  const float now = Now();
  // Must read lastDeadTime before this kill overwrites it. A kill that closely follows another
  // while lastMedal is set enters at reduced worth: with a ReductionValue of 0.75, 4 points enter
  // as 3.
  const float factor =
      lastDeadTime > now - achiSet->GetTime(MedalType::Goodjob) && lastMedal ? achiSet->ReductionValue : 1;
  lastDeadTime = now;
  ListAchivement.push_back({now, factor * achivementPoint});
  // Each kill restarts the short wait, so a burst is judged once, after its last kill.
  if (check_) StopCoroutine(check_);
  check_ = StartCoroutine(CheckAchivementLater());
}

Routine AchievementManager::CheckAchivementLater() {
  co_await WaitForSeconds(0.1f);
  CheckAchivement();
}

float AchievementManager::CountTotalBotPoint(const std::vector<BotCheckAchivement>& kills) const {
  float total = 0;
  const float cap = static_cast<float>(achiSet->MaxAchivementPoint);
  // Capped at every step: with a cap of 14, three kills of 6 give 6, 12, 14. A medal that asks for
  // more points than the cap cannot be reached.
  for (const BotCheckAchivement& k : kills) total = std::min(total + k.Point, cap);
  return total;
}

bool AchievementManager::CheckAchivementCondition(const std::vector<BotCheckAchivement>& kills, MedalType m) {
  botKillNone = static_cast<int32_t>(kills.size());
  currenttotalPointNone = CountTotalBotPoint(kills);
  return botKillNone >= achiSet->GetBotKill(m) && currenttotalPointNone >= achiSet->GetPoint(m);
}

void AchievementManager::CheckAchivement() {
  const float now = Now();
  const float window = achiSet->GetTime(MedalType::Goodjob);
  // Goodjob's time is the outer window. Kills dropped here are out of reach for the higher medals
  // as well, even if one of those has a longer time.
  std::erase_if(ListAchivement, [&](const BotCheckAchivement& k) { return k.TimeDead < now - window; });
  if (!CheckAchivementCondition(ListAchivement, MedalType::Goodjob)) {
    lastMedal = false;
    return;
  }
  MedalType best = MedalType::Goodjob;
  std::vector<BotCheckAchivement> previous = ListAchivement;
  // Climbs one medal at a time, each step filtering the kills that passed the step before. The
  // first failure ends the climb, so Great cannot be reached without passing Welldone.
  for (MedalType m : {MedalType::Welldone, MedalType::Great, MedalType::Excellent, MedalType::Perfect}) {
    std::vector<BotCheckAchivement> sub;
    for (const BotCheckAchivement& k : previous)
      if (k.TimeDead > now - achiSet->GetTime(m)) sub.push_back(k);
    if (!CheckAchivementCondition(sub, m)) break;
    best = m;
    previous = std::move(sub);
  }
  if (best == MedalType::Perfect) {
    lastMedal = true;
    SocketO_ShowAchievement.Publish(best);
    // Perfect uses its kills up; after a lower medal they stay in the list with reduced points and
    // can help toward another.
    ListAchivement.clear();
    return;
  }
  ReduceAchivementPoint();
  // After Excellent the next kill enters at full worth; after the other medals it is reduced if it
  // comes soon enough.
  lastMedal = best != MedalType::Excellent;
  SocketO_ShowAchievement.Publish(best);
}

void AchievementManager::ReduceAchivementPoint() {
  for (BotCheckAchivement& k : ListAchivement) k.Point *= achiSet->ReductionValue;
}

// ---- combo

void AchievementManager::OnCheckAchievement4(float achivementPoint, int32_t, bool) {
  // Stopping the wait also skips the reset at its end, so the totals grow while kills come less
  // than a second apart. Kills at 0, 0.9 and 1.8 form one combo of three, judged at about 2.8.
  if (combo_) StopCoroutine(combo_);
  combo_ = StartCoroutine(ShowAchivement());
  BotKillPoint += 1;
  AchivementPoint += achivementPoint;
}

Routine AchievementManager::ShowAchivement() {
  co_await WaitForSeconds(1);
  // kMedals runs from Perfect down to Goodjob, so the first medal that passes is the best one, and
  // the break keeps it to one per combo.
  for (MedalType m : kMedals)
    if (BotKillPoint >= achiSet->GetBotKill(m) && AchivementPoint >= achiSet->GetPoint(m)) {
      SocketO_ShowAchievement.Publish(m);
      break;
    }
  BotKillPoint = 0;
  AchivementPoint = 0;
}

// ---- bosses, the tutorial and new rounds

void AchievementManager::OnBossDeath(Ref<EnemyStats> stats) {
  // Boss medals skip SocketO_ShowAchievement and join the queue directly, so other listeners of
  // that event do not hear of them.
  if (!stats || !stats->IsABoss() || stats->Type == kStaticObject) return;
  if (stats->IsSubBoss)
    OnShowAchievemt(MedalType::Great);
  else if (stats->IsBoss)
    OnShowAchievemt(MedalType::Excellent);
  else if (stats->IsSpecialBoss)
    OnShowAchievemt(MedalType::Perfect);
}

void AchievementManager::OnShowMedalPerfect() {
  if (Ref<ExtendedPlayerData> p = Player(); p && p->IsTutorialMode()) OnShowAchievemt(MedalType::Perfect);
}

void AchievementManager::OnNewRound(int32_t) {
  // Clears only the counts. The window's start and its ignore flags stand, so a running window
  // goes on and is judged by the kills made after this point.
  fireSoldierAmount11 = fireSoldierAmount12 = fireSoldierAmountMap1 = fireSoldierAmount2 = fireVehicleAmount2 = 0;
}

// ---- display queue

void AchievementManager::OnShowAchievemt(MedalType m) {
  // The place is the number of medals pending before this one. The first gets 0 and shows at once;
  // a second gets 1 and waits until the first has lowered the count from 2 to 1.
  const int32_t pos = showAchievementAmount;
  showAchievementAmount += 1;
  StartCoroutine(OnShowAchievemtAsync(m, pos));
}

Routine AchievementManager::OnShowAchievemtAsync(MedalType m, int32_t pos) {
  if (showAchievementAmount != 1)
    while (showAchievementAmount != pos) co_await WaitForNextFrame();
  if (BattleTrace::On()) BattleTrace::Emit(BattleTrace::Line("medal").Int("medal", static_cast<int64_t>(m)));
  if (Ref<PlayerStats> stats = Config::PlayerStats) stats->AddAchievement(static_cast<int32_t>(m));
  SocketI_DisableAllMedal.Call();
  SocketI_ShowMedal.Call(m);
  co_await WaitForSeconds(1);
  const int32_t before = showAchievementAmount;
  showAchievementAmount = before - 1;
  // With no other medal pending, this one stays 2.8 seconds longer before the HUD counts it. The
  // count is already 0 by then, so a medal arriving meanwhile starts without waiting.
  if (before == 1) co_await WaitForSeconds(2.8f);
  UpdateHUD(m);
}

void AchievementManager::UpdateHUD(MedalType m) {
  if (int i = IndexOf(m); i >= 0) {
    if (Ref<GameObject> effect = effectObjs[static_cast<size_t>(i)]) {
      // Switching off first restarts an effect that is still active from the previous medal.
      effect->SetActive(false);
      effect->SetActive(true);
    }
    amounts[static_cast<size_t>(i)] += 1;
    if (Ref<Image> image = images[static_cast<size_t>(i)]) image->color = Color::White();
    if (Ref<Text> text = amountTxts[static_cast<size_t>(i)])
      text->SetText(Str(std::to_string(amounts[static_cast<size_t>(i)])));
  }
  CheckAllAchievement();
}

void AchievementManager::CheckAllAchievement() {
  const int32_t c = countArchivementTimes;
  for (int32_t amount : amounts)
    if (amount <= c) return;
  countArchivementTimes = c + 1;
  if (archivementAnimator) archivementAnimator->Play(c == 0 ? "ArchimentFullShow" : "ArchimentFullReshow");
  StartAirPlane();
}

void AchievementManager::StartAirPlane() {
  // Created on first use and kept; later banners replay the same object by switching it off and
  // on.
  if (!AirPlaneFullArchimentObj && AirPlaneFullArchimentSource)
    AirPlaneFullArchimentObj = Instantiate(AirPlaneFullArchimentSource);
  if (AirPlaneFullArchimentObj) {
    AirPlaneFullArchimentObj->SetActive(false);
    AirPlaneFullArchimentObj->SetActive(true);
  }
}

int32_t AchievementManager::Amount(MedalType m) const {
  int i = IndexOf(m);
  return i >= 0 ? amounts[static_cast<size_t>(i)] : 0;
}
