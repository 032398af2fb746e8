#include "battle/player/ScriptedGunner.h"

#include <algorithm>
#include <cmath>

#include "battle/flow/BotManager.h"
#include "battle/flow/BotNetwork.h"
#include "battle/flow/ViewMemo.h"
#include "battle/player/LocalPlayer.h"
#include "battle/player/PlayerRotate.h"
#include "battle/player/PlayerShooter.h"
#include "config/gen/battle_maps.h"
#include "engine/io/Input.h"
#include "engine/physics/Physics.h"

namespace {
constexpr const char* kFire = "Fire";

// A world direction in the frame the view's angle is counted in: the turned node's parent with
// the node's rotation at the start. At a gun position the view turns the turret's pivots, which
// stand turned toward the houses on the map, so world angles would be off by the turret's own.
Vector3 InViewFrame(const ViewRotateBase& view, Vector3 d) {
  Quaternion frame = view.originalRotation;
  if (view.myTransform)
    if (Ref<Transform> parent = view.myTransform->Parent()) frame = parent->Rotation() * frame;
  return Quaternion::Inverse(frame) * d;
}

// The yaw and the pitch that turn the view toward the world direction `d`, in degrees.
float YawTo(const ViewRotateBase& yaw, Vector3 d) {
  const Vector3 across = InViewFrame(yaw, d);
  return std::atan2(across.x, across.z) * Mathf::Rad2Deg;
}
float PitchTo(const ViewRotateBase& pitch, Vector3 d) {
  const Vector3 up = InViewFrame(pitch, d);
  return std::atan2(up.y, std::sqrt(up.x * up.x + up.z * up.z)) * Mathf::Rad2Deg;
}

// Whether the view can turn to `angle`: its limits clamp every angle it is given.
bool InReach(const ViewRotateBase& view, float angle) {
  return ViewRotateBase::ClampAngle(angle, view.minimum, view.maximum) == ViewRotateBase::ClampAngle(angle, -360, 360);
}
}  // namespace

void ScriptedGunner::Configure(uint64_t seed, float miss, bool heads) {
  random_.Seed(seed);
  missRate = miss;
  headShots = heads;
}

void ScriptedGunner::OnEnable() { Input::RegisterVirtualButton(kFire); }

void ScriptedGunner::OnDisable() {
  Input::SetVirtualButton(kFire, false);
  Input::UnregisterVirtualButton(kFire);
}

Ref<BotNetwork> ScriptedGunner::Nearest(const LocalPlayer& rig, Vector3 from) const {
  Ref<BotManager> bots = BotManager::Instance();
  if (!bots) return nullptr;
  // Called every frame over every bot: each is checked for being there once and then read through
  // a plain reference, and the best is copied out once at the end.
  const Ref<BotNetwork>* best = nullptr;
  float bestDistance = Mathf::Infinity;
  for (const Ref<BotNetwork>& bot : bots->Bots) {
    if (!bot) continue;
    const BotNetwork& b = *bot.Address();
    if (b.Dead || b.Health < 1 || !b.GetGameObject()->ActiveInHierarchy()) continue;
    if (!passedOver_.empty() && passedOver_.count(b.Id())) continue;
    const Vector3 to = AimPoint(b) - from;
    const float d = to.Magnitude();
    if (!(d < bestDistance)) continue;
    if (!InReach(*rig.PlayerRotate, YawTo(*rig.PlayerRotate, to)) ||
        !InReach(*rig.CameraRotate, PitchTo(*rig.CameraRotate, to)))
      continue;
    // Only a bot nearer than the best so far is asked whether it is a friend: both tests are plain
    // reads, so which one comes first changes nothing but how often the kind is read.
    const Korvane::ConfigData::Models::EnemyStats* kind = b.KindRecord();
    if (kind && kind->IsFriend) continue;
    bestDistance = d;
    best = &bot;
  }
  return best ? *best : Ref<BotNetwork>();
}

Vector3 ScriptedGunner::AimPoint(const BotNetwork& bot) const {
  if (headShots)
    if (Ref<Transform> head = bot.GetTransform()->Find("Head")) return head->Position();
  const Transform* legal = LiveOrNull(bot.legal);
  return legal ? legal->Position() : bot.GetTransform()->Position();
}

const Ref<LocalPlayer>& ScriptedGunner::Rig() {
  // The rig beside the gunner, looked up again only once the kept one is gone: components are only
  // ever added after the others, so a live kept one is still the first the object holds.
  if (!rig_) rig_ = GetGameObject()->GetComponent<LocalPlayer>();
  return rig_;
}

void ScriptedGunner::Update() {
  const Ref<LocalPlayer>& rig = Rig();
  if (!rig || !rig->PlayerShooter || !rig->PlayerShooter->cameraTransform || !rig->PlayerRotate || !rig->CameraRotate) {
    Input::SetVirtualButton(kFire, false);
    return;
  }
  Ref<Transform> eye = rig->PlayerShooter->cameraTransform;
  const Vector3 from = eye->Position();
  Ref<BotNetwork> bot = Nearest(*rig, from);
  if (bot != target_) {
    target_ = bot;
    aimedSince_ = Time::TimeSinceStart();
    firedAtTarget_ = false;
    // Each new aim is off on purpose with the miss rate's chance.
    const bool miss = missRate > 0 && random_.Value() < missRate;
    offYaw_ = miss ? (random_.Value() < 0.5f ? -missDegrees : missDegrees) : 0;
    offPitch_ = miss ? random_.Range(-missDegrees, missDegrees) : 0;
  }
  if (!bot) {
    error_ = 180;
    Input::SetVirtualButton(kFire, false);
    return;
  }
  const Vector3 d = AimPoint(*bot) - from;
  const float yaw = YawTo(*rig->PlayerRotate, d) + offYaw_;
  const float pitch = PitchTo(*rig->CameraRotate, d) + offPitch_;
  rig->PlayerRotate->SocketO_RotationXOffset.Call(yaw);
  rig->CameraRotate->SocketO_RotationYOffset.Call(pitch);
  error_ = Vector3::Angle(eye->Forward(), d);
  const bool fire = error_ < FireTolerance(bot, d.Magnitude());
  Input::SetVirtualButton(kFire, fire);
  firedAtTarget_ = firedAtTarget_ || fire;
  if (!firedAtTarget_ && Time::TimeSinceStart() - aimedSince_ > kGiveUpSeconds) {
    passedOver_.insert(bot->Id());
    target_ = nullptr;
  }
}

float ScriptedGunner::FireTolerance(const Ref<BotNetwork>& bot, float distance) const {
  if (!headShots || !(distance > 0)) return kFireError;
  Ref<Transform> head = bot->GetTransform()->Find("Head");
  Ref<SphereCollider> sphere = head ? head->GetGameObject()->GetComponent<SphereCollider>() : Ref<SphereCollider>();
  if (!sphere) return kFireError;
  const float radius = sphere->Radius() * head->LossyScale().x;
  return std::min(kFireError, std::atan(radius / distance) * Mathf::Rad2Deg);
}
