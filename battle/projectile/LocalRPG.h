#pragma once
// The player's rocket launcher: a weapon that fires one pooled rocket per shot from the player's
// owned rockets, has no reload cycle, and launches rockets that fly straight or home on an
// enemy as the battle screen's rocket switch says. In the main mode it is the secondary weapon,
// fired by its own button. Main loop only.
#include <cstdint>

#include "battle/player/LocalWeapon.h"
#include "config/gen/arsenal.h"

class Button;
class Grenade;

// The battle screen's switch between homing and normal rockets; every rocket takes the switch's
// setting at launch.
class ChangePlayerRocketType : public Component {
 public:
  Ref<GameObject> SwitchRocket;
  Ref<GameObject> RocketFollow, RocketunFollow, RocketFL, RocketunFL, SwitchRocketTut;
  Ref<Button> Rocket1hBtn, Rocket1h2Btn;
  bool isFollowRocket = true;
  AudioClipRef SwitchButtonSound;

  // The registered switch, else the one in the loaded scenes (then kept); none without one.
  static Ref<ChangePlayerRocketType> Instance();
  static void Reset() { instance_ = nullptr; }
  bool GetFollowSetting() const { return isFollowRocket; }
  void OnSetRocketFollow() { isFollowRocket = !isFollowRocket; }
  void HandleSwitchRocketClicked();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  // The knob has arrived: the objects of the new setting are shown.
  void ShowSetting();
  static inline Ref<ChangePlayerRocketType> instance_;
};

class LocalRPG : public LocalWeapon {
 public:
  using AmmoAttribute = Korvane::ConfigData::Models::AmmoAttribute;

  int32_t backupAmmo = 0;
  bool tutorialFire2 = false;
  int32_t projectileFireCount = 1;
  Ref<GameObject> hideBulletRocket;
  // The tube's rocket model (the rocket template and its launch point are the weapon's round).
  Ref<GameObject> rocket;

  void OnTutorialFire2(bool isFire2) override { tutorialFire2 = isFire2; }
  void RefillAmmo();
  bool ConditionFire() override;
  // The end of a rocket's flight: the fire sound stops.
  void StopFireChannel() {
    if (fireAudioSource) fireAudioSource->Stop();
  }

 protected:
  void OnEnable() override;
  void OnStart() override;
  void Reload() override;
  Routine SetFire() override;
  Routine SetReload() override;
  void InitAmmo() override;
  // Takes a rocket from the pool at the launch point and hands it the shot; false without one.
  bool HandleProjectile() override;
  virtual void ThrowGrenade(const Ref<Grenade>& grenade);
  float ShotTime() const;

 private:
  Routine SlideNextRocketIn(float t);
};
