/*
 * Leads a player through the turret and chest tutorials with an overlay that masks the screen,
 * shows one numbered hint at a time and offers a skip. A shared component holds the hint timer,
 * the mask, the skip and the way out of a battle; the turret and chest components derive from it
 * and supply the steps. Steps start when other layers are created or destroyed, or on relayed game
 * events, and each step picks a hint by its index in menuTuts. The template builders at the end
 * fill that list, so the order of their hint keys and the indices used in the steps must change
 * together. Skip requests run on a worker, and their end, good or bad, closes the layer.
 */
#include "ui/screens/tutorials/TutorialLayers.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "config/gen/arsenal.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/helper/MapModeKey.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/io/Workers.h"
#include "framework/TimeManager.h"
#include "services/api/C_ApiManager.h"
#include "services/app/KorvaneAnalytics.h"
#include "services/data/C_DataManager.h"
#include "ui/BattleHooks.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/screens/popups/PopupChestReward.h"
#include "ui/shell/GuideMask.h"
#include "ui/texts/TutorialTexts.h"
#include "ui/texts/UITextContent.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

namespace {

// Searched for as a part of the active scene's name, so a scene with a longer name that contains
// it also counts as the battle.
constexpr const char* kBattleScene = "scene_ShoreHold";
constexpr const char* kMenuScene = "scene_Feature";
// The turret's upgrade screen, a meta-game screen known here by its layer's name.
constexpr const char* kTurretScreen = "E_LArsenalTurret_New";
// The skip's step is the player's tutorial step plus this; its type marks the chest tutorial.
constexpr int32_t kSkipStepOffset = 1000;
constexpr int32_t kChestSkipType = 1;
// The main mode's progress that a won battle still raises.
constexpr int32_t kLastRaisedProgress = 7;

// By the entity's type, or by the layer's object name for a screen whose type lives in a higher
// layer (the meta-game's screens).
bool IsLayer(const Ref<E_VMF_UI_Layer>& layer, const char* type) {
  // The null test comes first because both comparisons read the layer; a null layer matches no
  // type.
  return layer && (LayerType::OfLayer(layer).Name() == type || layer->GetGameObject()->Name() == type);
}

// Accepts a null object, so a template may leave out a hint or control without a check in each
// step.
void Show(const Ref<GameObject>& g, bool shown) {
  if (g) g->SetActive(shown);
}

// The skip requests and the dead-mission log, run on a worker.
struct ChestSkipCall {
  // Already holds the offset step; the caller adds kSkipStepOffset before the call goes to the
  // worker.
  int32_t step;
  void Run() const { C_DataManager::SkipTutorial(step, kChestSkipType); }
};
struct TurretSkipCall {
  void Run() const { C_DataManager::SkipTurretTutorial(); }
};
// The dead-mission log's answer is not looked at.
void IgnoreFailure(std::exception_ptr) {}

// Made with make_shared and bound by that pointer, because the call runs on a worker after the
// click handler may have returned; a local object would be gone by then.
struct DeadMissionCall {
  Ref<services_detail::RQ::LogDeadMissionRequestData> request;
  void Run() const { C_ApiManager::LogDeadMission(request); }
};

}  // namespace

// ---- both tutorials ----

void TutorialLayerComponent::OnComponentAwake() {
  // Decides which half of the layer lives: exactly one of gameObj and menuObj is shown. The mask
  // is set up for the menu half only, as no battle step uses it.
  const bool battle = SceneManager::GetActiveScene().Name().find(kBattleScene) != std::string::npos;
  if (!battle && GuideMask) GuideMask->Init(TargetArena);
  Show(gameObj, battle);
  Show(menuObj, !battle);
}

void TutorialLayerComponent::OnComponentCreate() {
  if (skipBtn)
    skipBtn->onClick.AddListener(UiCall<>::Bind<&TutorialLayerComponent::HandleSkipBtnClicked>(SelfRef(this)));
  if (gameHomeBtn)
    gameHomeBtn->onClick.AddListener(UiCall<>::Bind<&TutorialLayerComponent::HandleGameHomneClicked>(SelfRef(this)));
  if (menuLetFightBtn)
    menuLetFightBtn->onClick.AddListener(
        UiCall<>::Bind<&TutorialLayerComponent::HandleMenuLetFightBtnClicked>(SelfRef(this)));
}

void TutorialLayerComponent::OnComponentDestroy() {
  // The listener is removed by a newly built binding of the same method and owner as the one
  // added, so a change to a binding in OnComponentCreate has to be repeated here.
  if (skipBtn)
    skipBtn->onClick.RemoveListener(UiCall<>::Bind<&TutorialLayerComponent::HandleSkipBtnClicked>(SelfRef(this)));
  if (gameHomeBtn)
    gameHomeBtn->onClick.RemoveListener(UiCall<>::Bind<&TutorialLayerComponent::HandleGameHomneClicked>(SelfRef(this)));
  if (menuLetFightBtn)
    menuLetFightBtn->onClick.RemoveListener(
        UiCall<>::Bind<&TutorialLayerComponent::HandleMenuLetFightBtnClicked>(SelfRef(this)));
  // The derived components call this method last in their own teardown. A skip request may still
  // end after this point, which is why SkipEnded tests IsDestroyed before it publishes.
  SocketO->Dispose();
}

void TutorialLayerComponent::CallShowTutAsync(int32_t index, float delay) {
  // Without the stop, an earlier and slower hint would turn up later beside the current one: hint
  // 2 waiting 7 seconds, replaced after 2 seconds by hint 3 with a 1 second wait, would still
  // appear at second 7.
  if (coroutineCallShowTutAsync) StopCoroutine(coroutineCallShowTutAsync);
  coroutineCallShowTutAsync = StartCoroutine(ShowTutAsync(index, delay));
}

// Hides every hint before waiting, so the old text does not stand over the new step. A delay of 2
// waits 2 seconds, 0 waits 1 second, and -1 matches neither branch and goes on at once.
Routine TutorialLayerComponent::ShowTutAsync(int32_t index, float delay) {
  for (const Ref<GameObject>& tut : menuTuts) Show(tut, false);
  if (delay > 0)
    co_await WaitForSeconds(delay);
  else if (delay == 0)
    co_await WaitForSeconds(1);
  // An index of -1, or one past the list, shows nothing and so leaves all hints hidden. The sign
  // is tested before the cast to an unsigned type.
  if (index >= 0 && static_cast<size_t>(index) < menuTuts.size()) Show(menuTuts[static_cast<size_t>(index)], true);
}

// Gives the lowest active index. While a new hint is still waiting the answer is -1, because
// ShowTutAsync has already hidden them all.
int32_t TutorialLayerComponent::ShownTut() const {
  for (size_t i = 0; i < menuTuts.size(); ++i)
    if (menuTuts[i] && menuTuts[i]->ActiveSelf()) return static_cast<int32_t>(i);
  return -1;
}

// A guided screen that opens would otherwise cover the hints, so the steps ask for the last place
// among the siblings, which is drawn on top. Entity is filled in by the layer's SocketLink, so
// this must not run before it.
void TutorialLayerComponent::ToTop() { SocketO->SetAsLastSibling->Publish(Entity); }

void TutorialLayerComponent::MaskOn(const Ref<RectTransform>& target) {
  if (GuideMask) GuideMask->Play(target);
}

void TutorialLayerComponent::ShowFight(bool shown) {
  if (menuLetFightBtn) Show(menuLetFightBtn->GetGameObject(), shown);
}

void TutorialLayerComponent::HandleSkipBtnClicked() {
  SocketO->ShowPopupConfirmWithContentAction->Publish(
      Tutorial::Skip(), Action(Bind<&TutorialLayerComponent::Skip>(SelfRef(this))), Action());
  // Published by the press itself and not from Skip, so it goes out whatever the player answers in
  // the popup.
  PublishSkipEvent();
}

// A plain method to bind to the popup; the virtual RunSkipRequest then picks the turret's or the
// chest's request.
void TutorialLayerComponent::Skip() { RunSkipRequest(); }

void TutorialLayerComponent::SkipEnded() {
  if (!IsDestroyed()) SocketO->HideThis->Publish();
}

// A failed request closes the layer just as a successful one does, so the player is not held in
// the tutorial by a lost connection. The exception is dropped.
void TutorialLayerComponent::SkipFailed(std::exception_ptr) { SkipEnded(); }

void TutorialLayerComponent::HandleGameHomneClicked() {
  const float now = Time::TimeSinceStart();
  // timeClick moves only when a press is accepted, so refused presses do not lengthen the guard.
  // It keeps a double press from logging the battle and raising the progress twice.
  if (now - timeClick < kHomePressGuard) return;
  const Ref<ExtendedPlayerData> player = Config::PlayerData;
  // Only a battle that was not won is logged. The log runs on a worker and its failure is ignored,
  // so leaving never waits for it.
  if (player && !player->PvEWin) {
    auto call = std::make_shared<DeadMissionCall>();
    call->request = New<services_detail::RQ::LogDeadMissionRequestData>(false, MapModeKey::KeyInPlayOrFirstLevel(), 0,
                                                                        1, 0, 0, 0, 0);
    Workers::Run(Delegate<void()>(Bind<&DeadMissionCall::Run>(call))).OnError(&IgnoreFailure);
  }
  timeClick = now;
  if (KorvaneAnalytics::Instance) KorvaneAnalytics::Instance->GameEnd(true);
  if (player) {
    // Has to come before CurrentMapPlayed is set, which reads the raised value. A win at progress
    // 5 stores 6 in both; a win at 7 gives 8; at 8 the limit stops the raise and 8 is kept. A lost
    // battle leaves the progress as it was.
    if (player->PvEWin && player->IsShoreHoldMode() && player->CurrentShoreHoldProgress <= kLastRaisedProgress)
      ++player->CurrentShoreHoldProgress;
    // Boss mode stores -1 in place of a progress number.
    player->CurrentMapPlayed = player->IsShoreHoldBossMode() ? -1 : player->CurrentShoreHoldProgress;
  }
  try {
    // The handler below covers a throw while the coroutine is being started. It then loads the
    // menu directly, without the result handling and the weapon reset, so the press still leads
    // out of the battle.
    StartCoroutine(LeaveBattle());
  } catch (const std::exception&) {
    SceneManager::LoadSceneAsync(kMenuScene);
  }
}

Routine TutorialLayerComponent::LeaveBattle() {
  // A result on its way is waited for until it has been confirmed, or given up for good.
  std::shared_ptr<IBattleResultFlags> result = IBattleResultFlags::Current();
  // Waits only for a result that was sent and has neither succeeded nor failed yet. One that was
  // never sent, or that already shows an error, goes straight on to the clean-up.
  if (result && result->haveSend() && !result->sendSuccess() && !result->sendError()) {
    // The lambda holds its own copy of the shared pointer, which keeps the flags alive while it is
    // polled. An error during the wait does not end it; only success or giving up does.
    WaitUntil confirmed([result] { return result->sendSuccess() || result->sendGivenUp(); });
    co_await confirmed;
  }
  // One that had failed before the press is given up with the battle.
  if (result) {
    // Comes after the wait, so a result still on its way gets its chance before the battle's state
    // is cleared.
    result->GiveUpFailedResult();
    result->ClearLocalPlayer();
  }
  // Reset before the scene change, so the menu starts from weapon index 0 and not from the one
  // last held in battle.
  if (Config::PlayerData) Config::PlayerData->CurrentWeaponIndex = 0;
  SceneManager::LoadSceneAsync(kMenuScene);
}

// ---- the turret tutorial ----

void C_LTutorialTurret::SocketLink() {
  // These handlers are bound to the plain this, so each one registered here needs its UnRegister
  // in SocketUnlink.
  SocketO->LayerCreate->Register(Bind<&C_LTutorialTurret::OnLayerCreate>(this));
  SocketO->LayerDestroy->Register(Bind<&C_LTutorialTurret::OnLayerDestroy>(this));
  SocketO->OnTurretChanged->Register(Bind<&C_LTutorialTurret::OnTurretChanged>(this));
  SocketO->UpgradeTurretWithCash->Register(Bind<&C_LTutorialTurret::OnUpgradeTurretWithCash>(this));
}

void C_LTutorialTurret::SocketUnlink() {
  SocketO->LayerCreate->UnRegister();
  SocketO->LayerDestroy->UnRegister();
  SocketO->OnTurretChanged->UnRegister();
  SocketO->UpgradeTurretWithCash->UnRegister();
}

void C_LTutorialTurret::OnComponentCreate() {
  TutorialLayerComponent::OnComponentCreate();
  if (gameOkBtn) gameOkBtn->onClick.AddListener(UiCall<>::Bind<&C_LTutorialTurret::HandleGameOkClicked>(SelfRef(this)));
  if (gameCancelBtn)
    gameCancelBtn->onClick.AddListener(UiCall<>::Bind<&C_LTutorialTurret::HandleGameCancelClicked>(SelfRef(this)));
  if (menuArsenalBtn)
    menuArsenalBtn->onClick.AddListener(UiCall<>::Bind<&C_LTutorialTurret::HandleMenuArsenalBtnClicked>(SelfRef(this)));
  // Published in the battle as well as in the menu, and again by OnLayerCreate each time the main
  // menu appears.
  SocketO->TutEvent2->Publish(128);
}

void C_LTutorialTurret::OnComponentDestroy() {
  if (gameOkBtn)
    gameOkBtn->onClick.RemoveListener(UiCall<>::Bind<&C_LTutorialTurret::HandleGameOkClicked>(SelfRef(this)));
  if (gameCancelBtn)
    gameCancelBtn->onClick.RemoveListener(UiCall<>::Bind<&C_LTutorialTurret::HandleGameCancelClicked>(SelfRef(this)));
  if (menuArsenalBtn)
    menuArsenalBtn->onClick.RemoveListener(
        UiCall<>::Bind<&C_LTutorialTurret::HandleMenuArsenalBtnClicked>(SelfRef(this)));
  TutorialLayerComponent::OnComponentDestroy();
}

// The turret tutorial speaks on TutEvent2 and the chest tutorial on TutEvent, so their numbers are
// separate sets.
void C_LTutorialTurret::PublishSkipEvent() { SocketO->TutEvent2->Publish(99); }

void C_LTutorialTurret::RunSkipRequest() {
  auto call = std::make_shared<TurretSkipCall>();
  // Taken as the base type because SkipEnded and SkipFailed belong to the shared component.
  Ref<TutorialLayerComponent> self = SelfRef(static_cast<TutorialLayerComponent*>(this));
  Workers::Run(Delegate<void()>(Bind<&TurretSkipCall::Run>(call)))
      .Then(Delegate<void()>(Bind<&TutorialLayerComponent::SkipEnded>(self)))
      .OnError(Delegate<void(std::exception_ptr)>(Bind<&TutorialLayerComponent::SkipFailed>(self)));
}

// Moves the area that was given to the mask in OnComponentAwake. Steps that do not call this
// inherit the parent left by the step before, until BackStep returns the area to the mask's own
// object. A null area or parent changes nothing.
void C_LTutorialTurret::MoveArenaUnder(const Ref<GameObject>& parent) {
  if (TargetArena && parent) TargetArena->SetParent(parent->GetTransform(), true);
}

// The hint comes a second later, while the event and the mask take effect at once; the other steps
// follow the same pattern. The equip, buy, buy-popup and upgrade steps all publish 123, so a
// listener cannot tell them apart by the number.
void C_LTutorialTurret::EquipStep() {
  CallShowTutAsync(1, 1);
  MoveArenaUnder(UpgradeGroup);
  SocketO->TutEvent2->Publish(123);
  MaskOn(EquipRectTransform);
}

void C_LTutorialTurret::BuyStep() {
  CallShowTutAsync(2, 1);
  SocketO->TutEvent2->Publish(123);
  MaskOn(PurchaseRectTransform);
}

void C_LTutorialTurret::UpgradeStep() {
  CallShowTutAsync(4, 1);
  SocketO->TutEvent2->Publish(123);
  MaskOn(UpgradeRectTransform);
}

void C_LTutorialTurret::BuyPopupStep() {
  CallShowTutAsync(3, 1);
  SocketO->TutEvent2->Publish(123);
  MaskOn(EquipPurchaseRectTransform);
}

void C_LTutorialTurret::TurretScreenStep() {
  CallShowTutAsync(5, 2);
  MoveArenaUnder(UpgradeButtonGroup);
  SocketO->TutEvent2->Publish(124);
  MaskOn(CashUpgradeRectTransform);
}

void C_LTutorialTurret::BackStep() {
  CallShowTutAsync(6, 1);
  MoveArenaUnder(GuideMask ? GuideMask->GetGameObject() : Ref<GameObject>());
  SocketO->TutEvent2->Publish(126);
  MaskOn(BackRectTransform);
}

// The last step, and the only one in this tutorial that shows the fight button. No target is
// masked.
void C_LTutorialTurret::BattleStep() {
  CallShowTutAsync(7, 1);
  SocketO->TutEvent2->Publish(127);
  ShowFight(true);
}

void C_LTutorialTurret::OnLayerCreate(Ref<E_VMF_UI_Layer> layer) {
  const Ref<ExtendedPlayerData> player = Config::PlayerData;
  const List<int32_t> steps = player ? player->TurretTutStep : List<int32_t>();
  if (IsLayer(layer, "E_LMainMenu")) {
    SocketO->TutEvent2->Publish(128);
  } else if (IsLayer(layer, "E_LArsenal_New")) {
    ToTop();
    // A null list (no player data) and an empty one (declined or finished) both mean nothing is
    // left to teach, so the layer closes.
    if (!steps || steps->empty()) {
      SocketO->HideThis->Publish();
    } else if (steps->front() == 0) {
      // The first entry tells where to begin: 0 equips a turret already owned, 1 buys it, 2
      // upgrades it. Another value raises the layer but starts no step.
      EquipStep();
    } else if (steps->front() == 1) {
      BuyStep();
    } else if (steps->front() == 2) {
      UpgradeStep();
    }
  } else if (IsLayer(layer, "E_LPopupBuyWeapon")) {
    ToTop();
    TimeManager::ExecuteOnMainThread(Action(Bind<&C_LTutorialTurret::BuyPopupStep>(SelfRef(this))));
  } else if (IsLayer(layer, "E_LArsenalTurretNew")) {
    ToTop();
    TurretScreenStep();
  }
}

void C_LTutorialTurret::OnLayerDestroy(Ref<E_VMF_UI_Layer> layer) {
  const Ref<ExtendedPlayerData> player = Config::PlayerData;
  if (IsLayer(layer, "E_LPopupBuyWeapon")) {
    ToTop();
    const List<int32_t> steps = player ? player->TurretTutStep : List<int32_t>();
    // An upgrade is due if 2 stands anywhere in the list. With steps {1, 2} the arsenal opens on
    // the buy and closing the popup leads to the upgrade; with {1} closing it leads to the back
    // button.
    if (steps && std::find(steps->begin(), steps->end(), 2) != steps->end())
      UpgradeStep();
    else
      BackStep();
  } else if (IsLayer(layer, "E_LArsenal_New")) {
    ToTop();
    BattleStep();
  }
}

// Looks only for the tutorial's turret; the first entry with its id is used and the rest are
// ignored. Null entries are skipped.
void C_LTutorialTurret::OnTurretChanged(List<Ref<services_detail::CM::TurretInfo>> turrets) {
  const Ref<ExtendedPlayerData> player = Config::PlayerData;
  if (!turrets || !player) return;
  for (const Ref<services_detail::CM::TurretInfo>& turret : *turrets) {
    if (!turret || turret->TurretID != player->TurretTutId) continue;
    // One field carries the level to the step run on the main thread, so if a second change
    // arrives before that step runs, the step sees the newer level.
    changedLevel_ = turret->Level;
    TimeManager::ExecuteOnMainThread(Action(Bind<&C_LTutorialTurret::TurretChangedStep>(SelfRef(this))));
    return;
  }
}

void C_LTutorialTurret::TurretChangedStep() {
  // The step was handed over to run on the main thread, and the layer may have closed in between.
  if (IsDestroyed()) return;
  // With a wanted level of 3, a change to level 2 on the open turret screen asks for another
  // upgrade and a change to 3 leads back. An open buy popup goes before both. Without player data
  // the wanted level is 0, so a level of 0 or more counts as reached.
  const int32_t wanted = Config::PlayerData ? Config::PlayerData->TurretTutLevel : 0;
  // The stored level counts: a timed upgrade the player has paid for is done as far as the
  // tutorial goes, so it leads back rather than to paying for the same level again.
  if (IsOpen<E_LPopupBuyWeapon>())
    BuyPopupStep();
  else if (!AskStack<StackQuery::GetLayer>(*this)->Call(LayerType::Named(kTurretScreen)))
    UpgradeStep();
  else if (changedLevel_ < wanted)
    TurretScreenStep();
  else
    BackStep();
}

// Hides the current hint at once and stops one that is still waiting; the next hint comes with the
// step that follows.
void C_LTutorialTurret::OnUpgradeTurretWithCash() { CallShowTutAsync(-1, -1); }

void C_LTutorialTurret::HandleGameOkClicked() {
  // Swaps the offer for the follow-up text. The OK and Cancel buttons are children of the offer,
  // so they vanish with it.
  if (gameTuts.size() > 0) Show(gameTuts[0], false);
  if (gameTuts.size() > 1) Show(gameTuts[1], true);
}

void C_LTutorialTurret::HandleGameCancelClicked() {
  // An empty list is what OnLayerCreate reads as finished. Declining sends no skip request, unlike
  // the fight button.
  if (Config::PlayerData) Config::PlayerData->TurretTutStep = NewList<int32_t>();
  SocketO->HideThis->Publish();
}

void C_LTutorialTurret::HandleMenuArsenalBtnClicked() {
  SocketO->ShowArsenalNewWithTab->Publish(Config::PlayerData ? Config::PlayerData->TurretTutId : 0,
                                          ArsenalTabType::Turret);
}

void C_LTutorialTurret::HandleMenuLetFightBtnClicked() {
  // Emptied before the request starts, so if the arsenal opens while it is still running, the
  // tutorial closes and does not begin again. The layer itself closes through SkipEnded, and no
  // confirmation is asked here.
  if (Config::PlayerData) Config::PlayerData->TurretTutStep = NewList<int32_t>();
  SocketO->ShowCampaign->Publish();
  RunSkipRequest();
}

// ---- the chest tutorial ----

void C_LTutorialChest::SocketLink() {
  SocketO->LayerCreate->Register(Bind<&C_LTutorialChest::OnLayerCreate>(this));
  SocketO->LayerDestroy->Register(Bind<&C_LTutorialChest::OnLayerDestroy>(this));
  SocketO->UpdateChestTutStep->Register(Bind<&C_LTutorialChest::OnUpdateChestTutStep>(this));
}

void C_LTutorialChest::SocketUnlink() {
  SocketO->LayerCreate->UnRegister();
  SocketO->LayerDestroy->UnRegister();
  SocketO->UpdateChestTutStep->UnRegister();
}

void C_LTutorialChest::OnComponentCreate() {
  TutorialLayerComponent::OnComponentCreate();
  // The steps point at menu screens, so in a battle only the shared buttons are wired.
  if (!InMenu()) return;
  // A level-up or reward popup may already stand open when this layer is created, and its creation
  // was then not heard by OnLayerCreate. The level-up is tested first if both are open.
  if (IsOpen<E_LPopupLevel>())
    LevelUpStep();
  else if (IsOpen<E_LPopupReward>())
    RewardStep();
  else
    FirstStep();
}

void C_LTutorialChest::OnComponentDestroy() {
  // The popup's socket holds a handler bound to this component, so it has to be taken off while
  // the popup outlives the tutorial.
  if (Ref<C_LPopupChestReward_New> popup =
          chestReward_ ? chestReward_->GetComponent<C_LPopupChestReward_New>() : Ref<C_LPopupChestReward_New>())
    popup->SocketO->ShowClaimButton->UnRegister();
  chestReward_ = nullptr;
  TutorialLayerComponent::OnComponentDestroy();
}

void C_LTutorialChest::PublishSkipEvent() { SocketO->TutEvent->Publish(999); }

void C_LTutorialChest::RunSkipRequest() {
  auto call = std::make_shared<ChestSkipCall>();
  // Read here, before the worker starts. A player at step 5 sends 1005; without player data 1000
  // is sent.
  call->step = (Config::PlayerData ? Config::PlayerData->TutStep : 0) + kSkipStepOffset;
  Ref<TutorialLayerComponent> self = SelfRef(static_cast<TutorialLayerComponent*>(this));
  Workers::Run(Delegate<void()>(Bind<&ChestSkipCall::Run>(call)))
      .Then(Delegate<void()>(Bind<&TutorialLayerComponent::SkipEnded>(self)))
      .OnError(Delegate<void(std::exception_ptr)>(Bind<&TutorialLayerComponent::SkipFailed>(self)));
}

// Starts at the chest if the configuration says the chest part is open, otherwise goes straight to
// the arsenal. It runs again when a reward popup closes, and the configuration is then asked
// afresh.
void C_LTutorialChest::FirstStep() {
  if (ConfigDataHelper::IsOpenChestTut()) {
    CallShowTutAsync(0, 1);
    SocketO->TutEvent->Publish(1);
    MaskOn(OpenChestRewardRectTransform);
  } else {
    ArsenalStep();
  }
}

void C_LTutorialChest::ArsenalStep() {
  CallShowTutAsync(3, 1);
  SocketO->TutEvent->Publish(115);
  MaskOn(ArsenalRectTransform);
}

void C_LTutorialChest::LevelUpStep() {
  CallShowTutAsync(9, 1);
  MaskOn(OkLevelUpTransform);
}

void C_LTutorialChest::RewardStep() {
  CallShowTutAsync(10, 1);
  MaskOn(OkRewardTransform);
}

// Runs when the reward popup opens and again when the popup announces its claim button. The second
// run restarts the wait: a popup opened at second 0 whose button comes at second 3 shows the hint
// at second 10. The mask is set at once both times, and event 8 goes out twice.
void C_LTutorialChest::CloseChestStep() {
  CallShowTutAsync(2, 7);
  SocketO->TutEvent->Publish(8);
  MaskOn(CloseChestRewardRectTransform);
}

void C_LTutorialChest::OnLayerCreate(Ref<E_VMF_UI_Layer> layer) {
  Debug::Log("C_LTutorialChest.OnLayerCreate " + (layer ? layer->GetGameObject()->Name() : std::string()));
  if (IsLayer(layer, "E_LArsenal_New")) {
    ToTop();
    CallShowTutAsync(4, 1);
    SocketO->TutEvent->Publish(9);
    MaskOn(SpecialTabRectTransform);
  } else if (IsLayer(layer, "E_LArsenalAccessory_New")) {
    // The accessory equip screen's layer is named apart from its entity's class.
    ToTop();
    CallShowTutAsync(5, 1);
    SocketO->TutEvent->Publish(1122);
    MaskOn(SpecialAccessoryRectTransform);
  } else if (IsLayer(layer, "E_LPopupChestReward") || IsLayer(layer, "E_LPopupChestReward_New")) {
    // A layer without this component skips the registration and still gets the step below.
    if (Ref<C_LPopupChestReward_New> popup = layer->GetComponent<C_LPopupChestReward_New>()) {
      popup->SocketO->ShowClaimButton->Register(Bind<&C_LTutorialChest::CloseChestStep>(this));
      // Kept so that OnComponentDestroy can find the popup again and take the handler off.
      chestReward_ = layer;
    }
    ToTop();
    CloseChestStep();
  } else if (IsLayer(layer, "E_LPopupLevel")) {
    ToTop();
    LevelUpStep();
  } else if (IsLayer(layer, "E_LPopupReward")) {
    ToTop();
    RewardStep();
  }
}

void C_LTutorialChest::OnLayerDestroy(Ref<E_VMF_UI_Layer> layer) {
  Debug::Log("C_LTutorialChest.OnLayerDestroy " + (layer ? layer->GetGameObject()->Name() : std::string()));
  if (IsLayer(layer, "E_LArsenal_New")) {
    ToTop();
    CallShowTutAsync(8, 1);
    ShowFight(true);
  } else if (IsLayer(layer, "E_LPopupChestReward") || IsLayer(layer, "E_LPopupChestReward_New")) {
    // Forgets the popup as it goes, so the teardown does not reach into a destroyed layer. The
    // comparison keeps the reference if some other chest popup was closed.
    if (layer == chestReward_) chestReward_ = nullptr;
    ToTop();
    ArsenalStep();
  } else if (IsLayer(layer, "E_LPopupReward")) {
    ToTop();
    FirstStep();
  }
}

// The handled steps equal their hint indices. The stages between them follow the layers' creation
// and destruction, so other numbers are ignored here. Step 1 waits 3 seconds and publishes no
// event.
void C_LTutorialChest::OnUpdateChestTutStep(int32_t step) {
  switch (step) {
    case 1:
      CallShowTutAsync(1, 3);
      MaskOn(OpenChestRewardRectTransform);
      return;
    case 6:
      CallShowTutAsync(6, 1);
      SocketO->TutEvent->Publish(10);
      MaskOn(EquipRectTransform);
      return;
    case 7:
      CallShowTutAsync(7, 1);
      SocketO->TutEvent->Publish(11);
      MaskOn(BackRectTransform);
      return;
    default:
      return;
  }
}

// Only closes the layer; unlike the turret tutorial, it sends no skip request.
void C_LTutorialChest::HandleMenuLetFightBtnClicked() { SocketO->HideThis->Publish(); }

// ---- the layers ----

void E_LTutorialTurret::SocketLink() {
  // The leading :: names the component type, since the member of the same name hides it inside
  // this class. Entity is set here because ToTop publishes it.
  C_LTutorialTurret = GetComponent<::C_LTutorialTurret>();
  if (C_LTutorialTurret) C_LTutorialTurret->Entity = GetComponent<E_LTutorialTurret>();
}

void E_LTutorialChest::SocketLink() {
  C_LTutorialChest = GetComponent<::C_LTutorialChest>();
  if (C_LTutorialChest) C_LTutorialChest->Entity = GetComponent<E_LTutorialChest>();
}

namespace {

Ref<RectTransform> RectOf(const Ref<GameObject>& g) { return g->GetTransform().As<RectTransform>(); }

// A button of the battle half, looking as the end screen's ways out it stands beside.
Ref<Button> AddBattleButton(const Ref<GameObject>& parent, const std::string& name, const char* key, Vector2 at,
                            Vector2 size) {
  Ref<Button> button = LayerTemplates::AddButton(parent, name, UITextContent::GetI2(Str(key)));
  LayerTemplates::Place(button->GetGameObject(), at, size);
  button->GetGameObject()->GetComponent<Image>()->color = Color(0.2f, 0.42f, 0.7f, 1);
  for (const Ref<Text>& caption : button->GetGameObject()->GetComponentsInChildren<Text>(true))
    LayerTemplates::Style(caption, 30, Color(1, 1, 1, 1));
  return button;
}

// A target rect over the place of a guided screen's control.
Ref<RectTransform> Target(const Ref<GameObject>& parent, const std::string& name, Vector2 position,
                          Vector2 size = {200, 100}) {
  // An empty rect that draws nothing and serves only as a place for the mask. The numbers are
  // fixed and not read from the guided screen, so moving a control there means changing its target
  // here.
  Ref<GameObject> g = RectTransform::Create(name, parent->GetTransform());
  LayerTemplates::Place(g, position, size);
  return RectOf(g);
}

// The main menu's arsenal button, in its right column, which the tutorials lead to.
constexpr Vector2 kMenuArsenalAt{800, -300}, kMenuArsenalSize{280, 110};
constexpr Color kMenuButtonColour{0.16f, 0.2f, 0.28f, 1};

// What both templates have: the two halves, the numbered hints of the menu half (hint i says
// the catalogue's term of hints[i]; a null key is a hint no step shows), its skip and battle
// buttons, the mask with its area, and the battle half's home button.
template <class C>
Ref<C> BuildCommon(const Ref<GameObject>& root, std::initializer_list<const char*> hints) {
  Ref<C> c = root->AddComponent<C>();
  c->gameObj = RectTransform::Create("Game", root->GetTransform());
  RectTransform::Of(c->gameObj->GetTransform().Get())->Stretch();
  // Over the end screen, in the place of its main-menu buttons, which the tutorials stand in for.
  c->gameHomeBtn = AddBattleButton(c->gameObj, "HomeBtn", "ui_home", {150, -400}, {280, 110});
  c->menuObj = RectTransform::Create("Menu", root->GetTransform());
  RectTransform::Of(c->menuObj->GetTransform().Get())->Stretch();
  // Created before the hints and the buttons, so these later siblings are drawn above the dark
  // area and stay readable.
  Ref<GameObject> mask = RectTransform::Create("GuideMask", c->menuObj->GetTransform());
  RectTransform::Of(mask->GetTransform().Get())->Stretch();
  mask->AddComponent<Image>()->color = Color(0, 0, 0, 0.6f);
  c->GuideMask = mask->AddComponent<::GuideMask>();
  Ref<GameObject> arena = RectTransform::Create("TargetArena", mask->GetTransform());
  RectTransform::Of(arena->GetTransform().Get())->Stretch();
  c->TargetArena = RectOf(arena);
  mask->SetActive(false);
  // Each hint on a band of its own, which it brings and takes with it, so it reads over whatever
  // screen lies under the layer.
  for (const char* key : hints) {
    // The list's size before the push names the band and is also its index: the first is Tut0, the
    // next Tut1. A null key still makes a band with empty text, which keeps the later indices in
    // place.
    Ref<Image> band =
        LayerTemplates::AddPanel(c->menuObj, "Tut" + std::to_string(c->menuTuts.size()), Color(0, 0, 0, 0.75f));
    LayerTemplates::Place(band->GetGameObject(), {0, 300}, {1240, 110});
    Ref<Text> hint = LayerTemplates::AddText(band->GetGameObject(), "Text", key ? Tutorial::Text(key) : Str(""));
    RectTransform::Of(hint->GetTransform().Get())->Stretch();
    LayerTemplates::Style(hint, 40, Color::White());
    band->GetGameObject()->SetActive(false);
    c->menuTuts.push_back(band->GetGameObject());
  }
  // Skip above the menu's right column, clear of the daily gift's mark and of the top bar.
  c->skipBtn = LayerTemplates::AddButton(c->menuObj, "SkipBtn", UITextContent::GetI2(Str("ui_skip")));
  LayerTemplates::Place(c->skipBtn->GetGameObject(), {820, 400}, {200, 70});
  // Fight under the menu's arsenal button, where the tutorial's last step leaves the player, clear
  // of the offers and the battle-chest slots in the middle and of the chat strip below.
  c->menuLetFightBtn = LayerTemplates::AddButton(c->menuObj, "LetFightBtn", UITextContent::GetI2(Str("ui_fight")));
  // Shares its x and width with the arsenal button through the constants; the height of its place
  // is a number of its own and has to be moved by hand if that button moves.
  LayerTemplates::Place(c->menuLetFightBtn->GetGameObject(), {kMenuArsenalAt.x, -418}, {kMenuArsenalSize.x, 76});
  // Stays hidden until a last step calls ShowFight(true).
  c->menuLetFightBtn->GetGameObject()->SetActive(false);
  return c;
}

}  // namespace

void E_LTutorialChest::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LTutorialChest");
  // Makes a repeated call harmless: the template already registered stays.
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = LayerTemplates::Root("E_LTutorialChest");
    // By what each hint asks: 0 and 1 the chest, 2 its reward's close, 3 the arsenal button, 4
    // the special tab, 5 its accessory, 6 the equip, 7 the back button, 8 the fight once the
    // arsenal has closed, 9 and 10 the level-up's and the reward's OK.
    Ref<::C_LTutorialChest> c = BuildCommon<::C_LTutorialChest>(
        root,
        {"ui_tut_chest_open", "ui_tut_chest_opening", "ui_tut_chest_take", "ui_tut_3", "ui_tut_chest_special_tab",
         "ui_tut_chest_special_item", "ui_tut_chest_equip", "ui_tut_9", "ui_tut_chest_fight", "ui_tut_2", "ui_tut_2"});
    c->OpenChestRewardRectTransform = Target(c->menuObj, "OpenChestReward", {0, 0});
    c->CloseChestRewardRectTransform = Target(c->menuObj, "CloseChestReward", {0, -380});
    c->ArsenalRectTransform = Target(c->menuObj, "Arsenal", kMenuArsenalAt, kMenuArsenalSize);
    c->SpecialTabRectTransform = Target(c->menuObj, "SpecialTab", {-700, 300});
    c->SpecialAccessoryRectTransform = Target(c->menuObj, "SpecialAccessory", {-300, 100});
    c->EquipRectTransform = Target(c->menuObj, "Equip", {600, -380});
    c->BackRectTransform = Target(c->menuObj, "Back", {-860, 460});
    c->OkLevelUpTransform = Target(c->menuObj, "OkLevelUp", {0, -300});
    c->OkRewardTransform = Target(c->menuObj, "OkReward", {0, -300});
    // On the same object as the component, because the entity's SocketLink finds it with
    // GetComponent.
    Ref<E_LTutorialChest> entity = root->AddComponent<E_LTutorialChest>();
    LayerTemplates::Finish(entity, {c}, false, 0, false);
    return root;
  });
}

void E_LTutorialTurret::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LTutorialTurret");
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = LayerTemplates::Root("E_LTutorialTurret");
    // Hint 0 is not used by the turret tutorial's menu half; then 1 the equip, 2 the buy, 3 the
    // buy popup's button, 4 the hub's upgrade, 5 the turret screen's cash upgrade, 6 the back
    // button, 7 the fight once the arsenal has closed.
    Ref<::C_LTutorialTurret> c = BuildCommon<::C_LTutorialTurret>(
        root, {nullptr, "ui_tut_turret_equip", "ui_tut_turret_buy", "ui_tut_turret_confirm", "ui_tut_turret_upgrade",
               "ui_tut_6", "ui_tut_9", "ui_tut_turret_fight"});
    // The battle half stands over the end screen, which it dims and holds until it is answered.
    Ref<Image> dim = LayerTemplates::AddPanel(c->gameObj, "Dim", Color(0, 0, 0, 0.75f));
    RectTransform::Of(dim->GetTransform().Get())->Stretch();
    // Catches presses meant for the end screen underneath while the offer stands over it.
    dim->raycastTarget = true;
    // BuildCommon has already added the home button to this half. Left as the last child, the
    // panel would cover that button and take its presses, so it is moved behind.
    dim->GetTransform()->SetAsFirstSibling();
    // The order matters: HandleGameOkClicked hides entry 0 and shows entry 1.
    const std::pair<const char*, const char*> halves[] = {{"Offer", "ui_tut_turret_offer"},
                                                          {"FollowUp", "ui_tut_turret_follow"}};
    for (const auto& [name, key] : halves) {
      Ref<Text> panel = LayerTemplates::AddText(c->gameObj, name, UITextContent::GetI2(Str(key)));
      LayerTemplates::Place(panel->GetGameObject(), {0, 150}, {1300, 200});
      LayerTemplates::Style(panel, 38, Color(1, 1, 1, 1));
      c->gameTuts.push_back(panel->GetGameObject());
    }
    // Only the offer is visible at first; the follow-up waits for OK.
    c->gameTuts[1]->SetActive(false);
    // A child of the offer and not of the battle half, so hiding the offer removes its buttons
    // too.
    c->gameOkBtn = AddBattleButton(c->gameTuts[0], "OkBtn", "ui_ok", {160, -170}, {240, 90});
    c->gameCancelBtn = AddBattleButton(c->gameTuts[0], "CancelBtn", "ui_cancel", {-160, -170}, {240, 90});
    c->menuArsenalBtn = LayerTemplates::AddButton(c->menuObj, "ArsenalBtn", UITextContent::GetI2(Str("Arsenal")));
    // Over the menu's own arsenal button and in its look, so the press the tutorial asks for lands
    // where a player knows it.
    LayerTemplates::Place(c->menuArsenalBtn->GetGameObject(), kMenuArsenalAt, kMenuArsenalSize);
    c->menuArsenalBtn->GetGameObject()->GetComponent<Image>()->color = kMenuButtonColour;
    LayerTemplates::Style(c->menuArsenalBtn->GetGameObject()->GetComponentInChildren<Text>(true), 30, Color::White());
    // These two groups hold nothing at first; they are the parents under which EquipStep and
    // TurretScreenStep put the mask's area.
    c->UpgradeGroup = RectTransform::Create("UpgradeGroup", c->menuObj->GetTransform());
    c->UpgradeButtonGroup = RectTransform::Create("UpgradeButtonGroup", c->menuObj->GetTransform());
    // Equip and purchase lie at the same place, as the two steps point at one spot and differ only
    // in their hint.
    c->EquipRectTransform = Target(c->menuObj, "Equip", {600, -380});
    c->PurchaseRectTransform = Target(c->menuObj, "Purchase", {600, -380});
    c->EquipPurchaseRectTransform = Target(c->menuObj, "EquipPurchase", {0, -300});
    c->UpgradeRectTransform = Target(c->menuObj, "Upgrade", {300, -380});
    c->CashUpgradeRectTransform = Target(c->menuObj, "CashUpgrade", {600, -300});
    c->BackRectTransform = Target(c->menuObj, "Back", {-860, 460});
    Ref<E_LTutorialTurret> entity = root->AddComponent<E_LTutorialTurret>();
    LayerTemplates::Finish(entity, {c}, false, 0, false);
    return root;
  });
}
