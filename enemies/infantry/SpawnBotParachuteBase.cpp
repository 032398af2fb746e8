/*
 * Loads a flying carrier's riders and landing points shortly after it is enabled, then drops the
 * riders one by one once StartSpawnBot is called. The load is read first, because its length
 * decides how many landing points are asked for. The static steps work on the lists they are
 * given, so other carriers can run them on their own. The drop takes riders off the front of
 * listBotID, and what remains there at the carrier's death is credited to the player.
 * StartSpawnBot must come after the delayed Init: with the list still empty, the drop ends at
 * once.
 */
#include "enemies/infantry/SpawnBotParachuteBase.h"

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/SpawnManager.h"
#include "battle/flow/StateController.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/helper/VMF_HelperRecords.h"
#include "config/helper/VelmorExtensionsRecords.h"
#include "enemies/infantry/Aircraft1CHangglider.h"
#include "enemies/infantry/Aircraft1CParachute.h"
#include "enemies/infantry/SpawmBotBase.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"

using VelmorFW::EventDriven::Bind;

namespace {
// The ground layer when the template gives none.
constexpr int kDefaultGround = 2;

bool Contains(const Str& text, const char* part) {
  return text.HasValue() && text.ValueOr("").find(part) != std::string::npos;
}
}  // namespace

// ---- the drop's steps, shared with the carriers that fly their own drop

bool SpawnBotParachuteBase::ReadParachuteLoad(const List<Ref<CarryAttribute>>& carried, List<Ref<BotSpawnConfig>>& into,
                                              Ref<EnemyStats>& parachute) {
  // Stays true once any item names a glider, whereas `parachute` is overwritten by each later
  // item's first entry.
  bool glider = false;
  if (!carried) return glider;
  for (const Ref<CarryAttribute>& carry : *carried) {
    if (!carry || !carry->BotStatConfig || carry->BotStatConfig->empty()) continue;
    for (size_t j = 0; j < carry->BotStatConfig->size(); ++j) {
      const Ref<BotSpawnConfig>& entry = (*carry->BotStatConfig)[j];
      if (!entry) continue;
      if (j == 0) {
        parachute = ConfigDataHelper::GetBotStatById(entry->StatId);
        glider = glider || (parachute && Contains(parachute->Model, "Hangglider"));
        continue;
      }
      // Entries of weight 2 and 3 append five riders, as two and three references to the same
      // entry; a weight of zero or less adds none. The list is only appended to, so a caller that
      // reuses it clears it first.
      for (int n = 0; n < entry->WeightCount; ++n) into->push_back(entry);
    }
  }
  return glider;
}

void SpawnBotParachuteBase::DrumLandPoints(int count, std::vector<Vector3>& into) {
  into.clear();
  Ref<SpawnManager> spawn = SpawnManager::Instance();
  if (!spawn) return;
  for (int i = 0; i < count; ++i) {
    Ref<Korvane::ConfigData::Models::MapHouse> house = spawn->GetStaticDropPostionUnDuplicate(i);
    if (house && house->AttackPoint) into.push_back(VelmorExtensions::ToVector3(house->AttackPoint));
  }
}

bool SpawnBotParachuteBase::AirlineLandPoints(int posGet, int groundMask, const Ref<Transform>& target,
                                              std::vector<Vector3>& into) {
  Ref<SpawnManager> spawn = SpawnManager::Instance();
  if (!spawn) return false;
  auto houses = spawn->GetAirlinePostionForAircraftUnDuplicate(posGet);
  if (!houses || houses->empty()) return false;
  into.clear();
  for (const auto& house : *houses) {
    if (!house || !house->AttackPoint) continue;
    const Vector3 attack = VelmorExtensions::ToVector3(house->AttackPoint);
    RaycastHit hit;
    NavMeshHit onMesh;
    if (Physics::Raycast(attack, Vector3::Down(), hit, 100, groundMask)) {
      // With an attack point at height 60 over ground at 5, the ray hits 55 below and the point
      // moves to mesh within 15 of the hit; failing that, the bare ground point is kept.
      into.push_back(NavMesh::SamplePosition(hit.point, onMesh, 15, NavMesh::AllAreas) ? onMesh.position : hit.point);
    } else {
      // Without ground there is nothing to fall back on, so a point with no mesh near this level
      // is dropped.
      const Vector3 level{attack.x, target ? target->Position().y : attack.y, attack.z};
      if (NavMesh::SamplePosition(level, onMesh, 20, NavMesh::AllAreas)) into.push_back(onMesh.position);
    }
  }
  // True means the map gave positions, not that a point was kept: `into` can still be empty here.
  return true;
}

Ref<BotNetwork> SpawnBotParachuteBase::JumpOut(const Ref<BotSpawnConfig>& entry, Vector3 door, Vector3 land,
                                               bool toHouse, const Ref<EnemyStats>& parachuteStats) {
  Ref<BotManager> manager = BotManager::Instance();
  Ref<BotNetwork> bot =
      manager ? manager->SpawnBot(entry, door, BotManager::SpawnType::None, Ref<Transform>()) : Ref<BotNetwork>();
  if (!bot) return bot;
  bot->GetTransform()->SetPosition(door);
  if (toHouse && bot->House && bot->House->AttackPoint) land = VelmorExtensions::ToVector3(bot->House->AttackPoint);
  // The carrier's model names the rider's ride: a hang glider, or else a canopy.
  Ref<Aircraft1CEnemyParachute> rider;
  if (parachuteStats && parachuteStats->Model == "Hangglider") {
    rider = bot->GetComponent<Aircraft1CEnemyHangglider>();
    if (!rider) rider = bot->GetGameObject()->AddComponent<Aircraft1CEnemyHangglider>();
  } else {
    rider = bot->GetComponent<Aircraft1CEnemyParachute>();
    if (!rider) rider = bot->GetGameObject()->AddComponent<Aircraft1CEnemyParachute>();
  }
  rider->SetJump(land, bot, parachuteStats);
  return bot;
}

// ---- the spawner

void SpawnBotParachuteBase::OnEnable() {
  // A pooled carrier's load is this life's: what an earlier life left aboard would be dropped (and
  // credited) a second time.
  listBotID->clear();
  // AirlineLandPoints leaves its list alone when it fails, so points from an earlier life would
  // survive without this.
  soldierLandPos.clear();
  if (!botNet) botNet = GetComponent<BotNetwork>();
  if (groundMask == 0) groundMask = kDefaultGround;
  StartCoroutine(InitBase());
}

void SpawnBotParachuteBase::OnDisable() {
  if (botNet && listening_) botNet->IsDead.RemoveListener(Bind<&SpawnBotParachuteBase::OnBotDead>(this));
  listening_ = false;
}

Routine SpawnBotParachuteBase::InitBase() {
  co_await WaitForSeconds(0.1f);
  if (botNet && !listening_) {
    botNet->IsDead.AddListener(Bind<&SpawnBotParachuteBase::OnBotDead>(this));
    listening_ = true;
  }
  Init();
}

void SpawnBotParachuteBase::Init() {
  GetBotIDsSpawm();
  GetSoldierLandPos(listBotID ? static_cast<int>(listBotID->size()) : 0);
}

void SpawnBotParachuteBase::GetBotIDsSpawm() {
  // A copy: the bot manager writes into the entries it spawns from, and the kind's own load must
  // stay whole for the next carrier.
  if (botNet && botNet->state && botNet->state->HaveCarryAttributes())
    carryAttributes = VMF_Helper::Clone(botNet->state->enemyStats->CarryAttributes);
  ReadParachuteLoad(carryAttributes, listBotID, parachuteStats);
}

void SpawnBotParachuteBase::GetSoldierLandPos(int count) {
  if (spawnType == SpawnType::Drum)
    DrumLandPoints(count, soldierLandPos);
  else
    GetListSoldier(count);
}

void SpawnBotParachuteBase::GetListSoldier(int count) {
  AirlineLandPoints(count, groundMask, TUtilities::TargetTrans(), soldierLandPos);
}

void SpawnBotParachuteBase::StartSpawnBot() { StartCoroutine(StartSpawnBotCoroutine()); }

Routine SpawnBotParachuteBase::StartSpawnBotCoroutine() {
  if (!listBotID || listBotID->empty()) co_return;
  size_t index = 0;
  // One shuffle serves the whole drop, and the points are then handed out in turn: with three
  // points, riders 0, 1 and 2 get different ones and rider 3 gets the first again. Idle waits
  // advance the index too.
  BattleRandom::Source().Shuffle(soldierLandPos);
  while (!listBotID->empty()) {
    // Nothing leaves a dead carrier or one without a drop line; the wait goes on until the carrier
    // is switched off.
    if (CarrierDead() || soldierLandPos.size() < 2) {
      co_await WaitForSeconds(spawnDelay);
      ++index;
      continue;
    }
    // Held by value, since the erase below would leave a reference dangling. The rider leaves the
    // list before it is made, so one already in the air is not credited again when the carrier
    // dies.
    const Ref<BotSpawnConfig> entry = listBotID->front();
    listBotID->erase(listBotID->begin());
    const Vector3 door = spawmPos ? spawmPos->Position() : GetTransform()->Position();
    const Vector3 land = soldierLandPos[index % soldierLandPos.size()];
    // A rider that cannot be made is given up without a wait, and the next one tries for the same
    // landing point.
    if (!JumpOut(entry, door, land, spawnType == SpawnType::Drum, parachuteStats)) continue;
    co_await WaitForSeconds(spawnDelay);
    ++index;
  }
}

void SpawnBotParachuteBase::OnBotDead(bool isDead) {
  if (isDead) KillBotNotSpawm();
}

// Index 0 covers the whole list, because departed riders have already been erased from it.
void SpawnBotParachuteBase::KillBotNotSpawm() { SpawmBotBase::CreditUnspawned(listBotID, 0); }
