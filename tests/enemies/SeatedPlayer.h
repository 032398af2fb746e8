#pragma once
// The player is made at the origin, unturned; the main mode then seats him on his turret's gun.
// The enemies' battles leave the main mode out, so their fixtures stand him on the level's turret
// marker, unturned and unparented, whatever an earlier case left: the enemies aim at and
// measure from where he stands in a battle, and his heading stays the world's.
#include "battle/flow/PlayerManager.h"
#include "config/helper/ConfigDataHelper.h"

namespace enemies_test {

inline void SeatPlayerOnTurret() {
  Ref<Transform> player = PlayerManager::myPlayer;
  Ref<GameObject> markers = GameObject::Find("TurretSpawnPoints");
  if (!player || !markers || markers->GetTransform()->ChildCount() == 0) return;
  Ref<Transform> all = markers->GetTransform();
  const int index = ConfigDataHelper::TurretIndex;
  Ref<Transform> seat = all->GetChild(index >= 0 && index < all->ChildCount() ? index : 0);
  player->SetPositionAndRotation(seat->Position(), Quaternion::Identity());
}

}  // namespace enemies_test
