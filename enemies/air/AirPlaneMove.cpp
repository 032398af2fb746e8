/*
 * Flies a plane in repeated attack runs and fires its gun. Each living frame of AirPlaneMove moves
 * forward, picks a destination, decides whether the gun may fire and turns toward the destination.
 * AirPlaneShoot polls isAttack, fires, and publishes OnAttackDone, which starts the timed return
 * to a new start point. Low health sets isSuicide, after which contact, lost height or a timer
 * leads to DieAsWreck. The turn rates are scaled from startRotaSpeed, which Awake must save before
 * rotaSpeed is changed.
 */
#include "enemies/air/AirPlaneMove.h"

#include <cmath>

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/StateController.h"
#include "battle/pool/ObjectPool.h"
#include "config/gen/battle_maps.h"
#include "config/helper/Config.h"
#include "engine/physics/Physics.h"

using VelmorFW::EventDriven::Bind;

namespace {
constexpr int kRamDamage = 1000;

// Accepts an empty reference, so a plane may leave optional parts unassigned.
void Show(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// Leaves height out, so a plane 100 above a point that is 30 and 40 away on the ground axes
// measures 50.
float HorizontalDistance(Vector3 a, Vector3 b) { return Vector2(a.x - b.x, a.z - b.z).Magnitude(); }
}  // namespace

// ---- life

void AirPlaneMove::Awake() {
  OldAngleStartPos = 190;
  // Later factors multiply this saved value rather than the current rotaSpeed, so they do not
  // compound from pass to pass.
  startRotaSpeed = rotaSpeed;
}

void AirPlaneMove::OnEnable() {
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  // On this map the start bearings drawn in ReCaculatorStartPos come from a narrower sector, by
  // default 30 degrees to either side instead of 60.
  if (player && player->MapName == std::string_view("scene_ShoreHold3")) attackAngle = map3AttackAngle;
  SetupValueAirPlane();
}

void AirPlaneMove::Start() {
  if (planeShoot) planeShoot->OnAttackDone.AddListener(Bind<&AirPlaneMove::OnAttack>(this));
  if (!bot) return;
  bot->IsDead.AddListener(Bind<&AirPlaneMove::OnDead>(this));
  bot->IsHit1.AddListener(Bind<&AirPlaneMove::CheckHp>(this));
  bot->IsHit2.AddListener(Bind<&AirPlaneMove::CheckHp>(this));
  bot->IsHit3.AddListener(Bind<&AirPlaneMove::CheckHp>(this));
}

void AirPlaneMove::OnDestroy() {
  if (bot) bot->IsDead.RemoveListener(Bind<&AirPlaneMove::OnDead>(this));
}

// Prepares a life, both on enabling and when OnDead reports a revival, so it has to undo whatever
// the last life changed.
void AirPlaneMove::SetupValueAirPlane() {
  myTrans = GetTransform();
  target = TUtilities::TargetTrans();
  if (target) {
    const Vector3 p = target->Position();
    // The height is a world height and is not added to the player's, while x and z are offsets
    // from the player.
    startPos = Vector3(p.x - static_cast<float>(BattleRandom::Source().Range(-100, 100)),
                       BattleRandom::Source().Range(90.0f, 125.0f), p.z - BattleRandom::Source().Range(100.0f, 200.0f));
  } else {
    // No player: the plane starts from where it is.
    startPos = myTrans->Position();
  }
  isSuicide = false;
  rotaSpeed = startRotaSpeed;
  Ref<BotNetwork::EnemyStats> stats = bot ? bot->Kind() : Ref<BotNetwork::EnemyStats>();
  moveSpeed = stats && stats->moveSpeed != 0 ? stats->moveSpeed : 45;
  if (stats) lowHealthPercent = stats->lowHealthPercent;
  // CheckHp returns while this step is visible, so hiding it makes the low-health change possible
  // again.
  Show(deadStep1, false);
  Show(colliderObj, true);
  tempHightFlyUp = heightFlyUp;
}

// ---- the frame step

void AirPlaneMove::Update() {
  // Measures the yaw change made by the previous frame's turn, so it runs before this frame
  // steers.
  currentHoverValue = SetAirPlaneHover();
  const float dt = Time::DeltaTime();
  myTrans->Translate(Vector3::Forward() * (moveSpeed * dt));
  // This branch runs on the first update after death; StopAll then disables the component, which
  // ends the updates until a revival enables it again.
  if (IsDead) {
    isAttack = false;
    if (Ref<ObjectPool> pool = ObjectPool::Instance(); pool && FireAirPlane)
      if (Ref<GameObject> fire = pool->PopFromPool(FireAirPlane))
        fire->GetTransform()->SetPosition(myTrans->Position());
    Show(deadStep2, true);
    Show(bodyObj, false);
    Show(colliderObj, false);
    moveSpeed = 0;
    StopAll();
    TUtilities::RotaToTarget(myTrans, DeadPos, rotaSpeed);
    return;
  }
  targetPos = GetDestinationPos();
  // AirPlaneShoot reads this flag in its own update to decide whether to start an attack.
  isAttack = IsAirPlaneTowardsTarget(currentHoverValue, targetPos);
  moveSpeed = isAttack ? 30 : 45;
  TUtilities::RotaToTarget(myTrans, targetPos, rotaSpeed);
}

float AirPlaneMove::SetAirPlaneHover() {
  const float yaw = myTrans->EulerAngles().y;
  hoverValue = oldBodyRota - yaw;
  savehoverValue = TUtilities::CalculatorSubtracHover(hoverValue, TurnTiltSpeed, savehoverValue);
  // Blending by the frame time makes the tilt lag behind the turn and fade out smoothly instead of
  // snapping.
  hTiltZ = Mathf::Lerp(hTiltZ, savehoverValue * TurnTiltForce, Time::DeltaTime());
  if (PlaneBody) PlaneBody->SetLocalEulerAngles(Vector3(0, PlaneBody->LocalEulerAngles().y, hTiltZ));
  oldBodyRota = yaw;
  return hoverValue;
}

Vector3 AirPlaneMove::GetDestinationPos() {
  const Vector3 here = myTrans->Position();
  if (!target) return startPos;
  if (isMoveToTarget) {
    Vector3 aim = target->Position();
    distanceToTarget = HorizontalDistance(here, aim);
    // The old flag is kept to catch the moment of leaving the close circle. With distanceFlyUp at
    // 30, going from 29 to 31 ends the run, while approaching from 31 to 29 does not.
    const bool wasTooClose = isTooCloseTarger;
    isTooCloseTarger = distanceToTarget < distanceFlyUp;
    if (isSuicide) {
      ProcessSuicide();
    } else if (here.y < tempHightFlyUp || isTooCloseTarger) {
      // Raising the threshold gives the climb some slack. With heightFlyUp at 10, a plane that
      // sinks below 10 climbs until it reaches 13, then the limit drops back to 10, so it does not
      // flicker between climbing and diving.
      tempHightFlyUp = heightFlyUp + 3;
      // Aiming above its own height makes the plane climb. The changed point also normally fails
      // the comparison with the player's position in IsAirPlaneTowardsTarget, which holds the gun
      // during the climb.
      aim.y = here.y + addHight;
    } else {
      tempHightFlyUp = heightFlyUp;
    }
    // Past the player: back to a start point.
    if (wasTooClose && !isTooCloseTarger) isMoveToTarget = false;
    return aim;
  }
  if (isSuicide) {
    ProcessSuicide();
    // A suicide plane on its way out need not reach its start bearing: 50 units above the player
    // is enough to turn in, at 80 * 2.3 = 184 with the default rates.
    if (here.y > target->Position().y + 50) {
      isMoveToTarget = true;
      isTooCloseTarger = false;
      rotaSpeed = startRotaSpeed * multipleRotaSpeedOnSuicide;
    }
  }
  // The sign is flipped to match AngleStartPos, since ReCaculatorStartPos gives a positive bearing
  // for a negative angle. A start bearing of 20 turns the plane in anywhere from 17 to 23.
  AngleY = -TUtilities::GetAngleYOfDirAndPoin(*target, here);
  if (std::fabs(AngleY - AngleStartPos) <= 3) {
    isMoveToTarget = true;
    isTooCloseTarger = false;
    rotaSpeed = startRotaSpeed * 1.5f;
  }
  return startPos;
}

bool AirPlaneMove::IsAirPlaneTowardsTarget(float currentHoverValueIn, Vector3 destination) {
  // Compares two successive yaw changes, not headings, so a constant turn counts as steady too.
  // With maxHoverCount at 5, six steady frames in a row are needed, and one uneven frame starts
  // the count again.
  if (std::fabs(HoverValue - currentHoverValueIn) < 0.05f)
    hoverEqualTimeCount += 1;
  else
    hoverEqualTimeCount = 0;
  HoverValue = currentHoverValueIn;
  return hoverEqualTimeCount > static_cast<float>(maxHoverCount) && target && destination == target->Position() &&
         distanceToTarget < static_cast<float>(distanceAttack);
}

// ---- passes

void AirPlaneMove::OnAttack() {
  // A new shot replaces a return that is still waiting, so a stale timer cannot cut the next pass
  // short.
  if (MoveToStartCorou) StopCoroutine(MoveToStartCorou);
  MoveToStartCorou = StartCoroutine(MoveToStartPos());
}

Routine AirPlaneMove::MoveToStartPos() {
  // The plane keeps its present course choice but turns faster, 80 * 1.6 = 128 by default, until
  // the wait ends.
  rotaSpeed = startRotaSpeed * 1.6f;
  co_await WaitForSeconds(timeMoveToStartPosAfterAttack);
  isMoveToTarget = false;
  isTooCloseTarger = false;
  rotaSpeed = startRotaSpeed;
  // Comes after the wait because the side is chosen from where the plane is now, not from where it
  // fired.
  ReCaculatorStartPos();
}

// Picks a bearing on the plane's current side and at least 5 degrees off centre. With the default
// sector, an angle of -40 gives a bearing from 5 to 60, and an angle of 40 one from -60 to -5;
// exactly 0 may take either side.
void AirPlaneMove::ReCaculatorStartPos() {
  if (!target || !myTrans) return;
  const float a = TUtilities::GetAngleYOfDirAndPoin(*target, myTrans->Position());
  OldAngleStartPos = -a;
  float bearing;
  if (a < 0)
    bearing = BattleRandom::Source().Range(5.0f, attackAngle.y);
  else if (a > 0)
    bearing = BattleRandom::Source().Range(attackAngle.x, -5.0f);
  else
    bearing = BattleRandom::Source().Range(attackAngle.x, attackAngle.y);
  AngleStartPos = bearing;
  // Suicide planes turn around closer in: 125 / 1.5 is about 83 units.
  const float distance = isSuicide ? startPosDistance / 1.5f : startPosDistance;
  startPos = TUtilities::GetPosAroundTarget(*target, bearing, distance,
                                            BattleRandom::Source().Range(minStartHeight, maxStartHeight));
  OldAngleStartPos = TUtilities::ConvertAngle180(bearing);
}

// ---- low health and the suicide run

void AirPlaneMove::CheckHp() {
  Ref<BotNetwork::EnemyStats> stats = bot ? bot->Kind() : Ref<BotNetwork::EnemyStats>();
  if (!stats || !deadStep1 || deadStep1->ActiveSelf()) return;
  if (lowHealthPercent * static_cast<float>(stats->health) < static_cast<float>(bot->Health)) return;
  Show(deadStep1, true);
  isSuicide = true;
  StartCoroutine(TimeAutoExplosion());
}

Routine AirPlaneMove::TimeAutoExplosion() {
  Ref<BotNetwork::EnemyStats> stats = bot ? bot->Kind() : Ref<BotNetwork::EnemyStats>();
  co_await WaitForSeconds(stats ? stats->timeToExplosion : 0);
  // The plane may have rammed or been shot down during the wait, so its state is checked again
  // before the kill.
  if (IsDead || !bot || bot->Dead) co_return;
  DieAsWreck();
}

void AirPlaneMove::DieAsWreck() {
  if (bot) bot->BotTakeDamage(true, 1, kRamDamage, false);
  Show(deadStep2, true);
  Show(bodyObj, false);
  moveSpeed = 0;
  StopAll();
}

// Stops both the gun and the movement; the revival branch of OnDead enables them again.
void AirPlaneMove::StopAll() {
  if (planeShoot) planeShoot->SetEnabled(false);
  SetEnabled(false);
}

void AirPlaneMove::ProcessSuicide() {
  distanceSuicide = Vector3::Distance(myTrans->Position(), target->Position());
  // The run goes on while the plane is at least 5 units away and not below the player. Dropping
  // under the player's height ends it even at long range. Callers must have checked target, which
  // is used here without a test.
  if (distanceSuicide >= 5 && myTrans->Position().y >= target->Position().y) return;
  DieAsWreck();
  CreatExplosionSuicide(myTrans->Position());
}

void AirPlaneMove::CreatExplosionSuicide(Vector3 pos) {
  if (!isSuicide) return;
  // The kind's own blast, not the player's, resolved from the first damage ring outward.
  TUtilities::SpawmExplosion(explosionObject, bot, pos, 0, true, false, 1, 0, 1);
  Show(colliderObj, false);
}

// ---- death

void AirPlaneMove::OnDead(bool isDead) {
  if (!isDead) {
    // A plane brought back from the pool flies again from a fresh start.
    IsDead = false;
    isMoveToTarget = true;
    Show(deadStep2, false);
    Show(bodyObj, true);
    if (planeShoot) planeShoot->SetEnabled(true);
    SetEnabled(true);
    SetupValueAirPlane();
    return;
  }
  if (airPlaneAudio) airPlaneAudio->SetEnabled(false);
  // Update shows the wreck when it next sees this flag; here the preparations are made, including
  // the point the wreck turns to.
  IsDead = true;
  rotaSpeed = startRotaSpeed * 1.5f;
  isAttack = false;
  if (FireAirPlane && myTrans) {
    Ref<GameObject> fire = Instantiate(FireAirPlane, myTrans->Position(), Quaternion::Identity());
    // Parenting with the world position kept makes the fire follow the plane from where it was
    // created.
    fire->GetTransform()->SetParent(myTrans, true);
  }
  Show(colliderObj, false);
  if (!myTrans || !target) return;
  // Uses the yaw alone, so the ray slopes 50 degrees down whatever the plane's pitch. From a
  // height of 100 over flat ground it lands about 84 units ahead; if no ground is hit, the
  // player's position serves instead.
  const Vector3 down = Quaternion::Euler(50, myTrans->EulerAngles().y, 0) * Vector3::Forward();
  RaycastHit ground;
  DeadPos = Physics::Raycast(myTrans->Position(), down, ground, Mathf::Infinity, layerGround) ? ground.point
                                                                                              : target->Position();
}

// ---- the gun

void AirPlaneShoot::Awake() {
  bot = GetGameObject()->GetComponent<BotNetwork>();
  planeMove = GetGameObject()->GetComponent<AirPlaneMove>();
}

// A gun disabled during a burst would otherwise leave its muzzle effect lit.
void AirPlaneShoot::OnDisable() { Show(ShotBulletEffect, false); }

void AirPlaneShoot::Update() {
  const bool firing = ShotBulletEffect && ShotBulletEffect->ActiveSelf();
  if (!firing && planeMove && planeMove->isAttack) StartAttack();
}

void AirPlaneShoot::StartAttack() {
  if (!readyAttack) return;
  if (attackCoroutine) StopCoroutine(attackCoroutine);
  attackCoroutine = StartCoroutine(Attack());
}

Routine AirPlaneShoot::Attack() {
  // Must be cleared before the shot, because Fire_FireABullet calls StartAttack in turn; with the
  // flag down that call returns at once instead of starting this coroutine over. The flag rises
  // again after 1.5 + 5 = 6.5 seconds.
  readyAttack = false;
  Fire_FireABullet(planeMove ? planeMove->target : Ref<Transform>());
  OnAttackDone.Publish();
  Show(ShotBulletEffect, true);
  co_await WaitForSeconds(1.5f);
  Show(ShotBulletEffect, false);
  co_await WaitForSeconds(5);
  // The plane has moved on during the rest, so its start point is chosen again from its present
  // side.
  if (planeMove) planeMove->ReCaculatorStartPos();
  readyAttack = true;
}

int AirPlaneShoot::GetDamageReduce(int slot, int dmg) const { return TUtilities::GetDamageReduce(slot, dmg); }

void AirPlaneShoot::Fire_FireABullet(const Ref<Transform>& Target) {
  // Zero bullets still allows a shot; a negative count blocks it.
  if (!Target || !shootMuzzle || bullets < 0 || !GetGameObject()->ActiveInHierarchy()) return;
  StartAttack();
  Ref<EnemyStats> stats = Stats();
  Vector3 aim = Target->Position();
  if (stats && stats->IsFriend) aim = aim + Vector3::Up() * BattleRandom::Source().Range(0.0f, 1.5f);
  const bool atPlayer = bot && bot->state && bot->state->targetIsPlayer;
  // The spread depends on whom the bot is aiming at, and without statistics the shot goes straight
  // to the aim point.
  const float inaccuracy = stats ? (atPlayer ? stats->attackInaccuracy : stats->attackOnBotInaccuracy) : 0;
  const ::Random::Vec3 u = BattleRandom::Source().InsideUnitSphere();
  // The offset is applied at the target, so its angular effect shrinks with range: an inaccuracy
  // of 2 moves the aim by up to 2 units near or far.
  aim = aim + Vector3(u.x, u.y, u.z) * inaccuracy;
  const Vector3 from = shootMuzzle->Position();
  if (Physics::Raycast(from, (aim - from).Normalized(), hit, 1000, layerHit)) {
    if (hit.collider && hit.collider->CompareTag("Player")) {
      // The roll is made in fractions and then cut, so 4.7 becomes 4.
      const int p =
          stats ? TruncToInt32(BattleRandom::Source().Range(stats->damageMinPercent, stats->damageMaxPercent)) : 0;
      if (Ref<ObjectPool> pool = ObjectPool::Instance(); pool && bulletHitEffect) {
        // Spreads the impact up to 3 units sideways while keeping the height of the hit.
        const ::Random::Vec3 s = BattleRandom::Source().InsideUnitSphere();
        if (Ref<GameObject> impact = pool->PopFromPool(bulletHitEffect))
          impact->GetTransform()->SetPosition(hit.point + Vector3(s.x * 3, 0, s.z * 3));
      }
      // The turret's armour, the tutorial's last health point and a player already down are the
      // enemy hit's own rules.
      TUtilities::ProcessBulletsHitNonRaycast(p, bot && bot->Profile ? bot->Profile->CurrentHouseID : 0);
    } else if (!(stats && stats->findPlayerOnly)) {
      // Whatever else the ray meets is handled as a bot hit, unless the kind is set to go for the
      // player alone.
      TUtilities::ProcessBulletHitOnBot(hit, bot, true, true);
    }
  }
  // Published even if the ray hits nothing, but not when a check at the top stopped the shot.
  if (bot) bot->Fire.Publish();
}
