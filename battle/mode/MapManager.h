#pragma once
// The map's lighting switch: one command sets every house's lightning level and lights it.
#include <vector>

#include "battle/player/ImpactEffects.h"
#include "engine/loop/Engine.h"
#include "framework/EventDriven.h"

class MapManager : public Component {
 public:
  // Sets the lightning level of every listed house; registered while the manager is enabled.
  VelmorFW::EventDriven::TED_CallMessage<int32_t> SocketO_EnableLightningLevel;
  // Found in the scene when the list is empty or starts with a missing house.
  std::vector<Ref<HouseLightning>> HouseLightnings;

  // Every present house in turn takes the level and lights up to it.
  void EnableLightningLevel(int32_t index);
  // The list becomes every house of the scene.
  void GetHouseLightning();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};
