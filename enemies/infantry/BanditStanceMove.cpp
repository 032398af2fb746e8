/*
 * Resolves the animator parameters of the bandit stances on top of the walking base's own, and
 * turns the soldier toward the player.
 */
#include "enemies/infantry/BanditStanceMove.h"

#include "battle/enemy/TUtilities.h"

void BanditStanceMove::GetHashAtor() {
  HumanMoveBase::GetHashAtor();
  CheckAndSetParam(banditStartFireHash, "BanditStartFire", "BanditStartFire Param Miss !!!");
  CheckAndSetParam(banditEndFireHash, "BanditEndFire", "BanditEndFire Param Miss !!!");
  CheckAndSetParam(changeToRocketHash, "ChangeToRocket", "ChangeToRocket Param Miss !!!");
  CheckAndSetParam(IsDeadHash, "Dead", "Dead Param Miss !!!");
  CheckAndSetParam(frontBackHash, "FrontBack", "FrontBack Param Miss !!!");
  CheckAndSetParam(leftRightHash, "LeftRight", "LeftRight Param Miss !!!");
  CheckAndSetParam(attackTypeHash, "BanditAttackType", "BanditAttackType Param Miss !!!");
}

bool BanditStanceMove::FacePlayer() {
  if (!target) return false;
  // Taking the soldier's own height keeps the turn level; a player on a roof would otherwise tilt
  // the whole body. Without a target the result is false.
  const Vector3 aim = TUtilities::SetPosY(target->Position(), myTrans->Position().y);
  return TUtilities::RotaToTargetReturn(myTrans, aim, rotaSpeedOnAttack, 3);
}
