#pragma once
// The marker on a repair kit dropped by parachute: it links the kit to the group tank its parachute
// serves (taken from the parachute half a second after the kit appears, once the plane has set it),
// and keeps the kit's navigation obstacle from cutting the mesh. Its per-frame actions are for the
// kit's own hooks; nothing fills them yet. Main loop only.
#include "battle/ActionChain.h"
#include "engine/loop/Engine.h"

class NavMeshObstacle;
class ParachuteBf109z;
class Tank_Tiger133_Group_Move;

class FirstAidBox : public Component {
 public:
  Ref<NavMeshObstacle> obstacle;
  Ref<Tank_Tiger133_Group_Move> tankSc;
  Ref<ParachuteBf109z> parachuteSc;
  ActionChain aidBoxAction;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  Routine SetUp();
};
