/*
 * Flies the rocket along a Bezier curve by elapsed time, as an action the base runs each frame,
 * and blows it up at the end of the curve or when its hub reports a death. Setup has to come after
 * OnEnable, which clears the setup flag and the timer. LateUpdate then points the body along the
 * frame's movement.
 */
#include "enemies/vehicles/BackpackRocket.h"

#include "battle/Bezier.h"
#include "battle/enemy/TUtilities.h"
#include "battle/flow/BotManager.h"

using VelmorFW::EventDriven::Bind;

void HpRocketBase::OnEnable() {
  myTrans = GetTransform();
  if (botNet) botNet->IsDead.AddListener(Bind<&HpRocketBase::OnDead>(this));
}

void HpRocketBase::OnDisable() {
  if (botNet) botNet->IsDead.RemoveListener(Bind<&HpRocketBase::OnDead>(this));
  rocketAction.Clear();
}

void HpRocketBase::Update() {
  if (!rocketAction.Empty()) rocketAction.Invoke();
}

void HpRocketBase::OnDead(bool isdead) {
  if (isdead) Explosion();
}

void BackpackRocket::OnEnable() {
  HpRocketBase::OnEnable();
  rocketAction.Clear();
  // Taken afresh so that the first heading is not measured from where an earlier flight ended.
  oldPos = myTrans->Position();
  if (rocketBody) rocketBody->SetActive(true);
  rocketAction.Add(Bind<&BackpackRocket::MoveAction>(this));
  countTime = 0;
  setUp_ = false;
}

void BackpackRocket::Setup(std::vector<Vector3> points, const Ref<AmmoAttribute>& ammo, float inPutMoveSpeed,
                           int shooter) {
  ammoAttribute = ammo;
  if (inPutMoveSpeed > 0) moveSpeed = inPutMoveSpeed;
  listPos = std::move(points);
  shooterID = shooter;
  // The straight distance is stretched by pi/2, the length of a half circle over that line: 120
  // units at speed 60 take about 3.14 s, not 2.
  totalTimeMove =
      listPos.empty() ? 0 : Vector3::Distance(GetTransform()->Position(), listPos.back()) * Mathf::PI / 2 / moveSpeed;
  setUp_ = !listPos.empty();
}

void BackpackRocket::MoveAction() {
  if (!setUp_) return;
  countTime += Time::DeltaTime();
  if (countTime > totalTimeMove) {
    Explosion();
    if (Ref<BotManager> manager = BotManager::Instance()) manager->HideBot(botNet, false, 0);
    rocketAction.Remove(Bind<&BackpackRocket::MoveAction>(this));
  }
  // A zero flight time counts as the end of the curve, which avoids dividing by it.
  const float t = totalTimeMove > 0 ? countTime / totalTimeMove : 1;
  myTrans->SetPosition(BezierTrans::GetBezierPointFirstLast(t, listPos));
}

void BackpackRocket::LateUpdate() {
  const Vector3 now = myTrans->Position();
  // Without movement there is no direction to look in, so the last heading stays.
  if (now == oldPos) return;
  if (bodyRota) bodyRota->LookAt(now + (now - oldPos));
  oldPos = now;
}

void BackpackRocket::Explosion() {
  TUtilities::SpawmExplosion(explosionObj, ammoAttribute, myTrans->Position(), isPlayerShoot, shooterID, 1);
  if (rocketBody) rocketBody->SetActive(false);
}

void BackpackRocket::OnDead(bool isdead) {
  if (!isdead) return;
  Explosion();
  // Emptying the chain ends the flight where the rocket was shot down.
  rocketAction.Clear();
}
