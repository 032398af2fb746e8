#pragma once
// The main mode's own part of the battle screen: five supporter buttons (repair kit, air drop,
// infantry, helicopter and napalm), each with its count, a level lock and a cooldown overlay. A
// press spends one supporter of the battle's allotment, starts its effect in the scene, counts it
// for the battle result and reports it to the server on a worker (buy type 1 within the starting
// allotment, 2 beyond it). Supporters bought during the battle are added here. In the tutorial
// every supporter but the repair kit starts locked under a full overlay until the tutorial
// unlocks it. Like the controls panel, every message is a field named SocketO_<Name> (SocketI_
// for what it asks), whatever its direction. Main loop only; the server report runs on a worker
// and touches nothing of the scene.
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/Base.h"
#include "base/Seam.h"
#include "battle/MessageKinds.h"
#include "battle/player/HudRig.h"
#include "config/gen/Forward.h"
#include "engine/io/Workers.h"
#include "engine/loop/Engine.h"
#include "framework/TED_ConditionMessage.h"

namespace Korvane::API::SharedData::Models::Core {
template <class DataType>
class HttpResponse;
}  // namespace Korvane::API::SharedData::Models::Core

class Button;
class Image;
class NapalmStrike;
class BoosterSound;
class LayoutGroup;
class RectTransform;
class Text;
class UIItemLoading;

class C_LPopupSupporter;
class UIMoreSupporter;
class UIMoreRepairKit;
class UIMoreBzk;

class RectTransform;

// The places on the battle controls panel under a screen that the main mode's panel lines up
// with. Served by the controls; null where the screen has no controls panel.
class ControlsPlaces : public Seam<ControlsPlaces> {
 public:
  virtual ~ControlsPlaces() = default;
  virtual Ref<RectTransform> FireRocket(const Ref<GameObject>& screen) = 0;
  virtual Ref<RectTransform> Crouch(const Ref<GameObject>& screen) = 0;
};

class UIShoreHold : public Component, public BattleMessageKinds {
 public:
  using BoosterType = Korvane::ConfigData::Enums::BoosterType;
  using Condition = VelmorFW::EventDriven::TED_ConditionMessage;
  using SupporterAnswer = Ref<Korvane::API::SharedData::Models::Core::HttpResponse<
      Ref<Korvane::API::SharedData::Models::ResponseData::MoreSupporterResponseData>>>;

  // One supporter's button, the overlay drawn over it, its count, its unlock-level text (whose
  // parent is the lock panel) and its name.
  struct SupporterSlot {
    Ref<Button> button;
    Ref<Image> overlay;
    Ref<Text> countText, unlockText, nameText;
    Coroutine cooldown;
  };

  // ---- scene references (the battle screen's template sets them)
  SupporterSlot repairKit, airDrop, armySupport, helicopterSupport, napalmStrike;
  // The napalm strike of the current turret position, handed over by the main mode's set-up.
  Ref<NapalmStrike> napalmStrikeObject;
  // The radio calls of the supporters: infantry, helicopter and napalm each on its own channel,
  // the air drop's one call on the fourth.
  Ref<::BoosterSound> BoosterSound;
  Ref<GameObject> repairKitFreezePanel;
  Ref<GameObject> SensitiveJoystickLeft, SensitiveJoystickRight, Booster, Crouch, WeaponManager;
  Ref<GameObject> ShoreHold_Booster, ShoreHold_Town, ShoreHold_Fire;

  // ---- read-outs (optional ones may be missing): battle time, round or best time, enemies left
  // this round (the text's parent is the panel), map name, rank score, the gun's rounds, the
  // overlay over the rocket launcher's fire control and the machine gun's reload countdown
  Ref<Text> timeText, timeText2, roundLabelText, roundInfoText, bestTimeText, enemyRemaining, mapNameTxt, mapNameTxt2,
      enemyKillTxt, ammoText;
  Ref<Image> iconImg, rocketLauncherFireImage;
  Ref<LayoutGroup> remainLayoutGroup;
  Ref<Button> reloadButton;
  Ref<UIItemLoading> weaponReloading;
  bool outOfAmmo = false;
  // Each tip fires once until health rises back to its threshold.
  bool GotBurned = false, Warning1 = false, Warning2 = false, Warning3 = false;

  // ---- the battle's allotment: the starting count per supporter type, lowered by each report
  Map<BoosterType, int32_t> boosterAmount = NewMap<BoosterType, int32_t>();

  // ---- messages
  Call<int32_t> SocketO_UpdateRepairKit;
  Call<int32_t, BoosterType> SocketO_MoreSuppoter;
  Call<> SocketO_UnlockInfantrySupport, SocketO_UnlockNalpalm, SocketO_UnlockHelicopterSupport;
  Query<bool> SocketO_HealthKitCoolDown;
  Query<bool, Vector3> SocketI_GetRandomPoint;
  Condition SocketO_ConditionUseRepairKit;
  Void<> SocketO_UseRepairKit, SocketO_UseInfantrySupporter, SocketO_UseNalpalm;
  Void<int32_t> SocketO_UpdateAirdrop, SocketO_UpdateInfantry, SocketO_UpdateHelicopter, SocketO_UpdateNapalm;
  Call<int32_t> SocketO_TimeChange;
  Call<Str> SocketO_RoundChange;
  Call<Map<int32_t, int32_t>, bool> SocketO_Mission;
  Call<int32_t, int32_t, int32_t, bool> SocketO_UpdateAmmo;
  Call<float> SocketO_RocketLauncherFire, SocketO_MachineGunReload;
  Call<int32_t, bool> SocketO_TownHealthChange;
  Call<float> SocketO_HealthVal;
  Void<Str, int32_t> SocketO_ShowWarning;
  Void<> SocketO_Reload;
  Condition SocketO_ConditionAction;

  // The panel under `parent`, built asleep and woken once its references are in place; the
  // controls it hides or shows are looked up in the scene by name.
  static Ref<UIShoreHold> CreatePanel(const Ref<Transform>& parent);

  // ---- counts: setting one publishes its count event and refreshes its count or lock
  int32_t AirDropAmount() const { return airDropAmount_; }
  int32_t ArmySupportAmount() const { return armySupportAmount_; }
  int32_t HelicopterSupportAmount() const { return helicopterSupportAmount_; }
  int32_t NapalmStrikeAmount() const { return napalmStrikeAmount_; }
  void SetAirDropAmount(int32_t value);
  void SetArmySupportAmount(int32_t value);
  void SetHelicopterSupportAmount(int32_t value);
  void SetNapalmStrikeAmount(int32_t value);
  // Fixed on first read: 1 each in the tutorial (the repair kit 50), else the account's maximum
  // plus what the equipped tickets grant.
  int32_t MaxAirDrop();
  int32_t MaxArmySupport();
  int32_t MaxHelicopterSupport();
  int32_t MaxNapalmStrike();
  int32_t MaxRepairKit();

  // ---- presses and commands
  void AirDropClicked();
  void ArmySupportClicked();
  void HelicopterSupportClicked();
  void NapalmStrikeClicked();
  void RepairKitClicked();
  void UpdateRepairKit(int32_t count);
  void MoreSuppoter(int32_t amount, BoosterType type);
  void UnlockInfantrySupport() { Unlock(armySupport); }
  void UnlockNalpalm() { Unlock(napalmStrike); }
  // Takes the scene's napalm strike (inactive ones included); whether there was one.
  bool GetNapalmStrike();
  // The strike the manager found at the chosen point; a point without one keeps the strike held.
  void SetNapalmStrike(const Ref<NapalmStrike>& strike);
  // The air drop's overlay: no screen sends this, and its handler has always opened that one.
  void UnlockHelicopterSupport() { Unlock(airDrop); }
  bool HealthKitCoolDown();
  // ---- read-out handlers
  void TimeChange(int32_t totalSeconds);
  void RoundChange(Str text);
  void Mission(Map<int32_t, int32_t> missions, bool init);
  void UpdateAmmo(int32_t weaponId, int32_t current, int32_t total, bool reload);
  void RocketLauncherFire(float seconds);
  void MachineGunReload(float seconds);
  void TownHealthChange(int32_t, bool) {}
  // The supporter tips by the health fraction and the live enemies.
  void HealthVal(float v);
  void ReloadClicked();
  void UpdateLeaderboard();
  void CalculatorRemainLayout();
  void OnLocalSpawn(Ref<Transform> player);
  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;
  // Reports one use to the server on a worker; the answer is not used.
  Future<SupporterAnswer> UseSupporterCall(BoosterType type);
  virtual void Dispose();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { Dispose(); }

 private:
  struct Row;
  static const Row& RowOf(int index);
  void SetAmount(const Row& row, int32_t value);
  void ShowCount(const Row& row, int32_t value);
  int32_t Max(const Row& row);
  void Press(const Row& row);
  void Use(const Row& row);
  void StartCooldown(SupporterSlot& slot, float seconds);
  static Routine OverlayCooldown(Ref<Image> image, float seconds);
  static void Unlock(SupporterSlot& slot);
  static void Empty(SupporterSlot& slot);
  void Listen(bool on);
  // The read-outs hang themselves on the main mode, the medals and, at each spawn, the rig.
  void ListenReadouts(bool on);
  void LinkRig(bool on);
  void ShowMapName();
  void ShowRocketOverlay(bool full);
  // The late rebuild of the enemies-left layout: one call pending at a time, moved on to come
  // 0.1 s after the latest change.
  void RemainLayoutLater();
  void LateRemainLayout();
  static void BuildReadouts(const Ref<GameObject>& panel, UIShoreHold& ui);
  bool listening_ = false;
  bool rankListening_ = false;
  HudRig rig_;
  bool rigLinked_ = false;
  // The battle's more-supporter panel, whose purchases also reach the rig (bazooka rockets, kits).
  Ref<UIMoreSupporter> morePanel_;
  // The repair-kit and bazooka offers, told by the rig's inventory what is left.
  Ref<UIMoreRepairKit> repairKitOffer_;
  Ref<UIMoreBzk> bazookaOffer_;
  // The buy-more-supporter layer, whose grants reach the rig the same way.
  Ref<C_LPopupSupporter> popupSupporter_;
  Coroutine rocketCooldown_;
  bool remainLayoutPending_ = false;
  double remainLayoutDue_ = 0;
  int32_t airDropAmount_ = 0, armySupportAmount_ = 0, helicopterSupportAmount_ = 0, napalmStrikeAmount_ = 0;
  int32_t maxAirDrop_ = -1, maxArmySupport_ = -1, maxHelicopterSupport_ = -1, maxNapalmStrike_ = -1, maxRepairKit_ = -1;
};

// The gun position's health bar: its segments are moved under the bar and sized on its first
// frame.
class UIShoreHoldHealth : public Component {
 public:
  std::vector<Ref<RectTransform>> fills;
  Ref<RectTransform> parent;

 protected:
  void Start() override;
};
