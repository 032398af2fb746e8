/*
 * Turns battle events into on-screen markers: a handler takes a marker from the spares or makes
 * one, ties it to the transform the event carries and hangs it under one of three panel roots.
 * Awake ties the panel's own messages to these handlers, and Link chains the managers' events to
 * those messages while the component is enabled. The kill mark, the hide by house and the
 * recycling pass all search remoteObjs, and that pass returns markers without a target to the
 * spares. The finder runs the pass first, then opens the main panel for ten seconds.
 */
#include "battle/hud/UITarget.h"

#include <algorithm>
#include <exception>

#include "battle/flow/BotManager.h"
#include "battle/flow/BotNetwork.h"
#include "battle/flow/PlayerManager.h"
#include "battle/hud/UIControl.h"
#include "battle/hud/UIWarning.h"

using VelmorFW::EventDriven::Bind;

void UITarget::Awake() {
  SocketO_RemoteSpawn.Register(Bind<&UITarget::GenerateTargetIndicator>(this));
  SocketO_RemoteTakePoison.Register(Bind<&UITarget::OnRemoteTakePoison>(this));
  SocketO_RemoteTakeSkill.Register(Bind<&UITarget::OnRemoteTakeSkill>(this));
  SocketO_BotActionWaring.Register(Bind<&UITarget::OnBotAction>(this));
  SocketO_AirDropSpawn.Register(Bind<&UITarget::OnAirDropSpawn>(this));
  // Link chains no event to this message, nor to SocketO_Radar or SocketO_HideTarget, so disabling
  // the panel does not cut these three off.
  SocketO_MarkRemoteKill.Register(Bind<&UITarget::MarkRemoteKill>(this));
  SocketO_LocalSpawn.Register(Bind<&UITarget::OnLocalSpawn>(this));
  // A boss spawn runs the recycling pass, like the local player's spawn; its transform is ignored
  // and it gets no marker here.
  SocketO_BossSpawn.Register(Bind<&UITarget::OnLocalSpawn>(this));
  SocketO_Radar.Register(Bind<&UITarget::OnRadar>(this));
  SocketO_HideTarget.Register(Bind<&UITarget::OnHideTarget>(this));
}

void UITarget::Start() {
  // Five spare markers made in advance, so the first spawns reuse them.
  if (!uiTargetPrefab) return;
  for (int i = 0; i < 5; ++i) {
    // A spare waits under the bot panel until Park moves it to the root its event calls for.
    Ref<GameObject> spare = targetIndicatorBotPanelRoot
                                ? Instantiate(uiTargetPrefab, targetIndicatorBotPanelRoot->GetTransform())
                                : Instantiate(uiTargetPrefab);
    uiTargetPrefabCache.push_back(spare);
  }
}

void UITarget::OnEnable() { Link(true); }

void UITarget::OnDisable() { Link(false); }

void UITarget::OnDestroy() {
  SocketO_RemoteSpawn.UnRegister();
  SocketO_RemoteTakePoison.UnRegister();
  SocketO_RemoteTakeSkill.UnRegister();
  SocketO_BotActionWaring.UnRegister();
  SocketO_AirDropSpawn.UnRegister();
  SocketO_MarkRemoteKill.UnRegister();
  SocketO_LocalSpawn.UnRegister();
  SocketO_BossSpawn.UnRegister();
  SocketO_Radar.UnRegister();
  SocketO_HideTarget.UnRegister();
}

// The panel hangs itself on the bot manager's spawn, skill and air-drop events and on the local
// player's spawn; nothing else in the battle scene names it.
void UITarget::Link(bool on) {
  // A repeated call with the same state stops here, so no listener is added twice.
  if (on == linked_) return;
  using Spawn = Call<Ref<Transform>>;
  using Poison = Call<Ref<Transform>, SpriteRef, Ref<SkillPoison>>;
  using Skill = Call<Ref<Transform>, SpriteRef, int>;
  using Action = Call<Ref<Transform>, SpriteRef, float>;
  using Drop = Call<Ref<Transform>, SpriteRef>;
  // Both managers are looked up at this moment and either may be absent, which skips its half.
  // They should exist before the panel is enabled, as linked_ is set either way.
  Ref<BotManager> bots = BotManager::Instance();
  Ref<PlayerManager> players = FindObjectOfType<PlayerManager>();
  if (on) {
    if (bots) {
      // The listener is the panel's own message, bound by address: a bot spawn runs
      // SocketO_BotSpawn, then SocketO_RemoteSpawn, then GenerateTargetIndicator.
      bots->SocketO_BotSpawn.AddListener(Bind<&Spawn::Call>(&SocketO_RemoteSpawn));
      bots->SocketO_BossSpawn.AddListener(Bind<&Spawn::Call>(&SocketO_BossSpawn));
      bots->SocketO_BotTakePoison.AddListener(Bind<&Poison::Call>(&SocketO_RemoteTakePoison));
      bots->SocketO_BotTakeSkill.AddListener(Bind<&Skill::Call>(&SocketO_RemoteTakeSkill));
      bots->SocketO_BotActionWarning.AddListener(Bind<&Action::Call>(&SocketO_BotActionWaring));
      bots->SocketO_AirDropSpawn.AddListener(Bind<&Drop::Call>(&SocketO_AirDropSpawn));
    }
    if (players) players->SocketO_LocalSpawn.AddListener(Bind<&Spawn::Call>(&SocketO_LocalSpawn));
  } else {
    if (bots) {
      // Each removal must name the same method and message as its addition above, so the two lists
      // change together.
      bots->SocketO_BotSpawn.RemoveListener(Bind<&Spawn::Call>(&SocketO_RemoteSpawn));
      bots->SocketO_BossSpawn.RemoveListener(Bind<&Spawn::Call>(&SocketO_BossSpawn));
      bots->SocketO_BotTakePoison.RemoveListener(Bind<&Poison::Call>(&SocketO_RemoteTakePoison));
      bots->SocketO_BotTakeSkill.RemoveListener(Bind<&Skill::Call>(&SocketO_RemoteTakeSkill));
      bots->SocketO_BotActionWarning.RemoveListener(Bind<&Action::Call>(&SocketO_BotActionWaring));
      bots->SocketO_AirDropSpawn.RemoveListener(Bind<&Drop::Call>(&SocketO_AirDropSpawn));
    }
    if (players) players->SocketO_LocalSpawn.RemoveListener(Bind<&Spawn::Call>(&SocketO_LocalSpawn));
  }
  linked_ = on;
}

// ---- hand-out -----------------------------------------------------------------------------------

Ref<UITargetIndicator> UITarget::TakeIndicator(bool listed) {
  Ref<GameObject> object;
  // Spares leave from the front, and entries whose object is gone are dropped on the way: from
  // [gone, A, B] the loop erases the first, takes A and leaves B.
  while (!object && !uiTargetPrefabCache.empty()) {
    object = uiTargetPrefabCache.front();
    uiTargetPrefabCache.erase(uiTargetPrefabCache.begin());
  }
  if (!object && uiTargetPrefab) object = Instantiate(uiTargetPrefab);
  if (!object || !targetIndicatorPanelRect) return {};
  Ref<UITargetIndicator> indicator = object->GetComponent<UITargetIndicator>();
  if (!indicator) return {};
  // The marker is listed before it has a target. The caller must set one before the next recycling
  // pass, which would otherwise take it for a spare.
  if (listed) remoteObjs.push_back(indicator);
  return indicator;
}

void UITarget::Park(const Ref<UITargetIndicator>& indicator, const Ref<GameObject>& parent) {
  // With no root set, the marker stays under the parent it already has.
  if (parent) indicator->GetTransform()->SetParent(parent->GetTransform(), false);
}

void UITarget::GenerateTargetIndicator(Ref<Transform> target) {
  if (!target) return;
  Ref<UITargetIndicator> indicator = TakeIndicator(true);
  if (!indicator) return;
  // The marker's own answer picks the root: true puts it on the bot panel, false on the panel that
  // the finder shows and hides.
  const bool marked = indicator->SetTargetIndicatorData(target, targetIndicatorPanelRect, nullptr, 0);
  Park(indicator, marked ? targetIndicatorBotPanelRoot : targetIndicatorPanelRoot);
}

void UITarget::OnRemoteTakePoison(Ref<Transform> target, SpriteRef sprite, Ref<SkillPoison> skillPoison) {
  if (!target) return;
  Ref<UITargetIndicator> indicator = TakeIndicator(true);
  if (!indicator) return;
  indicator->SetTargetIndicatorData(target, targetIndicatorPanelRect, sprite, skillPoison);
  Park(indicator, targetIndicatorSkillPanelRoot);
}

void UITarget::OnRemoteTakeSkill(Ref<Transform> target, SpriteRef sprite, int seconds) {
  // Skill and action markers differ only in the type of their time, so 3 whole seconds go on as
  // 3.0.
  OnBotAction(std::move(target), std::move(sprite), static_cast<float>(seconds));
}

void UITarget::OnBotAction(Ref<Transform> target, SpriteRef sprite, float seconds) {
  if (!target) return;
  // No search is made for a marker the target already has, so one enemy can hold a spawn, a poison
  // and an action marker at once.
  Ref<UITargetIndicator> indicator = TakeIndicator(true);
  if (!indicator) return;
  indicator->SetTargetIndicatorData(target, targetIndicatorPanelRect, sprite, seconds);
  Park(indicator, targetIndicatorSkillPanelRoot);
}

void UITarget::OnAirDropSpawn(Ref<Transform> target, SpriteRef sprite) {
  if (!target) return;
  // An air-drop marker stays out of the live list: it is neither recycled nor revalidated.
  Ref<UITargetIndicator> indicator = TakeIndicator(false);
  if (!indicator) return;
  indicator->SetTargetIndicatorData(target, targetIndicatorPanelRect, nullptr, 0);
  indicator->SetIcon(sprite);
  Park(indicator, targetIndicatorSkillPanelRoot);
}

// ---- recycle, kill mark, hide by house, finder --------------------------------------------------

void UITarget::OnLocalSpawn(Ref<Transform>) {
  // Rebuilds the live list in order. From [gone, A without a target, B with one], the first is
  // dropped, A joins the end of the spares and B alone stays live.
  std::vector<Ref<UITargetIndicator>> live;
  live.reserve(remoteObjs.size());
  for (const Ref<UITargetIndicator>& indicator : remoteObjs) {
    if (!indicator) continue;
    if (!indicator->objectToFollow) {
      uiTargetPrefabCache.push_back(indicator->GetGameObject());
      continue;
    }
    // Kept before the refresh is tried, so a marker that throws stays listed and is tried again on
    // the next pass.
    live.push_back(indicator);
    try {
      indicator->Prepare();
      indicator->ValidateIndicator();
    } catch (const std::exception&) {
      // One marker's fault skips that marker only.
    }
  }
  remoteObjs = std::move(live);
}

void UITarget::MarkRemoteKill(Ref<Transform> target, int time) {
  for (const Ref<UITargetIndicator>& indicator : remoteObjs) {
    // Only the first match changes colour: of several markers on one target, the one listed
    // earliest.
    if (indicator && indicator->objectToFollow == target) {
      indicator->ChangeColor(static_cast<float>(time));
      return;
    }
  }
}

void UITarget::OnHideTarget(int CurrentHouseID) {
  for (const Ref<UITargetIndicator>& indicator : remoteObjs) {
    if (!indicator || !indicator->IsMyBot(CurrentHouseID)) continue;
    indicator->GetGameObject()->SetActive(false);
    // Clearing the target is what lets the next recycling pass return this marker to the spares;
    // until then it stays listed but inactive.
    indicator->objectToFollow = nullptr;
  }
}

void UITarget::OnRadar() {
  // A new call restarts the window instead of adding to it: calls at 0 and 6 seconds close the
  // panel at 16, because the first run is stopped before it can close it at 10.
  if (ShowIndicator) StopCoroutine(ShowIndicator);
  // A stopped run never reaches its own reset of this flag, so it is cleared here.
  finderOpen_ = false;
  if (IsActiveAndEnabled()) ShowIndicator = StartCoroutine(DelayAim());
}

Routine UITarget::DelayAim() {
  // Recycling first means the panel opens with its targetless markers already taken off the live
  // list.
  OnLocalSpawn(nullptr);
  finderOpen_ = true;
  if (Ref<UIWarningManager> warnings = UIWarningManager::Instance()) warnings->Show(false);
  if (targetIndicatorPanelRoot) targetIndicatorPanelRoot->SetActive(true);
  co_await WaitForSeconds(10);
  // Looked up again because the manager may have gone during the wait.
  if (Ref<UIWarningManager> warnings = UIWarningManager::Instance()) warnings->Show(true);
  if (targetIndicatorPanelRoot) targetIndicatorPanelRoot->SetActive(false);
  finderOpen_ = false;
}
