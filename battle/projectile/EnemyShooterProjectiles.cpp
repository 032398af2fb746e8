/*
 * Turns a shot order into a pooled projectile in flight. Fire_FireOtherBullet and Fire_Bomb draw
 * an aim offset, take a copy from the pool, place it at a muzzle and pass it to HandleProjectile,
 * which fills in shooter, weapon, ammunition and damage before ThrowGrenade starts the flight.
 * That order matters: the fuse is derived from weapon and ammunition, then loaded when the grenade
 * is activated. Once the projectile is handed over, the shooter's showing timer restarts and the
 * bot's Fire event is published.
 */
#include <array>

#include "battle/enemy/EnemyAnimationEvents.h"
#include "battle/enemy/EnemyShooter.h"
#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotNetwork.h"
#include "battle/pool/ObjectPool.h"
#include "battle/projectile/Grenade.h"
#include "battle/projectile/GrenadePath.h"
#include "config/gen/battle_maps.h"
#include "config/gen/server.h"

// The shooter's launched attacks: grenades and rockets from a muzzle and bombs dropped by an
// animation event, each a pooled projectile whose flight, fuse and blast are its own.

namespace M = Korvane::ConfigData::Models;

namespace {
constexpr int kTank = 5;
constexpr float kDefaultRocketSpeed = 50;
constexpr float kGrenadeShort = 5;
constexpr float kGrenadeGravity = 10;

Vector3 ToVector(::Random::Vec3 v) { return {v.x, v.y, v.z}; }

// Gives null when there is no pool or no source prefab; callers take null as "no shot" and leave
// Status and timeShow alone.
Ref<GameObject> TakeCopy(const Ref<GameObject>& source) {
  Ref<ObjectPool> pool = ObjectPool::Instance();
  return pool && source ? pool->PopFromPool(source) : Ref<GameObject>();
}
}  // namespace

Vector3 EnemyShooter::RandomAccuracyRate() const {
  const float limit = stats ? stats->attackOnBotInaccuracy - 0.1f : 0;
  // One draw decides between an exact shot and a scattered one. With attackOnBotInaccuracy at 0.4
  // the limit is 0.3, so a draw of 0.2 returns zero, while 0.7 gives a random point within 3
  // units.
  if (BattleRandom::Source().Range(0.0f, 1.0f) <= limit) return Vector3::Zero();
  return ToVector(BattleRandom::Source().InsideUnitSphere()) * 3;
}

Vector3 EnemyShooter::AimOffset() const {
  if (botnetType == kTank) return RandomAccuracyRate();
  // Without a controller the target counts as the player, the same choice HandleProjectile makes
  // for the damage.
  const bool atPlayer = !controller || controller->targetIsPlayer;
  const float inaccuracy = stats ? (atPlayer ? stats->attackInaccuracy : stats->attackOnBotInaccuracy) : 0;
  return ToVector(BattleRandom::Source().InsideUnitSphere()) * inaccuracy;
}

// Kind 0 uses Muzzle2 whenever it is set. For other kinds 7 bullets pick Muzzle and 6 pick
// Muzzle2; without a Muzzle2 the answer is Muzzle.
Ref<Transform> EnemyShooter::GetMuzzleByBulet() const {
  // Kinds other than 0 take their two muzzles in turn, shot by shot.
  if ((bullets % 2 != 0 && botnetType != 0) || !Muzzle2) return Muzzle;
  return Muzzle2;
}

Vector3 EnemyShooter::MuzzlePosition() {
  if (keptMuzzle_.Get() == Muzzle.Get()) {
    // A write to any pose or parent up the chain stamps that transform above the kept stamp.
    const Transform* muzzle = Muzzle.Get();
    if (!muzzle || muzzle->ChainVersion() <= keptMuzzleStamp_) return keptMuzzlePosition_;
  }
  keptMuzzle_ = Muzzle;
  // The stamp is the global change counter at the time of reading, so a later write anywhere up
  // the chain carries a higher number. With 120 kept, a parent moved at 121 forces a new read,
  // while an untouched chain costs only the comparison.
  keptMuzzleStamp_ = Transform::ChangeCounter();
  keptMuzzlePosition_ = Muzzle->Position();
  return keptMuzzlePosition_;
}

void EnemyShooter::Fire_FireOtherBullet(const Ref<Transform>& target, bool isGrenade, bool isBzk) {
  if (!target || !controller || !Muzzle || target.Get() == GetTransform().Get()) return;
  const Vector3 offset = AimOffset();
  Ref<GameObject> projectile;
  // A grenade order wins over a bazooka order, but without a secondary prefab it falls through to
  // the bazooka test.
  if (isGrenade && projectileSecondary) {
    projectile = TakeCopy(projectileSecondary);
    if (botnetType == 0) ResetBullet();
  } else if (isBzk && projectiletertiary) {
    // A bazooka soldier launches only the warhead he has on his weapon, then reloads.
    constexpr int kBazookaSoldier = 3;
    const bool warheads = botnetType == kBazookaSoldier && ReloadEvents();
    if (!warheads || reloadAnimatorEvents->CheckWarHeadOnWeapon()) {
      projectile = TakeCopy(projectiletertiary);
      if (projectile && bzkEffect) bzkEffect->SetActive(true);
      if (warheads) reloadAnimatorEvents->SetRocketOnWeapon(0);
    }
    // Runs even when no warhead was on the weapon: that call launches nothing, but it still starts
    // the reload that makes a later shot possible.
    if (warheads) StartCoroutine(ReloadBullet());
  }
  if (!projectile) return;
  Ref<Transform> muzzle = GetMuzzleByBulet();
  if (!muzzle) return;
  // Grenade::Launch measures the gap between the model and the path's origin, so the copy must
  // stand at the muzzle before HandleProjectile starts it.
  projectile->GetTransform()->SetPosition(muzzle->Position());
  projectile->GetTransform()->SetRotation(muzzle->Rotation());
  HandleProjectile(projectile, target->Position() + offset, isGrenade, isBzk, false, muzzle);
  FireSound(false, false);
  Status = ShooterStatus::StayShowing;
  timeShow = 0;
  if (meBot) meBot->Fire.Publish();
}

void EnemyShooter::Fire_Bomb(const Ref<Transform>& target, const Ref<Transform>& muzzle) {
  if (!target || !controller || !muzzle) return;
  const Vector3 offset = AimOffset();
  Ref<GameObject> bomb = TakeCopy(projectileSecondary);
  if (!bomb) return;
  bomb->GetTransform()->SetPosition(muzzle->Position());
  bomb->GetTransform()->LookAt(*target);
  HandleProjectile(bomb, target->Position() + offset, false, false, true, muzzle);
  Status = ShooterStatus::StayShowing;
  timeShow = 0;
  if (meBot) meBot->Fire.Publish();
}

// Fills the grenade in a fixed order. SetWeapon comes before SetData because SetData adds the
// weapon's range when it works out the fuse, and ThrowGrenade comes last because it loads that
// fuse and launches.
void EnemyShooter::HandleProjectile(const Ref<GameObject>& temp, Vector3 targetPos, bool isGrenade, bool isBzk,
                                    bool isBomb, const Ref<Transform>& muzzle) {
  Ref<Grenade> grenade = temp ? temp->GetComponent<Grenade>() : Ref<Grenade>();
  if (!grenade) return;
  grenade->SetShooter(false, meBot && meBot->Profile ? meBot->Profile->CurrentHouseID : 0);
  grenade->SetWeapon(myWeapon);
  grenade->SetData(ammoAttribute, stats ? stats->Flame : Ref<M::SkillPoison>());
  const bool atBot = controller && !controller->targetIsPlayer && controller->Enabled();
  // A bot takes the fixed damageOnBot. The player takes a draw between the two percent fields, cut
  // to a whole number, so 12.7 becomes 12.
  grenade->damage = stats ? (atBot ? static_cast<float>(stats->damageOnBot)
                                   : static_cast<float>(TruncToInt32(BattleRandom::Source().Range(
                                         stats->damageMinPercent, stats->damageMaxPercent))))
                          : 0;
  ThrowGrenade(grenade, targetPos, isGrenade, isBzk, isBomb, muzzle);
}

void EnemyShooter::ThrowGrenade(const Ref<Grenade>& grenade, Vector3 targetPos, bool, bool isBzk, bool isBomb,
                                const Ref<Transform>& muzzle) {
  if (!grenade || !ammoAttribute || !muzzle) return;
  const AmmoAttribute& a = *ammoAttribute;
  grenade->Activate(0);
  // Turns the muzzle itself, since the rocket branches below take their direction from its
  // Forward.
  muzzle->LookAt(targetPos);
  const Grenade::EndAction nothing;  // the shooter waits for nothing at a landing
  const float speed = a.MaxVelocity > 0 ? a.MaxVelocity : kDefaultRocketSpeed;
  if (isBzk && IsMissileFly) {
    // Only an enemy with a turret aimer homes on the bot it chases; any other homes on the player.
    const bool aimsAtChase = controller && meBot && meBot->HaveTurretLookAt();
    grenade->BotMissleFly(muzzle->Position(), muzzle->Forward() * speed, 0, nothing,
                          aimsAtChase ? controller->chaseTarget : Ref<Transform>());
  } else if (isBzk) {
    grenade->GetTransform()->LookAt(targetPos);
    grenade->Fly(muzzle->Position(), muzzle->Forward() * speed, 0, nothing);
  } else if (isBomb) {
    const Vector3 d = (targetPos - muzzle->Position()).Normalized();
    // The offset lifts the throw above the straight line, up to the cap: a line at 10 degrees with
    // an offset of 45 and a maximum of 50 leaves at 50.
    const float elevation = std::min(GrenadePath::Elevation(d) + a.ThrowAngleOffset, a.MaxThrowAngle);
    std::array<Vector3, 128> path{};
    const GrenadeDescription desc{a.Gravity, a.MaxVelocity != 0 ? a.Range / a.MaxVelocity : 0, a.Bounciness};
    const int n = GrenadePath::Calculate(muzzle->Position(), GrenadePath::HorizontalAngle(d), elevation, a.MaxVelocity,
                                         desc, path, false, a.Step);
    // The launch velocity is read off the first path segment: points 0.4 apart with a Step of 0.02
    // give 20 units per second. This needs two points and a Step other than zero.
    if (n >= 2 && a.Step != 0) grenade->Fly(path[0], (path[1] - path[0]) / a.Step, a.Gravity, nothing);
  } else {
    // A grenade lands short of its target, on the thrower's side.
    const Vector3 aim = targetPos + (muzzle->Position() - targetPos).Normalized() * kGrenadeShort;
    std::array<Vector3, 4> path{};
    const int n = GrenadePath::Calculate(muzzle->Position(), aim, a.ThrowAngleOffset, path, a.Step);
    if (n >= 2 && a.Step != 0) grenade->Fly(path[0], (path[1] - path[0]) / a.Step, kGrenadeGravity, nothing);
  }
}

// Skips the sound while the source is still playing. The remote weapon's clip comes first; a
// silenced shot, or a weapon without a clip, falls back to the enemy's own clips.
void EnemyShooter::FireSound(bool usingSilencer, bool isNormalFire) {
  if (!Audio || Audio->IsPlaying() || !Audio->IsActiveAndEnabled()) return;
  if (!usingSilencer && myRemoteWeapon && myRemoteWeapon->FireSound) {
    Audio->PlayOneShot(myRemoteWeapon->FireSound, 1);
    return;
  }
  if (const AudioClipRef& clip = isNormalFire ? FireAudioClip : Fire2AudioClip) Audio->PlayOneShot(clip, 1);
}
