/*
 * Runs a loop of walking, turning and launching, chained by callbacks. GetPosAndSetBotMove picks
 * the goal and the hold, a stop puts RotaToTargetFieBazoka on the per-frame actions, that action
 * takes itself off once he faces the player and starts the salvo, and the salvo's end picks the
 * next goal. tempDelayLanchRocket carries the choice from the first step to the last: 0 means
 * launch without a hold.
 */
#include "enemies/infantry/RavokSDHFZMove.h"

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BotManager.h"
#include "config/gen/battle_maps.h"
#include "config/helper/VelmorExtensionsRecords.h"

using VelmorFW::EventDriven::Bind;

namespace {
// Cover stands this far behind a fragment, seen from the player, and a mesh point is looked for
// this far around it.
constexpr float kBehindCover = 4, kCoverSearch = 5;
constexpr float kFaceSpeed = 400, kFaceTolerance = 5;
}  // namespace

void RavokSDHFZMove::OnEnable() {
  SoldierHeavyMove::OnEnable();
  // The launch hold sets this speed to 0, so a soldier put away during it would otherwise come
  // back frozen.
  if (ator) ator->SetSpeed(1);
}

void RavokSDHFZMove::CheckParent() {
  if (!Released()) return;
  TakeRocketList();
  Ref<Korvane::ConfigData::Models::EnemyStats> stats = botNet->Kind();
  if (stats) waitTolanchRocket = stats->attackOnBotDuration;
  Invoke("CheckDistanceToTarget", 1);
  GetPosAndSetBotMove();
}

void RavokSDHFZMove::GetPosAndSetBotMove() {
  if (target) {
    for (const Ref<BotNetwork>& shield : FragmentShields) {
      if (!shield || shield->Dead) continue;
      const Vector3 at = shield->GetTransform()->Position();
      // The negative distance puts the point beyond the fragment: with the fragment 20 m from the
      // player, the cover lies about 24 m from him.
      const Vector3 cover = TUtilities::GetPosBetween2Point(at, target->Position(), -kBehindCover, 1, 0);
      Vector3 onMesh;
      if (!TUtilities::FindPosOnNav(cover, kCoverSearch, onMesh)) continue;
      tempDelayLanchRocket = waitTolanchRocket;
      SetBotMove(New<Vector3D>(onMesh.x, onMesh.y, onMesh.z));
      return;
    }
  }
  tempDelayLanchRocket = 0;
  SetBotMove(nullptr);
}

void RavokSDHFZMove::SetBotMove(const Ref<Vector3D>& inputDestination) {
  if (!inputDestination) {
    HumanMoveBase::SetBotMove(nullptr);
    return;
  }
  if (IsBotDead() || !BotManager::Instance()) return;
  NavMeshHit hit;
  m_Path = NavMeshPath();
  if (!botAgent || !NavMesh::SamplePosition(VelmorExtensions::ToVector3(inputDestination), hit, 3, NavMesh::AllAreas)) {
    StartCoroutine(SetBotMoveDelay(1));
    return;
  }
  WalkTo(hit.position);
}

void RavokSDHFZMove::OnStopMove() { botAction.Add(Bind<&RavokSDHFZMove::RotaToTargetFieBazoka>(this)); }

void RavokSDHFZMove::RotaToTargetFieBazoka() {
  if (!target) return;
  if (!TUtilities::RotaToTargetReturn(myTrans, TUtilities::GetPosRotaY(*myTrans, target->Position()), kFaceSpeed,
                                      kFaceTolerance))
    return;
  // Taken off before launching, or the next frame would start another salvo.
  botAction.Remove(Bind<&RavokSDHFZMove::RotaToTargetFieBazoka>(this));
  if (tempDelayLanchRocket != 0)
    StartCoroutine(StartLanchRocketDelay(tempDelayLanchRocket));
  else
    StartLanchRocket();
}

Routine RavokSDHFZMove::StartLanchRocketDelay(float delayTime) {
  SetAnimTrigger(startLanchRocketHash);
  StopGunAttack();
  co_await WaitForSeconds(1);
  // The launch pose freezes for the hold.
  if (ator) ator->SetSpeed(0);
  co_await WaitForSeconds(delayTime);
  if (ator) ator->SetSpeed(1);
  SetSalvo();
}
