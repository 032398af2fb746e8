/*
 * Plans the bonus planes of a round and runs the effect a shot-down one brings. OnNewRound turns
 * the kill goal into a number of planes, the number into times and each time into a delayed
 * SpawmAirCraft, which spawns a plane or queues itself again. OnMainEFXShow counts a kill and
 * shows the main icon; OnShowEffect starts the effect's icon and tint, whose end comes through
 * OnEFfectDone. OnEnable has to choose the mode's settings before Start subscribes to the rounds,
 * since the planning reads them.
 */
#include "enemies/air/AircraftBulletEffectManager.h"

#include <algorithm>
#include <cmath>

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/BotNetwork.h"
#include "battle/flow/GameClient.h"
#include "battle/flow/UIBattleMedalManager.h"
#include "battle/hud/IconBulletEffect.h"
#include "config/gen/api.h"
#include "config/gen/battle_maps.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "services/api/C_ApiManager.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

namespace {
constexpr float kMainIconSeconds = 3;
constexpr float kRetrySeconds = 1;

// A value of 0 wraps to the largest size_t, so it fails the bounds check in OnMainEFXShow and
// matches no icon in OnShowEffect.
size_t IndexOf(BulletEffect effect) { return static_cast<size_t>(static_cast<int32_t>(effect) - 1); }

Ref<Korvane::ConfigData::Models::FightLevelConfig> FightLevel() {
  Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance();
  return client ? client->myFightConfig : nullptr;
}
}  // namespace

// ---- the tints

Ref<GameObject> AllSceneSet::SetColor(BulletEffect bulletEffect) {
  // The first matching record ends the search even when its color is empty; no later record is
  // tried.
  for (const ColorByBulletEffect& record : ColorByEffect) {
    if (record.bulletEffect != bulletEffect) continue;
    if (record.color) record.color->SetActive(true);
    return record.color;
  }
  return nullptr;
}

// ---- set-up

void AircraftBulletEffectManager::OnEnable() {
  CurrentEffect = BulletEffect::None;
  instance_ = GetComponent<AircraftBulletEffectManager>();
  Install();
  const bool rank = Config::PlayerData && Config::PlayerData->IsShoreHoldRankMode();
  SpawnRangeByBotKill = rank ? SpawnRangeByBotKillRank : SpawnRangeByBotKillCamp;
  TimeSpawnRange = rank ? TimeSpawnRangeRank : TimeSpawnRangeCamp;
  minSpawmDelayTime = rank ? minSpawmDelayTimeRank : minSpawmDelayTimeCamp;
  if (!EffectsAllowed()) SetHudVisible(false);
}

void AircraftBulletEffectManager::Start() { ListenRounds(true); }

void AircraftBulletEffectManager::OnDisable() {
  ListenRounds(false);
  CancelSpawnProcess();
  CancelInvoke();
  // The effect goes with its manager.
  for (const Ref<IconBulletEffect>& icon : bulletEffectIcon)
    if (icon) icon->BaseState();
  CurrentEffect = BulletEffect::None;
  Uninstall();
  // Cleared only while it still names this manager; another one enabled in the meantime keeps its
  // place.
  if (instance_.Get() == this) instance_ = nullptr;
}

// rounds_ doubles as the subscribed flag: a second call with true does nothing, and the listener
// is removed from the same BotManager that received it.
void AircraftBulletEffectManager::ListenRounds(bool on) {
  if (on) {
    if (rounds_ || !(rounds_ = BotManager::Instance())) return;
    rounds_->SocketO_NewRound.AddListener(Bind<&AircraftBulletEffectManager::OnNewRound>(this));
  } else if (rounds_) {
    rounds_->SocketO_NewRound.RemoveListener(Bind<&AircraftBulletEffectManager::OnNewRound>(this));
    rounds_ = nullptr;
  }
}

bool AircraftBulletEffectManager::EffectsAllowed() {
  if (Config::PlayerData && Config::PlayerData->IsTutorialMode()) return false;
  Ref<Korvane::ConfigData::Models::FightLevelConfig> level = FightLevel();
  return level && !level->DenySkillBullet;
}

void AircraftBulletEffectManager::SetHudVisible(bool on) {
  if (canvasGroup) canvasGroup->SetAlpha(on ? 1.0f : 0.0f);
}

bool AircraftBulletEffectManager::CallOperation(std::string_view name, const OperationArg& arg) {
  static const OperationTable<AircraftBulletEffectManager> table{
      {"SpawmAirCraft", &AircraftBulletEffectManager::SpawmAirCraft}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}

// ---- the schedule

int AircraftBulletEffectManager::DrawPlaneCount(int sum, IntPair divisors) {
  // Keeps the whole-number divisions below from dividing by zero. A goal of 24 with divisors 4 and
  // 12 gives the bounds 6 and 2.
  if (divisors.x <= 0 || divisors.y <= 0) return 0;
  return BattleRandom::Source().Range(sum / divisors.x, sum / divisors.y);
}

// With 4 planes, a window of 20 to 180 and minDelay 5 the step is 40: the first comes at 20, the
// second between 25 and 65, the fourth at 155 at the latest. With 8 planes the step is 20 and the
// longest gaps would reach 195, so the plan can hold fewer times than count.
std::vector<float> AircraftBulletEffectManager::PlanSpawnTimes(int count, Vector2 window, float minDelay) {
  std::vector<float> times;
  if (count < 1) return times;
  const float step = std::abs(window.y - window.x) / static_cast<float>(count);
  const float last = std::max(window.x, window.y);
  float t = window.x;
  times.push_back(t);
  for (int i = 1; i < count; ++i) {
    t = BattleRandom::Source().Range(t + minDelay, t + minDelay + step);
    if (t > last) break;
    times.push_back(t);
  }
  return times;
}

void AircraftBulletEffectManager::OnNewRound(int roundIndex) {
  // Planes still waiting from the last round, including one that retries because another is
  // flying, are dropped before the new plan is made.
  CancelSpawnProcess();
  CancelInvoke();
  if (!EffectsAllowed()) {
    SetHudVisible(false);
    return;
  }
  SetHudVisible(true);
  Ref<Korvane::ConfigData::Models::FightLevelConfig> level = FightLevel();
  const auto& rounds = level->FightRounds;
  if (!rounds || roundIndex < 0 || static_cast<size_t>(roundIndex) >= rounds->size() || !(*rounds)[roundIndex]) {
    Debug::LogError("bonus planes: round " + std::to_string(roundIndex) + " is not a round of the fight level");
    return;
  }
  if (SpawnRangeByBotKill.x <= 0 || SpawnRangeByBotKill.y <= 0) {
    Debug::LogError("bonus planes: the kill-goal divisors must be positive");
    return;
  }
  int sum = 0;
  if (const auto& goal = (*rounds)[roundIndex]->BotKilled)
    for (const auto& [kind, count] : *goal) sum += count;
  const int count = DrawPlaneCount(sum, SpawnRangeByBotKill);
  for (float t : PlanSpawnTimes(count, TimeSpawnRange, minSpawmDelayTime)) Invoke("SpawmAirCraft", t);
}

void AircraftBulletEffectManager::CancelSpawnProcess() {
  for (const Coroutine& task : SpawnProcess) StopCoroutine(task);
  SpawnProcess.clear();
  Tween::Kill(GetGameObject());
}

void AircraftBulletEffectManager::SpawmAirCraft() {
  Ref<BotManager> manager = BotManager::Instance();
  if (!manager) return;
  for (const Ref<BotNetwork>& bot : manager->Bots) {
    if (!bot || bot->Dead || !bot->GetGameObject()->ActiveInHierarchy()) continue;
    Ref<Korvane::ConfigData::Models::EnemyStats> kind = bot->Kind();
    if (kind && kind->Id == aircraftID) {
      // One bonus plane at a time: this one comes as soon as the sky is free.
      Invoke("SpawmAirCraft", kRetrySeconds);
      return;
    }
  }
  // A failed spawn is not counted, because show goes into the final report.
  if (TUtilities::SpawmBotByID(aircraftID)) ++show;
}

// ---- the effect

void AircraftBulletEffectManager::OnMainEFXShow(BulletEffect bulletEffect) {
  CurrentEffect = bulletEffect;
  const size_t i = IndexOf(bulletEffect);
  if (i < bulletEffectIconMain.size() && bulletEffectIconMain[i]) {
    // Shown afresh, so that its animation starts again.
    bulletEffectIconMain[i]->SetActive(false);
    bulletEffectIconMain[i]->SetActive(true);
    // A timer left from an earlier kill would cut this icon short: 2 seconds after that kill, only
    // 1 of the 3 seconds would remain.
    if (mainIconsTask_) StopCoroutine(mainIconsTask_);
    mainIconsTask_ = StartCoroutine(HideMainIconsAfter(kMainIconSeconds));
  }
  // Stands outside the icon check, so a kill counts even when its effect has no icon.
  ++kill;
}

Routine AircraftBulletEffectManager::HideMainIconsAfter(float seconds) {
  co_await WaitForSeconds(seconds);
  for (const Ref<GameObject>& icon : bulletEffectIconMain)
    if (icon) icon->SetActive(false);
}

void AircraftBulletEffectManager::OnShowEffect(BulletEffect bulletEffect) {
  CurrentEffect = bulletEffect;
  OnEffect.Publish(true);
  // The fallback timer of the effect being replaced would otherwise end the new one early.
  if (effectEndTask_) StopCoroutine(effectEndTask_);
  effectEndTask_ = Coroutine();
  const size_t running = IndexOf(bulletEffect);
  bool iconRuns = false;
  for (size_t i = 0; i < bulletEffectIcon.size(); ++i) {
    const Ref<IconBulletEffect>& icon = bulletEffectIcon[i];
    if (i == running) {
      if (icon) {
        icon->OnGetEffectBullet(effectTime, Delegate<void()>(Bind<&AircraftBulletEffectManager::OnEFfectDone>(this)));
        iconRuns = true;
      }
      if (AllScene) {
        // Renewing the running effect returns the object currentColor already holds; the
        // comparison below keeps it from being switched off again.
        Ref<GameObject> tint = AllScene->SetColor(bulletEffect);
        // The tint of an effect this one replaces goes.
        if (currentColor && currentColor != tint) currentColor->SetActive(false);
        currentColor = tint;
      }
    } else if (icon) {
      icon->BaseState();
    }
  }
  // Without its icon the effect still lasts only its time.
  if (!iconRuns) effectEndTask_ = StartCoroutine(EndEffectAfter(effectTime));
}

Routine AircraftBulletEffectManager::EndEffectAfter(float seconds) {
  co_await WaitForSeconds(seconds);
  effectEndTask_ = Coroutine();
  OnEFfectDone();
}

void AircraftBulletEffectManager::OnEFfectDone() {
  OnEffect.Publish(false);
  if (currentColor) currentColor->SetActive(false);
  CurrentEffect = BulletEffect::None;
}

// With all three weights at 1, a draw of 0.5 gives Break, 1.5 Electric and 2.5 Fire; exactly 1 is
// still Break and exactly 2 already Fire. BulletFireRate is not read here: it counts only through
// the upper end of the caller's draw.
BulletEffect AircraftBulletEffectManager::EffectOfDraw(float r) const {
  if (r <= BulletBreakRate) return BulletEffect::Break;
  if (r < BulletBreakRate + BulletElectricRate) return BulletEffect::Electric;
  return BulletEffect::Fire;
}

// ---- the report

Future<bool> AircraftBulletEffectManager::UpdateSkyrook() {
  int32_t star = 0;
  // Failing to read the stars must not stop the report, which then goes out with 0 stars.
  try {
    if (Ref<UIBattleMedalManager> medals = UIBattleMedalManager::Instance()) star = medals->GetStar().first;
  } catch (const std::exception& e) {
    Debug::LogError(std::string("bonus planes: no stars for the report: ") + e.what());
    star = 0;
  }
  // The worker gets copies of the counters, so it does not touch this component, which belongs to
  // the main loop.
  const int32_t shown = show, killed = kill;
  return Workers::Run([shown, killed, star] { return C_ApiManager::Skyrook(shown, killed, star); });
}
