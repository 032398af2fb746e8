#pragma once
// The records of the arsenal, shop and offer lists (one per listed item) and the contexts a list
// hands to all of its cells: the selection and the callbacks of the owning screen.
#include <cstdint>
#include <optional>

#include "base/Base.h"
#include "config/gen/Records.h"
#include "framework/Delegate.h"
#include "framework/TED_VoidMessage.h"
#include "services/app/StoreHandOff.h"
#include "ui/shell/ScreenTypes.h"
#include "ui/shell/ShopItemInfo.h"

namespace meta_detail {
namespace CM = Korvane::ConfigData::Models;
namespace CE = Korvane::ConfigData::Enums;
template <class Signature>
using Callback = VelmorFW::EventDriven::Delegate<Signature>;
}  // namespace meta_detail

// One weapon. Lists are shared with the account record they came from.
struct WeaponCellDto {
  int32_t ID = 0;
  bool IsPurchase = false;
  bool IsLock = false;
  meta_detail::CE::WeaponState WeaponState{};
  List<int32_t> AccessoryLevel;
  // Entry 0 ends the running timed level step.
  List<DateTime> UpgradeTime;
  List<Ref<meta_detail::CM::EventData>> EventData;
  Map<int32_t, int32_t> AmmoAmount;
  int32_t ScopeLevel = 0;
  List<int32_t> Ads;
  List<float> UpgradeRate;
  // As stored, a running step included.
  int32_t Level = 0;
  bool IsUnavailable = false;
  bool IsLockCountDown = false;

  WeaponCellDto() = default;
  WeaponCellDto(int32_t id, bool isPurchase, bool isLock, meta_detail::CE::WeaponState weaponState,
                List<int32_t> accessoryLevel, List<DateTime> upgradeTime,
                List<Ref<meta_detail::CM::EventData>> eventData, Map<int32_t, int32_t> ammoAmount, int32_t scopeLevel,
                List<int32_t> ads, List<float> upgradeRate, int32_t level, bool isLockCountDown);
  virtual ~WeaponCellDto() = default;

  // The account's record of this weapon: bought, not locked, its state, levels, waits, scope, ads
  // and rates. A list the record lacks leaves the cell's own.
  void FillOwned(const meta_detail::CM::WeaponInfo& owned);
  // The level to show at server time utcNow: one less until the running step ends.
  int32_t GetLevel(DateTime utcNow) const;
  // True when no timed level step holds the weapon at utcNow.
  bool GetLockCountDown(DateTime utcNow) const;
};

// A weapon, turret or ammunition row of a mixed list.
struct ItemCellDto : WeaponCellDto {
  bool IsWeapon = false;
  bool IsTurret = false;
  bool IsAmmo = false;
  // The price texts of a real-money weapon: its own and, on a sale, the sale product's.
  Str LocalizedPriceString;
  Str LocalizedPriceStringDiscount;

  ItemCellDto() = default;
  ItemCellDto(int32_t id, bool isPurchase, bool isLock, meta_detail::CE::WeaponState weaponState,
              List<int32_t> accessoryLevel, List<DateTime> upgradeTime, List<Ref<meta_detail::CM::EventData>> eventData,
              Map<int32_t, int32_t> ammoAmount, int32_t scopeLevel, bool isWeapon, bool isTurret, bool isAmmo);
};

struct SupporterCellDto {
  int32_t ID = 0;
  int32_t Level = 0;
  DateTime UpgradeTime;

  SupporterCellDto() = default;
  SupporterCellDto(int32_t id, int32_t level, DateTime upgradeTime) : ID(id), Level(level), UpgradeTime(upgradeTime) {}
  int32_t GetLevel(DateTime utcNow) const;
};

// One turret of the arsenal lists. During a timed level step `TurretLevel` holds the level being
// reached and `UpgradeTime` when it is reached.
struct TurretCellDto {
  int32_t ID = 0;
  bool IsPurchase = false;
  meta_detail::CE::TurretState TurretState{};
  int32_t TurretLevel = 0;
  DateTime UpgradeTime;
  int32_t Ad = 0;
  bool IsLock = false;
  bool IsLockCountDown = false;

  TurretCellDto() = default;
  TurretCellDto(int32_t id, bool isPurchase, meta_detail::CE::TurretState turretState, int32_t turretLevel,
                DateTime upgradeTime, int32_t ad, bool isLock, bool isLockCountDown)
      : ID(id),
        IsPurchase(isPurchase),
        TurretState(turretState),
        TurretLevel(turretLevel),
        UpgradeTime(upgradeTime),
        Ad(ad),
        IsLock(isLock),
        IsLockCountDown(isLockCountDown) {}

  // The level that counts now: the one below while a step runs.
  int32_t GetLevel(DateTime utcNow) const;
  // No step is running.
  bool GetLockCountDown(DateTime utcNow) const;
};

struct ArmorCellDto {
  int32_t ID = 0;
  bool IsPurchase = false;
  meta_detail::CE::ArmorState ArmorState{};
  int32_t ArmorLevel = 0;
  DateTime UpgradeTime;
  // Rewarded videos used on the running step.
  int32_t Ad = 0;

  ArmorCellDto() = default;
  ArmorCellDto(int32_t id, bool isPurchase, meta_detail::CE::ArmorState armorState, int32_t armorLevel,
               DateTime upgradeTime, int32_t ad)
      : ID(id),
        IsPurchase(isPurchase),
        ArmorState(armorState),
        ArmorLevel(armorLevel),
        UpgradeTime(upgradeTime),
        Ad(ad) {}
};

// The kinds of shop offer (ShopType) are the ones the menus hand to the store.

// One shop offer.
struct ShopCellDto {
  int32_t id = 0;
  int32_t RewardAmount = 0;
  int32_t BonusPrice = 0;
  Str Name;
  bool IsBestPrice = false;
  // The price as shown: the gold price of an exchange offer, the store's price of a pack.
  Str localizedPriceString;
  ShopType type{};
  int32_t currentLayer = 0;
  List<Ref<meta_detail::CM::EventData>> EventData;
  bool isLock = false;
  // The chest behind a chest offer.
  Ref<meta_detail::CM::BattleChestInfo> battleChestInfo;
  // The account's subscriptions by store product id, for a subscription offer's time left.
  Map<Str, List<Ref<meta_detail::CM::SubscriptionStatus>>> SubAmount;
};

class WeaponScrollViewCell;
class TurretScrollViewCell;
class SupporterScrollViewCell;
class ItemScrollViewCell;
class BoosterScrollViewCell;
class TicketScrollViewCell;
class ShopScrollViewCellDetail;

// The selection every list context shares: writing a new value tells OnSelectedIndexChanged.
struct ScrollViewSelection {
  meta_detail::Callback<void(int32_t)> OnSelectedIndexChanged;
  int32_t SelectedIndex() const { return selectedIndex; }
  void SetSelectedIndex(int32_t value);
  int32_t selectedIndex = -1;
};

struct WeaponScrollViewContext : ScrollViewSelection {
  meta_detail::Callback<void(int32_t)> OnLock;
  meta_detail::Callback<void(int32_t, bool)> OnPurchase;
  meta_detail::Callback<void(int32_t)> OnEquipment;
  meta_detail::Callback<void(Ref<WeaponScrollViewCell>, bool)> OnPressedCell;
  meta_detail::Callback<void(int32_t)> OnViewWeapon;
  meta_detail::Callback<void(int32_t)> OnScrollTo;
  meta_detail::Callback<void(int32_t)> OnOpenLevelShop;
};

struct TurretScrollViewContext : ScrollViewSelection {
  meta_detail::Callback<void(int32_t, bool, bool)> OnUnlockUpgrade;
  meta_detail::Callback<void(int32_t, bool)> OnUpgrade;
  meta_detail::Callback<void(int32_t, bool)> OnUpgradeAll;
  meta_detail::Callback<void(int32_t, bool)> OnPurchase;
  meta_detail::Callback<void(int32_t)> OnEquipment;
  meta_detail::Callback<void(Ref<TurretScrollViewCell>)> OnPressedCell;
  meta_detail::Callback<void(int32_t)> OnView;
  meta_detail::Callback<void()> OnReload;
  meta_detail::Callback<void(int32_t)> OnLock;
  meta_detail::Callback<void(int32_t)> OnScrollTo;
  meta_detail::Callback<void(int32_t)> OnOpenLevelShop;
};

struct SupporterScrollViewContext : ScrollViewSelection {
  meta_detail::Callback<void(int32_t, bool, bool)> OnUnlockUpgrade;
  meta_detail::Callback<void(int32_t, bool)> OnUpgrade;
  meta_detail::Callback<void(int32_t, bool)> OnUpgradeAll;
  meta_detail::Callback<void(int32_t, bool)> OnPurchase;
  meta_detail::Callback<void(int32_t)> OnEquipment;
  meta_detail::Callback<void(Ref<SupporterScrollViewCell>)> OnPressedCell;
  meta_detail::Callback<void(int32_t)> OnView;
  meta_detail::Callback<void()> OnReload;
  meta_detail::Callback<void(int32_t)> OnLock;
};

struct ItemScrollViewContext : ScrollViewSelection {
  meta_detail::Callback<void(int32_t)> OnLock;
  meta_detail::Callback<void(int32_t, bool)> OnPurchaseWeapon;
  meta_detail::Callback<void(int32_t)> OnPurchaseAmmo;
  meta_detail::Callback<void(int32_t, bool)> OnPurchaseTurret;
  meta_detail::Callback<void(int32_t)> OnEquipmentWeapon;
  meta_detail::Callback<void(int32_t)> OnEquipmentArmor;
  meta_detail::Callback<void(int32_t)> OnEquipmentTurret;
  meta_detail::Callback<void(Ref<ItemScrollViewCell>, bool)> OnPressedCell;
  meta_detail::Callback<void(int32_t)> OnViewWeapon;
  meta_detail::Callback<void(int32_t)> OnViewAmmo;
  meta_detail::Callback<void(int32_t)> OnViewTurret;
  meta_detail::Callback<void(int32_t)> OnOpenLevelShop;
};

struct BoosterScrollViewContext : ScrollViewSelection {
  meta_detail::Callback<void(int32_t, bool)> OnPurchase;
  meta_detail::Callback<void(Ref<BoosterScrollViewCell>)> OnBoosterPressedCell;
  meta_detail::Callback<void(Ref<TicketScrollViewCell>)> OnTicketPressedCell;
  meta_detail::Callback<void(int32_t)> OnViewBooster;
};

struct ShopScrollViewContext : ScrollViewSelection {
  meta_detail::Callback<void(Ref<ShopScrollViewCellDetail>)> OnPressedCell;
  meta_detail::Callback<void(int32_t)> OnPurchase;
  meta_detail::Callback<void(Ref<ShopCellDto>)> OnViewDetail;
  meta_detail::Callback<void(int32_t)> OnViewIndex;
  meta_detail::Callback<void(Ref<meta_detail::CM::RewardItem>, int32_t, int32_t, int32_t, Str)> ShowPopupItemDetail;
  // The store's record of a store product id (none while the store has not listed it).
  meta_detail::Callback<std::optional<StoreProductInfo>(Str)> GetProductByProductID;
};

// The main menu's offer carousel keeps its records with its cell (ui/screens/OfferScrollViewCell.h).
