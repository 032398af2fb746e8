#pragma once
// The battle screen's settings panel. The controls' settings button activates its object; while it
// is active the battle is paused (time scale 0, every volume 0) and the menu's settings layer is
// hosted inside it. Quitting before the map's quit time leaves for the menu without a result;
// quitting later ends the battle by a forced death of the player, so the normal end of the battle
// runs, and from then on the end-of-game condition it answers is true. Main loop only.
#include <cstdint>
#include <string>

#include "base/Base.h"
#include "battle/MessageKinds.h"
#include "engine/loop/Engine.h"
#include "framework/Delegate.h"

class C_LCustomControl;
class C_LLoading;
class C_LSetting;
class Slider;
class Text;
class Toggle;

class UISetting : public Component, public BattleMessageKinds {
 public:
  using Action = VelmorFW::EventDriven::Delegate<void()>;
  // The panel's own controls, where the screen binds them (each is optional): sliders, switches,
  // the quit button's label, the sliders' value labels and the rows they show or hide.
  Ref<Slider> fpsSlider, sensitivity, sensitivityScope, friction, accelerationMax;
  Ref<Toggle> bulletTrailSetting, advanceSetting, gyroscopeSetting, fpsSetting, antialiasing;
  Ref<Text> quitGameText;
  Ref<Text> fpsTxt, sensitivityTxt, sensitivityScopeTxt, frictionTxt, accelerationMaxTxt;
  Ref<GameObject> gyroscopeObject, advanceSettingOnObject, advanceSettingOffObject, fpsObject;
  // The quit time of a map whose fight configuration has none.
  int32_t TimeEndGame = 30;
  // Set when the player ended the battle from this panel; stays set for the rest of the battle.
  bool endGame = false;

  Query<bool> SocketO_ConditionEndGame;
  Query<int32_t> SocketI_GetLifeTime;
  Void<int32_t> SocketO_AddMoreTime;
  Void<int32_t> SocketO_IsPause;

  // The hosted settings layer (made once and reused, its screen linked for the panel's life) and
  // the loading layer.
  Ref<GameObject> E_LSetting;
  Ref<::C_LSetting> C_LSetting;
  // The layout editor of the battle controls while it is open.
  Ref<GameObject> E_LCustomControl;
  Ref<::C_LCustomControl> C_LCustomControl;
  Ref<::C_LLoading> C_LLoading;

  // Puts the panel, inactive, on the settings object of the battle controls below `screen`.
  static Ref<UISetting> AttachTo(const Ref<Transform>& screen);

  void ShowUISetting();
  void HideUISetting();
  // Pauses or resumes the battle: time scale, effect mute, and the three volumes (the stored
  // settings, 0.8 each when none is stored, on resuming).
  static void IsPause(bool isPause);
  // The settings layer's quit button.
  void HandleQuitGameClick();
  // The seconds after the scene's load from which quitting ends the battle instead of leaving it.
  int32_t QuitTime() const;
  // The early quit, once confirmed: the menu loads and no result is sent.
  void QuitComfirmAction();
  // In the tutorial the quit asks whether to skip it; OK records the skip, then goes to the menu.
  void SkipButtonClicked();
  void TutorialSkip();
  void HandleCloseClick();
  void ShowLoading();
  void HideLoading();
  // Opens the layout editor over the panel (in the tutorial the controls hide their fire controls
  // meanwhile); its close destroys it.
  void ShowCustomControl();
  void HideCustomControl();
  // The editor's question, shown by the battle's confirm dialog.
  void ShowPopupConfirmWithContentAction(Str content, Action ok, Action cancel);
  bool ConditionEndGame() { return endGame; }
  // The label of the panel's own quit button: quit before the quit time, end the game after it.
  void LoadButtonState();
  // Fills the panel's own controls from the stored settings (without storing anything back).
  void LoadControlSetting();

  // ---- the panel's own controls: each stores its setting, a slider also shows its value
  void HandleFPSChange(float value);
  void HandleSensitivityChange(float value);
  void HandleSensitivityScopeChange(float value);
  void HandleSensitivityGyroscopeChange(float value);
  void HandleFrictionChange(float value);
  void HandleAccelerationMinChange(float value);
  void HandleAccelerationMaxChange(float value);
  void HandleMinAimSensChange(float value);
  void HandleMaxAimSensChange(float value);
  void HandleMusicChange(float value);
  void HandleSoundChange(float value);
  void HandleFPSSettingChange(bool on);
  void HandleEnableFPSChange(bool on);
  void HandleBulletTrailSettingChange(bool on);
  void HandleMoveableJoystickChange(bool on);
  void HandleAdvanceSettingChange(bool on);
  void HandleGyroscopeSettingChange(bool on);
  void HandleAntiAlisingChange(bool on);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void LinkSettingLayer(bool link);
  void EndGameByPlayer();
  void OnTutorialSkipAnswered(bool recorded);
  void ShowAdvanced(bool on);
  void RequestEndGameAdvert();
  Ref<GameObject> HostLayer(const std::string& name);
  Routine DestroyAndLoadScene(std::string sceneName);
};
