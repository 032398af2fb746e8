/*
 * Flies an artillery rocket through a chain of phase steps that set its speed and local direction
 * before Update moves it. Enabling resets the copy and starts the climb at the end of the frame;
 * the climb hands over to turning and tipping, then tipping gives way to the dive while turning
 * stays in the chain until it is cleared. SetupRocket picks the ground point that turning aims at
 * and whose height triggers the self-kill. The hub's IsDead event leads to OnDead, which spawns
 * the blast.
 */
#include "battle/projectile/RocketPanzerwerfer.h"

#include <algorithm>

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotNetwork.h"
#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tween.h"

using VelmorFW::EventDriven::Bind;

namespace {
// The rocket's blow to its own hub when it reaches its aim height: more than any rocket has.
constexpr int kSelfDestroy = 10000;
constexpr float kProbeHeight = 5;
// With the origin raised by 5, a ray of 20 finds ground down to 15 below the unraised height.
constexpr float kProbeLength = 20;
// The four defaults apply together, when the ammunition has no first damage ring.
constexpr int kDefaultDamage = 300;
constexpr float kDefaultRadius = 10;
constexpr float kDefaultShakeViolence = 50;
constexpr float kDefaultShakeDistance = 20;
}  // namespace

// Must run after OnEnable, which sets minMaxDamage back to 0 and would drop the bonus passed here.
void RocketPanzerwerfer::SetupRocket(float minDistance, float maxDistance, const Ref<Transform>& inputTarget,
                                     const Ref<AmmoAttribute>& ammoAttributeIP, float randomDamage,
                                     bool isPlayerShootIP, int32_t shooterIDIP) {
  target = inputTarget;
  minMaxDamage = randomDamage;
  shooterID = shooterIDIP;
  isPlayerShoot = isPlayerShootIP;
  ammoAttribute = ammoAttributeIP;
  if (!target) throw ArgumentError("RocketPanzerwerfer.SetupRocket: no target");
  BattleStream& random = BattleRandom::Source();
  const float side = static_cast<float>(random.Range(-45, 45));
  const float distance = random.Range(minDistance, maxDistance);
  const Vector3 origin = TUtilities::GetPosAroundTarget(*target, side, distance, kProbeHeight);
  RaycastHit hit;
  // Without a hit the aim falls back to the probed spot with the added height taken off again: an
  // origin at y 12 gives an aim at y 7.
  rotaPos = Physics::Raycast(origin, Vector3::Down(), hit, kProbeLength, hitLayer)
                ? hit.point
                : origin - Vector3(0, kProbeHeight, 0);
}

void RocketPanzerwerfer::OnEnable() {
  myTrans = GetTransform();
  StartPos = myTrans->Position();
  startRotaa = myTrans->Rotation();
  // Climb overwrites currentSpeed, so speeded keeps the launch speed for the dive's cap.
  speeded = currentSpeed = BattleRandom::Source().Range(speed.first, speed.second);
  moveDir = {0, 0, 1};
  moveAction.Clear();
  calculMoveSpeed.reset();
  if (body) body->SetActive(true);
  minMaxDamage = 0;
  if (botNet) {
    botNet->IsDead.AddListener(Bind<&RocketPanzerwerfer::OnDead>(this));
    listening_ = true;
  }
  StartCoroutine(EnableColliderLater());
  if (audioSource) {
    audioSource->SetLoop(false);
    if (startSound) audioSource->PlayOneShot(startSound);
  }
  myTrans->SetLocalScale(Vector3::One() * 0.5f);
  Tween::Scale(GetGameObject(), Vector3::One(), 2);
  StartCoroutine(StartClimbAtEndOfFrame());
}

void RocketPanzerwerfer::OnDisable() {
  if (listening_ && botNet) botNet->IsDead.RemoveListener(Bind<&RocketPanzerwerfer::OnDead>(this));
  listening_ = false;
  moveDir = {0, 0, 1};
  moveAction.Clear();
  if (rocketCollider) rocketCollider->SetEnabled(false);
  if (fireEf) fireEf->SetActive(false);
}

Routine RocketPanzerwerfer::EnableColliderLater() {
  co_await WaitForSeconds(timeStartCollier);
  if (rocketCollider) rocketCollider->SetEnabled(true);
}

Routine RocketPanzerwerfer::StartClimbAtEndOfFrame() {
  // The apex is measured from the pose at the end of the frame, so a position or rotation set
  // after enabling still counts. With maxHeigh 40 it lies 32 to 40 ahead along the nose.
  co_await WaitForEndOfFrame();
  const float reach = maxHeigh * BattleRandom::Source().Range(0.8f, 1.0f);
  const Vector3 apex = myTrans->Position() + myTrans->Forward() * reach;
  calculMoveSpeed = std::make_unique<CalculMoveSpeed>(myTrans, apex, currentSpeed, 0.1f, 1.0f);
  moveAction.Add(Bind<&RocketPanzerwerfer::Climb>(this));
}

void RocketPanzerwerfer::Update() {
  // The steps run before the move, so a new speed or direction already applies in this frame.
  if (!moveAction.Empty()) moveAction.Invoke();
  myTrans->Translate(moveDir * currentSpeed * Time::DeltaTime(), Space::Self);
  // Waiting for the collider keeps a rocket launched below its aim height from killing itself at
  // once. The Dead test stops the blow from being dealt again.
  if (rocketCollider && rocketCollider->Enabled() && botNet && !botNet->Dead && myTrans->Position().y < rotaPos.y)
    botNet->BotTakeDamage(true, 1, kSelfDestroy, false);
}

// ---- phase steps --------------------------------------------------------------------------------

void RocketPanzerwerfer::Climb() {
  if (!calculMoveSpeed) return;
  currentSpeed = calculMoveSpeed->GetMoveSpeedByDistance();
  // The climb lasts until the speed falls below startInscreatSpeed.
  if (currentSpeed >= startInscreatSpeed) return;
  moveAction.Add(Bind<&RocketPanzerwerfer::Turning>(this));
  moveAction.Remove(Bind<&RocketPanzerwerfer::Climb>(this));
  moveAction.Add(Bind<&RocketPanzerwerfer::Tipping>(this));
  if (audioSource && moveSound) {
    audioSource->SetClip(moveSound);
    audioSource->SetLoop(true);
    audioSource->Play();
  }
}

void RocketPanzerwerfer::Turning() { TUtilities::RotaToTarget(myTrans, rotaPos, rotaSpeed); }

void RocketPanzerwerfer::Tipping() {
  // Per frame, not per second: the tip-over takes a fixed number of frames.
  moveDir = {0, std::max(moveDir.y - dropSetting.x, -1.0f), std::max(moveDir.z - dropSetting.y, 0.5f)};
  // With the default settings y loses 0.01 a frame and passes -0.85 after about 85 frames; z has
  // by then long rested at its floor of 0.5.
  if (moveDir.y >= -dropValue) return;
  if (fireEf) fireEf->SetActive(true);
  maxHight = myTrans->Position().y;
  moveAction.Remove(Bind<&RocketPanzerwerfer::Tipping>(this));
  moveAction.Add(Bind<&RocketPanzerwerfer::Dive>(this));
}

void RocketPanzerwerfer::Dive() {
  // Gains 60 per second up to twice the launch speed: a rocket launched at 38 dives at 76 at most.
  currentSpeed = std::min(speeded * 2, currentSpeed + 60 * Time::DeltaTime());
  // Above half the ignition height the direction eases back towards straight ahead; below it the
  // rocket flies nose first at once. Ignited at y 60, it switches at y 30.
  if (myTrans->Position().y > maxHight / 2)
    moveDir = {0, std::min(moveDir.y + increatSpeedSetting.x, 0.0f), std::min(moveDir.z + increatSpeedSetting.y, 1.0f)};
  else
    moveDir = {0, 0, 1};
}

// ---- death --------------------------------------------------------------------------------------

void RocketPanzerwerfer::OnDead(bool isdead) {
  if (!isdead) return;
  moveAction.Clear();
  if (body) body->SetActive(false);
  Explode();
}

void RocketPanzerwerfer::Explode() {
  int32_t damage = kDefaultDamage;
  float radius = kDefaultRadius;
  bool shake = true;
  float violence = kDefaultShakeViolence, shakeDistance = kDefaultShakeDistance;
  if (ammoAttribute && ammoAttribute->RadiusDamageAreas && !ammoAttribute->RadiusDamageAreas->empty() &&
      ammoAttribute->RadiusDamageAreas->front()) {
    const auto& first = ammoAttribute->RadiusDamageAreas->front();
    // The random bonus is added before the fraction is cut: 250.5 and 20.25 give 270.
    damage = TruncToInt32(first->PVEDamage + minMaxDamage);
    radius = static_cast<float>(TruncToInt32(first->Radius));
    shake = ammoAttribute->ShakeCamera;
    violence = ammoAttribute->CameraShakeViolence;
    shakeDistance = ammoAttribute->MaxDistanceShake;
  }
  TUtilities::SpawmExplosion(explosionObj, damage, radius, myTrans->Position(), isPlayerShoot, shooterID, shake,
                             violence, shakeDistance, 1);
}
