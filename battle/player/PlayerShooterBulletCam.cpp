#include "battle/player/CameraManager.h"
#include "battle/player/LocalBulletTrail.h"
#include "battle/player/PlayerShooter.h"
#include "battle/pool/ObjectPool.h"
#include "config/gen/arsenal.h"
#include "config/gen/battle_tuning.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"

// The bullet camera that follows a killing shot of the player: whether a kill deserves it, and
// the round that flies to the hit point while the battle's time stands still.

namespace M = Korvane::ConfigData::Models;
using DamageSlot = PlayerShooter::DamageSlot;

namespace {
// The weapon's fly type from the trail configuration, 0 when it names none.
int32_t FlyType(const Ref<M::BulletTrailConfig>& config, int32_t weaponId) {
  int32_t type = 0;
  if (config->WeaponBulletFlys && config->WeaponBulletFlys->Count() > 0)
    config->WeaponBulletFlys->TryGetValue(weaponId, type);
  return type;
}
}  // namespace

// The trail configuration when a kill at `endPoint` may be followed at all, with its distance from
// the camera node; none when the weapon, thermal vision, the configuration, the player's setting
// or the base distance refuse it.
Ref<M::BulletTrailConfig> PlayerShooter::BulletCamConfig(Vector3 endPoint, const Ref<Weapon>& weapon,
                                                         float& distance) const {
  if (!weapon || endPoint == Vector3::Zero() || IsUsingThermal || !cameraTransform) return nullptr;
  Ref<M::BulletTrailConfig> config = ConfigDataHelper::GetBulletTrailConfig();
  if (!config || !config->Enable || !Config::ToggleBulletTrailSetting) return nullptr;
  if (ConfigDataHelper::IsSniperSecondaryWeapon(weapon->Id) || ConfigDataHelper::IsSniperTertiaryWeapon(weapon->Id))
    return nullptr;
  distance = Vector3::Distance(cameraTransform->Position(), endPoint);
  if (distance < static_cast<float>(config->BaseShow)) return nullptr;
  return config;
}

bool PlayerShooter::ShowBulletCam(DamageSlot slot, Vector3 endPoint, bool isBot, bool isSilence, bool isMoreDamage,
                                  const Ref<Weapon>& weapon) {
  float d = 0;
  Ref<M::BulletTrailConfig> config = BulletCamConfig(endPoint, weapon, d);
  if (!config) return false;
  const float now = Time::TimeSinceStart();
  if (TimeShow != 0 && !(now - TimeShow > static_cast<float>(config->ShowTime))) return false;
  const bool far = config->DistanceShow != 0 && d >= static_cast<float>(config->DistanceShow);
  if (!far) {
    if (!isBot) return false;
    int32_t preset = 0;
    if (!config->BulletFollowPreset || !config->BulletFollowPreset->TryGetValue(slot, preset)) return false;
    if (config->DistanceShow == 0 && d < static_cast<float>(preset)) return false;
  }
  TimeShow = now;
  return DrawBulletTrail(endPoint, isSilence, isMoreDamage, -1, FlyType(config, weapon->Id));
}

bool PlayerShooter::ShowBulletCam(Vector3 endPoint, int32_t botId, bool isSilence, bool isMoreDamage,
                                  const Ref<Weapon>& weapon) {
  float d = 0;
  Ref<M::BulletTrailConfig> config = BulletCamConfig(endPoint, weapon, d);
  if (!config) return false;
  return DrawBulletTrail(endPoint, isSilence, isMoreDamage, botId, FlyType(config, weapon->Id));
}

Ref<GameObject> PlayerShooter::GetPrefabByType(int32_t boost, int32_t flyType, bool isMoreDamage) const {
  if (boost == 10) return line10prefab;
  if (boost == 5) return line5prefab;
  if (boost != 0) return nullptr;
  switch (flyType) {
    case 1:
      return isMoreDamage ? lineprefab2 : lineprefab;
    case 2:
      return isMoreDamage ? line2prefab2 : line2prefab;
    case 3:
      return isMoreDamage ? line3prefab2 : line3prefab;
    default:
      return nullptr;
  }
}

bool PlayerShooter::DrawBulletTrail(Vector3 target, bool silence, bool isMoreDamage, int32_t botId, int32_t flyType) {
  Ref<GameObject> prefab = GetPrefabByType(moreDamage, flyType, isMoreDamage);
  // Without the camera's switchboard there is no bullet camera to show.
  Ref<CameraManager> camera = CameraManager::Instance();
  Ref<ObjectPool> pool = ObjectPool::Instance();
  if (!prefab || !camera || !pool) return false;
  camera->Enable(true);
  Ref<GameObject> tracer = pool->PopFromPool(prefab);
  Ref<LocalBulletTrail> round = tracer ? tracer->GetComponent<LocalBulletTrail>() : Ref<LocalBulletTrail>();
  if (!round) {
    // A camera left on without a round would keep the battle's time frozen.
    if (tracer) pool->PushToPool(tracer);
    camera->Enable(false);
    return false;
  }
  Ref<Transform> t = tracer->GetTransform();
  if (currentmuzzle) {
    if (!currentmuzzle->GetGameObject()->ActiveSelf()) currentmuzzle->GetGameObject()->SetActive(true);
    t->SetParent(currentmuzzle, false);
    t->SetLocalPosition(silence ? silenceOffset : Vector3::Zero());
  } else if (MainCamera) {
    t->SetPosition(MainCamera->ScreenToWorldPoint(
        Vector3(static_cast<float>(Screen::Width() / 2), static_cast<float>(Screen::Height() / 2), 0)));
  } else {
    t->SetPosition(cameraTransform ? cameraTransform->Position() : t->Position());
  }
  t->LookAt(target, Vector3::Up());
  round->Init(target, silence, botId, false);
  return true;
}

void PlayerShooter::OnShowBulletCam(DamageSlot slot, const Ref<Collider>& collider) {
  if (!collider) return;
  TimeShow = 0;
  ShowBulletCam(slot, collider->GetTransform()->Position(), true, false, false, nullptr);
}
