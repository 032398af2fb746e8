/*
 * Drives another player's avatar from messages and from its own movement. The registered handlers
 * set animator flags or call ShowRemote, UpdateAnimation derives aim and walking from the
 * transform each frame, and changes of visibility pass through OnShow. The time of the last hit is
 * shared: it picks the hit reaction, ends it, and delays the first timed show. The muzzle flash at
 * the end works on its own.
 */
#include "battle/flow/RemotePlayerModel.h"

#include <algorithm>
#include <cmath>

#include "battle/flow/BattleRandom.h"
#include "battle/flow/BulletCamera.h"
#include "config/helper/ConfigDataHelper.h"

using VelmorFW::EventDriven::Bind;

namespace {
template <class T>
bool Stale(const std::vector<Ref<T>>& items) {
  return std::any_of(items.begin(), items.end(), [](const Ref<T>& c) { return !c; });
}
bool Listed(const List<int32_t>& ids, int id) { return ids && std::find(ids->begin(), ids->end(), id) != ids->end(); }
}  // namespace

void RemotePlayerAnimator::Awake() {
  lastPosition = GetTransform()->Position();
  // Set before the early returns below, so the hit and first-show timers count from creation even
  // without an animator.
  timeTakeDamage = Time::TimeSinceStart();
  if (!animator) animator = GetComponent<::Animator>();
  if (!animator) return;
  std::shared_ptr<RuntimeAnimatorController> own = animator->RuntimeController();
  std::shared_ptr<AnimatorController> base = std::dynamic_pointer_cast<AnimatorController>(own);
  // A controller that is already an override is unwrapped to its base, since the new override is
  // built on a plain AnimatorController.
  if (!base)
    if (auto over = std::dynamic_pointer_cast<AnimatorOverrideController>(own)) base = over->Base();
  if (!base) return;
  primaryController = std::make_shared<AnimatorOverrideController>(base);
  animator->SetRuntimeController(primaryController);
}

void RemotePlayerAnimator::OnEnable() {
  SocketO_TakeDamage.Register(Bind<&RemotePlayerAnimator::TakeDamage>(this));
  SocketO_Dead.Register(Bind<&RemotePlayerAnimator::OnPlayerDead>(this));
  SocketO_DBNO.Register(Bind<&RemotePlayerAnimator::OnPlayerDBNO>(this));
  SocketO_CrouchToggle.Register(Bind<&RemotePlayerAnimator::CrouchToggle>(this));
  SocketO_ChangeController.Register(Bind<&RemotePlayerAnimator::ChangeController>(this));
  SocketO_InitWeaponSuccess.Register(Bind<&RemotePlayerAnimator::OnInitWeaponSuccess>(this));
  SocketO_RemoteFire.Register(Bind<&RemotePlayerAnimator::OnRemoteFire>(this));
}

void RemotePlayerAnimator::OnDisable() {
  SocketO_TakeDamage.UnRegister();
  SocketO_Dead.UnRegister();
  SocketO_DBNO.UnRegister();
  SocketO_CrouchToggle.UnRegister();
  SocketO_ChangeController.UnRegister();
  SocketO_InitWeaponSuccess.UnRegister();
  SocketO_RemoteFire.UnRegister();
}

const std::vector<Ref<Renderer>>& RemotePlayerAnimator::AllRenderers() {
  if (allRenderers.empty()) allRenderers = GetComponentsInChildren<Renderer>(true);
  return allRenderers;
}
const std::vector<Ref<Collider>>& RemotePlayerAnimator::AllColliders() {
  if (allColliders.empty()) allColliders = GetComponentsInChildren<Collider>(true);
  return allColliders;
}
// An avatar without flares keeps an empty list, so the search runs again at each call.
const std::vector<Ref<LensFlare>>& RemotePlayerAnimator::Lens() {
  if (lens.empty()) lens = GetComponentsInChildren<LensFlare>(true);
  return lens;
}

void RemotePlayerAnimator::TakeDamage() {
  const float now = Time::TimeSinceStart();
  // Hits at 10.0, 10.3 and 10.9 s set IsHit1, IsHit2 and IsHit1 again, because each gap is
  // measured from the hit just before.
  if (animator) animator->SetBool(now - timeTakeDamage > kSecondHitWithin ? IsHit1 : IsHit2, true);
  timeTakeDamage = now;
}

void RemotePlayerAnimator::OnPlayerDead(bool dead) {
  isDead = dead;
  // A new death state replaces the sequence still running.
  if (death_) StopCoroutine(death_);
  death_ = StartCoroutine(PlayDead(dead));
}

// Waits frame by frame until the bullet camera is off, then sets the flag. A death stays visible
// for 5 s before the parts are hidden; a revival shows them without that wait.
Routine RemotePlayerAnimator::PlayDead(bool dead) {
  while (BulletCameraOn()) co_await WaitForNextFrame();
  if (animator) animator->SetBool(IsDead, dead);
  if (dead) co_await WaitForSeconds(kVanishAfterDeath);
  OnShow(!dead);
}

void RemotePlayerAnimator::OnPlayerDBNO(bool down) {
  // Going down after death is ignored, but the message that ends the down state still passes and
  // clears the flag.
  if (down && isDead) return;
  if (animator) animator->SetBool(IsDBNO, down);
}

void RemotePlayerAnimator::CrouchToggle(bool crouching) {
  if (animator) animator->SetBool(IsCrouching, crouching);
  ShowRemote();
}

// The first list holding newId gives the class, as its index plus one. The result is true only if
// currentId is not in that same list, so two secondaries give Secondary and false. An unlisted
// newId gives None and false.
bool RemotePlayerAnimator::IsChangeController(int currentId, int newId, WeaponClass& controllerType) {
  const List<int32_t> lists[] = {ConfigDataHelper::GetPrimaries(), ConfigDataHelper::GetSecondaries(),
                                 ConfigDataHelper::GetTertiaries()};
  for (int i = 0; i < 3; ++i) {
    if (!Listed(lists[i], newId)) continue;
    controllerType = static_cast<WeaponClass>(i + 1);
    return !Listed(lists[i], currentId);
  }
  controllerType = WeaponClass::None;
  return false;
}

void RemotePlayerAnimator::ChangeController(int currentId, int newId) {
  WeaponClass kind = WeaponClass::None;
  if (!IsChangeController(currentId, newId, kind) || !animator) return;
  if (kind == WeaponClass::Primary) {
    if (primaryController) animator->SetRuntimeController(primaryController);
  } else if (tertiaryController) {
    // Secondary weapons come here too, so two controllers serve the three classes.
    animator->SetRuntimeController(tertiaryController);
  }
}

void RemotePlayerAnimator::OnInitWeaponSuccess() {
  if (uiRemotePlayerInfo) uiRemotePlayerInfo->SetActive(false);
}

void RemotePlayerAnimator::ShowRemote() {
  if (uiRemotePlayerInfo) uiRemotePlayerInfo->SetActive(true);
  OnShow(true);
}

void RemotePlayerAnimator::OnShow(bool show) {
  // IsShow starts false, so a first call to hide returns without touching the parts.
  if (IsShow == show) return;
  IsShow = show;
  const auto& renderers = AllRenderers();
  const auto& colliders = AllColliders();
  const auto& flares = Lens();
  // All three lists are checked before any part is switched, so a destroyed part is not
  // dereferenced halfway through. Clearing them makes the next lookup search the children again.
  if (Stale(renderers) || Stale(colliders) || Stale(flares)) {
    Debug::LogError("RemotePlayerAnimator OnShow: a part of " + GetGameObject()->Name() + " is gone");
    allRenderers.clear();
    allColliders.clear();
    lens.clear();
    return;
  }
  for (const Ref<Renderer>& r : renderers) r->SetEnabled(show);
  for (const Ref<Collider>& c : colliders) c->SetEnabled(show);
  for (const Ref<LensFlare>& f : flares) f->SetEnabled(show);
}

void RemotePlayerAnimator::UpdateAnimation() {
  Ref<Transform> t = GetTransform();
  const Vector3 now = t->Position();
  const Vector3 moved = now - lastPosition;
  if (animator) {
    float aim = SocketI_AimVertical.Call();
    // Turns a wrapped angle into a signed one: 350 becomes -10, while 70 and below pass unchanged.
    animator->SetFloat(VerAimAngle, aim > kAimWrapAbove ? aim - 360 : aim);
    // The squared length is compared, so the avatar counts as moving once it travels more than
    // 0.01 units in a frame.
    animator->SetBool(IsMoving, moved.SqrMagnitude() > 0.0001f);
    const Vector3 forward = t->Forward();
    float angle = moved == Vector3::Zero() ? 0 : Vector3::Angle(moved, forward);
    // Angle has no sign, so the side comes from the cross product: moving along +x while facing +z
    // gives (0, -1, 0), hence -90; moving along -x gives 90.
    if (Vector3::Dot(Vector3::Up(), Vector3::Cross(moved, forward)) < 0) angle = -angle;
    animator->SetFloat(WalkAngle, angle);
  }
  // Updated after the movement is measured and outside the animator check, so the next frame
  // compares against this position.
  lastPosition = now;
  const float since = Time::TimeSinceStart() - timeTakeDamage;
  if (since > kHitShownFor && animator) {
    animator->SetBool(IsHit1, false);
    animator->SetBool(IsHit2, false);
  }
  // isShow is a one-time latch for the timed show, separate from IsShow, the current visibility.
  // Each hit restarts the 5 s wait.
  if (!isShow && since > kFirstShowAfter) {
    isShow = true;
    ShowRemote();
  }
}

void RemoteMuzzleFlash::Awake() {
  if (!m_Transform) m_Transform = GetTransform();
}

void RemoteMuzzleFlash::ShootInternal() {
  GetGameObject()->SetActive(true);
  // Turned about its own axis from wherever the last shot left it, so the angles add up.
  m_Transform->Rotate(Vector3::Forward(), static_cast<float>(BattleRandom::Source().Range(0, 360)), Space::Self);
  StartCoroutine(ShowAndHideMuzzle());
}

Routine RemoteMuzzleFlash::ShowAndHideMuzzle() {
  co_await waitToHide;
  GetGameObject()->SetActive(false);
}
