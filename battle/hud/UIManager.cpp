/*
 * Joins the panels of the battle screen and decides which are visible as the player spawns, dies,
 * revives and finishes. HandleUITime finds the panels and wires their messages to each other; each
 * spawn then links the new player's health and death camera through LinkPlayer. Deaths and revives
 * pass through OnLocalPlayerDead, and the end of the battle through ShowUI, whose endGameShown
 * flag lets the end screen come up once. The rest makes dialogs and tutorial layers on request and
 * destroys them on close. OnDestroy has to undo the links, since some sources outlive the scene.
 */
#include "battle/hud/UIManager.h"

#include "battle/flow/BotManager.h"
#include "battle/flow/GameClient.h"
#include "battle/flow/PlayerManager.h"
#include "battle/hud/UIControl.h"
#include "battle/hud/UIDamageEffect.h"
#include "battle/hud/UIDynamicCrosshair.h"
#include "battle/hud/UILeaderboard.h"
#include "battle/hud/UILoading.h"
#include "battle/hud/UIManagerWeapon.h"
#include "battle/hud/UIMusic.h"
#include "battle/hud/UISetting.h"
#include "battle/hud/UITarget.h"
#include "battle/hud/UITime.h"
#include "battle/hud/UITutorial.h"
#include "battle/mode/ModeShoreHoldManager.h"
#include "battle/mode/UIGameOverShoreHold.h"
#include "battle/mode/UIMoreSupporter.h"
#include "battle/mode/UIShoreHold.h"
#include "battle/player/CameraDeath.h"
#include "battle/player/LocalPlayer.h"
#include "battle/player/PlayerHealth.h"
#include "battle/player/RigLinks.h"
#include "battle/result/LeavingBattle.h"
#include "battle/result/UIDeath.h"
#include "battle/result/UIEndGame.h"
#include "battle/result/UIMatch.h"
#include "battle/result/UIMission.h"
#include "battle/result/UIQuest.h"
#include "battle/result/UIStarInfo.h"
#include "config/helper/Config.h"
#include "config/server/ExtendedPlayerData.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/SoundManager.h"
#include "framework/TimeManager.h"
#include "services/SignInNotices.h"
#include "services/SignalRHub.h"
#include "services/app/AdmobManager.h"
#include "ui/screens/hub/LoadingMap.h"
#include "ui/screens/popups/Feature.h"
#include "ui/screens/popups/PopupConfirm.h"
#include "ui/screens/popups/PopupOk.h"
#include "ui/screens/popups/PopupSupporter.h"
#include "ui/screens/tutorials/BuiltInLayers.h"
#include "ui/screens/tutorials/TutorialLayers.h"
#include "ui/shell/Layer.h"
#include "ui/texts/UITextContent.h"

namespace ShoreHold {
// The main mode's links to the scene's hub.
struct ModeHubWiring : ModeHubLinks {
  // The mode's events are forwarded into the hub's own messages, which Wire has given their
  // handlers. Without a hub nothing is linked, and the end-game flag stays unset, so Unlink has
  // nothing to remove.
  void Link(ModeShoreHoldManager& mode) override {
    using VelmorFW::EventDriven::Bind;
    using VelmorFW::EventDriven::TED_CallMessage;
    using VelmorFW::EventDriven::TED_ReturnMessage;
    Ref<UIManager> ui = UIManager::Instance();
    if (!ui) return;
    if (ui->uiTime) mode.SocketO_MatchEnd.AddListener(Bind<&TED_CallMessage<>::Call>(&ui->uiTime->SocketO_MatchEnd));
    mode.SocketO_ShowPopupMoreSupporter.AddListener(
        Bind<&TED_CallMessage<>::Call>(&ui->SocketO_ShowPopupMoreSupporter));
    mode.SocketO_GetPopupMoreSupporter.Register(
        Bind<&TED_ReturnMessage<bool>::Call>(&ui->SocketO_GetPopupMoreSupporter));
    mode.SocketO_GetTimeShowEndGame.Register(Bind<&TED_ReturnMessage<float>::Call>(&ui->SocketO_GetTimeShowEndGame));
    if (!mode.linkedEndGame_) {
      ui->SocketO_EndGame.AddListener(
          Bind<&ModeShoreHoldManager::DisableAdWillPlay>(mode.GetComponent<ModeShoreHoldManager>()));
      mode.linkedEndGame_ = true;
    }
  }
  void Unlink(ModeShoreHoldManager& mode) override {
    using VelmorFW::EventDriven::Bind;
    Ref<UIManager> ui = UIManager::Instance();
    // Just the end-game listener is taken off here, because it sits on the hub's event; the other
    // links were added to events that belong to the mode itself.
    if (ui && mode.linkedEndGame_)
      ui->SocketO_EndGame.RemoveListener(
          Bind<&ModeShoreHoldManager::DisableAdWillPlay>(mode.GetComponent<ModeShoreHoldManager>()));
  }
};
}  // namespace ShoreHold

namespace {
// The scene's hub's dialog, as the death screen opens it.
class HubDialog : public HubPopupOk {
 public:
  // The hub is looked up at each call, not stored, so the installed object can serve one battle
  // scene after another. With no hub present the request is dropped.
  void ShowPopupOk(Str content) override {
    if (Ref<UIManager> hub = UIManager::Instance()) hub->ShowPopupOk(std::move(content));
  }
};
// Served from the program's start: a program that has battle hubs links this file.
[[maybe_unused]] const bool g_modeHubServed =
    (ShoreHold::ModeHubLinks::Install(std::make_shared<ShoreHold::ModeHubWiring>()), true);
[[maybe_unused]] const bool g_popupServed = (HubPopupOk::Install(std::make_shared<HubDialog>()), true);
}  // namespace

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::TED_CallMessage;
using VelmorFW::EventDriven::TED_ConditionMessage;
using VelmorFW::EventDriven::TED_ReturnMessage;
using VelmorFW::EventDriven::TED_VoidMessage;

namespace {
// The tutorial layers sort over the end screens (which sort at 2), as do the dialogs, loading
// and downloads those screens host (just over them, at 3): the tutorials the end screen opens are
// seen and pressed there. The HUD's OK dialog sorts over all of them: an OK that comes once the
// battle is over (a result send that failed, another device's sign-in) stands in front of
// whatever the end screen shows.
constexpr int kTutorialSortingOrder = 3;
// One above the tutorial layers: 3 + 1 = 4, so the OK dialog stays in front of a tutorial opened
// over the end screen.
constexpr int kPopupOkSortingOrder = kTutorialSortingOrder + 1;
void SortOverEndScreens(const Ref<GameObject>& layer, int order = kTutorialSortingOrder) {
  // A nested canvas follows its parent's sorting unless overrideSorting is on, so the order would
  // have no effect without it. A layer with no canvas is left as it is.
  if (Ref<Canvas> canvas = layer ? layer->GetComponent<Canvas>() : nullptr) {
    canvas->overrideSorting = true;
    canvas->SetSortingOrder(order);
  }
}
// The layer's entity when it carries its screen component; a layer without one is destroyed.
template <class Entity, class Screen>
Ref<Entity> MakeScreen(const Ref<GameObject>& layer, Ref<Screen> Entity::*screen) {
  // Callers store the entity in their field only after a result that is not null, so a failed
  // attempt leaves the field empty and a later request tries again. Destroying the incomplete
  // layer keeps it from staying on the screen with nothing to close it.
  Ref<Entity> entity = layer ? layer->GetComponent<Entity>() : nullptr;
  if (entity && (*entity).*screen) return entity;
  if (layer) EngineObject::Destroy(layer);
  return nullptr;
}
}  // namespace

// The search covers callers that ask before Awake has stored the instance; once found, it is kept
// until the hub is destroyed.
Ref<UIManager> UIManager::Instance() {
  if (!_instance) _instance = FindObjectOfType<UIManager>();
  return _instance;
}

namespace {
// One link of the hub, made with `on` and undone without it.
template <class... A>
void Forward(bool on, TED_VoidMessage<A...>& from, TED_CallMessage<A...>& to) {
  // Setup and teardown run through the same call sites with a different flag, so a link written
  // once in Wire or LinkPlayer gets its removal as well. This helper and the three after it differ
  // in the kind of message they serve.
  if (on)
    RigLinks::Event(from, to);
  else
    RigLinks::Unlink(from, to);
}
template <class... A, class L>
void Listen(bool on, TED_VoidMessage<A...>& from, const L& listener) {
  if (on)
    from.AddListener(listener);
  else
    from.RemoveListener(listener);
}
template <class P>
void Predicate(bool on, TED_ConditionMessage& from, const P& predicate) {
  if (on)
    from.AddListener(predicate);
  else
    from.RemoveListener(predicate);
}
template <class M, class O>
void Own(bool on, M& from, const O& owner) {
  // A message of this kind has a single handler that answers it, so undoing the link needs no
  // listener to compare.
  if (on)
    from.Register(owner);
  else
    from.UnRegister();
}
using FlagQuery = VelmorFW::EventDriven::framework_detail::ReturnMessage<bool>;
using IntQuery = VelmorFW::EventDriven::framework_detail::ReturnMessage<int32_t>;

// The main-mode panel's count of that supporter, for the kinds a buy-more entry shows a count of.
VelmorFW::EventDriven::TED_VoidMessage<int32_t>* AmountOf(UIShoreHold& panel,
                                                          Korvane::ConfigData::Enums::BoosterType type) {
  using Type = Korvane::ConfigData::Enums::BoosterType;
  // The pointer leads into the panel itself, so it is good only while the panel lives. For the
  // other kinds Wire skips the count link but still makes the entry's remaining links.
  switch (type) {
    case Type::Airdrop:
      return &panel.SocketO_UpdateAirdrop;
    case Type::ArmySupport:
      return &panel.SocketO_UpdateInfantry;
    case Type::HelicopterSupport:
      return &panel.SocketO_UpdateHelicopter;
    case Type::NapalmStrike:
      return &panel.SocketO_UpdateNapalm;
    default:
      return nullptr;
  }
}

template <class T>
Ref<CanvasGroup> GroupOf(const Ref<T>& panel) {
  return panel ? panel->GetGameObject()->template GetComponent<CanvasGroup>() : nullptr;
}
// Missing panels are skipped silently, which lets the same sequences run on a battle screen that
// has just some of them.
template <class T>
void SetActive(const Ref<T>& panel, bool active) {
  if (panel) panel->GetGameObject()->SetActive(active);
}
}  // namespace

void UIManager::Awake() {
  _instance = GetComponent<UIManager>();
  FindPanels();
}

void UIManager::FindPanels() {
  // Awake and HandleUITime both come here, and whichever is first does the search. A panel created
  // after that is not picked up, so the code-built panels must exist by then. The true argument
  // includes hidden objects, which is needed for overlays and end screens that start inactive.
  if (panelsFound_) return;
  panelsFound_ = true;
  uiTime = FindObjectOfType<UITime>(true);
  uiDeath = FindObjectOfType<UIDeath>(true);
  uiEndGame = FindObjectOfType<UIEndGame>(true);
  uiGameOverShoreHold = FindObjectOfType<UIGameOverShoreHold>(true);
  uiSetting = FindObjectOfType<UISetting>(true);
  uiLoading = FindObjectOfType<UILoading>(true);
  // Outside the tutorial mode the tutorial panel removes itself as it wakes.
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  UITutorial = player && player->IsTutorialMode() ? FindObjectOfType<::UITutorial>(true) : nullptr;
  uiControl = FindObjectOfType<UIControl>(true);
  uiLeaderboard = FindObjectOfType<UILeaderboard>(true);
  uiMatch = FindObjectOfType<UIMatch>(true);
  uiMission = FindObjectOfType<UIMission>(true);
  uiMusic = FindObjectOfType<UIMusic>(true);
  uiShoreHold = FindObjectOfType<UIShoreHold>(true);
  uiTarget = FindObjectOfType<UITarget>(true);
  uiDynamicCrosshair = FindObjectOfType<UIDynamicCrosshair>(true);
  uiManagerWeapon = FindObjectOfType<UIManagerWeapon>(true);
  uiQuest = FindObjectOfType<UIQuest>(true);
  uiDamageEffect = FindObjectOfType<UIDamageEffect>(true);
  uiMoreSupporter = FindObjectOfType<UIMoreSupporter>(true);
  UIPopupSupporter = FindObjectOfType<E_LPopupSupporter>(true);
  uiMoreItems.clear();
  // The buy-more entries are siblings of the offer panel or lie below them, so they are collected
  // from its parent; without the panel the list stays empty.
  if (Ref<Transform> screen = uiMoreSupporter ? uiMoreSupporter->GetTransform()->Parent() : nullptr)
    uiMoreItems = screen->GetComponentsInChildren<UIMoreItem>(true);
  canvasGroup_UIControl = GroupOf(uiControl);
  canvasGroup_UILeaderboard = GroupOf(uiLeaderboard);
}

void UIManager::HandleUITime() {
  // The guard stops a second call from doubling the listeners. The panels must be found before
  // Wire, since a link is made only where both of its ends exist.
  if (linked_) return;
  FindPanels();
  Wire(true);
  linked_ = true;
  // Texts the hub's own object carries are shaped for right-to-left languages.
  if (UITextContent::IsAracbic()) {
    try {
      GetGameObject()->AddComponent<PersianArabicFix>()->fix();
    } catch (...) {
      // The shaping never stops the battle screen.
    }
  }
  ShowMatchMaking();
  // Another device's sign-in that no screen answered (told as the menus gave way to this battle)
  // shows over it now when the hub's scene is awake; a battle's scene is still waking here, and
  // the player's spawn asks again.
  SignInNotices::RaiseOwed();
}

// Links go first, while the panel references still stand; then the player's links, then the
// running coroutines. The instance is cleared only if it is this hub, so a newer hub that has
// already taken its place is not forgotten.
void UIManager::OnDestroy() {
  RemoveAdsListener();
  if (linked_) Wire(false);
  linked_ = false;
  LinkPlayer(false);
  StopAllCoroutines();
  if (_instance.Get() == this) _instance = nullptr;
}

// Makes all links that last as long as the hub, or undoes them with false. The hub's own messages
// come first because the main mode and the death camera forward into them. Most of the rest joins
// two panels directly, so those messages do not pass through hub code. A new link belongs here
// under null checks for both ends.
void UIManager::Wire(bool on) {
  Ref<UIManager> self = GetComponent<UIManager>();
  Own(on, SocketO_LocalPlayerDead, Bind<&UIManager::OnLocalPlayerDead>(self));
  Own(on, SocketO_LocalPlayerDBNO, Bind<&UIManager::OnLocalPlayerDBNO>(self));
  Own(on, SocketO_LocalPlayerSpawn, Bind<&UIManager::OnLocalPlayerSpawn>(self));
  Own(on, SocketO_ShowUIGameOver, Bind<&UIManager::ShowUIGameOver>(self));
  Own(on, SocketO_ShowPopupMoreSupporter, Bind<&UIManager::ShowPopupMoreSupporter>(self));
  Own(on, SocketO_GetPopupMoreSupporter, Bind<&UIManager::GetPopupMoreSupporter>(self));
  Own(on, SocketO_GetTimeShowEndGame, Bind<&UIManager::GetTimeShowEndGame>(self));
  if (uiTime) {
    Listen(on, uiTime->SocketO_ShowUIGameOver, Bind<&UIManager::ShowUIGameOver>(self));
    Listen(on, uiTime->SocketO_GameEnd, Bind<&UIManager::OnGameEnd>(self));
    if (uiSetting) {
      Own(on, uiSetting->SocketI_GetLifeTime, Bind<&IntQuery::Call>(&uiTime->SocketO_GetLifeTime));
      Forward(on, uiSetting->SocketO_AddMoreTime, uiTime->SocketO_AddMoreTime);
    }
  }
  // Pause reaches the tutorial and the controls only in a tutorial battle (the tutorial panel may
  // be gone by the teardown: the links go all the same).
  const bool tutorial = UITutorial || !on;
  if (UITutorial && uiSetting) Forward(on, uiSetting->SocketO_IsPause, UITutorial->SocketO_IsPause);
  if (UITutorial && uiControl) Forward(on, uiControl->SocketO_ActiveJoystick, UITutorial->SocketO_ActiveJoystick);
  if (tutorial && uiSetting && uiControl) Forward(on, uiSetting->SocketO_IsPause, uiControl->SocketO_IsPause);
  // The clock's time warnings reach the leaderboard, its support offers the controls, and its
  // end-of-time panel hides the controls.
  if (uiTime) {
    if (uiLeaderboard) Forward(on, uiTime->SocketO_ShowWarning, uiLeaderboard->SocketO_ShowWarning);
    if (uiControl) Forward(on, uiTime->SocketO_ShowSupportItem, uiControl->SocketO_ShowSupportItem);
    Listen(on, uiTime->SocketO_RequestShowCountDown, Bind<&UIManager::OnShowCountDown>(self));
  }
  if (uiDeath) {
    UIDeath& death = *uiDeath;
    // The clock and the death screen talk both ways: the remaining time goes to the death screen,
    // and time gained there returns to the clock. The clock also answers whether the match has
    // already ended.
    if (uiTime) {
      Forward(on, uiTime->SocketO_Timer, death.SocketO_Timer);
      Forward(on, death.SocketO_AddMoreTime, uiTime->SocketO_AddMoreTime);
      Predicate(on, death.SocketO_ConditionMatchEnd, Bind<&FlagQuery::Call>(&uiTime->SocketO_ConditionMatchEnd));
    }
    if (uiControl) Forward(on, death.SocketO_NewRound, uiControl->SocketO_NewRound);
    if (uiSetting)
      Predicate(on, death.SocketO_ConditionEndGame, Bind<&FlagQuery::Call>(&uiSetting->SocketO_ConditionEndGame));
    if (uiTime) Forward(on, death.SocketO_MatchEnd, uiTime->SocketO_MatchEnd);
    Listen(on, death.SocketO_ShowEndGameFail, Bind<&UIManager::ShowEndGameFail>(self));
    // Always no: with it the death screen may show itself at all.
    Predicate(on, death.SocketO_ConditionMoreTime, Bind<&UIManager::OnConditionMoreTime>(self));
  }
  if (uiControl) {
    UIControl& controls = *uiControl;
    if (uiTarget) Forward(on, controls.SocketO_Radar, uiTarget->SocketO_Radar);
    if (uiManagerWeapon) Forward(on, controls.SocketO_ShowManagerWeapon, uiManagerWeapon->SocketO_ShowManagerWeapon);
    if (uiDynamicCrosshair) Forward(on, controls.SocketO_Aim, uiDynamicCrosshair->SocketO_Aim);
    // The tutorial drives the aim and unlocks the main-mode supporters, and hears them used.
    if (UITutorial && uiShoreHold) {
      ::UITutorial& lessons = *UITutorial;
      UIShoreHold& mainMode = *uiShoreHold;
      Forward(on, mainMode.SocketO_UseRepairKit, lessons.SocketO_UseRepairKit);
      Forward(on, controls.SocketO_Aim, lessons.SocketO_Aim);
      Forward(on, lessons.SocketO_EnableAim, controls.SocketO_EnableAim);
      Forward(on, lessons.SocketO_UnlockInfantrySupport, mainMode.SocketO_UnlockInfantrySupport);
      Forward(on, mainMode.SocketO_UseInfantrySupporter, lessons.SocketO_UseInfantrySupport);
      Forward(on, lessons.SocketO_UnlockNalpalm, mainMode.SocketO_UnlockNalpalm);
      Forward(on, mainMode.SocketO_UseNalpalm, lessons.SocketO_UseNalpalm);
      Forward(on, lessons.SocketO_UnlockHelicopterSupport, mainMode.SocketO_UnlockHelicopterSupport);
    }
    if (uiManagerWeapon) {
      // Weapon bar clicks go to the controls, and a weapon change click also goes to the
      // crosshair. In the other direction the controls tell the bar when to show itself.
      UIManagerWeapon& bar = *uiManagerWeapon;
      if (uiDynamicCrosshair)
        Forward(on, bar.SocketO_ChangeWeaponClicked, uiDynamicCrosshair->SocketO_ChangeWeaponClicked);
      Forward(on, bar.SocketO_ChangeWeapon, controls.SocketO_ChangeWeapon);
      Forward(on, bar.SocketO_ChangeWeaponClicked, controls.SocketO_ChangeWeaponClicked);
      Forward(on, bar.SocketO_SetAimClicked, controls.SocketO_SetAimClicked);
      Forward(on, bar.SocketO_ThermalClicked, controls.SocketO_ThermalClicked);
    }
    if (uiShoreHold) {
      UIShoreHold& mainMode = *uiShoreHold;
      // The repair kit button belongs to the main-mode panel, but whether it may be used is
      // answered by the controls. Those also supply the health value, which feeds both that panel
      // and the damage effect.
      Predicate(on, mainMode.SocketO_ConditionUseRepairKit,
                Bind<&FlagQuery::Call>(&controls.SocketO_ConditionUseRepairKit));
      if (uiQuest) Forward(on, mainMode.SocketO_ShowWarning, uiQuest->SocketO_ShowWarning);
      Forward(on, controls.SocketO_HealthVal, mainMode.SocketO_HealthVal);
      if (uiDamageEffect) Forward(on, controls.SocketO_HealthVal, uiDamageEffect->SocketO_HealthVal);
    }
  }
  // What the buy-more-supporter layer grants reaches the main-mode panel. The layer waits hidden,
  // so its entity may not have linked its component yet: the hub takes it from the object.
  if (Ref<C_LPopupSupporter> popup =
          UIPopupSupporter ? UIPopupSupporter->GetGameObject()->GetComponent<C_LPopupSupporter>() : nullptr;
      popup && uiShoreHold)
    Forward(on, popup->SocketO_MoreSuppoter, uiShoreHold->SocketO_MoreSuppoter);
  // The buy-more entries share one popup; the main-mode panel takes what is bought and tells each
  // entry how many of its supporter are left.
  if (uiShoreHold && uiMoreSupporter)
    Forward(on, uiMoreSupporter->SocketO_MoreSuppoter, uiShoreHold->SocketO_MoreSuppoter);
  if (uiMoreSupporter) {
    for (const Ref<UIMoreItem>& item : uiMoreItems) {
      if (!item) continue;
      // Without the main-mode panel, or for a kind it keeps no count of, the entry gets no amount
      // updates but can still open the shared popup and hear of purchases.
      if (VelmorFW::EventDriven::TED_VoidMessage<int32_t>* left =
              uiShoreHold ? AmountOf(*uiShoreHold, item->Type()) : nullptr)
        Forward(on, *left, item->SocketO_UpdateAmount);
      Forward(on, item->SocketO_ShowSupporter, uiMoreSupporter->SocketO_ShowSupporter);
      Forward(on, uiMoreSupporter->SocketO_MoreSuppoter, item->SocketO_MoreSuppoter);
    }
  }
  if (uiEndGame) Listen(on, uiEndGame->SocketO_EnableLoadingMap, Bind<&UIManager::OnEnableLoadingMap>(self));
  // The battle client outlives the battle scene: these links go when the hub does.
  if (Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance()) {
    Predicate(on, client->ConditionRejoinRoom, Bind<&UIManager::ConditionRejoinRoom>(self));
    Predicate(on, client->ConditionInit, Bind<&UIManager::ConditionInit>(self));
    Own(on, client->GetPopupOk, Bind<&UIManager::GetPopupOk>(self));
    Listen(on, client->ShowPopupOk, Bind<&UIManager::ShowPopupOk>(self));
    Listen(on, client->ShowTutorialTurret, Bind<&UIManager::ShowTutorialTurret>(self));
    Listen(on, client->ShowTutorialChest, Bind<&UIManager::ShowTutorialChest>(self));
    Listen(on, client->ShowPopupOkWithAction,
           Bind<static_cast<void (UIManager::*)(Str, Action)>(&UIManager::ShowPopupOkWithAction)>(self));
    Listen(on, client->ShowPopupConfirmWithAction, Bind<&UIManager::ShowPopupConfirmWithAction>(self));
    Listen(on, client->ShowPopupConfirmWithAction2, Bind<&UIManager::ShowPopupConfirmWithAction2>(self));
  }
  // So does the realtime hub client ("signed in on another device", "shared data updated").
  if (on) hub_ = SignalRHub::Current();
  // Teardown uses the client stored in hub_ at setup and does not ask for the current one again,
  // so the listener comes off the same object it was added to even if the current client has
  // changed.
  if (hub_)
    Listen(on, hub_->ShowPopupOkWithAction,
           Bind<static_cast<void (UIManager::*)(Str, Action, Action)>(&UIManager::ShowPopupOkWithAction)>(self));
  if (!on) hub_ = nullptr;
  // The bot manager stops the battle's bots at its end.
  if (Ref<BotManager> bots = BotManager::Instance()) Listen(on, SocketO_EndGame, Bind<&BotManager::OnEndGame>(bots));
}

void UIManager::OnLocalPlayerSpawn(Ref<Transform> player) {
  // The previous player's links are removed while the old references are still held; replacing the
  // references first would leave those listeners on the old health and camera with no way to reach
  // them. A null player ends with nothing linked, but the screen still comes up.
  LinkPlayer(false);
  playerHealth_ = player ? player->GetGameObject()->GetComponent<PlayerHealth>() : nullptr;
  Ref<LocalPlayer> rig = player ? player->GetGameObject()->GetComponent<LocalPlayer>() : nullptr;
  deathCamera_ = rig ? rig->CameraDeath : nullptr;
  LinkPlayer(true);
  StartCoroutine(WaitAndShowUI(true));
  // Another device's sign-in that no screen answered shows over the battle once its player is
  // there: asked for as the panels are linked, it finds the scene still waking, when no dialog can
  // be made yet (one heard after that opens at once).
  SignInNotices::RaiseOwed();
}

bool UIManager::GetPopupMoreSupporter() {
  return UIPopupSupporter && UIPopupSupporter->GetGameObject()->ActiveInHierarchy();
}

void UIManager::ShowPopupMoreSupporter() {
  if (!UIPopupSupporter) return;
  // The controls' group becomes visible together with the layer. Unlike OnAddMoreTime, this does
  // not call ActiveControllGroups, so groups that OnShowCountDown switched off are not switched on
  // here.
  UIPopupSupporter->GetGameObject()->SetActive(true);
  ShowControls(true);
}

void UIManager::OnShowCountDown() {
  if (!canvasGroup_UIControl) return;
  ShowControls(false);
  if (uiControl) uiControl->ActiveControllGroups(false);
}

void UIManager::OnAddMoreTime(int32_t) {
  if (!canvasGroup_UIControl) return;
  ShowControls(true);
  if (uiControl) uiControl->ActiveControllGroups(true);
}

void UIManager::OnHealthKitClick() {
  if (!canvasGroup_UIControl) return;
  // Hidden controls are the sign that the player is down. Comparing with exactly 0 works because
  // ShowControls writes either 0 or 1 and switches the raycasts in the same step. The kit then
  // takes the same revive path as a health message with false.
  if (canvasGroup_UIControl->Alpha() == 0.0f && !canvasGroup_UIControl->blocksRaycasts) OnLocalPlayerDead(false);
}

// Works on the player references stored by OnLocalPlayerSpawn. With true it adds the links, with
// false it removes them and then empties the references, so a second removal does nothing.
void UIManager::LinkPlayer(bool link) {
  using Flag = TED_CallMessage<bool>;
  Ref<UIManager> self = GetComponent<UIManager>();
  if (playerHealth_) {
    // One death message reaches up to three listeners: the hub, the death screen and the star
    // conditions. The star panel is looked up when linking and kept, so that unlinking addresses
    // the same one.
    Listen(link, playerHealth_->SocketO_Dead, Bind<&UIManager::OnPlayerHealthDead>(self));
    if (uiDeath) Listen(link, playerHealth_->SocketO_Dead, Bind<&Flag::Call>(&uiDeath->SocketO_LocalPlayerDead));
    // A death fails the star condition of never dying.
    if (link) starInfo_ = FindObjectOfType<UIStarInfo>(true);
    if (starInfo_) Listen(link, playerHealth_->SocketO_Dead, Bind<&Flag::Call>(&starInfo_->SocketO_LocalPlayerDead));
  }
  // The death camera asks for the end screen here; whether a death ends the battle the clock
  // (won, out of time) and the settings panel (left) answer.
  if (deathCamera_) {
    CameraDeath& death = *deathCamera_;
    Forward(link, death.SocketO_ShowUIGameOver, SocketO_ShowUIGameOver);
    if (uiSetting)
      Predicate(link, death.SocketO_ConditionEndGame, Bind<&FlagQuery::Call>(&uiSetting->SocketO_ConditionEndGame));
    if (uiTime) {
      Predicate(link, death.SocketO_ConditionPlayerWin, Bind<&FlagQuery::Call>(&uiTime->SocketO_ConditionMatchEnd));
      Predicate(link, death.SocketO_ConditionTimeEnd, Bind<&FlagQuery::Call>(&uiTime->SocketO_ConditionTimeEnd));
    }
  }
  if (link) return;
  playerHealth_ = nullptr;
  deathCamera_ = nullptr;
  starInfo_ = nullptr;
}

void UIManager::OnPlayerHealthDead(bool isDead) {
  // Calling the message runs OnLocalPlayerDead, which Wire registered, so the controls are already
  // hidden when the failed end is checked. That end follows directly only if the settings panel
  // has its endGame flag set.
  SocketO_LocalPlayerDead.Call(isDead);
  if (isDead && uiSetting && uiSetting->endGame) ShowEndGameFail();
}

void UIManager::ShowControls(bool show) {
  if (!canvasGroup_UIControl) return;
  // Alpha alone would leave an invisible group that still catches touches, so both values change
  // together. OnHealthKitClick depends on this pairing.
  canvasGroup_UIControl->SetAlpha(show ? 1.0f : 0.0f);
  canvasGroup_UIControl->blocksRaycasts = show;
}

// True while the end screen is visible. The battle client asks it, and WaitAndShowUI uses it to
// avoid bringing the battle controls back over a finished battle.
bool UIManager::ConditionInit() { return uiEndGame && uiEndGame->GetGameObject()->ActiveInHierarchy(); }

void UIManager::InitBotOnPVE() {
  // Each spawn comes through here, so the flag keeps a respawn from starting the bots a second
  // time.
  if (initBot) return;
  initBot = true;
  if (Ref<BotManager> bots = BotManager::Instance()) bots->OnJoinedBattle();
}

// Brings the battle screen up after a spawn (delay true) or a revive (delay false). The spawn path
// waits a frame plus 20 steps of 0.05 s, one second in all; the revive path waits two frames and
// reports full progress at once. The end screen is checked at the start, not again after the
// waits.
Routine UIManager::WaitAndShowUI(bool delay) {
  if (ConditionInit()) co_return;
  // The bots start in the spawn frame, as the battle has always started them; the screen follows.
  if (delay) InitBotOnPVE();
  co_await WaitForNextFrame();
  if (!delay) {
    co_await WaitForNextFrame();
    if (E_LLoadingMap && E_LLoadingMap->C_LLoadingMap) E_LLoadingMap->C_LLoadingMap->SetLoadingProcess(1);
  } else {
    // A second of match-making progress in twentieths.
    for (int step = 1; step <= 20; ++step) {
      co_await WaitForSeconds(0.05f);
      // The layer is tested again at each step because HideMatchMaking can remove it during the
      // wait. Step 5, for example, reports 5 / 20 = 0.25.
      if (E_LLoadingMap && E_LLoadingMap->C_LLoadingMap)
        E_LLoadingMap->C_LLoadingMap->SetLoadingProcess(static_cast<float>(step) / 20.0f);
    }
  }
  ShowControls(true);
  // Reopens the settings if they were open when the player died; OnLocalPlayerDead noted that in
  // settingIsOn before closing them.
  if (settingIsOn && uiControl) uiControl->ActiveSetting(true);
  SetActive(uiShoreHold, true);
  if (uiLoading) {
    uiLoading->Disable();
    HideMatchMaking();
  }
  SetActive(uiEndGame, false);
  SetActive(uiGameOverShoreHold, false);
  ArrangeTopBar();
}

void UIManager::ArrangeTopBar() {
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  if (!player) return;
  auto hideLeaderboard = [this] {
    if (!canvasGroup_UILeaderboard) return;
    canvasGroup_UILeaderboard->SetAlpha(0);
    SetActive(uiLeaderboard, false);
  };
  // Tutorial and main mode move the enemy count and round time into the freed space and hide the
  // leaderboard, but only if both rects exist. Rank mode shows the rank info in place of those
  // two. In other modes the bar stays as it is.
  if (player->IsTutorialMode() || player->IsShoreHoldMode()) {
    if (uiEnemyRemaining && uiRoundTime) {
      uiEnemyRemaining->SetAnchoredPosition({0, 0});
      uiRoundTime->SetAnchoredPosition({-2, -117});
      hideLeaderboard();
    }
    if (uiRankInfo) uiRankInfo->GetGameObject()->SetActive(false);
  } else if (player->IsShoreHoldRankMode()) {
    hideLeaderboard();
    if (uiRankInfo) uiRankInfo->GetGameObject()->SetActive(true);
    if (uiEnemyRemaining) uiEnemyRemaining->GetGameObject()->SetActive(false);
    if (uiRoundTime) uiRoundTime->GetGameObject()->SetActive(false);
  }
}

// Handles both directions: true hides the controls and starts the countdown that removes the
// leaderboard, false cancels that countdown and shows the screen again. ShowUIGameOver calls it
// with true too, so it must tolerate being run twice for one death.
void UIManager::OnLocalPlayerDead(bool isDead) {
  localPlayerDead_ = isDead;
  if (uiControl) uiControl->SocketO_LocalPlayerDeadBool.Publish(isDead);
  if (!isDead) {
    // A countdown still running from the death would otherwise switch the leaderboard off after
    // the player is back.
    if (routineWaitAndHideLeaderboard) StopCoroutine(routineWaitAndHideLeaderboard);
    routineWaitAndHideLeaderboard.Reset();
    StartCoroutine(WaitAndShowUI(false));
    return;
  }
  if (uiControl) uiControl->SocketO_LocalPlayerDead.Publish();
  if (canvasGroup_UIControl) {
    ShowControls(false);
    // The open state has to be read before the settings are closed, since WaitAndShowUI restores
    // them from this flag.
    settingIsOn = uiControl && uiControl->GetSetting();
    if (settingIsOn) uiControl->ActiveSetting(false);
  }
  if (uiLoading) uiLoading->Disable();
  HideMatchMaking();
  if (routineWaitAndHideLeaderboard) StopCoroutine(routineWaitAndHideLeaderboard);
  routineWaitAndHideLeaderboard.Reset();
  // A repeated death replaces the earlier countdown, so the three seconds run from the latest one.
  // A coroutine cannot be started on an inactive object, hence the test.
  if (IsActiveAndEnabled()) routineWaitAndHideLeaderboard = StartCoroutine(WaitAndHideLeaderboard());
}

Routine UIManager::WaitAndHideLeaderboard() {
  co_await WaitForSeconds(3);
  SetActive(uiLeaderboard, false);
}

void UIManager::OnEnableLoadingMap() {
  if (uiLoading) uiLoading->Enable();
}

// The loading overlay doubles as the state asked for here: once the end screen has requested it
// through OnEnableLoadingMap, the battle client gets true until the overlay is hidden.
bool UIManager::ConditionRejoinRoom() { return uiLoading && uiLoading->GetGameObject()->ActiveSelf(); }

bool UIManager::OnConditionEndGame() { return uiSetting && uiSetting->SocketO_ConditionEndGame.Call(); }

// Asks whether an end screen can really be seen: one switched on under a hidden parent does not
// count. ShowEndGameFail looks at the panel's own switch instead, so there such a panel does
// count.
bool UIManager::GameOverShown() const {
  return (uiGameOverShoreHold && uiGameOverShoreHold->GetGameObject()->ActiveInHierarchy()) ||
         (uiEndGame && uiEndGame->GetGameObject()->ActiveInHierarchy());
}

// A failed battle can be reported from several sides, such as the death screen and the player's
// death with endGame set. The checks come before the send, so a repeat that arrives once an end
// screen is up neither sends the result again nor opens anything.
void UIManager::ShowEndGameFail() {
  if (endGameShown || (uiGameOverShoreHold && uiGameOverShoreHold->GetGameObject()->ActiveSelf()) ||
      (uiEndGame && uiEndGame->GetGameObject()->ActiveSelf()))
    return;
  // The clock owns the send and its bounded retry.
  if (uiTime) uiTime->SendBattleResult();
  ShowUIGameOver(true);
}

void UIManager::ShowUIGameOver(bool show) {
  // Besides the flag, the visible screens are checked, so an end screen that was switched on in
  // some other way also stops a second one. After that the death step clears the controls before
  // ShowUI swaps the panels.
  if (endGameShown || GameOverShown()) return;
  try {
    OnLocalPlayerDead(true);
  } catch (const std::exception&) {
    // The game-over view comes up whatever the death step did.
  }
  ShowUI(show);
}

// Swaps the battle panels for the end screens, or back with false. Going back does not reset
// endGameShown, so once the end has been shown a later request to show it is refused.
void UIManager::ShowUI(bool isShow) {
  if (isShow && endGameShown) return;
  if (uiEndGame) {
    // The environment sound is stopped while the music panel is still active; the panel itself is
    // switched off further down.
    if (isShow && uiMusic) uiMusic->StopEnviromentSource();
    SetActive(uiEndGame, isShow);
    // The end screen's time holds back the end-of-game ad; the main mode's game-over screen
    // stamps none, so its ad is never refused for lateness.
    if (isShow) timeShowEndGame = Time::TimeSinceStart();
  }
  SetActive(uiGameOverShoreHold, isShow);
  SetActive(uiLeaderboard, !isShow);
  SetActive(uiDeath, !isShow);
  SetActive(uiMission, !isShow);
  if (uiControl) StartCoroutine(SwitchControls(!isShow));
  if (isShow) {
    if (uiMusic) {
      SetActive(uiMusic, false);
      SetActive(uiMatch, false);
    }
    // The flag is set before the event goes out, so a listener that asks for the end screen again
    // while handling it is turned away at the top of ShowUI.
    endGameShown = true;
    SocketO_EndGame.Publish();
  }
  if (uiMatch) uiMatch->OnShowEndGame();
}

Routine UIManager::SwitchControls(bool active) {
  // The controls switch after this wait, while ShowUI changes the other panels at once. The wanted
  // state travels as a parameter, so it is the one from the time of the request.
  co_await waitTurnObj;
  SetActive(uiControl, active);
}

Routine UIManager::WaitAndShowEndGame(float seconds) {
  co_await WaitForSeconds(seconds);
  ShowEndGame();
}

namespace {
using Interstitial = AdmobManager::InterstitialType;
// A missing ad manager gives false here, just like an ad of another type. Callers that should
// carry on without a manager therefore test for null separately.
bool EndGameAd(const Ref<AdmobManager>& ads) { return ads && ads->interstitialType == Interstitial::EndGame; }
// The end-of-battle ad's log kind.
constexpr int32_t kEndGameAdLog = 26;
}  // namespace

void UIManager::AddAdsListener() {
  Ref<AdmobManager> ads = AdmobManager::Instance();
  if (!ads) return;
  Ref<UIManager> self = GetComponent<UIManager>();
  ads->OnInterstitialRequest.AddListener(Bind<&UIManager::OnInterstitialRequest>(self));
  ads->OnInterstitialLoaded.AddListener(Bind<&UIManager::OnInterstitialLoaded>(self));
  ads->OnInterstitialFailedToLoad.AddListener(Bind<&UIManager::OnInterstitialFailedToLoad>(self));
  ads->OnInterstitialClosed.AddListener(Bind<&UIManager::OnInterstitialClosed>(self));
  ads->OnInterstitialOpened.AddListener(Bind<&UIManager::OnInterstitialOpened>(self));
  ads->OnInterstitialShowSucceeded.AddListener(Bind<&UIManager::OnInterstitialShowSucceeded>(self));
}

// The six events must match those in AddAdsListener: a listener left out here would stay on the ad
// manager after the hub is gone. OnDestroy calls this whether or not the listeners were added.
void UIManager::RemoveAdsListener() {
  Ref<AdmobManager> ads = AdmobManager::Instance();
  if (!ads) return;
  Ref<UIManager> self = GetComponent<UIManager>();
  ads->OnInterstitialRequest.RemoveListener(Bind<&UIManager::OnInterstitialRequest>(self));
  ads->OnInterstitialLoaded.RemoveListener(Bind<&UIManager::OnInterstitialLoaded>(self));
  ads->OnInterstitialFailedToLoad.RemoveListener(Bind<&UIManager::OnInterstitialFailedToLoad>(self));
  ads->OnInterstitialClosed.RemoveListener(Bind<&UIManager::OnInterstitialClosed>(self));
  ads->OnInterstitialOpened.RemoveListener(Bind<&UIManager::OnInterstitialOpened>(self));
  ads->OnInterstitialShowSucceeded.RemoveListener(Bind<&UIManager::OnInterstitialShowSucceeded>(self));
}

void UIManager::OnInterstitialClosed() {
  // Ad callbacks may arrive outside the main loop, while the follow-up changes panels and player
  // data. The three events with follow-up work are therefore queued for the main thread.
  TimeManager::ExecuteOnMainThread(Bind<&UIManager::InterstitialClosedOnMain>(GetComponent<UIManager>()));
}

void UIManager::OnInterstitialOpened() {
  TimeManager::ExecuteOnMainThread(Bind<&UIManager::InterstitialOpenedOnMain>(GetComponent<UIManager>()));
}

void UIManager::OnInterstitialShowSucceeded() {
  TimeManager::ExecuteOnMainThread(Bind<&UIManager::InterstitialShownOnMain>(GetComponent<UIManager>()));
}

void UIManager::InterstitialClosedOnMain() {
  Ref<AdmobManager> ads = AdmobManager::Instance();
  // The close of another kind of ad must not end the battle. If the manager has gone, the end
  // screen is still shown and just the log entry is left out.
  if (ads && !EndGameAd(ads)) return;
  if (Ref<ExtendedPlayerData> player = Config::PlayerData) player->AdEndGameShowed = true;
  ShowUI(true);
  if (ads) LogAsyncCall(kEndGameAdLog, false);
}

void UIManager::InterstitialOpenedOnMain() {
  Ref<AdmobManager> ads = AdmobManager::Instance();
  // The end screen is also requested three seconds after the ad opens, so that it does not hang on
  // the close event alone. If the close has already shown it, the endGameShown check in ShowUI
  // keeps a second request out.
  if (!ads || EndGameAd(ads)) StartCoroutine(WaitAndShowEndGame(3));
}

void UIManager::InterstitialShownOnMain() {
  if (EndGameAd(AdmobManager::Instance())) LogAsyncCall(kEndGameAdLog, false);
}

void UIManager::LogAsyncCall(int32_t type, bool isClick) { leaving_battle::LogAd(type, isClick); }

// The same pause as the settings panel's: time, mute and the three volumes.
void UIManager::IsPause(bool isPause) { UISetting::IsPause(isPause); }

Ref<GameObject> UIManager::GetLayer(const std::string& layer) {
  Ref<UIControl> controls = FindObjectOfType<UIControl>(true);
  // New layers are placed beside the controls, under the same parent, so they belong to the
  // battle's screen. Without controls or a parent they hang on the hub's own transform.
  Ref<Transform> parent =
      controls && controls->GetTransform()->Parent() ? controls->GetTransform()->Parent() : GetTransform();
  return BuiltInLayers::Make(layer, parent);
}

void UIManager::ShowPopupOk(Str text) { ShowPopupOkWithAction(std::move(text), Action()); }

// Fits the realtime client's event, which carries two actions. The OK dialog has a single answer,
// so the first action is passed on and the second is not used.
void UIManager::ShowPopupOkWithAction(Str text, Action action, Action) {
  ShowPopupOkWithAction(std::move(text), std::move(action));
}

void UIManager::ShowPopupOkWithAction(Str text, Action action) {
  // The count and text are recorded before a layer is made, so they cover requests for which no
  // dialog could be built as well.
  ++popupCount_;
  popupText_ = text;
  if (E_LPopupOk) {
    E_LPopupOk->GetGameObject()->SetActive(true);
    if (!E_LPopupOk->C_LPopupOk) return;
    const Ref<SocketO_LPopupOk>& open = E_LPopupOk->C_LPopupOk->SocketO;
    open->Content->Set(text);
    // The open dialog answers this request too: its action (another device's sign-in signs this
    // one out) runs after those already there, once however often it is asked for.
    if (action) {
      // An open dialog is reused, with its text replaced. Removing the action before adding it
      // means that three requests with the same action still run it once, and also moves it to the
      // end of the list.
      open->HideThis->RemoveListener(action);
      open->HideThis->AddListener(action);
    }
    return;
  }
  Ref<::E_LPopupOk> entity = MakeScreen<::E_LPopupOk>(GetLayer("E_LPopupOk"), &::E_LPopupOk::C_LPopupOk);
  // Returning here leaves the game running: the pause comes last, once there is a dialog whose OK
  // can lift it again.
  if (!entity) return;
  E_LPopupOk = entity;
  SortOverEndScreens(entity->GetGameObject(), kPopupOkSortingOrder);
  const Ref<SocketO_LPopupOk>& out = entity->C_LPopupOk->SocketO;
  out->Content->Set(text);
  // OK first closes the dialog, then runs the action.
  out->HideThis->AddListener(Bind<&UIManager::HidePopupOk>(GetComponent<UIManager>()));
  if (action) out->HideThis->AddListener(action);
  IsPause(true);
}

void UIManager::HidePopupOk() {
  Ref<UIMoreSupporter> offer = FindObjectOfType<UIMoreSupporter>(true);
  // While the buy-more offer is still open, the game stays paused even though this dialog closes.
  if (!offer || !offer->GetUIMoreSupporterActive()) IsPause(false);
  Ref<::E_LPopupOk> layer = E_LPopupOk;
  // The field is emptied before the remaining actions of the OK run, so an action that opens
  // another message gets a new dialog and not the one about to be destroyed.
  E_LPopupOk = nullptr;
  if (!layer) return;
  if (layer->C_LPopupOk)
    layer->C_LPopupOk->SocketO->HideThis->RemoveListener(Bind<&UIManager::HidePopupOk>(GetComponent<UIManager>()));
  Destroy(layer->GetGameObject());
}

void UIManager::PressPopupOk() {
  // Goes through the screen's own OK handling, so closing and the attached actions follow the same
  // path as a tap.
  if (E_LPopupOk && E_LPopupOk->C_LPopupOk) E_LPopupOk->C_LPopupOk->OkClicked();
}

void UIManager::ShowPopupConfirmWithAction(Str content, Action action) {
  ShowPopupConfirmWithAction2(std::move(content), std::move(action), Action());
}

void UIManager::ShowPopupConfirmWithAction2(Str content, Action action, Action action2) {
  if (!E_LPopupConfirm) {
    Ref<::E_LPopupConfirm> entity =
        MakeScreen<::E_LPopupConfirm>(GetLayer("E_LPopupConfirm"), &::E_LPopupConfirm::C_LPopupConfirm);
    if (!entity) return;
    E_LPopupConfirm = entity;
    // The close listener is added when the dialog is made, not when an open one is shown again;
    // otherwise each reuse would add a further one.
    entity->C_LPopupConfirm->SocketO->HideThis->AddListener(
        Bind<&UIManager::HidePopupConfirm>(GetComponent<UIManager>()));
  } else {
    E_LPopupConfirm->GetGameObject()->SetActive(true);
  }
  if (action && E_LPopupConfirm->C_LPopupConfirm)
    E_LPopupConfirm->C_LPopupConfirm->SocketO->UpdateContentAction->Call(content, action, action2);
}

void UIManager::HidePopupConfirm() {
  // The local reference keeps the layer reachable after the field is emptied. A second close finds
  // the field empty and returns, and a new request builds a fresh dialog.
  Ref<::E_LPopupConfirm> layer = E_LPopupConfirm;
  E_LPopupConfirm = nullptr;
  if (!layer) return;
  if (layer->C_LPopupConfirm)
    layer->C_LPopupConfirm->SocketO->HideThis->RemoveListener(
        Bind<&UIManager::HidePopupConfirm>(GetComponent<UIManager>()));
  Destroy(layer->GetGameObject());
}

void UIManager::ShowPopupFeature(int32_t status) {
  Ref<E_LFeature> entity = MakeScreen<E_LFeature>(GetLayer("E_LFeature"), &E_LFeature::C_LFeature);
  if (!entity) return;
  E_LPopupFeature = entity;
  Ref<UIManager> self = GetComponent<UIManager>();
  // Both the screen and the layer around it can ask to close, so the same handler listens to each.
  // HidePopupFeature must take off both.
  entity->C_LFeature->SocketO->HideThis->AddListener(Bind<&UIManager::HidePopupFeature>(self));
  entity->C_VMF_UI_Layer()->SocketO->HideThis->AddListener(Bind<&UIManager::HidePopupFeature>(self));
  entity->C_LFeature->SocketO->MessageStatus->Call(status);
}

void UIManager::HidePopupFeature() {
  Ref<E_LFeature> layer = E_LPopupFeature;
  E_LPopupFeature = nullptr;
  if (!layer) return;
  Ref<UIManager> self = GetComponent<UIManager>();
  if (layer->C_LFeature) layer->C_LFeature->SocketO->HideThis->RemoveListener(Bind<&UIManager::HidePopupFeature>(self));
  layer->C_VMF_UI_Layer()->SocketO->HideThis->RemoveListener(Bind<&UIManager::HidePopupFeature>(self));
  Destroy(layer->GetGameObject());
}

void UIManager::ShowMatchMaking() {
  Ref<::E_LLoadingMap> entity = MakeScreen<::E_LLoadingMap>(GetLayer("E_LLoadingMap"), &::E_LLoadingMap::C_LLoadingMap);
  if (!entity) return;
  E_LLoadingMap = entity;
  // Before its first frame: the battle's copy only covers, the map is loaded already.
  entity->C_LLoadingMap->IsLoadBattle = false;
  entity->C_LLoadingMap->SocketO->HideThis->AddListener(Bind<&UIManager::HideMatchMaking>(GetComponent<UIManager>()));
}

void UIManager::HideMatchMaking() {
  Ref<::E_LLoadingMap> layer = E_LLoadingMap;
  // The death step, the screen's return and the layer's own close all lead here, so being called
  // with no layer is normal. WaitAndShowUI may still be counting progress and tests the field for
  // that reason.
  E_LLoadingMap = nullptr;
  if (layer) Destroy(layer->GetGameObject());
}

namespace {
// The tutorial layers share their life: made once, shown again while up, destroyed on close.
template <class E, class C, Ref<C> E::*Screen, void (UIManager::*Hide)()>
void ShowTutorialLayer(UIManager& hub, Ref<E>& field, const std::string& name) {
  // The caller's field decides: a filled one means the layer exists and just needs showing,
  // without a second close listener. Since the field is set after MakeScreen succeeds, a failure
  // leaves it empty.
  if (field) {
    field->GetGameObject()->SetActive(true);
    return;
  }
  Ref<E> entity = MakeScreen<E>(hub.GetLayer(name), Screen);
  if (!entity) return;
  SortOverEndScreens(entity->GetGameObject());
  field = entity;
  ((*entity).*Screen)->SocketO->HideThis->AddListener(Bind<Hide>(hub.GetComponent<UIManager>()));
}

template <class E, class C, Ref<C> E::*Screen, void (UIManager::*Hide)()>
void HideTutorialLayer(UIManager& hub, Ref<E>& field) {
  // Hide must be the same method that ShowTutorialLayer bound, because the listener is removed by
  // an equal binding. The field is emptied first, so a new request during the close makes its own
  // layer.
  Ref<E> layer = field;
  field = nullptr;
  if (!layer) return;
  if (const Ref<C>& screen = (*layer).*Screen)
    screen->SocketO->HideThis->RemoveListener(Bind<Hide>(hub.GetComponent<UIManager>()));
  EngineObject::Destroy(layer->GetGameObject());
}
}  // namespace

void UIManager::ShowTutorialTurret() {
  // The leading :: is needed because the hub has a member with the same name as the layer class,
  // which hides the type inside its methods. The Show and Hide pair must pass the same field and
  // the same Hide method.
  ShowTutorialLayer<::E_LTutorialTurret, C_LTutorialTurret, &::E_LTutorialTurret::C_LTutorialTurret,
                    &UIManager::HideTutorialTurret>(*this, E_LTutorialTurret, "E_LTutorialTurret");
}

void UIManager::HideTutorialTurret() {
  HideTutorialLayer<::E_LTutorialTurret, C_LTutorialTurret, &::E_LTutorialTurret::C_LTutorialTurret,
                    &UIManager::HideTutorialTurret>(*this, E_LTutorialTurret);
}

void UIManager::ShowTutorialChest() {
  ShowTutorialLayer<::E_LTutorialChest, C_LTutorialChest, &::E_LTutorialChest::C_LTutorialChest,
                    &UIManager::HideTutorialChest>(*this, E_LTutorialChest, "E_LTutorialChest");
}

void UIManager::HideTutorialChest() {
  HideTutorialLayer<::E_LTutorialChest, C_LTutorialChest, &::E_LTutorialChest::C_LTutorialChest,
                    &UIManager::HideTutorialChest>(*this, E_LTutorialChest);
}
