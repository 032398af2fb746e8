/*
 * Runs a parachute carrier and the bomb bot hanging from it, tied together by their IsDead events.
 * InitBot picks the landing point, spawns the bomb and subscribes to both bots. Update moves the
 * carrier according to isDrop and whether it is alive, and deals the killing damage on ground
 * contact. The bomb's own component waits for its death, detaches and explodes. Listeners are
 * added after a short wait and removed on disabling, with flags keeping the two in step.
 */
#include "enemies/air/He111Parachute.h"

#include <algorithm>

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/StateController.h"
#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"
#include "enemies/air/CarriedLoad.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tween.h"
#include "framework/Delegate.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

namespace {
constexpr int kKillDamage = 99999;
// A missing bot counts as dead, so a carrier that got no bomb needs no extra checks.
bool Alive(const Ref<BotNetwork>& bot) { return bot && !bot->Dead; }
}  // namespace

// ---- the carrier

void He111Parachute::OnEnable() {
  myTrans = GetTransform();
  countTime = 0;
  dropDir = {BattleRandom::Source().Range(-1.0f, 1.0f), -1, 0};
  dropSpeedOnDead = moveSpeed * 0.5f;
  if (bombPos) {
    bombPos->GetTransform()->SetLocalRotation(Quaternion::Euler(34, 0, 0));
    // The tween is also the half-second clock for StartGlide; the branch without a bomb mount uses
    // a delayed call to keep the same timing.
    Tween::RotateLocal(bombPos, Vector3{34, 0, 0}, 0.5f)
        .SetEase(Ease::InOutBack)
        .OnComplete(Delegate<void()>(Bind<&He111Parachute::StartGlide>(this)));
  } else {
    Tween::DelayedCall(GetGameObject(), 0.5f, Delegate<void()>(Bind<&He111Parachute::StartGlide>(this)));
  }
  if (parachute) {
    parachute->GetTransform()->SetLocalScale(Vector3::Zero());
    Tween::Scale(parachute, Vector3(0.5f, 0.5f, 0.5f), 0.5f).SetEase(Ease::InExpo);
  }
  StartCoroutine(InitBot());
}

Routine He111Parachute::InitBot() {
  co_await WaitForSeconds(0.1f);
  if (botNet && !listeningSelf_) {
    botNet->IsDead.AddListener(Bind<&He111Parachute::OnDead>(this));
    listeningSelf_ = true;
  }
  if (botNet && botNet->Enabled()) target = TUtilities::TargetTrans();
  if (target) {
    const float angle = TUtilities::GetRandom({angleLandRange.x, angleLandRange.y});
    const float distance = TUtilities::GetRandom({disLandRange.x, disLandRange.y});
    landPos = TUtilities::GetPosAroundTarget(*target, angle, distance, -1);
    // A player standing above the ground there (on a tower) would put the point in the air, where
    // the carrier could only circle it and never touch down: the point goes as far below the
    // ground under it instead.
    RaycastHit ground;
    // If landPos.y is 19 and the ground is at 0, the point drops to -1; a point already at -3
    // stays there.
    if (Physics::Raycast(landPos + Vector3::Up(), Vector3::Down(), ground, 2000, groundMask))
      landPos.y = std::min(landPos.y, ground.point.y - 1);
  } else {
    // Without a player there is nothing to glide to: straight down.
    landPos = myTrans->Position() + Vector3(0, -300, 0);
  }
  myTrans->LookAt(Vector3(landPos.x, myTrans->Position().y, landPos.z));
  CarriedLoad::Load(botNet, carryAttributes, listBotID);
  const auto stats = botNet && botNet->state ? botNet->state->enemyStats : nullptr;
  moveSpeed = stats && stats->moveSpeed != 0 ? stats->moveSpeed : 8;
  if (listBotID->empty()) co_return;
  // Only the first carried entry becomes the bomb; with an empty list the carrier flies on alone.
  bombNet = CarriedLoad::Drop(listBotID->front(), Vector3::Zero(), bombPos ? bombPos->GetTransform() : myTrans);
  if (!bombNet) co_return;
  bombNet->GetTransform()->SetLocalPositionAndRotation(Vector3::Zero(), Quaternion::Identity());
  co_await WaitForSeconds(0.2f);
  ListenBomb(true);
}

void He111Parachute::ListenBomb(bool on) {
  // listenedBomb_ holds the bomb actually subscribed to, so the listener comes off the right bot
  // even when bombNet has changed, and a repeated call cannot subscribe twice.
  if (listenedBomb_) listenedBomb_->IsDead.RemoveListener(Bind<&He111Parachute::OnBombExpLosion>(this));
  listenedBomb_ = Ref<BotNetwork>();
  if (!on || !bombNet) return;
  bombNet->IsDead.AddListener(Bind<&He111Parachute::OnBombExpLosion>(this));
  listenedBomb_ = bombNet;
}

void He111Parachute::OnDisable() {
  if (botNet && listeningSelf_) botNet->IsDead.RemoveListener(Bind<&He111Parachute::OnDead>(this));
  listeningSelf_ = false;
  ListenBomb(false);
}

void He111Parachute::Update() {
  if (!myTrans) return;
  const float dt = Time::DeltaTime();
  countTime += dt;
  float turnRate = 30;
  // There are three motions. A dead carrier moves straight to landPos at dropSpeedOnDead, a living
  // one in its opening fall follows dropDir in its own axes, and a gliding one goes along its nose
  // while the turn below steers it to landPos.
  if (isDrop) {
    if (!Alive(botNet)) {
      turnRate = 20;
      myTrans->SetPosition(Vector3::MoveTowards(myTrans->Position(), landPos, dropSpeedOnDead * dt));
    } else {
      turnRate = 80;
      myTrans->Translate(dropDir * (moveSpeed * dt), Space::Self);
    }
  } else {
    myTrans->Translate(Vector3::Forward() * (moveSpeed * dt), Space::Self);
  }
  TUtilities::RotaToTarget(myTrans, landPos, turnRate);
  if (rotaBody) rotaBody->SetLocalEulerAngles({rotaBodyX.Evaluate(countTime) - 65, 180, rotaBodyZ.Evaluate(countTime)});
  // Ground contact is ignored for the first second, so a carrier that appears close to the ground
  // is not killed at once.
  if (countTime < 1 || !headPos || !tailPos) return;
  if (!Physics::CheckCapsule(headPos->Position(), tailPos->Position(), 0.57f, groundMask)) return;
  if (Alive(botNet)) botNet->BotTakeDamage(true, 1, kKillDamage, false);
  // Tested apart from the carrier: one that was shot down is already dead, and this line alone
  // then sets off its bomb.
  if (Alive(bombNet)) bombNet->BotTakeDamage(true, 1, kKillDamage, false);
}

void He111Parachute::OnDead(bool deadState) {
  if (!deadState) {
    if (bombPos) bombPos->GetTransform()->SetLocalRotation(Quaternion::Euler(20, 0, 0));
    if (parachute) parachute->GetTransform()->SetLocalScale(Vector3::Zero());
    return;
  }
  if (parachute) Tween::Scale(parachute, Vector3(0.1f, 0.1f, 0.4f), 0.5f);
  isDrop = true;
  if (myTrans) landPos = myTrans->Position() + Vector3(0, -300, 0);
  dropDir = Vector3::Forward();
  // At a moveSpeed of 8 the fall speeds up from 4 to 25 units a second within 1.5 seconds.
  Tween::Value(GetGameObject(), moveSpeed * 0.5f, 25, 1.5f,
               Delegate<void(float)>(Bind<&He111Parachute::SetDropSpeedOnDead>(this)));
}

void He111Parachute::OnBombExpLosion(bool isExplosion) {
  // The test on botNet ends the chain: when the carrier died first, the bomb's death changes
  // nothing more for it.
  if (isExplosion && Alive(botNet)) botNet->BotTakeDamage(true, 1, kKillDamage, false);
}

// ---- the bomb

void ParachuteBombMove::OnEnable() {
  myTrans = GetTransform();
  StartCoroutine(DelayListener());
}

Routine ParachuteBombMove::DelayListener() {
  co_await WaitForSeconds(0.1f);
  if (BotNet && !listening_) {
    BotNet->IsDead.AddListener(Bind<&ParachuteBombMove::OnDead>(this));
    listening_ = true;
  }
}

void ParachuteBombMove::OnDisable() {
  if (BotNet && listening_) BotNet->IsDead.RemoveListener(Bind<&ParachuteBombMove::OnDead>(this));
  listening_ = false;
}

void ParachuteBombMove::OnDead(bool deadState) {
  if (!deadState) return;
  // The bomb leaves the carrier with its world position kept, so the blast below happens where it
  // was hanging.
  if (myTrans) myTrans->SetParent(Ref<Transform>(), true);
  Explosion();
}

void ParachuteBombMove::Explosion() {
  // These defaults hold wherever the kind gives no value. An area radius of 7.9 is cut to 7.
  // Damage is drawn only when both bounds are nonzero, so bounds of 0 and 500 leave it at 300.
  float radius = 6;
  int damage = 300;
  const auto stats = BotNet ? BotNet->Kind() : nullptr;
  if (stats) {
    const auto& ammo = stats->AmmoAttribute;
    if (ammo && ammo->RadiusDamageAreas && !ammo->RadiusDamageAreas->empty() && ammo->RadiusDamageAreas->front())
      radius = static_cast<float>(TruncToInt32(ammo->RadiusDamageAreas->front()->Radius));
    if (stats->damageMinPercent != 0 && stats->damageMaxPercent != 0)
      damage = TruncToInt32(BattleRandom::Source().Range(static_cast<float>(stats->damageMinPercent),
                                                         static_cast<float>(stats->damageMaxPercent)));
  }
  TUtilities::SpawmExplosion(explosionObj, damage, radius, myTrans ? myTrans->Position() : GetTransform()->Position(),
                             false, TUtilities::ShooterId(BotNet), false, 50, 20, 1);
  GetGameObject()->SetActive(false);
}
