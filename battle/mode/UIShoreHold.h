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

#include "base/Base.h"
#include "battle/MessageKinds.h"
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
class Text;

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
  Ref<GameObject> repairKitFreezePanel;
  Ref<GameObject> SensitiveJoystickLeft, SensitiveJoystickRight, Booster, Crouch, WeaponManager;
  Ref<GameObject> ShoreHold_Booster, ShoreHold_Town, ShoreHold_Fire;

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
  // The air drop's overlay: no screen sends this, and its handler has always opened that one.
  void UnlockHelicopterSupport() { Unlock(airDrop); }
  bool HealthKitCoolDown();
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
  bool listening_ = false;
  int32_t airDropAmount_ = 0, armySupportAmount_ = 0, helicopterSupportAmount_ = 0, napalmStrikeAmount_ = 0;
  int32_t maxAirDrop_ = -1, maxArmySupport_ = -1, maxHelicopterSupport_ = -1, maxNapalmStrike_ = -1, maxRepairKit_ = -1;
};
