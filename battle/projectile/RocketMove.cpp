/*
 * Flies a pooled projectile from activation to burst. OnEnable clears the last flight's clock and
 * owner, a SetupRocket call in the same frame supplies aim, kind and damage, and ChooseFlight at
 * the end of that frame binds the kind's step to RocketMoveAction. Update advances countTime and
 * runs the step, which in powered flight asks Checks whether the life is over, then turns, looks
 * for a hit and moves. Explosion spawns the blast and PushToPool empties the chain, so a spent
 * projectile has no step left to run. A set-up made before activation would lose its bot and its
 * fixed flight time.
 */
#include "battle/projectile/RocketMove.h"

#include <cmath>

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BattleTrace.h"
#include "battle/flow/BotNetwork.h"
#include "battle/flow/InfoExtensions.h"
#include "config/gen/server.h"

using VelmorFW::EventDriven::Bind;

namespace {
constexpr float kPi = 3.14159265f;
// Stands for "no earlier position" in CurveFlight, so the first frame of a curve does not turn the
// projectile.
const Vector3 kNoLastPos{-1000, -1000, -1000};

Vector3 ToVector(::Random::Vec3 v) { return {v.x, v.y, v.z}; }
}  // namespace

// ---- set-up -------------------------------------------------------------------------------------

RocketMove::ObjectType RocketMove::GetRocketType(int32_t typeIndex) const {
  // The upper bound is inclusive, and an index outside the range flies as a plain Rocket.
  if (typeIndex < 0 || typeIndex > maxRocketType) return ObjectType::Rocket;
  return static_cast<ObjectType>(typeIndex);
}

void RocketMove::CommonSetup(bool isPlayerShootIP, bool followRocket, int32_t rocketType, float moveSpeedInput,
                             float timeAutoExplosion, float mutipleDamageIP) {
  isPlayerShoot = isPlayerShootIP;
  isFollowRocket = followRocket;
  type = GetRocketType(rocketType);
  moveSpeed = moveSpeedInput;
  // -1 means the caller has no wish of its own, and the projectile keeps the life it already has.
  if (timeAutoExplosion != -1) autoExplosionTime = timeAutoExplosion;
  mutipleDamage = mutipleDamageIP;
}

void RocketMove::SetupRocket(const Ref<Transform>& inputTarget, const Ref<BotNetwork>& botNetwork, bool isPlayerShootIP,
                             bool followRocket, int32_t rocketType, float moveSpeedInput, bool isOutRadiousDamageIP,
                             float timeAutoExplosion, float mutipleDamageIP) {
  // The form for a bot's shot: damage and radious are left alone, because Explosion takes the
  // blast from the bot when there is one.
  target = inputTarget;
  bot = botNetwork;
  CommonSetup(isPlayerShootIP, followRocket, rocketType, moveSpeedInput, timeAutoExplosion, mutipleDamageIP);
  isOutRadiousDamage = isOutRadiousDamageIP;
}

void RocketMove::SetupRocket(const Ref<Transform>& inputTarget, const Ref<BotNetwork>& botNetwork, float rotaSpeedInput,
                             bool isPlayerShootIP, bool followRocket, int32_t rocketType, float moveSpeedInput,
                             bool isOutRadiousDamageIP, float timeAutoExplosion, float mutipleDamageIP) {
  SetupRocket(inputTarget, botNetwork, isPlayerShootIP, followRocket, rocketType, moveSpeedInput, isOutRadiousDamageIP,
              timeAutoExplosion, mutipleDamageIP);
  // Zero or less keeps the projectile's own turning speed.
  if (rotaSpeedInput > 0) rotaSpeed = rotaSpeedInput;
}

void RocketMove::SetupRocket(const Ref<Transform>& inputTarget, int32_t damageIP, int32_t radiousIP,
                             bool isPlayerShootIP, int32_t ShootterID, bool followRocket, int32_t rocketType,
                             float moveSpeedInput, bool isOutRadiousDamageIP, float timeAutoExplosion,
                             float mutipleDamageIP) {
  target = inputTarget;
  // Must come before the flight time below, which reads type and moveSpeed. A target 60 away at
  // speed 30 gives an explosionTime of 2 s. The bot stays empty here, so Explosion uses the
  // damage, radius and shooter given in this call.
  CommonSetup(isPlayerShootIP, followRocket, rocketType, moveSpeedInput, timeAutoExplosion, mutipleDamageIP);
  damage = damageIP;
  radious = radiousIP;
  isOutRadiousDamage = isOutRadiousDamageIP;
  shooterID = ShootterID;
  // A fixed flight time over the distance from where the caller placed it.
  if (type == ObjectType::RocketCheckDis && target)
    explosionTime = (target->Position() - GetTransform()->Position()).Magnitude() / moveSpeed;
}

void RocketMove::SetupRocket(Vector3 inputDestination, const Ref<BotNetwork>& botNetwork, bool isPlayerShootIP,
                             bool followRocket, int32_t rocketType, float moveSpeedInput, bool isOutRadiousDamageIP,
                             float timeAutoExplosion, float mutipleDamageIP) {
  // A fixed point instead of a target: PitbullRocket and NormalPitbull are the kinds that steer by
  // it.
  pitbullRocketDes = inputDestination;
  bot = botNetwork;
  CommonSetup(isPlayerShootIP, followRocket, rocketType, moveSpeedInput, timeAutoExplosion, mutipleDamageIP);
  isOutRadiousDamage = isOutRadiousDamageIP;
}

void RocketMove::SetupRocket(Vector3 inputDestination, int32_t damageIP, int32_t radiousIP, bool isPlayerShootIP,
                             int32_t ShootterID, bool followRocket, int32_t rocketType, float moveSpeedInput,
                             float rotaSpd, float timeAutoExplosion, float mutipleDamageIP) {
  pitbullRocketDes = inputDestination;
  CommonSetup(isPlayerShootIP, followRocket, rocketType, moveSpeedInput, timeAutoExplosion, mutipleDamageIP);
  damage = damageIP;
  radious = radiousIP;
  shooterID = ShootterID;
  // Taken as it is, zero included, unlike the overload that ignores a turning speed that is not
  // positive.
  rotaSpeed = rotaSpd;
}

// ---- life cycle ---------------------------------------------------------------------------------

void RocketMove::OnEnable() {
  if (rocketBody) {
    rocketBody->SetActive(true);
    rocketBodyTran = rocketBody->GetTransform();
  }
  tempAddRotaSpeed = explosionTime = countTime = 0;
  // A reused copy must not burst in its last shooter's name. A set-up that passes a bot therefore
  // has to run after this.
  bot = {};
  StartCoroutine(ChooseFlightAtEndOfFrame());
  if (myBotNet) StartCoroutine(ListenToOwnHub());
}

void RocketMove::OnDisable() {
  // The hub must not keep calling a projectile that is out of play; listening_ tells whether the
  // delayed subscription ever took place.
  if (listening_ && myBotNet) myBotNet->IsDead.RemoveListener(Bind<&RocketMove::OnDead>(this));
  listening_ = false;
  RocketMoveAction.Clear();
}

// A flight chosen after the component was disabled (its end-of-frame choice still runs) holds the
// rocket through its own chain: let go of it when the rocket goes.
void RocketMove::OnDestroy() { RocketMoveAction.Clear(); }

Routine RocketMove::ChooseFlightAtEndOfFrame() {
  // The caller's set-up in the frame the copy was taken is in effect by now.
  co_await WaitForEndOfFrame();
  ChooseFlight();
}

Routine RocketMove::ListenToOwnHub() {
  co_await WaitForSeconds(0.1f);
  // The projectile may have lost its hub during the wait, and the flag keeps OnDead from being
  // added twice.
  if (!myBotNet || listening_) co_return;
  myBotNet->IsDead.AddListener(Bind<&RocketMove::OnDead>(this));
  listening_ = true;
}

void RocketMove::Update() {
  // The clock moves before the step runs, so a flight's time limits already include this frame.
  countTime += Time::DeltaTime();
  if (!RocketMoveAction.Empty()) RocketMoveAction.Invoke();
}

void RocketMove::ChooseFlight() {
  RocketMoveAction.Clear();
  BattleStream& random = BattleRandom::Source();
  // The offsets shift where each wobble curve is read, so rockets launched together do not sway in
  // step. SnakeMoveTime is the wobble's strength and starts at full.
  auto snakeOffsets = [&] {
    SnakeMoveAddX = random.Range(0.0f, 3.0f);
    SnakeMoveAddY = random.Range(0.0f, 3.0f);
    SnakeMoveAddZ = random.Range(0.0f, 3.0f);
    SnakeMoveTime = 1;
  };
  const Ref<Transform>& self = GetTransform();
  switch (type) {
    case ObjectType::Rocket:
      RocketMoveAction.Add(Bind<&RocketMove::RocketFlight>(this));
      break;
    case ObjectType::Bomb:
      RocketMoveAction.Add(Bind<&RocketMove::BombFlight>(this));
      break;
    case ObjectType::BombNapalm:
    case ObjectType::RocketCheckDis:
      RocketMoveAction.Add(Bind<&RocketMove::NapalmFlight>(this));
      break;
    case ObjectType::MiniRocket:
      rotaSpeed = random.Range(rotaSpeed, maxotaSpeed);
      // A point up to 5 units from the target that Aim adds in, so the rockets of a salvo spread
      // out around it.
      AddPostarGet = ToVector(random.InsideUnitSphere()) * 5;
      RocketMoveAction.Add(Bind<&RocketMove::MiniRocketFlight>(this));
      break;
    case ObjectType::SnakeRoket:
      snakeOffsets();
      RocketMoveAction.Add(Bind<&RocketMove::SnakeRocketMove>(this));
      break;
    case ObjectType::DropRocket:
      snakeOffsets();
      dropdir = 0;
      lanchSpeed = 0;
      RocketMoveAction.Add(Bind<&RocketMove::DropStep>(this));
      break;
    case ObjectType::CurveRocket: {
      // A caller may supply the curve itself with three or more points; otherwise it is built
      // below from the target's present position. Explosion empties the list, so the next flight
      // does not inherit it.
      const bool given = listPos.size() > 2;
      if (!given && !target) break;  // nothing to curve toward: the projectile stays idle
      const Vector3 end = given ? listPos[2] : target->Position();
      // For 100 units at speed 50 the curve takes 100 * 3.14 * 0.5 / 50, about 3.14 s, where a
      // straight line would take 2 s.
      const float d = (end - self->Position()).Magnitude();
      // A half circle over the distance at the projectile's speed.
      totalTimeMove = d * kPi * 0.5f / moveSpeed;
      bezierTrans = BezierTrans();
      if (!given) {
        const Vector3 from = self->Position();
        const Vector3 to = target->Position();
        const Vector3 middle = TUtilities::GetPosBetween2Point(from, to, d * 0.5f, d * random.Range(0.1f, 0.15f), 0);
        const Vector3 last = TUtilities::GetPosAroundTarget(*target, static_cast<float>(random.Range(-30, 30)), 4, -1);
        listPos = {from, middle, last};
      }
      lastPos = kNoLastPos;
      RocketMoveAction.Add(Bind<&RocketMove::CurveFlight>(this));
      break;
    }
    case ObjectType::PitbullRocket:
      RocketMoveAction.Add(Bind<&RocketMove::DestinationFlight>(this));
      break;
    case ObjectType::NormalPitbull:
      snakeOffsets();
      // Steering starts after 40% of the straight flight time: 100 units at speed 50 take 2 s, so
      // the chase begins at 0.8 s.
      timeStartChase = 0.4f * (pitbullRocketDes - self->Position()).Magnitude() / moveSpeed;
      RocketMoveAction.Add(Bind<&RocketMove::SnakePitbullRocketType>(this));
      break;
  }
  if (BattleTrace::On())
    BattleTrace::Emit(BattleTrace::Line("flight")
                          .Int("kind", static_cast<int>(type))
                          .Point("at", self->Position())
                          .Bool("byPlayer", isPlayerShoot)
                          .Int("bot", bot ? bot->Id() : 0));
}

// ---- shared steps -------------------------------------------------------------------------------

Vector3 RocketMove::Aim() const { return target->Position() + AddPostarGet; }

// Returns false when the step must stop for this frame, either because the projectile has burst or
// because its target is gone. A following projectile, or one without an explosionTime, lives for
// autoExplosionTime; the others burst at explosionTime and never get steer. With chasesTarget set,
// steer is true only while there is a target, which lets the flights use it unchecked under steer.
bool RocketMove::Checks(bool chasesTarget, bool& steer) {
  steer = false;
  if (isFollowRocket || explosionTime == 0) {
    // Explosion fails without a blast object, and the projectile then flies on past its time.
    if (countTime >= autoExplosionTime && Explosion()) return false;
    // A chasing projectile whose target is gone hangs in the air until its life ends.
    if (chasesTarget && !target) return false;
    // The flights look for hits only under steer, so until timeStartChase has passed nothing but
    // the time limit can set the projectile off.
    steer = countTime > timeStartChase;
  } else if (explosionTime <= countTime && Explosion()) {
    return false;
  }
  return true;
}

void RocketMove::Steer(Vector3 aim) {
  // The extra grows only while steering: a value of 30 adds 60 after 2 s, so a rocket that has not
  // yet hit turns ever more tightly. OnEnable sets it back to zero.
  if (increaseRotaSpeedByTime) tempAddRotaSpeed += Time::DeltaTime() * increaseRotaSpeedValue;
  TUtilities::RotaToTarget(GetTransform(), aim, rotaSpeed + tempAddRotaSpeed);
}

bool RocketMove::HitCapsule(float a, float b, float r) const {
  const Ref<Transform>& self = GetTransform();
  const Vector3 p = self->Position();
  const Vector3 f = self->Forward();
  return Physics::CheckCapsule(p + f * a, p + f * b, r, hitLayer);
}

void RocketMove::MoveOwnForward() {
  const Ref<Transform>& self = GetTransform();
  self->SetPosition(self->Position() + self->Forward() * moveSpeed * Time::DeltaTime());
}

void RocketMove::MoveBodyForward() {
  const Ref<Transform>& self = GetTransform();
  // Following the body's nose rather than the root's lets the wobble bend the path itself and not
  // just the model.
  const Vector3 forward = rocketBodyTran ? rocketBodyTran->Forward() : self->Forward();
  self->SetPosition(self->Position() + forward * moveSpeed * Time::DeltaTime());
}

void RocketMove::Wobble() {
  // Two curves are needed; the first serves both x and z, read at different offsets. The angles
  // are local to the body, so the root keeps the heading that Steer gives it. At strength 0.5 a
  // curve value of 8 turns the body by 4.
  if (!rocketBodyTran || snakeMoveRocket.size() < 2) return;
  const AnimationCurve& a = snakeMoveRocket[0];
  const AnimationCurve& b = snakeMoveRocket[1];
  rocketBodyTran->SetLocalEulerAngles(Vector3{a.Evaluate(SnakeMoveAddX + countTime),
                                              b.Evaluate(SnakeMoveAddY + countTime),
                                              a.Evaluate(SnakeMoveAddZ + countTime)} *
                                      SnakeMoveTime);
}

// ---- flights ------------------------------------------------------------------------------------

void RocketMove::RocketFlight() {
  bool steer = false;
  if (!Checks(true, steer)) return;
  if (steer) {
    // A target that has been switched off is no longer chased, and the rocket keeps its last
    // heading.
    if (isFollowRocket && target->GetGameObject()->ActiveInHierarchy()) Steer(Aim());
    if (HitCapsule(-0.8f, 1.2f, 0.3f) && Explosion()) return;
  }
  MoveOwnForward();
}

void RocketMove::BombFlight() {
  bool steer = false;
  if (!Checks(true, steer)) return;
  // The capsule lies mostly behind the bomb, from 0.5 ahead to 2.5 back.
  if (steer && HitCapsule(0.5f, -2.5f, 0.3f) && Explosion()) return;
  // A bomb turns toward its target from the start, following or not.
  TUtilities::RotaToTarget(GetTransform(), Aim(), rotaSpeed);
  MoveOwnForward();
}

void RocketMove::NapalmFlight() {
  bool steer = false;
  if (!Checks(true, steer)) return;
  if (steer) {
    // Turns whether or not following is set. The burst goes by height, not contact: over a target
    // at y = 2 it comes at 2.5 or below. A RocketCheckDis with a fixed time and no following skips
    // this block and flies straight until Checks bursts it.
    Steer(Aim());
    if (GetTransform()->Position().y <= target->Position().y + 0.5f && Explosion()) return;
  }
  MoveOwnForward();
}

void RocketMove::MiniRocketFlight() {
  bool steer = false;
  if (!Checks(true, steer)) return;
  if (steer) {
    const Vector3 aim = Aim();
    if (isFollowRocket) Steer(aim);
    // Within 5 units of the aim point, which itself may be 5 off the target, so the burst can come
    // up to 10 units from the target.
    if ((GetTransform()->Position() - aim).SqrMagnitude() <= 25) {
      // Copied first, because Explosion gives the rocket back and its fields can no longer be
      // relied on afterwards.
      const Ref<Transform> chased = target;
      const Ref<GameObject> blast = explosionObj;
      const bool byPlayer = isPlayerShoot;
      // The burst is the rocket's shooter's, whose it stays once the rocket is back in its pool.
      const int32_t by = byPlayer ? InfoExtensions::GetLocalPlayerID() : bot ? TUtilities::ShooterId(bot) : shooterID;
      if (Explosion()) {
        // The burst shows on the chased object itself.
        if (chased && chased->GetGameObject()->ActiveInHierarchy()) {
          GetGameObject()->SetActive(false);
          // Damage and radius are 0 here, since the burst made by Explosion has already carried
          // them.
          TUtilities::SpawmExplosion(blast, 0, 0, chased->Position(), byPlayer, by, false, 50, 20, 1);
        }
        return;
      }
    }
  }
  MoveOwnForward();
}

void RocketMove::SnakeRocketMove() {
  bool steer = false;
  if (!Checks(true, steer)) return;
  if (steer) {
    if (HitCapsule(startPosCheckColliOffset, endPosCheckColliOffset, radiusCheckColli) && Explosion()) return;
    const Vector3 aim = Aim();
    if (isFollowRocket) Steer(aim);
    // Bursts within 3 units of the aim even without touching anything.
    if ((GetTransform()->Position() - aim).SqrMagnitude() <= 9 && Explosion()) return;
    // SnakeMoveTime is the strength and snakeMoveTime the seconds it takes to fade from 1 to 0.
    // With 2 s and a frame of 0.02 s it loses 0.01 a frame, so the path straightens out as the
    // rocket flies.
    if (SnakeMoveTime > 0)
      SnakeMoveTime -= Time::DeltaTime() / snakeMoveTime;
    else
      SnakeMoveTime = 0;
    Wobble();
  }
  MoveBodyForward();
}

void RocketMove::DropStep() {
  const float dt = Time::DeltaTime();
  // Grows by 2 a second, so the fall along the rocket's own down axis speeds up for about half a
  // second before the launch takes over. Neither this step nor LaunchStep calls Checks, so the
  // rocket cannot burst by time or contact during them.
  dropdir += 2 * dt;
  const Ref<Transform>& self = GetTransform();
  self->SetPosition(self->Position() + self->Rotation() * Vector3{0, -dropdir * dropSpeed * dt, 0});
  if (dropdir <= 1) return;
  lanchSpeed = 0;
  RocketMoveAction.Remove(Bind<&RocketMove::DropStep>(this));
  RocketMoveAction.Add(Bind<&RocketMove::LaunchStep>(this));
}

void RocketMove::LaunchStep() {
  const float dt = Time::DeltaTime();
  // Thrust climbs from 0 to full in one second while the fall fades out over that same second.
  lanchSpeed += dt;
  dropdir = dropdir > 0 ? dropdir - dt : 0;
  const Ref<Transform>& self = GetTransform();
  self->SetPosition(self->Position() +
                    self->Rotation() * Vector3{0, -dropdir * dropSpeed * dt, lanchSpeed * moveSpeed * dt});
  if (lanchSpeed < 1) return;
  // The rocket homes from here on, whatever the set-up said. countTime has been running since
  // activation, so the drop and the launch, about 1.5 s, count toward timeStartChase and
  // autoExplosionTime.
  isFollowRocket = true;
  RocketMoveAction.Remove(Bind<&RocketMove::LaunchStep>(this));
  RocketMoveAction.Add(Bind<&RocketMove::RocketFlight>(this));
}

void RocketMove::CurveFlight() {
  if (listPos.empty()) return;
  bool steer = false;
  if (!Checks(true, steer)) return;
  if (steer && HitCapsule(-0.8f, 1.2f, 0.3f) && Explosion()) return;
  const Ref<Transform>& self = GetTransform();
  // The place comes from the clock alone, so moveSpeed matters only through totalTimeMove.
  const Vector3 position = BezierTrans::GetBezierPointFirstLast(countTime / totalTimeMove, listPos);
  self->SetPosition(position);
  // The heading is the step just made; without a step there is no direction to look along.
  if (lastPos != kNoLastPos && position != lastPos)
    self->SetRotation(Quaternion::LookRotation(position - lastPos, self->Up()));
  lastPos = position;
}

void RocketMove::DestinationFlight() {
  bool steer = false;
  // No target is needed, so a missing one does not hold the projectile in the air.
  if (!Checks(false, steer)) return;
  if (steer) {
    if (isFollowRocket) Steer(pitbullRocketDes);
    if (HitCapsule(-0.8f, 1.2f, 0.3f) && Explosion()) return;
  }
  MoveBodyForward();
}

void RocketMove::SnakePitbullRocketType() {
  bool steer = false;
  if (!Checks(false, steer)) return;
  if (steer) {
    if (isFollowRocket) Steer(pitbullRocketDes);
    // Close enough is 3 units from the point.
    if ((GetTransform()->Position() - pitbullRocketDes).SqrMagnitude() <= 9 && Explosion()) return;
    if (SnakeMoveTime > timeStartChase) {
      SnakeMoveTime -= Time::DeltaTime() / snakeMoveTime;
      Wobble();
    } else {
      SnakeMoveTime = 0;  // the body keeps its last wobble
    }
  }
  MoveBodyForward();
}

// ---- the end ------------------------------------------------------------------------------------

bool RocketMove::Explosion() {
  // False tells the calling flight that nothing happened and it should carry on.
  if (!explosionObj) return false;
  const Vector3 at = GetTransform()->Position();
  // A bot's shot takes its blast from the bot and scales it by mutipleDamage; any other uses the
  // values stored at set-up.
  if (bot) {
    const int32_t house = bot->Profile ? bot->Profile->CurrentHouseID : 0;
    TUtilities::SpawmExplosion(explosionObj, bot, at, 0, isOutRadiousDamage, isPlayerShoot, house, 0, mutipleDamage);
  } else {
    TUtilities::SpawmExplosion(explosionObj, damage, static_cast<float>(radious), at, isPlayerShoot, shooterID, false,
                               50, 20, mutipleDamage);
  }
  PushToPool();
  listPos.clear();
  // With the clock at zero, a time limit already reached cannot fire again.
  countTime = 0;
  return true;
}

void RocketMove::PushToPool() {
  // Emptied before the hub is killed: if that death calls OnDead, the empty chain keeps it from
  // bursting a second time.
  RocketMoveAction.Clear();
  if (!myBotNet) {
    Ref<GameObject> self = GetGameObject();
    if (Ref<ObjectPool> pool = ObjectPool::Instance(); pool && self) pool->PushToPool(self);
    return;
  }
  // A projectile the player can shoot down dies through its own hub.
  if (!myBotNet->Dead) {
    myBotNet->Health = 10;
    myBotNet->BotTakeDamage(true, 1, 100, false);
  }
}

void RocketMove::OnDead(bool dead) {
  if (!dead) return;
  // A chain that still holds a step means the projectile was shot down in flight and has yet to
  // burst. The body is hidden either way, and OnEnable shows it again.
  if (!RocketMoveAction.Empty()) Explosion();
  if (rocketBody) rocketBody->SetActive(false);
}
