#pragma once
// The straight bazooka on the player's weapon: a multi-tube launcher whose charge panel, once a
// fire button's ring is charged full, fires one volley of 1 to 4 gravity rockets (by quality,
// some a moment later) toward the point the view aims at; the volley uses all the panel's shots,
// so the cooldown follows at once. Each shot recoils the next tube in turn. Main loop only.
#include <vector>

#include "battle/support/SpecialAccessoryBase.h"
#include "engine/math/Math.h"

class Button;
class Image;
class SpecialAccessoryUI;
class Text;

// The launcher's tubes, used in turn: a tube that fires jumps back one unit and slides home.
class StraightBazokaLaunchPos : public Component {
 public:
  std::vector<Ref<Transform>> LaunchPositions;
  float reloadTime = 2;
  std::vector<Vector3> BasePos;
  int countLaunch = 0;

  // The next tube, recoiling (the component's own transform without tubes).
  Ref<Transform> FireRocketOn();

 protected:
  void OnEnable() override;
};

class StraightBazokaController : public SpecialAccessoryBase {
 public:
  Ref<GameObject> rocketSource;
  Ref<SpecialAccessoryUI> ui_Source;
  Ref<StraightBazokaLaunchPos> straightBazokaLaunchPos;
  Ref<Transform> MainCamTrans;
  Ref<SpecialAccessoryAttributes> specialAccessoryAttributes;
  Ref<SpecialAccessoryUI> specialAccessoryUI;

  // Runs 0.1 s after the first frame, once the record is resolved.
  void Init() override;
  // The volley of the accessory's quality; nothing without tubes or a record.
  void FireRocket();
  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void Update() override;

 private:
  void GetMainCam();
  void SpawnRocket(const Ref<Transform>& launchPos, float delay);
  Routine SpawnRocketLater(Vector3 from, float delay);
  void SpawnRocketNomal(Vector3 from);
};

// A countdown-and-fire panel for the launcher: once its countdown has run out, the fire button
// blinks and holding the touch controls' "Fire" long enough, or a click, fires a volley and
// starts the countdown again.
class StraightBazokaUI : public Component {
 public:
  Ref<Text> Text_IconTime;
  Ref<Image> Image_IconFiller;
  Ref<Image> Image_ButtonFire;
  Ref<Button> Button_ButtonFire;
  Ref<StraightBazokaController> straightBazoka;
  Color ColorsBlink[2] = {Color::White(), Color::White()};
  float CurrentDelay = 0;
  float BlinkButtonValue = 0;
  float BlinkSpeed = 3;
  float MaxDelay = 20;
  float HoldTimeToFire = 3;
  float CountHoldTime = 0;
  int blinkDir = 1;
  float blinkcount = 0;

  void Setup(const Ref<StraightBazokaController>& launcher, float delayTime, float HoldTime);
  void SetFire();

 protected:
  void OnDisable() override;
  void Update() override;

 private:
  void Reset();
  void GetBlinkValue();
  bool bound_ = false;
};
