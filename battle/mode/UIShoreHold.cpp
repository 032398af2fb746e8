/*
 * Runs the supporter buttons of the shore hold battle: repair kit, airdrop, infantry, helicopter
 * and napalm. A static table of rows, made mostly of member pointers, lets one set of methods
 * serve them, with the repair kit going its own way because the inventory keeps its count. A press
 * passes the cooldown, lock and count checks, lowers the count, asks the account for consent, then
 * starts the cooldown, brings the supporter in and reports the use on a worker. Counts bought in
 * battle come back through MoreSuppoter, which also clears or shortens the cooldown. Awake must
 * have filled the counts and boosterAmount before presses arrive, and Listen ties the messages and
 * clicks to the panel's activity.
 */
#include "battle/mode/UIShoreHold.h"

#include <string>

#include "battle/CodeBuiltRects.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/SpawnManager.h"
#include "battle/mode/ModeShoreHoldManager.h"
#include "battle/player/SupportSounds.h"
#include "battle/result/PlayerStats.h"
#include "battle/support/NapalmStrike.h"
#include "config/gen/Records.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/helper/VelmorExtensionsRecords.h"
#include "config/server/ServerEnums.h"
#include "engine/ui/Ui.h"
#include "framework/Delegate.h"
#include "framework/VMF_Helper.h"
#include "services/api/C_ApiManager.h"
#include "services/app/KorvaneAnalytics.h"

using VelmorFW::EventDriven::Bind;
namespace M = Korvane::ConfigData::Models;
using Attribute = Ref<M::SupporterAttribute>;
using UsingSupporterType = Korvane::ConfigData::Enums::UsingSupporterType;

// What tells the supporters apart: their fields, their records and what a use is counted as.
struct UIShoreHold::Row {
  SupporterSlot UIShoreHold::*slot;
  int32_t UIShoreHold::*amount;  // null for the repair kit, whose count the inventory keeps
  // Where the maximum is kept once Max has worked it out.
  int32_t UIShoreHold::*max;
  // Null for the repair kit, so its row must not be passed to SetAmount.
  Void<int32_t> UIShoreHold::*countEvent;
  int32_t supporterId;
  BoosterType booster;
  UsingSupporterType usingType;
  const char* analytics;  // null: not logged
  int32_t (ExtendedPlayerData::*accountMax)() const;
  int32_t (ExtendedPlayerData::*ticketAmount)() const;
  Attribute (ExtendedPlayerData::*attribute)();
  bool (ExtendedPlayerData::*unlocked)() const;
  bool (ExtendedPlayerData::*grant)(int32_t);  // the account's consent to one use
};

namespace {
// Indexes into the rows of RowOf; the two orders have to match.
enum RowIndex { kRepairKit, kAirDrop, kArmy, kHelicopter, kNapalm };

Ref<ExtendedPlayerData> Player() { return Config::PlayerData; }
// Without player data this is false, and the battle is treated as an ordinary one.
bool Tutorial() { return Player() && Player()->IsTutorialMode(); }
void Show(const Ref<GameObject>& obj, bool on) {
  if (obj) obj->SetActive(on);
}
void Log(const char* event) {
  if (!event) return;
  if (Ref<KorvaneAnalytics> analytics = KorvaneAnalytics::Instance) analytics->LogEvent(event);
}
// A missing text counts as empty, so a button without a count cannot be used. "0" gives true and
// "3" gives false.
bool ReadsEmptyOrZero(const Ref<Text>& text) {
  if (!text) return true;
  const std::string value = text->GetText().ValueOr("");
  return value.empty() || value == "0";
}
// A non-zero fill means the cooldown is running or, in the tutorial, that the supporter is still
// held back. Without an overlay there is no cooldown to wait for.
bool Filled(const Ref<Image>& overlay) { return overlay && overlay->FillAmount() != 0; }
// Asks about the whole hierarchy because it is the text's parent, the lock panel, that is switched
// on and off.
bool LockShown(const Ref<Text>& unlockText) { return unlockText && unlockText->GetGameObject()->ActiveInHierarchy(); }
}  // namespace

// The index is not checked, so callers pass RowIndex values. The table is static, and the
// references handed out stay valid.
const UIShoreHold::Row& UIShoreHold::RowOf(int index) {
  using B = BoosterType;
  using U = UsingSupporterType;
  using P = ExtendedPlayerData;
  static const Row rows[] = {
      {&UIShoreHold::repairKit, nullptr, &UIShoreHold::maxRepairKit_, nullptr, 1, B::RepairKit, U::RepairKit,
       "use_repair_kit", &P::GetMaxRepairKit, &P::RepairKitAmount, &P::GetRepairKit, &P::IsUnlockRepairKit,
       &P::UseRepairKit},
      {&UIShoreHold::airDrop, &UIShoreHold::airDropAmount_, &UIShoreHold::maxAirDrop_,
       &UIShoreHold::SocketO_UpdateAirdrop, 5, B::Airdrop, U::Airdrop, nullptr, &P::GetMaxAirDrop, &P::AirDropAmount,
       &P::GetAirDrop, &P::IsUnlockAirDrop, &P::UseAirDrop},
      {&UIShoreHold::armySupport, &UIShoreHold::armySupportAmount_, &UIShoreHold::maxArmySupport_,
       &UIShoreHold::SocketO_UpdateInfantry, 2, B::ArmySupport, U::ArmySupport, "use_army_kit", &P::GetMaxArmySupport,
       &P::InfantryCallAmount, &P::GetArmySupport, &P::IsUnlockArmySupport, &P::UseArmySupport},
      {&UIShoreHold::helicopterSupport, &UIShoreHold::helicopterSupportAmount_, &UIShoreHold::maxHelicopterSupport_,
       &UIShoreHold::SocketO_UpdateHelicopter, 3, B::HelicopterSupport, U::HelicopterSupport, "use_helicopter_kit",
       &P::GetMaxHelicopterSupport, &P::HelicopterCalllAmount, &P::GetHelicopterSupport, &P::IsUnlockHelicopterSupport,
       &P::UseHelicopterSupport},
      {&UIShoreHold::napalmStrike, &UIShoreHold::napalmStrikeAmount_, &UIShoreHold::maxNapalmStrike_,
       &UIShoreHold::SocketO_UpdateNapalm, 4, B::NapalmStrike, U::NapalmStrike, "use_napalm_kit",
       &P::GetMaxNapalmStrike, &P::NapalmCallAmount, &P::GetNapalmStrike, &P::IsUnlockNapalmStrike,
       &P::UseNapalmStrike},
  };
  return rows[index];
}

// ---- counts

void UIShoreHold::SetAirDropAmount(int32_t value) { SetAmount(RowOf(kAirDrop), value); }
void UIShoreHold::SetArmySupportAmount(int32_t value) { SetAmount(RowOf(kArmy), value); }
void UIShoreHold::SetHelicopterSupportAmount(int32_t value) { SetAmount(RowOf(kHelicopter), value); }
// The search includes inactive objects. Finding none clears the stored strike, whereas
// SetNapalmStrike ignores a null and keeps the one it has.
bool UIShoreHold::GetNapalmStrike() {
  napalmStrikeObject = FindObjectOfType<NapalmStrike>(true);
  return static_cast<bool>(napalmStrikeObject);
}

void UIShoreHold::SetNapalmStrike(const Ref<NapalmStrike>& strike) {
  if (strike) napalmStrikeObject = strike;
}

void UIShoreHold::SetNapalmStrikeAmount(int32_t value) { SetAmount(RowOf(kNapalm), value); }
int32_t UIShoreHold::MaxAirDrop() { return Max(RowOf(kAirDrop)); }
int32_t UIShoreHold::MaxArmySupport() { return Max(RowOf(kArmy)); }
int32_t UIShoreHold::MaxHelicopterSupport() { return Max(RowOf(kHelicopter)); }
int32_t UIShoreHold::MaxNapalmStrike() { return Max(RowOf(kNapalm)); }
int32_t UIShoreHold::MaxRepairKit() { return Max(RowOf(kRepairKit)); }

int32_t UIShoreHold::Max(const Row& row) {
  // A reference to the field, so the assignments below store the result for later calls.
  int32_t& max = this->*row.max;
  // The value -1 means not worked out yet. Anything else, 0 included, is final, so later changes
  // to the account's maximum or tickets are not seen.
  if (max != -1) return max;
  Ref<ExtendedPlayerData> p = Player();
  // The lesson uses fixed numbers: 50 repair kits and one of each other supporter, whatever the
  // account holds.
  if (Tutorial())
    max = row.booster == BoosterType::RepairKit ? 50 : 1;
  else
    max = p ? ((*p).*row.accountMax)() + ((*p).*row.ticketAmount)() : 0;
  return max;
}

// The single way to change a battle count, so that the field, the listeners and the button text
// stay equal. The value is neither clamped nor checked here.
void UIShoreHold::SetAmount(const Row& row, int32_t value) {
  this->*row.amount = value;
  (this->*row.countEvent).Publish(value);
  ShowCount(row, value);
}

// Shows either the count or the lock on a button. It changes no stored count, which is why the
// repair kit can use it too.
void UIShoreHold::ShowCount(const Row& row, int32_t value) {
  SupporterSlot& slot = this->*row.slot;
  Ref<ExtendedPlayerData> p = Player();
  // In the tutorial the count is shown even if the account has not unlocked the supporter.
  if (Tutorial() || (p && ((*p).*row.unlocked)())) {
    if (slot.countText) {
      slot.countText->GetGameObject()->SetActive(true);
      slot.countText->SetText(std::to_string(value));
    }
    return;
  }
  try {
    Ref<M::Supporter> record = ConfigDataHelper::GetSupporterById(row.supporterId);
    // Without a record there is no level to show, and the button keeps its present look.
    if (!record) return;
    if (slot.unlockText) {
      slot.unlockText->SetText("Lv: " + std::to_string(record->LevelUnlock));
      // The text sits inside the lock panel, so switching on the parent reveals the whole lock.
      // LockShown then reads true and presses are refused.
      Show(slot.unlockText->GetTransform()->Parent() ? slot.unlockText->GetTransform()->Parent()->GetGameObject()
                                                     : nullptr,
           true);
    }
    // Name and count would show behind the lock, so both give way to the level text.
    if (slot.nameText) slot.nameText->GetGameObject()->SetActive(false);
    if (slot.countText) slot.countText->GetGameObject()->SetActive(false);
  } catch (const std::exception&) {
    // The lock texts stay as they are.
  }
}

// ---- life cycle

void UIShoreHold::Awake() {
  Ref<ExtendedPlayerData> p = Player();
  // Controls that belong to other modes are switched off; Show skips those that are not there.
  for (const Ref<GameObject>& hidden : {SensitiveJoystickLeft, SensitiveJoystickRight, Booster, Crouch, WeaponManager})
    Show(hidden, false);
  Show(ShoreHold_Booster, true);
  Show(ShoreHold_Town, true);
  // The rocket button has a use just for a player who owns a second weapon for this mode.
  Show(ShoreHold_Fire, p && p->HaveSecondShoreHoldWeapon());
  // boosterAmount holds the starting allotment per type. UseSupporterCall counts it down to tell
  // starting supporters from bought ones, so it is filled here, before a use can happen.
  boosterAmount->Set(BoosterType::RepairKit, MaxRepairKit());
  const bool tutorial = Tutorial();
  for (int index : {kAirDrop, kArmy, kHelicopter, kNapalm}) {
    const Row& row = RowOf(index);
    SupporterSlot& slot = this->*row.slot;
    // In the tutorial the supporters wait under a full overlay until the lesson unlocks them.
    if (slot.overlay) {
      // The full overlay also makes Filled true, so Press refuses until Unlock empties it. In an
      // ordinary battle the fill starts at 0 and the overlay is hidden.
      slot.overlay->SetFillAmount(tutorial ? 1.0f : 0.0f);
      slot.overlay->raycastTarget = true;
      slot.overlay->GetGameObject()->SetActive(tutorial);
    }
    // The battle starts with the maximum in hand, and SetAmount sends it to listeners and to the
    // button at the same time.
    SetAmount(row, Max(row));
    boosterAmount->Set(row.booster, this->*row.amount);
  }
}

void UIShoreHold::OnEnable() {
  Listen(true);
  Show(repairKitFreezePanel, false);
}

void UIShoreHold::OnDisable() { Listen(false); }

void UIShoreHold::Listen(bool on) {
  // Repeated calls with the same value do nothing, so Dispose may follow OnDisable without
  // removing listeners twice.
  if (on == listening_) return;
  listening_ = on;
  ListenReadouts(on);
  Ref<UIShoreHold> self = GetComponent<UIShoreHold>();
  // Built for both directions: the clicks are removed with equal bindings made anew, so the pairs
  // must be the same when switching on and off.
  const std::pair<SupporterSlot*, UiCall<>> clicks[] = {
      {&repairKit, UiCall<>::Bind<&UIShoreHold::RepairKitClicked>(self)},
      {&airDrop, UiCall<>::Bind<&UIShoreHold::AirDropClicked>(self)},
      {&armySupport, UiCall<>::Bind<&UIShoreHold::ArmySupportClicked>(self)},
      {&helicopterSupport, UiCall<>::Bind<&UIShoreHold::HelicopterSupportClicked>(self)},
      {&napalmStrike, UiCall<>::Bind<&UIShoreHold::NapalmStrikeClicked>(self)},
  };
  // The mode manager may be absent, in which case the request for a random point gets no handler.
  Ref<ShoreHold::ModeShoreHoldManager> mode = ShoreHold::ModeShoreHoldManager::Instance();
  if (on) {
    SocketO_UpdateRepairKit.Register(Bind<&UIShoreHold::UpdateRepairKit>(self));
    SocketO_MoreSuppoter.Register(Bind<&UIShoreHold::MoreSuppoter>(self));
    SocketO_UnlockInfantrySupport.Register(Bind<&UIShoreHold::UnlockInfantrySupport>(self));
    SocketO_UnlockNalpalm.Register(Bind<&UIShoreHold::UnlockNalpalm>(self));
    SocketO_UnlockHelicopterSupport.Register(Bind<&UIShoreHold::UnlockHelicopterSupport>(self));
    SocketO_HealthKitCoolDown.Register(Bind<&UIShoreHold::HealthKitCoolDown>(self));
    for (const auto& [slot, call] : clicks)
      if (slot->button) slot->button->onClick.AddListener(call);
    // The gun position's drop and helicopter points.
    if (mode) SocketI_GetRandomPoint.Register(Bind<&ShoreHold::ModeShoreHoldManager::GetRandomPoint>(mode));
    return;
  }
  SocketO_UpdateRepairKit.UnRegister();
  SocketO_MoreSuppoter.UnRegister();
  SocketO_UnlockInfantrySupport.UnRegister();
  SocketO_UnlockNalpalm.UnRegister();
  SocketO_UnlockHelicopterSupport.UnRegister();
  SocketO_HealthKitCoolDown.UnRegister();
  for (const auto& [slot, call] : clicks)
    if (slot->button) slot->button->onClick.RemoveListener(call);
  SocketI_GetRandomPoint.UnRegister();
}

void UIShoreHold::Dispose() {
  // First lets go of what this panel listens to; the lines after it drop the listeners others have
  // placed on its own events.
  Listen(false);
  SocketO_UseRepairKit.RemoveAllListener();
  SocketO_UseInfantrySupporter.RemoveAllListener();
  SocketO_UseNalpalm.RemoveAllListener();
  for (auto* event :
       {&SocketO_UpdateAirdrop, &SocketO_UpdateInfantry, &SocketO_UpdateHelicopter, &SocketO_UpdateNapalm})
    event->RemoveAllListener();
}

// ---- presses

void UIShoreHold::AirDropClicked() { Press(RowOf(kAirDrop)); }
void UIShoreHold::ArmySupportClicked() { Press(RowOf(kArmy)); }
void UIShoreHold::HelicopterSupportClicked() { Press(RowOf(kHelicopter)); }
void UIShoreHold::NapalmStrikeClicked() { Press(RowOf(kNapalm)); }

// Common path of the four supporters whose count is kept here. The repair kit has
// RepairKitClicked, because its row has no amount field.
void UIShoreHold::Press(const Row& row) {
  SupporterSlot& slot = this->*row.slot;
  // A running cooldown, a visible lock or an empty count each refuse the press without a message.
  if (Filled(slot.overlay) || LockShown(slot.unlockText) || this->*row.amount < 1) return;
  // The helicopter is also refused when its button reads empty or 0, whatever the field says.
  if (row.booster == BoosterType::HelicopterSupport && slot.countText) {
    const std::string count = slot.countText->GetText().ValueOr("");
    if (count.empty() || count == "0") return;
  }
  // From 1 the count goes to 0 and the use goes on; the next press stops at the check above.
  SetAmount(row, this->*row.amount - 1);
  // The battle keeps the count; the account is asked for its consent before the supporter runs.
  Ref<ExtendedPlayerData> p = Player();
  if (p && !((*p).*row.grant)(1)) return;
  Use(row);
}

// Carries out a use that has been counted and granted. The attribute gives the cooldown, the bot
// to bring in and how long it stays.
void UIShoreHold::Use(const Row& row) {
  Log(row.analytics);
  Ref<ExtendedPlayerData> p = Player();
  Attribute attribute = p ? ((*p).*row.attribute)() : nullptr;
  // Without an attribute nothing is spawned and neither the cooldown nor the report starts.
  if (!attribute) return;
  // Started before the supporter is brought in, so the button is covered from this moment, however
  // the case below ends.
  StartCooldown(this->*row.slot, static_cast<float>(attribute->Cooldown));
  Ref<BotManager> bots = BotManager::Instance();
  Ref<SpawnManager> spawns = SpawnManager::Instance();
  switch (row.booster) {
    case BoosterType::Airdrop: {
      if (BoosterSound) BoosterSound->PlayAirdropAudio(3, 0);
      Ref<M::MapHouse> house = spawns ? spawns->GetAirdropPostionForAircraft() : nullptr;
      // The aircraft needs a house with at least one spawn point, and the first point is the one
      // used. A missing list, an empty list or a missing bot manager ends in the logged error.
      if (house && house->SpawnPoints && !house->SpawnPoints->empty() && bots)
        bots->SpawnBot(attribute->BotStatConfig, VelmorExtensions::ToVector3((*house->SpawnPoints)[0]), 0,
                       BotManager::SpawnType::None, nullptr, nullptr, 2);
      else
        Debug::LogError("Airdrop error, không tìm thấy nhà. GetAirdropPostionForAircraft = null");
      break;
    }
    case BoosterType::ArmySupport: {
      if (BoosterSound) BoosterSound->PlayAudio(0, 0);
      Vector3 hide = spawns ? spawns->GetRandomHidePointForFriend() : Vector3();
      Vector3 spawnAt;
      // The point is returned through spawnAt. The argument false asks for the infantry's kind of
      // point, and the helicopter passes true.
      VMF_Helper::RandomPoint(SocketI_GetRandomPoint.Call(false), 5, spawnAt);
      if (!bots) break;
      std::vector<BotManager::Bot> spawned =
          bots->SpawnBot(attribute->BotStatConfig, spawnAt, 0, BotManager::SpawnType::None, nullptr, nullptr, 2);
      // Without a positive Time the soldiers stay as spawned: no message goes out and no timed
      // move is started.
      if (spawned.empty() || attribute->Time <= 0) break;
      SocketO_UseInfantrySupporter.Publish();
      // Started on the bot manager, so the timed moves are not tied to this panel staying active.
      for (const BotManager::Bot& bot : spawned)
        bots->StartCoroutine(bots->WaitMoveAndHide(bot, hide, false, true, attribute->Time));
      break;
    }
    case BoosterType::HelicopterSupport: {
      if (BoosterSound) BoosterSound->PlayAudio(1, 1);
      if (!bots) break;
      std::vector<BotManager::Bot> spawned = bots->SpawnBot(attribute->BotStatConfig, SocketI_GetRandomPoint.Call(true),
                                                            0, BotManager::SpawnType::None, nullptr, nullptr, 2);
      // As with the infantry, the timed departure needs at least one bot and a positive Time.
      if (spawned.empty() || attribute->Time <= 0) break;
      for (const BotManager::Bot& bot : spawned)
        bots->StartCoroutine(bots->WaitAndHide(bot, true, false, attribute->Time));
      break;
    }
    case BoosterType::NapalmStrike:
      // The strike is an object of the scene, found or set earlier through GetNapalmStrike or
      // SetNapalmStrike.
      if (napalmStrikeObject) {
        // The battle tutorial's napalm lesson waits for this.
        SocketO_UseNalpalm.Publish();
        if (BoosterSound) BoosterSound->PlayAudio(2, 2);
        napalmStrikeObject->Fire();
      } else {
        Debug::LogError("Chưa setup NapalmStrike");
      }
      break;
    default:
      break;
  }
  // Reached after a break from any of the cases, so the statistics and the server report count the
  // use itself, not whether bots appeared.
  if (Ref<PlayerStats> stats = Config::PlayerStats) stats->AddSupporter(static_cast<int32_t>(row.usingType));
  UseSupporterCall(row.booster);
}

void UIShoreHold::RepairKitClicked() {
  // The first test asks whoever guards the condition whether a kit may be used now. The count is
  // judged by the button's text, since no field here holds it.
  if (!SocketO_ConditionUseRepairKit.IsCan() || ReadsEmptyOrZero(repairKit.countText) || Filled(repairKit.overlay) ||
      LockShown(repairKit.unlockText))
    return;
  Log(RowOf(kRepairKit).analytics);
  // Listeners do the healing and the counting; the new count comes back through UpdateRepairKit,
  // so nothing is subtracted here.
  SocketO_UseRepairKit.Publish();
  UseSupporterCall(BoosterType::RepairKit);
  Ref<ExtendedPlayerData> p = Player();
  // In the tutorial the wait is 5 seconds, whatever cooldown the kit has. Without an attribute no
  // cooldown starts.
  if (Attribute attribute = p ? p->GetRepairKit() : nullptr)
    StartCooldown(repairKit, Tutorial() ? 5.0f : static_cast<float>(attribute->Cooldown));
}

void UIShoreHold::UpdateRepairKit(int32_t count) { ShowCount(RowOf(kRepairKit), count); }

// Answers others who ask whether the repair kit is still cooling down.
bool UIShoreHold::HealthKitCoolDown() { return Filled(repairKit.overlay); }

// ---- cooldowns and unlocks

void UIShoreHold::StartCooldown(SupporterSlot& slot, float seconds) {
  // The earlier drain has to stop first, or two coroutines would lower the same overlay and it
  // would empty too soon.
  StopCoroutine(slot.cooldown);
  slot.cooldown = StartCoroutine(OverlayCooldown(slot.overlay, seconds));
}

// The overlay fills, catches touches while it drains over `seconds`, and hides when empty.
Routine UIShoreHold::OverlayCooldown(Ref<Image> image, float seconds) {
  // A slot without an overlay has no cooldown at all.
  if (!image) co_return;
  image->SetFillAmount(1);
  image->GetGameObject()->SetActive(true);
  image->raycastTarget = true;
  // The test is for exactly 0, so it counts on the image holding a negative fill at 0. Setting the
  // fill to 0 from outside, as Empty does, also ends the loop on the next frame.
  while (image->FillAmount() != 0) {
    co_await WaitForEndOfFrame();
    // Takes away the frame's share of the whole time: with 20 seconds and a frame of 0.05 s the
    // fill drops by 0.0025, so about 400 frames empty it.
    image->SetFillAmount(image->FillAmount() - Time::DeltaTime() / seconds);
  }
  image->raycastTarget = false;
  image->GetGameObject()->SetActive(false);
}

void UIShoreHold::Empty(SupporterSlot& slot) {
  // Just the fill is cleared. The running OverlayCooldown sees it and then hides the overlay and
  // frees the touches itself.
  if (slot.overlay) slot.overlay->SetFillAmount(0);
}

// Does the hiding itself, because the tutorial's full overlay was set by Awake and no coroutine is
// draining it.
void UIShoreHold::Unlock(SupporterSlot& slot) {
  if (!slot.overlay) return;
  slot.overlay->SetFillAmount(0);
  slot.overlay->raycastTarget = false;
  slot.overlay->GetGameObject()->SetActive(false);
}

// Takes in what the offer panel hands out: the amount is added to the count and the cooldown gives
// way, so the supporter can be used at once in most cases.
void UIShoreHold::MoreSuppoter(int32_t amount, BoosterType type) {
  switch (type) {
    case BoosterType::RepairKit:
      // The inventory keeps the kits, so the amount is not added here and just the wait is
      // dropped.
      Empty(repairKit);
      return;
    case BoosterType::ArmySupport:
      // Added to what is left, without a cap at the maximum: 1 left and 2 bought make 3.
      SetArmySupportAmount(armySupportAmount_ + amount);
      Empty(armySupport);
      return;
    case BoosterType::HelicopterSupport:
      SetHelicopterSupportAmount(helicopterSupportAmount_ + amount);
      Empty(helicopterSupport);
      return;
    case BoosterType::Airdrop:
      SetAirDropAmount(airDropAmount_ + amount);
      Empty(airDrop);
      return;
    case BoosterType::NapalmStrike: {
      SetNapalmStrikeAmount(napalmStrikeAmount_ + amount);
      Ref<ExtendedPlayerData> p = Player();
      Attribute attribute = p ? p->GetNapalmStrike() : nullptr;
      // The cooldown is a divisor further down, so a value of 0 or less has to leave here, as does
      // a slot without an overlay.
      if (!attribute || !napalmStrike.overlay || attribute->Cooldown <= 0) {
        Empty(napalmStrike);
        return;
      }
      // A napalm bought in battle takes 11 s off the cooldown still to run.
      const float total = static_cast<float>(attribute->Cooldown);
      const float cut = Mathf::Clamp(total - 11, 1.0f, 1000.0f);
      const float fill = napalmStrike.overlay->FillAmount();
      if (fill > cut / total) {
        StopCoroutine(napalmStrike.cooldown);
        napalmStrike.cooldown = StartCoroutine(OverlayCooldown(napalmStrike.overlay, (fill - cut / total) * total));
      } else {
        Empty(napalmStrike);
      }
      return;
    }
    default:
      return;
  }
}

// ---- the server report

Future<UIShoreHold::SupporterAnswer> UIShoreHold::UseSupporterCall(BoosterType type) {
  // Reports 1 for a supporter from the starting allotment and 2 for one bought in battle. With an
  // allotment of 1, the first use leaves 0 and reports 1; the second leaves -1 and reports 2.
  int32_t buyType = 1;
  // A type that was never set has no entry, and its use is reported as 1.
  if (int32_t* left = boosterAmount->Find(type)) {
    --*left;
    // Beyond the starting allotment: the supporter was bought during the battle.
    if (*left < 0) buyType = 2;
  }
  // Both values are captured by copy, so the worker does not touch the panel.
  return Workers::Run([type, buyType] { return C_ApiManager::UseSupporter(type, buyType); });
}

// ---- the panel

namespace {
using code_built::MakeRect;

Ref<Text> Caption(const std::string& name, const Ref<GameObject>& parent, Vector2 at, Str text) {
  return code_built::Caption(name, parent, at, {140, 36}, std::move(text));
}

// A supporter button with its name and count, the lock panel over it (hidden until a lock is
// shown) and the cooldown overlay, a sibling drawn above it so a touch on it never reaches it.
UIShoreHold::SupporterSlot Slot(const std::string& name, const Ref<GameObject>& parent, Vector2 at, Str title) {
  UIShoreHold::SupporterSlot slot;
  Ref<GameObject> face = MakeRect(name + "Button", parent, at, {120, 120});
  face->AddComponent<Image>();
  slot.button = face->AddComponent<Button>();
  slot.nameText = Caption("Name", face, {0, 70}, std::move(title));
  slot.countText = Caption("Count", face, {0, -70}, "0");
  Ref<GameObject> lock = MakeRect(name + "Lock", parent, at, {120, 120});
  // The lock takes no touches, so a tap goes through to the button beneath, where LockShown makes
  // Press refuse it.
  lock->AddComponent<Image>()->raycastTarget = false;
  // Made a direct child of the lock panel because ShowCount reveals the lock by switching on the
  // text's parent.
  slot.unlockText = Caption("UnlockLevel", lock, {0, 0}, "");
  lock->SetActive(false);
  Ref<Image> overlay = code_built::CooldownOverlay(name + "Cooldown", parent, at, {120, 120});
  slot.overlay = overlay;
  return slot;
}
}  // namespace

Ref<UIShoreHold> UIShoreHold::CreatePanel(const Ref<Transform>& parent) {
  Ref<GameObject> canvas = RectTransform::Create("ShoreHoldCanvas", parent);
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>();
  canvas->AddComponent<GraphicRaycaster>();
  Ref<GameObject> panel = MakeRect("UIShoreHold", canvas, {0, 0}, {1920, 1080});
  // Kept inactive until all fields are set, since Awake and OnEnable read the slots and the
  // objects to hide as soon as the panel is switched on.
  panel->SetActive(false);
  auto ui = panel->AddComponent<UIShoreHold>();
  // Four channels for the radio calls; the clips are the sound package's.
  ui->BoosterSound = panel->AddComponent<::BoosterSound>();
  for (int channel = 0; channel < 4; ++channel)
    ui->BoosterSound->supportAudioSources.push_back(
        GameObject::Create("SupportChannel" + std::to_string(channel), panel->GetTransform())
            ->AddComponent<AudioSource>());
  Ref<GameObject> group = MakeRect("ShoreHold_Booster", panel, {-880, -200}, {140, 700});
  ui->ShoreHold_Booster = group;
  ui->repairKit = Slot("RepairKit", group, {0, 280}, "Repair Kit");
  ui->airDrop = Slot("AirDrop", group, {0, 140}, "Air Drop");
  ui->armySupport = Slot("ArmySupport", group, {0, 0}, "Infantry");
  ui->helicopterSupport = Slot("HelicopterSupport", group, {0, -140}, "Helicopter");
  ui->napalmStrike = Slot("NapalmStrike", group, {0, -280}, "Napalm");
  // Lies over the repair kit button, at the same place and size, and OnEnable hides it.
  ui->repairKitFreezePanel = MakeRect("RepairKitFreeze", group, {0, 280}, {120, 120});
  // The controls of other modes that this mode hides, and its own rocket button: the controls
  // panel is built before this one under the same screen (a scene search finds nothing while the
  // scene is being built).
  ui->Crouch = GameObject::Find("Crouch");
  ui->ShoreHold_Fire = GameObject::Find("FireRocket");
  // When the controls panel has recorded its places, those objects replace whatever the search by
  // name returned.
  if (std::shared_ptr<ControlsPlaces> places = ControlsPlaces::Current()) {
    if (Ref<RectTransform> crouch = places->Crouch(parent->GetGameObject())) ui->Crouch = crouch->GetGameObject();
    if (Ref<RectTransform> fire = places->FireRocket(parent->GetGameObject()))
      ui->ShoreHold_Fire = fire->GetGameObject();
  }
  BuildReadouts(panel, *ui);
  // Runs Awake and OnEnable, so it has to come after the slots, the mode's controls and the
  // readouts are in place.
  panel->SetActive(true);
  return ui;
}
