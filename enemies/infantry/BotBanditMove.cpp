/*
 * Runs a soldier's alternating rifle and bazooka attacks as a chain of per-frame actions and
 * coroutines. A stop adds RotaToTarget to botAction; once he faces the player it removes itself
 * and starts the attack that IsAttackGun selects. A finished attack flips IsAttackGun, asks for
 * the next walk and clears ChangeBazokaDone, which SwapDone sets again after kSwapTime. The next
 * attack polls that flag, so the walk and the swap overlap. The weapon holder re-parents the
 * models, directly when an attack starts and through named operations in between.
 */
#include "enemies/infantry/BotBanditMove.h"

#include <cmath>

#include "battle/enemy/TUtilities.h"
#include "battle/pool/ObjectPool.h"
#include "battle/projectile/RocketMove.h"
#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"
#include "config/gen/server.h"
#include "enemies/common/PlayerShot.h"

using VelmorFW::EventDriven::Bind;

namespace {
// Seconds a weapon swap takes after an attack, and between a rifle shot's pointing and its hit.
constexpr float kSwapTime = 3.2f;
constexpr float kShotDelay = 0.2f;
// Seconds from one shot of a burst to the next; OnEnable divides AttackTime by it to get the
// number of shots.
constexpr float kBurstShotTime = 1.5f;
// The bazooka rocket without a damage area in the statistics.
constexpr int kRocketDamage = 100, kRocketRadius = 5;
constexpr float kRocketSpeed = 80;
}  // namespace

// ---- the weapon holder

void BotBanditChangeParent::Start() { ator = GetComponent<Animator>(); }

void BotBanditChangeParent::OnEnable() {
  if (ator) ator->Rebind();
  PutGunToRightHand();
  PutBazokatoSpine();
}

void BotBanditChangeParent::Put(const Ref<Transform>& weapon, const Ref<Transform>& bone,
                                const Ref<Transform>& placement) {
  if (!weapon || !bone || !placement) return;
  // The parent changes first, because the local pose set next is relative to the new bone.
  weapon->SetParent(bone, false);
  weapon->SetLocalPosition(placement->LocalPosition());
  weapon->SetLocalRotation(placement->LocalRotation());
}

void BotBanditChangeParent::OnStartAttackGun() {
  PutGunToRightHand();
  PutBazokatoSpine();
}

void BotBanditChangeParent::OnStartAttackBazoka() {
  PutGunToSpine();
  PutBazokaToRightHand();
}

// A layer 1 state with negative speed plays its clip backwards, so the clip's events come in
// reverse order and the handlers below must undo their move instead of making it. Without an
// animator or a second layer the move counts as forward.
bool BotBanditChangeParent::PlayingForward() const {
  return !ator || ator->LayerCount() < 2 || ator->GetCurrentAnimatorStateInfo(1).speed > 0;
}

// Forward, the rifle passes from the right hand to the left; backwards, the same event gives it
// back to the right hand. The other handlers pair their two places in the same way.
void BotBanditChangeParent::ChangeGunToLeftHand() {
  if (PlayingForward())
    Put(Gun, LeftHand, GunBasePosL);
  else
    Put(Gun, RightHand, GunBasePosR);
}

void BotBanditChangeParent::ChangeGunToRightHand() {
  if (PlayingForward())
    Put(Gun, RightHand, GunBasePosR);
  else
    Put(Gun, LeftHand, GunBasePosL);
}

void BotBanditChangeParent::ChangeGunToSpine() {
  if (PlayingForward())
    Put(Gun, Spine, GunBasePosS);
  else
    Put(Gun, LeftHand, GunBasePosL);
}

void BotBanditChangeParent::ChangeBazokaToLeftHand() {
  if (PlayingForward())
    Put(Bazoka, LeftHand, BazokaBasePosL);
  else
    Put(Bazoka, Spine, BazokaBasePosS);
}

void BotBanditChangeParent::ChangeBazokaToRightHand() {
  if (PlayingForward())
    Put(Bazoka, RightHand, BazokaBasePosR);
  else
    Put(Bazoka, LeftHand, BazokaBasePosL);
}

// Backwards this event moves nothing, unlike the other handlers.
void BotBanditChangeParent::ChangeBazokaToRightHandSpine() {
  if (PlayingForward()) Put(Bazoka, Spine, BazokaBasePosS);
}

bool BotBanditChangeParent::CallOperation(std::string_view name, const OperationArg& arg) {
  static const OperationTable<BotBanditChangeParent> table{
      {"ChangeGunToLeftHand", &BotBanditChangeParent::ChangeGunToLeftHand},
      {"ChangeGunToRightHand", &BotBanditChangeParent::ChangeGunToRightHand},
      {"ChangeGunToSpine", &BotBanditChangeParent::ChangeGunToSpine},
      {"ChangeBazokaToLeftHand", &BotBanditChangeParent::ChangeBazokaToLeftHand},
      {"ChangeBazokaToRightHand", &BotBanditChangeParent::ChangeBazokaToRightHand},
      {"ChangeBazokaToRightHandSpine", &BotBanditChangeParent::ChangeBazokaToRightHandSpine}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}

// ---- the bandit

void BotBanditMove::OnEnable() {
  if (ator && animatorOverride) ator->SetRuntimeController(animatorOverride);
  HumanMoveBase::OnEnable();
  IsAttackGun = true;
  SetAnimFloat(attackTypeHash, 0);
  if (ator) ator->Rebind();
  // Rounded up, so a part of an interval still gets its shot: an AttackTime of 1 gives ceil(0.67)
  // = 1 shot, one of 4 gives ceil(2.67) = 3.
  attacktTimes = static_cast<int>(std::ceil(AttackTime / kBurstShotTime));
  ShowMuzzle(false);
  // The flag can still be false from a life that ended during a swap; set here, it keeps the first
  // attack from waiting.
  ChangeBazokaDone = true;
  SetUpperBody(0);
  if (bzkEffect) bzkEffect->SetActive(false);
}

void BotBanditMove::ShowMuzzle(bool on) {
  if (muzzleGun) muzzleGun->SetActive(on);
}

void BotBanditMove::OnStopMove() {
  SetAnimFloat(frontBackHash, 0);
  SetAnimFloat(leftRightHash, IsAttackGun ? 1 : 0);
  botAction.Add(Bind<&BotBanditMove::RotaToTarget>(this));
}

void BotBanditMove::RotaToTarget() {
  if (!FacePlayer()) return;
  botAction.Remove(Bind<&BotBanditMove::RotaToTarget>(this));
  if (IsAttackGun)
    StartCoroutine(GunAttackStart());
  else if (!IsBotDead())
    StartCoroutine(BazokaAttackStart());
}

Routine BotBanditMove::GunAttackStart() {
  while (!ChangeBazokaDone) co_await WaitForSeconds(0.1f);
  // The holder puts both models straight into the rifle layout, so the burst does not depend on
  // where the swap clip left them.
  if (botBanditChangeWeaponParent) botBanditChangeWeaponParent->OnStartAttackGun();
  SetAnimTrigger(banditStartFireHash);
  if (!IsBotDead() && muzzleGun) {
    muzzleGun->GetTransform()->SetLocalRotation(Quaternion::Identity());
    ShowMuzzle(true);
  }
  // The player may have moved during the wait for the swap, so he turns once more; the burst
  // itself starts from RotaToTargetGun.
  botAction.Add(Bind<&BotBanditMove::RotaToTargetGun>(this));
  co_await WaitForSeconds(0.2f);
}

void BotBanditMove::RotaToTargetGun() {
  if (!FacePlayer()) return;
  botAction.Remove(Bind<&BotBanditMove::RotaToTargetGun>(this));
  StartCoroutine(GunAttackAction());
}

Routine BotBanditMove::GunAttackAction() {
  co_await WaitForSeconds(0.1f);
  if (!IsBotDead() && muzzleGun) {
    muzzleGun->GetTransform()->SetLocalRotation(Quaternion::Identity());
    ShowMuzzle(true);
  }
  for (int shot = 0; shot < attacktTimes; ++shot) {
    if (muzzleGun && target) muzzleGun->GetTransform()->LookAt(target->Position());
    // Each hit runs in a coroutine of its own, so its delay does not stretch the rhythm: in a
    // burst of three the hits fall about 0.2, 1.7 and 3.2 s after the loop begins.
    StartCoroutine(SetPlayerDamage());
    co_await WaitForSeconds(kBurstShotTime);
  }
  // Hidden before the death check, because the muzzle must go off for a dead bandit too, while the
  // next walk and the swap are for a living one.
  ShowMuzzle(false);
  if (IsBotDead()) co_return;
  SetAnimFloat(leftRightHash, 0);
  SetAnimTrigger(banditEndFireHash);
  // Flipped before SetBotMove, since OnCalculatePathSuccess and OnStopMove read it to choose the
  // animation values of the coming walk and stop.
  IsAttackGun = !IsAttackGun;
  SetAnimFloat(attackTypeHash, 1);
  SetBotMove(nullptr);
  ChangeBazokaDone = false;
  SetUpperBody(1);
  SetAnimTrigger(changeToRocketHash);
  co_await SwapDone();
}

// The time counts from the end of the attack, not from the stop: after a walk of 2 s the next
// attack still waits about 1.2 s, after one of 4 s not at all.
Routine BotBanditMove::SwapDone() {
  co_await WaitForSeconds(kSwapTime);
  ChangeBazokaDone = true;
}

Routine BotBanditMove::SetPlayerDamage() {
  co_await WaitForSeconds(kShotDelay);
  // Tested after the delay, so a bandit killed between the pointing and the hit does no damage.
  if (!IsBotDead()) PlayerShot::ImpactAndHit(botNet, bulletHitEffect, myTrans->Position(), 1);
}

Routine BotBanditMove::BazokaAttackStart() {
  while (!ChangeBazokaDone && !IsBotDead()) co_await WaitForSeconds(0.2f);
  // Death also ends the wait above, so the state is tested again before the action is added.
  if (!IsBotDead()) botAction.Add(Bind<&BotBanditMove::RotaBazokaToTarget>(this));
}

// Turns nobody itself: RotaToTarget has already faced him to the player, so the first call starts
// the attack and takes the action off.
void BotBanditMove::RotaBazokaToTarget() {
  if (botBanditChangeWeaponParent) botBanditChangeWeaponParent->OnStartAttackBazoka();
  StartCoroutine(BazokaAttackAction());
  botAction.Remove(Bind<&BotBanditMove::RotaBazokaToTarget>(this));
}

Routine BotBanditMove::BazokaAttackAction() {
  if (!IsBotDead()) SetAnimTrigger(banditStartFireHash);
  co_await WaitForSeconds(0.1f);
  if (!IsBotDead()) FireBazooka();
  co_await WaitForSeconds(1.55f);
  if (!IsBotDead()) SetAnimTrigger(banditEndFireHash);
  ChangeBazokaDone = false;
  // He can die during either wait of this routine, so the test is repeated after each of them; a
  // dead bandit keeps his weapon choice and gets no new walk.
  if (!IsBotDead()) {
    IsAttackGun = !IsAttackGun;
    SetAnimFloat(attackTypeHash, 0);
    SetBotMove(nullptr);
  }
  co_await SwapDone();
}

void BotBanditMove::FireBazooka() {
  int damage = kRocketDamage, radius = kRocketRadius;
  Ref<Korvane::ConfigData::Models::EnemyStats> stats = botNet ? botNet->Kind() : nullptr;
  // The constants stand unless the kind's statistics have a first damage area. Its values lose
  // their fraction, so a radius of 4.8 counts as 4.
  if (stats && stats->AmmoAttribute && stats->AmmoAttribute->RadiusDamageAreas &&
      !stats->AmmoAttribute->RadiusDamageAreas->empty()) {
    if (const auto& area = stats->AmmoAttribute->RadiusDamageAreas->front()) {
      damage = static_cast<int>(area->PVEDamage);
      radius = static_cast<int>(area->Radius);
    }
  }
  Ref<ObjectPool> pool = ObjectPool::Instance();
  Ref<GameObject> rocketObj = pool && rocketSource ? pool->PopFromPool(rocketSource, false, true) : Ref<GameObject>();
  if (botSounds) botSounds->PlaySound(0);
  if (!rocketObj || !muzzleBazoka) return;
  rocketObj->GetTransform()->SetPosition(muzzleBazoka->Position());
  if (Ref<RocketMove> rocket = rocketObj->GetComponent<RocketMove>())
    rocket->SetupRocket(target, damage, radius, false, botNet->Profile ? botNet->Profile->CurrentHouseID : 0, false,
                        static_cast<int32_t>(RocketMove::ObjectType::RocketCheckDis), kRocketSpeed, true, -1, 1);
  if (bzkEffect) bzkEffect->SetActive(true);
  // Comes after the rocket is placed at the muzzle, because LookAt works out the direction from
  // the rocket's own position.
  if (target) rocketObj->GetTransform()->LookAt(target->Position());
}

void BotBanditMove::OnDead(bool isDead) {
  HumanMoveBase::OnDead(isDead);
  // A revival is left to the base class; what follows is for a death only. The attack coroutines
  // test IsBotDead themselves after their waits.
  if (!isDead) return;
  if (DeadAction) DeadAction(botNet);
  SetAnimTrigger(IsDeadHash);
  ShowMuzzle(false);
  SetUpperBody(0);
}
