#pragma once
// The links between the battle controls and the player's rig (made when the local player is
// spawned) and the main mode (its default health and current round). One table of rows serves
// linking and unlinking, and the parts are held until the links are undone, so undoing finds
// every message it linked even when the rig went first.
#include <memory>

#include "base/Base.h"

class CameraAutoFire;
class CameraRotate;
class LocalPlayer;
class PlayerAutoAim;
class PlayerController;
class PlayerHealth;
class PlayerInventory;
class PlayerRotate;
class PlayerShooter;
class UIControl;
class WDragRotation;
namespace ShoreHold {
class ModeShoreHoldManager;
}

class UIControlLinks {
 public:
  // Links the scene's controls panel to the rig (and to the main mode when the scene has one);
  // nothing without a panel or a rig. The panel keeps the links and undoes them when it goes.
  static void Connect(const Ref<LocalPlayer>& rig);
  void Unlink() { Rows(false); }

 private:
  void Rows(bool on);
  // The panel owns the links.
  UIControl* ui_ = nullptr;
  std::shared_ptr<PlayerHealth> health_;
  std::shared_ptr<PlayerInventory> inventory_;
  std::shared_ptr<PlayerShooter> shooter_;
  std::shared_ptr<PlayerRotate> yaw_;
  std::shared_ptr<CameraRotate> pitch_;
  std::shared_ptr<WDragRotation> sway_;
  std::shared_ptr<PlayerController> controller_;
  std::shared_ptr<CameraAutoFire> autoFire_;
  std::shared_ptr<PlayerAutoAim> autoAim_;
  std::shared_ptr<ShoreHold::ModeShoreHoldManager> mode_;
  bool linked_ = false;
};
