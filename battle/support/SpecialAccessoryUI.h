#pragma once
// The charge panel of a special accessory fired by hand: a shot counter with a cooldown ring and a
// ready flash, and a charge ring laid on each fire button. Holding a fire button charges its ring;
// a full ring raises the panel's attack signal, which the accessory takes and fires on, spending
// shots; with no shots left the cooldown runs and refills them. Timing is per frame on the frame
// time. Main loop only.
#include <cstdint>
#include <vector>

#include "base/Base.h"
#include "battle/player/HudParts.h"
#include "engine/loop/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Ui.h"

class AudioSource;
class SpecialAccessoryUIButton;

class SpecialAccessoryUI : public Component {
 public:
  // The template of the ring put on each fire button.
  Ref<SpecialAccessoryUIButton> ui_Button_Source;
  Ref<CanvasGroup> canvasGroup;
  Ref<CanvasGroup> bulletIconFlareCanvasGroup;
  Ref<Image> coolDownImg;
  Ref<Image> bulletIconFlareImg;
  // Handed to the rings: background, charge bar, charge marker and the marker's pivot.
  Ref<Image> loadBackImage, lineImage, chargePositionImage;
  Ref<Text> bulletLeftTxt;
  Ref<RectTransform> circleCharge;
  Ref<AudioSource> canAttackAudioSource;
  int32_t totalBullet = 0;
  int32_t tempBullet = 0;
  float countTime = 0;
  float coolDownTime = 0;
  // Charge units per second.
  float holdFireTime = 0;
  bool isCanAttack = false;
  bool isCanCharge = false;

  SpecialAccessoryUI() = default;
  SpecialAccessoryUI(const SpecialAccessoryUI& other);

  void SetParameterUI(float coolDown, int32_t total, float holdFire);
  // One ring from the template under each fire-button transform, tied to this panel.
  void TurnOnSpecialAccessoryChargeUI(const std::vector<Ref<Transform>>& shootButtonTransform);
  // Fades the panel in over half a second.
  void SetCanvasGroupOnHaveSpecialAccessory();
  bool GetCanAttack() const { return isCanAttack; }
  void SetCanAttack(bool value) { isCanAttack = value; }
  bool GetCanCharge() const { return isCanCharge; }
  void SetCanCharge(bool value) { isCanCharge = value; }
  // One shot used.
  void UpdateCurrentBullet() { --tempBullet; }
  bool HaveBulletInEquipment() const { return tempBullet > 0; }
  ChargeUI GetParameterForShootButton() const;
  // The battle screen's charge panel template ("HUD/SpecialAccessoryUI"), hidden until a kind
  // fades it in, with its ring template inside.
  static constexpr const char* kTemplate = "HUD/SpecialAccessoryUI";
  static void RegisterTemplate();
  // The rings made by TurnOnSpecialAccessoryChargeUI.
  const std::vector<Ref<SpecialAccessoryUIButton>>& Buttons() const { return buttons_; }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void CoolDownStep();
  void SetCanvasAlpha(float a);
  void SetFlashAlpha(float a);
  void SetFlashScale(float s);
  void EndFlash();
  std::vector<Ref<SpecialAccessoryUIButton>> buttons_;
};

class SpecialAccessoryUIButton : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  // Charge needed for a shot.
  float timeToAttack = 3;
  // Spins while shots are left.
  Ref<RectTransform> buttonRotateRect;
  Color colorCharge{1, 0.92f, 0.016f, 1};
  Color colorOverload{1, 0, 0, 1};
  Color colorDefault = Color::White();
  // Marker angle in degrees at a full bar.
  float radianCircleChargeMax = 55;
  Ref<CanvasGroup> canvasGroup;
  Ref<Button> shootButton;
  Ref<Image> fillAmountAttackImg, chargePositionImg, loadBackImage;
  Ref<RectTransform> circleChargeRect;
  float count = 0;
  // Degrees a frame of the spinning ring.
  float rotateValue = 5;
  float holdFireTime = 0;
  bool isPressed = false;
  bool isMaximumCharge = false;
  Vector3 circleChargeEulerAngles;
  Color colorTemp;
  ChargeUI chargeUI{nullptr, nullptr, nullptr, nullptr, 0};
  Ref<SpecialAccessoryUI> specialAccessoryUI;

  SpecialAccessoryUIButton() = default;
  SpecialAccessoryUIButton(const SpecialAccessoryUIButton& other);

  void SetSpecialAccessoryUI(const Ref<SpecialAccessoryUI>& panel) { specialAccessoryUI = panel; }
  void OnPointerDown(PointerEventData&) override { isPressed = true; }
  void OnPointerUp(PointerEventData&) override { isPressed = false; }
  float Fill() const { return timeToAttack > 0 ? count / timeToAttack : 0; }

 protected:
  void Start() override;
  void OnEnable() override;
  void Update() override;
};
