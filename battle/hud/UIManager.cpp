#include "battle/hud/UIManager.h"

#include "battle/flow/BotManager.h"
#include "battle/flow/GameClient.h"
#include "battle/flow/PlayerManager.h"
#include "battle/hud/UILoading.h"
#include "battle/hud/UISetting.h"
#include "battle/hud/UITime.h"
#include "battle/hud/UITutorial.h"
#include "battle/mode/UIGameOverShoreHold.h"
#include "battle/player/PlayerHealth.h"
#include "battle/result/UIDeath.h"
#include "battle/result/UIEndGame.h"
#include "framework/SoundManager.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::TED_CallMessage;
using VelmorFW::EventDriven::TED_ReturnMessage;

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
    client->ConditionRejoinRoom.AddListener(Bind<&UIManager::ConditionRejoinRoom>(self));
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
    client->ConditionRejoinRoom.RemoveListener(Bind<&UIManager::ConditionRejoinRoom>(self));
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

void UIManager::ShowPopupOk(Str text) { ShowPopupOkWithAction(std::move(text), Action()); }

void UIManager::ShowPopupOkWithAction(Str text, Action action) {
  // The dialog holds the battle until it is answered.
  popupOpen_ = true;
  popupText_ = std::move(text);
  popupAction_ = std::move(action);
  ++popupCount_;
  IsPause(true);
}

void UIManager::PressPopupOk() {
  if (!popupOpen_) return;
  popupOpen_ = false;
  Action action = std::move(popupAction_);
  popupAction_ = Action();
  IsPause(false);
  if (action) action();
}
