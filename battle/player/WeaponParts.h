#pragma once
// Parts that sit on weapon and character models: the scope fitted to a first-person weapon and to
// its display model, the connector part, the weapon's sounds played by its animation clips, a part
// hidden until a child is fitted, the right hand turned toward the gunner's target, the mesh
// pairing of a display model with its first-person copy, and the part holders of a weapon model (a
// node per level of each part), which the battle's inventory and the menus both show. The clips
// call the sound operations by name (PlayClipFire, AnimationAudioEvent, ...), so those names are
// the interface with the clips.
// Main loop only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/Routine.h"
#include "engine/loop/Engine.h"

// The name of a scope's template: "Scope" + id, "GScope" + id for a gold scope.
std::string ScopeTemplateName(int scopeId, bool gold);

// The first-person scope: its model fitted under the weapon, and the weapon's hip and aim views,
// which the weapon takes at start and the inventory uses to place the model.
class WeaponScope : public Component {
 public:
  Ref<Transform> normalTransform, aimTransform, CameraAlign;
  float NormalFOV = 40;
  Vector3 NormalPosition, NormalRotation;
  float AimFOV = 10;
  Vector3 AimPosition, AimRotation;
  int ScopeId = 0;
  bool IsGoldScope = false;
  Ref<Transform> scopeTransform;

  // Capture the views from the two placement nodes (prepared on the template).
  void GetNormalTransform();
  void GetAimTransform();

 protected:
  void Awake() override;
  void OnEnable() override;
};

// The scope of a weapon's display model, fitted once its package is on the device.
class WeaponFMScope : public Component {
 public:
  int ScopeId = 0;
  bool IsGoldScope = false;
  Ref<Transform> scopeTransform;

  // The scope package's download listener: 1 is the end of the download.
  void DonwloadProgress(float value);
  void InitScopeModel();
  static Ref<GameObject> GetPrefabFpScopeById(int id);
  static Ref<GameObject> GetPrefabFpGoldScopeById(int id);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool listening_ = false;
};

// The weapon's connector part: one pooled copy of `connectorSource`, fitted under
// `connectorParrentTransform` a tenth of a second after the model is shown.
class WeaponConnectorController : public Component {
 public:
  Ref<GameObject> connectorSource;
  Ref<Transform> connectorParrentTransform;
  bool isEnableConnector = true;
  Vector3 connectorPosition = Vector3::Zero();
  Vector3 connectorRotation = Vector3::Zero();
  Vector3 connectorScale = Vector3::One();
  Ref<GameObject> connectorObject;

  void SetTranformConnector(const Ref<Transform>& connectorTransform);
  void FitConnector();
  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// The gun's sounds, played once each by the clips' events on the sound source of the model.
class GunAnimationEvent : public Component {
 public:
  AudioClipRef ClipFire, ClipDraw, ClipReload, ClipIn, ClipOut, ClipPull, ClipPush;
  std::vector<AudioClipRef> Others;
  Ref<AudioSource> _source;

  void PlayClipFire() { Play("PlayClipFire", ClipFire); }
  void PlayClipDraw() { Play("PlayClipDraw", ClipDraw); }
  void PlayClipReload() { Play("PlayClipReload", ClipReload); }
  void PlayClipIn() { Play("PlayClipIn", ClipIn); }
  void PlayClipOut() { Play("PlayClipOut", ClipOut); }
  void PlayClipPull() { Play("PlayClipPull", ClipPull); }
  void PlayClipPush() { Play("PlayClipPush", ClipPush); }
  void PlayClipOthers(int index);
  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void Start() override;

 private:
  void Play(std::string_view operation, const AudioClipRef& clip);
};

// A weapon's sounds by index, played by the clips' events.
class WeaponAnimationEvent : public Component {
 public:
  std::vector<AudioClipRef> AudioClips;
  Ref<AudioSource> WeaponAudioSource;

  void AnimationAudioEvent(int audioIndex);
  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void Start() override;
};

// A part of the model shown (or hidden, with `isOnPart` off) only while the component's node has
// a child fitted; checked every tenth of a second.
class Hidepart : public Component {
 public:
  Ref<GameObject> hidePart;
  bool isOnPart = true;

  void HideFoot();
  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// Turns a gunner's right hand toward the current target of the enemy gunners on each inverse-
// kinematics pass, while `RightHandToTarGet` is on. The headless animator has no skeleton: the
// model's nodes "RightUpperArm" and "RightHand" stand for the two bones.
class RightHandTargetIK : public Component {
 public:
  static constexpr float kReach = 0.3f;

  Ref<Animator> animator;
  bool RightHandToTarGet = false;
  Ref<Transform> rightUpperArm, rightHand;

  void OnAnimatorIK(int layer);
  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void Awake() override;
};

// Pairs a display model's mesh node with the first-person copy made from it; no behaviour.
class CopyMeshFMToFP : public Component {
 public:
  Ref<Transform> ResourceObj, CopyObj;
};

// One part slot of a weapon model: a node per part level, one shown at a time.
class WeaponPart {
 public:
  int32_t Slot = 0;
  std::vector<Ref<GameObject>> Parts;
  Ref<Animator> ViewAnimator;
  float TimeToShow = 0;

  // Shows only the node of that level (the last one for a higher level).
  void EnablePart(int32_t level);
  void DisableAll();
  // Plays the reveal, then shows the level's node; run by `owner` on the main loop.
  Routine View(int32_t level);
};

class WeaponParts : public Component {
 public:
  WeaponParts() = default;
  // A copied model switches its own level nodes: each part holder is copied with it.
  WeaponParts(const WeaponParts& other);

  int32_t AnimatorIndex = 0;
  Ref<Transform> LeftHandIK;
  std::vector<Ref<WeaponPart>> Parts;

  // The holders of a code-built model: under its "Parts" node, `levels` nodes for each slot named
  // "Slot<slot>_<level>", on the model's layer, the first level shown.
  static Ref<WeaponParts> AddHolders(const Ref<GameObject>& root, const std::vector<int32_t>& slots, int levels);
};
