#include "battle/hud/UIManager.h"

#include "battle/flow/BotManager.h"
#include "battle/flow/GameClient.h"
#include "battle/flow/PlayerManager.h"
#include "battle/hud/UIControl.h"
#include "battle/hud/UILoading.h"
#include "battle/hud/UISetting.h"
#include "battle/hud/UITime.h"
#include "battle/hud/UITutorial.h"
#include "battle/mode/UIGameOverShoreHold.h"
#include "battle/player/PlayerHealth.h"
#include "battle/result/UIDeath.h"
#include "battle/result/UIEndGame.h"
#include "battle/supporters/UIMoreSupporter.h"
#include "framework/SoundManager.h"
#include "ui/screens/BuiltInLayers.h"
#include "ui/screens/Feature.h"
#include "ui/screens/LoadingMap.h"
#include "ui/screens/PopupConfirm.h"
#include "ui/screens/PopupOk.h"
#include "ui/screens/TutorialLayers.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::TED_CallMessage;
using VelmorFW::EventDriven::TED_ReturnMessage;

namespace {
// The layer's entity when it carries its screen component; a layer without one is destroyed.
template <class Entity, class Screen>
Ref<Entity> MakeScreen(const Ref<GameObject>& layer, Ref<Screen> Entity::*screen) {
  Ref<Entity> entity = layer ? layer->GetComponent<Entity>() : nullptr;
  if (entity && (*entity).*screen) return entity;
  if (layer) EngineObject::Destroy(layer);
  return nullptr;
}
}  // namespace

Ref<UIManager> UIManager::Instance() {
  if (!_instance) _instance = FindObjectOfType<UIManager>();
  return _instance;
}

void UIManager::Awake() {
  _instance = GetComponent<UIManager>();
  uiTime = FindObjectOfType<UITime>(true);
  uiDeath = FindObjectOfType<UIDeath>(true);
  uiEndGame = FindObjectOfType<UIEndGame>(true);
  uiGameOverShoreHold = FindObjectOfType<UIGameOverShoreHold>(true);
  uiSetting = FindObjectOfType<UISetting>(true);
  uiLoading = FindObjectOfType<UILoading>(true);
  UITutorial = FindObjectOfType<::UITutorial>(true);
  SocketO_GetTimeShowEndGame.Register(Bind<&UIManager::GetTimeShowEndGame>(GetComponent<UIManager>()));
}

void UIManager::OnEnable() {
  if (linked_) return;
  Ref<UIManager> self = GetComponent<UIManager>();
  if (uiTime) uiTime->SocketO_ShowUIGameOver.AddListener(Bind<&UIManager::ShowUIGameOver>(self));
  if (Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance()) {
    client->ShowPopupOk.AddListener(Bind<&UIManager::ShowPopupOk>(self));
    client->ShowPopupOkWithAction.AddListener(Bind<&UIManager::ShowPopupOkWithAction>(self));
    client->ShowPopupConfirmWithAction.AddListener(Bind<&UIManager::ShowPopupConfirmWithAction>(self));
    client->ShowPopupConfirmWithAction2.AddListener(Bind<&UIManager::ShowPopupConfirmWithAction2>(self));
    client->ConditionRejoinRoom.AddListener(Bind<&UIManager::ConditionRejoinRoom>(self));
    client->ShowTutorialTurret.AddListener(Bind<&UIManager::ShowTutorialTurret>(self));
    client->ShowTutorialChest.AddListener(Bind<&UIManager::ShowTutorialChest>(self));
  }
  if (uiEndGame) uiEndGame->SocketO_EnableLoadingMap.AddListener(Bind<&UIManager::OnEnableLoadingMap>(self));
  if (Ref<BotManager> bots = BotManager::Instance()) SocketO_EndGame.AddListener(Bind<&BotManager::OnEndGame>(bots));
  if (Ref<PlayerManager> players = GetComponent<PlayerManager>())
    players->SocketO_LocalSpawn.AddListener(Bind<&UIManager::OnLocalPlayerSpawn>(self));
  LinkDeathScreen(true);
  linked_ = true;
}

void UIManager::OnDisable() {
  if (!linked_) return;
  Ref<UIManager> self = GetComponent<UIManager>();
  if (uiTime) uiTime->SocketO_ShowUIGameOver.RemoveListener(Bind<&UIManager::ShowUIGameOver>(self));
  if (Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance()) {
    client->ShowPopupOk.RemoveListener(Bind<&UIManager::ShowPopupOk>(self));
    client->ShowPopupOkWithAction.RemoveListener(Bind<&UIManager::ShowPopupOkWithAction>(self));
    client->ShowPopupConfirmWithAction.RemoveListener(Bind<&UIManager::ShowPopupConfirmWithAction>(self));
    client->ShowPopupConfirmWithAction2.RemoveListener(Bind<&UIManager::ShowPopupConfirmWithAction2>(self));
    client->ConditionRejoinRoom.RemoveListener(Bind<&UIManager::ConditionRejoinRoom>(self));
    client->ShowTutorialTurret.RemoveListener(Bind<&UIManager::ShowTutorialTurret>(self));
    client->ShowTutorialChest.RemoveListener(Bind<&UIManager::ShowTutorialChest>(self));
  }
  if (uiEndGame) uiEndGame->SocketO_EnableLoadingMap.RemoveListener(Bind<&UIManager::OnEnableLoadingMap>(self));
  SocketO_EndGame.RemoveAllListener();
  if (Ref<PlayerManager> players = GetComponent<PlayerManager>())
    players->SocketO_LocalSpawn.RemoveListener(Bind<&UIManager::OnLocalPlayerSpawn>(self));
  LinkDeathScreen(false);
  LinkPlayerHealth(false);
  linked_ = false;
}

void UIManager::OnDestroy() {
  SocketO_GetTimeShowEndGame.UnRegister();
  if (_instance.Get() == this) _instance = nullptr;
}

void UIManager::LinkDeathScreen(bool link) {
  if (!uiDeath) return;
  using Int = TED_CallMessage<int32_t>;
  using Flag = TED_ReturnMessage<bool>;
  Ref<UIManager> self = GetComponent<UIManager>();
  UIDeath& death = *uiDeath;
  if (link) {
    if (uiTime) {
      uiTime->SocketO_Timer.AddListener(Bind<&Int::Call>(&death.SocketO_Timer));
      death.SocketO_AddMoreTime.AddListener(Bind<&Int::Call>(&uiTime->SocketO_AddMoreTime));
      death.SocketO_ConditionMatchEnd.AddListener(Bind<&Flag::Call>(&uiTime->SocketO_ConditionMatchEnd));
    }
    death.SocketO_ConditionEndGame.AddListener(Bind<&UIManager::OnConditionEndGame>(self));
    death.SocketO_ConditionMoreTime.AddListener(Bind<&UIManager::OnConditionMoreTime>(self));
    death.SocketO_ShowEndGameFail.AddListener(Bind<&UIManager::ShowEndGameFail>(self));
    return;
  }
  if (uiTime) {
    uiTime->SocketO_Timer.RemoveListener(Bind<&Int::Call>(&death.SocketO_Timer));
    death.SocketO_AddMoreTime.RemoveListener(Bind<&Int::Call>(&uiTime->SocketO_AddMoreTime));
    death.SocketO_ConditionMatchEnd.RemoveListener(Bind<&Flag::Call>(&uiTime->SocketO_ConditionMatchEnd));
  }
  death.SocketO_ConditionEndGame.RemoveListener(Bind<&UIManager::OnConditionEndGame>(self));
  death.SocketO_ConditionMoreTime.RemoveListener(Bind<&UIManager::OnConditionMoreTime>(self));
  death.SocketO_ShowEndGameFail.RemoveListener(Bind<&UIManager::ShowEndGameFail>(self));
}

void UIManager::OnLocalPlayerSpawn(Ref<Transform> player) {
  // The player stands in the battle: the map has loaded.
  if (uiLoading) uiLoading->Disable();
  LinkPlayerHealth(false);
  playerHealth_ = player ? player->GetGameObject()->GetComponent<PlayerHealth>() : nullptr;
  LinkPlayerHealth(true);
}

void UIManager::LinkPlayerHealth(bool link) {
  if (!playerHealth_) return;
  using Flag = TED_CallMessage<bool>;
  Ref<UIManager> self = GetComponent<UIManager>();
  if (link) {
    playerHealth_->SocketO_Dead.AddListener(Bind<&UIManager::OnLocalPlayerDead>(self));
    if (uiDeath) playerHealth_->SocketO_Dead.AddListener(Bind<&Flag::Call>(&uiDeath->SocketO_LocalPlayerDead));
    return;
  }
  playerHealth_->SocketO_Dead.RemoveListener(Bind<&UIManager::OnLocalPlayerDead>(self));
  if (uiDeath) playerHealth_->SocketO_Dead.RemoveListener(Bind<&Flag::Call>(&uiDeath->SocketO_LocalPlayerDead));
  playerHealth_ = nullptr;
}

void UIManager::OnLocalPlayerDead(bool isDead) {
  localPlayerDead_ = isDead;
  if (isDead && uiLoading) uiLoading->Disable();
  if (isDead && uiSetting && uiSetting->endGame) ShowEndGameFail();
}

void UIManager::OnEnableLoadingMap() {
  if (uiLoading) uiLoading->Enable();
}

bool UIManager::ConditionRejoinRoom() { return uiLoading && uiLoading->GetGameObject()->ActiveSelf(); }

bool UIManager::OnConditionEndGame() { return uiSetting && uiSetting->SocketO_ConditionEndGame.Call(); }

void UIManager::ShowEndGameFail() {
  if (endGameShown) return;
  if (uiTime) uiTime->SendBattleResult();
  ShowUIGameOver(true);
}

void UIManager::ShowUIGameOver(bool show) {
  if (!show || endGameShown) return;
  endGameShown = true;
  // The end-of-battle screen takes the death screen's place.
  if (uiEndGame) uiEndGame->GetGameObject()->SetActive(true);
  if (uiGameOverShoreHold) uiGameOverShoreHold->GetGameObject()->SetActive(true);
  if (uiDeath) uiDeath->GetGameObject()->SetActive(false);
  timeShowEndGame = Time::TimeSinceStart();
  SocketO_EndGame.Publish();
}

void UIManager::IsPause(bool isPause) {
  Time::SetTimeScale(isPause ? 0.0f : 1.0f);
  SoundManager::SetMuteSound(isPause);
}

Ref<GameObject> UIManager::GetLayer(const std::string& layer) {
  Ref<UIControl> controls = FindObjectOfType<UIControl>(true);
  Ref<Transform> parent =
      controls && controls->GetTransform()->Parent() ? controls->GetTransform()->Parent() : GetTransform();
  return BuiltInLayers::Make(layer, parent);
}

void UIManager::ShowPopupOk(Str text) { ShowPopupOkWithAction(std::move(text), Action()); }

void UIManager::ShowPopupOkWithAction(Str text, Action action) {
  ++popupCount_;
  popupText_ = text;
  if (E_LPopupOk) {
    E_LPopupOk->GetGameObject()->SetActive(true);
    if (E_LPopupOk->C_LPopupOk) E_LPopupOk->C_LPopupOk->SocketO->Content->Set(text);
    return;
  }
  Ref<::E_LPopupOk> entity = MakeScreen<::E_LPopupOk>(GetLayer("E_LPopupOk"), &::E_LPopupOk::C_LPopupOk);
  if (!entity) return;
  E_LPopupOk = entity;
  const Ref<SocketO_LPopupOk>& out = entity->C_LPopupOk->SocketO;
  out->Content->Set(text);
  // OK first closes the dialog, then runs the action.
  out->HideThis->AddListener(Bind<&UIManager::HidePopupOk>(GetComponent<UIManager>()));
  if (action) out->HideThis->AddListener(action);
  IsPause(true);
}

void UIManager::HidePopupOk() {
  Ref<UIMoreSupporter> offer = FindObjectOfType<UIMoreSupporter>(true);
  if (!offer || !offer->GetUIMoreSupporterActive()) IsPause(false);
  Ref<::E_LPopupOk> layer = E_LPopupOk;
  E_LPopupOk = nullptr;
  if (!layer) return;
  if (layer->C_LPopupOk)
    layer->C_LPopupOk->SocketO->HideThis->RemoveListener(Bind<&UIManager::HidePopupOk>(GetComponent<UIManager>()));
  Destroy(layer->GetGameObject());
}

void UIManager::PressPopupOk() {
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
    entity->C_LPopupConfirm->SocketO->HideThis->AddListener(
        Bind<&UIManager::HidePopupConfirm>(GetComponent<UIManager>()));
  } else {
    E_LPopupConfirm->GetGameObject()->SetActive(true);
  }
  if (action && E_LPopupConfirm->C_LPopupConfirm)
    E_LPopupConfirm->C_LPopupConfirm->SocketO->UpdateContentAction->Call(content, action, action2);
}

void UIManager::HidePopupConfirm() {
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
  E_LLoadingMap = nullptr;
  if (layer) Destroy(layer->GetGameObject());
}

namespace {
// The tutorial layers share their life: made once, shown again while up, destroyed on close.
template <class E, class C, Ref<C> E::*Screen, void (UIManager::*Hide)()>
void ShowTutorialLayer(UIManager& hub, Ref<E>& field, const std::string& name) {
  if (field) {
    field->GetGameObject()->SetActive(true);
    return;
  }
  Ref<E> entity = MakeScreen<E>(hub.GetLayer(name), Screen);
  if (!entity) return;
  field = entity;
  ((*entity).*Screen)->SocketO->HideThis->AddListener(Bind<Hide>(hub.GetComponent<UIManager>()));
}

template <class E, class C, Ref<C> E::*Screen, void (UIManager::*Hide)()>
void HideTutorialLayer(UIManager& hub, Ref<E>& field) {
  Ref<E> layer = field;
  field = nullptr;
  if (!layer) return;
  if (const Ref<C>& screen = (*layer).*Screen)
    screen->SocketO->HideThis->RemoveListener(Bind<Hide>(hub.GetComponent<UIManager>()));
  EngineObject::Destroy(layer->GetGameObject());
}
}  // namespace

void UIManager::ShowTutorialTurret() {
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
