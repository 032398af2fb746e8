#include "battle/player/NearDeathController.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/FlowSeams.h"
#include "battle/flow/GameClient.h"
#include "battle/flow/InfoExtensions.h"
#include "battle/flow/PlayerManager.h"
#include "battle/player/LocalPlayer.h"
#include "battle/pool/ObjectPool.h"
#include "config/gen/battle_maps.h"

namespace {
// The help of the scene's near-death controller, as the damage taken reads it.
class ControllerHelp : public NearDeathHelp {
 public:
  bool Helping() override {
    Ref<NearDeathController> help = NearDeathController::Instance();
    return help && help->Helping();
  }
  float GetPercentDamageGet(float currentPercentHp) override {
    return NearDeathController::Instance()->GetPercentDamageGet(currentPercentHp);
  }
};
// Served from the program's start: a program that has near-death controllers links this file.
[[maybe_unused]] const bool g_served = (NearDeathHelp::Install(std::make_shared<ControllerHelp>()), true);
}  // namespace

Ref<NearDeathController> NearDeathController::Instance() {
  // Every hit on the player asks. A scene without one is searched once, not at every hit: one
  // that comes later holds itself when it is enabled.
  if (!_Instance && !missed_) {
    _Instance = FindObjectOfType<NearDeathController>();
    missed_ = !_Instance;
  }
  return _Instance;
}

void NearDeathController::OnEnable() {
  // Held from its first enabling: switched off by its configuration it is still the one asked
  // (and answers that it does not help).
  if (!_Instance) _Instance = GetComponent<NearDeathController>();
  CountTime = 0;
  TimeSpawmBooster = 0;
  listBoosters.clear();
  StartCoroutine(Configure());
}

void NearDeathController::OnDestroy() {
  if (_Instance.Get() == this) _Instance = nullptr;
}

Routine NearDeathController::Configure() {
  co_await WaitForSeconds(0.1f);
  Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance();
  nearDeath = client && client->myFightConfig ? client->myFightConfig->NearDeath : Ref<NearDeath>();
  if (!nearDeath || !nearDeath->IsOn) GetGameObject()->SetActive(false);
}

void NearDeathController::Update() { CountTime += Time::DeltaTime(); }

bool NearDeathController::Helping() const { return IsActiveAndEnabled() && nearDeath && nearDeath->IsOn; }

bool NearDeathController::CheckSpawnTime() const {
  return nearDeath && TimeSpawmBooster <= nearDeath->NumberHPBoosterSpawmAtTime;
}

bool NearDeathController::CheckHP(float p) const {
  return nearDeath && p <= nearDeath->PercentHPSpawmHPBooster &&
         lastCurrentPercentHp > nearDeath->PercentHPSpawmHPBooster;
}

bool NearDeathController::CheckAllBoosterOff() {
  std::erase_if(listBoosters, [](const Ref<GameObject>& b) { return !b || !b->ActiveInHierarchy(); });
  return listBoosters.empty();
}

float NearDeathController::GetPercentDamageGet(float p) {
  if (!nearDeath || CountTime < nearDeath->TimeActive) return 1;
  if (CheckSpawnTime() && CheckHP(p) && CheckAllBoosterOff()) {
    TimeSpawmBooster += 1;
    for (int i = 0; i < nearDeath->NumberHPBoosterSpawmAtTime; ++i) SpawmHPBooster();
  }
  lastCurrentPercentHp = p;
  float hi = nearDeath->MaxPercentHPReduceDamageGet;
  float lo = nearDeath->MinPercentHPReduceDamageGet;
  float m = nearDeath->MinPercentDamageGet;
  if (p > hi) return 1;
  if (p < lo) return m;
  // A band of no width has no slope: the whole of it takes the smallest factor.
  if (hi <= lo) return m;
  return 1 - (1 - m) * (hi - p) / (hi - lo);
}

Vector3 NearDeathController::GetPosAroundTarget(const Ref<GameObject>& target, float angle, float distance,
                                                float high) {
  Ref<Transform> t = target->GetTransform();
  float yaw = TUtilities::ConvertAngle180(t->EulerAngles().y + angle) * Mathf::Deg2Rad;
  return t->Position() + Vector3{std::sin(yaw) * distance, high, std::cos(yaw) * distance};
}

void NearDeathController::SpawmHPBooster() {
  std::shared_ptr<BattleDrops> drops = BattleDrops::Current();
  Ref<GameObject> prefab = drops ? drops->HealthBooster() : nullptr;
  if (!prefab) return;
  Ref<LocalPlayer> player = PlayerManager::GetLocalPlayer();
  Ref<ObjectPool> pool = ObjectPool::Instance();
  if (!player || !pool) return;
  BattleStream& random = BattleRandom::Source();
  float a = random.Range(angle.first, angle.second);
  float d = random.Range(distance.first, distance.second);
  float h = random.Range(height.first, height.second);
  Vector3 at = GetPosAroundTarget(player->GetGameObject(), a, d, h);
  Ref<GameObject> booster = pool->PopFromPool(prefab, false, true);
  if (!booster) return;
  booster->GetTransform()->SetPositionAndRotation(at, Quaternion::Identity());
  Ref<ObjectPool_Pickup> pickup = booster->GetComponent<ObjectPool_Pickup>();
  if (!pickup) {
    Destroy(booster);
    return;
  }
  listBoosters.push_back(booster);
  drops->JoinDrops(booster);
  pickup->CustomValue = nearDeath ? random.Range(nearDeath->MinHpRecove, nearDeath->MaxHpRecove) : 0;
}
