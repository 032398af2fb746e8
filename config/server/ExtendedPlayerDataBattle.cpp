// The live player record's mode and map choice, its battle consumables with their server
// reports, and the ticket scales.
#include "config/gen/api.h"
#include "config/gen/battle_maps.h"
#include "config/gen/economy.h"
#include "config/helper/BattleStatistics.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/server/ExtendedPlayerData.h"

namespace Enums = Korvane::ConfigData::Enums;
namespace M = Korvane::ConfigData::Models;
namespace RQ = Korvane::API::SharedData::Models::RequestData;

namespace {

// Returns the loadout's own entry, not a copy, so a change made through it is a change to the
// loadout. The first entry with that id wins, null entries are skipped, and a missing list or an
// unknown id gives null.
Ref<M::WeaponData> LoadoutWeapon(const List<Ref<M::WeaponData>>& loadout, int32_t weaponId) {
  if (!loadout) return nullptr;
  for (const Ref<M::WeaponData>& w : *loadout)
    if (w && w->WeaponId == weaponId) return w;
  return nullptr;
}

// Points straight at the count inside the weapon's ammunition map, so callers can add or subtract
// in place. The result is null when the weapon, its map or the entry for that type is absent. It
// relies on the loadout still holding the weapon, so use it at once and do not keep it.
int32_t* Rounds(const Ref<M::WeaponData>& weapon, int32_t ammoType) {
  return weapon && weapon->AmmoAmount ? weapon->AmmoAmount->Find(ammoType) : nullptr;
}

// The cast truncates toward zero: a rate of 0.125 gives 12, not 13.
int32_t Pct(float rate) { return static_cast<int32_t>(rate * 100.0f); }

}  // namespace

// ---- mode and map selection

bool ExtendedPlayerData::IsDeathMatchPVE() const { return ModeType == Enums::ModeType::DeathMatchPVE; }
// Holds for SoloWithFriend alone; RankShoreHoldSolo does not count as solo here.
bool ExtendedPlayerData::IsSoloMode() const { return ModeType == Enums::ModeType::SoloWithFriend; }
bool ExtendedPlayerData::IsCampaignMode() const { return ModeType == Enums::ModeType::Campaign; }

// All fields are set before ModeChanged goes out, so a listener that reads the record sees the new
// mode. MapName stays as it was.
void ExtendedPlayerData::ChooseMode(ModeTypeEnum modeType, int32_t modeIndex) {
  ModeType = modeType;
  ModeIndex = modeIndex;
  PvPWin = false;
  ModeChanged.Publish();
}

// Both choices are stored before either event is published, so a ModeChanged listener can already
// read the new map. An empty name keeps the earlier map, yet MapChanged is still published.
void ExtendedPlayerData::ChooseModeAndMap(ModeTypeEnum modeType, int32_t modeIndex, const Str& mapName) {
  ModeType = modeType;
  ModeIndex = modeIndex;
  PvPWin = false;
  if (!mapName.IsNullOrEmpty()) MapName = mapName;
  ModeChanged.Publish();
  MapChanged.Publish();
}

// MapChanged is published even for an empty name, which makes such a call a plain refresh for the
// listeners.
void ExtendedPlayerData::SetMapName(const Str& mapName) {
  if (!mapName.IsNullOrEmpty()) MapName = mapName;
  MapChanged.Publish();
}

// Only remembers the choice: ModeType keeps its value until ChoosePVPMode copies this one over.
// With forceUpdate the listeners are told at once, though ModeType itself has not moved.
void ExtendedPlayerData::SetPVPMode(ModeTypeEnum modeType, bool forceUpdate) {
  PvPModeType = modeType;
  if (forceUpdate) ModeChanged.Publish();
}

// Unlike SetMapName, an empty name ends the call with no change and no event. Otherwise the name
// goes both to the remembered PvP map and to the active one.
void ExtendedPlayerData::SetPvpMapName(const Str& mapName) {
  if (mapName.IsNullOrEmpty()) return;
  PvpMapName = mapName;
  MapName = mapName;
  MapChanged.Publish();
}

// Makes the choices kept by SetPVPMode and SetPvpMapName the active ones. No event is published
// and ModeIndex is left alone, so a caller whose listeners must react has to tell them itself.
void ExtendedPlayerData::ChoosePVPMode() {
  PvPWin = false;
  ModeType = PvPModeType;
  MapName = PvpMapName;
}

// Three modes keep a score of their own; every other mode, including those outside Shorehold,
// reads the common CurrentShoreHoldScore.
int32_t ExtendedPlayerData::GetCurrentScoreByMode() const {
  switch (ModeType) {
    case Enums::ModeType::RankShoreHoldSolo:
      return CurrentRankShoreHoldScore;
    case Enums::ModeType::WeaponShoreHold:
      return CurrentShoreHoldTryWeaponScore;
    case Enums::ModeType::BossShoreHold:
      return CurrentShoreHoldBossScore;
    default:
      return CurrentShoreHoldScore;
  }
}

// Returns true when the battle may start. energyRequire is set only on refusal and is 0 otherwise:
// with Energy 4 and a map that asks for 5 the result is false and 5, with Energy 5 it is true and
// 0. Nothing is deducted here.
bool ExtendedPlayerData::CheckEnergy(int32_t& energyRequire) const {
  energyRequire = 0;
  try {
    Ref<M::FeatureConfig> features = ConfigDataHelper::GetFeatureConfig();
    // Unlimited energy, an absent feature configuration or a switched-off feature each end the
    // check before a map is looked up.
    if (IsUnlimitEnery || !features || !features->E_LPopupEnergy) return true;
    Ref<M::ModeShoreHoldConfig> map;
    switch (ModeType) {
      case Enums::ModeType::RankShoreHoldSolo:
        map = ConfigDataHelper::GetShoreHoldRankConfigByScore(CurrentRankShoreHoldScore);
        break;
      case Enums::ModeType::BossShoreHold:
        map = ConfigDataHelper::GetShoreHoldBossConfigByScore(CurrentShoreHoldBossScore);
        break;
      case Enums::ModeType::ShoreHold:
        map = ConfigDataHelper::GetShoreHoldConfigByScore(CurrentShoreHoldScore);
        break;
      default:
        return true;
    }
    // A score for which no map configuration is found counts as free of charge.
    if (!map || Energy >= map->Energy) return true;
    energyRequire = map->Energy;
    return false;
  } catch (const std::exception&) {
    // A configuration that cannot be read never keeps the player from a battle.
    return true;
  }
}

// ---- server reports

Future<std::optional<bool>> ExtendedPlayerData::UseBoosterAsync(Enums::BoosterType booster) {
  // The job takes its own copy of Reports instead of capturing this, so the worker never touches
  // the record, which may be replaced while the job runs. Without Reports the answer is empty,
  // which the caller must tell apart from false.
  return Workers::Run([reports = Reports, booster]() -> std::optional<bool> {
    return reports ? reports->UseBooster(booster) : std::nullopt;
  });
}

Future<void> ExtendedPlayerData::AddBoosterAsync(Ref<RQ::AddBoosterRequestData> reqData) {
  return Workers::Run([reports = Reports, reqData] {
    if (reports) reports->AddBooster(reqData);
  });
}

Future<void> ExtendedPlayerData::AddAmmoAsync(int32_t weaponId, int32_t ammoType, int32_t amount, bool isPve) {
  // All arguments are captured by value, isPve included, so a mode change after the call does not
  // alter the report.
  return Workers::Run([reports = Reports, weaponId, ammoType, amount, isPve] {
    if (reports) reports->AddAmmo(weaponId, ammoType, amount, isPve);
  });
}

Future<void> ExtendedPlayerData::UseAmmoAsync(int32_t weaponId, int32_t ammoType) {
  return Workers::Run([reports = Reports, weaponId, ammoType] {
    if (reports) reports->UseAmmo(weaponId, ammoType);
  });
}

Future<void> ExtendedPlayerData::AddTicketAsync(int32_t ticketId, int32_t amount, bool isPve) {
  return Workers::Run([reports = Reports, ticketId, amount, isPve] {
    if (reports) reports->AddTicket(ticketId, amount, isPve);
  });
}

// ---- uses and pick-ups
// The callbacks run on the main loop and change the current record: a report that finishes after
// its battle (or after an account switch) lands on the record in use then.

bool ExtendedPlayerData::UseBoosterCount(int32_t& count, int32_t amount, Enums::BoosterType booster) {
  // The caller's counter drops at once, without waiting for the server, and the report goes out
  // only if the stock covered the amount: a count of 3 less 1 leaves 2, sends the report and
  // returns true.
  count -= amount;
  if (count < 0) return false;
  // QuestDone can only go from false to true here. An empty answer counts as false, and a later
  // answer cannot clear a quest already marked done.
  UseBoosterAsync(booster).Then([](const std::optional<bool>& questNtf) {
    Ref<ExtendedPlayerData> current = Config::PlayerData;
    if (current && !current->QuestDone) current->QuestDone = questNtf.value_or(false);
  });
  return true;
}

bool ExtendedPlayerData::UseHealthKit(int32_t amount) {
  // In the tutorial the use succeeds with neither the count nor the server touched; AddHealthKit
  // skips its work there in the same way.
  if (IsTutorialMode()) return true;
  return UseBoosterCount(HealthKitCount, amount, Enums::BoosterType::HealthKit);
}
bool ExtendedPlayerData::UseBandageKit(int32_t amount) {
  return UseBoosterCount(BandageKitCount, amount, Enums::BoosterType::Bandage);
}
bool ExtendedPlayerData::UseFinder(int32_t amount) {
  return UseBoosterCount(FinderCount, amount, Enums::BoosterType::Finder);
}
bool ExtendedPlayerData::UsePiercing(int32_t amount) {
  return UseBoosterCount(PiercingCount, amount, Enums::BoosterType::Piercing);
}

// Takes a pointer to member rather than the address of a counter, because the record that receives
// the amount is looked up when the report finishes and may be another object. In contrast to
// UseBoosterCount, the counter moves only after the report. The PvE flag is read from this record
// before the job starts.
void ExtendedPlayerData::AddBoosterCount(int32_t ExtendedPlayerData::*count, int32_t amount, bool isBoss,
                                         Enums::BoosterType booster) {
  AddBoosterAsync(New<RQ::AddBoosterRequestData>(booster, amount, IsPVEMode(), isBoss)).Then([count, amount] {
    if (Ref<ExtendedPlayerData> current = Config::PlayerData) (*current).*count += amount;
  });
}

void ExtendedPlayerData::AddHealthKit(int32_t amount, bool isBoss) {
  if (IsTutorialMode()) return;
  AddBoosterCount(&ExtendedPlayerData::HealthKitCount, amount, isBoss, Enums::BoosterType::HealthKit);
}
void ExtendedPlayerData::AddBandageKit(int32_t amount, bool isBoss) {
  AddBoosterCount(&ExtendedPlayerData::BandageKitCount, amount, isBoss, Enums::BoosterType::Bandage);
}
void ExtendedPlayerData::AddFinder(int32_t amount, bool isBoss) {
  AddBoosterCount(&ExtendedPlayerData::FinderCount, amount, isBoss, Enums::BoosterType::Finder);
}

// Adds rounds with no server report. ammoPickup is one counter for all weapons and types, and it
// rises even if the weapon is not in the loadout; UseAmmo reads it to decide whether a shot is
// reported.
void ExtendedPlayerData::AddAmmoLocal(int32_t weaponId, int32_t ammoType, int32_t amount) {
  ammoPickup += amount;
  if (int32_t* rounds = Rounds(LoadoutWeapon(WeaponDatas, weaponId), ammoType)) *rounds += amount;
}

// Here the report comes first and the rounds follow once it finishes. The weapon is searched again
// in the loadout current by then, and if it is no longer there the local count stays unchanged.
// ammoPickup is not involved.
void ExtendedPlayerData::AddAmmo(int32_t weaponId, int32_t ammoType, int32_t amount) {
  if (IsTutorialMode()) return;
  AddAmmoAsync(weaponId, ammoType, amount, IsPVEMode()).Then([weaponId, ammoType, amount] {
    Ref<ExtendedPlayerData> current = Config::PlayerData;
    if (!current) return;
    if (int32_t* rounds = Rounds(LoadoutWeapon(current->WeaponDatas, weaponId), ammoType)) *rounds += amount;
  });
}

bool ExtendedPlayerData::UseAmmo(int32_t weaponId, int32_t ammoType) {
  if (IsTutorialMode()) return true;
  int32_t* rounds = Rounds(LoadoutWeapon(WeaponDatas, weaponId), ammoType);
  // Refuses before anything is changed, so a failed shot costs no round and sends no report.
  if (!rounds || *rounds < 1) return false;
  *rounds -= 1;
  if (ammoPickup >= 1) ammoPickup -= 1;
  // The test comes after the step down, so a shot is reported when the counter stands at 0 by now.
  // With ammoPickup at 3 the shot leaves 2 and stays local; with it at 0 from the start the shot
  // is reported.
  if (ammoPickup == 0) UseAmmoAsync(weaponId, ammoType);
  // The shot stands whether or not the battle's statistics are there to count it.
  if (std::shared_ptr<BattleStatistics> stats = BattleStatistics::Current()) {
    try {
      stats->UpdateFireRocket();
    } catch (const std::exception&) {
    }
  }
  return true;
}

// Only sends the report; no ticket count on this record changes.
void ExtendedPlayerData::AddTicket(int32_t ticketId, int32_t amount) { AddTicketAsync(ticketId, amount, IsPVEMode()); }

// ---- ticket scales

int32_t ExtendedPlayerData::GetTicketSpawnRate(const Ref<M::BotSpawnConfig>& spawn) const {
  const Ref<M::TicketAttribute>& t = sniperTicketAttribute;
  if (!t) return 0;
  int32_t extra = 0;
  // The extra rate belongs to waves without a main boss. The chain takes the first kind present,
  // so a wave with both a sub boss and a big boss gets the sub boss rate alone.
  if (spawn && spawn->BossCount < 1) {
    if (spawn->SubBossCount >= 1)
      extra = Pct(t->SubSpawnRate);
    else if (spawn->BigBossCount >= 1)
      extra = Pct(t->BigSpawnRate);
    else if (spawn->OccultBossCount >= 1)
      extra = Pct(t->OccultSpawnRate);
    else if (spawn->AssassinBossCount >= 1)
      extra = Pct(t->AssassinSpawnRate);
    else if (spawn->SpecialBossCount >= 1)
      extra = Pct(t->SpecialSpawnRate);
    else if (spawn->UncannyBossCount >= 1)
      extra = Pct(t->UncannySpawnRate);
  }
  // Each rate is truncated before the sum: 0.125 for the kind and 0.125 for all give 12 + 12 = 24,
  // not 25.
  return extra + Pct(t->AllSpawnRate);
}

float ExtendedPlayerData::GetTotalTicketRewardScale(Enums::BossType bossType) const {
  const Ref<M::TicketAttribute>& t = sniperTicketAttribute;
  if (!t) return 1.0f;
  // Both bonuses are added to 1, not multiplied: 0.5 for the boss and 0.25 for all give 1.75. The
  // floor keeps negative bonuses from cutting the reward below its plain value.
  return std::max(BossRewardScale(t, bossType) + 1.0f + t->AllRewardScale, 1.0f);
}
