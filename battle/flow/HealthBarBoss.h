#pragma once
// The boss's health bar over a boss bot, made by the bot's hub for a boss.
#include <vector>

#include "battle/flow/HealthBarController.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

class BotNetwork;

// A boss's bar: one fill with a border by the kind of boss, the boss's level, and drawing orders
// that keep the bars of several bosses apart.
class HealthBarBoss : public Component {
 public:
  Ref<BotNetwork> botNet;
  std::vector<Ref<BarPicture>> HealBarBoder;
  std::vector<Ref<BarPicture>> HealBarIcon;
  std::vector<Ref<Canvas>> canvasLayer;
  std::vector<Ref<Text>> TextLevel;
  Ref<BarPicture> fillBar;
  Ref<BarPicture> backPanel;
  Ref<GameObject> BodyHealBar;
  WaitForSeconds wait3s{3};
  Ref<Transform> camTrans, myTrans;
  Vector2 baseFillBarValue;

  HealthBarBoss() = default;
  HealthBarBoss(const HealthBarBoss& other);

  void SetBotNetwork(const Ref<BotNetwork>& bot);
  const Ref<BotNetwork>& BoundBot() const { return botNet; }
  void ShowHealBar(bool isShow);
  void SetHealBarBoder(int HealBarIndex);
  void SetFill(float value);
  Routine HideHealthBarAsync();
  void OnHealChange(int health);
  void OnBotDead(bool isDead);
  // The drawing order of the canvases (the other parts follow from it).
  int CanvasOrder() const { return canvasOrder_; }

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Init();
  void Unlink();
  bool linked_ = false;
  int canvasOrder_ = 0;
};
