/*
 * Flies a thrown grenade along precomputed curves and blows it up after a fuse. Setup builds the
 * curves and puts a phase step into MoveAction, which Update runs each frame until the step
 * removes itself and starts the countdown. A health change of botNet can divert the flight into a
 * throw back from the target, or end it at once with an explosion. The phases share countTime,
 * timeMove and listPos, so whatever starts a new path has to reset them together.
 */
#include "battle/projectile/Grenade_Launcher_Move.h"

#include <algorithm>

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/BotNetwork.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tween.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

namespace {
constexpr float kProbeLength = 100;
constexpr float kMarkerLow = 0.06f, kMarkerHigh = 0.4f;

// On a miss, ground is left unwritten, so callers must test the result before using the point.
bool GroundBelow(Vector3 from, int mask, Vector3& ground) {
  RaycastHit hit;
  if (!Physics::Raycast(from, Vector3::Down(), hit, kProbeLength, mask)) return false;
  ground = hit.point;
  return true;
}

// The point of an arc at a fraction of the time span [from, to].
float Share(float t, float from, float to) { return to > from ? (t - from) / (to - from) : 1; }
}  // namespace

void Grenade_Launcher_Move::OnEnable() {
  myTrans = GetTransform();
  countTime = 0;
  // A landing or a hit switches the collider off, so a reused grenade needs it back on to react to
  // hits again.
  if (collider) collider->SetEnabled(true);
  StartCoroutine(ListenAfterAMoment());
}

void Grenade_Launcher_Move::OnDisable() {
  Unlisten();
  MoveAction.Clear();
  if (explosionArea) Tween::Kill(explosionArea);
}

// The bot and target are looked at only after the wait, so they may be set shortly after enabling.
// Health changes in that first 0.1 second go unheard.
Routine Grenade_Launcher_Move::ListenAfterAMoment() {
  if (explosionArea) explosionArea->SetActive(false);
  SetFresnel(kMarkerLow);
  co_await WaitForSeconds(0.1f);
  if (!target) target = TUtilities::TargetTrans();
  // The flag keeps a second run from subscribing twice, and tells Unlisten whether there is a
  // listener to remove.
  if (botNet && !listening_) {
    botNet->SocketO_HealthChanged.AddListener(Bind<&Grenade_Launcher_Move::OnHealChange>(this));
    listening_ = true;
  }
}

void Grenade_Launcher_Move::Unlisten() {
  if (listening_ && botNet)
    botNet->SocketO_HealthChanged.RemoveListener(Bind<&Grenade_Launcher_Move::OnHealChange>(this));
  listening_ = false;
}

void Grenade_Launcher_Move::Update() {
  if (!MoveAction.Empty()) MoveAction.Invoke();
}

void Grenade_Launcher_Move::Setup(Vector3 EndPos) {
  if (!myTrans) myTrans = GetTransform();
  const Vector3 p = myTrans->Position();
  const float d = Vector3::Distance(p, EndPos);
  // Written as a negation so that NaN is refused along with zero and negative speeds, before any
  // time is divided by it.
  if (!(moveSpeed > 0)) throw ArgumentError("Grenade_Launcher_Move.Setup: moveSpeed must be positive");
  countTime = 0;
  timeMove = d / moveSpeed;
  // Over a distance of 20 at speed 10 the flight takes 2 seconds, and a firstLanding of 0.7 puts
  // the first landing at 1.4. The profile sets only these times; the landing places stay at 0.7
  // and 0.9 of the way.
  seventiesPecentMoveTime = profile.firstLanding * timeMove;
  ninetyPecentMoveTime = profile.secondLanding * timeMove;
  // Both probes start 10 above the straight line, so ground that rises over that line is still
  // found from above.
  const Vector3 a = TUtilities::GetPosBetween2Point(p, EndPos, 0.7f * d, 10, 0);
  const Vector3 b = TUtilities::GetPosBetween2Point(p, EndPos, 0.9f * d, 10, 0);
  Vector3 ga, gb;
  // Drops the phase of an earlier Setup, which would otherwise move the grenade along with the new
  // one.
  MoveAction.Clear();
  if (GroundBelow(a, GroundLayer, ga) && GroundBelow(b, GroundLayer, gb)) {
    const float* arc = profile.arcs;
    // Each arc starts at the point where the one before it ends, which keeps the path unbroken
    // over both landings. The middle point scales with the whole distance, so longer throws bounce
    // higher.
    listPos = {p, TUtilities::GetPosBetween2Point(p, ga, arc[0] * d, arc[0] * d, 0), ga};
    listPos1 = {ga, TUtilities::GetPosBetween2Point(ga, gb, arc[1] * d, arc[1] * d, 0), gb};
    listPos2 = {gb, TUtilities::GetPosBetween2Point(gb, EndPos, arc[2] * d, arc[2] * d, 0), EndPos};
    MoveAction.Add(Bind<&Grenade_Launcher_Move::MoveBounce>(this));
  } else {
    // No ground to land on: it arcs towards the point and drops out of the world.
    listPos = {p, TUtilities::GetPosBetween2Point(p, EndPos, 0.5f * d, 0.5f * d, 0), p - Vector3(0, 100, 0)};
    MoveAction.Add(Bind<&Grenade_Launcher_Move::MoveNotBounce>(this));
  }
}

// ---- phase steps --------------------------------------------------------------------------------

void Grenade_Launcher_Move::MoveBounce() {
  countTime += Time::DeltaTime();
  // The spins are per frame: the grenade tumbles fast on the long arc, slower on the short ones.
  if (countTime < seventiesPecentMoveTime) {
    myTrans->SetPosition(BezierTrans::GetBezierPointFirstLast(countTime / seventiesPecentMoveTime, listPos));
    myTrans->Rotate({profile.spins[0], 0, 0}, Space::Self);
  } else if (countTime < ninetyPecentMoveTime) {
    if (explosionArea) explosionArea->SetActive(true);
    // With landings at 1.4 and 1.8 seconds, a countTime of 1.5 becomes a share of 0.25 of the
    // second arc.
    myTrans->SetPosition(BezierTrans::GetBezierPointFirstLast(
        Share(countTime, seventiesPecentMoveTime, ninetyPecentMoveTime), listPos1));
    myTrans->Rotate({profile.spins[1], 0, 0}, Space::Self);
  } else if (countTime < timeMove) {
    myTrans->SetPosition(
        BezierTrans::GetBezierPointFirstLast(Share(countTime, ninetyPecentMoveTime, timeMove), listPos2));
    myTrans->Rotate({profile.spins[2], 0, 0}, Space::Self);
  } else {
    // From here the fuse alone decides: with the collider off, OnHealChange no longer throws the
    // grenade back.
    if (collider) collider->SetEnabled(false);
    StartCountdown();
    MoveAction.Remove(Bind<&Grenade_Launcher_Move::MoveBounce>(this));
  }
}

void Grenade_Launcher_Move::MoveNotBounce() {
  countTime += Time::DeltaTime();
  if (countTime < timeMove) {
    myTrans->SetPosition(BezierTrans::GetBezierPointFirstLast(countTime / timeMove, listPos));
    return;
  }
  StartCountdown();
  MoveAction.Remove(Bind<&Grenade_Launcher_Move::MoveNotBounce>(this));
}

void Grenade_Launcher_Move::MoveBounceOut() {
  countTime += Time::DeltaTime();
  if (countTime <= timeMove) {
    myTrans->SetPosition(BezierTrans::GetBezierPointFirstLast(countTime / timeMove, listPos));
    return;
  }
  StartCountdown();
  MoveAction.Remove(Bind<&Grenade_Launcher_Move::MoveBounceOut>(this));
  // Taken once at the landing, because BounceOnEnd adds its height to this fixed point; adding to
  // the current position would pile the offsets up. countTime restarts since the curve is read
  // from 0.
  StartBouncePos = myTrans->Position();
  countTime = 0;
  bounceMuti = 1;
  MoveAction.Add(Bind<&Grenade_Launcher_Move::BounceOnEnd>(this));
  if (explosionArea) explosionArea->SetActive(true);
}

void Grenade_Launcher_Move::BounceOnEnd() {
  countTime += Time::DeltaTime();
  myTrans->SetPosition(StartBouncePos + Vector3(0, BounceOnEndCurve.Evaluate(countTime) * bounceMuti, 0));
  const int keys = BounceOnEndCurve.Length();
  // The empty curve is tested first, as it has no last key to read. Otherwise the bounce runs
  // until the time passes the last key.
  if (keys == 0 || countTime > BounceOnEndCurve[keys - 1].time)
    MoveAction.Remove(Bind<&Grenade_Launcher_Move::BounceOnEnd>(this));
}

// ---- hits ---------------------------------------------------------------------------------------

void Grenade_Launcher_Move::OnHealChange(int /*curentHeal*/) {
  if (profile.puffOnDeath && botNet && botNet->Dead) {
    OnDead();
    return;
  }
  if (collider && collider->Enabled()) TakeDamageAndBounceOut();
}

void Grenade_Launcher_Move::TakeDamageAndBounceOut() {
  // Switched off first, so further hits cannot restart the throw.
  if (collider) collider->SetEnabled(false);
  countTime = 0;
  const Vector3 here = myTrans->Position();
  // Without a target, a point one unit ahead stands in, so the grenade is thrown back against its
  // own facing.
  const Vector3 towards = target ? target->Position() : here + myTrans->Forward();
  Vector3 below, landing;
  bool landed = false;
  float h = 0;
  if (GroundBelow(here, GroundLayer, below)) {
    h = here.y - below.y;
    // Half its height away from the player, at the same height, then down to the ground there.
    const Vector3 away = TUtilities::GetPosBetween2Point(here, towards, -0.5f * h, 0, 0);
    landed = GroundBelow(away, GroundLayer, landing);
  }
  if (landed) {
    // From a height of 4 at speed 8, the landing is probed 2 away from the target, the middle
    // point lies 1.2 away, and the fall takes 0.5 seconds.
    listPos = {here, TUtilities::GetPosBetween2Point(here, towards, -0.3f * h, 0, 0), landing};
    timeMove = h / moveSpeed;
  } else {
    // With no ground under the grenade or under the landing place there is no height to scale by,
    // so it drops out of the world over a fixed 3 seconds.
    listPos = {here, TUtilities::GetPosBetween2Point(here, towards, -5, 0, 0), here - Vector3(0, 100, 0)};
    timeMove = 3;
  }
  MoveAction.Remove(Bind<&Grenade_Launcher_Move::MoveBounce>(this));
  MoveAction.Add(Bind<&Grenade_Launcher_Move::MoveBounceOut>(this));
}

void Grenade_Launcher_Move::OnDead() {
  TUtilities::SpawmExplosion(explosionSource, 0, 0, myTrans->Position(), false, TUtilities::ShooterId(botNet), false,
                             50, 20, 1);
  if (Ref<BotManager> manager = BotManager::Instance()) manager->HideBot(botNet, false, 0);
}

// ---- the countdown ------------------------------------------------------------------------------

void Grenade_Launcher_Move::StartCountdown() { StartCoroutine(ExplosionCountdown()); }

Routine Grenade_Launcher_Move::ExplosionCountdown() {
  Flicker(0.5f);
  co_await WaitForSeconds(profile.fuse);
  TUtilities::SpawmExplosion(explosionSource, botNet, myTrans->Position(), 0, false, false, 1, 0, 1);
  // The flicker restarts itself without end, so it has to be killed here.
  if (explosionArea) Tween::Kill(explosionArea);
  // Comes before the bot is hidden, so a health change raised from then on no longer reaches this
  // grenade.
  Unlisten();
  if (Ref<BotManager> manager = BotManager::Instance()) manager->HideBot(botNet, false, 0);
}

void Grenade_Launcher_Move::SetFresnel(float value) {
  if (explosionAreaMat) explosionAreaMat->GetMaterial()->SetFloat("_Fresnelpower", value);
}

void Grenade_Launcher_Move::Flicker(float FlickerSpeed) {
  // FlickerDown and FlickerAgain are reached only through here, so this test covers them too.
  if (!explosionAreaMat || !explosionArea) return;
  flickerSpeed_ = FlickerSpeed;
  Tween::Value(explosionArea, kMarkerLow, kMarkerHigh, flickerSpeed_,
               Delegate<void(float)>(Bind<&Grenade_Launcher_Move::SetFresnel>(this)))
      .OnComplete(Delegate<void()>(Bind<&Grenade_Launcher_Move::FlickerDown>(this)));
}

void Grenade_Launcher_Move::FlickerDown() {
  // The value is the tween's time, so lowering it quickens the flicker: up in 0.5, down in 0.4, up
  // in 0.4, down in 0.3, and so on.
  flickerSpeed_ -= 0.1f;
  Tween::Value(explosionArea, kMarkerHigh, kMarkerLow, flickerSpeed_,
               Delegate<void(float)>(Bind<&Grenade_Launcher_Move::SetFresnel>(this)))
      .OnComplete(Delegate<void()>(Bind<&Grenade_Launcher_Move::FlickerAgain>(this)));
}

// The floor keeps each rise at 0.1 seconds or more once the subtractions have used the time up.
void Grenade_Launcher_Move::FlickerAgain() { Flicker(std::max(0.1f, flickerSpeed_)); }
