#pragma once
// A target indicator of the battle screen: it projects its target into the screen every frame,
// keeps a red mark inside the screen edge with fixed margins, turns it outwards and enlarges it at
// the edge, and hides itself when its target is gone; its star kind marks the star missions' bots
// unclamped. The battle screen's target list hands them out; the star panel makes its own.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/MessageKinds.h"
#include "battle/flow/ViewMemo.h"
#include "battle/result/HudPlacement.h"
#include "config/gen/Forward.h"
#include "engine/anim/Animator.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

class BotNetwork;
class Sprite;
class UITakeSkillInfo;

enum class IndicatorType : int32_t { RedMark = 0, StarRequest = 1 };

// The floating health-loss number of a marker.
struct TextForm {
  Ref<RectTransform> RectPivot;
  Ref<RectTransform> RectTextHP;
  Ref<Animator> RectPivotAnimator;
  Ref<Text> TextHP;
};

class UITargetIndicator : public Component, public BattleMessageKinds {
 public:
  using SpriteRef = std::shared_ptr<Sprite>;
  using SkillPoison = Korvane::ConfigData::Models::SkillPoison;
  using EnemyStats = Korvane::ConfigData::Models::EnemyStats;

  Ref<RectTransform> targetCanvas;
  std::vector<std::string> fonts;
  std::vector<SpriteRef> mySource;
  Ref<Image> myImage;
  Ref<Text> myText;
  Ref<::UITakeSkillInfo> UITakeSkillInfo;
  TextForm HPDrop;
  Color myColor{1, 0.5f, 0, 1};
  bool isMarkEnemy = false;
  int trigger = 0;
  Ref<Transform> childObjTrans;
  Call<Vector2> SocketI_OnOffMark;
  Vector3 scaleIndicatorValue{1.5f, 1.5f, 1.5f};
  // What every frame's placement reads comes last, next to its memos, so that a frame reads a few
  // neighbouring lines of the marker.
  Vector2 positionCorrection{0, 10};
  Ref<RectTransform> myRectTransform;
  Ref<Transform> objectToFollow;
  Ref<GameObject> childObj;
  Ref<Camera> mainCamera;
  Ref<BotNetwork> bot;
  IndicatorType indicatorType = IndicatorType::RedMark;
  bool isKiller = false;
  bool canShowUp = true;
  bool check1 = false, check2 = false;
  bool allowRotaAndScale = true;
  float ScreenWidth = 1920, ScreenHeight = 1080;
  float currentDistance = 0;
  Vector3 ViewportPosition;
  Vector2 WorldObject_ScreenPosition;
  Vector3 DirectionXYZ;
  Vector2 DirectionXZ;

  UITargetIndicator() = default;
  UITargetIndicator(const UITargetIndicator& other);

  bool SetTargetIndicatorData(const Ref<Transform>& targetTransform, const Ref<RectTransform>& healthBarPanel,
                              const SpriteRef& sprite, float time);
  bool SetTargetIndicatorData(const Ref<BotNetwork>& botNet, const Ref<RectTransform>& healthBarPanel,
                              IndicatorType type, const SpriteRef& sprite, float time);
  bool SetTargetIndicatorData(const Ref<Transform>& targetTransform, const Ref<RectTransform>& healthBarPanel,
                              const SpriteRef& sprite, const Ref<SkillPoison>& skillPoison);
  void SetIcon(const SpriteRef& icon);
  void SetBotIcon(int index, const Ref<EnemyStats>& enemyStats);
  void ChangeColor(float time);
  void ValidateIndicator();
  bool IsMyBot(int CurrentHouseID) const;
  void TakeSkillCallBack();
  void ShowHPDrop(int HP);
  void RepositionTargetIndicator();
  void UpdateChild();
  bool IsTargetVisible(Vector3 screenPosition) const;
  // Places and shows the indicator `time` seconds from now. The wait runs on the battle-wide
  // task runner, so an indicator hidden meanwhile still comes back; a failure on the way is
  // dropped. Without a task runner the indicator waits on its own object while it is active.
  void ActiveAsync(float time);
  // The creation steps a recycle runs again: the camera when missing, the body hidden.
  void Prepare();
  // The sprite the icon shows (null for none).
  const SpriteRef& IconSprite() const { return icon_; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  // The common steps; `keepFollowed` keeps an already followed object instead of the aim point.
  bool SetUpFromTransform(const SpriteRef& sprite, float time, bool keepFollowed);
  void ShowImage(const SpriteRef& sprite);
  void StartSkillCountdown(float time);
  void StartPoisonCountdown(Ref<SkillPoison> poison);
  void Release();
  void ScaleBody(Vector3 to);
  // The placement for the followed object's world position `target`.
  void PlaceAt(Vector3 target);
  // The same once the camera and the followed object are known to be there.
  void PlaceThrough(const Camera& camera, Vector3 target);
  // What the frame step found behind its references (mainCamera, bot, objectToFollow,
  // myRectTransform, childObj): which are alive, and what it reads through them.
  struct Links {
    const Transform* eye = nullptr;  // the camera's transform
    const Transform* bodyTransform = nullptr;
    bool camera = false, bot = false, follow = false, followActive = false, rect = false, body = false,
         bodyShown = false;
  };
  const Links& Resolve();
  // The placement through the camera's reading `view`, onto `rect`, with the body's transform.
  void Place(const CameraView& view, RectTransform& rect, const Transform* body, Vector3 target);
  Routine ChangeColorAsync(float time);
  static Routine ShowAfter(Ref<UITargetIndicator> self, float time);
  Routine TakePoison(Ref<SkillPoison> skillPoison);
  SpriteRef icon_;
  // What the placement last put on the marker's rectangle.
  PlaceMemo place_;
  // The target's viewport point, and the edge turn last worked out from the anchored position.
  ProjectionMemo view_;
  Vector2 turnFrom_;
  float turn_ = 0;
  bool hasTurn_ = false;
  // The body's running scale tween heads for the edge size (true) or back to 1 (false).
  bool bodyGrowing_ = false;
  bool bodyTweening_ = false;
  ActivityMemo<5, Links> links_;
  // The inputs and results of the last placement that wrote nothing and started no tween: while
  // every input is the same, placing again would write nothing and give the same results.
  struct Still {
    const Camera* camera = nullptr;
    const RectTransform* rect = nullptr;
    float fov = 0, aspect = 0;
    uint64_t pose = 0, rectVersion = 0, parentVersion = 0;
    Vector3 world;
    float width = 0, height = 0, bodyScale = 0;
    IndicatorType type = IndicatorType::RedMark;
    bool allow = false, check1 = false, check2 = false;
    Vector3 viewport;
    Vector2 screen;
    bool has = false;
  };
  Still still_;
  bool scaled_ = false;  // the placement under way called for a body tween
};
