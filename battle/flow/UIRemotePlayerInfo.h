#pragma once
// The floating tag over a player-like avatar: name, stars, health bar and warning, shown while the
// player aims or is dead (or always for a friend), kept at one size on screen for friends, and a
// downed friend's rescue range. A renderer of the avatar that comes into view switches its tag
// on. Main loop only.
#include <vector>

#include "base/Base.h"
#include "engine/loop/Engine.h"
#include "framework/TED_CallMessage.h"
#include "framework/TED_ReturnMessage.h"

class Text;
class Image;
class CanvasGroup;
class Canvas;
class Camera;
class GridLayoutGroup;

class UIRemotePlayerInfo : public Component {
 public:
  Ref<Text> playerName;
  Ref<Image> playerAvatar;
  Ref<Image> playerHeathBackground, playerHeath;
  Ref<Image> attackWarningImg;
  Ref<GameObject> infoGroup;
  float m_ZoomScaleFactor = 0.4f;
  float m_NormalScaleFactor = 0.25f;
  float m_MinScaleFactor = 0.006f, m_MaxScaleFactor = 1;
  bool isHideThis = true;
  bool isDelayUpdateHealth = false;
  Ref<GridLayoutGroup> gridLayoutGroup;
  std::vector<Ref<GameObject>> starObjs;
  float m_ScaleFactor = 0.3f;
  float maxHealth = 100;
  bool aimClick = false;
  bool isFriend = false;
  bool isWarning = false;
  float distanceToMain = 0;
  bool isDBNO = false;
  bool isShowButtonRescue = false;
  VelmorFW::EventDriven::TED_CallMessage<int> SocketO_DefaultHealth;
  VelmorFW::EventDriven::TED_CallMessage<int> SocketO_HealthChange;
  VelmorFW::EventDriven::TED_ReturnMessage<int> SocketI_HealthValue;
  VelmorFW::EventDriven::TED_ReturnMessage<Str> SocketI_PlayerName;
  VelmorFW::EventDriven::TED_ReturnMessage<float> SocketI_PlayerStar;
  VelmorFW::EventDriven::TED_ReturnMessage<Str> SocketI_UserId;
  VelmorFW::EventDriven::TED_CallMessage<bool> SocketO_Aim, SocketO_Warning, SocketO_LocalPlayerDead,
      SocketO_RemotePlayerDead, SocketO_RemotePlayerDBNO;
  float height = 0;
  float xMin = 0, xMax = 1;

  Ref<::Camera> CurrentCamera();
  Ref<::CanvasGroup> CanvasGroup();
  Ref<::Canvas> Canvas();

  void Init(bool handleFriend = false);
  void Aim(bool on);
  void Warning(bool on);
  void LocalPLayerDead(bool dead);
  void RemotePLayerDead(bool dead);
  void RemotePlayerDBNO(bool down);
  void DefaultHealth(int defaultHealth);
  void UpdateHealth(int currentHealth);
  // The bar's fill, as a fraction of the full bar.
  void UpdateHealth(float xValue);
  void HandleBotFriend(bool friendly);
  void ScaleThis(bool on);
  void SetEnable(bool enable);
  // Whether a shot by this shooter is worth announcing: not the end-of-battle and win ids.
  static bool ConditionPublish(int shooterId) { return shooterId != -30 && shooterId != -21 && shooterId != -20; }

 protected:
  void Awake() override;
  void Start() override { Init(); }
  void Update() override;
  void OnDestroy() override;

 private:
  Routine UpdateStarAsync();
  Routine DelayUpdateHealth(int currentHealth);
  void SetScale(float factor);
  Ref<::Camera> camera_;
  Ref<::CanvasGroup> canvasGroup_;
  Ref<::Canvas> canvas_;
};

// On a renderer of the avatar: coming into view switches the avatar's tag on.
class RendererEvent : public Component {
 public:
  Ref<::UIRemotePlayerInfo> UIRemotePlayerInfo;
  bool IsDebug = false;

  // The first tag under the root of this object's hierarchy, inactive ones included.
  void GetUIRemotePlayerInfo();
  void OnBecameVisible();
  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;
};
