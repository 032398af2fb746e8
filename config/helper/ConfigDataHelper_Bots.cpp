// Enemy statistics: lookups, the per-mode bot-array overlay set by member name, the kill count a
// spawn list implies, and the designers' check of the round kill tables.
#include <cmath>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "base/Numeric.h"
#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"
#include "config/gen/battle_tuning.h"
#include "config/gen/root.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Debug.h"

using Korvane::ConfigData::GameConfig;
namespace M = Korvane::ConfigData::Models;
using Korvane::ConfigData::Enums::ModeType;

namespace {

Ref<GameConfig> Current() { return ConfigDataHelper::data.Load(); }

// ---- the member table of the bot-array overlay ----

// A number that the member's type cannot hold.
class MemberValueError : public ShoreholdError {
 public:
  using ShoreholdError::ShoreholdError;
};

void Assign(int32_t& member, float value, std::string_view name) {
  double r = RoundToEven(static_cast<double>(value));
  if (!std::isfinite(r) || r > 2147483647.0 || r < -2147483648.0)
    throw MemberValueError("Value was either too large or too small for an Int32. (" + std::string(name) + ")");
  member = static_cast<int32_t>(r);
}
void Assign(uint8_t& member, float value, std::string_view name) {
  double r = RoundToEven(static_cast<double>(value));
  if (!std::isfinite(r) || r > 255.0 || r < 0.0)
    throw MemberValueError("Value was either too large or too small for an unsigned byte. (" + std::string(name) + ")");
  member = static_cast<uint8_t>(r);
}
void Assign(float& member, float value, std::string_view) { member = value; }
void Assign(bool& member, float value, std::string_view) { member = value != 0.0f; }
// Texts, records, lists and arrays cannot take a number.
template <class T>
void Assign(T&, float, std::string_view name) {
  throw MemberValueError("Invalid cast from 'Single' to the type of member " + std::string(name) + ".");
}

// Every public member of EnemyStats, by its declared name.
// clang-format off
#define SHOREHOLD_ENEMY_MEMBERS(X)                                                                  \
  X(Id) X(bravery) X(health) X(attackDuration) X(attackDurationChange) X(attackRate)               \
  X(attackRateChange) X(damageMinPercent) X(damageMinPercentChange) X(damageMaxPercent)             \
  X(damageMaxPercentChange) X(findPlayerOnly) X(searchDuration) X(searchDurationChange)             \
  X(searchInterval) X(searchIntervalChange) X(FOVHorizontal) X(FOVHorizontalChange)                 \
  X(FOVHorizontalCounter) X(FOVHorizontalCounterChange) X(attackInaccuracy)                         \
  X(attackInaccuracyChange) X(armorBody) X(armorBodyChange) X(armorHead) X(armorHeadChange)         \
  X(armorAutopodium) X(armorAutopodiumChange) X(damageOnBot) X(damageOnBotChange)                   \
  X(attackOnBotDuration) X(attackOnBotDurationChange) X(attackOnBotRate) X(attackOnBotRateChange)   \
  X(attackOnBotInaccuracy) X(attackOnBotInaccuracyChange) X(Level) X(HPRestoreDelay)                \
  X(HPRestoreTotal) X(HPRestorePerTick) X(HPRestoreInterval) X(AttackHideTime) X(AttackShowTime)    \
  X(InstantKillRateBase) X(InstantKillRateStep) X(Type) X(TimeSpawn) X(RandomRewardType)            \
  X(AmmoAttribute) X(Star) X(Model) X(NotRespawn) X(IsBoss) X(moveSpeed) X(moveSpeedChange)         \
  X(TurretAttribute) X(Weaknesses) X(KillAttribute) X(attackTimeOut) X(attackTimeOutChange)         \
  X(NotHide) X(IsSubBoss) X(distanceFindPoint) X(distanceFindPointChange) X(CashDropRate)           \
  X(CashDrop) X(RewardType) X(TimeReSpawn) X(MoveType) X(IsBigBoss) X(armorEye) X(armorEyeChange)   \
  X(armorHeart) X(armorHeartChange) X(armorBird) X(armorBirdChange) X(IsOccultBoss)                 \
  X(IsAssassinBoss) X(IsSpecialBoss) X(IconType) X(IsUncannyBoss) X(HitRewardType)                  \
  X(CarryAttributes) X(RadiusDamageAreas) X(IsFriend) X(Tip) X(ExpDropRate) X(ExpDrop) X(Point)     \
  X(BotName) X(lowHealthPercent) X(timeToExplosion) X(operatingRadius) X(AttackStartTime)           \
  X(LowSpeed) X(Flame) X(MaxAttack) X(AttackStartTime2) X(dangerHight) X(BazookaScaleDamage)        \
  X(FireStyle) X(spawnConfigIndex) X(TimeSpawnDelay) X(BotAmount) X(Slowmotion) X(BodyScaleDamage)  \
  X(AchivementPoint)
// clang-format on

// Sets the member named exactly `name`; false when EnemyStats has no such member. Throws
// MemberValueError when the member cannot hold the value.
bool SetMember(M::EnemyStats& stats, std::string_view name, float value) {
#define SHOREHOLD_SET_MEMBER(member)   \
  if (name == #member) {               \
    Assign(stats.member, value, name); \
    return true;                       \
  }
  SHOREHOLD_ENEMY_MEMBERS(SHOREHOLD_SET_MEMBER)
#undef SHOREHOLD_SET_MEMBER
  return false;
}

// The bot-array table of the current mode.
List<Ref<M::DictionaryWrapper>> TableOfMode(const M::BotArrayConfig& bots) {
  switch (Config::PlayerData->ModeType) {
    case ModeType::RankShoreHoldSolo:
      return bots.BotLevelRank;
    case ModeType::Tutorial:
      return bots.BotLevelTut;
    case ModeType::WeaponShoreHold:
      return bots.BotLevelWeapon;
    case ModeType::BossShoreHold:
      return bots.BotLevelBoss;
    default:
      return bots.BotLevel;
  }
}

// Entry botId of the current mode's table; null when anything on the way is missing.
Ref<M::DictionaryWrapper> BotArrayEntry(int32_t botId) {
  Ref<GameConfig> d = Current();
  if (!d || !d->BotArrayConfig || !Config::PlayerData) return nullptr;
  List<Ref<M::DictionaryWrapper>> table = TableOfMode(*d->BotArrayConfig);
  if (!table || botId < 0 || botId >= static_cast<int64_t>(table->size())) return nullptr;
  return (*table)[static_cast<size_t>(botId)];
}

bool IsUncountedStatId(int32_t statId) { return statId >= 101 && statId <= 110; }

int32_t Mul(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)); }

// Adds n kills for one spawn entry of statistics id statId.
void AddKills(Map<int32_t, int32_t>& count, int32_t statId, int32_t n) {
  if (IsUncountedStatId(statId)) return;
  Ref<M::EnemyStats> stats = ConfigDataHelper::GetBotStatById(statId);
  if (!stats) return;
  int32_t* slot = count->Find(stats->Type);
  if (slot)
    *slot = static_cast<int32_t>(static_cast<uint32_t>(*slot) + static_cast<uint32_t>(n));
  else
    count->Add(stats->Type, n);
}

void LogCarryError(int32_t i, int32_t n) {
  Debug::LogError("Lỗi bot index " + std::to_string(i) + " CarryAttributes index " + std::to_string(n));
}

// Counts the units carried through `carries` by a unit that is itself carried `factor` times.
void AddCarriedUnits(Map<int32_t, int32_t>& count, const List<Ref<M::CarryAttribute>>& carries, int32_t factor,
                     int32_t i, int32_t n) {
  if (!carries) return;
  for (const Ref<M::CarryAttribute>& d : *carries) {
    if (!d || !d->BotStatConfig) {
      LogCarryError(i, n);
      continue;
    }
    for (const Ref<M::BotSpawnConfig>& g : *d->BotStatConfig) {
      if (!g) {
        LogCarryError(i, n);
        continue;
      }
      AddKills(count, g->StatId, Mul(Mul(g->WeightCount, d->Amount), factor));
    }
  }
}

void CountEntry(Map<int32_t, int32_t>& count, const Ref<M::BotSpawnConfig>& e, int32_t i) {
  const M::BotSpawnConfig& entry = *e;
  AddKills(count, entry.StatId, entry.WeightCount);

  // Units carried through the entry's overlay, two levels deep.
  if (entry.BotExtend && entry.BotExtend->CarryAttributes) {
    int32_t n = 0;
    for (const Ref<M::CarryAttribute>& c : *entry.BotExtend->CarryAttributes) {
      if (!c || !c->BotStatConfig) {
        Debug::LogError("BotId " + std::to_string(entry.StatId) + "  Lỗi bot index " + std::to_string(i) +
                        " CarryAttributes index " + std::to_string(n));
        ++n;
        continue;
      }
      for (const Ref<M::BotSpawnConfig>& f : *c->BotStatConfig) {
        if (!f) {
          LogCarryError(i, n);
          continue;
        }
        int32_t carried = Mul(Mul(f->WeightCount, c->Amount), entry.WeightCount);
        AddKills(count, f->StatId, carried);
        if (f->BotExtend) AddCarriedUnits(count, f->BotExtend->CarryAttributes, carried, i, n);
        Ref<M::EnemyStats> fStats = ConfigDataHelper::GetBotStatById(f->StatId);
        if (fStats) AddCarriedUnits(count, fStats->CarryAttributes, carried, i, n);
      }
      ++n;
    }
  }

  // Units carried by the entry's own statistics record, one level deep. A StatId that names no
  // record fails here, as a missing record on this path is an error of the list.
  Ref<M::EnemyStats> stats = ConfigDataHelper::GetBotStatById(entry.StatId);
  const List<Ref<M::CarryAttribute>>& own = stats->CarryAttributes;
  if (!own) return;
  int32_t n = 0;
  for (const Ref<M::CarryAttribute>& c : *own) {
    if (!c || !c->BotStatConfig) {
      LogCarryError(i, n);
      ++n;
      continue;
    }
    for (const Ref<M::BotSpawnConfig>& f : *c->BotStatConfig) {
      if (!f) {
        LogCarryError(i, n);
        continue;
      }
      AddKills(count, f->StatId, Mul(Mul(f->WeightCount, c->Amount), entry.WeightCount));
    }
    ++n;
  }
}

}  // namespace

Ref<M::EnemyStats> ConfigDataHelper::GetBotStatById(int32_t id) {
  for (const Ref<M::EnemyStats>& s : *Current()->BotStats) {
    if (s->Id == id) return s;
  }
  return nullptr;
}

Ref<M::AIConfig> ConfigDataHelper::GetAIConfigById(int32_t id) {
  for (const Ref<M::AIConfig>& a : *Current()->AIConfigs) {
    if (a->ID == id) return a;
  }
  return nullptr;
}

List<float> ConfigDataHelper::GetBotLevel(int32_t botId, int32_t campaignIndex) {
  Ref<M::DictionaryWrapper> entry = BotArrayEntry(botId);
  if (!entry || !entry->Dictionary) return nullptr;
  const List<float>* values = entry->Dictionary->Find(campaignIndex);
  return values ? *values : nullptr;
}

Str ConfigDataHelper::GetBotModel(int32_t botId, int32_t campaignIndex) {
  Ref<M::DictionaryWrapper> entry = BotArrayEntry(botId);
  if (!entry || !entry->Models) return nullptr;
  const Str* model = entry->Models->Find(campaignIndex);
  return model ? *model : Str();
}

Ref<M::EnemyStats> ConfigDataHelper::GetBotStatFromBotArrayConfig(int32_t botId, int32_t campaignIndex) {
  try {
    List<float> values = GetBotLevel(botId - 1, campaignIndex);
    if (!values || values->empty()) return nullptr;
    List<Str> names = GetDataName(botId - 1);
    if (!names || names->empty()) return nullptr;
    auto stats = New<M::EnemyStats>();
    for (size_t i = 0; i < names->size() && i < values->size(); ++i) {
      const Str& name = (*names)[i];
      if (name.IsNull()) continue;
      float value = (*values)[i];
      SetMember(*stats, name.Value(), value == 0.0f ? -100.0f : value);
    }
    Str model = GetBotModel(botId - 1, campaignIndex);
    if (!model.IsNullOrEmpty()) stats->Model = model;
    return stats;
  } catch (const std::exception& e) {
    Debug::LogError(std::string("GetBotStatFromBotArrayConfig ") + e.what());
    return nullptr;
  }
}

Map<int32_t, int32_t> ConfigDataHelper::BotKilledByBotStatConfig(const List<Ref<M::BotSpawnConfig>>& botStatConfig) {
  auto count = NewMap<int32_t, int32_t>();
  if (!botStatConfig) return count;
  int32_t i = 0;
  for (const Ref<M::BotSpawnConfig>& e : *botStatConfig) {
    try {
      CountEntry(count, e, i);
    } catch (const std::exception& ex) {
      Debug::LogError(std::string("loi gi vay ") + ex.what());
    }
    ++i;
  }
  return count;
}

std::vector<std::string> ConfigDataHelper::CheckEnemyStats(const List<Ref<M::EnemyStats>>& stats) {
  std::vector<std::string> faults;
  if (!stats) return faults;
  for (const Ref<M::EnemyStats>& s : *stats) {
    if (!s) continue;
    const std::string name =
        "EnemyStats " + std::to_string(s->Id) + " (" + (s->Model.IsNullOrEmpty() ? "" : s->Model.Value()) + "): ";
    if (!std::isfinite(s->attackDuration) ||
        (s->attackDuration != 0 && !(s->attackRate > 0 && std::isfinite(s->attackRate))))
      faults.push_back(name + "attackRate " + std::to_string(s->attackRate) +
                       " must be above 0 to divide attackDuration " + std::to_string(s->attackDuration));
    if (s->TurretAttribute &&
        !(s->TurretAttribute->YawTimeToward >= 0 && std::isfinite(s->TurretAttribute->YawTimeToward)))
      faults.push_back(name + "TurretAttribute.YawTimeToward " + std::to_string(s->TurretAttribute->YawTimeToward) +
                       " may not be below 0");
  }
  return faults;
}

void ConfigDataHelper::CheckEnemy(const List<Ref<M::ModeShoreHoldConfig>>& shoreHoldConfigs) {
  if (!shoreHoldConfigs) return;
  int32_t k = 0;
  for (const Ref<M::ModeShoreHoldConfig>& mode : *shoreHoldConfigs) {
    Debug::Log("==================");
    if (mode && mode->FightConfig && mode->FightConfig->FightLevels && !mode->FightConfig->FightLevels->empty()) {
      Debug::Log("START SHORE HOLD " + std::to_string(k));
      int32_t j = 0;
      for (const Ref<M::FightLevelConfig>& level : *mode->FightConfig->FightLevels) CheckEnemy(level, j++, 0);
    }
    ++k;
  }
}

void ConfigDataHelper::CheckEnemy(const Ref<M::FightLevelConfig>& fightLevelConfig, int32_t node, int32_t) {
  if (!fightLevelConfig || !fightLevelConfig->FightRounds || fightLevelConfig->FightRounds->empty()) return;
  Debug::Log(" ====> START NODE " + std::to_string(node));
  int32_t r = 0;
  for (const Ref<M::FightRoundConfig>& round : *fightLevelConfig->FightRounds) {
    Debug::Log(" ====> START ROUND " + std::to_string(r++));
    const Map<int32_t, int32_t>& expected = round->BotKilled;
    Map<int32_t, int32_t> counted = BotKilledByBotStatConfig(round->BotStatConfig);
    for (auto entry : *expected) {
      const std::string t = std::to_string(entry.Key);
      const std::string v = std::to_string(entry.Value);
      const int32_t* got = counted->Find(entry.Key);
      if (!got) {
        Debug::Log("BotKilled -> FAIL NO KEY " + t + ". ==> KHÔNG CÓ KEY TRONG ROUND GD CHECK LẠI");
      } else if (*got == entry.Value) {
        Debug::Log("BotKilled -> PASS key " + t + " value " + v);
      } else {
        Debug::Log("BotKilled -> FAIL key " + t + " value1: " + v + ", value2: " + std::to_string(*got) +
                   (*got > entry.Value ? ". ==> SỐ CẦN GIẾT NHỎ HƠN SỐ CÓ TRONG ROUND"
                                       : ". ==> SỐ CẦN GIẾT LỚN HƠN SỐ CÓ TRONG ROUND"));
      }
    }
  }
}
