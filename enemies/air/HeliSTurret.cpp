/*
 * Runs two weapons from one pass per frame, while the helicopter's own bot lives and isRotaTurret
 * is set. A pass turns the gears towards aimPos, keeps or replaces the gun target, then advances
 * the gun timer and, with rockets enabled, the rocket timer. A ready gun starts the StartAttack
 * coroutine, which spreads its shots over many frames; the active muzzle object marks that burst
 * as running. Both weapons search through FindTarget, which looks at the other's current target,
 * and FollowBoat clears a target when its boat reports itself empty.
 */
#include "enemies/air/HeliSTurret.h"

#include <cmath>

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/BotNetwork.h"
#include "battle/pool/ObjectPool.h"
#include "battle/projectile/RocketMove.h"
#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"
#include "config/helper/Config.h"
#include "config/server/ExtendedPlayerData.h"
#include "enemies/air/HeliSupportMove.h"
#include "ui/texts/LayerName.h"

using VelmorFW::EventDriven::Bind;
namespace M = Korvane::ConfigData::Models;

namespace {
// A target is kept while its object is active in the scene and its bot's health is not zero. One
// without a BotNetwork is never kept, so it is searched for again.
bool Holds(const Ref<Transform>& t, const Ref<BotNetwork>& net) {
  return t && t->GetGameObject()->ActiveInHierarchy() && net && net->Health != 0;
}

int32_t SupporterDamage() {
  Ref<M::SupporterAttribute> support = Config::PlayerData ? Config::PlayerData->GetHelicopterSupport() : nullptr;
  return support ? support->Damage : 0;
}

// A random entry of a shuffled copy of the list, or none.
Ref<Transform> AnyOf(std::vector<Ref<Transform>> list) {
  if (list.empty()) return nullptr;
  BattleRandom::Source().Shuffle(list);
  return list[static_cast<size_t>(BattleRandom::Source().Range(0, static_cast<int>(list.size())))];
}
}  // namespace

// Drop is the handler that clears the weapon's target. A null net, or one that is no boat, only
// takes the old listener off; the same boat again changes nothing, so it is not added twice.
template <void (HeliSTurret::*Drop)()>
void HeliSTurret::FollowBoat(Ref<BotNetwork>& watched, const Ref<BotNetwork>& net) {
  Ref<M::EnemyStats> kind = net ? net->Kind() : nullptr;
  Ref<BotNetwork> boat = kind && kind->IsBoat() ? net : nullptr;
  if (boat == watched) return;
  if (watched) watched->SocketO_OutOfSpawn.RemoveListener(Bind<Drop>(this));
  watched = boat;
  if (watched) watched->SocketO_OutOfSpawn.AddListener(Bind<Drop>(this));
}

void HeliSTurret::ShowPooled(const Ref<GameObject>& source, Vector3 at) {
  Ref<ObjectPool> pool = ObjectPool::Instance();
  Ref<GameObject> copy = source && pool ? pool->PopFromPool(source) : nullptr;
  if (copy) copy->GetTransform()->SetPosition(at);
}

void HeliSTurret::Awake() {
  myTrans = GetTransform();
  myTrans->SetPosition(myTrans->Position() + Vector3::Up() * 15);
}

void HeliSTurret::SetupConfig() {
  Ref<M::EnemyStats> kind = botNet ? botNet->Kind() : nullptr;
  fireRocket = kind && kind->AmmoAttribute;
  if (fireRocket) rocketattackDelay = kind->AmmoAttribute->Cooldown;
  for (const Ref<ParticleSystem>& p : {shootParticle, flashParticle}) {
    if (!p) continue;
    p->Main().SetDuration(gunAttackTime);
    p->Emission().rateOverTime = 1 / gunAttackRate;
  }
  // A delay of 3 makes the gears start turning after 2 seconds. This is worked out once at start,
  // so a later change of gunattackDelay does not move it.
  halfgunattackDelay = gunattackDelay * 2 / 3;
}

void HeliSTurret::OnDisable() {
  // A null net takes the listener off, so that a boat cannot call into a disabled turret.
  FollowBoat<&HeliSTurret::OnGunTargetBoatHiden>(gunBoat_, nullptr);
  FollowBoat<&HeliSTurret::OnBazokaTargetBoatHiden>(bazokaBoat_, nullptr);
}

void HeliSTurret::SettingAttack(bool isActive) {
  isRotaTurret = isActive;
  if (!isActive && muzzle) muzzle->GetGameObject()->SetActive(false);
}

bool HeliSTurret::OwnBotDead() const { return botNet && botNet->Dead; }

void HeliSTurret::Update() {
  if (OwnBotDead() || !isRotaTurret) return;
  ++turretCountFame;
  // The gun swings onto its target during the last third of the wait between bursts.
  if (gunCountTime > halfgunattackDelay && static_cast<float>(turretCountFame) >= gunattackDelay && aimPos) {
    Vector3 level = aimPos->Position();
    if (leftRightGear) level.y = leftRightGear->Position().y;
    TUtilities::RotaToTarget(leftRightGear, level, rotaSpeedLR);
    TUtilities::RotaToTarget(upDownGear, aimPos->Position(), rotaSpeedUD);
  }
  Attack();
}

void HeliSTurret::Attack() {
  GetTargetGun();
  const float dt = Time::DeltaTime();
  if (target) {
    // Leaving here, or at the height test below, also skips the rocket timer for this frame. An
    // out-of-range target is kept, and the gun timer goes on when it is back in range.
    if (Vector3::Distance(myTrans->Position(), target->Position()) > maxAttackRange) return;
    if (!Above(target, 5)) {
      target = nullptr;
      targetNet = nullptr;
      return;
    }
    gunCountTime += dt;
    // A burst needs the full wait and a muzzle within 3 degrees of the target, so a gun that is
    // still turning fires later.
    if (muzzle && Vector3::Angle(muzzle->Forward(), target->Position() - muzzle->Position()) < 3 &&
        gunCountTime > gunattackDelay) {
      StartCoroutine(StartAttack());
      gunCountTime = 0;
    }
  }
  if (!fireRocket) return;
  rocketCountTime += dt;
  if (rocketCountTime > rocketattackDelay) FireRocket();
}

void HeliSTurret::FireRocket() {
  // The two exits that follow leave the timer past its delay, so the search is repeated on the
  // next frame until a target is in range.
  GetTargetBazoka();
  if (!targetBazoka) return;
  if (Vector3::Distance(myTrans->Position(), targetBazoka->Position()) > maxAttackRange) return;
  // A failed attempt is tried again half a second later.
  rocketCountTime = rocketattackDelay - 0.5f;
  // A target more than 5 below is shot at straight and must lie within angleScanStraightRocket of
  // the heading, or it is given up. A higher one skips the angle test, and its rocket starts along
  // the launch point's own direction.
  const bool straight = Above(targetBazoka, 5);
  if (straight && GetAngleOfHeliAndPoint(targetBazoka->Position()) > angleScanStraightRocket) {
    targetBazoka = nullptr;
    return;
  }
  const Ref<Transform>& launch = BattleRandom::Source().Value() > 0.5f ? rocketStartPosLeft : rocketStartPosRight;
  Ref<ObjectPool> pool = ObjectPool::Instance();
  Ref<GameObject> copy = rocketSource && pool && launch ? pool->PopFromPool(rocketSource) : nullptr;
  Ref<RocketMove> rocket = copy ? copy->GetComponent<RocketMove>() : nullptr;
  if (!rocket) {
    if (copy) copy->SetActive(false);
    return;
  }
  Ref<Transform> t = copy->GetTransform();
  t->SetPosition(launch->Position());
  if (straight) {
    t->LookAt(targetBazoka->Position());
  } else {
    t->SetRotation(launch->Rotation());
  }
  rocket->SetupRocket(targetBazoka, botNet, true, !straight, 0, 60, false, -1, 1);
  rocketCountTime = 0;
}

float HeliSTurret::GetAngleOfHeliAndPoint(Vector3 point) const {
  Vector3 level = point - myTrans->Position();
  // Height is left out: in level flight a point 20 ahead and 20 below gives 0 degrees, not 45.
  level.y = 0;
  return Vector3::Angle(myTrans->Forward(), level);
}

void HeliSTurret::GetTargetGun() {
  // A running burst blocks the search even when its target is lost, so its remaining shots do not
  // switch to another bot.
  if (Holds(target, targetNet) || BurstRunning()) return;
  target = FindTarget(FindTargetType::Gun);
  targetNet = target ? target->GetComponentInParent<BotNetwork>() : nullptr;
  FollowBoat<&HeliSTurret::OnGunTargetBoatHiden>(gunBoat_, targetNet);
  if (!target) return;
  aimPosList = target->GetComponentsInChildren<Collider>();
  GetAinPos();
}

void HeliSTurret::GetTargetBazoka() {
  if (Holds(targetBazoka, targetBazokaNet)) return;
  newTargetBazoka = FindTarget(FindTargetType::Bazoka);
  if (newTargetBazoka == targetBazoka) return;
  targetBazoka = newTargetBazoka;
  targetBazokaNet = targetBazoka ? targetBazoka->GetComponentInParent<BotNetwork>() : nullptr;
  FollowBoat<&HeliSTurret::OnBazokaTargetBoatHiden>(bazokaBoat_, targetBazokaNet);
}

void HeliSTurret::OnGunTargetBoatHiden() {
  target = nullptr;
  targetNet = nullptr;
}

void HeliSTurret::OnBazokaTargetBoatHiden() {
  targetBazoka = nullptr;
  targetBazokaNet = nullptr;
}

void HeliSTurret::GetAinPos() {
  aimPos = aimPosList.empty()
               ? target
               : aimPosList[static_cast<size_t>(BattleRandom::Source().Range(0, static_cast<int>(aimPosList.size())))]
                     ->GetTransform();
}

Ref<Transform> HeliSTurret::FindTarget(FindTargetType type) {
  Ref<BotManager> manager = BotManager::Instance();
  if (!manager) return nullptr;
  const bool gun = type == FindTargetType::Gun;
  // Each weapon passes over the other's target among the soldiers and the boats.
  const Ref<Transform>& other = gun ? targetBazoka : target;
  // A maxHight of 25 gives 35, and a soldier 25 below at that distance is seen about 45 degrees
  // down. It is read at each search because SplitHeight changes maxHight.
  if (heliSupportMove) attackRange = heliSupportMove->maxHight * 1.4f;
  const Vector3 me = myTrans->Position();
  Ref<Transform> fallback, grouped;
  const std::vector<Ref<Transform>> soldiers = manager->HeliSupportSoldierTarget({});
  for (const Ref<Transform>& s : soldiers) {
    if (!s) continue;
    if (Vector3::Distance(me, s->Position()) <= attackRange) continue;
    fallback = s;
    if (gun) {
      if (s == other || !Above(s, 5)) continue;
      grouped = s;
      // Alone means that no other listed soldier is within 5, compared as the square 25. The first
      // lone one wins, else the last grouped one is taken.
      bool alone = true;
      for (const Ref<Transform>& n : soldiers)
        if (n && n != s && (n->Position() - s->Position()).SqrMagnitude() < 25) alone = false;
      if (alone) return s;
    } else {
      if (Above(s, 5) && GetAngleOfHeliAndPoint(s->Position()) > angleScanStraightRocket) continue;
      if (s != other) return s;
    }
  }
  if (grouped) return grouped;
  if (Ref<Transform> vehicle = AnyOf(manager->HeliSupportVehicleTarget({}))) return vehicle;
  if (!gun)
    if (Ref<Transform> flying = AnyOf(manager->HeliSupportFlyTarget({}))) return flying;
  if (fallback) return fallback;
  Ref<Transform> last;
  for (const Ref<Transform>& legal : manager->GetBoat()) {
    if (!legal) continue;
    std::vector<Ref<Collider>> colliders = legal->GetComponentsInChildren<Collider>();
    last = colliders.empty() ? legal : colliders.front()->GetTransform();
    // The first boat that the other weapon is not aiming at wins. If there is no such boat, both
    // weapons share the last one; an empty list gives null.
    if (last != other) return last;
  }
  return last;
}

void HeliSTurret::AimGears() {
  if (!aimPos) return;
  if (leftRightGear) {
    Vector3 level = aimPos->Position();
    level.y = leftRightGear->Position().y;
    if (level != leftRightGear->Position()) leftRightGear->LookAt(level);
  }
  if (upDownGear) {
    const Vector3 d = aimPos->Position() - upDownGear->Position();
    if (d.SqrMagnitude() > 0)
      upDownGear->SetRotation(Quaternion::Slerp(upDownGear->Rotation(), Quaternion::LookRotation(d),
                                                BattleRandom::Source().Range(0.5f, 1.0f)));
  }
}

Routine HeliSTurret::StartAttack() {
  if (!targetNet || !muzzle) co_return;
  muzzle->GetGameObject()->SetActive(true);
  if (audioSource && FireRocketSpeed) audioSource->PlayOneShot(FireRocketSpeed);
  // A time of 1 and a rate of 0.3 give ceil(3.33) = 4 shots, the last 1.2 seconds in.
  const int shots = static_cast<int>(std::ceil(gunAttackTime / gunAttackRate));
  for (int i = 0; i < shots; ++i) {
    co_await WaitForSeconds(gunAttackRate);
    // Aimed at once; the pitch falls short by a random part, the gun's spread.
    AimGears();
    if (!Physics::Raycast(muzzle->Position(), muzzle->Forward(), shootHit, maxAttackRange, layerHit)) continue;
    // The particle lives just long enough to reach the hit: 35 away at speed 100 gives 0.35
    // seconds. The test avoids dividing by zero.
    if (shootParticle && shootParticle->Main().StartSpeed() != 0)
      shootParticle->Main().SetStartLifetime(shootHit.distance / shootParticle->Main().StartSpeed());
    if (shootHit.collider->GetGameObject()->Layer() == Layers::RemotePlayer) {
      ShowPooled(ColliderIsSoldier(targetNet) ? soldierHitEffectSource : hitEffectSource, shootHit.point);
      // The damage is the chosen target's, whichever bot the ray met.
      if (targetNet)
        targetNet->BotTakeDamage(false, botNet && botNet->Profile ? botNet->Profile->CurrentHouseID : 1,
                                 SupporterDamage(), false);
    } else {
      ShowPooled(hitEffectSource, shootHit.point);
    }
  }
  muzzle->SetLocalRotation(Quaternion::Euler(90, 0, 0));
  // The next burst gets a freshly drawn collider of the target. The muzzle goes off last, since
  // that allows a new search.
  GetAinPos();
  muzzle->GetGameObject()->SetActive(false);
}

bool HeliSTurret::ColliderIsSoldier(const Ref<BotNetwork>& botNet) {
  Ref<M::EnemyStats> kind = botNet ? botNet->Kind() : nullptr;
  if (!kind) return false;
  for (int32_t soldier : {3, 10, 24, 25, 26, 27, 28, 30})
    if (kind->Type == soldier) return true;
  return false;
}
