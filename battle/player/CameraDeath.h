#pragma once
// The view when the local player dies: whether the death ends the battle or waits for a respawn,
// the outside view of the player, the battle result's send and the end-of-battle screen request,
// and the camera back in place on revival. It sits on the player's camera.
#include <cstdint>

#include "engine/loop/Engine.h"
#include "framework/TED_CallMessage.h"
#include "framework/TED_ConditionMessage.h"
#include "framework/TED_VoidMessage.h"

class LocalPlayer;

class CameraDeath : public Component {
 public:
  Ref<Transform> target;
  Vector3 cameraOffset{0.5f, 2, -3};
  Ref<LocalPlayer> _localPlayer;
  bool gameoverShowing = false;

  VelmorFW::EventDriven::TED_CallMessage<int32_t> SocketO_KilledBy;
  VelmorFW::EventDriven::TED_CallMessage<bool> SocketO_Dead;
  VelmorFW::EventDriven::TED_CallMessage<> SocketO_SkipViewShooter;
  VelmorFW::EventDriven::TED_VoidMessage<bool> SocketO_ShowUIGameOver;
  VelmorFW::EventDriven::TED_VoidMessage<> SocketO_PreviewTargetDone;
  VelmorFW::EventDriven::TED_ConditionMessage SocketO_ConditionPlayerWin;
  VelmorFW::EventDriven::TED_ConditionMessage SocketO_ConditionEndGame;
  VelmorFW::EventDriven::TED_ConditionMessage SocketO_ConditionTimeEnd;
  VelmorFW::EventDriven::TED_ConditionMessage SocketO_ConditionMatchEnd;

  void OnKilledBy(int32_t shooterId);
  void OnDead(bool isDead);
  void OnSkipViewShooter();
  void OnSetTarget(const Ref<Transform>& candidate);
  void SendBattleResult();
  void ShowGameOver(bool forceShow);
  // The outside view is running.
  bool Viewing() const { return viewing_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void DeathSequence(bool showEndGame);
  void StartOutsideView();
  Routine OutsideView();
  bool viewing_ = false;
};
