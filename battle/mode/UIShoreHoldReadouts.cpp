// The main-mode panel's read-outs: battle time, round (or the rank mode's best time), enemies left
// this round, map name, rank score, the supporter tips, the machine gun's rounds and reload
// countdown and the rocket launcher's readiness overlay.
#include <exception>
#include <string>

#include "battle/CodeBuiltRects.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/GameClient.h"
#include "battle/flow/PlayerManager.h"
#include "battle/flow/UIBattleMedalManager.h"
#include "battle/mode/ModeShoreHoldManager.h"
#include "battle/mode/ShoreholdTip.h"
#include "battle/mode/UIMoreSupporter.h"
#include "battle/mode/UIShoreHold.h"
#include "battle/player/PlayerInventory.h"
#include "battle/player/PlayerShooter.h"
#include "battle/player/UIItemLoading.h"
#include "battle/result/UIQuest.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/ui/Ui.h"
#include "framework/VMF_Helper.h"
#include "ui/screens/popups/PopupSupporter.h"
#include "ui/texts/UITextContent.h"

using code_built::Caption;
using code_built::MakeRect;
using VelmorFW::EventDriven::Bind;

namespace {
// False while Config::PlayerData is not set, so the read-outs then behave as in the ordinary mode.
bool RankMode() { return Config::PlayerData && Config::PlayerData->IsShoreHoldRankMode(); }
// A panel may lack some of its texts; a missing one is skipped, so callers need no test of their
// own.
void SetText(const Ref<Text>& text, Str value) {
  if (text) text->SetText(std::move(value));
}
}  // namespace

// Works in two layers: the panel's own messages are bound to its handlers, and outside senders get
// the Call of those messages as listener. A time change thus runs from the mode's message through
// SocketO_TimeChange to TimeChange. What is added to a sender here has to be removed below with
// the same Bind, since the senders are given pointers to fields of this panel.
void UIShoreHold::ListenReadouts(bool on) {
  Ref<ShoreHold::ModeShoreHoldManager> mode = ShoreHold::ModeShoreHoldManager::Instance();
  Ref<PlayerManager> players = FindObjectOfType<PlayerManager>();
  Ref<UIBattleMedalManager> medals = UIBattleMedalManager::Instance();
  Ref<UIShoreHold> self = GetComponent<UIShoreHold>();
  if (on) {
    SocketO_TimeChange.Register(Bind<&UIShoreHold::TimeChange>(self));
    SocketO_RoundChange.Register(Bind<&UIShoreHold::RoundChange>(self));
    SocketO_Mission.Register(Bind<&UIShoreHold::Mission>(self));
    SocketO_UpdateAmmo.Register(Bind<&UIShoreHold::UpdateAmmo>(self));
    SocketO_RocketLauncherFire.Register(Bind<&UIShoreHold::RocketLauncherFire>(self));
    SocketO_MachineGunReload.Register(Bind<&UIShoreHold::MachineGunReload>(self));
    SocketO_TownHealthChange.Register(Bind<&UIShoreHold::TownHealthChange>(self));
    SocketO_HealthVal.Register(Bind<&UIShoreHold::HealthVal>(self));
    if (reloadButton) reloadButton->onClick.AddListener(UiCall<>::Bind<&UIShoreHold::ReloadClicked>(self));
    if (mode) {
      mode->SocketO_TimeChange.AddListener(Bind<&Call<int32_t>::Call>(&SocketO_TimeChange));
      mode->SocketO_RoundChange.AddListener(Bind<&Call<Str>::Call>(&SocketO_RoundChange));
      mode->SocketO_Mission.AddListener(Bind<&Call<Map<int32_t, int32_t>, bool>::Call>(&SocketO_Mission));
    }
    if (players) players->SocketO_LocalSpawn.AddListener(Bind<&UIShoreHold::OnLocalSpawn>(self));
    // The score label follows the medals in rank mode only. rankListening_ records that the
    // listener was added, so the removal does not depend on what RankMode() says by then.
    if (medals && RankMode()) {
      medals->SocketO_UpdateLeaderboard.AddListener(Bind<&UIShoreHold::UpdateLeaderboard>(self));
      rankListening_ = true;
    }
    // When the player spawned before the panel began to listen, that spawn message is already
    // past, so the rig is linked here directly.
    if (!rigLinked_ && PlayerManager::GetLocalPlayer()) OnLocalSpawn(PlayerManager::myPlayer);
    return;
  }
  SocketO_RocketLauncherFire.UnRegister();
  SocketO_MachineGunReload.UnRegister();
  SocketO_TimeChange.UnRegister();
  SocketO_RoundChange.UnRegister();
  SocketO_Mission.UnRegister();
  SocketO_UpdateAmmo.UnRegister();
  SocketO_TownHealthChange.UnRegister();
  SocketO_HealthVal.UnRegister();
  if (reloadButton) reloadButton->onClick.RemoveListener(UiCall<>::Bind<&UIShoreHold::ReloadClicked>(self));
  if (mode) {
    mode->SocketO_TimeChange.RemoveListener(Bind<&Call<int32_t>::Call>(&SocketO_TimeChange));
    mode->SocketO_RoundChange.RemoveListener(Bind<&Call<Str>::Call>(&SocketO_RoundChange));
    mode->SocketO_Mission.RemoveListener(Bind<&Call<Map<int32_t, int32_t>, bool>::Call>(&SocketO_Mission));
  }
  if (players) players->SocketO_LocalSpawn.RemoveListener(Bind<&UIShoreHold::OnLocalSpawn>(self));
  if (rankListening_ && medals)
    medals->SocketO_UpdateLeaderboard.RemoveListener(Bind<&UIShoreHold::UpdateLeaderboard>(self));
  rankListening_ = false;
  // Also empties rig_ and clears rigLinked_, which lets a later ListenReadouts(true) link the
  // current player's rig again.
  LinkRig(false);
}

// The transform passed in is not used; the rig comes from HudRig::Current(). The old rig must be
// unlinked before rig_ is overwritten, because the removal reaches the old inventory and shooter
// through it. With no current rig the second LinkRig returns early and rigLinked_ stays false, so
// the next spawn tries again.
void UIShoreHold::OnLocalSpawn(Ref<Transform>) {
  LinkRig(false);
  rig_ = HudRig::Current();
  LinkRig(true);
}

// The rig's rounds, reload, rocket fire and repair kits reach the read-outs; the reload and
// repair-kit buttons reach the rig, the reload when the rig lets the player act.
void UIShoreHold::LinkRig(bool on) {
  // Makes repeated calls harmless: linking twice would add every listener twice, and unlinking
  // without a rig would have nothing to dereference.
  if (on == rigLinked_ || !rig_) return;
  using Ammo = Call<int32_t, int32_t, int32_t, bool>;
  using More = Call<int32_t, Korvane::ConfigData::Enums::BoosterType>;
  PlayerInventory& inventory = *rig_.inventory;
  PlayerShooter& shooter = *rig_.shooter;
  if (on) {
    inventory.SocketO_UpdateAmmo.AddListener(Bind<&Ammo::Call>(&SocketO_UpdateAmmo));
    inventory.SocketO_MachineGunReload.AddListener(Bind<&Call<float>::Call>(&SocketO_MachineGunReload));
    shooter.SocketO_RocketLauncherFire.AddListener(Bind<&Call<float>::Call>(&SocketO_RocketLauncherFire));
    // Here the direction turns: the panel is the sender and the inventory the receiver, as also
    // for the repair kit and the condition below.
    SocketO_Reload.AddListener(Bind<&Call<>::Call>(&inventory.SocketO_Reload));
    inventory.SocketO_UpdateRepairKit.AddListener(Bind<&Call<int32_t>::Call>(&SocketO_UpdateRepairKit));
    SocketO_UseRepairKit.AddListener(Bind<&Call<>::Call>(&inventory.SocketO_UseRepairKit));
    // A rig that has already counted its kits shows them now; a newer one announces its own.
    UpdateRepairKit(inventory.RepairKitAmount());
    SocketO_ConditionAction.AddListener(
        Bind<&VelmorFW::EventDriven::framework_detail::ReturnMessage<bool>::Call>(&inventory.SocketO_ConditionAction));
    // The offers of kits and rockets appear once the inventory has none left.
    repairKitOffer_ = EngineObject::FindObjectOfType<UIMoreRepairKit>(true);
    // The offer found here is kept in its field so that unlinking removes the listener of this
    // same object instead of searching the scene again. It is given the current count at once, as
    // it would otherwise wait for the next change.
    if (repairKitOffer_) {
      inventory.SocketO_UpdateRepairKit.AddListener(Bind<&Call<int32_t>::Call>(&repairKitOffer_->SocketO_UpdateAmount));
      repairKitOffer_->SocketO_UpdateAmount.Call(inventory.RepairKitAmount());
    }
    bazookaOffer_ = EngineObject::FindObjectOfType<UIMoreBzk>(true);
    if (bazookaOffer_) inventory.SocketO_UpdateAmmo.AddListener(Bind<&Ammo::Call>(&bazookaOffer_->SocketO_UpdateAmmo));
    morePanel_ = EngineObject::FindObjectOfType<UIMoreSupporter>(true);
    // Purchases go straight from the offering panel to the rig's inventory, without passing
    // through this panel's own SocketO_MoreSuppoter.
    if (morePanel_) morePanel_->SocketO_MoreSuppoter.AddListener(Bind<&More::Call>(&inventory.SocketO_MoreSuppoter));
    popupSupporter_ = EngineObject::FindObjectOfType<C_LPopupSupporter>(true);
    if (popupSupporter_)
      popupSupporter_->SocketO_MoreSuppoter.AddListener(Bind<&More::Call>(&inventory.SocketO_MoreSuppoter));
  } else {
    // The offers and popups may not have been found when linking, so each is tested first.
    // Emptying the fields makes the next link look them up anew.
    if (repairKitOffer_)
      inventory.SocketO_UpdateRepairKit.RemoveListener(
          Bind<&Call<int32_t>::Call>(&repairKitOffer_->SocketO_UpdateAmount));
    repairKitOffer_ = {};
    if (bazookaOffer_)
      inventory.SocketO_UpdateAmmo.RemoveListener(Bind<&Ammo::Call>(&bazookaOffer_->SocketO_UpdateAmmo));
    bazookaOffer_ = {};
    if (morePanel_) morePanel_->SocketO_MoreSuppoter.RemoveListener(Bind<&More::Call>(&inventory.SocketO_MoreSuppoter));
    morePanel_ = {};
    if (popupSupporter_)
      popupSupporter_->SocketO_MoreSuppoter.RemoveListener(Bind<&More::Call>(&inventory.SocketO_MoreSuppoter));
    popupSupporter_ = {};
    inventory.SocketO_UpdateAmmo.RemoveListener(Bind<&Ammo::Call>(&SocketO_UpdateAmmo));
    inventory.SocketO_MachineGunReload.RemoveListener(Bind<&Call<float>::Call>(&SocketO_MachineGunReload));
    shooter.SocketO_RocketLauncherFire.RemoveListener(Bind<&Call<float>::Call>(&SocketO_RocketLauncherFire));
    SocketO_Reload.RemoveListener(Bind<&Call<>::Call>(&inventory.SocketO_Reload));
    inventory.SocketO_UpdateRepairKit.RemoveListener(Bind<&Call<int32_t>::Call>(&SocketO_UpdateRepairKit));
    SocketO_UseRepairKit.RemoveListener(Bind<&Call<>::Call>(&inventory.SocketO_UseRepairKit));
    SocketO_ConditionAction.RemoveListener(
        Bind<&VelmorFW::EventDriven::framework_detail::ReturnMessage<bool>::Call>(&inventory.SocketO_ConditionAction));
    // Emptied last, because inventory and shooter above are references obtained through rig_.
    rig_ = {};
  }
  // Reached only after the whole set has been added or removed; the early return leaves the flag
  // as it was.
  rigLinked_ = on;
}

void UIShoreHold::TimeChange(int32_t totalSeconds) {
  const Str shown = VMF_Helper::UpdateLevelTimer(totalSeconds);
  SetText(timeText, shown);
  SetText(timeText2, shown);
}

// Outside rank mode, or without a round label, the text goes to roundInfoText. In rank mode the
// text is ignored and the best time is shown instead, taken as 0 when there is no medal manager.
void UIShoreHold::RoundChange(Str text) {
  if (!RankMode() || !roundLabelText) {
    SetText(roundInfoText, std::move(text));
    return;
  }
  Ref<UIBattleMedalManager> medals = UIBattleMedalManager::Instance();
  const Str best = VMF_Helper::UpdateLevelTimer(medals ? medals->GetBestTime() : 0);
  roundLabelText->SetText(best);
  // A panel with its own best-time text needs no restyling. BuildReadouts creates none, so with
  // its texts alone the code goes on and turns the round label into the best-time display: yellow,
  // bold, shifted right by 18, with a slash and the icon.
  if (bestTimeText) {
    bestTimeText->SetText(best);
    return;
  }
  roundLabelText->color = Color(1, 0.92f, 0.016f, 1);
  roundLabelText->fontStyle = FontStyle::Bold;
  roundLabelText->alignment = TextAnchor::MiddleCenter;
  roundLabelText->GetTransform().As<RectTransform>()->SetAnchoredPosition({18, 0});
  if (roundInfoText) {
    roundInfoText->SetText("/");
    roundInfoText->alignment = TextAnchor::MiddleRight;
  }
  if (iconImg) iconImg->GetGameObject()->SetActive(true);
}

// Outside rank mode the counts of all kinds are added up: {1: 5, 2: 3} shows "8", and a null map
// shows "0". In rank mode there is no count to show, so only the init message has an effect: it
// writes the rank name and hides the enemies-left panel.
void UIShoreHold::Mission(Map<int32_t, int32_t> missions, bool init) {
  if (RankMode()) {
    if (!init) return;
    if (mapNameTxt2 && Config::PlayerData)
      mapNameTxt2->SetText(
          ConfigDataHelper::GetRankShoreHoldNameByScore(Config::PlayerData->CurrentRankShoreHoldScore));
    // The text's parent is the panel to hide; switching off the text alone would leave the rest of
    // that panel on screen.
    if (enemyRemaining && enemyRemaining->GetTransform()->Parent())
      enemyRemaining->GetTransform()->Parent()->GetGameObject()->SetActive(false);
    return;
  }
  int32_t sum = 0;
  if (missions)
    for (const auto& [kind, count] : *missions) sum += count;
  SetText(enemyRemaining, Str(std::to_string(sum)));
  CalculatorRemainLayout();
  RemainLayoutLater();
  if (init) ShowMapName();
}

// Each change rebuilds the layout at once and again 0.1 s later, once the texts have settled.
// Only the rebuild after the latest change shows: the ones it would replace see the same texts
// as the immediate rebuilds did. So one timed call stays pending, however many kills fall
// within its 0.1 s, and it asks again for what is left when a change came meanwhile.
void UIShoreHold::RemainLayoutLater() {
  // Moving the due time is all a further change has to do. With changes at 0, 0.04 and 0.08 s the
  // due time ends at 0.18 s, while the pending call still comes at about 0.1 s, finds 0.08 s left
  // and asks once more.
  remainLayoutDue_ = Time::TimeSinceStartAsDouble() + 0.1;
  if (remainLayoutPending_) return;
  remainLayoutPending_ = true;
  Invoke("LateRemainLayout", 0.1f);
}

void UIShoreHold::LateRemainLayout() {
  remainLayoutPending_ = false;
  CalculatorRemainLayout();
  const double left = remainLayoutDue_ - Time::TimeSinceStartAsDouble();
  // The tolerance absorbs timer and float rounding; without it a call arriving a hair early would
  // schedule another one for a negligible remainder.
  if (left > 1e-4) {
    remainLayoutPending_ = true;
    Invoke("LateRemainLayout", static_cast<float>(left));
  }
}

// The panel's layout is rebuilt by switching its group off and on.
void UIShoreHold::CalculatorRemainLayout() {
  if (!remainLayoutGroup) return;
  remainLayoutGroup->SetEnabled(false);
  remainLayoutGroup->SetEnabled(true);
}

bool UIShoreHold::CallOperation(std::string_view name, const OperationArg& arg) {
  // Methods that can be reached by name. The strings must match those given to Invoke above, so
  // renaming a method means changing both places. Other names fall through to Component.
  static const OperationTable<UIShoreHold> table{{"CalculatorRemainLayout", &UIShoreHold::CalculatorRemainLayout},
                                                 {"LateRemainLayout", &UIShoreHold::LateRemainLayout}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}

// The tutorial is tested first because its name needs no game client. Boss mode shows the mission
// name alone, any other mode the name and level, so "Coast" at level 4 reads "Coast 4". Without a
// client, outside the tutorial, the text is left unchanged.
void UIShoreHold::ShowMapName() {
  if (!mapNameTxt) return;
  try {
    Ref<ExtendedPlayerData> player = Config::PlayerData;
    Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance();
    if (player && player->IsTutorialMode()) {
      mapNameTxt->SetText(UITextContent::Tutorial());
    } else if (client && player && player->IsShoreHoldBossMode()) {
      mapNameTxt->SetText(client->GetMissionName());
    } else if (client) {
      mapNameTxt->SetText(
          Str(std::string(client->GetMissionName().ValueOr("")) + " " + std::to_string(client->GetMissionLevel())));
    }
  } catch (const std::exception&) {
    // The name stays as it was.
  }
}

// The message carries no score, so the current one is read from the medal manager at each call.
void UIShoreHold::UpdateLeaderboard() {
  if (Ref<UIBattleMedalManager> medals = UIBattleMedalManager::Instance())
    SetText(enemyKillTxt, Str(std::to_string(medals->BattleScore)));
}

// Does not test the image, so callers must. As a raycast target the full overlay also catches
// touches meant for the fire control beneath it; cleared, it lets them through.
void UIShoreHold::ShowRocketOverlay(bool full) {
  rocketLauncherFireImage->SetFillAmount(full ? 1.0f : 0.0f);
  rocketLauncherFireImage->GetGameObject()->SetActive(full);
  rocketLauncherFireImage->raycastTarget = full;
}

// Only the weapon and its current rounds matter here. The secondary weapon drives the rocket
// overlay, the primary one the round counter; other weapons change nothing.
void UIShoreHold::UpdateAmmo(int32_t weaponId, int32_t current, int32_t, bool) {
  if (ConfigDataHelper::IsShoreHoldSecondaryWeapon(weaponId) && rocketLauncherFireImage) {
    if (current < 1) {
      // A cooldown still running would go on changing the fill of the overlay that is about to be
      // shown full.
      StopCoroutine(rocketCooldown_);
      outOfAmmo = true;
      ShowRocketOverlay(true);
    } else if (outOfAmmo) {
      outOfAmmo = false;
      StopCoroutine(rocketCooldown_);
      ShowRocketOverlay(false);
    }
    return;
  }
  if (ConfigDataHelper::IsShoreHoldPrimaryWeapon(weaponId)) SetText(ammoText, Str(std::to_string(current)));
}

// A coroutine cannot start on an inactive object, hence the test. The previous cooldown is stopped
// so that two routines never drive the same fill.
void UIShoreHold::RocketLauncherFire(float seconds) {
  if (!rocketLauncherFireImage || !IsActiveAndEnabled()) return;
  StopCoroutine(rocketCooldown_);
  rocketCooldown_ = StartCoroutine(OverlayCooldown(rocketLauncherFireImage, seconds));
}

// The routine belongs to weaponReloading but runs on this panel, which is why this panel's active
// state is tested.
void UIShoreHold::MachineGunReload(float seconds) {
  if (!weaponReloading || !IsActiveAndEnabled()) return;
  StartCoroutine(weaponReloading->CoolingDown(seconds, Bind<&UIItemLoading::Disable>(weaponReloading), ""));
}

// A tip fires when health is below its threshold and its condition holds, then stays silent until
// health is back at the threshold. For 0.3, a fall from 0.35 to 0.28 shows Tip1, 0.25 shows
// nothing, 0.3 rearms it. A condition not yet met leaves the flag alone, so the tip can still come
// later at the same low health.
void UIShoreHold::HealthVal(float v) {
  auto tip = [&](bool& shown, bool due, float threshold, Str (*text)()) {
    if (v >= threshold) {
      shown = false;
    } else if (due && !shown) {
      shown = true;
      SocketO_ShowWarning.Publish(text(), 0);
    }
  };
  Ref<BotManager> bots = BotManager::Instance();
  // Without a bot manager the count is 0, which keeps the enemy-count tips quiet while Tip1, which
  // depends on health alone, still works.
  const int enemies = bots ? bots->EnemyAmount() : 0;
  tip(GotBurned, true, 0.3f, &ShoreholdTip::Tip1);
  // A supporter that is used up is skipped altogether, its flag included. Several tips can come
  // from one call: at health 0.25 with 35 enemies, and infantry and napalm in stock, Tip1, Tip2
  // and Tip4 can all be published. The helicopter tip counts vehicles instead of enemies.
  if (ArmySupportAmount() > 0) tip(Warning1, enemies >= 21, 0.7f, &ShoreholdTip::Tip2);
  if (HelicopterSupportAmount() > 0) tip(Warning2, bots && bots->VehicleAmount() >= 11, 0.5f, &ShoreholdTip::Tip3);
  if (NapalmStrikeAmount() >= 1) tip(Warning3, enemies >= 31, 0.3f, &ShoreholdTip::Tip4);
}

void UIShoreHold::ReloadClicked() {
  // LinkRig passes this question on to the inventory, so the rig decides whether the press becomes
  // a reload.
  if (SocketO_ConditionAction.IsCan()) SocketO_Reload.Publish();
}

void UIShoreHoldHealth::Start() {
  if (!parent) return;
  for (const Ref<RectTransform>& fill : fills) {
    if (!fill) continue;
    // False keeps the segment's local placement, so it is laid out relative to the new parent
    // instead of holding its world position.
    fill->SetParent(parent, false);
    fill->SetSizeDelta({752, 28});
  }
}

// The read-outs as the battle screen lays them out: a top bar with the time, the round and the
// enemies left, the map name under it, the gun's rounds and reload button, the reload countdown,
// and the overlay over the rocket launcher's fire control.
void UIShoreHold::BuildReadouts(const Ref<GameObject>& panel, UIShoreHold& ui) {
  // Texts not created here, such as timeText2, bestTimeText and mapNameTxt2, are not set by this
  // method, which is why the handlers test them before use.
  Ref<GameObject> top = MakeRect("TopBar", panel, {0, 500}, {800, 80});
  ui.timeText = Caption("Time", top, {-250, 0}, {160, 60}, "00:00");
  // This caption and the next share one rectangle. Outside rank mode RoundChange writes only the
  // second when both exist; in rank mode it restyles the two to stand together.
  ui.roundLabelText = Caption("RoundLabel", top, {0, 0}, {200, 60}, "");
  ui.roundInfoText = Caption("RoundInfo", top, {0, 0}, {200, 60}, "");
  ui.iconImg = MakeRect("Icon", top, {-40, 0}, {40, 40})->AddComponent<Image>();
  ui.iconImg->raycastTarget = false;
  // Hidden until RoundChange shows it beside the best time in rank mode.
  ui.iconImg->GetGameObject()->SetActive(false);
  Ref<GameObject> remaining = MakeRect("EnemyRemaining", top, {250, 0}, {200, 60});
  ui.remainLayoutGroup = remaining->AddComponent<HorizontalLayoutGroup>();
  // Must be a direct child of the panel holding the layout group, since Mission hides the count's
  // parent.
  ui.enemyRemaining = Caption("Count", remaining, {0, 0}, {120, 60}, "0");
  ui.mapNameTxt = Caption("MapName", panel, {0, 440}, {600, 40}, "");
  ui.ammoText = Caption("Ammo", panel, {760, -440}, {160, 60}, "");
  Ref<GameObject> reload = MakeRect("Reload", panel, {600, -440}, {100, 100});
  auto face = reload->AddComponent<Image>();
  ui.reloadButton = reload->AddComponent<Button>();
  ui.reloadButton->targetGraphic = face;
  Ref<GameObject> loading = MakeRect("WeaponReloading", panel, {0, -160}, {160, 160});
  ui.weaponReloading = loading->AddComponent<UIItemLoading>();
  ui.weaponReloading->ItemLoading = MakeRect("Widget", loading, {0, 0}, {160, 160});
  ui.weaponReloading->sp_ItemLoading =
      MakeRect("Fill", ui.weaponReloading->ItemLoading, {0, 0}, {160, 160})->AddComponent<Image>();
  // The fill amount has an effect only on an image of the Filled type.
  ui.weaponReloading->sp_ItemLoading->type = ImageType::Filled;
  ui.weaponReloading->sp_ItemLoading->raycastTarget = false;
  ui.weaponReloading->txt_Countdown = Caption("Seconds", ui.weaponReloading->ItemLoading, {0, 0}, {160, 60}, "");
  ui.weaponReloading->ItemLoading->SetActive(false);
  // The controls panel is a sibling on the battle screen, which is not in its scene yet.
  Ref<Transform> canvas = panel->GetTransform()->Parent();
  // The screen is two levels above the panel. If either level or the controls service is missing,
  // place is null and the rocket overlay is not created; UpdateAmmo and RocketLauncherFire allow
  // for that.
  Ref<Transform> screen = canvas ? canvas->Parent() : nullptr;
  std::shared_ptr<ControlsPlaces> places = ControlsPlaces::Current();
  if (Ref<RectTransform> place = screen && places ? places->FireRocket(screen->GetGameObject()) : nullptr) {
    // Created under the fire control's own parent with the same position and size, so that it
    // covers the control exactly.
    ui.rocketLauncherFireImage = code_built::CooldownOverlay("RocketLauncherCooldown", place->Parent()->GetGameObject(),
                                                             place->AnchoredPosition(), place->SizeDelta());
  }
}
