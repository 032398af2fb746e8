#pragma once
// The floating damage numbers of the battle screen: a fixed pool of numbers, built once, shown in
// turn over enemies the player hits (about one hit in five; under the bonus Break effect every hit,
// with its damage, bold for a critical one), tilted, coloured and scaled by the
// distance. Works only where the feature configuration turns it on. Main loop only.
#include <cstdint>
#include <vector>

#include "base/Base.h"
#include "battle/MessageKinds.h"
#include "battle/hud/UITarget.h"
#include "engine/loop/Engine.h"

class Camera;

class UIHPDrop : public Component, public BattleMessageKinds {
 public:
  int32_t MinAngle = 0, MaxAngle = 180;
  float MaxDistanceToScale = 30, MinDistanceToScale = 3;
  float MaxSize = 2, MinSize = 0.5f;
  float AverageDamageThreshold = 50, HighDamageThreshold = 90;
  Color LowDamageColor{1, 1, 1, 1}, AverageDamageColor{1, 0.92f, 0.016f, 1}, HighDamageColor{1, 0, 0, 1};
  Ref<GameObject> TextGOForm;
  int32_t PoolSize = 20;
  std::vector<TextForm> TextPool;
  Ref<RectTransform> CanvasRect;
  float minX = 0, maxX = 20, minY = 3, maxY = 10;
  Str MissTxt = "1";
  Call<Ref<Transform>, int32_t, bool> SocketO_DamageRender;

  static Ref<GameObject> CreatePanel();

  void ShowHPDrop(Ref<Transform> target, int32_t HP, bool isAOEDamage);
  // Numbers shown so far.
  int32_t Count() const { return count_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void LinkBots(bool on);
  int32_t count_ = 0;
  Vector2 centerPos_;
  int baseSize_ = 10;
  int show_ = 0;
  Ref<Camera> camera_;
  bool built_ = false, linked_ = false;
};
