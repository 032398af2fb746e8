#pragma once
// The battle screen's hub on the battle scene's manager object: it finds the panels of the battle
// screen, links the clock's game-over request to the end of the battle, makes the screen layers
// the battle raises (the OK dialog of a failed result send, the confirm and feature popups, the
// match-making cover, the turret and chest tutorials) over the battle screen and tells the battle
// when it has ended. Main loop only.
#include <cstdint>
#include <string>

#include "base/Base.h"
#include "engine/loop/Engine.h"
#include "framework/Delegate.h"
#include "framework/TED_ReturnMessage.h"
#include "framework/TED_VoidMessage.h"

class UITime;
class UIDeath;
class UIEndGame;
class UIGameOverShoreHold;
class UISetting;
class UILoading;
class UITutorial;
class PlayerHealth;
class Transform;
class E_LPopupOk;
class E_LPopupConfirm;
class E_LFeature;
class E_LLoadingMap;
class E_LTutorialTurret;
class E_LTutorialChest;

class UIManager : public Component {
 public:
  using Action = VelmorFW::EventDriven::Delegate<void()>;

  Ref<UITime> uiTime;
  Ref<UIDeath> uiDeath;
  Ref<UIEndGame> uiEndGame;
  Ref<UIGameOverShoreHold> uiGameOverShoreHold;
  Ref<UISetting> uiSetting;
  Ref<UILoading> uiLoading;
  // The battle tutorial's panel; null outside the tutorial mode, where the panel removes itself.
  Ref<::UITutorial> UITutorial;
  VelmorFW::EventDriven::TED_VoidMessage<> SocketO_EndGame;
  VelmorFW::EventDriven::TED_ReturnMessage<float> SocketO_GetTimeShowEndGame;
  // The game time at which the end of the battle was shown; 0 before.
  float timeShowEndGame = 0;
  bool endGameShown = false;

  static Ref<UIManager> Instance();
  static void Reset() { _instance = nullptr; }

  // The game-over view: shown once, when the battle has ended.
  void ShowUIGameOver(bool show);
  float GetTimeShowEndGame() { return timeShowEndGame; }
  // The death screen's request, five seconds after the player gave up: the result is sent and the
  // game-over view comes up, unless the battle has ended already.
  void ShowEndGameFail();
  // The local player stood up in the battle: its death reaches the hub and the death screen.
  void OnLocalPlayerSpawn(Ref<Transform> player);
  // A death after the player ended the battle from the settings panel ends it: the result is
  // sent and the game-over view comes up.
  void OnLocalPlayerDead(bool isDead);
  bool LocalPlayerIsDead() const { return localPlayerDead_; }
  // The settings panel's answer: whether the player ended the battle there.
  bool OnConditionEndGame();
  bool OnConditionMoreTime() { return false; }
  // The loading overlay: shown on the end screen's request; the rejoin condition holds while it
  // shows.
  void OnEnableLoadingMap();
  bool ConditionRejoinRoom();
  // Pauses or resumes the battle (time scale and sound).
  static void IsPause(bool isPause);

  // ---- screen layers over the battle screen, made from their templates and destroyed on close
  Ref<::E_LPopupOk> E_LPopupOk;
  Ref<::E_LPopupConfirm> E_LPopupConfirm;
  Ref<E_LFeature> E_LPopupFeature;
  // A new copy of that layer on the battle canvas (beside the controls panel), shown; none
  // without a template.
  Ref<GameObject> GetLayer(const std::string& layer);

  // The OK dialog holds the battle until it is answered. A request while one is open only
  // changes its text: the first request's action stays, the battle is not paused again.
  Ref<::E_LPopupOk> GetPopupOk() const { return E_LPopupOk; }
  void ShowPopupOk(Str text);
  void ShowPopupOkWithAction(Str text, Action action);
  // Closes the dialog; the battle resumes unless the more-supporter offer holds it.
  void HidePopupOk();
  bool PopupOkOpen() const { return static_cast<bool>(E_LPopupOk); }
  // The text the open dialog was last given.
  const Str& PopupOkText() const { return popupText_; }
  // How many OK dialogs the battle raised.
  int32_t PopupOkCount() const { return popupCount_; }
  // The dialog's OK button: closes it and then runs its action.
  void PressPopupOk();

  // The confirm dialog (it never pauses). Without an action an open dialog keeps what it shows.
  void ShowPopupConfirmWithAction(Str content, Action action);
  void ShowPopupConfirmWithAction2(Str content, Action action, Action action2);
  void HidePopupConfirm();

  // A new feature-status popup for that status each time.
  Ref<E_LFeature> GetPopupFeature() const { return E_LPopupFeature; }
  void ShowPopupFeature(int32_t status);
  void HidePopupFeature();

  // The match-making cover over the battle while it is prepared: a copy of the map loading screen
  // that loads nothing; its own close, or HideMatchMaking, destroys it.
  Ref<::E_LLoadingMap> E_LLoadingMap;
  void ShowMatchMaking();
  void HideMatchMaking();
  // The tutorial layers: a request while one is up only shows it again; its own close destroys it.
  Ref<::E_LTutorialTurret> E_LTutorialTurret;
  Ref<::E_LTutorialChest> E_LTutorialChest;
  void ShowTutorialTurret();
  void HideTutorialTurret();
  void ShowTutorialChest();
  void HideTutorialChest();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void LinkDeathScreen(bool link);
  void LinkPlayerHealth(bool link);
  bool linked_ = false;
  bool localPlayerDead_ = false;
  Ref<PlayerHealth> playerHealth_;
  Str popupText_ = "";
  int32_t popupCount_ = 0;
  static inline Ref<UIManager> _instance;
};
