#pragma once
// The tactical rain fire's HUD in two plans. Plan 1 counts its cooldown down (a fill from full to
// empty, the last four seconds as text, aiming allowed in them) and allows the attack by itself
// when it is over. Plan 2 ticks every half second (a fill from empty to full, the last three
// seconds as text, aiming allowed in them); when full it plays a ready notice and then its button
// allows the attack. Main loop only.
#include <cstdint>

#include "engine/loop/Engine.h"
#include "engine/math/Math.h"

class Button;
class CanvasGroup;
class Image;
class Text;

class TactSystemUI_Plan1 : public Component {
 public:
  Ref<Image> fillCountdownImg;
  Ref<Text> countdownTxt;
  bool isStartCountDown = false;
  int32_t cooldownTime = 10;
  float countTime = 0;
  bool isCanAttack = false;
  bool isCanChooseAttackPoint = false;

  void SetStartCooldown();
  bool CheckTactAttackForPlan() const { return isCanAttack; }
  bool CheckCanChooseAttackPoint() const { return isCanChooseAttackPoint; }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void StartCooldown();
};

class TactSystemUI_Plan2 : public Component {
 public:
  Ref<Button> tactSystemAttackBtn;
  Ref<Image> fillCountdownImg;
  Ref<Image> flareImg;
  Ref<Text> countdownTxt;
  Ref<CanvasGroup> flareCanvas, iconCanvas, countdownDoneCanvas, backgroundCanvas;
  bool isStartCountDown = false;
  int32_t cooldownTime = 10;
  float countTime = 0;
  // Seconds between two ticks of the countdown.
  float timeWait = 0.5f;
  bool isCanAttack = false;
  bool isCanChooseAttackPoint = false;

  void SetStartCooldown();
  // The button's action: the attack is allowed.
  void SetCanAttack();
  bool CheckTactAttackForPlan() const { return isCanAttack; }
  bool CheckCanChooseAttackPoint() const { return isCanChooseAttackPoint; }
  void StartCountTime();
  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void NtfCanAttack();
  void SetFlareScale(float times);
  void FadeFlare();
  void ShowDone();
  Vector3 flareSize_ = Vector3::One();
  bool clickBound_ = false;
};

class TactSystemUIController : public Component {
 public:
  Ref<TactSystemUI_Plan1> tactUIPlan1;
  Ref<TactSystemUI_Plan2> tactUIPlan2;
  bool isPlan2 = false;

  // The HUD enabled last, else the first in the loaded scenes.
  static Ref<TactSystemUIController> Instance();
  static void Reset() { _Instance = nullptr; }
  // Shows the chosen plan and starts its cooldown.
  void SetPlaneUI(bool isVersion2);
  void ReCooldown();
  bool CheckCanChooseAttackPoint() const;
  bool CheckTactAttackForPlan() const;
  // The HUD's template ("HUD/TactSystemUI"), both plans inside, plan 2's flare, icon, done state and
  // background as canvas groups.
  static constexpr const char* kTemplate = "HUD/TactSystemUI";
  static void RegisterTemplate();

 protected:
  void OnEnable() override;

 private:
  static inline Ref<TactSystemUIController> _Instance;
};
