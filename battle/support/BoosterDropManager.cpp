/*
 * Puts pickups into the battle by three paths: map groups refilled on a cooldown from Update,
 * supply packages released when DropPackage is given their start time, and farmed drops rolled at
 * a position handed in. Awake must run first, since it fetches the prefabs and picks the config
 * tier for the player's level that these paths read. The paths meet in the two DropBonusTemp
 * overloads, one rolling a chance and one placing outright, and both take their objects from
 * ObjectPool. The chances for cash and rockets live in the manager, so misses add up from one drop
 * to the next. Two small bridges, installed at program start, let the rest of the battle reach the
 * manager and do nothing while there is none.
 */
#include "battle/support/BoosterDropManager.h"

#include <algorithm>
#include <cmath>

#include "battle/flow/BattleRandom.h"
#include "battle/flow/BattleTrace.h"
#include "battle/flow/D_PlayerLeaderboard.h"
#include "battle/flow/FlowSeams.h"
#include "battle/flow/InfoExtensions.h"
#include "battle/flow/PlayerManager.h"
#include "battle/flow/UIBattleMedalManager.h"
#include "battle/player/DropPickups.h"
#include "battle/player/PlayerShooter.h"
#include "battle/pool/ObjectPool.h"
#include "config/gen/Records.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "framework/RandomExtensions.h"
#include "framework/SoundManager.h"
#include "framework/VelmorExtensions.h"
#include "services/app/KorvaneAnalytics.h"

namespace M = Korvane::ConfigData::Models;
namespace E = Korvane::ConfigData::Enums;
using VelmorFW::EventDriven::Bind;

namespace {

// The scene's drop manager as the rest of the battle adds to it.
class SceneDrops : public BattleDrops {
 public:
  void RewardHit(const Ref<EnemyStats>& kind, Vector3 position, float damage) override {
    if (Ref<BoosterDropManager> drops = BoosterDropManager::Instance())
      drops->CalculateReawrd(kind->HitRewardType, position, false, damage, kind->GetBossType());
  }
  // The crate is listed with the first supply group, which is how SupportDrops comes to report it.
  // With no manager or no group the crate is simply not tracked.
  void JoinSupplyDrop(const Ref<GameObject>& crate) override {
    Ref<BoosterDropManager> drops = BoosterDropManager::Instance();
    if (!drops || drops->SupportDrops.empty()) return;
    drops->SupportDrops.front().dropInstances.push_back(crate);
  }
  Ref<GameObject> HealthBooster() override {
    Ref<BoosterDropManager> drops = BoosterDropManager::Instance();
    return drops ? drops->HPPrefab : nullptr;
  }
  // A joined booster belongs to the first map group from then on: MapDrops reports it, and that
  // group's next Refresh gives it back to the pool if it is still active.
  void JoinDrops(const Ref<GameObject>& booster) override {
    Ref<BoosterDropManager> drops = BoosterDropManager::Instance();
    if (drops && !drops->Drops.empty()) drops->Drops[0].dropInstances.push_back(booster);
  }
};
// The player's shooter hears what the drop manager hands out without a shot.
class ShooterHearsDrops : public DropPickups {
 public:
  // The manager is returned as a handle for Unlisten, which then leaves exactly the manager that
  // was joined, whatever Instance answers by that time. Each listener added here needs its
  // counterpart there, bound to the same method and shooter.
  Ref<Component> Listen(PlayerShooter& shooter) override {
    Ref<BoosterDropManager> drops = BoosterDropManager::Instance();
    if (!drops) return nullptr;
    drops->AutoPickup.AddListener(Bind<&PlayerShooter::OnAutoPickup>(&shooter));
    drops->PickupTicket.AddListener(Bind<&PlayerShooter::OnPickupTicket>(&shooter));
    drops->PickupBooster.AddListener(Bind<&PlayerShooter::OnPickupBooster>(&shooter));
    drops->PickupAmmo.AddListener(Bind<&PlayerShooter::OnPickupAmmo>(&shooter));
    return drops;
  }
  void Unlisten(PlayerShooter& shooter, const Ref<Component>& manager) override {
    Ref<BoosterDropManager> drops = manager.As<BoosterDropManager>();
    if (!drops) return;
    drops->AutoPickup.RemoveListener(Bind<&PlayerShooter::OnAutoPickup>(&shooter));
    drops->PickupTicket.RemoveListener(Bind<&PlayerShooter::OnPickupTicket>(&shooter));
    drops->PickupBooster.RemoveListener(Bind<&PlayerShooter::OnPickupBooster>(&shooter));
    drops->PickupAmmo.RemoveListener(Bind<&PlayerShooter::OnPickupAmmo>(&shooter));
  }
  // The list may hold null entries, because SpawnByCount sizes dropInstances for all wanted items
  // before it knows how many get placed. It may also hold pickups that are already collected and
  // inactive, so callers have to check both.
  std::vector<Ref<GameObject>> MapDrops() override {
    std::vector<Ref<GameObject>> out;
    if (Ref<BoosterDropManager> drops = BoosterDropManager::Instance())
      for (const auto& package : drops->Drops)
        out.insert(out.end(), package.dropInstances.begin(), package.dropInstances.end());
    return out;
  }
  std::vector<Ref<GameObject>> SupportDrops() override {
    std::vector<Ref<GameObject>> out;
    Ref<BoosterDropManager> drops = BoosterDropManager::Instance();
    if (!drops || drops->SupportDrops.empty() || drops->SupportDrops.front().dropInstances.empty()) return out;
    for (const auto& package : drops->SupportDrops)
      out.insert(out.end(), package.dropInstances.begin(), package.dropInstances.end());
    return out;
  }
};
// Served from the program's start: a program that has drop managers links this file.
[[maybe_unused]] const bool g_served = (BattleDrops::Install(std::make_shared<SceneDrops>()), true);
// The comma expression runs Install while the program's statics are initialised; the bool exists
// only to carry that call.
[[maybe_unused]] const bool g_pickupsServed = (DropPickups::Install(std::make_shared<ShooterHearsDrops>()), true);

Ref<ExtendedPlayerData> Player() { return Config::PlayerData; }
float Roll100() { return BattleRandom::Source().Range(0.0f, 100.0f); }

// The tier with the greatest key not above the wanted value, or the one with the smallest key.
template <class T, class Key>
Ref<T> TierOf(const List<Ref<T>>& list, Key key, int32_t wanted) {
  if (!list || list->empty()) return nullptr;
  // The search compares entries with entries, so the wanted value is wrapped in a blank T that has
  // only this key set. With keys 1, 5 and 10, a wanted 7 gives the tier of 5 and a wanted 0 the
  // tier of 1.
  auto seed = New<T>();
  (*seed).*key = wanted;
  return VelmorExtensions::FindTierOf(list, seed, [key](const Ref<T>& a, const Ref<T>& b) {
    // A null entry counts as key 0. The two comparisons give -1, 0 or 1 without a subtraction that
    // could overflow.
    int32_t x = a ? (*a).*key : 0, y = b ? (*b).*key : 0;
    return (x > y) - (x < y);
  });
}

Ref<M::FarmItemPackConfig> PackFor(const List<Ref<M::FarmItemPackConfig>>& list, int32_t botLevel) {
  return TierOf(list, &M::FarmItemPackConfig::BotLevel, botLevel);
}

bool HaveRocket(const Ref<ExtendedPlayerData>& p) {
  return p && (p->HaveTertiaryWeapon() || p->HaveSecondShoreHoldWeapon());
}

// A missing record counts as nothing left, which stops farming of that item.
int32_t FarmRemainFor(const Ref<M::FarmRemain>& remain, bool pve) {
  return remain ? (pve ? remain->PVE : remain->PVP) : 0;
}

void TraceDrop(const char* what, const Ref<GameObject>& obj, int32_t amount) {
  if (!BattleTrace::On() || !obj) return;
  BattleTrace::Emit(BattleTrace::Line("drop")
                        .Text("what", what)
                        .Text("name", obj->Name())
                        .Int("amount", amount)
                        .Point("p", obj->GetTransform()->Position()));
}

// The tag repeats the name because DropBonusTemp publishes the prefab's tag to tell AutoPickup
// listeners what was handed out.
Ref<GameObject> PickupTemplate(const char* name) {
  Ref<GameObject> o = GameObject::Create(name);
  o->SetTag(name);
  o->AddComponent<ObjectPool_Pickup>();
  return o;
}

}  // namespace

void BoosterDropManager::RegisterTemplates() {
  // Has to run before Awake, which looks the prefabs up under the same "Pickups/" names. Names
  // already registered are passed over, so a repeated call changes nothing.
  for (const char* name : {kCashBonus, kCashMapBonus, kRocketBonus, kRocketMapBonus, kRocketExplosionMapBonus,
                           kRocketSlowMapBonus, kRocketElectricMapBonus, kHP}) {
    std::string qualified = std::string("Pickups/") + name;
    if (!Templates::Contains(qualified)) Templates::Register(qualified, [name] { return PickupTemplate(name); });
  }
}

// ---- set-up

void BoosterDropManager::Awake() {
  Ref<ExtendedPlayerData> p = Player();
  // In the tutorial the component removes itself before _instance is set, so it does not become
  // the manager that others find.
  if (p && p->IsTutorialMode()) {
    Destroy(this);
    return;
  }
  _instance = GetComponent<BoosterDropManager>();
  bossItems = NewMap<BossType, Ref<KillBossInfo>>();
  auto find = [](const char* name) { return Templates::Get(std::string("Pickups/") + name); };
  CashPrefab = find(kCashBonus);
  CashMapPrefab = find(kCashMapBonus);
  RocketPrefab = find(kRocketBonus);
  RocketMapPrefab = find(kRocketMapBonus);
  RocketExplosionMapPrefab = find(kRocketExplosionMapBonus);
  RocketSlowMapPrefab = find(kRocketSlowMapBonus);
  RocketElectricMapPrefab = find(kRocketElectricMapBonus);
  HPPrefab = find(kHP);
  // PlayAudio relies on this order: the plane first, the landing second.
  if (SoundDrop.empty())
    SoundDrop = {std::make_shared<AudioClip>("drop_plane"), std::make_shared<AudioClip>("drop_land")};
  farmConfig = ConfigDataHelper::GetFarmerConfig();
  if (farmConfig && farmConfig->FarmPerGameConfigShoreHold && !farmConfig->FarmPerGameConfigShoreHold->empty())
    gameFarmConfig =
        TierOf(farmConfig->FarmPerGameConfigShoreHold, &M::FarmPerGameConfig::PlayerLevel, p ? p->AccountLevel : 0);
  // Without a tier for the player's level, or without map drops in it, no group is built and
  // MapPickup is not taken from the config.
  if (!farmConfig || !gameFarmConfig || !gameFarmConfig->MapBoosterDrops) return;
  for (const Ref<M::MapBoosterDrop>& drop : *gameFarmConfig->MapBoosterDrops) {
    BoosterDropDefine group;
    group.mapBoosterDrop = drop;
    group.Start();
    Drops.push_back(std::move(group));
  }
  MapPickup = gameFarmConfig->MapPickup;
}

void BoosterDropManager::OnDestroy() {
  // Only the registered manager clears the pointer; another copy being destroyed, such as the one
  // the tutorial removes, must not unregister it.
  if (_instance.Get() == this) _instance = nullptr;
  AutoPickup.RemoveAllListener();
}

const std::vector<Vector3>& BoosterDropManager::itemDropPositions() {
  // The flag is set only once a map config was found. A failed or early read is therefore tried
  // again at the next call, while a map that has no positions is remembered as an empty list.
  if (dropPositionsRead_) return dropPositions_;
  Ref<M::MapConfig> map;
  try {
    map = ConfigDataHelper::GetMapHouseConfig();
  } catch (const std::exception&) {
  }
  if (!map) return dropPositions_;
  dropPositionsRead_ = true;
  if (map->DropPositions)
    for (const Ref<M::Vector3D>& v : *map->DropPositions)
      if (v) dropPositions_.emplace_back(v->x, v->y, v->z);
  return dropPositions_;
}

// ---- map drop groups

void BoosterDropManager::BoosterDropDefine::Start() {
  // The cooldown runs from set-up, so the first refill comes one full cooldown into the battle and
  // not at once.
  lastTimeRefresh = Time::TimeSinceStart();
  RefreshCooldown = mapBoosterDrop ? mapBoosterDrop->RefreshCooldown : 0;
  Ref<ExtendedPlayerData> p = Player();
  if (!mapBoosterDrop || !mapBoosterDrop->DropItems || !p) return;
  auto named = [&](const char* name) {
    for (const Ref<M::DropItem>& item : *mapBoosterDrop->DropItems)
      if (item && item->Name == name) return true;
    return false;
  };
  // The player's spawn rate scales the time between refills: a cooldown of 40 with a rate of 0.5
  // becomes 20. A group that names both the health pickup and the map rocket gets the health rate
  // only.
  if (named(kHP))
    RefreshCooldown *= p->GetHealSpawnRate();
  else if (named(kRocketMapBonus))
    RefreshCooldown *= p->GetMissileSpawnRate();
}

bool BoosterDropManager::BoosterDropDefine::CanRefresh() const {
  return Time::TimeSinceStart() > lastTimeRefresh + RefreshCooldown;
}

void BoosterDropManager::BoosterDropDefine::Refresh() {
  Ref<ObjectPool> pool = ObjectPool::Instance();
  for (Ref<GameObject>& obj : dropInstances)
    // A collected pickup is already back in the pool: it is not given back a second time.
    if (obj && obj->ActiveSelf() && pool) pool->PushToPool(obj);
  // Must follow the loop above: SpawnByCount overwrites dropInstances, and pickups not yet given
  // back would stay on the map with nothing left to track them.
  Spawn();
  lastTimeRefresh = Time::TimeSinceStart();
}

void BoosterDropManager::BoosterDropDefine::Spawn() {
  if (mapBoosterDrop && mapBoosterDrop->WeightRandom && mapBoosterDrop->DropItems) {
    int32_t total = mapBoosterDrop->ItemCount;
    int32_t sum = 0;
    for (const Ref<M::DropItem>& item : *mapBoosterDrop->DropItems)
      if (item) sum += item->Weight;
    int32_t counted = 0;
    for (const Ref<M::DropItem>& item : *mapBoosterDrop->DropItems)
      if (item) {
        // The division rounds down: 10 items over the weights 3, 2 and 1 give 5, 3 and 1, and
        // ItemCount then becomes the 9 really shared out. When the weights add up to 0, no item
        // gets a count.
        item->Count = sum == 0 ? 0 : total * item->Weight / sum;
        counted += item->Count;
      }
    mapBoosterDrop->ItemCount = counted;
  }
  SpawnByCount();
}

void BoosterDropManager::BoosterDropDefine::SpawnByCount() {
  // Walking a shuffled list with one index gives each placed pickup its own random spot. The index
  // moves only on a placement, so an item that misses its roll leaves its spot to the next one. At
  // most one step is made per counted item, which keeps the index inside dropInstances.
  RandomExtensions::Shuffle(LegalPositions);
  int32_t slots = 0;
  if (mapBoosterDrop && mapBoosterDrop->DropItems)
    for (const Ref<M::DropItem>& item : *mapBoosterDrop->DropItems)
      if (item) slots += std::max(0, item->Count);
  dropInstances.assign(static_cast<size_t>(slots), nullptr);
  if (slots == 0) return;
  int32_t index = 0;
  const int32_t legal = static_cast<int32_t>(LegalPositions.size());
  for (const Ref<M::DropItem>& item : *mapBoosterDrop->DropItems) {
    if (!item) continue;
    for (int32_t n = 0; n < item->Count; ++n) {
      Ref<BoosterDropManager> manager = BoosterDropManager::Instance();
      if (item->NoDrop || !InBounds(index, legal) || !manager || !CanDrop(item->Name)) continue;
      Ref<GameObject> prefab = manager->GetPrefabByName(item->Name);
      if (!prefab) continue;
      // Items with a farm pack have to win a roll, and the chance is kept on the item so that
      // misses carry over to the next refill. What they place is not entered in dropInstances: it
      // ends by the pack's ItemLifetime instead of by Refresh.
      if (Ref<M::FarmItemPackConfig> pack = manager->GetFarmItemPackConfigByName(item->Name)) {
        pack->Amount = item->Amount;
        auto [placed, chance] =
            manager->DropBonusTemp(GetPosition(index), pack, item->Chance, prefab, true, BossType::None, false);
        item->Chance = chance;
        if (placed) {
          // Weight serves as the counter of placements here. An item starting at 0 with a Max of 2
          // is placed twice and then shut off by NoDrop.
          item->Weight += 1;
          ++index;
          if (item->Weight >= item->Max) item->NoDrop = true;
        }
      } else if (Ref<GameObject> placed = manager->DropBonusTemp(GetPosition(index), prefab, item->Amount)) {
        TraceDrop("map", placed, item->Amount);
        dropInstances[static_cast<size_t>(index)] = placed;
        ++index;
      }
    }
  }
}

// Scatters the pickup within 5 units of its spot and keeps the height: a spot at (10, 0, 20) with
// the offset (0.6, -0.4) gives (13, 0, 18). An index outside the list falls back to the midpoint
// between the first spot and a random one, and an empty list to the origin.
Vector3 BoosterDropManager::BoosterDropDefine::GetPosition(int32_t ins) const {
  Vector3 at;
  const int32_t n = static_cast<int32_t>(LegalPositions.size());
  if (InBounds(ins, n))
    at = LegalPositions[static_cast<size_t>(ins)];
  else if (n > 0)
    at = (LegalPositions.front() + LegalPositions[static_cast<size_t>(BattleRandom::Source().Range(0, n))]) * 0.5f;
  ::Random::Vec2 offset = BattleRandom::Source().InsideUnitCircle();
  return Vector3(at.x + offset.x * 5, at.y, at.z + offset.y * 5);
}

void BoosterDropManager::Update() {
  // Refills are looked at on every third frame only, and not before there is a player.
  if (Time::FrameCount() % 3 != 0 || !PlayerManager::myPlayer || !MapPickup) return;
  for (BoosterDropDefine& group : Drops)
    if (group.CanRefresh() && !itemDropPositions().empty()) {
      // The group gets its own copy, since SpawnByCount shuffles it and the cached list should
      // keep its order. While there are no positions the group is not refreshed and its time
      // stands, so it refills as soon as they can be read.
      group.LegalPositions = itemDropPositions();
      group.Refresh();
    }
}

// ---- supply packages

void BoosterDropManager::DropPackage(int32_t timer) {
  // A package is released when its StartTime equals the timer exactly. The caller therefore has to
  // pass each time value once: a skipped value loses its packages, a repeated one can release them
  // again.
  Ref<M::BalanceConfig> balance;
  List<Ref<M::PackageDropConfig>> packages;
  try {
    balance = ConfigDataHelper::GetBalanceConfig();
    packages = ConfigDataHelper::GetPackageDropConfig();
  } catch (const std::exception&) {
    return;
  }
  if (!balance || !packages) return;
  Ref<ExtendedPlayerData> p = Player();
  const std::vector<Vector3>& positions = itemDropPositions();
  for (const Ref<M::PackageDropConfig>& package : *packages) {
    if (!package || package->StartTime != timer) continue;
    // In PvE a package comes only while the score is below the package's Score. Otherwise three
    // tests must pass: a board rank beyond TopPvP (with 3, rank 4 qualifies and rank 3 does not),
    // the roll against DropRate, and at least Death deaths of the local player.
    if (p && p->IsPVEMode()) {
      Ref<UIBattleMedalManager> medals = UIBattleMedalManager::Instance();
      if (medals && medals->GetBattleScore() >= package->Score) continue;
    } else {
      if (BattleBoardRanks::Mine() <= balance->TopPvP) continue;
      if (Roll100() > package->DropRate) continue;
      if (InfoExtensions::LocalDeath() < package->Death) continue;
    }
    StartCoroutine(PlayAudio());
    if (!package->DropItems || positions.empty()) continue;
    for (const Ref<M::DropItem>& item : *package->DropItems) {
      Ref<GameObject> prefab = item ? GetPrefabByName(item->Name) : nullptr;
      if (!prefab) continue;
      Vector3 at = positions[static_cast<size_t>(BattleRandom::Source().Range(0, static_cast<int>(positions.size())))];
      if (Ref<M::FarmItemPackConfig> pack = GetFarmItemPackConfigByName(item->Name)) {
        pack->Amount = item->Amount;
        pack->ItemLifetime = static_cast<float>(package->HideTime);
        // Roll100 does not exceed 100, so this chance always succeeds; the pack path is used for
        // its lifetime and fly speed. The new chance it returns is of no use here and is dropped.
        DropBonusTemp(at, pack, 100, prefab, true, BossType::None, false);
      } else {
        TraceDrop("package", DropBonusTemp(at, prefab, item->Amount), item->Amount);
      }
    }
  }
}

Routine BoosterDropManager::PlayAudio() {
  if (!SoundDrop.empty() && SoundDrop[0]) SoundManager::PlaySound(SoundDrop[0], 0.5f);
  co_await WaitForSeconds(2.5f);
  if (SoundDrop.size() > 1 && SoundDrop[1]) SoundManager::PlaySound(SoundDrop[1], 0.5f);
}

// ---- farmed drops

std::pair<Ref<GameObject>, float> BoosterDropManager::DropBonusTemp(Vector3 position,
                                                                    const Ref<FarmItemPackConfig>& pack,
                                                                    float currentChance, const Ref<GameObject>& prefab,
                                                                    bool canfarm, BossType, bool autoPickup) {
  // Returns the placed object and the chance for the next try. A miss adds DropRateStep and a hit
  // goes back to DropRateBase: with base 20 and step 5, two misses lead to 25 and 30, and a hit
  // then to 20. A chance of -1 means not rolled yet and starts at the base. When farming is not
  // allowed, the chance comes back unchanged.
  if (!pack || !canfarm) return {nullptr, currentChance};
  if (currentChance == -1) currentChance = pack->DropRateBase;
  if (Roll100() > currentChance) return {nullptr, currentChance + pack->DropRateStep};
  Ref<GameObject> placed;
  if (autoPickup) {
    // Handing the item out directly leaves the returned object null although the roll succeeded,
    // so a null result alone does not mean a miss.
    AutoPickup.Publish(Str(prefab ? prefab->Tag() : std::string()), nullptr, pack->Amount);
  } else if (Ref<ObjectPool> pool = ObjectPool::Instance(); pool && prefab) {
    placed = pool->PopFromPool(prefab);
    if (placed) {
      placed->GetTransform()->SetPosition(position);
      if (Ref<ObjectPool_Pickup> pickup = placed->GetComponent<ObjectPool_Pickup>()) {
        pickup->CustomValue = pack->Amount;
        pickup->SetAutoDestroy(pack->ItemLifetime);
        pickup->Speed = pack->ItemFlySpeed / 1000;
      }
      TraceDrop("farm", placed, pack->Amount);
    }
  }
  return {placed, pack->DropRateBase};
}

// Places without a roll and sets no lifetime. The result is null when there is no pool, no prefab
// or nothing to pop, and callers must allow for that.
Ref<GameObject> BoosterDropManager::DropBonusTemp(Vector3 position, const Ref<GameObject>& prefab, int32_t value) {
  Ref<ObjectPool> pool = ObjectPool::Instance();
  Ref<GameObject> placed = pool && prefab ? pool->PopFromPool(prefab) : nullptr;
  if (!placed) return nullptr;
  placed->GetTransform()->SetPosition(position);
  if (Ref<ObjectPool_Pickup> pickup = placed->GetComponent<ObjectPool_Pickup>()) pickup->CustomValue = value;
  return placed;
}

void BoosterDropManager::DropTemp(int32_t botLevel, Vector3 position, float& currentChance,
                                  const Ref<GameObject>& prefab, int32_t farmType, BossType bossType,
                                  Ref<FarmItemPackConfig> pack) {
  Ref<ExtendedPlayerData> p = Player();
  Ref<UIBattleMedalManager> medals = UIBattleMedalManager::Instance();
  if (!p || !farmConfig || !gameFarmConfig || !medals) return;
  const bool pve = p->IsPVEMode();
  Ref<M::FarmRemain> remain;
  int32_t collected = 0;
  Ref<M::FarmConfig> limit;
  List<Ref<M::FarmItemPackConfig>> packs;
  bool extra = true;
  // Each case gathers the same four things: what the account may still farm, what this battle has
  // collected, the limit per game and the packs by bot level. Rockets and grenades also require
  // the weapon that fires them. An unknown type leaves canfarm false, so nothing drops and the
  // chance stays as it was.
  switch (farmType) {
    case 1:
      remain = p->FarmCash, collected = medals->GetFarmCash(), limit = gameFarmConfig->FarmCash;
      packs = farmConfig->CashPack;
      break;
    case 2:
      remain = p->FarmHealthKit, collected = medals->GetFarmHealthKit(), limit = gameFarmConfig->FarmHealthKit;
      packs = farmConfig->HealthKitPack;
      break;
    case 3:
      remain = p->FarmFinder, collected = medals->GetFarmFinder(), limit = gameFarmConfig->FarmFinder;
      packs = farmConfig->FinderPack;
      break;
    case 4:
      remain = p->FarmBandage, collected = medals->GetFarmBadage(), limit = gameFarmConfig->FarmBandage;
      packs = farmConfig->BandagePack;
      break;
    case 5:
      remain = p->FarmRocket, collected = medals->GetFarmRocket(), limit = gameFarmConfig->FarmRocket;
      packs = farmConfig->RocketPack;
      extra = HaveRocket(p);
      break;
    case 6:
      remain = p->FarmGrenade, collected = medals->GetFarmGrenade(), limit = gameFarmConfig->FarmGrenade;
      packs = farmConfig->GrenadePack;
      extra = p->HaveGrenadeLauncher();
      break;
    default:
      extra = false;
  }
  bool canfarm = false;
  if (extra) {
    // Both limits must leave room. With LimitPerGame 5, a player who has collected 4 can still get
    // one, and at 5 the drops stop. A pack given by the caller wins over the one for the bot's
    // level.
    canfarm = FarmRemainFor(remain, pve) > 0 && limit && collected < limit->LimitPerGame;
    if (!pack) pack = PackFor(packs, botLevel);
  }
  // currentChance refers to the caller's variable, so this assignment is what carries a miss over
  // to the next drop.
  currentChance = DropBonusTemp(position, pack, currentChance, prefab, canfarm, bossType, false).second;
}

void BoosterDropManager::DropCash(int32_t botLevel, Vector3 position, BossType bossType) {
  DropTemp(botLevel, position, currentCashChance, CashPrefab, 1, bossType);
}

void BoosterDropManager::DropRocket(int32_t botLevel, Vector3 position, BossType bossType) {
  DropTemp(botLevel, position, currentRocketChance, RocketPrefab, 5, bossType);
}

// Shares currentCashChance with DropCash, so a miss in either raises the odds of both. The tier is
// looked up anew from the present account level instead of using the one picked in Awake.
void BoosterDropManager::DropBonusCash(int32_t botLevel, Vector3 position) {
  Ref<ExtendedPlayerData> p = Player();
  Ref<UIBattleMedalManager> medals = UIBattleMedalManager::Instance();
  if (!p || !farmConfig || !medals) return;
  Ref<M::FarmPerGameConfig> tier =
      TierOf(farmConfig->FarmPerGameConfigShoreHold, &M::FarmPerGameConfig::PlayerLevel, p->AccountLevel);
  if (!tier) return;
  if (!(FarmRemainFor(p->FarmCash, p->IsPVEMode()) > 0 && tier->FarmCash &&
        medals->GetFarmCash() < tier->FarmCash->LimitPerGame))
    return;
  Ref<M::FarmItemPackConfig> pack = PackFor(farmConfig->CashPack, botLevel);
  if (!pack) return;
  if (currentCashChance == -1) currentCashChance = pack->DropRateBase;
  if (Roll100() < currentCashChance) {
    if (Ref<GameObject> placed = DropBonusTemp(position, CashPrefab, pack->Amount)) {
      if (Ref<ObjectPool_Pickup> pickup = placed->GetComponent<ObjectPool_Pickup>()) {
        // A random lifetime between half and the whole of the pack's keeps cash that was dropped
        // together from vanishing at the same moment.
        pickup->SetAutoDestroy(BattleRandom::Source().Range(pack->ItemLifetime / 2, pack->ItemLifetime));
        pickup->Speed = pack->ItemFlySpeed / 1000;
      }
      TraceDrop("farm", placed, pack->Amount);
    }
    if (Ref<KorvaneAnalytics> analytics = KorvaneAnalytics::Instance) analytics->LogEvent("cash_drop");
    currentCashChance = pack->DropRateBase;
  } else {
    currentCashChance += pack->DropRateStep;
  }
}

// After a PvP win the coroutine is not started, so neither a drop nor its CountBossKill follows.
void BoosterDropManager::DropRandom(int32_t botLevel, Vector3 position, BossType bossType) {
  Ref<ExtendedPlayerData> p = Player();
  if (p && p->PvPWin) return;
  StartCoroutine(DropRandomAfter(botLevel, position, bossType));
}

Routine BoosterDropManager::DropRandomAfter(int32_t botLevel, Vector3 position, BossType bossType) {
  // The special camera is waited out before the two seconds begin. The arguments are taken by
  // value because the coroutine goes on after its caller has returned. The player is read only
  // after the waits, so the weights follow the state at that time.
  if (SpecialCameraOn()) co_await WaitWhile(SpecialCameraOn);
  co_await WaitForSeconds(2);
  Ref<ExtendedPlayerData> p = Player();
  int32_t index;
  if (gameFarmConfig && gameFarmConfig->Probabilities && !gameFarmConfig->Probabilities->empty()) {
    bool haveCash = p && (p->IsPVEMode() ? p->FarmCashRemainPVE : p->FarmCashRemain) > 0;
    Array<float> weights =
        ValidateProbabilities(gameFarmConfig->Probabilities, haveCash, p && p->HaveGrenadeLauncher(), HaveRocket(p));
    index = RandomExtensions::Random(weights);
  } else {
    index = BattleRandom::Source().Range(0, 6);
  }
  // Only index 0 (cash) and index 4 (rocket) lead to a drop; the other picks give nothing. Without
  // configured weights each of the six picks is equally likely. The boss kill is counted whatever
  // was picked.
  if (index == 0) DropCash(botLevel, position, bossType);
  if (index == 4) DropRocket(botLevel, position, bossType);
  CountBossKill(bossType);
}

Array<float> BoosterDropManager::ValidateProbabilities(Array<float> temp, bool haveCash, bool haveGrenade,
                                                       bool haveRocket) {
  if (!temp) return temp;
  auto& w = *temp;
  auto positives = [&] { return static_cast<float>(std::count_if(w.begin(), w.end(), [](float v) { return v > 0; })); };
  // Clears the weight at one index and adds an n-th of it to each weight still above zero. For 30,
  // 0, 0, 0, 30, 30 without cash, n is 3 and the result is 0, 0, 0, 0, 40, 40. An index past the
  // end or a weight that is not positive changes nothing.
  auto spread = [&](size_t at, float n) {
    if (at >= w.size() || !(w[at] > 0)) return;
    float share = w[at] / n;
    w[at] = 0;
    for (float& v : w)
      if (v > 0) v += share;
  };
  const float n = positives();
  if (!haveCash) spread(0, n);
  if (!haveGrenade) spread(5, n);
  // The positive weights are counted again here, because the two steps above may have cleared
  // some.
  if (!haveRocket) spread(4, positives());
  return temp;
}

// ---- lookups by name

bool BoosterDropManager::CanDrop(const Str& dropName) {
  // Keeps ammunition from players who lack the weapon for it. Only the plain rocket and grenade
  // names are held back; the electric, explosion and slow rockets pass like any other name.
  Ref<ExtendedPlayerData> p = Player();
  if (dropName == kRocketBonus || dropName == kRocketMapBonus) return HaveRocket(p);
  if (dropName == "GrenadeBonus" || dropName == "GrenadeMapBonus") return p && p->HaveGrenadeLauncher();
  return true;
}

// Null for an unknown name, which makes the map groups and supply packages skip the item.
Ref<GameObject> BoosterDropManager::GetPrefabByName(const Str& n) const {
  if (n == kRocketBonus) return RocketPrefab;
  if (n == kRocketMapBonus) return RocketMapPrefab;
  if (n == kRocketElectricMapBonus) return RocketElectricMapPrefab;
  if (n == kRocketExplosionMapBonus) return RocketExplosionMapPrefab;
  if (n == kHP) return HPPrefab;
  if (n == kCashMapBonus) return CashMapPrefab;
  if (n == kCashBonus) return CashPrefab;
  if (n == kRocketSlowMapBonus) return RocketSlowMapPrefab;
  return nullptr;
}

Ref<M::FarmItemPackConfig> BoosterDropManager::GetFarmItemPackConfigByName(const Str& name) const {
  // The result decides how an item is placed: with a pack it goes through the rolled
  // DropBonusTemp, with null, as for the health pickup, through the plain one. The names are
  // compared letter for letter, so the spelling "MapBouns" is part of the key and must match the
  // config.
  if (!farmConfig || name.IsNull()) return nullptr;
  const std::string& n = name.Value();
  List<Ref<M::FarmItemPackConfig>> list;
  if (n == "5DamageMapBouns")
    list = farmConfig->Damage5Pack;
  else if (n == "10DamageMapBouns")
    list = farmConfig->Damage10Pack;
  else if (n == "HeadArmorMapBouns" || n == "HeadArmor1MapBouns" || n == "HeadArmor2MapBouns" ||
           n == "HeadArmor3MapBouns")
    list = farmConfig->HeadArmorPack;
  else if (n == "BodyArmorMapBouns" || n == "BodyArmor1MapBouns" || n == "BodyArmor2MapBouns" ||
           n == "BodyArmor3MapBouns")
    list = farmConfig->BodyArmorPack;
  else if (n == "RHArmorMapBouns")
    list = farmConfig->RHArmorPack;
  else if (n == "RBArmorMapBouns")
    list = farmConfig->RBArmorPack;
  else if (n == "WallPiercingMapBouns")
    list = farmConfig->WallPiercingPack;
  else if (n == "ArmorPiercingMapBouns")
    list = farmConfig->ArmorPiercingPack;
  Ref<ExtendedPlayerData> p = Player();
  // The tiers are keyed by BotLevel, but here the player's account level picks among them. A name
  // that matched no list reaches PackFor with a null list and gives null.
  return PackFor(list, p ? p->AccountLevel : 0);
}

Ref<M::FarmItemPackConfig> BoosterDropManager::GetFarmItemPackConfigByNamePVP(const Str& name) const {
  // Once a support config is set, it alone decides: a name it does not list gives null and does
  // not fall back to the farm packs.
  if (supportItemConfig) {
    const Ref<M::FarmItemPackConfig>* pack =
        supportItemConfig->Drop && !name.IsNull() ? supportItemConfig->Drop->Find(name) : nullptr;
    return pack ? *pack : nullptr;
  }
  return GetFarmItemPackConfigByName(name);
}
