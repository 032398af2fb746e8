/*
 * Flies the helicopter by always moving it along its own forward direction while turning it
 * towards destinationPos, so it follows curves and not straight lines. OnEnable picks the first
 * spot and schedules SplitHeight and MoveOut by name. The turret's isRotaTurret is the shared
 * switch between the two phases: while it is set, Update keeps choosing spots; once MoveOut clears
 * it, Update speeds up and finally kills the bot. The second class here rocks a body on a cosine
 * wave and is independent of the flight.
 */
#include "enemies/air/HeliSupportMove.h"

#include <cmath>

#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/BotNetwork.h"
#include "battle/flow/StateController.h"
#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"
#include "config/helper/Config.h"
#include "config/server/ExtendedPlayerData.h"
#include "enemies/air/HeliSTurret.h"

namespace {
constexpr float kHalfPi = 1.5707964f;
// How close to its spot the helicopter must come for a new one before its time is up.
constexpr float kReachedSpot = 2;
}  // namespace

// ---- the flight

void HeliSupportMove::Awake() {
  myTrans = GetTransform();
  tempMoveSpeed = moveSpeed;
  tempRotaSpeed = rotaSpeed;
  // Kept because leaving overwrites ForwardTiltForce; OnEnable puts this value back for the next
  // flight.
  tempForwardTiltForce = ForwardTiltForce;
}

void HeliSupportMove::OnEnable() {
  if (botNet)
    if (Ref<BotNetwork::EnemyStats> kind = botNet->Kind(); kind && kind->moveSpeed != 0) moveSpeed = kind->moveSpeed;
  ForwardTiltForce = tempForwardTiltForce;
  if (heliSTurret) heliSTurret->isRotaTurret = true;
  player = TUtilities::TargetTrans();
  // GetNewDestination steps on from this bearing and measures from player, so both must be set
  // before it is called.
  oldAnggle = BattleRandom::Source().Range(minAngle, MaxAngle);
  oldPos = myTrans->Position();
  oldRotaY = myTrans->EulerAngles().y;
  hTilt = Vector2();
  if (heliBody) heliBody->SetLocalRotation(Quaternion::Identity());
  GetNewDestination();
  // The equipped helicopter supporter's time is the support's length; without one the error is
  // logged and the configured length stands.
  Ref<Korvane::ConfigData::Models::SupporterAttribute> support =
      Config::PlayerData ? Config::PlayerData->GetHelicopterSupport() : nullptr;
  if (support) {
    timeSupport = support->Time;
  } else {
    Debug::LogError("support helicopter enabled without an equipped helicopter supporter");
  }
  Invoke("SplitHeight", 0.3f);
  // With 65 seconds of support and 20 for leaving, this comes after 45. timeSupport must have its
  // final value by now.
  Invoke("MoveOut", timeSupport - timeMoveOut);
}

// A call still pending from this flight must not reach the next one.
void HeliSupportMove::OnDisable() { CancelInvoke(); }

bool HeliSupportMove::CallOperation(std::string_view name, const OperationArg& arg) {
  static const OperationTable<HeliSupportMove> table{{"SplitHeight", &HeliSupportMove::SplitHeight},
                                                     {"MoveOut", &HeliSupportMove::MoveOut}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}

bool HeliSupportMove::OwnBotDead() const { return botNet && botNet->Dead; }

// Without a turret the helicopter counts as leaving.
bool HeliSupportMove::Leaving() const { return !heliSTurret || !heliSTurret->isRotaTurret; }

void HeliSupportMove::GetNewDestination() {
  const float b = std::abs(oldAnggle - minAngle);
  const float a = std::abs(oldAnggle - MaxAngle);
  // The step goes towards the farther end of the band. From 150 in 120 to 240, b is 30 and a is
  // 90, so the new bearing lies between 200 and 240. It stays inside the band as long as minDistan
  // is at most half its width.
  const float direction = b > a ? -1.0f : 1.0f;
  const float bearing =
      BattleRandom::Source().Range(oldAnggle + minDistan * direction, oldAnggle + std::max(a, b) * direction);
  const float distance = BattleRandom::Source().Range(minDistance, maxDistance);
  const float height = BattleRandom::Source().Range(minHight, maxHight);
  if (player) destinationPos = TUtilities::GetPosAroundTarget(*player, bearing, distance, height);
  oldAnggle = bearing;
  timeCount = 0;
}

void HeliSupportMove::Update() {
  if (OwnBotDead()) return;
  const float dt = Time::DeltaTime();
  timeCount += dt;
  if (Leaving()) {
    if (timeCount >= timeSupport && botNet && !botNet->Dead) {
      // Lowering the health first makes the 100 damage enough at any health.
      botNet->Health = 10;
      botNet->BotTakeDamage(false, 1, 100, false);
    }
    ForwardTiltForce = outForwardTiltForce;
    if (moveSpeed < maxMoveOutSpeed) {
      // Added once a frame: from 10 to 50 takes about 200 frames, after which the nose levels out.
      moveSpeed += speedUpOnMoveOut;
    } else {
      ForwardTiltForce = 0;
    }
    if (rotaSpeed < maxRotaOutSpeed) rotaSpeed += 0.5f;
  } else if (timeCount >= maxTimeMoveToPos || Vector3::Distance(myTrans->Position(), destinationPos) < kReachedSpot) {
    // While it supports, the helicopter moves on to a new spot now and then; once it leaves, the
    // out position stays its destination and timeCount keeps counting toward the destroy check.
    GetNewDestination();
  }
  // At speed 10 and 50 degrees a second the tightest circle has a radius of about 11.5, so a near
  // spot can be orbited without being reached; maxTimeMoveToPos ends that. Tilt comes last because
  // it measures this frame's move and turn.
  myTrans->SetPosition(myTrans->Position() + myTrans->Forward() * (moveSpeed * dt));
  TUtilities::RotaToTarget(myTrans, destinationPos, rotaSpeed);
  Tilt(dt);
}

void HeliSupportMove::Tilt(float dt) {
  const Vector3 now = myTrans->Position();
  const float moved = Vector3::Distance(now, oldPos);
  const float yaw = myTrans->EulerAngles().y;
  const float turn = yaw > oldRotaY ? -1.0f : (yaw < oldRotaY ? 1.0f : 0.0f);
  hTilt.x = Mathf::Lerp(hTilt.x, turn * TurnTiltForce, dt);
  // Only the body leans, so the lean does not bend the flight path. At speed 10 and 60 frames a
  // second, moved is about 0.17, which leads to a lean of about 1.7 degrees.
  hTilt.y = Mathf::Lerp(hTilt.y, moved * ForwardTiltForce, dt);
  if (heliBody) heliBody->SetLocalRotation(Quaternion::Euler(hTilt.y, 0, hTilt.x));
  oldPos = now;
  oldRotaY = yaw;
}

void HeliSupportMove::SplitHeight() {
  Ref<BotManager> manager = BotManager::Instance();
  if (!manager || !player) return;
  std::vector<Ref<HeliSupportMove>> flights;
  for (const Ref<Transform>& legal : manager->GetFriendHelicopters(player->Position(), 200)) {
    Ref<BotNetwork> hub = legal ? legal->GetComponentInParent<BotNetwork>() : nullptr;
    flights.push_back(hub ? hub->GetComponent<HeliSupportMove>() : nullptr);
  }
  // Each of the pair asks; the first does it, once, so that the bands are split and not halved again.
  if (flights.size() != 2 || !flights[0] || !flights[1] || flights[0].Get() != this) return;
  HeliSupportMove& low = *flights[0];
  HeliSupportMove& high = *flights[1];
  const float top = low.maxHight + 10;
  // A band of 15 to 25 gives a top of 35 and a split of 20: the low one gets 15 to 20, the high
  // one 30 to 35, with 10 between them. Spots already chosen stay as they are.
  const float split = top - (top - low.minHight) / 2 - 5;
  low.maxHight = split;
  high.minHight = split + 10;
  high.maxHight = top;
}

void HeliSupportMove::MoveOut() {
  // From here timeCount measures the leaving. The gun must go off too, or Update would replace the
  // out position with a new spot.
  timeCount = 0;
  if (heliSTurret) heliSTurret->SettingAttack(false);
  TUtilities::GetCurrentMapPos(CurrentMap, ListMapMove);
  AirPlaneMovePos out = TUtilities::GetDefaultAirPlaneMovePos(AirPlanePosType::SupportOutPos);
  for (const AirPlaneMovePos& p : CurrentMap.listPosMove)
    if (p.PosType == AirPlanePosType::SupportOutPos) {
      out = p;
      break;
    }
  if (player)
    destinationPos =
        TUtilities::GetPosAroundTarget(*player, TUtilities::GetRandom(out.Angle), TUtilities::GetRandom(out.Distance),
                                       TUtilities::GetRandom(out.Hight));
}

// ---- the bobbing

void HeliSFloatBody::OnEnable() {
  stopFloat = false;
  count = 0;
  const ::Random::Vec3 u = BattleRandom::Source().OnUnitSphere();
  floatPos = Vector3(u.x, u.y, u.z) * rotaRange;
}

void HeliSFloatBody::Update() {
  // At speed 1 the wave runs from 0 to 2 and back in 4 seconds. A new offset is drawn only near 0,
  // where the change does not show.
  sc = 1 - std::cos(t / speed * kHalfPi);
  if (sc < 0.004f) {
    if (stopFloat) {
      floatPos = Vector3::Zero();
      // The first pass with a zero offset puts the body at its rest place; the second switches the
      // component off.
      if (++count >= 2) {
        SetEnabled(false);
        return;
      }
    } else {
      const ::Random::Vec3 u = BattleRandom::Source().OnUnitSphere();
      floatPos = Vector3(u.x, u.y, u.z) * rotaRange;
    }
  }
  mytrans->SetLocalRotation(Quaternion::Euler(0, 0, floatPos.z * sc * rotaPow));
  mytrans->SetLocalPosition({floatPos.x * sc, floatPos.y * sc - 3.2f, floatPos.z * sc});
  t += Time::DeltaTime();
}
