/*
 * Puts riders on a vehicle, lets them aim and fire from it, and gets them off again alive or dead.
 * OshkoshMATVSpawmBot spawns and seats them and gives each an OnBotSitOnATVDead, which detaches
 * the body when its rider dies; a repeating check in the spawner does the same for dead riders
 * still attached. BlueOnATVIK blends a rider's look and right hand, and BlueOnATVEvent fires its
 * rocket. Some methods are reached by name through CallOperation, so renaming one means changing
 * its table entry too.
 */
#include "enemies/infantry/ATVRiders.h"

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/PlayerManager.h"
#include "battle/projectile/RocketMove.h"
#include "enemies/infantry/HumanMoveBase.h"
#include "enemies/infantry/HumanMoveBase_Plus.h"
#include "engine/tween/Tween.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

// ---- OnBotSitOnATVDead

void OnBotSitOnATVDead::OnEnable() {
  // Back from the pool still attached: the seat it watched is gone.
  if (botnet) RemoveComponent();
}

void OnBotSitOnATVDead::Setup(const Ref<BotNetwork>& rider) {
  // Leaves the previous rider first; once botnet is replaced, the old listener could no longer be
  // removed.
  StopWatching();
  botnet = rider;
  if (!botnet) return;
  botnet->IsDead.AddListener(Bind<&OnBotSitOnATVDead::OnBotDead>(this));
  listening_ = true;
}

// May be called repeatedly: listening_ makes sure a listener is removed only if one was added, and
// removal paths overlap here.
void OnBotSitOnATVDead::StopWatching() {
  if (botnet && listening_) botnet->IsDead.RemoveListener(Bind<&OnBotSitOnATVDead::OnBotDead>(this));
  listening_ = false;
}

void OnBotSitOnATVDead::OnBotDead(bool isDead) {
  if (!isDead) return;
  StopWatching();
  if (botnet) {
    const Ref<Transform>& body = botnet->GetTransform();
    // Detached with its world position kept, so the body stays where it died before the drop
    // offset is added.
    body->SetParent(Ref<Transform>(), true);
    body->SetPosition(body->Position() + kDropOffset);
  }
  RemoveComponent();
}

void OnBotSitOnATVDead::OnDisable() { RemoveComponent(); }

void OnBotSitOnATVDead::RemoveComponent() {
  StopWatching();
  if (!IsDestroyed()) Destroy(this);
}

// The death watch stays active during the delay, so a rider killed at the start of its jump is
// still detached.
void OnBotSitOnATVDead::RemoveComponentDelay(float DelayTime) { StartCoroutine(IERemoveComponentDelay(DelayTime)); }

Routine OnBotSitOnATVDead::IERemoveComponentDelay(float DelayTime) {
  co_await WaitForSeconds(DelayTime);
  RemoveComponent();
}

// ---- BlueOnATVIK

void BlueOnATVIK::OnEnable() {
  if (!ator) ator = GetComponent<Animator>();
  if (!target) target = PlayerManager::myPlayer;
  weightValue = 0;
}

void BlueOnATVIK::OnAnimatorIK(int) {
  if (!botNet || botNet->Dead || !target || !(weightValue > 0) || !ator) return;
  const float w = weightValue;
  // The look scales with the fade: at 0.5 the overall weight is 0.5, the body's 0.25 and the
  // head's 0.5, with the eyes left out.
  ator->SetLookAtWeight(w, 0.5f * w, w, 0, 1);
  ator->SetLookAtPosition(target->Position());
  if (RightHand) {
    // The hand does not fade: it takes full weight as soon as the look weight is above 0.
    ator->SetIKPositionWeight(AvatarIKGoal::RightHand, 1);
    ator->SetIKPosition(AvatarIKGoal::RightHand, RightHand->Position());
  }
}

namespace {
// The fade's step; a weight copied into the component it belongs to.
struct LookWeight {
  Ref<BlueOnATVIK> ik;
  void Set(float v) const {
    // The tween belongs to the game object and can outlast this component, hence the check before
    // writing.
    if (ik && !ik->IsDestroyed()) ik->weightValue = v;
  }
};
}  // namespace

void BlueOnATVIK::SetLookAt(bool isEnable, float lookTime) {
  // Ends a running fade first, or two tweens would write the same weight. The new one starts from
  // 0 or 1 whatever the current value, so enabling at 0.3 begins again at 0.
  Tween::Kill(GetGameObject());
  auto step = std::make_shared<LookWeight>();
  step->ik = Ref<BlueOnATVIK>(std::static_pointer_cast<BlueOnATVIK>(shared_from_this()));
  Tween::Value(GetGameObject(), isEnable ? 0.0f : 1.0f, isEnable ? 1.0f : 0.0f, std::max(lookTime, 0.0f),
               Delegate<void(float)>(Bind<&LookWeight::Set>(step)));
}

bool BlueOnATVIK::CallOperation(std::string_view name, const OperationArg& arg) {
  static const OperationTable<BlueOnATVIK> table{{"OnAnimatorIK", &BlueOnATVIK::OnAnimatorIK}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}

// ---- BlueOnATVEvent

void BlueOnATVEvent::FireBazoka() {
  // The player is looked up only while no target is set, then kept for later shots; with neither
  // there is no shot.
  if (!target && PlayerManager::myPlayer) target = PlayerManager::myPlayer;
  if (!target) return;
  const Vector3 from = muzzle ? muzzle->Position() : GetTransform()->Position();
  const Quaternion rota = muzzle ? muzzle->Rotation() : GetTransform()->Rotation();
  TUtilities::SpwamRocket(rocketSource, target, botNet, from, rota, false, true,
                          static_cast<int32_t>(RocketMove::ObjectType::SnakeRoket), kRocketSpeed, -1, 1);
}

bool BlueOnATVEvent::CallOperation(std::string_view name, const OperationArg& arg) {
  static const OperationTable<BlueOnATVEvent> table{{"FireBazoka", &BlueOnATVEvent::FireBazoka}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}

// ---- OshkoshMATVSpawmBot

void OshkoshMATVSpawmBot::SpawmBot() {
  setParentNullOnDeads.clear();
  listBotValue.clear();
  listBotID = TUtilities::GetListBotInCarryAttributesItem(botNet, 1, carryAttributes);
  if (listBotID && !BotStartPos.empty()) {
    for (size_t i = 0; i < listBotID->size(); ++i) {
      // Seats are reused when riders outnumber them: with 3 seats, rider 3 shares seat 0.
      const Ref<Transform>& seat = BotStartPos[i % BotStartPos.size()];
      std::optional<BotValue> value = SpawnOnSeat((*listBotID)[i], seat);
      // A failed spawn is skipped in both lists, which keeps entry i of setParentNullOnDeads the
      // watch of rider i in listBotValue; BotJumpOutCoroutine relies on that.
      if (!value) continue;
      auto watch = value->botNet->GetGameObject()->AddComponent<OnBotSitOnATVDead>();
      watch->Setup(value->botNet);
      // Counts places in the configured list, so the first two entries take the front pose even if
      // one of them failed to spawn.
      const bool front = i < 2;
      const RiderKind kind = RiderKind::Of(value->botNet);
      value->botAtor = kind.botAtor;
      value->botAnimatorController = kind.botAnimatorController;
      value->botNav = kind.botNav;
      kind.SeatOnVehicle(value->botNet, seat, front ? 1 : 0, "ATVIdle",
                         front ? overrideController3 : overrideController4,
                         front ? overrideController : overrideController1);
      setParentNullOnDeads.push_back(watch);
      listBotValue.push_back(*value);
    }
  }
  Invoke("CheckBotDeath", 0.2f);
}

// Calls itself again every 0.2 s until OnDisable cancels it. A rider already detached by its watch
// has no parent and is passed over.
void OshkoshMATVSpawmBot::CheckBotDeath() {
  for (const BotValue& rider : listBotValue)
    if (rider.botNet && rider.botNet->Dead && rider.botTrans->Parent())
      rider.botTrans->SetParent(Ref<Transform>(), true);
  Invoke("CheckBotDeath", 0.2f);
}

void OshkoshMATVSpawmBot::OnDisable() {
  SpawmBotIdleOnVehicle::OnDisable();
  CancelInvoke("CheckBotDeath");
}

void OshkoshMATVSpawmBot::BotJumpOut(Action OnSawpmBotDone) {
  StartCoroutine(BotJumpOutCoroutine(std::move(OnSawpmBotDone)));
}

Routine OshkoshMATVSpawmBot::BotJumpOutCoroutine(Action OnSawpmBotDone) {
  // The list may be cleared while the jumps run: walk a copy.
  const std::vector<BotValue> riders = listBotValue;
  for (size_t i = 0; i < riders.size(); ++i) {
    const BotValue& rider = riders[i];
    if (rider.humanMove)
      rider.humanMove->StartJumpOutBoad();
    else if (rider.humanPlus)
      rider.humanPlus->SetBotJumpOut(0, Ref<GameObject>());
    else if (rider.botNet && !rider.botNet->Dead)
      StartCoroutine(JumpOutOldBot(rider));
    // Riders 0 and 1 go together, then the rest follow after the pause without waiting for one
    // another. A lone rider causes no pause here.
    if (i == 1) co_await WaitForSeconds(kSecondWave);
    // A watch may have destroyed itself already if its rider died.
    if (i < setParentNullOnDeads.size() && setParentNullOnDeads[i] && !setParentNullOnDeads[i]->IsDestroyed())
      setParentNullOnDeads[i]->RemoveComponentDelay(0.4f);
  }
  co_await WaitForSeconds(kDoneAfterLastJump);
  // The callback comes before the lists are cleaned, which follows 2 s later.
  if (OnSawpmBotDone) OnSawpmBotDone();
  Invoke("CleanListBot", 2);
}

bool OshkoshMATVSpawmBot::CallOperation(std::string_view name, const OperationArg& arg) {
  static const OperationTable<OshkoshMATVSpawmBot> table{{"CheckBotDeath", &OshkoshMATVSpawmBot::CheckBotDeath}};
  return table.Call(this, name, arg) || SpawmBotIdleOnVehicle::CallOperation(name, arg);
}
