/*
 * Flies pooled rounds and ends them. A launcher sets weapon, then data, then activates and
 * launches; Update then runs the fuse first and the flight second, with missiles steered by
 * MissileStep and other rounds moved by GrenadePath::Step. A hit does not explode by itself: it
 * stops the flight and replaces the fuse time, and the fuse branch calls explode, which spawns a
 * blast or hands a bullet hit to the player's shooter. GravityRocket is separate, with a falling
 * phase, a powered phase and its own collision test.
 */
#include "battle/projectile/Grenade.h"

#include <cmath>
#include <limits>

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BattleTrace.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/BotNetwork.h"
#include "battle/flow/PlayerManager.h"
#include "battle/player/LocalPlayer.h"
#include "battle/player/PlayerShooter.h"
#include "battle/pool/ObjectPool.h"
#include "battle/projectile/GrenadePath.h"
#include "config/gen/battle_maps.h"

namespace M = Korvane::ConfigData::Models;

namespace {
constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();
constexpr float kDefaultMissileSpeed = 50;
constexpr float kLookAhead = 3;
constexpr float kProximity = 2;
constexpr float kPlainBounciness = 0.0475f;
constexpr float kMaxOffset = 0.5f;
// The character layers: a round that stops on one hit someone.
constexpr int kRemotePlayerLayer = 9;
constexpr int kLocalPlayerLayer = 12;

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

Ref<PlayerShooter> LocalShooter() {
  Ref<LocalPlayer> local = PlayerManager::_localPlayer;
  return local ? local->PlayerShooter : Ref<PlayerShooter>();
}
}  // namespace

// ---- launch -------------------------------------------------------------------------------------

void Grenade::OnEnable() { poolEffect_ = GetComponent<ObjectPool_Effect>(); }

// The marker is a separate pooled object with no parent, so it would stay in the scene if the
// round were switched off without returning it.
void Grenade::OnDisable() { HideMarker(); }

// Common start of the three flights. It clears the end flags of an earlier use, without which
// Update would return at once for a reused round. SetWeapon must have run before, since the
// piercing count is taken from isWallPiercing.
void Grenade::Launch(Vector3 origin, Vector3 velocity, float gravity, EndAction end) {
  callback = std::move(end);
  _isDead = _hasExploded = _isHit = false;
  _isFlying = true;
  wallPiercingAmount = isWallPiercing ? 1 : 0;
  _offset = GetTransform()->Position() - origin;
  // The slide onto the path covers at most half a unit: a model 0.3 away keeps 0.3, one 2 away
  // keeps 0.5 in the same direction.
  if (_offset.Magnitude() > kMaxOffset) _offset = _offset.Normalized() * kMaxOffset;
  _velocity = velocity;
  _gravity = gravity;
  if (missle) missle->SetActive(true);
  if (BattleTrace::On())
    BattleTrace::Emit(BattleTrace::Line("rocket")
                          .Point("from", origin)
                          .Point("velocity", velocity)
                          .Bool("byPlayer", shooterIsPlayer)
                          .Int("shooter", shooterID)
                          .Bool("missile", isMissle));
}

void Grenade::Fly(Vector3 origin, Vector3 velocity, float gravity, EndAction end) {
  isMissle = false;
  Launch(origin, velocity, gravity, std::move(end));
}

void Grenade::MissleFly(Vector3 origin, Vector3 velocity, float gravity, EndAction end) {
  isMissle = true;
  Launch(origin, velocity, gravity, std::move(end));
  // The target search follows Launch but uses the transform's own position and facing, so the
  // rocket must already be placed and turned by its launcher.
  ChooseTarget();
  checkTarget = moveToTarget = false;
  timeToFoward = Time::TimeSinceStart();
}

void Grenade::BotMissleFly(Vector3 origin, Vector3 velocity, float gravity, EndAction end,
                           const Ref<Transform>& target) {
  isMissle = true;
  Launch(origin, velocity, gravity, std::move(end));
  // Without a given target the rocket goes for the player.
  firstTarget = target ? target : PlayerManager::myPlayer;
  checkTarget = moveToTarget = false;
  timeToFoward = Time::TimeSinceStart();
}

void Grenade::ChooseTarget() {
  Ref<BotManager> manager = BotManager::Instance();
  Ref<Transform> previous = firstTarget;
  firstTarget = manager ? FindLegalList(manager->GetBotLockTarget(GetTransform())) : Ref<Transform>();
  if (!shooterIsPlayer || !firstTarget) return;
  // The parent search for the hub runs only when the lock has moved to another transform.
  if (firstTarget.Get() != previous.Get())
    targetBotNet = firstTarget->GetGameObject()->GetComponentInParent<BotNetwork>();
  // Only a rocket that holds a lock tells its enemy: a kept hub from an earlier use has none.
  if (targetBotNet) targetBotNet->SocketO_OnIsTargetOfRocket.Publish(GetTransform());
}

// Picks the candidate closest to the nose inside the TargetAngle cone. With a limit of 30 and
// candidates at 12, 5 and 40 degrees, the one at 5 wins; on a tie the earlier one stays. Without
// ammunition the limit is 0, so only a target dead ahead passes.
Ref<Transform> Grenade::FindLegalList(const std::vector<Ref<Transform>>& candidates) const {
  if (candidates.empty()) return {};
  const float limit = ammoAttribute ? ammoAttribute->TargetAngle : 0;
  const Ref<Transform>& self = GetTransform();
  Ref<Transform> best;
  float bestAngle = std::numeric_limits<float>::infinity();
  for (const Ref<Transform>& c : candidates) {
    if (!c || c.Get() == self.Get()) continue;
    const float a = Vector3::Angle(self->Forward(), c->Position() - self->Position());
    if (a <= limit && a < bestAngle) {
      best = c;
      bestAngle = a;
    }
  }
  return best;
}

// The same cone as in FindLegalList, tested again in flight: a target that has slipped outside it
// is no longer steered at, though firstTarget is kept.
bool Grenade::PassLockTarget() const {
  if (!firstTarget) return false;
  const float limit = ammoAttribute ? ammoAttribute->TargetAngle : 0;
  const Ref<Transform>& self = GetTransform();
  return Vector3::Angle(self->Forward(), firstTarget->Position() - self->Position()) <= limit;
}

// ---- arming and data ----------------------------------------------------------------------------

void Grenade::Activate(float delay) {
  if (delay <= kEpsilon) {
    _isActivated = true;
    _timer = Timer;
    _timerIgnoreRaycast = TimerIgnoreRaycast;
    _isActivating = false;
    return;
  }
  _activateTimer = delay;
  _isActivating = true;
}

void Grenade::SetData(const Ref<AmmoAttribute>& data, const Ref<SkillPoison>& burn) {
  flame = burn;
  ammoAttribute = data;
  if (!data) return;
  // The weapon's range counts as well, so SetWeapon has to be called before this.
  const float gunRange = weapon && weapon->GunAttribute ? weapon->GunAttribute->Range : 0;
  const float r = gunRange + data->Range;
  // The fuse matches the flight time over the range.
  if (r != 0 && data->MaxVelocity != 0) {
    // A gun range of 60 plus an ammunition range of 40 at velocity 50 gives a fuse of 2 seconds
    // and a preview of 1. A PreviewTime in the data replaces that half further down.
    Timer = r / data->MaxVelocity;
    PreviewTime = Timer / 2;
  }
  if (data->Bounciness != 0) Bounciness = data->Bounciness;
  if (data->PreviewTime != 0) PreviewTime = data->PreviewTime;
  if (data->RadiusDamageAreas && !data->RadiusDamageAreas->empty() && data->RadiusDamageAreas->back())
    ExplosionRadius = data->RadiusDamageAreas->back()->Radius;
}

void Grenade::SetWeapon(const Ref<Weapon>& w) {
  weapon = w;
  // Only a round without an explosion prefab can pierce walls.
  isWallPiercing = w && !Explosion && w->PiercingWallPower > 0;
}

void Grenade::SetShooter(bool isPlayer, int32_t id) {
  shooterIsPlayer = isPlayer;
  shooterID = id;
  if (!isPlayer) return;
  Ref<BotManager> manager = BotManager::Instance();
  effectType = manager ? static_cast<::EffectType>(manager->GetCurrentEffectType()) : ::EffectType::None;
}

// ---- every frame --------------------------------------------------------------------------------

void Grenade::Update() {
  if (_isDead) return;
  const float dt = Time::DeltaTime();
  if (_isActivating) {
    _activateTimer -= dt;
    if (_activateTimer < kEpsilon) {
      _isActivating = false;
      _isActivated = true;
      _timer = Timer;
    }
  }
  if (_isActivated) {
    // The fuse is tested before it is reduced and before the flight step, so a hit in this frame
    // can explode at the earliest in the next one.
    if (_timer < kEpsilon) {
      explode();
      if (_isDead) return;
    } else {
      _timer -= dt;
      _timerIgnoreRaycast -= dt;
      // _timer counts down, so this becomes true PreviewTime seconds after arming: with Timer 2
      // and PreviewTime 0.5, once _timer is below 1.5.
      if (_timer < Timer - PreviewTime && ExplosionPreview) {
        if (!marker_)
          if (Ref<ObjectPool> pool = ObjectPool::Instance()) {
            marker_ = pool->PopFromPool(ExplosionPreview);
            if (marker_) {
              marker_->GetTransform()->SetParent({});
              marker_->SetActive(true);
            }
          }
        if (marker_) {
          // The marker is scaled by diameter, twice the blast radius, and follows the round.
          const float size = 2 * ExplosionRadius;
          marker_->GetTransform()->SetLocalScale({size, size, size});
          marker_->GetTransform()->SetPosition(GetTransform()->Position());
        }
      } else {
        HideMarker();
      }
    }
  }
  if (_isFlying) {
    Vector3 position = GetTransform()->Position();
    // The model slides from where it was launched onto the computed path.
    const Vector3 eased = _offset * std::exp(-4 * dt);
    // Adds only the change in the offset. From 0.4 with a dt of 0.25 the factor is about 0.37, so
    // the offset shrinks to about 0.15 and the model moves about 0.25 toward the path.
    position += eased - _offset;
    _offset = eased;
    bool hit = false;
    if (isMissle) {
      MissileStep(dt, position, hit);
    } else if (isResizeWithFOV) {
      const int before = wallPiercingAmount;
      raycastHit = GrenadePath::Step(position, _velocity, dt, _gravity, Bounciness, hit, isWallPiercing,
                                     wallPiercingAmount, hitWall);
      // The count falling from above 0 to 0 means this very step used up the piercing. The wall
      // passed through gets a decal unless CheckPickup claims the hit.
      if (shooterIsPlayer && isWallPiercing && before > 0 && wallPiercingAmount == 0 && hitWall.collider) {
        int32_t user = 0;
        if (Ref<PlayerShooter> shooter = LocalShooter(); !shooter || !shooter->CheckPickup(user, hitWall))
          DrawDecal(hitWall, hitWall.point);
      }
    } else {
      // Uses the fixed kPlainBounciness, not the ammunition's value, and the last argument turns
      // true only once the TimerIgnoreRaycast countdown has run out.
      raycastHit = GrenadePath::Step(position, _velocity, dt, _gravity, kPlainBounciness, hit, isWallPiercing,
                                     wallPiercingAmount, _timerIgnoreRaycast <= 0);
    }
    if (hit) {
      _isFlying = false;
      _isHit = true;
      // From here the fuse is the ammunition's TimeActiveOutside; at 0 the round explodes on the
      // next update.
      _timer = ammoAttribute ? ammoAttribute->TimeActiveOutside : 0;
      if (missle) missle->SetActive(false);
    }
    // The next frame starts from the stored position, so a single NaN written here would spoil the
    // rest of the flight.
    if (Finite(position)) {
      // Must run before the move: afterwards both positions are equal and there is no direction
      // left to look in.
      if (missleLookAtTarget && missle && position != GetTransform()->Position())
        missle->GetTransform()->LookAt(position);
      GetTransform()->SetPosition(position);
    }
    // Withdraws the marker while the round is flying, so it stays visible only after the round has
    // come to rest.
    HideMarker();
  }
  if (isResizeWithFOV) GetTransform()->SetLocalScale({0.5f, 0.5f, 0.5f});
}

// Moves a missile one frame: decide whether to steer, look ahead for an obstacle, advance along
// Forward, then turn. Launch velocity and gravity play no part; speed comes from the ammunition or
// the default.
void Grenade::MissileStep(float dt, Vector3& position, bool& hit) {
  const float now = Time::TimeSinceStart();
  const float straight = ammoAttribute ? ammoAttribute->Timer : 0;
  if (now - timeToFoward > straight) {
    moveToTarget = PassLockTarget();
    if (!checkTarget) {
      checkTarget = true;
      // checkTarget limits this search to one per flight phase. A target found here is steered at
      // from the next frame, after PassLockTarget has confirmed it.
      if (!firstTarget) ChooseTarget();
    }
  } else {
    checkTarget = moveToTarget = false;
    if (firstTarget) {
      // A rocket launched with a lock homes at once.
      checkTarget = moveToTarget = true;
      // Dating the start back by 10 seconds sends the next frame into the branch above for any
      // Timer below that, so the cone test takes over from there.
      timeToFoward = now - 10;
    }
  }
  const Ref<Transform>& self = GetTransform();
  RaycastHit ahead;
  // The ray starts at the position before this frame's move, and a hit within 3 units already
  // stops the flight.
  if (Physics::Raycast(position, self->Forward(), ahead, kLookAhead, layerMask, QueryTriggerInteraction::Ignore)) {
    hit = true;
    raycastHit = ahead;
    if (shooterIsPlayer)
      if (Ref<PlayerShooter> shooter = LocalShooter()) {
        int32_t user = 0;
        shooter->CheckPickup(user, ahead);
      }
  }
  const float speed =
      ammoAttribute && ammoAttribute->MaxVelocity > 0 ? ammoAttribute->MaxVelocity : kDefaultMissileSpeed;
  position += self->Forward() * speed * dt;
  if (!firstTarget) return;
  const Vector3 toTarget = firstTarget->Position() - position;
  if (moveToTarget && isFollowRocket && toTarget.SqrMagnitude() > 0) {
    const float turn = ammoAttribute && ammoAttribute->Speed > 0 ? ammoAttribute->Speed : 1;
    // Turns by a share of the remaining angle: Speed 3 at a dt of 0.02 closes 6 percent of it per
    // frame. The length test above keeps a zero vector out of LookRotation.
    self->SetRotation(Quaternion::Slerp(self->Rotation(), Quaternion::LookRotation(toTarget), turn * dt));
  }
  // Coming within 2 units of the target counts as a hit even when the ray met nothing.
  if (toTarget.Magnitude() < kProximity) hit = true;
}

// ---- explosion ----------------------------------------------------------------------------------

void Grenade::explode() {
  // Ends the round once. A round with an explosion prefab spawns a blast; one without it, fired by
  // the player, reports a bullet hit; an enemy round without a prefab just ends.
  if (_hasExploded || !_isActivated) return;
  _hasExploded = true;
  if (callback) callback();
  Ref<ObjectPool> pool = ObjectPool::Instance();
  if (Explosion && pool) {
    if (Ref<GameObject> blast = pool->PopFromPool(Explosion)) {
      blast->GetTransform()->SetPosition(GetTransform()->Position());
      blast->GetTransform()->SetRotation(Quaternion::Identity());
      if (Ref<explosionForce> force = blast->GetComponent<explosionForce>()) {
        if (weapon) force->SetWeapon(weapon);
        force->SetData(ammoAttribute, explosionScale, raycastHit.collider, flame);
        force->SetShooter(shooterIsPlayer, shooterID, 0, effectType);
        force->SetWeaponDamage(damage);
        // Init searches and deals damage at once, so position, data, shooter and damage must all
        // be set before it.
        force->Init();
        if (!shooterIsPlayer && weapon) force->RemotePlaySound(weapon->Id);
      }
    }
  } else if (!Explosion && shooterIsPlayer) {
    HandBulletHit();
  }
  _isDead = true;
  HideMarker();
  // The round stays out for DeadTime before it goes back to the pool; _isDead keeps Update idle
  // meanwhile.
  if (poolEffect_) poolEffect_->StartCoroutine(poolEffect_->AutoPushToPool(DeadTime));
}

void Grenade::HandBulletHit() {
  Ref<PlayerShooter> shooter = LocalShooter();
  if (!shooter) return;
  const Ref<Collider>& struck = raycastHit.collider;
  const int layer = struck ? struck->GetGameObject()->Layer() : -1;
  const bool onCharacter = layer == kRemotePlayerLayer || layer == kLocalPlayerLayer;
  // A round whose fuse ran out in the air struck nothing: it ends where it is, neither on a wall
  // nor on anyone.
  const bool onWall = struck && (!onCharacter || (isWallPiercing && wallPiercingAmount == 0));
  // On a character the end is the contact point; otherwise it is where the round now stands.
  const Vector3 end = onCharacter ? raycastHit.point : GetTransform()->Position();
  try {
    shooter->FireBullet(0, weapon, isSilence, raycastHit, onWall, onCharacter, end);
  } catch (const std::exception&) {
    // The hand-off is the shooter's; a failure in it leaves the round spent.
  }
}

void Grenade::DrawDecal(const RaycastHit& hit, Vector3 point) {
  Ref<ObjectPool> pool = ObjectPool::Instance();
  if (!impactnormal || !pool) return;
  Ref<GameObject> decal = pool->PopFromPool(impactnormal);
  if (!decal) return;
  decal->GetTransform()->SetPosition(point);
  // Lays the decal's up axis along the surface normal, then spins it at random so that repeated
  // impacts do not look alike.
  decal->GetTransform()->SetRotation(Quaternion::FromToRotation(Vector3::Up(), hit.normal));
  decal->GetTransform()->Rotate(Vector3::Up(), static_cast<float>(BattleRandom::Source().Range(-90, 90)));
}

void Grenade::HideMarker() {
  if (!marker_) return;
  if (Ref<ObjectPool> pool = ObjectPool::Instance()) pool->PushToPool(marker_);
  // Forgetting the marker makes a second call harmless: the same object is not pushed to the pool
  // twice.
  marker_ = {};
}

// ---- gravity rocket -----------------------------------------------------------------------------

void GravityRocket::OnEnable() {
  countTime = 0;
  tempSpeed = StartSpeed * speedStartLaunchValue;
  startDir = GetTransform()->Forward();
  if (fireObj) fireObj->SetActive(false);
}

// A single test of the pitch against angleCheck selects the whole set of Up or Down values, so the
// two sets never mix. maxSpeed is assigned before the bonus is added, so reuse does not pile
// bonuses up.
void GravityRocket::SetupRocket(Vector3 target, float maxSpeedInput, int32_t damageInput, int32_t radiousInput) {
  targetPos = target;
  maxSpeed = maxSpeedInput;
  damage = damageInput;
  radious = radiousInput;
  startDir = GetTransform()->Forward();
  const float pitch = TUtilities::ConvertAngle180(GetTransform()->EulerAngles().x);
  const bool climb = pitch > angleCheck;
  Gravity = climb ? GravityUp : GravityDown;
  dropTime = climb ? dropTimeUp : dropTimeDown;
  StartSpeed = climb ? StartSpeedUp : StartSpeedDown;
  speedStartLaunchValue = climb ? speedStartLaunchValueUp : speedStartLaunchValueDown;
  maxSpeed += climb ? addSpeedUp : addSpeedDown;
  speedUpValue = climb ? speedUpValueUp : speedUpValueDown;
}

void GravityRocket::Update() {
  const float dt = Time::DeltaTime();
  countTime += dt;
  const Ref<Transform>& self = GetTransform();
  // Velocity of a thrown body: the start direction times StartSpeed, less gravity over time. A
  // level start with Gravity 20 has a vertical speed of -10 after 0.5 seconds.
  CurrentDropVector = {startDir.x * StartSpeed, startDir.y * StartSpeed - countTime * Gravity, startDir.z * StartSpeed};
  if (countTime < dropTime) {
    self->SetPosition(self->Position() + CurrentDropVector * dt);
  } else {
    if (fireObj) fireObj->SetActive(true);
    tempSpeed += dt * speedUpValue;
    const float w = std::min(tempSpeed, maxSpeed);
    Vector3 move = self->Forward() * w * dt;
    // The fall carries on under power until tempSpeed passes half of maxSpeed, which blends the
    // two phases: with a maximum of 40 it drops out above 20.
    if (tempSpeed <= maxSpeed * 0.5f) move += CurrentDropVector * dt;
    self->SetPosition(self->Position() + move);
    TUtilities::RotaToTarget(self, targetPos, 60);
  }
  // No collision is tested before timeStartChase, so whatever stands at the launch point cannot
  // set the rocket off.
  if (countTime <= timeStartChase) return;
  const Vector3 p = self->Position();
  // With its rounded ends the capsule reaches from 1.1 units behind the position to 1.5 ahead of
  // it.
  if (!Physics::CheckCapsule(p - self->Forward() * 0.8f, p + self->Forward() * 1.2f, 0.3f, hitLayer)) return;
  // p was copied earlier, so the explosion still appears at the impact point whatever pooling does
  // to the transform.
  PushToPool();
  TUtilities::SpawmExplosion(explosionObj, damage, static_cast<float>(radious), p, true, 1, false, 50, 20, 1);
}

void GravityRocket::PushToPool() {
  Ref<GameObject> self = GetGameObject();
  if (Ref<ObjectPool> pool = ObjectPool::Instance(); pool && self) pool->PushToPool(self);
}
