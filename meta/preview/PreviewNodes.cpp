/*
 * Drives the animator poses of preview models and finds their nodes and mounts. Awake prepares the
 * animator and hashes that ShowAmmoAnim and the queued PlayAmmo rely on, with m_Show carrying the
 * state between them. C_TPSAccessoryPath and SupporterFMLevel both remember a bazooka pose in a
 * flag, so that OnEnable can trigger it again.
 */
#include "meta/preview/PreviewNodes.h"

#include <algorithm>

#include "framework/TimeManager.h"

// ---- C_TPSAccessoryPath

void C_TPSAccessoryPath::Awake() {
  if (!m_Animator) m_Animator = GetComponentInChildren<Animator>(true);
  OpenHash = Animator::StringToHash("Open");
  PlayHash = Animator::StringToHash("Play");
}

void C_TPSAccessoryPath::OnEnable() {
  if (!isBzkPose) return;
  for (const Ref<Animator>& a : infantryAtor)
    if (a) a->SetTrigger("bzkPose");
}

void C_TPSAccessoryPath::ShowAmmoAnim(const Ref<Transform>& temp) {
  if (!m_Animator) return;
  bool open = temp && Rocket && temp.Get() == Rocket.Get();
  // m_Show starts false, so a move between two nodes other than Rocket queues nothing; a null node
  // counts as one of those.
  if (open == m_Show) return;
  m_Show = open;
  TimeManager::ExecuteOnMainThread(
      VelmorFW::EventDriven::Bind<&C_TPSAccessoryPath::PlayAmmo>(GetComponent<C_TPSAccessoryPath>()));
}

void C_TPSAccessoryPath::PlayAmmo() {
  // This runs later than the request, so it checks for destruction again and reads m_Show only
  // now: two quick changes both play the last state.
  if (IsDestroyed() || !m_Animator) return;
  m_Animator->SetTrigger(PlayHash);
  m_Animator->SetBool(OpenHash, m_Show);
}

std::vector<Ref<Transform>> C_TPSAccessoryPath::GetListNodeAccessory() const {
  // An unset anchor stays in the list as null, so each slot keeps its index.
  return {_suppessor, _magazine, _flashLight, _specialAccessories, _charm};
}

Ref<Transform> C_TPSAccessoryPath::GetAccessoryNode(AccessoryTabType type) const {
  switch (type) {
    case AccessoryTabType::Suppessor:
      return suppessor;
    case AccessoryTabType::FlashLight:
      return flashLight;
    case AccessoryTabType::Magazine:
      return magazine;
    case AccessoryTabType::Charm:
      return charm;
    case AccessoryTabType::SpecialAccessories:
      return specialAccessories;
    default:
      return nullptr;
  }
}

void C_TPSAccessoryPath::ChangeAtor(int32_t currentLevel) {
  if (infantryAtor.empty() || currentLevel <= 3) return;
  isBzkPose = true;
  for (const Ref<Animator>& a : infantryAtor)
    if (a) a->SetTrigger("bzkPose");
}

// ---- WeaponPosition

Ref<Transform> WeaponPosition::Named(const std::string& name) const {
  if (!positions) return nullptr;
  // Null entries are skipped and the first exact match wins; weapon id 12 looks for "Weapon12".
  for (const Ref<Transform>& p : *positions)
    if (p && p->Name() == name) return p;
  return nullptr;
}

Ref<Transform> WeaponPosition::GetWeaponTransform(int32_t weaponId) const {
  return Named("Weapon" + std::to_string(weaponId));
}

Ref<Transform> WeaponPosition::GetWeaponTransformByTurret(int32_t turretId) const {
  return Named("Turret" + std::to_string(turretId));
}

// ---- SupporterFMLevel

void SupporterFMLevel::SetBzkPose() {
  // Without animators the flag stays false, so a later OnEnable does nothing.
  if (animators.empty()) return;
  setBzkPose = true;
  bzkPose = Animator::StringToHash("bzkPose");
  for (const Ref<Animator>& a : animators)
    if (a) a->SetTrigger(bzkPose);
}

void SupporterFMLevel::SetHelicopterLevel(bool isRocket) {
  // Both entries are needed, index 0 for the plain form and index 1 for the rockets; with fewer,
  // nothing is switched.
  if (missles.size() < 2) return;
  if (missles[0]) missles[0]->SetActive(!isRocket);
  if (missles[1]) missles[1]->SetActive(isRocket);
}

void SupporterFMLevel::OnEnable() {
  if (setBzkPose) SetBzkPose();
}
