#pragma once
// The animator component: plays a controller's state graph on the object.
//
// Each frame's animation step advances every enabled animator on an active object, in the order
// the animators first woke, by the frame's scaled time (unscaled time in UnscaledTime mode) times
// `Speed()` (0 freezes, negative plays backwards). Per layer, in layer order:
//   1. transitions whose conditions hold (transitions from any state first, then those of the
//      current state, each in the order added; triggers they test are consumed) switch the state
//      at once, so the state reported after the step is the new one with its own length;
//   2. the state's clock advances by that time times the state's speed and the clip events met
//      on the way fire (on every layer, whatever its weight);
//   3. exit-time transitions of the current state are taken once their time is reached.
// Then root motion (base layer) moves the object, and IK layers raise "OnAnimatorIK"(layer).
// `Play` switches at once and its clip's events fire from the start point on, never before it.
// Parameters unknown to the controller are ignored silently on set and read as defaults.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Clip.h"
#include "engine/anim/Controller.h"

enum class AnimatorUpdateMode : uint8_t { Normal, UnscaledTime };

struct AnimatorStateInfo {
  int shortNameHash = 0;
  int fullPathHash = 0;
  // Clip time over clip length; not wrapped (its whole part counts loops) and past 1 for a clip
  // that has ended.
  float normalizedTime = 0;
  // Seconds one pass of the state takes at its own speed.
  float length = 0;
  float speed = 1;
  bool loop = false;
  // The state's short name or "<layer>.<state>".
  bool IsName(std::string_view name) const;
};

enum class AvatarIKGoal : uint8_t { LeftFoot, RightFoot, LeftHand, RightHand };
enum class AvatarIKHint : uint8_t { LeftKnee, RightKnee, LeftElbow, RightElbow };
enum class HumanBodyBones : uint8_t { Hips, Spine, Chest, UpperChest, Neck, Head, LeftUpperArm, RightUpperArm, Count };

// IK requests as recorded (there is no skeleton to solve them on).
struct AnimatorIKRecord {
  struct Goal {
    Vector3 position;
    Quaternion rotation;
    float positionWeight = 0, rotationWeight = 0;
  };
  struct Hint {
    Vector3 position;
    float weight = 0;
  };
  std::array<Goal, 4> goals{};
  std::array<Hint, 4> hints{};
  Vector3 lookAtPosition;
  float lookAtWeight = 0, bodyWeight = 0, headWeight = 1, eyesWeight = 0, clampWeight = 0.5f;
  std::map<HumanBodyBones, Quaternion> boneLocalRotations;
};

class Animator final : public AnimatedComponent {
 public:
  Animator() = default;
  explicit Animator(std::shared_ptr<RuntimeAnimatorController> controller);
  Animator(const Animator& other);

  // Our own stable hash of a name (the same in every run).
  static int StringToHash(std::string_view name);

  const std::shared_ptr<RuntimeAnimatorController>& RuntimeController() const { return controller_; }
  // Swapping keeps the values of parameters that exist in both (same name and type); the others
  // start at their defaults. Every layer restarts in its default state.
  void SetRuntimeController(std::shared_ptr<RuntimeAnimatorController> controller);

  float Speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  AnimatorUpdateMode UpdateMode() const { return updateMode_; }
  void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
  bool ApplyRootMotion() const { return applyRootMotion_; }
  void SetApplyRootMotion(bool apply) { applyRootMotion_ = apply; }
  // When false (the default), enabling again after a disable starts over as Rebind does.
  bool KeepStateOnDisable() const { return keepStateOnDisable_; }
  void SetKeepStateOnDisable(bool keep) { keepStateOnDisable_ = keep; }

  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
  void SetFloat(int hash, float value);
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  float GetFloat(int hash) const;
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  void SetBool(int hash, bool value);
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  bool GetBool(int hash) const;
  void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
  void SetInteger(int hash, int value);
  int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
  int GetInteger(int hash) const;
  // A trigger stays set until a transition consumes it or it is reset.
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void SetTrigger(int hash);
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  void ResetTrigger(int hash);
  bool HasParameter(std::string_view name) const { return HasParameter(StringToHash(name)); }
  bool HasParameter(int hash) const;
  int ParameterCount() const;

  // Switches `layer` (-1: the first layer that has the state) to the state, by short name,
  // "<layer>.<state>" or hash, at `normalizedTime`; the default (-infinity) starts a different
  // state from its beginning and leaves the current state where it is. An unknown state logs a
  // warning and changes nothing.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = Mathf::NegativeInfinity) {
    Play(StringToHash(stateName), layer, normalizedTime);
  }
  void Play(int stateHash, int layer = -1, float normalizedTime = Mathf::NegativeInfinity);
  bool HasState(int layer, int stateHash) const;

  // Out-of-range layers throw ArgumentOutOfRangeError; without a controller: empty info.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  int LayerCount() const;
  int GetLayerIndex(std::string_view layerName) const;
  const std::string& GetLayerName(int layer) const;
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);

  // Back to the controller's defaults: parameters, default states at time 0, layer weights, IK.
  void Rebind();

  // Root motion applied by the last step (world space).
  Vector3 DeltaPosition() const { return deltaPosition_; }

  // ---- IK requests, recorded ----
  void SetIKPosition(AvatarIKGoal goal, Vector3 position) { Goal(goal).position = position; }
  void SetIKPositionWeight(AvatarIKGoal goal, float weight) { Goal(goal).positionWeight = Mathf::Clamp01(weight); }
  void SetIKRotation(AvatarIKGoal goal, Quaternion rotation) { Goal(goal).rotation = rotation; }
  void SetIKRotationWeight(AvatarIKGoal goal, float weight) { Goal(goal).rotationWeight = Mathf::Clamp01(weight); }
  Vector3 GetIKPosition(AvatarIKGoal goal) const { return ik_.goals[static_cast<size_t>(goal)].position; }
  void SetIKHintPosition(AvatarIKHint hint, Vector3 position) {
    ik_.hints[static_cast<size_t>(hint)].position = position;
  }
  void SetIKHintPositionWeight(AvatarIKHint hint, float weight) {
    ik_.hints[static_cast<size_t>(hint)].weight = Mathf::Clamp01(weight);
  }
  void SetLookAtPosition(Vector3 position) { ik_.lookAtPosition = position; }
  void SetLookAtWeight(float weight, float bodyWeight = 0, float headWeight = 1, float eyesWeight = 0,
                       float clampWeight = 0.5f);
  void SetBoneLocalRotation(HumanBodyBones bone, Quaternion rotation) { ik_.boneLocalRotations[bone] = rotation; }
  const AnimatorIKRecord& IKRecord() const { return ik_; }

 protected:
  void StepAnimation(float scaledDelta, float unscaledDelta) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct ParamValue {
    float f = 0;
    int i = 0;
    bool b = false;
  };
  struct LayerRun {
    int state = -1;
    double time = 0;  // clip seconds since the state started
    bool fresh = true;
    float weight = 1;
    // Where the last look at the condition transitions found none that held: the parameters'
    // revision, the compiled graph and the state. The same three hold the same answer.
    uint64_t quietRevision = 0, quietStamp = 0;
    int quietState = -1;
  };

  const AnimatorController* GraphOrNull() const { return controller_ ? &controller_->Graph() : nullptr; }
  int Param(int hash, AnimatorControllerParameterType type) const;
  void ResetParameters();
  void ResetLayers();
  void FitLayers();
  void FitParameters();
  const AnimationClip* ClipOf(int layer, int state) const;
  double StateClipLength(int layer, int state) const;
  bool ConditionsHold(const AnimatorStateTransition& t) const;
  void Take(int layer, const AnimatorStateTransition& t);
  void EnterState(int layer, int state, double clipTime);
  AnimatorIKRecord::Goal& Goal(AvatarIKGoal g) { return ik_.goals[static_cast<size_t>(g)]; }

  std::shared_ptr<RuntimeAnimatorController> controller_;
  float speed_ = 1;
  AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
  bool applyRootMotion_ = false;
  bool keepStateOnDisable_ = false;
  bool wasDisabled_ = false;
  std::vector<ParamValue> params_;
  // Bumped by every change of the parameters' values (and of their number).
  uint64_t paramsRevision_ = 1;
  std::vector<LayerRun> layers_;
  // The compiled graph the run-time state was last fitted to.
  uint64_t fittedStamp_ = 0;
  // Bumped by Play, a controller swap and Rebind, so an event that causes one stops the rest.
  uint64_t epoch_ = 0;
  Vector3 deltaPosition_;
  AnimatorIKRecord ik_;
};
