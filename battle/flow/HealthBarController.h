#pragma once
// Enemy health bars in the scene. `HealthBarController` is an ordinary enemy's bar of coloured
// segments that shows how many bars of health are left, with a red notice strip that shrinks
// after each hit; shown after a change and hidden three real seconds later. Its strips turn to
// face the camera.
#include <vector>

#include "battle/flow/ViewMemo.h"
#include "engine/loop/Engine.h"

class BotNetwork;

// A flat picture of a bar in the scene: its tint, size and drawing order.
class BarPicture : public Component {
 public:
  Color color = Color::White();
  Vector2 size{1, 1};
  int sortingOrder = 0;
};

class HealthBarController : public Component {
 public:
  struct HealBarValue {
    float ratioOfHP = 100;
    Color barColor = Color::Green();
    float hpFullBar = 0;
    float hpOfBar = 0;
  };
  // The full bar's width in scene units; strips keep height 1.3 and depth 1.
  static constexpr float kFullWidth = 13;

  Color notiColor{1, 0, 0, 0.7f};
  Color bGColor{0.4f, 0.4f, 0.4f, 0.7f};
  float notiSpeed = 20;
  bool showHPBarOnHPLow = false;
  std::vector<HealBarValue> numberHealthBar;
  Ref<BotNetwork> botNet;
  Ref<Transform> healthBarTrans;
  Ref<BarPicture> nextBar, notiBar, curentBar;
  Ref<Transform> notiBarTrans, curentBarTrans, nextBarTrans;
  bool notiAction = false;
  int oldCurrentBarValue = 0;
  Ref<Transform> mainCameraTransform;
  Coroutine hiddenHealBar;
  float maxHp = 0, lowHp = 0, currentHp = 0;
  WaitForSecondsRealtime wait3Seconds{3};
  int nowCurentBarValue = 0;

  HealthBarController() = default;
  HealthBarController(const HealthBarController& other);

  // An enemy template's bar: three strips under a hidden bar node at `local` above the root
  // (which must not be awake yet), three equal segments from red to green, listening to `hub`.
  static Ref<HealthBarController> AddTo(const Ref<GameObject>& root, const Ref<BotNetwork>& hub, Vector3 local);

  virtual void OnHealthChanged(int currentHealth);
  virtual void SetCurrentHP(float currentHP);
  void OnBotDead(bool dead);
  void SetupHealBarValue();
  Routine HidenHealthBar();
  bool Shown() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  virtual Routine Init();
  void ShowBar(bool show);

 private:
  Routine KeepShownSegment();
  void NoticeStep();
  bool listening_ = false;
  // The bar is turned to the camera again only once one of them has moved.
  FacingMemo facing_;
  // Whether the bar and the camera's transform were alive, and the bar shown, when last resolved.
  struct Links {
    bool bar = false, barShown = false, eye = false;
  };
  ActivityMemo<2, Links> links_;
};
