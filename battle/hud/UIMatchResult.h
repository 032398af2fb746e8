#pragma once
// The end-of-match title panel, driven by the scene's animation events: "match ends in" while the
// last seconds run, "match ends" at the end, and the failure banner when the mission is lost.
// Main loop only.
#include "base/Base.h"
#include "engine/anim/Animator.h"
#include "engine/loop/Engine.h"

class Text;

class UIMatchResult : public Component {
 public:
  Ref<GameObject> youWinObj;
  Ref<Animator> anim;
  Ref<Text> tileTxt;
  const int win = Animator::StringToHash("win");
  const int lose = Animator::StringToHash("lose");
  const int end = Animator::StringToHash("end");

  void SetMatchWin() {}
  void SetMatchEnd5s();
  void SetMatchEnd1s();
  void SetMissionFaile();
};
