#pragma once
// The battle screen's warnings. `UIWarning` is the one-line banner shown for five seconds, with
// a button that brings back the boss-arrival text on demand. `UIWarningManager` is the scene's
// pool of directional arrows: each turns towards a threat on the ground plane, carries an icon
// over the threat while it is on screen, fades and expires.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "battle/MessageKinds.h"
#include "battle/flow/RemotePlayerModel.h"
#include "battle/flow/ViewMemo.h"
#include "battle/result/HudPlacement.h"
#include "config/gen/Forward.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

class UIWarning : public Component, public BattleMessageKinds {
 public:
  Ref<GameObject> ToggleBossWarningObj;
  Ref<Button> ToggleBossWarningBtn;
  Ref<GameObject> uiWarningObj;
  Ref<Text> warningText;
  float timeHideWarning = 0;
  std::string bossWarningCache;
  WaitForSeconds wait5s{5};

  Call<bool> SocketO_ShowBossWarning;
  Call<std::string> SocketO_BossWarning;
  Call<std::string> SocketO_Warning;
  Call<> SocketO_HideWarning;
  Call<int> SocketO_MissionResult;
  Call<Ref<Transform>> SocketO_LocalSpawn;

  UIWarning() = default;
  UIWarning(const UIWarning&) = delete;

  void ShowBossWarning(bool show);
  void BossWarning(std::string text);
  void Warning(std::string text);
  void OnHideWarning();
  void MissionResult(int result);
  void LocalSpawn(Ref<Transform> player);
  void ToggleBossWarningClicked();
  bool Shown() const { return uiWarningObj && uiWarningObj->ActiveSelf(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void BossDie(Ref<Korvane::ConfigData::Models::EnemyStats> stats);
  Routine effect(std::string text, bool forceShow);
  Routine ShowTipLater();
  bool bossLinked_ = false;
};

enum class WarningType : int32_t { Shoot = 0, Pickup = 1, Kill = 2, Top = 3 };

class UIWarningManager : public Component {
 public:
  // The camera's world position and facing, worked out up its chain once for all the arrows of a
  // frame, with what their projections read from it (arrows never move the camera).
  // Each reading has a number, the same as the last reading's while nothing in it changed, so
  // that an arrow tells a still eye by one comparison; `now` is the frame's time.
  struct Eye {
    Vector3 position, forward;
    CameraView view;
    uint64_t reading = 0;
    float now = 0;
  };
  // The eye as it stands now (the main camera must be there).
  Eye TakeEye();

  class Arrow {
   public:
    Ref<CanvasGroup> _Img;
    Ref<RectTransform> _ArrowRect;
    Ref<GameObject> objIcon;
    Ref<RectTransform> _IconRect;
    Ref<Graphic> _ImgIcon;
    Ref<Transform> _TargetTransform;
    // The followed target's avatar, when it has one: while the avatar is hidden, so is the arrow.
    Ref<::RemotePlayerAnimator> RemotePlayerAnimator;
    Color defaultColor;
    Vector3 _Target;
    Vector3 viewportPoint;
    bool _targetIsPlayer = false;
    float showTime = 0, showTimeConfig = 0;
    float distance = 0;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on);
    void Show(const Ref<Transform>& target, WarningType t, bool isPlayer, float timeShow, UIWarningManager& owner);
    void Show(Vector3 target, WarningType t, bool isPlayer, float timeShow, UIWarningManager& owner);
    void Update(UIWarningManager& owner);
    // The same with the frame's eye, taken by the first arrow that needs it.
    void Update(UIWarningManager& owner, std::optional<Eye>& eye);
    void Hide();
    void PlaceIcon(const UIWarningManager& owner);

   private:
    // What the frame step found behind its references (the six above): which are alive, whether
    // the target is active and whether the icon is enabled.
    struct Links {
      bool target = false, targetActive = false, arrowRect = false, fade = false, icon = false, iconRect = false,
           iconGraphic = false, iconEnabled = false;
    };
    const Links& Resolve();
    // The icon's placement onto `rect` and its shown state on `icon`; `enabled` is the icon's
    // enabled state when the caller knows it.
    void PlaceIconOn(const UIWarningManager& owner, RectTransform* rect, Graphic* icon, const bool* enabled);
    void Begin(WarningType t, bool isPlayer, float timeShow, const UIWarningManager& owner, bool byPosition);
    bool _isOn = false;
    ActivityMemo<6, Links> links_;
    PlaceMemo arrowPlace_, iconPlace_;
    // The target's viewport point, and the turn last worked out from the target and the eye.
    ProjectionMemo view_;
    Vector3 turnTarget_;
    uint64_t turnEye_ = 0;
    float turn_ = 0;
    bool hasTurn_ = false;
  };

  bool IsShowingWarning = true;
  Ref<Transform> WarningCanvas;
  Ref<RectTransform> DisplayRect;
  Ref<Transform> IconPoolGroup;
  Ref<Transform> IconOnscreenGroup;
  Ref<GameObject> IconPrefab;
  float Range = 300;
  float MinRange = 100;
  float FadeSpeed = 0.015f;
  float MainTargetShowTime = 5;
  bool showOnScreen = false;
  bool showOnlyIfTargetIsPlayer = false;
  float ScreenWidth = 1920, ScreenHeight = 1080;
  Ref<Camera> MainCamera;
  std::vector<std::unique_ptr<Arrow>> ArrowPool;
  int64_t _arrowIndex = 0;
  Ref<CanvasGroup> canvasGroup;
  bool ShowDebug = false;

  UIWarningManager() = default;
  UIWarningManager(const UIWarningManager&) = delete;

  static Ref<UIWarningManager> Instance();
  static void Reset() { _instance = nullptr; }

  bool ShowZDWarning(const Ref<Transform>& target, int timeShow, WarningType t);
  void Show(bool show);
  // An enemy's hit on the player points an arrow at the enemy for the main target's time.
  void OnPlayerBeShot(Ref<Transform> player, Ref<Transform> shooter);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool Ready() const;
  // The last eye taken, and how many different readings there have been.
  Eye lastEye_;
  uint64_t eyeReadings_ = 0;
  // The manager hangs itself on the player manager's hit notice.
  void Link(bool on);
  bool linked_ = false;
  static inline Ref<UIWarningManager> _instance;
};
