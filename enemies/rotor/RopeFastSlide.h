#pragma once
// The fast rope of a helicopter: a soldier handed over rides a slider node from the rope's top to
// its bottom in a given time while the slider turns to face the player; a finished slider is
// hidden a moment later and then serves the next soldier. RopeSideControllder is the same slide
// on its own: enabled, it sends ten empty sliders down its rope one after another. Main loop only.
#include <vector>

#include "engine/loop/Engine.h"
#include "framework/Delegate.h"

class BotNetwork;
class D_DeadByExplosion;
class EnemyDrop;
class HumanMoveBase;
class HumanMoveBase_Plus;
class BotAnimatorController;
class Animator;
class NavMeshAgent;

// A soldier on a rope with the parts a carrier drives: a soldier is of the walking kind with
// humanMove, of the newer walking kind with humanPlus, and otherwise a plain bot.
struct RopeBotValue {
  Ref<Transform> botTrans;
  Ref<Animator> botAtor;
  Ref<BotNetwork> botNet;
  Ref<NavMeshAgent> botNav;
  Ref<BotAnimatorController> botAnimatorController;
  Ref<HumanMoveBase> humanMove;
  Ref<HumanMoveBase_Plus> humanPlus;
  Ref<EnemyDrop> enemyDrop;
  Ref<D_DeadByExplosion> d_DeadByExplosion;
};

// The rope both slides share: its top and bottom (siblings of the sliders, so local points are
// copied between them), the sliders made so far (a hidden one is free) and whom they turn to face.
class RopeSlideBase : public Component {
 public:
  using SlideDone = VelmorFW::EventDriven::Delegate<void()>;

  Ref<Transform> startPos;
  Ref<Transform> endPos;
  std::vector<Ref<Transform>> listRopePos;
  Ref<Transform> target;
  Ref<Transform> myTrans;

 protected:
  // A free slider (named `name` when made) at the rope's top, under this node.
  Ref<Transform> SliderAtTop(const char* name);
  // `bot` (when given) rides a slider down in `timeSlideDown` s, the slider turning to face the
  // target from 0.5 s on; at the bottom `done` is called, and `hideDelay` s later the slider is freed.
  void Slide(SlideDone done, const Ref<Transform>& bot, float timeSlideDown, float hideDelay, const char* name);

 private:
  Routine TurnToPlayer(Ref<Transform> slider);
  Routine FinishSlide(Ref<Transform> slider, SlideDone done, float timeSlideDown, float hideDelay);
};

class RopeFastSlide : public RopeSlideBase {
 public:
  // The top of the rope in the world; the origin for a rope without a bottom.
  Vector3 GetStartRopePos() const;
  // Slides `BotTrans` (or only a slider) down in `timeSlideDown` s, then calls `SlideDoneCallBack`;
  // the slider is freed 1 s later. The soldier stays on the slider: the caller takes it off first.
  void SetMovePosStart(SlideDone SlideDoneCallBack, const Ref<Transform>& BotTrans, float timeSlideDown);

 protected:
  void OnEnable() override;
};

class RopeSideControllder : public RopeSlideBase {
 public:
  using BotValue = RopeBotValue;

  float slideTime = 1;
  float StartDelay = 0.5f;

  // As the fast rope's slide, the slider freed 0.5 s after the bottom.
  void SetMovePosStart(SlideDone SlideDoneCallBack, const Ref<Transform>& BotTrans, float timeSlideDown);
  Routine SpawnAA();
  // One empty slider down the rope in slideTime, easing in and out; it is never freed here.
  void MoveBotPosToEndRope();

 protected:
  void OnEnable() override;
};
