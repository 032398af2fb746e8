// The ways a soldier rides a carrier and leaves it. Each start seats the bot (its "DeadType"
// tells a death on board what to do with the body); each jump-out or landing ends by releasing
// it: a standing death variant, the agent on and no parent, so the release polling starts the walk.
#include "battle/flow/BattleRandom.h"
#include "battle/flow/StateController.h"
#include "config/gen/battle_maps.h"
#include "enemies/infantry/HumanMoveBase.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tween.h"

using VelmorFW::EventDriven::Bind;

namespace {
constexpr int kJeepType = 39;
}  // namespace

void HumanMoveBase::Seat(int deadType, const char* state) {
  if (ator) {
    // DeadType is what OnDead reads, so from here on a death is handled as one on this carrier.
    SetAnimFloat(DeadTypeHash, static_cast<float>(deadType));
    ator->Play(state);
  }
  if (botAgent) botAgent->SetEnabled(false);
  // Relative to the parent, so the bot has to be attached to its seat before this runs.
  GetTransform()->SetLocalPosition(Vector3::Zero());
}

void HumanMoveBase::Release() {
  // Ends the carrier's hold on a later death: OnDead now takes its default branch, which detaches
  // the body and checks for a blast.
  SetAnimFloat(DeadTypeHash, static_cast<float>(BattleRandom::Source().Range(0, 3)));
  JumpOutCarDone();
}

void HumanMoveBase::JumpOutCarDone() {
  if (botAgent) botAgent->SetEnabled(true);
  // Losing the parent is what starts the walk: the poll in Released sees it within about 0.1 s.
  // DeadType is left alone, so callers that need a walking death set it themselves.
  GetTransform()->SetParent(nullptr);
}

float HumanMoveBase::CurrentStateLength() const {
  // Measures the state playing at the moment of the call, so the jump-outs wait 0.5 s after their
  // trigger to let the animator enter the jump first.
  return ator && ator->LayerCount() > 0 ? ator->GetCurrentAnimatorStateInfo(0).length : 0;
}

void HumanMoveBase::SetStartOnBoad() {
  Seat(3, "BoadIdle");
  GetTransform()->SetLocalRotation(Quaternion::Euler(0, 180, 0));
}

void HumanMoveBase::StartJumpOutBoad() {
  // The random delay keeps soldiers told to jump together from moving in step.
  if (!IsBotDead()) StartCoroutine(JumpOutBoad(BattleRandom::Source().Range(0.0f, 0.5f)));
}

Routine HumanMoveBase::JumpOutBoad(float jumpOutDelay) {
  co_await WaitForSeconds(jumpOutDelay);
  if (!IsBotDead()) SetAnimTrigger(JumpOutBoatHash);
  co_await WaitForSeconds(0.5f);
  // For a jump state of 2 s this waits 1.25 s more, so the release comes 1.75 s after the trigger,
  // shortly before the clip's length is up.
  co_await WaitForSeconds(CurrentStateLength() - 0.75f);
  // The bot can die during any of the waits, so death is tested again before each act; a dead
  // rider keeps its seated DeadType and OnDead handles its body.
  if (!IsBotDead()) Release();
}

void HumanMoveBase::SetStartOnCar(const Ref<BotNetwork>& carBotNet, int cartype) {
  // A jeep (other than the troop-carrying model) places its riders itself.
  for (Ref<Transform> t = GetTransform(); t; t = t->Parent()) {
    // The search starts at the soldier itself and climbs through all its parents, so the jeep is
    // found however deep the seat lies. Returning here also leaves the listener and the exit task
    // unset.
    Ref<BotNetwork> hub = t->GetGameObject()->GetComponent<BotNetwork>();
    Ref<Korvane::ConfigData::Models::EnemyStats> kind = hub ? hub->Kind() : nullptr;
    if (kind && kind->Type == kJeepType && kind->Model != "Xe_GazTiger") return;
  }
  // A rider that changes cars must not stay subscribed to the first one, whose explosion would
  // throw it out of the second.
  DropCarListener();
  if (carBotNet) {
    carBotNet_ = carBotNet;
    carBotNet->IsDead.AddListener(Bind<&HumanMoveBase::OnCarExplosion>(this));
  }
  StartCoroutine(StartOnCarIE(cartype));
}

void HumanMoveBase::OnCarExplosion(bool) {
  // The car went first: the rider gets out at once.
  DropCarListener();
  JumpOutCarDone();
}

void HumanMoveBase::DropCarListener() {
  // Clearing the reference afterwards lets the explosion, the normal exit and OnDisable all call
  // this in any order.
  if (carBotNet_) carBotNet_->IsDead.RemoveListener(Bind<&HumanMoveBase::OnCarExplosion>(this));
  carBotNet_ = nullptr;
}

Routine HumanMoveBase::StartOnCarIE(int cartype) {
  SetAnimFloat(CarTypeHash, static_cast<float>(cartype));
  if (ator) {
    ator->Play("StartOnCar");
    // Holds the pose for 0.2 s; the clip is then played again from its beginning at normal speed.
    // From the start of the task to the release it takes 0.2 + 0.6 + 0.9 = 1.7 s.
    ator->SetSpeed(0);
  }
  co_await WaitForSeconds(0.2f);
  if (!ator) co_return;
  ator->SetSpeed(1);
  ator->Play("StartOnCar", 0, 0);
  co_await WaitForSeconds(0.6f);
  RaycastHit hit;
  // Starting 10 above the rider, the ray finds ground that lies higher than its feet and still
  // reaches 20 below them.
  if (Physics::Raycast(myTrans->Position() + Vector3::Up() * 10, Vector3::Down(), hit, 30, groundLayer)) {
    const Vector3 at = myTrans->Position();
    Tween::Move(GetGameObject(), {at.x, hit.point.y, at.z}, 0.3f);
  }
  co_await WaitForSeconds(0.9f);
  // Dropped before the rider is free, so a later explosion of the car no longer concerns it.
  DropCarListener();
  JumpOutCarDone();
}

void HumanMoveBase::SetStartOnParachute() {
  if (ator) ator->Play("ParachuteIdle");
  // 5 makes OnDead leave the body alone, since the air carrier brings it down.
  SetAnimFloat(DeadTypeHash, 5);
}

void HumanMoveBase::OnParachuteLand() {
  SetAnimTrigger(Animator::StringToHash("ParachuteLand"));
  // Changed at touchdown, not 0.9 s later with the detach, so a death during the landing animation
  // already counts as one on the ground.
  SetAnimFloat(DeadTypeHash, static_cast<float>(BattleRandom::Source().Range(0, 3)));
  Invoke("JumpOutCarDone", 0.9f);
}

void HumanMoveBase::SetLandType(float Landtype) { SetAnimFloat(LandedTypeHash, Landtype); }

// A rider who died in the air lands dead.
void HumanMoveBase::SetBotDropDie() {
  SetLandType(1);
  SetAnimTrigger(LandedHash);
}

void HumanMoveBase::SetStartOnHangglide() {
  if (ator) ator->Play("HanggliderIdle");
  SetAnimFloat(DeadTypeHash, 5);
}

void HumanMoveBase::OnHanggliderLand() { StartCoroutine(JumpOutHangglider()); }

Routine HumanMoveBase::JumpOutHangglider() {
  if (!IsBotDead()) SetAnimTrigger(Animator::StringToHash("ParachuteLand"));
  co_await WaitForSeconds(0.5f);
  co_await WaitForSeconds(CurrentStateLength() - 0.75f);
  if (!IsBotDead()) Release();
}

void HumanMoveBase::SetStartOnMH6() {
  // 4 lets a body killed on the skid hang for 0.5 s before it drops.
  Seat(4, "IdleOnMH6");
  GetTransform()->SetLocalRotation(Quaternion::Identity());
}

void HumanMoveBase::StartJumpOutMH6() {
  if (!IsBotDead()) StartCoroutine(JumpOutMH6(BattleRandom::Source().Range(0.0f, 0.2f)));
}

Routine HumanMoveBase::JumpOutMH6(float jumpOutDelay) {
  co_await WaitForSeconds(jumpOutDelay);
  if (!IsBotDead()) {
    SetAnimTrigger(JumpOutBoatHash);
    // Sinks 1 in 0.5 s to clear the skid; the ray below then starts from the lowered position.
    Tween::Move(GetGameObject(), myTrans->Position() + Vector3::Down(), 0.5f);
  }
  co_await WaitForSeconds(0.5f);
  const float length = CurrentStateLength();
  RaycastHit hit;
  if (Physics::Raycast(myTrans->Position(), Vector3::Down(), hit, 5, groundLayer)) {
    const Vector3 at = myTrans->Position();
    Tween::Move(GetGameObject(), {at.x, hit.point.y, at.z}, 0.3f);
  }
  // Half a second of the clip has already passed, so for a length of 1.4 s this waits 0.9 s and
  // the release falls at the clip's end.
  co_await WaitForSeconds(length - 0.5f);
  if (!IsBotDead()) Release();
}

void HumanMoveBase::SetStartOnBellUH() {
  if (!ator) return;
  // DeadType lives in the animator, which is why nothing is done without one. 8 makes a death on
  // the rope drop the body at once.
  SetAnimFloat(DeadTypeHash, 8);
  ator->Play("SoilderStartRope");
}

void HumanMoveBase::StartJumpOutBell() {
  // Only the animation starts here; the bot stays attached until JumpOutBell or JumpOutCarDone
  // frees it.
  if (!IsBotDead()) SetAnimTrigger(JumpOutBoatHash);
}

Routine HumanMoveBase::JumpOutBell(float jumpOutDelay) {
  co_await WaitForSeconds(jumpOutDelay);
  co_await WaitForSeconds(0.5f);
  co_await WaitForSeconds(CurrentStateLength() - 0.5f);
  if (!IsBotDead()) Release();
}

void HumanMoveBase::JumpOutBellDone() {
  SetAnimFloat(DeadTypeHash, static_cast<float>(BattleRandom::Source().Range(0, 3)));
}

void HumanMoveBase::SetStartJeep(const Ref<Transform>& parent) {
  // Attached first, because Seat places the bot at the origin of whatever parent it has then.
  GetTransform()->SetParent(parent, false);
  Seat(6, "JeepIdle");
  GetTransform()->SetLocalRotation(Quaternion::Identity());
}

void HumanMoveBase::SetStartKibblebus(const Ref<Transform>& parent, int cartype, const std::string& animName,
                                      float timeWaitToJumpOut) {
  if (ator) {
    SetAnimFloat(CarTypeHash, static_cast<float>(cartype));
    ator->Play(animName);
  }
  if (botAgent) botAgent->SetEnabled(false);
  GetTransform()->SetParent(parent, false);
  GetTransform()->SetLocalPosition(Vector3::Zero());
  GetTransform()->SetLocalRotation(Quaternion::Identity());
  // With a time of 0 or less no timer is set, and the rider stays seated until JumpOutVehicle is
  // called.
  if (timeWaitToJumpOut > 0) Invoke("JumpOutVehicle", timeWaitToJumpOut);
}

void HumanMoveBase::JumpOutVehicle() { StartCoroutine(JumpOutBoad(0)); }

void HumanMoveBase::StartJumpOutJeep() {
  if (!IsBotDead()) StartCoroutine(JumpOutJeep());
}

Routine HumanMoveBase::JumpOutJeep() {
  if (!IsBotDead()) SetAnimTrigger(JumpOutBoatHash);
  co_await WaitForSeconds(0.5f);
  co_await WaitForSeconds(CurrentStateLength() - 0.75f);
  if (!IsBotDead()) Release();
}

// Has to be set before the death message: OnDead reads it once and then settles the body on the
// ground ahead.
void HumanMoveBase::SetDeadOnJeepExPlosion() { SetAnimFloat(DeadTypeHash, 9); }

void HumanMoveBase::SetMoveOutEnemyCarry() {
  OnCalculatePathSuccess();
  SetMoveOutEnemyCarryAsync();
}

void HumanMoveBase::SetMoveOutEnemyCarryAsync() {
  // The bot's own object is inactive now, so the wait runs outside it.
  Ref<HumanMoveBase> self(std::static_pointer_cast<HumanMoveBase>(shared_from_this()));
  Tween::DelayedCall(3, [self] {
    // Three seconds may have ended the bot; a dead or destroyed one must not be detached or get
    // its agent back.
    if (!self || self->IsDestroyed() || self->IsBotDead()) return;
    self->JumpOutCarDone();
  });
}
