/*
 * Holds the agent off until the vehicle has no parent and has a target, then drives and checks the
 * distance every frame. CheckParent repeats itself by Invoke until both hold and then calls
 * BotMoveAction, which adds CheckDistanceSuicide to the base's vehicleAction chain. That entry
 * leaves the chain after the blast, or when OnDead clears it.
 */
#include "enemies/vehicles/SuicideVehicle.h"

#include "battle/enemy/TUtilities.h"
#include "config/gen/server.h"
#include "engine/tween/Tween.h"

using VelmorFW::EventDriven::Bind;

namespace {
constexpr int kHighQualityAvoidance = 4;
constexpr int kNoAvoidance = 0;
}  // namespace

void SuicideVehicle::OnEnable() {
  // Switched off before the base set-up runs; CheckParent switches it on again once the vehicle
  // stands free.
  if (botAgent) botAgent->SetEnabled(false);
  CarMoveBase::OnEnable();
  Invoke("CheckParent", 0.3f);
  if (botAgent) {
    botAgent->speed = moveSpeed;
    botAgent->obstacleAvoidanceType = kHighQualityAvoidance;
  }
}

void SuicideVehicle::OnDisable() {
  CarMoveBase::OnDisable();
  Tween::Kill(GetGameObject());
}

void SuicideVehicle::CheckParent() {
  // Carried, or no player to drive at yet: look again shortly.
  if (myTrans->Parent() || !target) {
    Invoke("CheckParent", 0.1f);
    return;
  }
  myTrans->LookAt(target->Position());
  if (botAgent) botAgent->SetEnabled(true);
  BotMoveAction();
}

void SuicideVehicle::BotMoveAction() {
  if (IsBotDead() || !botAgent || !target) return;
  botAgent->speed = moveSpeed;
  botAgent->SetDestination(target->Position());
  vehicleAction.Add(Bind<&SuicideVehicle::CheckDistanceSuicide>(this));
}

void SuicideVehicle::OnDead(bool) {
  // Clearing the chain ends the distance check and the wheel spin, even when IsBotDead is false
  // and the agent is left alone.
  vehicleAction.Clear();
  if (IsBotDead() && botAgent) {
    botAgent->SetEnabled(false);
    botAgent->speed = 0;
  }
}

void SuicideVehicle::SetWheelRota() {
  const Quaternion spin = Quaternion::Euler(20, 0, 0);
  for (const Ref<Transform>& wheel : {wheelLeftRotaX, wheelRightRotaX, WheelBackRota})
    if (wheel) wheel->SetLocalRotation(wheel->LocalRotation() * spin);
}

void SuicideVehicle::CheckDistanceSuicide() {
  if (!target) return;
  // Squared distance, so the limits are squares too: at 15 m it is 225, which drops avoidance but
  // does not yet detonate.
  const float q = (target->Position() - myTrans->Position()).SqrMagnitude();
  SetWheelRota();
  if (q < 400 && botAgent) botAgent->obstacleAvoidanceType = kNoAvoidance;
  if (q >= 130) return;
  botNet->BotTakeDamage(true, 1, kSelfDamage, false);
  TUtilities::SpawmExplosion(explosionSource, 1000, 1, myTrans->Position() + myTrans->Forward() * 3, false,
                             botNet->Profile ? botNet->Profile->CurrentHouseID : 0, false, 50, 20, 1);
  // Taken out of the chain so that one approach sets off one blast.
  vehicleAction.Remove(Bind<&SuicideVehicle::CheckDistanceSuicide>(this));
}
