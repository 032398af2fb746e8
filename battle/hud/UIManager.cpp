#include "battle/hud/UIManager.h"

#include "battle/flow/BotManager.h"
#include "battle/flow/GameClient.h"
#include "battle/hud/UITime.h"
#include "framework/SoundManager.h"

using VelmorFW::EventDriven::Bind;

Ref<UIManager> UIManager::Instance() {
  if (!_instance) _instance = FindObjectOfType<UIManager>();
  return _instance;
}

void UIManager::Awake() {
  _instance = GetComponent<UIManager>();
  uiTime = FindObjectOfType<UITime>(true);
  SocketO_GetTimeShowEndGame.Register(Bind<&UIManager::GetTimeShowEndGame>(GetComponent<UIManager>()));
}

void UIManager::OnEnable() {
  if (linked_) return;
  Ref<UIManager> self = GetComponent<UIManager>();
  if (uiTime) uiTime->SocketO_ShowUIGameOver.AddListener(Bind<&UIManager::ShowUIGameOver>(self));
  if (Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance()) {
    client->ShowPopupOk.AddListener(Bind<&UIManager::ShowPopupOk>(self));
    client->ShowPopupOkWithAction.AddListener(Bind<&UIManager::ShowPopupOkWithAction>(self));
  }
  if (Ref<BotManager> bots = BotManager::Instance()) SocketO_EndGame.AddListener(Bind<&BotManager::OnEndGame>(bots));
  linked_ = true;
}

void UIManager::OnDisable() {
  if (!linked_) return;
  Ref<UIManager> self = GetComponent<UIManager>();
  if (uiTime) uiTime->SocketO_ShowUIGameOver.RemoveListener(Bind<&UIManager::ShowUIGameOver>(self));
  if (Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance()) {
    client->ShowPopupOk.RemoveListener(Bind<&UIManager::ShowPopupOk>(self));
    client->ShowPopupOkWithAction.RemoveListener(Bind<&UIManager::ShowPopupOkWithAction>(self));
  }
  SocketO_EndGame.RemoveAllListener();
  linked_ = false;
}

void UIManager::OnDestroy() {
  SocketO_GetTimeShowEndGame.UnRegister();
  if (_instance.Get() == this) _instance = nullptr;
}

void UIManager::ShowUIGameOver(bool show) {
  if (!show || endGameShown) return;
  endGameShown = true;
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
