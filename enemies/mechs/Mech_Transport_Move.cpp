/*
 * Runs the transport mech as a chain of steps that spans two walks. BotMoveAction follows the
 * path's corners, and OnBotStoped handles the end of both walks, with SpawnedBot telling the first
 * stop from the second. The first stop leads, directly or through RotaBody and OnBodySwung, to
 * UnloadAfterDoors; the spawner then calls back OnspawnDone, and one second later CountinuedMove
 * starts the second walk. Steps that follow a wait check IsBotDead, and OnDead ends the tweens and
 * the pending calls, so a dead mech does not go on with the chain.
 */
#include "enemies/mechs/Mech_Transport_Move.h"

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotManager.h"
#include "enemies/common/TankDrive.h"
#include "engine/render/Render.h"
#include "engine/tween/Tween.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

// ---- life

void Mech_Transport_Move::OnEnable() {
  VehicleMovementBase::OnEnable();
  LoopWalkHash = Animator::StringToHash("LoopWalk_F");
  UpEndHash = Animator::StringToHash("UpEnd");
  UpStartHash = Animator::StringToHash("UpStart");
  if (NavObs) NavObs->SetActive(false);
  // Must be false at the start of each life: if it stayed true, the first stop would hide the mech
  // instead of unloading it.
  SpawnedBot = false;
  SetAnimSpeed(speedMech);
  timeRotaBody = 0;
  RotaDoor(false);
  SetColourVariant();
}

void Mech_Transport_Move::SetColourVariant() {
  // Range leaves out its upper end for whole numbers, so the offset is 0, 0.25, 0.5 or 0.75. One
  // draw serves all three renderers, which keeps the doors in the colour of the body.
  const Vector2 offset{0, 0.25f * static_cast<float>(BattleRandom::Source().Range(0, 4))};
  for (const Ref<Renderer>& r : {meshRenderer, meshRendererDOOL_L, meshRendererDOOL_R})
    if (r && r->GetMaterial()) r->GetMaterial()->SetTextureOffset("_MainTex", offset);
}

void Mech_Transport_Move::InitVehical() {
  VehicleMovementBase::InitVehical();
  CheckParent();
}

Ref<PathVehicleBase::Vector3D> Mech_Transport_Move::FirstDestination() {
  return botNet && botNet->House ? botNet->House->AttackPoint : nullptr;
}

void Mech_Transport_Move::RotaDoor(bool isOpen) {
  // The two sides turn in opposite directions, to -100 and +100 degrees; closing brings both back
  // to 0.
  for (const Ref<GameObject>& leaf : DoorL)
    if (leaf) Tween::RotateLocal(leaf, Vector3{0, isOpen ? -kDoorAngle : 0, 0}, kDoorTime);
  for (const Ref<GameObject>& leaf : DoorR)
    if (leaf) Tween::RotateLocal(leaf, Vector3{0, isOpen ? kDoorAngle : 0, 0}, kDoorTime);
}

// ---- walking

void Mech_Transport_Move::BotMoveAction() {
  const std::vector<Vector3>& corners = m_Path.Corners();
  if (corners.empty() || !botAgent) return;
  const int count = static_cast<int>(corners.size());
  // Past the last corner there is nothing left to steer to, so the destination is blanked and the
  // agent held. An empty path has already returned above.
  if (pathIter >= count) {
    destination = {kNone, kNone, kNone};
    if (botAgent->Enabled()) botAgent->SetIsStopped(true);
    return;
  }
  if (!HasDestination(destination)) return;
  const Vector3 position = myTrans->Position();
  distanceToDes = Vector3::Distance(position, destination);
  RotaWheelY(Quaternion::LookRotation(destination - position));
  // A corner counts as reached within the agent's radius plus 0.1, so 0.6 m for a radius of 0.5.
  // After the last one the method returns before it can read a corner beyond the end.
  if (distanceToDes < botAgent->radius + 0.1f) {
    pathIter += 1;
    if (pathIter >= count) return OnLastCornerReached();
    destination = corners[static_cast<size_t>(pathIter)];
    isLastPath = pathIter == count - 1;
  }
  CarRotaToTarget(destination);
  CalculateMoveVector();
  if (TankDrive::AngleToCorner(*myTrans, destination) < cornerAngle) {
    botAgent->Move(moveforce);
    SetAnimSpeed(speedMech);
  } else {
    SetAnimSpeed(kTurningAnimSpeed);
  }
}

// ---- the stop and the unloading

void Mech_Transport_Move::OnBotStoped() {
  VehicleMovementBase::OnBotStoped();
  Trigger(UpEndHash);
  // The agent goes off before NavObs comes on. The way back keeps the two apart as well: NavObs
  // goes off in OnspawnDone and the agent comes on a second later in CountinuedMove.
  if (botAgent) botAgent->SetEnabled(false);
  if (NavObs) NavObs->SetActive(true);
  if (SpawnedBot) {
    // The walk out is over: out of the battle, without a kill.
    if (Ref<BotManager> manager = BotManager::Instance()) manager->HideBot(botNet, false, 0);
    return;
  }
  // A draw of 0.15 opens the doors right away; a draw of 0.6 goes through the body swing first.
  if (BattleRandom::Source().Range(0.0f, 1.0f) <= kOpenAtOnce) {
    RotaDoor(true);
    StartCoroutine(UnloadAfterDoors());
    return;
  }
  Trigger(LoopWalkHash);
  SetAnimSpeed(speedMech);
  if (target) {
    const float side = TUtilities::IsRight(*target, *myTrans) ? -90.0f : 90.0f;
    RotaPos = TUtilities::GetPosAroundTarget(*target, side, kSideDistance, 0);
  } else {
    RotaPos = myTrans->Position() + myTrans->Forward();
  }
  vehicleAction.Add(Bind<&Mech_Transport_Move::RotaBody>(this));
}

// Repeats as a vehicleAction step until the body faces RotaPos, then hands over to a tween. It has
// to remove itself first, or each further call would start another swing. The swing ends 130
// degrees past the mech's own heading: at a heading of 90 the body goes to 220.
void Mech_Transport_Move::RotaBody() {
  timeRotaBody += Time::DeltaTime();
  if (!Mech_Body) {
    vehicleAction.Remove(Bind<&Mech_Transport_Move::RotaBody>(this));
    OnBodySwung();
    return;
  }
  // Aiming at the body's own height keeps the turn level.
  const Vector3 aim = TUtilities::SetPosY(RotaPos, Mech_Body->Position().y);
  if (!TUtilities::RotaToTargetReturn(Mech_Body, aim, kBodyTurnSpeed, kBodyTurnDone)) return;
  vehicleAction.Remove(Bind<&Mech_Transport_Move::RotaBody>(this));
  Tween::Rotate(Mech_Body->GetGameObject(), Vector3{0, myTrans->EulerAngles().y + kBodySwing, 0}, kBodySwingTime)
      .OnComplete(Delegate<void()>(Bind<&Mech_Transport_Move::OnBodySwung>(this)));
}

void Mech_Transport_Move::OnBodySwung() {
  if (IsBotDead()) return;
  Trigger(UpEndHash);
  RotaDoor(true);
  StartCoroutine(UnloadAfterDoors());
}

Routine Mech_Transport_Move::UnloadAfterDoors() {
  // Matches the length of the door tween, so the troops come out once the doors are fully open.
  // The mech may die during the wait, hence the check after it.
  co_await WaitForSeconds(kDoorTime);
  if (IsBotDead()) co_return;
  if (spawmSc)
    spawmSc->SpawmBot(Bind<&Mech_Transport_Move::OnspawnDone>(this));
  else
    OnspawnDone();
}

// Also called directly when there is no spawner, so that the mech still leaves. SpawnedBot is set
// before the second walk starts, which makes the next stop the final one.
void Mech_Transport_Move::OnspawnDone() {
  if (NavObs) NavObs->SetActive(false);
  SpawnedBot = true;
  RotaDoor(false);
  Trigger(UpStartHash);
  DelayRotate();
}

// Invoke finds the method by this string, so it must match the entry in CallOperation's table.
void Mech_Transport_Move::DelayRotate() { Invoke("CountinuedMove", 1); }

void Mech_Transport_Move::CountinuedMove() {
  if (IsBotDead()) return;
  Trigger(LoopWalkHash);
  SetAnimSpeed(speedMech);
  if (botAgent) botAgent->SetEnabled(true);
  const auto& hides = botNet && botNet->House ? botNet->House->HouseHidePositions : nullptr;
  // A house without hide positions sends it to one of its destinations; it leaves there.
  if (!hides || hides->empty()) {
    SetBotMove(nullptr);
    return;
  }
  const auto& pick = (*hides)[static_cast<size_t>(BattleRandom::Source().Range(0, static_cast<int>(hides->size())))];
  SetBotMove(pick ? pick->Hide : nullptr);
}

void Mech_Transport_Move::OnDead(bool isDead) {
  VehicleMovementBase::OnDead(isDead);
  // The body swing and the doors run on their own objects: a dead mech swings and opens nothing.
  if (Mech_Body) Tween::Kill(Mech_Body->GetGameObject());
  for (const auto* leaves : {&DoorL, &DoorR})
    for (const Ref<GameObject>& leaf : *leaves)
      if (leaf) Tween::Kill(leaf);
  // Drops a CountinuedMove still waiting for its second, which would otherwise be called on a dead
  // mech.
  CancelInvoke();
}

bool Mech_Transport_Move::CallOperation(std::string_view name, const OperationArg& arg) {
  static const OperationTable<Mech_Transport_Move> table{{"DelayRotate", &Mech_Transport_Move::DelayRotate},
                                                         {"CountinuedMove", &Mech_Transport_Move::CountinuedMove}};
  return table.Call(this, name, arg) || VehicleMovementBase::CallOperation(name, arg);
}

// ---- effect and sound

void Mech_Transport_Effect::botDieByGun() {
  // Stopping the mover comes first, so its tweens and pending walk are gone before the explosion.
  // Death by rocket takes this same path.
  if (moveScript) moveScript->OnDead(true);
  HeliExplosion(BodyPosition());
  SetStep(kDamaged, false);
}

bool Mech_Transport_Sound::CallOperation(std::string_view name, const OperationArg& arg) {
  static const OperationTable<Mech_Transport_Sound> table{{"PlaySound", &Mech_Transport_Sound::PlaySound}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}
