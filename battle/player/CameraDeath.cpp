/*
 * Turns the kill, skip and revival messages into camera movement and end-of-battle messages. A
 * kill runs through OnKilledBy, OnSetTarget and DeathSequence, which either just starts the
 * outside view or also sends the result and asks for the end screen. The view is a coroutine whose
 * loop has no exit of its own, so the skip and revival handlers stop it before they go on.
 */
#include "battle/player/CameraDeath.h"

#include "battle/flow/BotManager.h"
#include "battle/flow/BotNetwork.h"
#include "battle/flow/FlowSeams.h"
#include "battle/flow/InfoExtensions.h"
#include "battle/flow/PlayerManager.h"
#include "battle/player/LocalPlayer.h"
#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"

using VelmorFW::EventDriven::Bind;

namespace {
// The first node of that name below `root`, depth first.
Ref<Transform> FindNode(const Ref<Transform>& root, std::string_view name) {
  for (int i = 0; i < root->ChildCount(); ++i) {
    Ref<Transform> child = root->GetChild(i);
    if (child->GetGameObject()->Name() == name) return child;
    if (Ref<Transform> below = FindNode(child, name)) return below;
  }
  return nullptr;
}
}  // namespace

void CameraDeath::OnEnable() {
  SocketO_KilledBy.Register(Bind<&CameraDeath::OnKilledBy>(this));
  SocketO_Dead.Register(Bind<&CameraDeath::OnDead>(this));
  SocketO_SkipViewShooter.Register(Bind<&CameraDeath::OnSkipViewShooter>(this));
}

void CameraDeath::OnDisable() {
  SocketO_KilledBy.UnRegister();
  SocketO_Dead.UnRegister();
  SocketO_SkipViewShooter.UnRegister();
  viewing_ = false;
}

void CameraDeath::OnKilledBy(int32_t shooterId) {
  Ref<Transform> candidate;
  Ref<BotManager> bots = BotManager::Instance();
  // The id serves only to tell EndGame apart; the bot itself comes from GetRandomBot. Without a
  // bot, or without an offset in its kind, cameraOffset keeps its earlier value.
  if (bots && shooterId != static_cast<int32_t>(KilledBy::EndGame)) {
    if (Ref<BotNetwork> bot = bots->GetRandomBot()) {
      candidate = bot->legal ? bot->legal : bot->GetTransform();
      Ref<Korvane::ConfigData::Models::EnemyStats> kind = bot->Kind();
      if (kind && kind->KillAttribute && kind->KillAttribute->CameraOffset) {
        const auto& o = *kind->KillAttribute->CameraOffset;
        cameraOffset = {o.x, o.y, o.z};
      }
    }
  }
  OnSetTarget(candidate);
}

void CameraDeath::OnSetTarget(const Ref<Transform>& candidate) {
  // No candidate clears the target, while an inactive one leaves the previous target in place.
  if (!candidate || candidate->GetGameObject()->ActiveInHierarchy()) target = candidate;
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  const bool pve = player && player->IsPVEMode();
  // Outside PvE every death ends the battle; in PvE one of the three conditions must hold. Missing
  // player data counts as not PvE.
  const bool showEndGame = SocketO_ConditionPlayerWin.IsCan() || SocketO_ConditionEndGame.IsCan() ||
                           SocketO_ConditionTimeEnd.IsCan() || !pve;
  DeathSequence(showEndGame);
}

void CameraDeath::DeathSequence(bool showEndGame) {
  if (!showEndGame) {
    // The battle goes on: the death screen offers a respawn.
    StartOutsideView();
    return;
  }
  // Cleared for each ending death, so that ShowGameOver below can publish again.
  gameoverShowing = false;
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  if (!(player && player->PvEWin)) StartOutsideView();
  SendBattleResult();
  ShowGameOver(false);
}

void CameraDeath::StartOutsideView() {
  viewing_ = true;
  StartCoroutine(OutsideView());
}

Routine CameraDeath::OutsideView() {
  // Starting from no target makes the loop take the local player, and it asks again each frame
  // while there is none.
  target = nullptr;
  for (;;) {
    if (!target) target = PlayerManager::myPlayer;
    Ref<Transform> camera = GetTransform();
    if (camera->Parent()) camera->SetParent(nullptr, true);
    if (target) {
      camera->LookAt(*target);
      camera->SetPosition(target->Position() + cameraOffset);
    }
    co_await WaitForNextFrame();
  }
}

void CameraDeath::OnSkipViewShooter() {
  // Stopped first, so that the view started at the end does not run beside the old one.
  StopAllCoroutines();
  viewing_ = false;
  SendBattleResult();
  ShowGameOver(false);
  StartOutsideView();
}

void CameraDeath::SendBattleResult() {
  // The result is built and sent, once for every sender and with its retries, by the battle's
  // statistics.
  if (std::shared_ptr<BattleCounts> stats = BattleCounts::Current()) stats->SendResult();
}

void CameraDeath::ShowGameOver(bool forceShow) {
  bool show = false;
  try {
    // forceShow stands in for the two conditions but not for the flag: with gameoverShowing
    // already true, even a forced call publishes nothing.
    show = (forceShow || SocketO_ConditionMatchEnd.IsCan() || SocketO_ConditionEndGame.IsCan()) && !gameoverShowing;
  } catch (const std::exception&) {
    // A failing answer must not keep the end screen away.
    SocketO_ShowUIGameOver.Publish(true);
    return;
  }
  if (show) {
    SocketO_ShowUIGameOver.Publish(true);
    gameoverShowing = true;
  }
}

void CameraDeath::OnDead(bool isDead) {
  if (isDead) return;
  target = nullptr;
  // A view loop left running would take the camera off its parent again on the next frame.
  StopAllCoroutines();
  viewing_ = false;
  _localPlayer = PlayerManager::_localPlayer;
  if (!_localPlayer) return;
  Ref<Transform> shake = FindNode(_localPlayer->GetTransform(), "CameraShake");
  if (!shake) return;
  Ref<Transform> camera = GetTransform();
  camera->SetParent(shake, false);
  camera->SetLocalPosition({0, 2, 0});
  camera->SetLocalRotation(Quaternion::Identity());
}
