/*
 * Pooled impacts, surfaces and the lightning of map houses work here in two separate chains. A hit
 * goes through SurfaceDefinition::ShowEffect, which pops a template's copy from the object pool,
 * and BulletImpactEffect polls such a copy's particles until it can push itself back. In the other
 * chain a LightningTrigger records whether it is occupied and publishes a notice, and
 * HouseLightning answers by asking its triggers again and switching lamps and effects.
 */
#include "battle/player/ImpactEffects.h"

#include "battle/flow/BattleRandom.h"
#include "battle/flow/PlayerManager.h"
#include "config/gen/battle_maps.h"
#include "config/gen/battle_tuning.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"

using VelmorFW::EventDriven::Bind;

namespace {
// Alive while it or a system below it still plays.
bool Alive(const Ref<GameObject>& obj) {
  // One playing system is enough, so a burst whose trailing smoke still plays keeps the object out
  // of the pool.
  for (const Ref<ParticleSystem>& p : obj->GetComponentsInChildren<ParticleSystem>(true))
    if (p && p->IsPlaying()) return true;
  return false;
}
}  // namespace

Ref<ParticleSystem> BulletImpactEffect::particle() {
  if (!_particle) _particle = GetComponent<ParticleSystem>();
  return _particle;
}

void BulletImpactEffect::Init() {
  if (Ref<ParticleSystem> p = particle()) p->Play(true);
  StartCoroutine(ReturnWhenDone());
}

Routine BulletImpactEffect::ReturnWhenDone() {
  // The wait comes before the first test, so the particles get half a second to start, and the
  // object returns up to that much after the last one stops.
  do {
    co_await WaitForSeconds(kCheckSeconds);
  } while (Alive(GetGameObject()));
  PushSelfBack();
}

void SurfaceDefinition::ShowEffect(ImpactType impact, Vector3 position, Quaternion rotation,
                                   const Ref<Collider>& colliderHit) const {
  // The first entry of the kind wins and later duplicates are ignored. An entry that lists the
  // kind with no templates shows nothing: the default stands in only for an unlisted kind.
  const Effect* chosen = &DefaultEffect;
  for (const Effect& e : EffectsDefinition)
    if (e.Impact == impact) {
      chosen = &e;
      break;
    }
  if (chosen->Effects.empty()) return;
  const auto pick = static_cast<size_t>(BattleRandom::Source().Range(0, static_cast<int>(chosen->Effects.size())));
  Ref<ObjectPool> pool = ObjectPool::Instance();
  Ref<GameObject> copy = pool ? pool->PopFromPool(chosen->Effects[pick]) : nullptr;
  if (!copy) return;
  Ref<Transform> t = copy->GetTransform();
  t->SetPosition(position);
  t->SetRotation(rotation);
  t->SetLocalScale(Vector3::One());
  // The world pose is kept while the copy is hung under the hit object, so it moves with that
  // object from then on.
  if (colliderHit) t->SetParent(colliderHit->GetTransform(), true);
}

void ColliderTrigger::OnTriggerEnter(Collider&) {
  Ref<ObjectPool> pool = ObjectPool::Instance();
  Ref<GameObject> copy = pool && impactShoreHold ? pool->PopFromPool(impactShoreHold) : nullptr;
  if (!copy) return;
  copy->GetTransform()->SetPosition(GetTransform()->Position());
  if (Ref<Transform> player = PlayerManager::myPlayer) copy->GetTransform()->LookAt(*player);
}

void LightningTrigger::Start() {
  if (Config::PlayerData && Config::PlayerData->IsPVEMode()) Destroy(this);
}

void LightningTrigger::OnTriggerEnter(Collider&) {
  // The flag changes before the notice goes out, because the house's listeners read it through
  // Occupied while the notice is being published.
  IsTrigger = true;
  Enteright.Publish();
}

void LightningTrigger::OnTriggerExit(Collider&) {
  IsTrigger = false;
  ExitLight.Publish();
}

bool HouseLightning::MapHasLightning() {
  auto battle = ConfigDataHelper::GetBattleConfig();
  if (!battle || !battle->SoloConfig || !battle->SoloConfig->ModeConfig) return false;
  const auto& maps = battle->SoloConfig->ModeConfig->MapDeathLightningConfigs;
  return maps && Config::PlayerData && maps->ContainsKey(Config::PlayerData->MapName);
}

void HouseLightning::Start() {
  if ((Config::PlayerData && Config::PlayerData->IsPVEMode()) || !MapHasLightning()) Destroy(this);
  for (const Ref<LightningTrigger>& trigger : lightningTrigger) {
    if (!trigger) continue;
    trigger->Enteright.AddListener(Bind<&HouseLightning::EnableLevel>(this));
    trigger->ExitLight.AddListener(Bind<&HouseLightning::DisableLevel>(this));
  }
  // Tells OnDestroy that there are listeners to take off; a house destroyed before Start has none.
  linked_ = true;
}

void HouseLightning::OnDestroy() {
  if (!linked_) return;
  for (const Ref<LightningTrigger>& trigger : lightningTrigger) {
    if (!trigger) continue;
    trigger->Enteright.RemoveListener(Bind<&HouseLightning::EnableLevel>(this));
    trigger->ExitLight.RemoveListener(Bind<&HouseLightning::DisableLevel>(this));
  }
}

bool HouseLightning::Occupied() const {
  for (const Ref<LightningTrigger>& trigger : lightningTrigger)
    if (trigger && trigger->IsTrigger) return true;
  return false;
}

void HouseLightning::EnableLevel() {
  // Level -1 means that no level has been set, and nothing is lit.
  if (currentLevel == -1) return;
  const bool occupied = Occupied();
  // Lamps add up while effects replace each other: at level 2 lamps 0, 1 and 2 are on, but only
  // effect 2.
  for (size_t j = 0; j < lightning.size(); ++j)
    if (lightning[j]) lightning[j]->SetActive(occupied && static_cast<int>(j) <= currentLevel);
  for (size_t j = 0; j < lightningEffect.size(); ++j)
    if (lightningEffect[j]) lightningEffect[j]->SetActive(occupied && static_cast<int>(j) == currentLevel);
}

void HouseLightning::DisableLevel() {
  // Leaving one trigger while another is still occupied keeps the house lit.
  if (Occupied()) return;
  for (const Ref<GameObject>& lamp : lightning)
    if (lamp) lamp->SetActive(false);
  for (const Ref<GameObject>& effect : lightningEffect)
    if (effect) effect->SetActive(false);
}
