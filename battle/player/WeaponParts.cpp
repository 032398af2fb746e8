/*
 * Fits and shows the pieces of a weapon model at run time. Scopes are copied from bundle templates
 * under the component's own node, at once or when a download ends, while the connector comes from
 * the object pool shortly after the model is enabled. Delayed calls and animation events name
 * their methods by string, and the CallOperation tables turn those names into calls, with the base
 * class as the fallback. Part levels are ready-made nodes that EnablePart and View switch between.
 */
#include "battle/player/WeaponParts.h"

#include <algorithm>

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleTrace.h"
#include "battle/pool/ObjectPool.h"
#include "engine/render/Camera.h"
#include "framework/Delegate.h"
#include "services/download/AssetsManager.h"

using VelmorFW::EventDriven::Bind;

std::string ScopeTemplateName(int scopeId, bool gold) { return (gold ? "GScope" : "Scope") + std::to_string(scopeId); }

namespace {
// A scope copy under `parent` at its origin, unturned.
void FitScope(const Ref<GameObject>& source, const Ref<Transform>& parent) {
  // A template that could not be had leaves the node without a scope.
  if (!source) return;
  Ref<GameObject> copy = EngineObject::Instantiate(source, parent, false);
  copy->GetTransform()->SetLocalPosition(Vector3::Zero());
  copy->GetTransform()->SetLocalRotation(Quaternion::Identity());
}

// Nothing to fit: a given scope node, one already fitted, or no scope.
bool NothingToFit(const Ref<Transform>& scopeTransform, const Ref<Transform>& self, int scopeId) {
  // Whatever child the node has counts as a fitted scope.
  return scopeTransform || self->ChildCount() > 0 || scopeId == 0;
}
}  // namespace

// ---- WeaponScope

void WeaponScope::Awake() {
  if (!CameraAlign) CameraAlign = GetTransform()->Find("Camera");
}

void WeaponScope::OnEnable() {
  // This runs at every enable, and the child count keeps a second showing from adding a second
  // scope.
  if (NothingToFit(scopeTransform, GetTransform(), ScopeId)) return;
  FitScope(AssetsManager::LoadBundleFPPrefabScope(ScopeTemplateName(ScopeId, IsGoldScope)), GetTransform());
}

void WeaponScope::GetNormalTransform() {
  if (!normalTransform) return;
  // Negated because the result is the offset for the weapon, not the place of the node: a node at
  // (0.1, -0.2, 0.5) gives (-0.1, 0.2, -0.5).
  NormalPosition = normalTransform->LocalPosition() * -1.0f;
  // Without a camera on the node the field of view keeps the value it had.
  if (Ref<Camera> camera = normalTransform->GetComponent<Camera>()) NormalFOV = camera->FieldOfView();
  NormalRotation = normalTransform->LocalEulerAngles() * -1.0f;
}

void WeaponScope::GetAimTransform() {
  if (!aimTransform) return;
  AimPosition = aimTransform->LocalPosition() * -1.0f;
  // Unlike the hip view, the aim view ignores the turn of its node.
  AimRotation = Vector3::Zero();
  if (Ref<Camera> camera = aimTransform->GetComponent<Camera>()) AimFOV = camera->FieldOfView();
}

// ---- WeaponFMScope

void WeaponFMScope::Awake() {
  if (NothingToFit(scopeTransform, GetTransform(), ScopeId)) return;
  // With the package present the scope is fitted right here, and no listener is ever added.
  if (AssetsManager::HaveAsset(AssetBundleName::FMScope)) {
    InitScopeModel();
    return;
  }
  Ref<AssetsManager> assets = AssetsManager::Instance();
  if (!assets) return;
  // Listening starts before the download is asked for, so its end cannot be missed. ScopeId must
  // stay the same while listening_ is set, because the removal looks the listener up by that id.
  assets->AddScopeListener(ScopeId, Bind<&WeaponFMScope::DonwloadProgress>(this));
  listening_ = true;
  // A download is started only if the manager does not report one, so several waiting scopes can
  // share it.
  if (!assets->HaveFmScopeDownload()) assets->DownloadAssetBundleFmScope();
}

void WeaponFMScope::DonwloadProgress(float value) {
  if (value == 1 && !IsDestroyed()) InitScopeModel();
}

void WeaponFMScope::InitScopeModel() {
  Ref<AssetsManager> assets = AssetsManager::Instance();
  if (!assets) return;
  // The listener goes before the scope is fitted: this method does not check for an existing
  // child, so a second report of 1 would add a second copy.
  if (listening_) {
    assets->RemoveScopeListener(ScopeId, Bind<&WeaponFMScope::DonwloadProgress>(this));
    listening_ = false;
  }
  FitScope(assets->GetBundlePrefabFmScopeById(ScopeTemplateName(ScopeId, IsGoldScope)), GetTransform());
}

Ref<GameObject> WeaponFMScope::GetPrefabFpScopeById(int id) {
  Ref<AssetsManager> assets = AssetsManager::Instance();
  return assets ? assets->GetBundlePrefabFmScopeById(ScopeTemplateName(id, false)) : nullptr;
}

Ref<GameObject> WeaponFMScope::GetPrefabFpGoldScopeById(int id) {
  Ref<AssetsManager> assets = AssetsManager::Instance();
  return assets ? assets->GetBundlePrefabFmScopeById(ScopeTemplateName(id, true)) : nullptr;
}

void WeaponFMScope::OnDestroy() {
  // A component destroyed before the download ends must take its listener back, since the binding
  // points at this object.
  if (!listening_) return;
  if (Ref<AssetsManager> assets = AssetsManager::Instance())
    assets->RemoveScopeListener(ScopeId, Bind<&WeaponFMScope::DonwloadProgress>(this));
  listening_ = false;
}

// ---- WeaponConnectorController

bool WeaponConnectorController::CallOperation(std::string_view name, const OperationArg& arg) {
  // The name must match the string given to Invoke and CancelInvoke below. The table is built once
  // and shared by all instances.
  static const OperationTable<WeaponConnectorController> table{
      {"FitConnector", &WeaponConnectorController::FitConnector}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}

void WeaponConnectorController::OnEnable() {
  // A connector kept from an earlier showing stays hidden until it has been placed again.
  if (connectorObject) connectorObject->SetActive(false);
  Invoke("FitConnector", 0.1f);
}

void WeaponConnectorController::FitConnector() {
  // The connector is shown only on a node that already has a child. This is tested once per
  // enable, so a child added after the delay gets its connector at the next enable.
  if (IsDestroyed() || GetTransform()->ChildCount() < 1 || !isEnableConnector || !connectorSource) return;
  // The pooled copy is taken once and kept for later showings; OnDisable hides it and does not
  // give it back. The pool returns nothing for a source without a pooled component, and then no
  // connector is shown.
  if (!connectorObject) {
    if (Ref<ObjectPool> pool = ObjectPool::Instance()) connectorObject = pool->PopFromPool(connectorSource);
    if (connectorObject && connectorParrentTransform) {
      // The pool hands its objects out active, so the copy is hidden while it is moved;
      // SetTranformConnector shows it once it is in place.
      connectorObject->SetActive(false);
      connectorObject->GetTransform()->SetParent(connectorParrentTransform, true);
    }
  }
  if (connectorObject) SetTranformConnector(connectorObject->GetTransform());
}

void WeaponConnectorController::SetTranformConnector(const Ref<Transform>& connectorTransform) {
  if (!connectorTransform) return;
  // Position, angles and scale are local, so they are set after the parent.
  connectorTransform->SetLocalPosition(connectorPosition);
  connectorTransform->SetLocalEulerAngles(connectorRotation);
  connectorTransform->SetLocalScale(connectorScale);
  connectorTransform->GetGameObject()->SetActive(true);
}

void WeaponConnectorController::OnDisable() {
  // Without this a call still waiting would show the connector after the model was disabled.
  CancelInvoke("FitConnector");
  if (!connectorParrentTransform) return;
  // Hides every active child of the parent, not just the connector.
  for (int i = 0; i < connectorParrentTransform->ChildCount(); ++i) {
    Ref<GameObject> child = connectorParrentTransform->GetChild(i)->GetGameObject();
    if (child->ActiveSelf()) child->SetActive(false);
  }
}

// ---- GunAnimationEvent

void GunAnimationEvent::Start() {
  // The source may sit on a node above this one, so the parents are searched.
  if (!_source) _source = GetComponentInParent<AudioSource>(true);
}

void GunAnimationEvent::Play(std::string_view operation, const AudioClipRef& clip) {
  // A missing clip or source is skipped in silence and leaves no trace line either. The operation
  // name serves the trace only.
  if (!clip || !_source) return;
  _source->PlayOneShot(clip, 1);
  if (BattleTrace::On()) BattleTrace::Emit(BattleTrace::Line("sound").Text("op", operation).Text("clip", clip->Name()));
}

void GunAnimationEvent::PlayClipOthers(int index) {
  // The index comes from outside, so one beyond the list plays nothing.
  if (index >= 0 && index < static_cast<int>(Others.size())) Play("PlayClipOthers", Others[static_cast<size_t>(index)]);
}

bool GunAnimationEvent::CallOperation(std::string_view name, const OperationArg& arg) {
  // PlayClipOthers is the one entry that takes an index; the others are bound to a fixed clip
  // each.
  static const OperationTable<GunAnimationEvent> table{
      {"PlayClipFire", &GunAnimationEvent::PlayClipFire},     {"PlayClipDraw", &GunAnimationEvent::PlayClipDraw},
      {"PlayClipReload", &GunAnimationEvent::PlayClipReload}, {"PlayClipIn", &GunAnimationEvent::PlayClipIn},
      {"PlayClipOut", &GunAnimationEvent::PlayClipOut},       {"PlayClipPull", &GunAnimationEvent::PlayClipPull},
      {"PlayClipPush", &GunAnimationEvent::PlayClipPush},     {"PlayClipOthers", &GunAnimationEvent::PlayClipOthers}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}

// ---- WeaponAnimationEvent

void WeaponAnimationEvent::Start() {
  // Only this object is searched, not its parents as in GunAnimationEvent.
  if (!WeaponAudioSource) WeaponAudioSource = GetComponent<AudioSource>();
}

void WeaponAnimationEvent::AnimationAudioEvent(int audioIndex) {
  if (audioIndex < 0 || audioIndex >= static_cast<int>(AudioClips.size())) return;
  const AudioClipRef& clip = AudioClips[static_cast<size_t>(audioIndex)];
  if (!clip || !WeaponAudioSource) return;
  WeaponAudioSource->PlayOneShot(clip, 1);
  if (BattleTrace::On())
    BattleTrace::Emit(BattleTrace::Line("sound").Text("op", "AnimationAudioEvent").Text("clip", clip->Name()));
}

bool WeaponAnimationEvent::CallOperation(std::string_view name, const OperationArg& arg) {
  static const OperationTable<WeaponAnimationEvent> table{
      {"AnimationAudioEvent", &WeaponAnimationEvent::AnimationAudioEvent}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}

// ---- Hidepart

void Hidepart::OnEnable() {
  // The part starts hidden whatever isOnPart says, and the first check comes a tenth of a second
  // later.
  if (hidePart && hidePart->ActiveSelf()) hidePart->SetActive(false);
  InvokeRepeating("HideFoot", 0.1f, 0.1f);
}

void Hidepart::OnDisable() { CancelInvoke("HideFoot"); }

void Hidepart::HideFoot() {
  // Without a child the part is left as it is; the hiding itself is done in OnEnable.
  if (!hidePart || GetTransform()->ChildCount() < 1) return;
  // The state is compared first, so the repeated check calls SetActive only on a change.
  if (hidePart->ActiveSelf() != isOnPart) hidePart->SetActive(isOnPart);
}

bool Hidepart::CallOperation(std::string_view name, const OperationArg& arg) {
  static const OperationTable<Hidepart> table{{"HideFoot", &Hidepart::HideFoot}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}

// ---- RightHandTargetIK

void RightHandTargetIK::Awake() {
  if (!animator) animator = GetComponent<Animator>();
  if (!rightUpperArm) rightUpperArm = GetTransform()->Find("RightUpperArm");
  if (!rightHand) rightHand = GetTransform()->Find("RightHand");
}

void RightHandTargetIK::OnAnimatorIK(int) {
  // Asked for on each pass, so the hand follows when the gunners' target changes.
  Ref<Transform> target = TUtilities::TargetTrans();
  if (!RightHandToTarGet || !animator || !target || !rightUpperArm || !rightHand) return;
  animator->SetIKPositionWeight(AvatarIKGoal::RightHand, 1);
  animator->SetIKRotationWeight(AvatarIKGoal::RightHand, 1);
  const Vector3 shoulder = rightUpperArm->Position();
  // The goal lies on the line from shoulder to target, at most kReach from the shoulder: a target
  // 10 away gives a point 0.3 away, and one 0.2 away gives the target itself.
  animator->SetIKPosition(AvatarIKGoal::RightHand, Vector3::MoveTowards(shoulder, target->Position(), kReach));
  // The direction is taken from the hand, not the shoulder, and the right axis serves as the up
  // hint, which sets the roll of the hand.
  animator->SetIKRotation(AvatarIKGoal::RightHand,
                          Quaternion::LookRotation(target->Position() - rightHand->Position(), Vector3::Right()));
}

bool RightHandTargetIK::CallOperation(std::string_view name, const OperationArg& arg) {
  static const OperationTable<RightHandTargetIK> table{{"OnAnimatorIK", &RightHandTargetIK::OnAnimatorIK}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}

// ---- WeaponPart

WeaponParts::WeaponParts(const WeaponParts& other)
    : Component(other), AnimatorIndex(other.AnimatorIndex), LeftHandIK(other.LeftHandIK) {
  // Each holder is made anew so that two models do not share one, and an empty entry stays empty
  // so that positions in the list still match.
  for (const Ref<WeaponPart>& part : other.Parts) Parts.push_back(part ? New<WeaponPart>(*part) : Ref<WeaponPart>());
}

// Slots {2, 5} with 3 levels give Slot2_0 to Slot2_2 and Slot5_0 to Slot5_2, with the two _0 nodes
// active. Each call adds another component and "Parts" node, so it is meant for a root without
// them.
Ref<WeaponParts> WeaponParts::AddHolders(const Ref<GameObject>& root, const std::vector<int32_t>& slots, int levels) {
  Ref<WeaponParts> parts = root->AddComponent<WeaponParts>();
  Ref<GameObject> holder = GameObject::Create("Parts", root->GetTransform());
  holder->SetLayer(root->Layer());
  for (int32_t slot : slots) {
    auto part = New<WeaponPart>();
    part->Slot = slot;
    for (int level = 0; level < levels; ++level) {
      Ref<GameObject> node =
          GameObject::Create("Slot" + std::to_string(slot) + "_" + std::to_string(level), holder->GetTransform());
      node->SetLayer(root->Layer());
      node->SetActive(level == 0);
      part->Parts.push_back(node);
    }
    parts->Parts.push_back(part);
  }
  return parts;
}

void WeaponPart::DisableAll() {
  for (const Ref<GameObject>& node : Parts)
    if (node) node->SetActive(false);
}

void WeaponPart::EnablePart(int32_t level) {
  // With no nodes, size() - 1 below would wrap round to a huge index.
  if (Parts.empty()) return;
  DisableAll();
  // The level is raised to 0 before the cast, as a negative one would turn into a huge number.
  // With 3 nodes, level -1 gives index 0 and level 5 gives index 2.
  size_t i = std::min(static_cast<size_t>(std::max(level, 0)), Parts.size() - 1);
  if (Parts[i]) Parts[i]->SetActive(true);
  if (ViewAnimator && ViewAnimator->IsActiveAndEnabled()) ViewAnimator->SetBool("View", false);
}

Routine WeaponPart::View(int32_t level) {
  if (Parts.empty()) co_return;
  // A level past the end shows the last node at once, without the reveal: with 3 nodes, level 3
  // becomes EnablePart(2).
  if (static_cast<size_t>(level) >= Parts.size()) {
    EnablePart(static_cast<int32_t>(Parts.size()) - 1);
    co_return;
  }
  if (ViewAnimator) {
    ViewAnimator->SetEnabled(true);
    ViewAnimator->SetBool("View", true);
  }
  // The old node stays visible for this time, and the swap comes in the middle of the reveal. The
  // routine uses this holder again after each wait, so the holder must live until the routine
  // ends.
  co_await WaitForSeconds(0.75f);
  DisableAll();
  // The index was checked before the wait, so Parts must not shrink in the meantime.
  if (Parts[static_cast<size_t>(level)]) Parts[static_cast<size_t>(level)]->SetActive(true);
  float length = ViewAnimator ? ViewAnimator->GetCurrentAnimatorStateInfo(0).length : 0.0f;
  // The length is that of the state playing at the swap. A state of 2.5 seconds gives a wait of
  // 1.5, so "View" is switched off 2.25 seconds after the start.
  co_await WaitForSeconds(length - 1.0f);
  if (ViewAnimator) ViewAnimator->SetBool("View", false);
}
