#pragma once
// The small health bar over an ordinary enemy (shown while damaged, hidden three real seconds
// after the last change unless health is low, always facing the camera), the colliders aim
// assistance measures against, and the list of alternative models of a carried unit.
#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/physics/Collider.h"

class BotNetwork;

class EnemyHealthBar : public Component {
 public:
  Ref<BotNetwork> bot;
  Ref<MeshRenderer> healthBarRenderer;
  bool ShowHealBarOnLowHeal = true;
  MaterialPropertyBlock matBlock;
  Ref<Transform> mainCameraTransform;
  Ref<Transform> myTransform;
  int maxHealth = 100;
  int lowHealth = 0;
  WaitForSecondsRealtime wait3Seconds{3.0f};
  float newHealthPercentage = 0;

  Ref<Transform> GetHealBarTrans() const;
  void OnHealthChanged(int currentHealth);
  bool IsShown() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  Routine SetUp();
  Routine Hide();
  bool listening_ = false;
};

class EnemyColliderAutoAim : public Component {
 public:
  std::vector<Ref<Collider>> colliders;
  Vector3 nearestPoint;
};

struct ListBotModelWrapper {
  std::vector<Ref<GameObject>> models;
  void ActiveModel(const std::string& modelName) const;
  Ref<Animator> GetAnimator() const;
};
