/*
 * Flies a transport plane towards the player, lets its soldiers jump out near him and brings it
 * down when it is shot. OnEnable starts a coroutine that reads the stats, the load and the land
 * points; Update moves the plane by currentState and checks now and then whether it is close
 * enough to begin the drop. The drop empties listBotID one entry at a time, and whatever is left
 * at death or at the end of the pass goes to CreditUnspawned. The effect component at the end
 * listens to the bot's hits and death and tells the move script to dive or stop.
 */
#include "enemies/infantry/Aircraft1CMove.h"

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/SpawnManager.h"
#include "battle/flow/StateController.h"
#include "config/gen/battle_maps.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/helper/VelmorExtensionsRecords.h"
#include "enemies/air/AirPlaneMoveBase.h"
#include "enemies/infantry/Aircraft1CHangglider.h"
#include "enemies/infantry/Aircraft1CParachute.h"
#include "enemies/infantry/SpawmBotBase.h"
#include "enemies/infantry/SpawnBotParachuteBase.h"
#include "engine/nav/NavMesh.h"

using VelmorFW::EventDriven::Bind;

void Aircraft1CMove::OnEnable() {
  countTimeDisable = 0;
  listBotID = NewList<Ref<BotSpawnConfig>>();
  myTrans = GetTransform();
  framecount = 0;
  spawmBoted = false;
  addSpeedOnDive = 0;
  SetAirPlaneLootAtTarget();
  if (rotaBody) {
    if (spawnType == SpawnType::Drum) {
      // A drum plane's body starts 300 units out along local x, turned to face world +x. For the
      // other type the body rests on its root, and the root is what SetAirPlaneLootAtTarget turns.
      rotaBody->SetRotation(Quaternion::Euler(0, 90, 0));
      rotaBody->SetLocalPosition({-300, 0, 0});
    } else {
      rotaBody->SetLocalPositionAndRotation(Vector3::Zero(), Quaternion::Identity());
    }
  }
  StartCoroutine(SpawnHeliCopter());
}

void Aircraft1CMove::OnDisable() {
  if (AirPlaneBody) AirPlaneBody->SetActive(false);
  CancelInvoke();
  spawmBoted = false;
}

void Aircraft1CMove::SetAirPlaneLootAtTarget() {
  target = TUtilities::TargetTrans();
  if (!target || !myTrans || spawnType == SpawnType::Drum) return;
  Vector3 look = target->Position();
  // Taking the plane's own height keeps the look level, so the plane does not pitch down at the
  // player. Directly above him no direction is left, and the heading stays as it was.
  look.y = myTrans->Position().y;
  if ((look - myTrans->Position()).SqrMagnitude() > 1e-6f) myTrans->LookAt(look);
}

Routine Aircraft1CMove::SpawnHeliCopter() {
  co_await WaitForSeconds(0.1f);
  if (botNet && botNet->state && botNet->state->enemyStats) {
    const Ref<EnemyStats>& stats = botNet->state->enemyStats;
    if (stats->moveSpeed > 0) moveSpeed = stats->moveSpeed;
    spawmParachuteDis = stats->distanceFindPoint > 0 ? stats->distanceFindPoint : 180;
  }
  spawmBoted = false;
  CancelInvoke();
  // The order matters: the load may raise the drop distance set just above, and its size is the
  // number of land points asked for next.
  GetBotIDsSpawm();
  GetSoldierLandPos(static_cast<int>(listBotID->size()));
  currentState = state::ToMove;
  SetAirPlaneLootAtTarget();
  co_await WaitForSeconds(0.1f);
  if (AirPlaneBody) AirPlaneBody->SetActive(true);
}

void Aircraft1CMove::GetBotIDsSpawm() {
  if (botNet && botNet->state && botNet->state->HaveCarryAttributes())
    carryAttributes = botNet->state->enemyStats->CarryAttributes;
  // When the load reports gliders, a drop distance of 180 becomes 400, while one of 360 stays.
  if (!carryAttributes) return;
  // Hang gliders leave from farther out.
  if (SpawnBotParachuteBase::ReadParachuteLoad(carryAttributes, listBotID, parachuteStats) && spawmParachuteDis < 350)
    spawmParachuteDis = 400;
}

void Aircraft1CMove::GetSoldierLandPos(int posGet) {
  if (spawnType != SpawnType::Drum) return GetListSoldier(posGet);
  SpawnBotParachuteBase::DrumLandPoints(posGet, soldierLandPos);
}

void Aircraft1CMove::GetListSoldier(int posGet) {
  SpawnBotParachuteBase::AirlineLandPoints(posGet, groundMask, target, soldierLandPos);
}

void Aircraft1CMove::Update() {
  const float dt = Time::DeltaTime();
  countTimeDisable += dt;
  if (countTimeDisable > disableTime && !BotDead()) {
    // The pass is over: what it never dropped will never come, and the round must not wait for it.
    KillBotNotSpawm();
    // An empty list also ends a StartSpawnBot loop that is still waiting between two jumps.
    listBotID->clear();
    if (Ref<BotManager> manager = BotManager::Instance()) manager->HideBot(botNet, false, 0);
  }
  const Ref<Transform> node = Mover();
  if (node && currentState == state::ToMove) {
    node->Translate(Vector3::Forward() * (moveSpeed * dt));
  } else if (node && currentState == state::ToDive) {
    // The dive gains 5 units per second each second, so after 2 s the plane is 10 faster than in
    // level flight.
    addSpeedOnDive += 5 * dt;
    node->Translate(Vector3::Forward() * ((moveSpeed + addSpeedOnDive) * dt));
    TUtilities::RotaToTarget(node, dropPos, rotaSpeed);
    if (spawnType != SpawnType::Drum && rotaBody) TUtilities::TiltBodyOnMoveZ(myTrans, rotaBody, dropPos, 0.2f, 25);
    const Vector3 p = node->Position();
    // Tests a capsule of radius 1 between the head and tail points against the ground. The first
    // contact changes the state, which ends this branch, so the explosion is started from here
    // once.
    if (Physics::CheckCapsule(p + headAirPlane, p + tailAirPlane, 1, groundMask)) {
      currentState = state::OnDead;
      if (effectSc) effectSc->HeliExplosion();
    }
  }
  if (++framecount >= 30 && !spawmBoted) {
    framecount = 0;
    CheckSpawmBot();
  }
}

void Aircraft1CMove::CheckSpawmBot() {
  if (!rotaBody || !target) return;
  Vector3 player = target->Position();
  // Only the horizontal distance counts. At 100 units up and 150 away the result is 150, which is
  // inside a limit of 180, though the straight line is just over it.
  player.y = rotaBody->Position().y;
  if (Vector3::Distance(rotaBody->Position(), player) >= spawmParachuteDis || spawmBoted || BotDead()) return;
  // Set before the coroutine starts, so Update stops checking and the drop cannot begin twice.
  spawmBoted = true;
  if (GetGameObject()->ActiveInHierarchy()) StartCoroutine(StartSpawnBot());
}

Routine Aircraft1CMove::StartSpawnBot() {
  if (listBotID->empty()) co_return;
  int k = 0;
  BattleRandom::Source().Shuffle(soldierLandPos);
  while (!listBotID->empty() && !BotDead()) {
    if (soldierLandPos.size() >= 2) {
      const Vector3 door = spawmPos ? spawmPos->Position() : myTrans->Position();
      const Ref<BotSpawnConfig> entry = listBotID->front();
      // Removed before the jump is tried, so an entry handed to JumpOut is not credited again as
      // unspawned if the plane dies during the wait.
      listBotID->erase(listBotID->begin());
      // With more soldiers than points the points are used again: for 5 points, k = 6 gives entry
      // 1. A failed jump leaves k unchanged and skips the wait, so the next soldier gets the same
      // point.
      const Vector3 land = soldierLandPos[static_cast<size_t>(k) % soldierLandPos.size()];
      if (!SpawnBotParachuteBase::JumpOut(entry, door, land, spawnType == SpawnType::Drum, parachuteStats)) continue;
    }
    co_await WaitForSeconds(spawnDelay);
    ++k;
  }
}

// A gun kill needs its crash point before the dive starts, because Update steers towards dropPos.
// The soldiers still aboard are credited and the drop coroutine is stopped in both cases.
void Aircraft1CMove::OnDead(bool byGun) {
  if (byGun) {
    if (spawnType == SpawnType::Drum)
      DrumOnSoldierType();
    else
      DeadOnSoldierType();
    currentState = state::ToDive;
  } else {
    currentState = state::OnDead;
  }
  KillBotNotSpawm();
  StopAllCoroutines();
}

// The two callers differ in the node the dive is measured from: the root for an ordinary plane,
// the body for a drum plane. Without a node dropPos keeps its old value.
void Aircraft1CMove::CrashPoint(const Ref<Transform>& node) {
  if (node) dropPos = AirPlaneMoveBase::GroundAlongDive(node, diveDirOnDead, groundMask, landPos);
}

void Aircraft1CMove::DeadOnSoldierType() { CrashPoint(myTrans); }
void Aircraft1CMove::DrumOnSoldierType() { CrashPoint(rotaBody); }

void Aircraft1CMove::KillBotNotSpawm() { SpawmBotBase::CreditUnspawned(listBotID, 0); }

bool Aircraft1CMove::CallOperation(std::string_view name, const OperationArg& arg) {
  static const OperationTable<Aircraft1CMove> table{{"disableObj", &Aircraft1CMove::disableObj}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}

// ---- the transport's effect

void Aircraft1CEffect::OnEnable() {
  CheckInput();
  myTrans = GetTransform();
  if (botNet) {
    botNet->IsDead.AddListener(Bind<&AirPlaneEffectBase::OnDead>(this));
    // The three hit events share one handler. OnDisable takes these listeners off again, so a
    // reused plane does not check its health twice for one hit.
    botNet->IsHit1.AddListener(Bind<&AirPlaneEffectBase::CheckHp>(this));
    botNet->IsHit2.AddListener(Bind<&AirPlaneEffectBase::CheckHp>(this));
    botNet->IsHit3.AddListener(Bind<&AirPlaneEffectBase::CheckHp>(this));
    botNet->DamageGet.AddListener(Bind<&AirPlaneEffectBase::GetCurrentDamageGet>(this));
  }
  SetOnOneDeadStep(kIntact);
}

void Aircraft1CEffect::OnDisable() {
  if (botNet) {
    botNet->IsHit1.RemoveListener(Bind<&AirPlaneEffectBase::CheckHp>(this));
    botNet->IsHit2.RemoveListener(Bind<&AirPlaneEffectBase::CheckHp>(this));
    botNet->IsHit3.RemoveListener(Bind<&AirPlaneEffectBase::CheckHp>(this));
  }
  AirPlaneEffectBase::OnDisable();
}

void Aircraft1CEffect::CheckInput() {
  AirPlaneEffectBase::CheckInput();
  TUtilities::CheckInput(moveScript, GetGameObject(), "Aircraft1CMove");
}

// Shows the damage and lets the plane dive; the explosion follows from the move script's Update
// when it touches the ground.
void Aircraft1CEffect::botDieByGun() {
  if (!deadSteps.empty()) SetStep(kDamaged, true);
  if (moveScript) moveScript->OnDead(true);
}

void Aircraft1CEffect::botDieByRocket() {
  if (moveScript) {
    // Update has no movement for this state, so the plane skips the dive and stays where it
    // explodes.
    moveScript->currentState = Aircraft1CMove::state::OnDead;
    moveScript->KillBotNotSpawm();
    moveScript->StopAllCoroutines();
  }
  HeliExplosion();
}

void Aircraft1CEffect::HeliExplosion() {
  // Uses the body's position when there is one, since a drum plane's body can be far from its
  // root.
  AirPlaneEffectBase::HeliExplosion(rotaBody ? rotaBody->Position() : GetTransform()->Position());
}
