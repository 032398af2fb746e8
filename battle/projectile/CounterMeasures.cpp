/*
 * Turns the hub's notice of an aimed rocket into a delayed reaction. In most components the notice
 * handler stores the rocket and queues a check in an ActionChain, Update runs that check each
 * frame, and once the distance fits, the check starts a coroutine that does the timed work.
 * TurnBackRocket keeps a list of rockets instead of one, and SpawmSmokeRocket fires only when
 * called. Flares, the jammer and the EvadePlayerRocket dodge all work by moving the lock point, so
 * each also has a step that concerns where it belongs afterwards.
 */
#include "battle/projectile/CounterMeasures.h"

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotNetwork.h"
#include "battle/flow/PlayerManager.h"
#include "battle/pool/ObjectPool.h"
#include "battle/projectile/Grenade.h"
#include "battle/projectile/RocketMove.h"
#include "config/gen/server.h"
#include "framework/RandomExtensions.h"

using VelmorFW::EventDriven::Bind;

namespace {
constexpr int32_t kMiniRocket = static_cast<int32_t>(RocketMove::ObjectType::MiniRocket);
constexpr int32_t kRocket = static_cast<int32_t>(RocketMove::ObjectType::Rocket);
constexpr float kVolleyGap = 0.05f;

// House 0 stands in when the hub or its profile is missing.
int32_t HouseOf(const Ref<BotNetwork>& hub) { return hub && hub->Profile ? hub->Profile->CurrentHouseID : 0; }

// A null transform and one switched off, itself or through a parent, count alike as a rocket that
// is gone.
bool Active(const Ref<Transform>& t) { return t && t->GetGameObject()->ActiveInHierarchy(); }

// The index wraps, so a salvo longer than the list uses nodes again: with 3 points, shot 4 leaves
// from point 1. A null or empty list gives an empty reference, and callers then skip the shot but
// keep its delay.
Ref<Transform> LaunchPoint(const Array<Ref<Transform>>& points, int32_t i) {
  if (!points || points->empty()) return {};
  return (*points)[static_cast<size_t>(i) % points->size()];
}
}  // namespace

// ---- shared life of interceptors and flares -----------------------------------------------------

void RocketCounterBase::OnEnable() {
  myTrans = GetTransform();
  StartCoroutine(Init());
}

Routine RocketCounterBase::Init() {
  co_await WaitForSeconds(0.1f);
  // The flag keeps a repeated Init from registering the same listeners twice, which would spend
  // two uses on one notice.
  if (botNet && !subscribed_) {
    botNet->IsDead.AddListener(Bind<&RocketCounterBase::OnDead>(this));
    botNet->SocketO_OnIsTargetOfRocket.AddListener(Bind<&RocketCounterBase::OnIsTargetOfRocket>(this));
    subscribed_ = true;
  }
  // Each life starts from the designer's counts, saved at the first enable.
  if (tempTimePrevent == 0)
    tempTimePrevent = TimesPrevent;
  else
    TimesPrevent = tempTimePrevent;
  // Zero means nothing is saved yet. A delay set through SetDelayTime after the save therefore
  // lasts only until the next Init puts the saved value back.
  if (tempdelayTime == 0)
    tempdelayTime = delayTime;
  else
    delayTime = tempdelayTime;
  // OnIsTargetOfRocket refuses only while the counter is below delayTime, so with a delay of 10
  // the counter starts at 10 and the first notice is answered without waiting.
  countTimeDelay = static_cast<float>(delayTime);
}

void RocketCounterBase::Update() {
  if (!preventAction.Empty()) preventAction.Invoke();
  countTimeDelay += Time::DeltaTime();
}

void RocketCounterBase::OnDisable() { RemoveBotNetEvent(); }

// Death ends the listening before any disable; the next enable subscribes again through Init.
void RocketCounterBase::OnDead(bool isDead) {
  if (isDead) RemoveBotNetEvent();
}

// Both death and disable lead here, so it must bear running twice. Clearing subscribed_ is what
// lets the next Init register again.
void RocketCounterBase::RemoveBotNetEvent() {
  if (!botNet) return;
  preventAction.Clear();
  botNet->IsDead.RemoveListener(Bind<&RocketCounterBase::OnDead>(this));
  botNet->SocketO_OnIsTargetOfRocket.RemoveListener(Bind<&RocketCounterBase::OnIsTargetOfRocket>(this));
  subscribed_ = false;
}

void RocketCounterBase::OnIsTargetOfRocket(const Ref<Transform>& rocket) {
  // A carried or mounted enemy never answers.
  if (countTimeDelay < static_cast<float>(delayTime) || GetTransform()->Parent() || TimesPrevent < 1) return;
  // The use is spent at the notice, before anything is launched; the cooldown restarts only when
  // the salvo or the flares are finished.
  TimesPrevent -= 1;
  rocketTarget = rocket;
  preventAction.Add(Bind<&RocketCounterBase::CheckInterceptRocket>(this));
}

// ---- interceptors -------------------------------------------------------------------------------

void PreventPlayerRocket::CheckInterceptRocket() {
  if (!rocketTarget) return;
  // Squared lengths spare a root: the default 60 is compared as 3600. Out of range, the check
  // stays in the chain and is tried again next frame.
  if ((rocketTarget->Position() - myTrans->Position()).SqrMagnitude() > distanceStartPrevent * distanceStartPrevent)
    return;
  StartCoroutine(SpawmRocket());
  // Leaving the chain here gives one salvo per queued check. Removing during the run is allowed
  // because Invoke walks a copy.
  preventAction.Remove(Bind<&RocketCounterBase::CheckInterceptRocket>(this));
}

Routine PreventPlayerRocket::SpawmRocket() { return Salvo(HouseOf(botNet), rocketPreventSpd, -1); }

Routine PreventPlayerRocket::Salvo(int32_t shooter, float speed, float lifetime) {
  RandomExtensions::Shuffle(listRocketPos);
  // The target is kept locally because a new notice may replace rocketTarget during the waits,
  // which would split the salvo between two rockets.
  const Ref<Transform> incoming = rocketTarget;
  for (int32_t i = 0; i < numberRockets; ++i) {
    if (Ref<Transform> from = LaunchPoint(listRocketPos, i))
      TUtilities::SpwamRocket(miniRocketSource, incoming, 0, 0, from->Position(), from->Rotation(), false, shooter,
                              true, kMiniRocket, speed, lifetime, 1);
    co_await WaitForSeconds(kVolleyGap);
  }
  // The wait also follows the last shot, so with 2 rockets the cooldown starts about 0.1 s after
  // the first launch.
  countTimeDelay = 0;
}

// ---- flares -------------------------------------------------------------------------------------

void FlareAvoidRocketPlayer::CheckInterceptRocket() {
  // Only a live rocket that is still too far away keeps this check queued; every other outcome
  // falls through to the removal at the end.
  if (Active(rocketTarget)) {
    const Vector3 toRocket = rocketTarget->Position() - myTrans->Position();
    if (toRocket.SqrMagnitude() > distanceStartPrevent * distanceStartPrevent) return;
    // The angle is measured from the forward axis to the rocket, so the nose zone is a cone
    // reaching 30 degrees to each side.
    if (Vector3::Angle(myTrans->Forward(), toRocket) <= 30) {
      // A rocket at the nose: the aircraft turns away and keeps the use.
      if (auto* mover = dynamic_cast<IRocketAvoidingMover*>(Movescript.Get())) mover->RotaBodyToAvoidRocket();
      // Gives back what OnIsTargetOfRocket took: 10 uses drop to 9 at the notice and return to 10
      // here.
      TimesPrevent += 1;
    } else if (!preventRocketed) {
      preventRocketed = true;
      StartCoroutine(SpawnFlare());
    }
  } else if (botNet && botNet->legal) {
    // The rocket is gone, so the lock point is put back under the aircraft; SpawnFlare may have
    // left it attached to a flare.
    botNet->legal->SetParent(myTrans);
  }
  preventAction.Remove(Bind<&RocketCounterBase::CheckInterceptRocket>(this));
}

void FlareAvoidRocketPlayer::CheckInterceptDone() {
  if (botNet && botNet->legal) preventAction.Remove(Bind<&RocketCounterBase::CheckInterceptRocket>(this));
}

Routine FlareAvoidRocketPlayer::SpawnFlare() {
  RandomExtensions::Shuffle(ListFlarePos);
  // Without a pool or a flare template no flare appears, yet the loop still waits its full time
  // and restarts the cooldown.
  Ref<ObjectPool> pool = ObjectPool::Instance();
  for (int32_t i = 0; i < numberRockets; ++i) {
    Ref<GameObject> flare = pool && FlareSource ? pool->PopFromPool(FlareSource) : Ref<GameObject>();
    co_await WaitForSeconds(0.5f);
    // The flare itself goes to its release point (moving the template instead would leave every
    // copy taken from the pool wherever it last stood).
    if (Ref<Transform> at = LaunchPoint(ListFlarePos, i); at && flare)
      flare->GetTransform()->SetPosition(at->Position());
    // The lock point jumps to each flare in turn, drawing a homing rocket off the aircraft.
    if (botNet && botNet->legal && flare) {
      botNet->legal->SetPosition(flare->GetTransform()->Position());
      // Index 5 is the sixth flare, so a salvo of fewer than six moves the lock point without
      // changing its parent.
      if (i == 5) botNet->legal->SetParent(flare->GetTransform());
    }
  }
  countTimeDelay = 0;
}

// ---- jammer -------------------------------------------------------------------------------------

void ShtoraRocketSystem::OnEnable() {
  myTrans = GetTransform();
  StartCoroutine(Init());
  target = PlayerManager::myPlayer;
  // Remembers the lock point's resting place, to which ChangeLegalPosition returns it after the
  // hops.
  if (legal) legalPosition = legal->LocalPosition();
}

Routine ShtoraRocketSystem::Init() {
  co_await WaitForSeconds(0.1f);
  // No disable step drops this: a reused jammer answers once more for each time it was enabled.
  if (botNet) botNet->SocketO_OnIsTargetOfRocket.AddListener(Bind<&ShtoraRocketSystem::OnIsTargetOfRocket>(this));
}

void ShtoraRocketSystem::OnIsTargetOfRocket(const Ref<Transform>& rocket) {
  // A jammer whose own transform has a parent ignores the notice.
  if (GetTransform()->Parent() || !rocket) return;
  rocketTrs = rocket;
  rocketObj = rocket->GetGameObject();
  shtoraAction.Add(Bind<&ShtoraRocketSystem::ShtoraRocket>(this));
}

void ShtoraRocketSystem::Update() {
  if (!shtoraAction.Empty()) shtoraAction.Invoke();
  if (listShtora && target) listShtora->LookAt(*target);
}

void ShtoraRocketSystem::ShtoraRocket() {
  // While the rocket is beyond distanceShtora the check stays queued; it removes itself only after
  // a jam.
  if (!rocketTrs || (rocketTrs->Position() - myTrans->Position()).SqrMagnitude() > distanceShtora * distanceShtora)
    return;
  // The rocket is gone without exploding.
  rocketObj->SetActive(false);
  StartCoroutine(ChangeLegalPosition());
  shtoraAction.Remove(Bind<&ShtoraRocketSystem::ShtoraRocket>(this));
}

// The lock point hops 0.1 s after the jam, again at 0.3 s to one of two places picked at random,
// and goes home at 0.8 s. Fewer than three positions means no hop at all.
Routine ShtoraRocketSystem::ChangeLegalPosition() {
  if (!legal || shtoraPositions.size() < 3) co_return;
  co_await WaitForSeconds(0.1f);
  legal->SetPosition(shtoraPositions[0]->Position());
  co_await WaitForSeconds(0.2f);
  legal->SetPosition((BattleRandom::Source().Value() > 0.5f ? shtoraPositions[1] : shtoraPositions[2])->Position());
  co_await WaitForSeconds(0.5f);
  // Home is stored as a local position, so it remains right if the parent has moved during the
  // hops.
  legal->SetLocalPosition(legalPosition);
}

// ---- catch and return ---------------------------------------------------------------------------

void TurnBackRocket::OnEnable() {
  PlayerRocketValues.clear();
  // Computed once per enable, so a later change of stopPlayerRocketDistance counts from the next
  // enable. The default 3 gives 9.
  SqrDistance = stopPlayerRocketDistance * stopPlayerRocketDistance;
  target = PlayerManager::myPlayer;
  if (botNetwork) botNetwork->SocketO_OnIsTargetOfRocket.AddListener(Bind<&TurnBackRocket::OnIsTargetOfRocket>(this));
  delayTurnBackTimeCount = 0;
  myTrans = GetTransform();
}

void TurnBackRocket::OnIsTargetOfRocket(const Ref<Transform>& rocket) {
  if (!rocket) return;
  // Only rockets with a Grenade component are watched, because its enabled flag later marks which
  // ones are held.
  if (Ref<Grenade> flight = rocket->GetGameObject()->GetComponent<Grenade>())
    PlayerRocketValues.push_back({rocket, flight});
}

void TurnBackRocket::Update() {
  delayTurnBackTimeCount -= Time::DeltaTime();
  // Runs every frame, even while EnableTurnBack is off.
  if (vehicleAct) vehicleAct();
  if (!EnableTurnBack) return;
  for (size_t i = 0; i < PlayerRocketValues.size(); ++i) {
    const PlayerRocketValue& v = PlayerRocketValues[i];
    if (!Active(v.rocketTrans)) {
      PlayerRocketValues.erase(PlayerRocketValues.begin() + static_cast<std::ptrdiff_t>(i));
      // Erasing shifts the later entries, so v no longer names this one. The scan stops and the
      // rest are looked at next frame.
      return;
    }
    if (!v.rocketMoveScript || !v.rocketMoveScript->Enabled()) continue;  // held already
    // The cooldown is shared by all watched rockets: with a delay of 2, a second rocket arriving
    // within 2 s of a catch is not held until the time has run out.
    if ((v.rocketTrans->Position() - myTrans->Position()).SqrMagnitude() > SqrDistance || delayTurnBackTimeCount > 0)
      continue;
    delayTurnBackTimeCount = static_cast<float>(delayTurnBackTime);
    // Switching the Grenade off is the held mark that Update and OnDisable both read.
    v.rocketMoveScript->SetEnabled(false);
    // Return takes its entry by value, since the list may change while the coroutine waits.
    StartCoroutine(Return(v));
  }
}

Routine TurnBackRocket::Return(PlayerRocketValue held) {
  const Ref<Transform> rocket = held.rocketTrans;
  const Quaternion start = rocket->LocalRotation();
  const Vector3 toPlayer = target ? target->Position() : Vector3::Forward();
  const Quaternion aim = Quaternion::Euler(Quaternion::LookRotation(toPlayer).EulerAngles().Normalized());
  // The rocket turns toward the player while it is pulled to the catch point; the task ends with
  // this component, and a disable sends held rockets back at once.
  for (float t = 0; t < timeWaitToFireBack; t += Time::DeltaTime()) {
    rocket->SetLocalRotation(Quaternion::Slerp(start, aim, timeWaitToFireBack > 0 ? t / timeWaitToFireBack : 1));
    if (FolowPos) rocket->SetPosition(Vector3::Slerp(rocket->Position(), FolowPos->Position(), 0.15f));
    co_await WaitForNextFrame();
  }
  // The loop stops before t reaches the full time, so the last blend can fall short of the aim;
  // this sets it exactly.
  rocket->SetLocalRotation(aim);
  FireBack(held, true);
}

// Replaces the held rocket with a new one. The spawn comes first because it reads the held
// rocket's position and rotation. Even when no replacement can be made, the held rocket is taken
// out of play.
void TurnBackRocket::FireBack(const PlayerRocketValue& held, bool homing) {
  if (target) held.rocketTrans->LookAt(*target);
  if (RocketSource && target && botNetwork)
    TUtilities::SpwamRocket(RocketSource, target, botNetwork, held.rocketTrans->Position(),
                            held.rocketTrans->Rotation(), false, homing, kRocket, 60, -1, 1);
  held.rocketTrans->GetGameObject()->SetActive(false);
  // Clears the held mark once the object is inactive, so OnDisable doesn't send the same rocket
  // back a second time.
  held.rocketMoveScript->SetEnabled(true);
}

void TurnBackRocket::OnDisable() {
  if (botNetwork)
    botNetwork->SocketO_OnIsTargetOfRocket.RemoveListener(Bind<&TurnBackRocket::OnIsTargetOfRocket>(this));
  // Held rockets go back at once, flying straight.
  for (const PlayerRocketValue& v : PlayerRocketValues) {
    // An entry whose Grenade is still enabled was never caught and flies on.
    if (!v.rocketMoveScript || v.rocketMoveScript->Enabled() || !v.rocketTrans) continue;
    FireBack(v, false);
  }
}

// ---- dodges -------------------------------------------------------------------------------------

void EvadeRocketBase::OnEnable() {
  player = PlayerManager::myPlayer;
  myTrans = GetTransform();
  if (botNet) botNet->SocketO_OnIsTargetOfRocket.AddListener(Bind<&EvadeRocketBase::OnIsTargetOfRocket>(this));
}

void EvadeRocketBase::OnIsTargetOfRocket(const Ref<Transform>& rocket) {
  // One rocket is watched at a time; notices about others are ignored until Update sees the
  // current one inactive and lets it go.
  if (Active(playerRocketTrans)) return;
  playerRocketTrans = rocket;
  evadeAct.Add(Bind<&EvadeRocketBase::EvadeRocket>(this));
}

void EvadeRocketBase::Update() {
  if (!evadeAct.Empty()) evadeAct.Invoke();
  if (playerRocketTrans && !Active(playerRocketTrans)) playerRocketTrans = {};
}

void EvadeRocketBase::EvadeRocket() {
  if (!playerRocketTrans || (botNet && botNet->Dead)) return;
  const float d = (playerRocketTrans->Position() - myTrans->Position()).Magnitude();
  // Both ends of the band count as inside. EvadeAction is called on every frame spent there, so an
  // override must cope with repeated calls.
  if (d >= minDistanceToEvade && d <= maxDistanceToEvade) EvadeAction();
}

void EvadeRocketBase::OnDisable() {
  if (botNet) botNet->SocketO_OnIsTargetOfRocket.RemoveListener(Bind<&EvadeRocketBase::OnIsTargetOfRocket>(this));
  evadeAct.Clear();
  playerRocketTrans = {};
}

void EvadePlayerRocket::OnEnable() {
  // Distances are measured from the top of the hierarchy, not from the node that carries this
  // component.
  myTrans = GetTransform()->Root();
  if (botNet) botNet->SocketO_OnIsTargetOfRocket.AddListener(Bind<&EvadePlayerRocket::OnIsTargetOfRocket>(this));
}

void EvadePlayerRocket::OnIsTargetOfRocket(const Ref<Transform>& rocket) {
  if (Active(playerRocketTrans)) return;
  playerRocketTrans = rocket;
  evadeAct.Add(Bind<&EvadePlayerRocket::EvadeRocket>(this));
}

void EvadePlayerRocket::Update() {
  if (!evadeAct.Empty()) evadeAct.Invoke();
  if (playerRocketTrans && !Active(playerRocketTrans)) playerRocketTrans = {};
}

void EvadePlayerRocket::EvadeRocket() {
  auto* mover = dynamic_cast<IRocketEvadingMover*>(moveSc.Get());
  if (!playerRocketTrans || (botNet && botNet->Dead) || !mover || !legalPoint) return;
  const float d = (playerRocketTrans->Position() - myTrans->Position()).Magnitude();
  // The rocket must be strictly between 20 and 45 away and the mover's counter below zero; a
  // counter at exactly 0 still refuses.
  if (d <= 20 || d >= 45 || mover->DelayEvadeCountTime() >= 0) return;
  mover->DelayEvadeCountTime() = evadeCooldown;
  // Detached first, so the lock point stays where it is put instead of following the mech's slide;
  // Evade attaches it again.
  legalPoint->SetParent({});
  legalPoint->SetPosition(TUtilities::GetPosBetween2Point(myTrans->Position(), legalPoint->Position(), 1000, 0, 0));
  StartCoroutine(Evade());
  // One notice allows one dodge. Until the conditions are met, the early returns leave the check
  // queued.
  evadeAct.Remove(Bind<&EvadePlayerRocket::EvadeRocket>(this));
}

Routine EvadePlayerRocket::Evade() {
  if (auto* mover = dynamic_cast<IRocketEvadingMover*>(moveSc.Get())) {
    mover->SetEvading(true);
    mover->SetSlideOnStop(false);
    mover->EvadePlayerRocket();
  }
  co_await WaitForSeconds(1.2f);
  // The lock point and the mover are both tested afresh after the 1.2 s wait, since either may be
  // gone by then.
  if (legalPoint) {
    legalPoint->SetParent(legalParent);
    legalPoint->SetLocalPosition(Vector3::Zero());
  }
  if (auto* mover = dynamic_cast<IRocketEvadingMover*>(moveSc.Get())) mover->SetEvading(false);
}

void EvadePlayerRocket::OnDisable() {
  if (botNet) botNet->SocketO_OnIsTargetOfRocket.RemoveListener(Bind<&EvadePlayerRocket::OnIsTargetOfRocket>(this));
  evadeAct.Clear();
  playerRocketTrans = {};
}

// ---- smoke rockets ------------------------------------------------------------------------------

void SpawmSmokeRocket::SpawmRocketSmoke(const Ref<Transform>& target, int32_t numberRocketATurrn) {
  StartCoroutine(Volley(target, numberRocketATurrn));
}

// The target is taken by value because the coroutine outlives the caller's reference. An empty
// target means the player.
Routine SpawmSmokeRocket::Volley(Ref<Transform> target, int32_t count) {
  if (!target) target = PlayerManager::myPlayer;
  RandomExtensions::Shuffle(listRocketPos);
  // The caller sets the number of shots: 4 leave within 0.15 s, and zero or less fires none.
  for (int32_t i = 0; i < count; ++i) {
    if (Ref<Transform> from = LaunchPoint(listRocketPos, i))
      TUtilities::SpwamRocket(rocketSource, target, 0, 0, from->Position(), from->Rotation(), false, 1, true,
                              kMiniRocket, 25, -1, 1);
    co_await WaitForSeconds(kVolleyGap);
  }
}
