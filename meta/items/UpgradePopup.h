#pragma once
// The upgrade popup "E_LPopupUpgrade": the next level of one weapon part or ammunition kind, armour,
// turret or supporter, with its price in cash or gold and its success rate. A rewarded video asked
// for by the popup raises the rate by the gain the ad button shows; the roll against the rate is
// the server's, and the popup shows what comes back: a success or failure effect, a redraw from
// the cached account three seconds after a success, or the dialog of a refusal.
//
// One call per operation is in flight from the press to its answer, behind the 0.5 s tap guard,
// so a slow server never charges a level twice; answers reach the popup on the main loop only
// while it is open.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/Base.h"
#include "engine/anim/Animator.h"
#include "engine/core/Routine.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "framework/VMF_Component.h"
#include "meta/items/ItemScreenCall.h"
#include "services/ApiEnvelopes.h"
#include "services/app/AdmobManager.h"
#include "ui/router/RouteSpec.h"
#include "ui/screens/hub/WeaponAbility.h"
#include "ui/shell/Layer.h"
#include "ui/shell/RouterSets.h"
#include "ui/shell/ScreenTypes.h"

class SocketI_LPopupUpgrade : public SocketI_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketI_LPopupUpgrade
#define SHOREHOLD_UI_ROWS "meta/items/SocketI_LPopupUpgradeRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketO_LPopupUpgrade : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LPopupUpgrade
#define SHOREHOLD_UI_ROWS "meta/items/SocketO_LPopupUpgradeRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

namespace upgrade_popup {
namespace CM = ::Korvane::ConfigData::Models;
namespace CE = ::Korvane::ConfigData::Enums;
namespace RS = ::Korvane::API::SharedData::Models::ResponseData;
using ReturnCode = ::Korvane::API::SharedData::Enums::ReturnCode;

enum class Kind { Weapon, Armor, Turret, Supporter };

// What one ad adds to the bought rate: the gap to 100 % times the item's rate R (the product in
// single precision), rounded to 2 decimals with ties to even, never below 0.01.
double AdGain(int32_t base, float bonus, float rate);

// The success-rate display of one level.
struct Rate {
  float total = 0;  // base + bonus
  float fill = 0;   // the bar: 1 when the level is bought with gold (it always succeeds)
  std::string text;
  bool adOffered = false;
  std::string adText;  // "+<gain>%" when offered
};
// `maxRate` is the level's maximum rate, none when the configuration has no entry for the level
// (then no ad is offered: a boost without a ceiling is never sold).
Rate SuccessRate(Kind kind, int32_t base, float bonus, float rate, bool goldShown, std::optional<int32_t> maxRate);

// The level, the number of levels and the entry of the next level of one item as the popup prices
// it.
struct Level {
  int32_t itemLevel = 0;     // the lookup level of prices and rates
  int32_t upgradeCount = 0;  // the number of entries
  int32_t features = 1;      // the price divisor
  int32_t showLevel = 0;     // the level the pips draw
  Ref<CM::UpgradeInfo> next;
  bool hasNext = false;
  float bonus = 0;  // the bought rate
  float rate = 0;   // R of the configuration record
};
// A weapon part (types 1-8) is priced at its level L and entry L; an ammunition kind (9-12) at L+1
// and entry L+1. A part the weapon lacks has no entries.
Level WeaponLevel(const Ref<CM::Weapon>& weapon, const Ref<CM::WeaponInfo>& owned, int32_t type);

// What a weapon part or ammunition kind adds to a weapon's stats (a level's values, a level's gain
// or a sum over the parts and kinds).
struct WeaponStats {
  float damage = 0, damagePVE = 0, spreadNormal = 0, spreadAim = 0, zoom = 0, magazine = 0, reloadTime = 0,
        thermalTime = 0, range = 0, velocity = 0, gravity = 0, throwAngleOffset = 0, fireRate = 0, radius = 0,
        targetAngle = 0;
};
// The gain of the next level of a part (types 1-8) or ammunition kind (9-12); at the top, the gain
// over the whole range. All 0 when the weapon, its record, the item or the entries needed are
// missing.
WeaponStats WeaponGain(const Ref<CM::Weapon>& weapon, const Ref<CM::WeaponInfo>& owned, int32_t type, bool top);
// What the owned levels of the parts and of ammunition kinds 9-11 add to the weapon now. A level
// still in its timed unlock counts as the level before it; at the top the part shown counts its
// first level and every ammunition kind its entry 0, so the rows compare the whole range.
WeaponStats WeaponCurrent(const Ref<CM::Weapon>& weapon, const Ref<CM::WeaponInfo>& owned, int32_t shownType, bool top);
// What the parts and ammunition kinds 9-11 add at their top levels.
WeaponStats WeaponTop(const Ref<CM::Weapon>& weapon);

// One stat row of the armour, turret and supporter forms: its value at every level.
struct StatRow {
  Str label;
  std::vector<float> values;  // one per entry
  float scale = 0;
  bool maxFromCurrent = true;  // a top value of 0 shows the current value as the maximum
  bool lowerIsBetter = false;
};

// What the armour, turret and supporter forms draw alike.
struct ItemForm {
  Str title;
  int32_t myLevel = 0;
  float bonus = 0, rate = 0;
  std::vector<Ref<CM::UpgradeInfo>> entries;  // one per level, entry 0 the unupgraded state
  // The kind's price queries at (lookup level, entry count); they throw on a missing entry.
  std::function<int32_t(int32_t, int32_t)> cash, gold;
  std::vector<StatRow> stats;  // in the order they fill the rows
};
}  // namespace upgrade_popup

// The labels of a supporter's upgrade rows, upper-cased from the text catalogue.
struct SupporterConstant {
  static Str Quantity() { return WeaponAttribute::Caption("ui_quantity", "Quantity"); }
  static Str Amount() { return WeaponAttribute::Caption("ui_amount", "Amount"); }
  static Str Cooldown() { return WeaponAttribute::Caption("COOLDOWN", "Cooldown"); }
  static Str HealthRegen() { return WeaponAttribute::Caption("ui_health_regen", "HealthRegen"); }
  static Str Range() { return WeaponAttribute::Caption("ZDGun_RadiusEffect", "RANGE"); }
  static Str Health() { return WeaponAttribute::Caption("HEALTH", "Health"); }
  static Str Damage() { return WeaponAttribute::Caption("DAMAGE", "DAMAGE"); }
  static Str SUPPORTERUPGRADE() { return WeaponAttribute::Caption("SUPPORTER UPGRADE", "SUPPORTERUPGRADE"); }
};

class C_LPopupUpgrade : public VMF_UIComponent {
 public:
  using Kind = upgrade_popup::Kind;
  template <class R>
  using Answer = SocketI_UIManager::RecordAnswer<R>;
  // The rewarded-video kind that raises a success rate.
  static constexpr int32_t kUnlockUpgradeVideo = 12;
  // The ad log's kinds of the weapon, turret and supporter popups (armour logs nothing).
  static constexpr int32_t kLogWeapon = 16, kLogTurret = 17, kLogSupporter = 18;
  // The wait before the redraw after a success, and after an ad boost, in game seconds.
  static constexpr float kSuccessRedraw = 3.0f, kBoostRedraw = 1.0f;

  Ref<SocketI_LPopupUpgrade> SocketI = New<SocketI_LPopupUpgrade>();
  Ref<SocketO_LPopupUpgrade> SocketO = New<SocketO_LPopupUpgrade>();

  // ---- screen parts (the template's)
  Ref<Button> closeButton1, closeButton2, closeButton3, cashButton, goldButton, okButton, adButton;
  Ref<Text> cashText, goldText, upgradeText, newRateText, rateText, titleText, preTxt, nextTxt;
  Ref<GameObject> loadingObj, effectUpgrade, upgradeDone, loopSound;
  Ref<Image> newRateImage, rateImage;
  Ref<Animator> effectAnimator, myAnimator;
  std::array<Ref<Image>, 5> backgrounds;
  std::array<Ref<GameObject>, 5> checkmarks;
  std::array<Ref<Text>, 5> levels;
  std::array<Color, 4> colorStats{};
  std::array<Ref<GameObject>, 2> upgradeObjs;
  // The stat rows of the "before" and "after" columns.
  std::array<WeaponAbility, 5> preAttributeInfo, nextAttributeInfo;

  // ---- state
  Ref<upgrade_popup::CM::Weapon> weaponInSD;
  Ref<upgrade_popup::CM::WeaponInfo> weaponInfo;
  upgrade_popup::CE::AccessoryType accessoryType{};
  Ref<upgrade_popup::CM::Armor> armorInSD;
  Ref<upgrade_popup::CM::ArmorInfo> armorInfo;
  Ref<upgrade_popup::CM::Turret> turretInSD;
  Ref<upgrade_popup::CM::TurretInfo> turretInfo;
  Ref<upgrade_popup::CM::Supporter> supporterInSD;
  Ref<upgrade_popup::CM::SupporterInfo> supporterInfo;
  Ref<upgrade_popup::CM::UpgradeInfo> upgradeInfo;
  Ref<upgrade_popup::RS::GetAccountResponseData> AccountInfo;
  int32_t maxLevel = 0, showLevel = 0, itemLevel = 0;
  // Types below it are weapon parts, from it on ammunition kinds.
  int32_t accessory = 9;
  int32_t Success = Animator::StringToHash("ss"), Fail = Animator::StringToHash("fl");
  std::string upgradeTextCache;
  // The game time of the last tap of each price button (the 0.5 s guard).
  float HandleUpgradeTimeClick = -1;

  void OnComponentAwake() override {}
  void SocketLink() override;
  void OnComponentCreate() override;
  void OnComponentUpdate() override;
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  void OnSetItemInfo(int32_t itemId, upgrade_popup::CE::AccessoryType type, CollectItemType kind);
  void ShowWeapon(int32_t itemId, upgrade_popup::CE::AccessoryType type, bool showEffect);
  void ShowArmor(int32_t itemId, bool showEffect);
  void ShowTurret(int32_t itemId, bool showEffect);
  void ShowSupporter(int32_t itemId, bool showEffect);
  void CloseButtonClicked();
  void MaxShow(int32_t max);
  void LevelShow(int32_t myLevel);

  // ---- actions (the price buttons and the ad button)
  void HandleUpgradeWeapon(int32_t weaponID, int32_t type, bool byCash);
  void HandleUpgradeArmor(int32_t itemId, bool byCash);
  void HandleUpgradeTurret(int32_t itemId, bool byCash);
  void HandleUpgradeSupporter(int32_t itemId, bool byCash);
  void HandleAdUpgradeRateWeapon(int32_t weaponID, int32_t type);
  void HandleAdUpgradeRateArmor(int32_t itemID);
  void HandleAdUpgradeRateTurret(int32_t itemID);
  void HandleAdUpgradeRateSupporter(int32_t itemID);
  void AdsButtonClicked();
  // Ad-service events (any thread); their work runs on the main loop.
  void OnVideoRequest();
  void OnVideoLoaded();
  void OnVideoFailedToLoad();
  // A rewarded video finished: only a ticket this popup asked for raises the rate, once.
  void OnTicketRewarded(AdmobManager::RewardTicket ticket);
  bool InFlight(const std::string& operation) const { return inFlight_.count(operation) > 0; }
  // The kind shown, none before the first draw.
  std::optional<Kind> Shown() const;

  // ---- answers (main loop; reached only while the popup exists)
  void CallEnded(const std::string& operation);
  void OnUpgraded(upgrade_popup::ReturnCode code, bool recordPresent, Kind kind);
  void OnRateRaised(upgrade_popup::ReturnCode code);

 private:
  void GoldClicked();
  void CashClicked();
  void Upgrade(bool byCash);
  void OnVideoRequestMain();
  void OnVideoLoadedMain();
  void OnVideoFailedToLoadMain();
  void OnRewarded();
  bool Claim(const std::string& operation) { return inFlight_.insert(operation).second; }
  bool ReadAccount();
  bool StartUpgrade();
  bool AdLabelLive() const;
  void ShowItemForm(Kind kind, const upgrade_popup::ItemForm& form, bool showEffect);
  void ClearShown();
  // The price and buttons of a level; false when the item is fully upgraded.
  bool ShowPrice(int32_t cash, std::optional<int32_t> gold, bool goldOnly, bool hideGoldAtTop, bool emptyGoldHidesAll);
  void ShowRate(Kind kind, const upgrade_popup::Level& level, bool showEffect);
  void ShowCaptions(int32_t before, int32_t after);
  void ShowStatRows(const std::vector<upgrade_popup::StatRow>& stats, int32_t before, int32_t after, int32_t last);
  void ShowWeaponRows(int32_t type, bool top);
  // Fills row `slot` of both columns; the gain goes to the "after" column only.
  void FillRow(size_t slot, const Str& label, float current, float max, float scale, float gain, bool reverse);
  void HideFreeRows(size_t slot);
  void LogAsyncCall(int32_t type, bool isClick);
  Routine ShowEffect(bool isSuccess, Kind kind);
  Routine DelayUpdate();
  Routine PlaySound();
  void RateBarStep(float fill);
  void RateBarDone();
  void Redraw(bool showEffect);

  std::set<std::string> inFlight_;
  RewardTicketBook tickets_;
};

// The entity of the upgrade popup: finds its component.
class E_LPopupUpgrade : public E_VMF_UI_Layer {
 public:
  Ref<::C_LPopupUpgrade> C_LPopupUpgrade;
  void SocketLink() override { C_LPopupUpgrade = GetComponent<::C_LPopupUpgrade>(); }
  void SocketUnlink() override {}
  static void RegisterTemplate();
};

// The popup in the menus: its template and its route (ShowPopupUpgrade with the item id, the part
// or ammunition kind and the item kind).
struct UpgradePopupScreens {
  static const RouteSpec& Route();
  static void Register();
};
