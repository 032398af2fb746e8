/*
 * Drives an automatic gun that looks for a target, turns towards it and fires in bursts. Update
 * runs the cycle: every few frames GetTargetGun checks the target, CheckAttack adds up the time
 * and starts StartAttack as a coroutine, and the work and rest counters switch isRotaTurret. The
 * muzzle object doubles as state: while it is active a burst is under way, which spins the barrel
 * and blocks a change of target. Start has to fill in the record's values before SetupConfig
 * derives others from them.
 */
#include "battle/support/TurretSupport.h"

#include <cmath>

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/BotNetwork.h"
#include "battle/pool/ObjectPool.h"
#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"

namespace M = Korvane::ConfigData::Models;

namespace {
// A layer number: compared directly with Layer(), but shifted into a bit for the ray's mask.
constexpr int kEnemyBodies = 9;

// A pooled effect shown at a point.
void ShowEffect(const Ref<GameObject>& source, Vector3 at) {
  if (!source) return;
  Ref<ObjectPool> pool = ObjectPool::Instance();
  Ref<GameObject> copy = pool ? pool->PopFromPool(source) : nullptr;
  if (copy) copy->GetTransform()->SetPosition(at);
}

bool AliveAndShown(const Ref<Transform>& t, const Ref<BotNetwork>& net) {
  return t && t->GetGameObject()->ActiveInHierarchy() && net && net->Health != 0;
}
}  // namespace

void TurretSupport::OnEnable() { myTrans = GetTransform(); }

// Resolves the record at once on the first frame and sets itself up.
void TurretSupport::Start() {
  // Without a record the defaults from the class stay in force.
  if (Ref<SpecialAccessoryAttributes> a = GetSpecialAccessory()) {
    gunattackDelay = a->DelayTime;
    gunAttackTime = a->HoldFireTime;
    maxAttackRange = a->FireRange;
    angleBotTarget = a->TargetAngleX;
    damage = a->PVEDamage;
  }
  SetupConfig();
  isRotaTurret = true;
}

void TurretSupport::SetupConfig() {
  for (const Ref<ParticleSystem>& p : {shootParticle, flashParticle}) {
    if (!p) continue;
    p->Main().SetDuration(gunAttackTime);
    // One particle per shot interval: a gunAttackRate of 0.3 s gives about 3.3 particles a second.
    p->Emission().rateOverTime = 1 / gunAttackRate;
  }
  // Despite the name this is two thirds of the pause: 2 s for a delay of 3 s.
  halfgunattackDelay = gunattackDelay * 2 / 3;
}

void TurretSupport::SettingAttack(bool isActive) {
  isRotaTurret = isActive;
  if (!isActive && muzzle) muzzle->GetGameObject()->SetActive(false);
}

bool TurretSupport::MuzzleShown() const { return muzzle && muzzle->GetGameObject()->ActiveSelf(); }

void TurretSupport::Update() {
  const float dt = Time::DeltaTime();
  if (isRotaTurret) {
    ++frameCount;
    // gunCountTime restarts with each burst, so the gears rest for the first two thirds of the
    // pause and turn here only in the last third. During a burst StartAttack turns them itself
    // before each shot.
    if (gunCountTime > halfgunattackDelay && target && aimPos) {
      RotaLeftRight();
      RotaUpDow();
    }
    if (static_cast<float>(frameCount) >= frameCheckTarget) {
      frameCount = 0;
      GetTargetGun();
    }
    CheckAttack();
    if (MuzzleShown() && GunMuzzle)
      GunMuzzle->SetLocalRotation(GunMuzzle->LocalRotation() * Quaternion::Euler(Rotagun * (muzzleRotaSpeed * dt)));
  }
  // Work for timeAtk seconds of having a target, then rest reloadTime seconds.
  if (timeCountAttack < timeAtk) {
    isRotaTurret = true;
  } else if (timeCountAttack > timeAtk) {
    SettingAttack(false);
    timeCountReload += dt;
  }
  // Both counters start at 10. The first frame with a target lifts timeCountAttack above timeAtk,
  // and timeCountReload, already above 5, resets both in that same frame, so the first working
  // spell comes without a rest.
  if (timeCountReload > reloadTime) timeCountAttack = timeCountReload = 0;
}

void TurretSupport::RotaLeftRight() {
  if (!leftRightGear || !aimPos) return;
  Vector3 level = aimPos->Position();
  // The aim point is moved to the gear's own height, so this gear only swings sideways; the tilt
  // is left to upDownGear, its child.
  level.y = leftRightGear->Position().y;
  TUtilities::RotaToTarget(leftRightGear, level, rotaSpeedLR);
}

void TurretSupport::RotaUpDow() {
  if (upDownGear && aimPos) TUtilities::RotaToTarget(upDownGear, aimPos->Position(), rotaSpeedUD);
}

void TurretSupport::GetTargetGun() {
  // A living, visible target is kept even if a nearer one appears, and during a burst the target
  // isn't replaced even when it dies.
  if (AliveAndShown(target, targetNet) || MuzzleShown()) return;
  target = FindTarget();
  targetNet = nullptr;
  if (!target) return;
  targetNet = target->GetComponentInParent<BotNetwork>();
  aimPosList = target->GetComponentsInChildren<Collider>();
  GetAinPos();
}

// Distance is measured from the player, but the cone from the turret. The comparison is strict, so
// of two equally near candidates the first one stays.
Ref<Transform> TurretSupport::FindTarget() const {
  Ref<BotManager> manager = BotManager::Instance();
  Ref<Transform> player = TUtilities::TargetTrans();
  if (!manager || !player) return nullptr;
  Ref<Transform> best;
  float bestDistance = 1000;
  for (const Ref<Transform>& candidate : manager->HeliSupportSoldierTarget({})) {
    if (!candidate) continue;
    const float d = Vector3::Distance(candidate->Position(), player->Position());
    if (d < bestDistance && CheckAngleBot(candidate) && d <= maxAttackRange) {
      best = candidate;
      bestDistance = d;
    }
  }
  return best;
}

// The angle is taken to either side of the forward direction, so a limit of 60 opens a cone of 120
// degrees.
bool TurretSupport::CheckAngleBot(const Ref<Transform>& Botcheck) const {
  const Ref<Transform>& self = myTrans ? myTrans : GetTransform();
  return Vector3::Angle(self->Forward(), Botcheck->Position() - self->Position()) <= angleBotTarget;
}

void TurretSupport::GetAinPos() {
  if (aimPosList.empty()) {
    // A target without colliders is aimed at by its own transform.
    aimPos = target;
    return;
  }
  const int pick = BattleRandom::Source().Range(0, static_cast<int>(aimPosList.size()));
  aimPos = aimPosList[static_cast<size_t>(pick)]->GetTransform();
}

void TurretSupport::CheckAttack() {
  if (!target) return;
  // Both times advance only while there is a target, so neither the working spell nor the pause
  // runs down during a search.
  timeCountAttack += Time::DeltaTime();
  gunCountTime += Time::DeltaTime();
  if (!muzzle) return;
  // The pause first: the aim is only measured once a burst may start.
  if (gunCountTime > gunattackDelay && Vector3::Angle(muzzle->Forward(), target->Position() - muzzle->Position()) < 3) {
    StartCoroutine(StartAttack());
    // Reset when the burst starts, not when it ends, so gunattackDelay covers the burst as well.
    gunCountTime = 0;
  }
}

Routine TurretSupport::StartAttack() {
  // Without a BotNetwork nothing is fired, yet the caller has reset gunCountTime, so the next try
  // waits a full pause.
  if (!targetNet) co_return;
  muzzle->GetGameObject()->SetActive(true);
  // Rounded up: 1 s at 0.3 s per shot is 3.33, so 4 shots. Each is preceded by its wait, which
  // makes the burst last about 1.2 s.
  const int shots = static_cast<int>(std::ceil(gunAttackTime / gunAttackRate));
  for (int i = 0; i < shots; ++i) {
    co_await WaitForSeconds(gunAttackRate);
    RotaLeftRight();
    RotaUpDow();
    // A ray that meets nothing within range still uses up its shot.
    if (!Physics::Raycast(muzzle->Position(), muzzle->Forward(), shootHit, maxAttackRange, layerHit)) continue;
    // Sets the particle's life to its flight time so that it ends at the hit point: 35 units at a
    // speed of 70 give 0.5 s. The check avoids dividing by a speed of 0.
    if (shootParticle && shootParticle->Main().StartSpeed() != 0)
      shootParticle->Main().SetStartLifetime(shootHit.distance / shootParticle->Main().StartSpeed());
    if (shootHit.collider->GetGameObject()->Layer() == kEnemyBodies) {
      ShowEffect(ColliderIsSoldier(targetNet) ? soldierHitEffectSource : hitEffectSource, shootHit.point);
      // The damage is the chosen target's, whichever enemy the ray met.
      if (targetNet) targetNet->BotTakeDamage(true, 1, damage, false);
    } else {
      ShowEffect(hitEffectSource, shootHit.point);
    }
  }
  muzzle->SetLocalRotation(Quaternion::Identity());
  GetAinPos();
  // Hiding the muzzle marks the burst as over, which lets GetTargetGun choose a new target again.
  muzzle->GetGameObject()->SetActive(false);
}

// Types not listed, like a bot without a kind, get hitEffectSource instead.
bool TurretSupport::ColliderIsSoldier(const Ref<BotNetwork>& botNet) {
  Ref<M::EnemyStats> kind = botNet ? botNet->Kind() : nullptr;
  if (!kind) return false;
  switch (kind->Type) {
    case 0:
    case 3:
    case 10:
    case 24:
    case 25:
    case 26:
    case 27:
    case 28:
    case 30:
      return true;
    default:
      return false;
  }
}

Ref<TurretSupport> TurretSupport::Build(const Ref<Transform>& parent) {
  Ref<GameObject> root = GameObject::Create("TurretSupport", parent);
  Ref<TurretSupport> turret = root->AddComponent<TurretSupport>();
  turret->leftRightGear = GameObject::Create("LeftRightGear", root->GetTransform())->GetTransform();
  // Each gear hangs under the one before, so the sideways swing carries the tilt, and both carry
  // the muzzle and barrel.
  turret->upDownGear = GameObject::Create("UpDownGear", turret->leftRightGear)->GetTransform();
  turret->muzzle = GameObject::Create("Muzzle", turret->upDownGear)->GetTransform();
  turret->muzzle->SetLocalPosition({0, 0, 0.5f});
  // Must start inactive, since an active muzzle counts as a running burst and would block the
  // search for a target.
  turret->muzzle->GetGameObject()->SetActive(false);
  turret->GunMuzzle = GameObject::Create("Barrel", turret->upDownGear)->GetTransform();
  turret->Rotagun = Vector3(0, 0, 1);
  turret->muzzleRotaSpeed = 720;
  // Layer 0 is included so that whatever lies on it stops a shot and shows the plain hit effect.
  turret->layerHit = (1 << 0) | (1 << kEnemyBodies);
  turret->myTrans = root->GetTransform();
  return turret;
}
