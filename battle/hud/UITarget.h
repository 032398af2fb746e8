/*
 * Sets out a marker panel driven by messages: a caller uses a SocketO_ message, which Awake has
 * tied to a handler, and the handler draws on the private hand-out of markers. Markers pass
 * between two shared lists, the spares and the live ones, while two flags record whether the
 * manager events are linked and whether the finder is open.
 */
#pragma once
// Target indicators of the battle screen. `UITarget` hands each spawned, poisoned, slowed or
// acting enemy and each air drop a marker (UITargetIndicator.h) from its spare list and runs the
// finder's display window.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/MessageKinds.h"
#include "battle/flow/ViewMemo.h"
#include "battle/result/UITargetIndicator.h"
#include "config/gen/Forward.h"
#include "engine/anim/Animator.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

class BotNetwork;
class Sprite;
class UIControl;
class UITakeSkillInfo;

class UITarget : public Component, public BattleMessageKinds {
 public:
  using SpriteRef = std::shared_ptr<Sprite>;
  using SkillPoison = Korvane::ConfigData::Models::SkillPoison;

  // Spares, taken from the front and returned at the back; entries whose object is gone are
  // skipped when one is taken.
  std::vector<Ref<GameObject>> uiTargetPrefabCache;
  Ref<GameObject> uiTargetPrefab;
  Ref<GameObject> targetIndicatorPanelRoot;
  Ref<GameObject> targetIndicatorBotPanelRoot;
  // Parent of the poison, skill, action and air-drop markers.
  Ref<GameObject> targetIndicatorSkillPanelRoot;
  std::vector<Ref<UITargetIndicator>> remoteObjs;
  // Required for every marker: while it is null, TakeIndicator hands out nothing.
  Ref<RectTransform> targetIndicatorPanelRect;

  Call<Ref<Transform>> SocketO_RemoteSpawn;
  Call<Ref<Transform>, SpriteRef, Ref<SkillPoison>> SocketO_RemoteTakePoison;
  Call<Ref<Transform>, SpriteRef, int> SocketO_RemoteTakeSkill;
  Call<Ref<Transform>, SpriteRef, float> SocketO_BotActionWaring;
  Call<Ref<Transform>, SpriteRef> SocketO_AirDropSpawn;
  Call<Ref<Transform>, int> SocketO_MarkRemoteKill;
  Call<Ref<Transform>> SocketO_LocalSpawn;
  Call<Ref<Transform>> SocketO_BossSpawn;
  Call<> SocketO_Radar;
  Call<int> SocketO_HideTarget;

  // The latest finder run, kept so that OnRadar can stop it before starting another.
  Coroutine ShowIndicator;

  UITarget() = default;
  // Handlers and manager listeners are bound to this object's address, which a copy would not
  // share.
  UITarget(const UITarget&) = delete;

  void GenerateTargetIndicator(Ref<Transform> target);
  void OnRemoteTakePoison(Ref<Transform> target, SpriteRef sprite, Ref<SkillPoison> skillPoison);
  void OnRemoteTakeSkill(Ref<Transform> target, SpriteRef sprite, int seconds);
  void OnBotAction(Ref<Transform> target, SpriteRef sprite, float seconds);
  void OnAirDropSpawn(Ref<Transform> target, SpriteRef sprite);
  void MarkRemoteKill(Ref<Transform> target, int time);
  void OnLocalSpawn(Ref<Transform> obj);
  void OnRadar();
  void OnHideTarget(int CurrentHouseID);
  // Whether the finder's display window is open.
  bool FinderShown() const { return finderOpen_; }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  enum class Kind : uint8_t { Spawn, Poison, Skill, Action, AirDrop };
  // Returns null when no marker can be had, and callers then drop the event. `listed` adds the
  // marker to remoteObjs.
  Ref<UITargetIndicator> TakeIndicator(bool listed);
  void Park(const Ref<UITargetIndicator>& indicator, const Ref<GameObject>& parent);
  Routine DelayAim();
  // The panel hangs itself on the bot manager's and player manager's events.
  void Link(bool on);
  bool linked_ = false;
  // True from the start of DelayAim's window until it ends or OnRadar is called again.
  bool finderOpen_ = false;
};
