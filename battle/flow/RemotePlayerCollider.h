#pragma once
// The hit colliders of a player-like model, grown by zone while the player ranks above the
// hit-box configuration's Top.
#include <vector>

#include "config/gen/Forward.h"
#include "engine/loop/Engine.h"
#include "engine/physics/Collider.h"
#include "framework/TED_CallMessage.h"

class RemotePlayerCollider : public Component {
 public:
  std::vector<Ref<Collider>> allColliders;
  VelmorFW::EventDriven::TED_CallMessage<int> SocketO_TopChanged;
  bool isPass = false;

  virtual Ref<Korvane::ConfigData::Models::HitBoxConfig> GetHitBoxConfig();
  void OnTopChanged(int top);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
