/*
 * Aims and fires a gunman with inverse kinematics, his hands held to the gun's grips. The attack
 * is a chain in botAction: RotaToTarget turns him, MoveLootAtPos slides LootAtObj to the player,
 * StartAttackGun fires one shot, and RetoreLootAtPos lowers the aim and asks for the next walk.
 * Each action removes itself before the next step starts, so one shot is under way at a time.
 */
#include "enemies/infantry/BotIKMove.h"

#include "battle/enemy/TUtilities.h"
#include "enemies/common/PlayerShot.h"

using VelmorFW::EventDriven::Bind;

void BotIKControllerIK::OnAnimatorIK(int) {
  if (!ator || !LootAtPos) return;
  // The gun turns before the hands are set, so grips that hang under it are read in their new
  // place.
  if (GunTrans) GunTrans->LookAt(LootAtPos->Position());
  // The weight scales the look alone: at 0 he looks ahead as animated, yet his hands still hold
  // the grips at full weight.
  ator->SetLookAtWeight(lookAtWeight, bodyLootAt, headLookAt, 0, 0.5f);
  ator->SetLookAtPosition(LootAtPos->Position());
  const struct {
    AvatarIKGoal goal;
    AvatarIKHint hint;
    const Ref<Transform>& grip;
    const Ref<Transform>& elbow;
  } hands[] = {{AvatarIKGoal::LeftHand, AvatarIKHint::LeftElbow, LeftHand, LeftHandHint},
               {AvatarIKGoal::RightHand, AvatarIKHint::RightElbow, RightHand, RightHandHint}};
  for (const auto& h : hands) {
    if (!h.grip) continue;
    ator->SetIKPositionWeight(h.goal, 1);
    ator->SetIKPosition(h.goal, h.grip->Position());
    if (h.elbow) {
      ator->SetIKHintPositionWeight(h.hint, 1);
      ator->SetIKHintPosition(h.hint, h.elbow->Position());
    }
    ator->SetIKRotationWeight(h.goal, 1);
    ator->SetIKRotation(h.goal, h.grip->Rotation());
  }
}

bool BotIKControllerIK::CallOperation(std::string_view name, const OperationArg& arg) {
  static const OperationTable<BotIKControllerIK> table{{"OnAnimatorIK", &BotIKControllerIK::OnAnimatorIK}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}

void BotIKMove::OnEnable() {
  // A pooled gunman starts his next life with his aim and his gun where his template has them.
  if (!gunHome_.parent && GunRoot) gunHome_ = {GunRoot->Parent(), GunRoot->LocalPosition(), GunRoot->LocalRotation()};
  // A death hangs the gun on the right hand. Its home was recorded at the first enabling, before a
  // death could move it, so parent and local pose can be put back here.
  if (GunRoot && gunHome_.parent && GunRoot->Parent() != gunHome_.parent) {
    GunRoot->SetParent(gunHome_.parent, false);
    GunRoot->SetLocalPosition(gunHome_.position);
    GunRoot->SetLocalRotation(gunHome_.rotation);
  }
  if (LootAtObj) LootAtObj->SetLocalPosition(movePos);
  if (controllerIK) {
    // OnDead switched the controller off; the weight stays at 0 until RotaToTarget has turned him.
    controllerIK->SetEnabled(true);
    controllerIK->SetLootAtWeight(0);
  }
  HumanMoveBase::OnEnable();
}

void BotIKMove::GetHashAtor() {
  CheckAndSetParam(MoveValue, "MoveValue", "MoveValue Param Miss !!!");
  CheckAndSetParam(Crouch, "Crouch", "Crouch Param Miss !!!");
  CheckAndSetParam(IsDead, "IsDead", "IsDead Param Miss !!!");
}

// The argument is ignored: the destination always comes from GetBotDestinations. A point nearer
// than 1 unit, an agent that is not ready or no navigation mesh within 3 units leads to
// SetBotMoveDelay instead of a walk.
void BotIKMove::SetBotMove(const Ref<Vector3D>&) {
  if (IsBotDead()) return;
  std::optional<Vector3> wanted = TUtilities::GetBotDestinations(botNet, Bind<&BotIKMove::SameKind>(this), 20, 0.7f);
  NavMeshHit hit;
  if (!wanted || Vector3::Distance(*wanted, myTrans->Position()) < 1 || !botAgent || !botAgent->Enabled() ||
      !NavMesh::SamplePosition(*wanted, hit, 3, NavMesh::AllAreas)) {
    StartCoroutine(SetBotMoveDelay(1));
    return;
  }
  SetAnimFloat(MoveValue, 1);
  // Walks to the sampled point on the mesh, which can lie up to 3 units from the wanted one.
  WalkTo(hit.position);
}

void BotIKMove::RotaToTarget() {
  if (!target) return;
  // The player's point is brought to the gunman's own height, so he turns about the vertical axis
  // and does not tilt.
  const Vector3 aim = TUtilities::SetPosY(target->Position(), myTrans->Position().y);
  if (!TUtilities::RotaToTargetReturn(myTrans, aim, 2 * rotaSpeed, 3)) return;
  botAction.Remove(Bind<&BotIKMove::RotaToTarget>(this));
  SetAnimFloat(MoveValue, 0);
  // The aim point is fixed here; a player who moves during the slide is not followed.
  LootAtPos = target->Position();
  if (controllerIK) controllerIK->SetLootAtWeight(1);
  botAction.Add(Bind<&BotIKMove::MoveLootAtPos>(this));
}

void BotIKMove::MoveLootAtPos() {
  if (LootAtObj)
    LootAtObj->SetPosition(Vector3::MoveTowards(LootAtObj->Position(), LootAtPos, kAimSlide * Time::DeltaTime()));
  // MoveTowards does not overshoot and ends on the target itself, which this comparison waits for.
  // Without a LootAtObj the shot follows at once.
  if (LootAtObj && LootAtObj->Position() != LootAtPos) return;
  botAction.Remove(Bind<&BotIKMove::MoveLootAtPos>(this));
  StartCoroutine(StartAttackGun());
}

Routine BotIKMove::StartAttackGun() {
  if (!IsBotDead() && muzzle) muzzle->SetActive(true);
  // The hit falls in the middle of the attack: with an AttackTime of 2 it comes after 1 s and the
  // muzzle goes off after 2 s. A gunman killed in the first half does no damage.
  co_await WaitForSeconds(AttackTime * 0.5f);
  if (!IsBotDead()) PlayerShot::ImpactAndHit(botNet, bulletHitEffect, myTrans->Position(), 1);
  co_await WaitForSeconds(AttackTime * 0.5f);
  if (muzzle) muzzle->SetActive(false);
  // A gunman killed during the shot keeps his aim where it was.
  if (!IsBotDead()) botAction.Add(Bind<&BotIKMove::RetoreLootAtPos>(this));
}

void BotIKMove::RetoreLootAtPos() {
  if (LootAtObj)
    LootAtObj->SetLocalPosition(
        Vector3::MoveTowards(LootAtObj->LocalPosition(), movePos, kLowerSlide * Time::DeltaTime()));
  // Compared in local space, unlike the slide to the player, because movePos is a rest place
  // relative to the parent.
  if (LootAtObj && LootAtObj->LocalPosition() != movePos) return;
  botAction.Remove(Bind<&BotIKMove::RetoreLootAtPos>(this));
  if (controllerIK) controllerIK->SetLootAtWeight(0);
  SetBotMove(nullptr);
}

void BotIKMove::OnDead(bool isDead) {
  if (!isDead) return;
  // Keeps the world pose, so the gun does not jump as it changes parent and then follows the hand.
  if (GunRoot && RightHand) GunRoot->SetParent(RightHand, true);
  // Drops a turn or slide in progress, which would otherwise go on to a shot or a new walk.
  botAction.Clear();
  if (controllerIK) controllerIK->SetEnabled(false);
  if (ator) {
    // Takes layers 1 and 2, as far as they exist, out of the blend, so they do not cover the base
    // layer's pose.
    for (int layer = 1; layer <= 2 && layer < ator->LayerCount(); ++layer) ator->SetLayerWeight(layer, 0);
    ator->SetBool(IsDead, true);
  }
}
