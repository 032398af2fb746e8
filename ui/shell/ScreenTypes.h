#pragma once
// Value types the router's messages carry that belong to screens and services beyond the shell:
// actions, tab kinds, the combat-power record. Records owned by later screens are only declared
// here; their screens define them.
#include <any>
#include <cstdint>
#include <exception>

#include "base/Base.h"
#include "config/gen/Forward.h"
#include "framework/Delegate.h"
#include "services/data/DataCells.h"

using Action = VelmorFW::EventDriven::Delegate<void()>;
using BoolAction = VelmorFW::EventDriven::Delegate<void(bool)>;
using StringMap = Map<Str, Str>;
// The bot-name answer's callbacks.
using BotNameSuccess =
    VelmorFW::EventDriven::Delegate<void(Ref<Korvane::ConfigData::Models::APIGetBotNameResponseData>)>;
using Failure = VelmorFW::EventDriven::Delegate<void(std::exception_ptr)>;
// A value of any type handed through unchanged.
using ObjectValue = std::any;

// The shop's tabs (the numbers the shop screens and the currency bar use).
struct ShopTab {
  enum class Tabs : int32_t {
    StaterPack = 0,
    Gold = 1,
    Cash = 2,
    Chest = 3,
    Exp = 4,
    Sub = 5,
    SpecialPack = 6,
    None = 7
  };
  // The index of a tab's toggle: both packs share the first.
  static int32_t GetHashCode(Tabs tab) {
    return tab == Tabs::StaterPack || tab == Tabs::SpecialPack ? 0 : static_cast<int32_t>(tab);
  }
};

// The tabs of the current arsenal hub.
enum class ArsenalTabType : int32_t {
  Machinegun = 0,
  Bazoka = 1,
  VipGun = 2,
  Turret = 3,
  Suporter = 4,
  Booster = 5,
  AccessoryInventory = 6,
};
// The tabs of the old arsenal hub (numbered by its screens; other values name no tab).
enum class ArsenalTab : int32_t {
  Sniper = 1,
  Grenade = 2,
  Rocket = 3,
  Armor = 4,
  Booster = 5,
  Ticket = 6,
  Turret = 7,
  Machine = 8,
  RocketLauncher = 9,
  Supporter = 10,
  ShoreholdTicket = 11,
  SniperHunt = 12,
  Shotgun = 13,
  Bow = 14,
  HuntingBooster = 15,
  Material = 16,
  VipItems = 17,
};

// A stage's combat-power requirement against the equipped items (a value: copied when passed).
struct PowerRequireData {
  Str currentMachinePower;
  Str requireMachinePower;
  int32_t machineId = 0;
  Str currentBzkPower;
  Str requireBzkPower;
  int32_t bzkId = 0;
  Str currentTurretPower;
  Str requireTurretPower;
  int32_t turretId = 0;
  bool requireLow = false;
  bool haveCampaign = false;
};

namespace Korvane::ConfigData::Models {
struct RewardItem;
}

// What a chest gave, for the chest-reward popup: the rewards, the text shown with them, whether
// they were granted on the device, the action of the OK button, the chest's model and the main
// menu's chest slot it came from. `batchId` names one chest's rewards (0: none yet; the router
// gives one): they reach the account once, whatever shows them again.
struct ChestReward {
  List<Ref<Korvane::ConfigData::Models::RewardItem>> rewards;
  Str content;
  bool isLocal = false;
  Action OnClickOkBtn;
  Str chestModel;
  int32_t slotIDInMainMenu = 0;
  int64_t batchId = 0;
};

// Records of later screens, passed by reference.
struct PopupOkeSettingData;
struct WeaponCellDto;
struct TurretCellDto;
struct SupporterCellDto;
struct ShopItemInfo;
class FileInfo;
struct UiSprite;
