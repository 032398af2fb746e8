/*
 * The arrival runs as a relay between coroutines, per-frame actions and a tween. Init parks the
 * group and spawns the gun; the gun's own BotMoveAction calls StartSpawmRobot near the end of its
 * path; MoveRocketToSpawmRobot then flies the rocket in frame by frame and hands over to
 * SpawmRobot, whose drop tween ends in OnDropDone. The steps share botNet, listBotID and the gun's
 * isImmortal flag, which tells OnDead whether the gun is still waiting for its mech.
 */
#include "enemies/mechs/MechBoxingGroup.h"

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/PlayerManager.h"
#include "config/gen/battle_maps.h"
#include "config/gen/server.h"
#include "config/helper/VelmorExtensionsRecords.h"
#include "enemies/common/TankDrive.h"
#include "enemies/common/VehicleGroupKit.h"
#include "enemies/mechs/MechBoxingMove.h"
#include "engine/tween/Tween.h"

using VelmorFW::EventDriven::Bind;

namespace {
// The tracked gun's forced death when the mech lands on it: far above any health it can have.
constexpr int kCrushDamage = 100000;
// How far under the player the group bot is parked, out of sight.
constexpr float kBelowPlayer = 100;

// Without a house or an attack point the world origin is used, so callers always get a usable
// position.
Vector3 AttackPointOf(const Ref<BotNetwork>& bot) {
  return bot && bot->House && bot->House->AttackPoint ? VelmorExtensions::ToVector3(bot->House->AttackPoint)
                                                      : Vector3::Zero();
}

// Looking at a point of one's own height turns an object about the vertical only, without tilting
// it.
Vector3 AtHeight(Vector3 p, float y) { return {p.x, y, p.z}; }
}  // namespace

// ---- the group ------------------------------------------------------------------------------------

void MechBoxingGroup::OnEnable() {
  if (!botNet) botNet = GetComponent<BotNetwork>();
  if (botNet && !listening_) {
    botNet->IsDead.AddListener(Bind<&MechBoxingGroup::OnDead>(this));
    listening_ = true;
  }
  StartCoroutine(Init());
  if (rocketEndPos) rocketEndPos->GetGameObject()->SetActive(false);
  if (rocketMoveBody) rocketMoveBody->GetGameObject()->SetActive(false);
}

void MechBoxingGroup::OnDisable() {
  if (botNet && listening_) botNet->IsDead.RemoveListener(Bind<&MechBoxingGroup::OnDead>(this));
  listening_ = false;
  botAction.Clear();
}

void MechBoxingGroup::Update() {
  if (!botAction.Empty()) botAction.Invoke();
}

Routine MechBoxingGroup::Init() {
  // The wait lets OnEnable finish hiding the rocket and its end point before they are placed and
  // shown here.
  co_await WaitForSeconds(0.1f);
  const Ref<Transform>& player = PlayerManager::myPlayer;
  if (player) GetTransform()->SetPosition(player->Position() + Vector3::Down() * kBelowPlayer);
  if (rocketEndPos) {
    // With the attack point at height 0 and a carry height of 50, the end point lies at 50. It is
    // placed after the group has moved, so a link to the group's transform cannot shift it.
    const Vector3 end = AttackPointOf(botNet) + Vector3::Up() * RocketCarryHeight;
    rocketEndPos->SetPosition(end);
    if (player) rocketEndPos->LookAt(AtHeight(player->Position(), end.y));
    rocketEndPos->GetGameObject()->SetActive(true);
  }
  if (!botNet) co_return;
  botNet->hidenRedMask = true;
  listBotID = VehicleGroupKit::SpawnList(botNet, carryAttributes, listBotID);
  SpawmTank();
}

void MechBoxingGroup::SpawmTank() {
  if (!botNet || botNet->Dead) return;
  if (!listBotID || listBotID->size() < 2) {
    Debug::LogError("MechBoxingGroup: the carried units need the mech (entry 0) and the tracked gun (entry 1)");
    LeaveBattle();
    return;
  }
  Ref<BotNetwork> tank = VehicleGroupKit::SpawnMember((*listBotID)[1]);
  if (!tank) return;
  VehicleGroupKit::PlaceAtSpawnPoint(tank);
  mechBoxing60TPMove = tank->GetComponent<MechBoxing60TPMove>();
  if (!mechBoxing60TPMove) return;
  // The gun needs both values from here: the group to call when it nears its goal, and the goal
  // itself, which CheckParent passes to SetBotMove.
  mechBoxing60TPMove->mechBoxingGroup = GetComponent<MechBoxingGroup>();
  mechBoxing60TPMove->moveInPos = botNet->House ? botNet->House->AttackPoint : nullptr;
}

void MechBoxingGroup::StartSpawmRobot() {
  if (rocketMoveBody) rocketMoveBody->GetGameObject()->SetActive(true);
  botAction.Add(Bind<&MechBoxingGroup::MoveRocketToSpawmRobot>(this));
}

void MechBoxingGroup::MoveRocketToSpawmRobot() {
  if (rocketMoveBody) {
    Vector3 local = rocketMoveBody->LocalPosition();
    // The rocket starts at a negative local z and has arrived at 0: from -100 at speed 50 that
    // takes two seconds. Without a rocket body the arrival counts as immediate.
    local.z += rocketMoveInSpeed * Time::DeltaTime();
    rocketMoveBody->SetLocalPosition(local);
    if (local.z < 0) return;
  }
  // The action has to leave the chain here, or every further frame would start another SpawmRobot.
  botAction.Remove(Bind<&MechBoxingGroup::MoveRocketToSpawmRobot>(this));
  if (rocketEndPos) {
    rocketEndPos->GetGameObject()->SetActive(false);
    TUtilities::SpawmExplosion(explosionSource, 0, 0, rocketEndPos->Position(), false, TUtilities::ShooterId(botNet),
                               false, 50, 20, 1);
  }
  StartCoroutine(SpawmRobot());
}

Routine MechBoxingGroup::SpawmRobot() {
  co_await WaitForSeconds(0.2f);
  // The group may have died during the wait, in which case OnDead has already dealt with the gun.
  if (!botNet || botNet->Dead) co_return;
  Ref<BotNetwork> mech =
      listBotID && !listBotID->empty() && rocketEndPos ? VehicleGroupKit::SpawnMember(listBotID->front()) : nullptr;
  if (!mech) {
    NoMechLands();
    co_return;
  }
  // The end point was hidden when the rocket burst, but its transform still holds the position.
  const Vector3 from = rocketEndPos->Position();
  const Ref<Transform>& mechTrans = mech->GetTransform();
  mechTrans->SetPosition(from);
  if (PlayerManager::myPlayer) mechTrans->LookAt(AtHeight(PlayerManager::myPlayer->Position(), from.y));
  mechBoxingMoveSc = mech->GetComponent<MechBoxingMove>();
  if (!mechBoxingMoveSc) {
    NoMechLands();
    co_return;
  }
  Ref<MechBoxingGroup> self(std::static_pointer_cast<MechBoxingGroup>(shared_from_this()));
  // InCubic starts slowly and speeds up: halfway through a 1.5 second drop from 50 units, the mech
  // has fallen only an eighth of the way, 6.25 units. The callback holds a reference to the group
  // and checks that it still exists when the mech lands.
  Tween::Move(mech->GetGameObject(), AttackPointOf(botNet), timeDrop).SetEase(Ease::InCubic).OnComplete([self] {
    if (self && !self->IsDestroyed()) self->OnDropDone();
  });
}

// The gun is destroyed before the group leaves. By then it is no longer immortal, so OnDead would
// not strike it a second time if leaving raised IsDead.
void MechBoxingGroup::OnDropDone() {
  if (mechBoxingMoveSc) mechBoxingMoveSc->StartDropDone();
  if (mechBoxing60TPMove) mechBoxing60TPMove->SetTankDead();
  LeaveBattle();
}

void MechBoxingGroup::NoMechLands() {
  // No mech will land on the tracked gun: it stays where it waits, and can be shot down like any
  // other, so that the round can still clear.
  if (mechBoxing60TPMove && mechBoxing60TPMove->botNet) mechBoxing60TPMove->botNet->isImmortal = false;
  LeaveBattle();
}

void MechBoxingGroup::LeaveBattle() {
  // The hidden group has nothing more to do; left standing, unkillable out of sight, it would keep
  // its round from clearing. It leaves without a kill.
  if (botNet && !botNet->Dead)
    if (Ref<BotManager> manager = BotManager::Instance()) manager->HideBot(botNet, false, 0);
}

void MechBoxingGroup::OnDead(bool isDead) {
  if (!isDead) return;
  // Dropping the per-frame actions stops a rocket still in flight, so it can no longer call for
  // the mech.
  botAction.Clear();
  // The gun waits for a mech that will never come; left unkillable it would hold the round open.
  if (mechBoxing60TPMove && mechBoxing60TPMove->botNet && !mechBoxing60TPMove->botNet->Dead &&
      mechBoxing60TPMove->botNet->isImmortal)
    mechBoxing60TPMove->SetTankDead();
}

// ---- the tracked gun ------------------------------------------------------------------------------

void MechBoxing60TPMove::OnEnable() {
  TankStugIVMove::OnEnable();
  callRobot = false;
  // The agent stays off until CheckParent finds the gun free of any parent.
  if (botAgent) botAgent->SetEnabled(false);
}

void MechBoxing60TPMove::CheckParent() {
  // Asks again every 0.1 s while the gun hangs under a parent. The immunity, the agent and the
  // drive all start only once it is free.
  if (myTrans && myTrans->Parent()) {
    Invoke("CheckParent", 0.1f);
    return;
  }
  if (botNet) botNet->isImmortal = true;
  if (!IsBotDead() && botAgent) botAgent->SetEnabled(true);
  SetBotMove(moveInPos);
  StartRecalculation();
}

void MechBoxing60TPMove::SetTankMoveInPos(const Ref<Vector3D>& inPos, const Ref<MechBoxingGroup>& group) {
  moveInPos = inPos;
  mechBoxingGroup = group;
}

void MechBoxing60TPMove::BotMoveAction() {
  const std::vector<Vector3>& corners = m_Path.Corners();
  // The size is cast to int before subtracting, so an empty path gives -1, which an index counted
  // from 0 never equals, and back() is not reached. With three corners, the call comes at index 2
  // and 29 units away, but not at index 1 at the same distance.
  if (!callRobot && pathIter == static_cast<int>(corners.size()) - 1 &&
      Vector3::Distance(myTrans->Position(), corners.back()) < kCallDistance) {
    callRobot = true;
    if (mechBoxingGroup) mechBoxingGroup->StartSpawmRobot();
  }
  TankStugIVMove::BotMoveAction();
}

void MechBoxing60TPMove::OnBotStoped() {
  Ref<MechBoxing60TPMove> self(std::static_pointer_cast<MechBoxing60TPMove>(shared_from_this()));
  // The tween moves nothing; it serves as a 0.7 second delay before the barrel starts to turn.
  Tween::Value(GetGameObject(), 0, 1, 0.7f, [](float) {}).OnComplete([self] {
    if (self && !self->IsDestroyed() && !self->IsBotDead())
      self->vehicleAction.Add(Bind<&MechBoxing60TPMove::RotabarrielToTurret>(self.Get()));
  });
}

void MechBoxing60TPMove::RotabarrielToTurret() {
  // A missing barrel or target also ends the action, so it cannot stay in the chain for ever.
  if (!tankBarriel || !target || TUtilities::RotaToTargetReturn(tankBarriel, target->Position(), rotaSpeed, 3))
    vehicleAction.Remove(Bind<&MechBoxing60TPMove::RotabarrielToTurret>(this));
}

void MechBoxing60TPMove::SetWheelRota() { TankDrive::ScrollTracks(wheelChain, -0.5f); }

void MechBoxing60TPMove::SetTankDead() {
  if (botAgent) botAgent->SetEnabled(false);
  if (rotaBodyOnMap) rotaBodyOnMap->enableCheckMap = false;
  if (!botNet) return;
  // The immunity is lifted and the health cut to 10 before the blow, so that the damage finds a
  // gun that can die.
  botNet->isImmortal = false;
  botNet->Health = 10;
  botNet->BotTakeDamage(true, 1, kCrushDamage, false);
}
