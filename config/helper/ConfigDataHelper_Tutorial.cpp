// Tutorial queries: the step at which each sub-tutorial starts, its switches and rewards, and
// whether the player's step has reached it.
#include <cstdint>

#include "config/gen/battle_maps.h"
#include "config/gen/battle_tuning.h"
#include "config/gen/economy.h"
#include "config/gen/root.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"

using Korvane::ConfigData::GameConfig;
namespace M = Korvane::ConfigData::Models;

namespace {

Ref<GameConfig> Current() { return ConfigDataHelper::data.Load(); }

// Null when any link is missing, including TutorialConfig itself. Callers keep the result in a
// local and test it once.
Ref<M::TutorialConfig> Tutorial() {
  Ref<GameConfig> d = Current();
  if (!d || !d->BattleConfig) return nullptr;
  return d->BattleConfig->TutorialConfig;
}

// Needs the player record to be loaded; there is no fallback step.
int32_t Step() { return Config::PlayerData->TutStep; }

}  // namespace

// The final step is the TutStep of the default player configuration. Neither the configuration nor
// that section is tested, so both must be loaded.
int32_t ConfigDataHelper::GetMaxStep() { return Current()->PlayerDefaultConfig->TutStep; }

// The step getters give 0 without a tutorial configuration. Comparisons of the form Step() >= id
// then hold for any step from 0 up, so the sub-tutorial counts as reached.
int32_t ConfigDataHelper::GetUpgradeAllStepId() {
  Ref<M::TutorialConfig> t = Tutorial();
  return t ? t->UpgradeAllStepId : 0;
}
int32_t ConfigDataHelper::GetEquipTicketStepId() {
  Ref<M::TutorialConfig> t = Tutorial();
  return t ? t->EquipTicketStepId : 0;
}
int32_t ConfigDataHelper::GetOpenChestStepId() {
  Ref<M::TutorialConfig> t = Tutorial();
  return t ? t->OpenChestStepId : 0;
}
int32_t ConfigDataHelper::GetEquipAccessoryStepId() {
  Ref<M::TutorialConfig> t = Tutorial();
  return t ? t->EquipAccessoryStepId : 0;
}

// Both switches need a loaded configuration with its FeatureConfig; unlike the step getters they
// have no default.
bool ConfigDataHelper::NotUseTutorial() { return Current()->FeatureConfig->NotUseTutorial; }
bool ConfigDataHelper::NotUseChestTutorial() { return Current()->FeatureConfig->NotUseTutorialChest; }

Ref<M::TutorialConfig> ConfigDataHelper::GetTutorialConfig() { return Tutorial(); }

List<Ref<M::RewardItem>> ConfigDataHelper::GetTutorialBattleReward() {
  return Current()->BattleConfig->TutorialConfig->BattleRewards;
}
// The string argument is ignored; every value gives the same rewards.
List<Ref<M::RewardItem>> ConfigDataHelper::GetTutorialBattleRewards(const Str&) { return GetTutorialBattleReward(); }
List<Ref<M::RewardItem>> ConfigDataHelper::GetTutorialMenuReward() {
  return Current()->BattleConfig->TutorialConfig->MenuRewards;
}
List<Ref<M::RewardItem>> ConfigDataHelper::GetTutorialMenuRewards() { return GetTutorialMenuReward(); }

List<Ref<M::RewardItem>> ConfigDataHelper::GetStepTutorialBattleRewards(int32_t step) {
  Ref<M::TutorialConfig> t = Tutorial();
  if (!t || !t->ShoreHoldConfigs || t->ShoreHoldConfigs->empty()) return nullptr;
  // Only the first entry of ShoreHoldConfigs supplies tutorial rewards; later entries are not
  // looked at.
  const Ref<M::ModeShoreHoldConfig>& first = t->ShoreHoldConfigs->front();
  if (!first || !first->FightConfig || !first->FightConfig->FightLevels) return nullptr;
  const auto& levels = *first->FightConfig->FightLevels;
  // The step is an index counted from 0: with three fight levels, 0 to 2 are valid, while -1 and 3
  // give null. The negative test must come before the cast to size_t, which would turn -1 into a
  // huge index.
  if (step < 0 || step >= static_cast<int64_t>(levels.size()) || !levels[static_cast<size_t>(step)]) return nullptr;
  return levels[static_cast<size_t>(step)]->Rewards;
}

int32_t ConfigDataHelper::GetMaxShowTurretTut() {
  Ref<GameConfig> d = Current();
  if (!d || !d->CombatDefenseConfig) return 1000;
  return d->CombatDefenseConfig->MaxDefeat;
}

bool ConfigDataHelper::PassOpenChestId(int32_t itemId) {
  Ref<M::TutorialConfig> t = Tutorial();
  if (!t) return false;
  // An OpenChestId of 0 means that no chest is set, so an itemId of 0 does not match by accident.
  // The switch is read last, and thus only for the matching item.
  return t->OpenChestId != 0 && itemId == t->OpenChestId && !NotUseChestTutorial();
}
bool ConfigDataHelper::PassEquipAccessoryId(int32_t itemId) {
  Ref<M::TutorialConfig> t = Tutorial();
  if (!t) return false;
  return t->EquipAccessoryId != 0 && itemId == t->EquipAccessoryId && !NotUseChestTutorial();
}
bool ConfigDataHelper::PassSelectAccessoryId(int32_t itemId) {
  Ref<M::TutorialConfig> t = Tutorial();
  if (!t) return false;
  return t->OpenChestId != 0 && itemId == t->EquipAccessoryId && !NotUseChestTutorial();
}

bool ConfigDataHelper::PassOpenChestTut() {
  Ref<M::TutorialConfig> t = Tutorial();
  // With no chest configured there is nothing to wait for, so the tutorial counts as passed.
  if (!t || t->OpenChestId == 0) return true;
  // The threshold is one step before the chest step: with OpenChestStepId at 5, step 3 fails and
  // step 4 goes on. The 64-bit form keeps the subtraction from overflowing at the smallest
  // int32_t.
  if (static_cast<int64_t>(Step()) < static_cast<int64_t>(t->OpenChestStepId) - 1) return false;
  return !NotUseChestTutorial();
}

bool ConfigDataHelper::IsMaxTutorialStep() {
  // A tutorial that is switched off counts as finished, and the player record is then not read.
  if (NotUseTutorial()) return true;
  // Reaching the final step is not enough: while LastStep is set, the tutorial still counts as
  // running.
  return Step() >= GetMaxStep() && !Config::PlayerData->LastStep;
}

bool ConfigDataHelper::IsMaxChestTutorialStep() { return true; }

bool ConfigDataHelper::IsMaxUpgradeAllTutorialStep() {
  if (NotUseTutorial()) return true;
  return Step() >= GetUpgradeAllStepId();
}

bool ConfigDataHelper::IsOpenChestTut() {
  if (NotUseTutorial() || NotUseChestTutorial()) return false;
  // The comparison is strict: with the chest step at 5, step 4 gives true and step 5 gives false.
  return Step() < GetOpenChestStepId();
}
