/*
 * Each answer turns a watched rocket into an evasive roll, a decoy or a replacement. For the
 * interceptor-based aircraft, CheckInterceptRocket filters out rockets that are gone or too far,
 * and OnRocketInRange decides on the rest; its return value ends the watch or keeps it. The flags
 * that block a repeated answer are reset on enable, because the same object can live more than
 * once. Flares and jamming also detach the bot's aim point, so both have a path that puts it back
 * when the object is disabled midway.
 */
#include "enemies/air/AircraftPreventRocket.h"

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotNetwork.h"
#include "battle/projectile/RocketMove.h"
#include "enemies/air/A10WarthogMove.h"
#include "enemies/air/Fighter_Su30_MoveScript.h"
#include "enemies/air/Ju87StukaMove.h"
#include "enemies/air/Stuka_Move_Script.h"

using VelmorFW::EventDriven::Bind;

// ---- the shared watch

bool AircraftPreventRocket::RocketPresent() const {
  return rocketTarget && rocketTarget->GetGameObject()->ActiveInHierarchy();
}

bool AircraftPreventRocket::RocketInRange() const {
  // Compares squared lengths, which needs no root; a rocket exactly at distanceStartPrevent counts
  // as in range. RocketPresent comes first because it guards the null pointer.
  return RocketPresent() &&
         (rocketTarget->Position() - myTrans->Position()).SqrMagnitude() <= distanceStartPrevent * distanceStartPrevent;
}

// Has no null check of its own: call it only once the rocket is known to be present, as
// CheckInterceptRocket does.
float AircraftPreventRocket::RocketAngle() const {
  return Vector3::Angle(myTrans->Forward(), rocketTarget->Position() - myTrans->Position());
}

// The entry is bound through the base's method, which is virtual, so calling it still reaches the
// override below.
void AircraftPreventRocket::EndWatch() { preventAction.Remove(Bind<&RocketCounterBase::CheckInterceptRocket>(this)); }

void AircraftPreventRocket::CheckInterceptRocket() {
  if (!RocketPresent()) {
    EndWatch();
    return;
  }
  // Out of reach is not an end: the entry stays in the chain and the distance is tested again on
  // the next call.
  if (!RocketInRange()) return;
  if (OnRocketInRange(RocketAngle()) == Watch::Over) EndWatch();
}

// ---- Su-30

void Su30_PreventRocket::OnEnable() {
  AircraftPreventRocket::OnEnable();
  preventRocketed = false;
}

void Su30_PreventRocket::OnDisable() {
  AircraftPreventRocket::OnDisable();
  // A life that ends during the flares must not leave the next one's aim point behind.
  if (preventRocketed) AttachAimPoint();
}

AircraftPreventRocket::Watch Su30_PreventRocket::OnRocketInRange(float angle) {
  // Exactly 30 degrees still counts as the nose and gives a roll; 31 starts the flares.
  if (angle <= 30) {
    if (Movescript) Movescript->RotaBodyToAvoidRocket();
    GiveBackDefence();
  } else if (!preventRocketed) {
    preventRocketed = true;
    StartCoroutine(SpawnFlare());
  }
  return Watch::Over;
}

void Su30_PreventRocket::ShowFlares(bool shown) {
  if (!FlareSource) return;
  for (const Ref<GameObject>& flare : *FlareSource)
    if (flare) flare->SetActive(shown);
}

// Switches the flares off for 0.1 s before showing them, then leaves the aim point behind for 4 s.
// preventRocketed therefore stays set for about 4.1 s, and no second set can start in that time.
Routine Su30_PreventRocket::SpawnFlare() {
  ShowFlares(false);
  co_await WaitForSeconds(0.1f);
  ShowFlares(true);
  if (botNet && botNet->legal) botNet->legal->SetParent(Ref<Transform>(), true);
  co_await WaitForSeconds(4);
  AttachAimPoint();
  preventRocketed = false;
}

void Su30_PreventRocket::AttachAimPoint() {
  if (!botNet || !botNet->legal) return;
  botNet->legal->SetParent(GetTransform(), false);
  botNet->legal->SetLocalPosition(Vector3::Zero());
}

// ----

void A10WarthogPreventRocket::OnEnable() {
  AircraftPreventRocket::OnEnable();
  preventRocketed = false;
}

AircraftPreventRocket::Watch A10WarthogPreventRocket::OnRocketInRange(float angle) {
  if (angle <= 30) {
    if (a10WarthogMove) a10WarthogMove->RotaBodyToAvoidRocket(rocketTarget);
    GiveBackDefence();
  } else if (!preventRocketed) {
    // Nothing in the salvo clears this flag; only the next OnEnable does, which limits the
    // aircraft to one salvo a life.
    preventRocketed = true;
    StartCoroutine(SpawmRocket());
  }
  return Watch::Over;
}

Routine A10WarthogPreventRocket::SpawmRocket() { return Salvo(1, 60, 5); }

// ---- dive bomber

void Stuka_prevent_roket::OnEnable() {
  AircraftPreventRocket::OnEnable();
  preventRocketed = false;
}

bool Stuka_prevent_roket::CallOperation(std::string_view name, const OperationArg& arg) {
  // The name must match the string given to Invoke in OnRocketInRange. Names not in this table go
  // on to the base class.
  static const OperationTable<Stuka_prevent_roket> table{{"OnPreventDone", &Stuka_prevent_roket::OnPreventDone}};
  return table.Call(this, name, arg) || AircraftPreventRocket::CallOperation(name, arg);
}

AircraftPreventRocket::Watch Stuka_prevent_roket::OnRocketInRange(float angle) {
  // At 20 degrees the plane rolls, at 18 or less it does not. In both cases the watch ends.
  if (angle > 18 && !preventRocketed) {
    if (StukaMove) StukaMove->RotaBodyToAvoidRocket(rocketTarget);
    preventRocketed = true;
    // Clears preventRocketed after the mover's evade time, or after a delay of 0 when there is no
    // mover.
    Invoke("OnPreventDone", StukaMove ? StukaMove->rotaToEvadeTime : 0);
    GiveBackDefence();
  }
  return Watch::Over;
}

// ---- Ju87

AircraftPreventRocket::Watch Ju87StukaDodge::OnRocketInRange(float) {
  isDodgeRocket = ju87StukaMove && ju87StukaMove->canDodgeRocket;
  // Keeps the watch alive, so the mover's permission is read afresh on each check and the dodge
  // comes as soon as it is given.
  if (!isDodgeRocket) return Watch::Continue;
  ju87StukaMove->JustDodgeRocket();
  return Watch::Over;
}

// ---- jammer

void JammingRadarRocket::OnEnable() {
  EvadeRocketBase::OnEnable();
  isEvading = false;
}

void JammingRadarRocket::OnDisable() {
  EvadeRocketBase::OnDisable();
  // The swap's task ends with the object: the aim point goes home now instead of staying a decoy.
  if (isEvading) ResetLegal();
  isEvading = false;
}

void JammingRadarRocket::Update() {
  EvadeRocketBase::Update();
  // Once the watched rocket is let go, the jammer is ready for another one.
  if (!playerRocketTrans) isEvading = false;
}

void JammingRadarRocket::EvadeAction() {
  // Without this latch a repeated call would move the decoy again and start a second swap.
  if (isEvading) return;
  isEvading = true;
  GetNewLegalPos();
  // Must come before the routine starts, since ReplaceOldRocket sends the new rocket to
  // finalDesOnLand 0.3 s later.
  GetDestinationOnLand();
  StartCoroutine(Evading());
}

void JammingRadarRocket::GetNewLegalPos() {
  if (!legalPoint || !myTrans) return;
  legalPoint->SetParent(Ref<Transform>(), true);
  const float bearing = static_cast<float>(BattleRandom::Source().Range(-180, 180));
  legalPoint->SetPosition(TUtilities::GetPosAroundTarget(*myTrans, bearing, 10, 10));
}

// Gives false when either transform is missing, which makes GetDestinationOnLand use the positive
// bearings.
bool JammingRadarRocket::PlayerIsOnRight() const { return myTrans && player && TUtilities::IsRight(*myTrans, *player); }

void JammingRadarRocket::GetDestinationOnLand() {
  if (!myTrans) return;
  const int bearing = PlayerIsOnRight() ? BattleRandom::Source().Range(-45, -90) : BattleRandom::Source().Range(45, 90);
  newPos = TUtilities::GetPosAroundTarget(*myTrans, static_cast<float>(bearing), 25, 10);
  NavMeshHit sample;
  if (NavMesh::SamplePosition(newPos, sample, 100, NavMesh::AllAreas)) {
    finalDes = sample;
    finalDesOnLand = sample.position;
  }
}

// The swap comes at 0.3 s and the aim point returns at 1.8 s, so the decoy outlasts the swap by
// 1.5 s.
Routine JammingRadarRocket::Evading() {
  co_await WaitForSeconds(0.3f);
  ReplaceOldRocket();
  co_await WaitForSeconds(1.5f);
  ResetLegal();
}

void JammingRadarRocket::ReplaceOldRocket() {
  // A rocket that is already gone has nothing to swap: its pooled object may be flying again for
  // someone else.
  if (!playerRocketTrans || !playerRocketTrans->GetGameObject()->ActiveInHierarchy()) return;
  // The replacement takes over the old rocket's position and rotation, so these are read before
  // the old object is switched off.
  TUtilities::SpwamRocket(rocketSource, finalDesOnLand, botNet, playerRocketTrans->Position(),
                          playerRocketTrans->Rotation(), 80, false, false,
                          static_cast<int32_t>(RocketMove::ObjectType::PitbullRocket), 30, -1, 1);
  playerRocketTrans->GetGameObject()->SetActive(false);
}

void JammingRadarRocket::ResetLegal() {
  if (!legalPoint) return;
  legalPoint->SetParent(legalParent, false);
  legalPoint->SetLocalPosition(Vector3::Zero());
  legalPoint->SetLocalRotation(Quaternion::Identity());
}
