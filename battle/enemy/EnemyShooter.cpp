/*
 * Drives an enemy's shooting as a state machine that Fire moves on step by step: come out to a
 * look position, shoot, stay in view, go back, hide, start again. Fire adds the frame time to the
 * show and hide timers, so it is meant to be called once a frame. Fire_Case picks the kind of shot
 * by botnetType and counts bullets down; an empty count can start a reload while the enemy stays
 * in view, and isReloading then holds him there. Flash, flame and reload run as coroutines beside
 * the machine and share its flags.
 */
#include "battle/enemy/EnemyShooter.h"

#include <exception>

#include "battle/enemy/BotAnimatorController.h"
#include "battle/enemy/EnemyAnimationEvents.h"
#include "battle/enemy/EnemyNavMesh.h"
#include "battle/enemy/TUtilities.h"
#include "battle/flow/AIActions.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BattleTrace.h"
#include "battle/flow/BotNetwork.h"
#include "battle/flow/FlowSeams.h"
#include "battle/flow/InfoExtensions.h"
#include "battle/flow/PlayerManager.h"
#include "battle/pool/ObjectPool.h"
#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"
#include "config/gen/server.h"
#include "framework/Delegate.h"

using VelmorFW::EventDriven::Bind;

namespace {
bool StruckKindBleeds(int type) {
  return type == 0 || type == 3 || type == 10 || (type >= 24 && type <= 28) || type == 30;
}
}  // namespace

void EnemyShooter::Awake() {
  if (!meBot) meBot = GetComponent<BotNetwork>();
  if (!Audio) Audio = GetComponent<AudioSource>();
  if (!navMeshAgent) navMeshAgent = GetComponent<NavMeshAgent>();
  if (bzkEffect) bzkEffect->SetActive(false);
  // The names do not give the lengths: wait1s lasts timeShowMuzzle, wait2s no time and wait3s half
  // a second. Setup replaces the first two when there is a flame.
  wait1s = WaitForSeconds(timeShowMuzzle);
  wait2s = WaitForSeconds(0);
  wait3s = WaitForSeconds(0.5f);
  Invoke("GetTypeBot", 1.0f);
}

bool EnemyShooter::CallOperation(std::string_view name, const OperationArg& arg) {
  static const OperationTable<EnemyShooter> table{{"GetTypeBot", &EnemyShooter::GetTypeBot}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}

// Runs by name one second after Awake. While stats is still empty Fire_Case shoots nothing and
// StayShowing does not end.
void EnemyShooter::GetTypeBot() {
  if (controller && controller->enemyStats) botnetType = controller->enemyStats->Type;
  if (meBot && meBot->state) stats = meBot->state->enemyStats;
}

void EnemyShooter::Setup(const Ref<StateController>& s) {
  controller = s;
  if (controller && controller->enemyStats) {
    if (EnemyFlame) {
      EnemyFlame->ActiveFlameByBotType(controller->enemyStats->Type);
      EnemyFlame->SetupAngle();
      const float life = EnemyFlame->GetLifeTime();
      // wait1s and the flame's lifetime add up to timeShowMuzzle: with 2 s and a lifetime of 0.5 s
      // the flash routine waits 1.5 s, then 0.5 s more before it stops the flame.
      wait1s = WaitForSeconds(timeShowMuzzle - life);
      wait2s = WaitForSeconds(life);
    }
    ammoAttribute = controller->enemyStats->AmmoAttribute;
  }
  if (effectBoat) effectBoat->SetActive(true);
}

void EnemyShooter::SetupGun(const Ref<Weapon>& weapon) {
  if (!meBot) meBot = GetComponent<BotNetwork>();
  myWeapon = weapon;
}

void EnemyShooter::OnEnable() {
  IsFire = true;
  // A burst or reload broken off by a disable does not reach its own reset, and a leftover flag
  // would hold back the next burst or keep the soldier from stepping out.
  fire_flame_running = false;
  isReloading = false;
  Status = ShooterStatus::None;
  if (navMeshAgent) navMeshAgent->avoidancePriority = 50;
  if (!botAtor) botAtor = GetComponent<BotAnimatorController>();
  SocketO_StartMove.Register(Bind<&EnemyShooter::OnStartMove>(this));
  SocketO_StartActtack.Register(Bind<&EnemyShooter::OnStartActtack>(this));
  SocketO_StopAttack.Register(Bind<&EnemyShooter::OnStopAttack>(this));
  SocketO_SpecialAttack.Register(Bind<&EnemyShooter::OnSpecialAttack>(this));
  if (meBot) meBot->IsDead.AddListener(Bind<&EnemyShooter::SetIsDead>(this));
}

void EnemyShooter::OnDisable() {
  SocketO_StartMove.UnRegister();
  SocketO_StartActtack.UnRegister();
  SocketO_StopAttack.UnRegister();
  SocketO_SpecialAttack.UnRegister();
  if (meBot) meBot->IsDead.RemoveListener(Bind<&EnemyShooter::SetIsDead>(this));
  // A reload sets the speed to 0; if it is broken off here, this gives the agent its normal speed
  // back.
  if (navMeshAgent && meBot && meBot->state && meBot->state->enemyStats)
    navMeshAgent->speed = meBot->state->enemyStats->moveSpeed;
}

// Whether the soldier may act where he is. Flying and heavy enemies pass at any distance; without
// a navigation component the answer is no, and the machine waits.
bool EnemyShooter::Arrived() {
  Ref<EnemyNavMesh> nav = controller ? controller->NavMeshController() : Ref<EnemyNavMesh>();
  if (!nav) return false;
  bool heavy = stats && stats->IsHeavy();
  return nav->CanStopByDistance() || nav->IsFly() || heavy;
}

void EnemyShooter::Fire(const Ref<Transform>& target) {
  Ref<EnemyNavMesh> nav = controller ? controller->NavMeshController() : Ref<EnemyNavMesh>();
  switch (Status) {
    case ShooterStatus::None:
      Fire_None();
      break;
    case ShooterStatus::ComingOut:
      if (controller && nav && Arrived()) Status = ShooterStatus::FireABullet;
      break;
    case ShooterStatus::FireABullet:
      if (effectBoat && effectBoat->ActiveSelf()) effectBoat->SetActive(false);
      Fire_Case(target, false);
      break;
    case ShooterStatus::StayShowing:
      if (controller && nav && stats && timeShow >= timeShowConfig) {
        if (!isReloading) {
          Status = ShooterStatus::ComingIn;
          timeShow = 0;
        }
      } else {
        // The show timer stands still during a reload: one that begins 1 s into a 3 s stay leaves
        // 2 s to run afterwards.
        if (!isReloading) timeShow += Time::DeltaTime();
        // A soldier without an animation driver counts as doing no move action.
        if (allowReload && bullets == 0 && !isReloading && !(botAtor && botAtor->IsMoveAction())) {
          // Set before the coroutine starts, because its first step is a wait and the next call of
          // Fire would otherwise start a second reload.
          isReloading = true;
          StartCoroutine(ReloadBullet());
        }
      }
      break;
    case ShooterStatus::ComingIn:
      if (controller && nav && Arrived() && !isReloading) {
        Status = ShooterStatus::HideReached;
        timeHide = 0;
      }
      break;
    case ShooterStatus::HideReached:
      if (controller && stats && nav && timeHide > timeHideConfig && Arrived()) {
        if (!isReloading) {
          timeHide = 0;
          Status = ShooterStatus::None;
        }
      } else {
        timeHide += Time::DeltaTime();
      }
      break;
    case ShooterStatus::StayHiding:
      break;
  }
}

void EnemyShooter::Fire_None() {
  Ref<EnemyNavMesh> nav = controller ? controller->NavMeshController() : Ref<EnemyNavMesh>();
  if (controller && nav) {
    if (isReloading) return;
    // A soldier holding a hide point without look positions stays in it. Otherwise the nearest
    // hide point is chosen (the first choice included: nothing else chooses one), then one of its
    // look positions.
    const auto& held = nav->CurrentHidePoint();
    // Worked out before FindABush, since held refers to the component's own field and would show
    // the new choice afterwards.
    const bool stepsOut = !held || !held->LookPositions.empty();
    if (stepsOut) {
      nav->FindABush(false);
      nav->ResetPath();
    }
    const auto& hide = nav->CurrentHidePoint();
    if (stepsOut && hide && !hide->LookPositions.empty()) {
      showPoint = hide->LookPositions[BattleRandom::Source().Range(0, static_cast<int>(hide->LookPositions.size()))];
      if (showPoint.x != 0 && showPoint.y != 0 && showPoint.z != 0) {
        nav->ResetPath();
        nav->SetPath(showPoint);
        // The patrol's arrival stopped the agent; left stopped, the soldier would wait for its
        // arrival at the look position for ever.
        nav->ResumeAgent(false);
      }
    }
  }
  // Set also when there is no hide point to leave: the soldier then shoots from where he stands
  // once Arrived agrees.
  Status = ShooterStatus::ComingOut;
}

float EnemyShooter::GetTimeWaitAction(float timeGet, int type) {
  if (type != 0) return timeGet;
  // The upper bound is left out of the draw, so the wait runs from 0.1 s to 1.9 s; a 7 gives 0.7
  // s. Other types keep the time passed in.
  return static_cast<float>(BattleRandom::Source().Range(1, 20)) * 0.1f;
}

void EnemyShooter::Fire_Case(const Ref<Transform>& target, bool) {
  if (!IsFire) {
    // With firing switched off a bullet is still spent, so the count runs down as if he had shot;
    // type 33 is the exception.
    if (botnetType != 33) bullets -= 1;
    Status = ShooterStatus::StayShowing;
    return;
  }
  // Leaves Status at FireABullet, so the shot is tried again on the next call.
  if (!controller || !stats || !controller->isAttacking || bullets < 1) return;
  timeShowConfig = GetTimeWaitAction(stats->AttackShowTime);
  timeHideConfig = GetTimeWaitAction(stats->AttackHideTime);
  if (botnetType == 0 && TryMolotov(target)) return;
  // Type 28 burns near its hide point and uses the other bullet elsewhere; type 30 goes by the
  // weapon in hand. Types without a case shoot single rays.
  switch (botnetType) {
    case 1:
    case 27:
    case 32:
      Fire_FireOtherBullet(target, true, false);
      break;
    case 3:
    case 5:
    case 7:
    case 33:
    case 45:
      Fire_FireOtherBullet(target, false, true);
      break;
    case 24:
    case 25:
    case 26:
      StartFlame(target);
      break;
    case 28:
      if (controller->IsNearHidePoint())
        StartFlame(target);
      else
        Fire_FireOtherBullet(target, true, false);
      break;
    case 30:
      if (enemyWeaponController && !enemyWeaponController->isPrimaryWeapon)
        Fire_FireOtherBullet(target, false, true);
      else
        Fire_FireABullet(target);
      break;
    default:
      Fire_FireABullet(target);
      break;
  }
  if (botnetType != 33) bullets -= 1;
}

bool EnemyShooter::TryMolotov(const Ref<Transform>& target) {
  if (!meBot || !target || !stats || !stats->AmmoAttribute) return false;
  const auto& ammo = stats->AmmoAttribute;
  if (!meBot->SocketO_ConditionThrowGrenade.IsCan()) return false;
  if (Time::TimeSinceStart() - timeGrenade < ammo->Cooldown) return false;
  // Bounciness serves as the chance in percent: 30 lets about three tries in ten through. A failed
  // draw does not start the cooldown, so the next shot may try again.
  if (!(BattleRandom::Source().Range(0.0f, 100.0f) < ammo->Bounciness)) return false;
  if (!(Vector3::Distance(target->Position(), GetTransform()->Position()) < ammo->Range)) return false;
  timeGrenade = Time::TimeSinceStart();
  StartCoroutine(ShowMolotovAsync(target));
  return true;
}

Routine EnemyShooter::ShowMolotovAsync(Ref<Transform> target) {
  if (meBot) meBot->Grenade.Publish();
  if (molotov) {
    // The molotov is shown for half a second before the throw; it is tested again afterwards
    // because it can be gone by then.
    molotov->SetActive(true);
    co_await WaitForSeconds(0.5f);
    if (molotov) molotov->SetActive(false);
  }
  Fire_FireOtherBullet(target, true, false);
  if (Ref<Transform> muzzle = GetMuzzleByBulet()) muzzle->SetLocalRotation(Quaternion::Identity());
}

void EnemyShooter::Fire_FireABullet(const Ref<Transform>& target) {
  if (!target || !Muzzle || !GetGameObject()->ActiveInHierarchy()) return;
  if (MuzzleFlash) {
    Muzzle->LookAt(*target);
    StopShowMuzzle();
    routineMuzzleFlash = StartCoroutine(ShowMuzzleFlashAsync());
  }
  Vector3 aim = target->Position();
  bool friendly = stats && stats->IsFriend;
  if (friendly) aim = aim + Vector3::Up() * BattleRandom::Source().Range(0.0f, 1.5f);
  if (!friendly) TUtilities::ProcessBulletsHitNonRaycast(meBot, 1);
  float inaccuracy =
      stats ? (controller && !controller->targetIsPlayer ? stats->attackOnBotInaccuracy : stats->attackInaccuracy) : 0;
  ::Random::Vec3 u = BattleRandom::Source().InsideUnitSphere();
  Vector3 origin = Muzzle->Position();
  // The spread is added at the target, not as an angle: with an inaccuracy of 0.5 the aim point
  // lies within 0.5 units of the target at any distance.
  Vector3 direction = aim + Vector3{u.x, u.y, u.z} * inaccuracy - origin;
  Vector3 end = origin + direction * 1000.0f;
  if (Physics::Raycast(origin, direction, hit, 1000.0f, layerHit)) {
    end = hit.point;
    if (!(stats && stats->findPlayerOnly)) AttackOnBot(hit);
  }
  BattleTrace::Shot(false, meBot ? meBot->Id() : 0, origin, end);
  // The bullet of this shot is not yet subtracted, so a count of 3 gives a trail to the first two
  // shots and none to the last.
  if (Muzzle && bullets >= 2) FireNetwork(end);
  Status = ShooterStatus::StayShowing;
  timeShow = 0;
  if (meBot) meBot->Fire.Publish();
}

void EnemyShooter::AttackOnBot(const RaycastHit& struck) {
  Ref<BotNetwork> bot = TUtilities::ProcessBulletHitOnBot(struck, meBot, false);
  if (bot && StruckKindBleeds(bot->state->enemyStats->Type)) DrawImpactBlood(struck);
}

void EnemyShooter::StartFlame(const Ref<Transform>& target) {
  // A burst still burning keeps this shot.
  if (fire_flame_running) {
    // Fire_Case takes one off after this returns, so the count comes out unchanged: 4 becomes 5,
    // then 4 again.
    bullets += 1;
    return;
  }
  StartCoroutine(Fire_Flame(target));
}

Routine EnemyShooter::Fire_Flame(Ref<Transform> Target) {
  // Raised before the first wait so that a further shot meanwhile is turned away by StartFlame;
  // both the early exit and the normal end lower it.
  fire_flame_running = true;
  Ref<Transform> muzzle = Target && Muzzle && GetGameObject()->ActiveInHierarchy() ? GetMuzzleByBulet() : nullptr;
  if (!muzzle) {
    fire_flame_running = false;
    co_return;
  }
  muzzle->SetLocalRotation(Quaternion::Identity());
  if (MuzzleFlash && Muzzle) {
    // Read before StopShowMuzzle, which switches the flash off and would make this false every
    // time.
    const bool wasShowing = MuzzleFlash->ActiveSelf();
    StopShowMuzzle();
    routineMuzzleFlash = StartCoroutine(ShowMuzzleFlashAsync());
    if (EnemyFlame) EnemyFlame->SetDirCurver(Vector3::Distance(muzzle->Position(), Target->Position()));
    // A flame that was not burning yet needs its time to reach out.
    if (!wasShowing) co_await wait3s;
  }
  try {
    FlameRay(Target);
  } catch (const std::exception&) {
    // A burst that fails part-way ends quietly.
  }
  fire_flame_running = false;
  Status = ShooterStatus::StayShowing;
}

void EnemyShooter::FlameRay(const Ref<Transform>& target) {
  if (!target || target->IsDestroyed() || !Muzzle) return;
  constexpr int32_t kFlameShooter = -40;
  constexpr float kFlameReach = 100;
  hits.fill(RaycastHit{});
  const Vector3 from = Muzzle->Position();
  const int count = Physics::RaycastNonAlloc(Ray(from, target->Position() - from), hits, kFlameReach, layerKill);
  for (int i = 0; i < count; ++i) {
    const RaycastHit& struck = hits[static_cast<size_t>(i)];
    if (!struck.collider) break;
    if (struck.collider->CompareTag("Player")) {
      // The draw is cut to a whole number: 4.8 deals 4, and anything under 1 deals none, though
      // the burning below can still be applied.
      const int32_t damage =
          stats ? TruncToInt32(BattleRandom::Source().Range(stats->damageMinPercent, stats->damageMaxPercent)) : 0;
      if (damage > 0 && InfoExtensions::GetHealth() > 0)
        InfoExtensions::TakeDamage(kFlameShooter, damage, InfoExtensions::DamageSlot::Body, {});
      std::shared_ptr<PlayerRig> rig = PlayerRig::Current();
      if (rig && stats && stats->Flame)
        rig->TakeFlame(PlayerManager::GetLocalPlayer(), kFlameShooter, stats->Flame->Health, stats->Flame->Time);
      continue;
    }
    if (stats && stats->findPlayerOnly) continue;
    TUtilities::ProcessBulletHitOnBot(struck, meBot, true, true);
  }
}

void EnemyShooter::FireNetwork(Vector3 end) {
  if (ShoreHold_BulletTrail) DrawShoreHoldBulletTrail(end);
}

void EnemyShooter::DrawShoreHoldBulletTrail(Vector3 end) {
  Ref<ObjectPool> pool = ObjectPool::Instance();
  if (!pool) return;
  Ref<GameObject> trail = pool->PopFromPool(ShoreHold_BulletTrail);
  if (!trail) return;
  trail->GetTransform()->SetPosition(Muzzle->Position());
  trail->GetTransform()->LookAt(end);
}

void EnemyShooter::DrawImpactBlood(const RaycastHit& at) {
  if (!BloodImpact) return;
  Ref<ObjectPool> pool = ObjectPool::Instance();
  if (!pool) return;
  if (Ref<GameObject> effect = pool->PopFromPool(BloodImpact))
    effect->GetTransform()->SetPositionAndRotation(at.point, Quaternion::Identity());
}

Routine EnemyShooter::ShowMuzzleFlashAsync() {
  if (MuzzleFlash) MuzzleFlash->SetActive(true);
  co_await wait1s;
  // With a flame the flash object is left active, which Fire_Flame later reads as already burning
  // and so skips the wait for it to reach out. Without one it goes off 0.3 s after wait1s.
  if (EnemyFlame) {
    co_await WaitForSeconds(EnemyFlame->GetLifeTime());
    EnemyFlame->StopFire();
    co_return;
  }
  co_await WaitForSeconds(0.3f);
  if (MuzzleFlash) MuzzleFlash->SetActive(false);
}

void EnemyShooter::StopShowMuzzle() {
  // Ended first, since a flash routine left running would switch off the next flash too early.
  if (routineMuzzleFlash) StopCoroutine(routineMuzzleFlash);
  routineMuzzleFlash.Reset();
  if (MuzzleFlash) MuzzleFlash->SetActive(false);
}

const Ref<ReloadAnimatorEvents>& EnemyShooter::ReloadEvents() {
  if (!reloadAnimatorEvents) reloadAnimatorEvents = GetComponentInChildren<ReloadAnimatorEvents>(true);
  return reloadAnimatorEvents;
}

Routine EnemyShooter::ReloadBullet() {
  if (navMeshAgent) navMeshAgent->speed = 0;
  co_await WaitForSeconds(0.75f);
  isReloading = true;
  if (meBot) meBot->Reload.Publish();
  if (navMeshAgent) {
    navMeshAgent->speed = 0;
    navMeshAgent->avoidancePriority = 0;
  }
  co_await WaitForSeconds(1.7f);
  if (bullets == 0) ResetBullet();
  if (const Ref<ReloadAnimatorEvents>& events = ReloadEvents()) events->ResetValue();
  isReloading = false;
  if (navMeshAgent) {
    bool known = meBot && meBot->state && meBot->state->enemyStats;
    navMeshAgent->speed = known ? meBot->state->enemyStats->moveSpeed : 5.0f;
    navMeshAgent->avoidancePriority = 50;
  }
}

void EnemyShooter::ResetBullet() {
  if (!stats) return;
  bool onPlayer = !controller || controller->targetIsPlayer;
  float duration = onPlayer ? stats->attackDuration : stats->attackOnBotDuration;
  float rate = onPlayer ? stats->attackRate : stats->attackOnBotRate;
  // Type 0 is refilled just when empty; other types get a fresh count whatever is left, so an
  // early call changes theirs.
  if (botnetType != 0)
    bullets = ShotCount(duration, rate, botnetType);
  else if (bullets == 0)
    bullets = ShotCount(duration, rate, 0);
}

void EnemyShooter::OnStartMove() { StopShowMuzzle(); }
void EnemyShooter::OnStopAttack() { StopShowMuzzle(); }
void EnemyShooter::SetIsDead(bool dead) {
  if (dead) StopShowMuzzle();
}

void EnemyShooter::OnStartActtack() {
  if (botnetType != 30 || !enemyWeaponController) return;
  // GetWeapon swaps the two weapons, so each attack start of type 30 changes over; the secondary
  // gets a single bullet.
  myRemoteWeapon = enemyWeaponController->GetWeapon();
  if (!enemyWeaponController->isPrimaryWeapon) bullets = 1;
}

bool EnemyShooter::OnSpecialAttack() {
  bool special;
  // Types 28 and 30 are special in the same situations in which Fire_Case sends them to the other
  // bullet; type 27 is special at all times.
  if (botnetType == 28)
    special = controller && !controller->IsNearHidePoint();
  else if (botnetType == 30 && enemyWeaponController)
    special = !enemyWeaponController->isPrimaryWeapon;
  else
    special = botnetType == 27;
  if (special) SocketO_ActionWarning.Publish();
  return special;
}

bool EnemyShooter::GetFireABullet() const {
  return enemyWeaponController && botnetType == 30 && enemyWeaponController->isPrimaryWeapon;
}

void EnemyShooter::HideWeapon() {
  if (!enemyWeaponController) return;
  if (enemyWeaponController->primaryWeapon) enemyWeaponController->primaryWeapon->GetGameObject()->SetActive(false);
  if (enemyWeaponController->secondaryWeapon) enemyWeaponController->secondaryWeapon->GetGameObject()->SetActive(false);
}

int EnemyShooter::GetDamageReduce(int slot, int dmg) const { return TUtilities::GetDamageReduce(slot, dmg); }

Ref<RemoteWeapon> EnemyWeaponController::GetWeapon() {
  // The flag turns first, so starting from true the first call brings out the secondary and the
  // next the primary. The returned weapon can be null.
  isPrimaryWeapon = !isPrimaryWeapon;
  Ref<RemoteWeapon> shown = isPrimaryWeapon ? primaryWeapon : secondaryWeapon;
  Ref<RemoteWeapon> hidden = isPrimaryWeapon ? secondaryWeapon : primaryWeapon;
  if (shown) shown->GetGameObject()->SetActive(true);
  if (hidden) hidden->GetGameObject()->SetActive(false);
  return shown;
}
