/*
 * Passes one lightning level on to the scene's houses. Enabling looks the houses up if the list is
 * empty or its first entry is missing, then registers the command; disabling or destroying takes
 * it back.
 */
#include "battle/mode/MapManager.h"

using VelmorFW::EventDriven::Bind;

void MapManager::OnEnable() {
  if (HouseLightnings.empty() || !HouseLightnings.front()) GetHouseLightning();
  SocketO_EnableLightningLevel.Register(Bind<&MapManager::EnableLightningLevel>(this));
}

void MapManager::OnDisable() { SocketO_EnableLightningLevel.UnRegister(); }

void MapManager::OnDestroy() { SocketO_EnableLightningLevel.UnRegister(); }

void MapManager::EnableLightningLevel(int32_t index) {
  for (const Ref<HouseLightning>& house : HouseLightnings) {
    if (!house) continue;
    house->SetLevel(index);
    house->EnableLevel();
  }
}

void MapManager::GetHouseLightning() { HouseLightnings = EngineObject::FindObjectsOfType<HouseLightning>(); }
