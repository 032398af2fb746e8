/*
 * Runs one bullet-camera shot from the pool and back. BuildTemplate assembles the object with an
 * animator graph that all rounds share, and Init starts the Flight coroutine, which watches the
 * animated child bullet, moves the round to the hit point, triggers an ending and returns the
 * round. The clip's event comes back by name through CallOperation to show the muzzle flash. While
 * enabled, the round listens for the bullet camera's end and then leaves early.
 */
#include "battle/player/LocalBulletTrail.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "battle/player/CameraManager.h"
#include "config/gen/battle_tuning.h"
#include "config/helper/ConfigDataHelper.h"

using VelmorFW::EventDriven::Bind;

namespace {
// The flight gives up this short of the hit point and puts the round on it.
constexpr float kArrivalMargin = 5;
// The flight clip: the bullet goes this far ahead of the round in one second of real time.
constexpr float kFlightSeconds = 1;
constexpr float kFlightReach = 60;
constexpr float kEndingSeconds = 0.5f;
constexpr float kMuzzleFlashSeconds = 0.3f;

bool Listed(const List<int32_t>& ids, int botId) {
  return ids && std::find(ids->begin(), ids->end(), botId) != ids->end();
}

// The round's graph, shared by every round: a flight with the muzzle flash at its start, then one
// ending per kind of target on its trigger.
std::shared_ptr<AnimatorController> RoundController() {
  // Built on the first call and then reused; the triggers live in each Animator, so sharing the
  // graph does not mix up rounds.
  static const std::shared_ptr<AnimatorController> controller = [] {
    auto fly = std::make_shared<AnimationClip>("BulletFly", kFlightSeconds);
    AnimationCurve reach;
    reach.AddKey(0, 0);
    reach.AddKey(kFlightSeconds, kFlightReach);
    // The curve finds its object by name, so it must match the child that BuildTemplate creates.
    fly->SetCurve("BulletNormal", AnimatedProperty::LocalPositionZ, reach);
    fly->AddEvent(0, "ShowMuzzleFlash");
    auto c = std::make_shared<AnimatorController>("BulletCamRound");
    const struct {
      const char* state;
      const char* trigger;
    } endings[] = {{"Hit", "IsChange"}, {"HitVehicle", "IsChangeVehicle"}, {"HitHelicopter", "IsChangeHelicopter"}};
    // The state finished test looks at layer 0, which is this one.
    AnimatorControllerLayer& base = c->AddLayer("Base Layer");
    base.AddState("Fly", fly);
    for (const auto& e : endings) {
      // The trigger names must equal the strings hashed in the class's IsChange fields, or the
      // flight would never pass to an ending.
      c->AddTrigger(e.trigger);
      base.AddState(e.state, std::make_shared<AnimationClip>(e.state, kEndingSeconds));
      base.AddTransition("Fly", e.state).If(e.trigger);
    }
    return c;
  }();
  return controller;
}

}  // namespace

Ref<GameObject> LocalBulletTrail::BuildMuzzleFlash() {
  Ref<GameObject> flash = GameObject::Create("BulletCamMuzzleFlash");
  flash->AddComponent<ObjectPool_Effect>()->waitTime = kMuzzleFlashSeconds;
  return flash;
}

Ref<GameObject> LocalBulletTrail::BuildTemplate(const std::string& name, const Ref<GameObject>& muzzleFlash) {
  Ref<GameObject> root = GameObject::Create(name);
  auto round = root->AddComponent<LocalBulletTrail>();
  round->animator = root->AddComponent<Animator>(RoundController());
  round->animator->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
  round->BulletNormal = GameObject::Create("BulletNormal", root->GetTransform())->GetTransform();
  round->FireParticle = GameObject::Create("FireParticle", root->GetTransform());
  round->FireParticle->SetActive(false);
  round->MuzzleFlashPrefab = muzzleFlash;
  return root;
}

bool LocalBulletTrail::CallOperation(std::string_view name, const OperationArg& arg) {
  // Maps the clip event's name to the method; names not listed go on to the base class.
  static const OperationTable<LocalBulletTrail> table{{"ShowMuzzleFlash", &LocalBulletTrail::ShowMuzzleFlash}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}

void LocalBulletTrail::OnEnable() {
  if (Ref<CameraManager> camera = CameraManager::Instance()) {
    camera->SocketO_EnableBothCam.AddListener(Bind<&LocalBulletTrail::OnActionCameraEnable>(this));
    listening_ = true;
  }
}

void LocalBulletTrail::OnDisable() {
  Ref<CameraManager> camera = CameraManager::Instance();
  // The listener comes off before the camera is switched off, so a notice raised by that
  // switch-off cannot push back a round that is already leaving.
  if (listening_ && camera)
    camera->SocketO_EnableBothCam.RemoveListener(Bind<&LocalBulletTrail::OnActionCameraEnable>(this));
  listening_ = false;
  if (camera) camera->Enable(false);
}

void LocalBulletTrail::Init(Vector3 hit, bool silence, int botId, bool) {
  GetGameObject()->SetActive(true);
  if (FireParticle && !silence) FireParticle->SetActive(true);
  Point = hit;
  if (botId != -1) {
    try {
      Ref<Korvane::ConfigData::Models::PVEConfig> pve = ConfigDataHelper::GetPVEConfig();
      IsVehicle = pve && Listed(pve->Vehicles, botId);
      IsHelicopter = pve && Listed(pve->Helicopters, botId);
    } catch (const std::exception&) {
      // A configuration that cannot be read leaves the kind of target as it was.
    }
  }
  // The bullet starts at the round: its last flight may have left it far ahead.
  if (BulletNormal) BulletNormal->SetLocalPosition(Vector3::Zero());
  // A coroutine needs an active object, so a round under an inactive parent does not fly.
  if (GetGameObject()->ActiveInHierarchy()) StartCoroutine(Flight());
}

float LocalBulletTrail::BulletAhead() const {
  return BulletNormal ? Vector3::Distance(BulletNormal->Position(), GetTransform()->Position()) : 0.0f;
}

bool LocalBulletTrail::StateFinished() const {
  // With no graph to play, the answer is true, so neither loop in Flight can wait forever.
  if (!animator || !animator->RuntimeController() || animator->LayerCount() == 0) return true;
  return animator->GetCurrentAnimatorStateInfo(0).normalizedTime >= 1;
}

Routine LocalBulletTrail::Flight() {
  // The distance is taken once, before the round moves. For a hit 50 away the flight stops once
  // the bullet is more than 45 ahead; for one 100 away the bullet never gets past 60, so the
  // clip's end stops it; under 5 away the loop is skipped.
  const float d = Vector3::Distance(GetTransform()->Position(), Point);
  while (!StateFinished() && BulletAhead() <= d - kArrivalMargin) co_await WaitForNextFrame();
  GetTransform()->SetPosition(Point);
  // A vehicle takes precedence when a bot is listed as both.
  if (animator) animator->SetTrigger(IsVehicle ? IsChangeVehicle : IsHelicopter ? IsChangeHelicopter : IsChange);
  // The ending starts at the next animation step.
  do co_await WaitForNextFrame();
  while (!StateFinished());
  PushSelfBack();
}

void LocalBulletTrail::OnActionCameraEnable(bool isEnable) {
  // The pool test stops a round that has already gone back from being pushed a second time.
  if (!isEnable && !InPool()) PushSelfBack();
}

void LocalBulletTrail::ShowMuzzleFlash() {
  if (!MuzzleFlashPrefab) return;
  Ref<ObjectPool> pool = ObjectPool::Instance();
  if (!pool) return;
  if (Ref<GameObject> flash = pool->PopFromPool(MuzzleFlashPrefab))
    flash->GetTransform()->SetPositionAndRotation(GetTransform()->Position(), GetTransform()->Rotation());
}
