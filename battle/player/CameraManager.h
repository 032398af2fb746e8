#pragma once
// The battle scene's switchboard for the bullet camera (the frozen-time view that follows the
// player's bullet), for hiding the battle screen and for muting enemy sounds. It only switches
// and announces; the components that own the cameras, the screen and the sounds listen. Its
// enabled flag mirrors the last switch. Main loop only.
#include "base/Base.h"
#include "battle/MessageKinds.h"
#include "engine/loop/Engine.h"

class CameraManager : public Component, public BattleMessageKinds {
 public:
  Void<bool> SocketO_EnableBothCam;
  Void<bool> SocketO_EnableWeaponCam;
  Void<bool> SocketO_HideUI;
  Void<bool> SocketO_MuteBotSound;
  // The bullet camera's shot hit its target.
  bool HitTarget = false;
  bool IsMuteBotSound = false;

  // The scene's hub, found on first use and kept while it lives. The only hub there is takes the
  // place as it wakes; with more than one, the first the scene holds is found on first use.
  static Ref<CameraManager> Instance();
  static void Reset() { _instance = nullptr; }

  // The bullet camera on or off: the game's time stands still and the sound effects are muted
  // while it is on.
  void Enable(bool isEnable);
  void HideUI(bool isHide);
  void MuteBotSound(bool isMute);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // How many hubs exist, copies and templates included.
  struct Count {
    Count() { ++live; }
    Count(const Count&) { ++live; }
    Count& operator=(const Count&) = default;
    ~Count() { --live; }
    static inline int live = 0;
  };
  Count count_;
  static inline Ref<CameraManager> _instance;
};
