#pragma once
// What the start-up screens share: entering a first battle on the live player record, and the
// device description of the device report.
#include <cstdint>
#include <string>

#include "base/Base.h"
#include "services/ServiceTypes.h"

struct StartupModes {
  using ModeType = Korvane::ConfigData::Enums::ModeType;

  // The live player record takes the battle's mode and map (mode index: the screen's position
  // among its siblings) and then the account's loadout. Throws when there is no player record.
  static void EnterBattle(ModeType mode, int32_t modeIndex, const Str& mapName,
                          const Ref<services_detail::RS::GetAccountResponseData>& account);

  struct DeviceDescription {
    Str model, os, graphicsApi, ramMb, memTotalMb, memAllocMb;
  };
  // The device as the platform reports it (a headless run has no graphics interface).
  static DeviceDescription Device();
};
