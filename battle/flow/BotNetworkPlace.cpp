// Placement of a bot in its house, its way points, its aim point and its firing events.
#include "battle/enemy/EnemyAttachments.h"
#include "battle/enemy/EnemyExplosion.h"
#include "battle/enemy/EnemyFinder.h"
#include "battle/enemy/EnemyNavMesh.h"
#include "battle/enemy/EnemyRotation.h"
#include "battle/enemy/EnemyShooter.h"
#include "battle/enemy/EnemyTurret.h"
#include "battle/flow/AIActions.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotNetwork.h"
#include "battle/flow/PlayerManager.h"
#include "battle/flow/SpawnManager.h"
#include "battle/flow/StateController.h"
#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"
#include "config/helper/VelmorExtensionsRecords.h"

namespace {
using House = Ref<Korvane::ConfigData::Models::MapHouse>;
using T = BotHouseType;

Vector3 V(const Ref<Korvane::ConfigData::Models::Vector3D>& v) { return VelmorExtensions::ToVector3(v); }
}  // namespace

// Chooses House by the first branch that matches, so the order of the tests matters. A houseType
// other than None overrides the bot's kind; when no branch matches, House keeps its earlier value.
// The transform is touched only in the last block, so a caller can change the house without moving
// the bot.
void BotNetwork::UpdateHouse(bool updatePosition, int houseIndexInConfig) {
  Ref<EnemyStats> k = Kind();
  Ref<SpawnManager> spawn = SpawnManager::Instance();
  if (spawn && k) {
    int mt = k->MoveType;
    int hi = houseIndexInConfig;
    // With houseType None the kind test decides; otherwise only an equal type passes. A boat given
    // TankPosition therefore fails the soldier test and takes the tank branch, although its kind
    // is a boat.
    auto is = [&](bool kindTest, T type) { return (houseType == T::None && kindTest) || houseType == type; };
    Ref<EnemyNavMesh> nav = state ? state->NavMeshController() : Ref<EnemyNavMesh>();
    if (is(k->IsSoldier(), T::FriendPosition) || houseType == T::SoldierPosition) {
      // Inside this branch the kind's IsFriend flag decides, not houseType: a bot given
      // FriendPosition whose kind is no friend still gets the closest house.
      if (k->IsFriend) {
        House = spawn->GetMovePostionForFriendUnduplicate();
      } else {
        bool duplicate = false;
        // Closeness is measured from where the bot stands now, which works because the move to a
        // spawn point comes later in this method. No other branch here writes IsDuplicateHouse, so
        // it keeps its last value for them.
        House = spawn->GetClosestHouseSpawn(GetTransform()->Position(), mt, duplicate);
        IsDuplicateHouse = duplicate;
      }
    } else if (is(k->IsTank(), T::TankPosition)) {
      House = spawn->GetTankPostionUnDuplicate(mt, hi);
    } else if (is(k->IsVehicleNoTank(), T::MovePosition)) {
      House = spawn->GetMovePostionForVehicleUnDuplicate(mt, hi);
    } else if (is(k->IsHelicopter(), T::FlyPosition)) {
      House = spawn->GetFlyPostionForHelicopter();
    } else if (is(k->IsDrone(), T::DronePosition)) {
      House = spawn->GetDronePostion();
    } else if (is(k->IsBoat(), T::SwimPosition)) {
      House = spawn->GetSwimPostionForBoatUnduplicate(mt, hi);
    } else if (is(k->IsAircraft(), T::AirlinePosition) || k->IsAircraft2()) {
      // IsAircraft2 stands outside the type check, so such a kind lands here under a foreign
      // houseType too, unless an earlier branch has taken it. IsCarSuicide works the same way in
      // the suicide branch.
      House = spawn->GetAirlinePostionForAircraft(hi);
    } else if (is(k->IsAirplane(), T::AirplanePosition)) {
      House = spawn->GetAirplanePostionForAircraft(hi);
    } else if (is(k->IsSuicideAttack(), T::SuicidePosition) || k->IsCarSuicide()) {
      // Clearing IsMove makes UpdateProfile send the bot to the house's AttackPoint instead of
      // along its way points.
      if (nav) nav->IsMove = false;
      if (auto shared = spawn->GetSuicidePositionUnDuplicate(hi, mt)) {
        // The attack point is written into a clone, so the house object held by the spawn manager
        // keeps its own. A null result leaves House as it was.
        House = shared->Clone();
        House->AttackPoint = VelmorExtensions::ToVector3D(state ? state->GetSuicidePoint() : Vector3::Zero());
      }
    } else if (houseType == T::None && k->IsHeliFireAnimator()) {
      House = spawn->GetFlyPostionForHelicopter();
    } else if (is(k->IsBoeingCarryAnimator(), T::BoeingCarryPosition)) {
      House = spawn->GetBoeingCarryPostionUnduplicate(mt, hi);
    } else if (is(k->IsHeliCarryAnimator(), T::HeliCarryPosition)) {
      House = spawn->GetHeliCarryPostion();
    } else if (is(k->IsTankDesant(), T::TankDesantPosition)) {
      House = spawn->GetTankDesantPostionUnDuplicate(hi, mt);
    } else if (is(k->IsRoadKillScumPositition(), T::RoadKillScumPostion)) {
      House = spawn->GetRoadKillScumPostionUnDuplicate(hi, mt);
    } else if (is(k->IsMechPositition(), T::MechPositition)) {
      House = spawn->GetMechPostionUnDuplicate(hi, mt);
    } else if (is(k->IsAirDrop(), T::AirdropPosition)) {
      House = spawn->GetAirdropPostionForAircraft();
    } else if (is(k->IsStaticObject(), T::StaticPosition)) {
      House = spawn->GetStaticPostionUnDuplicate(hi);
    } else if (is(k->IsStaticDropObject(), T::StaticDropPosition)) {
      House = spawn->GetStaticDropPostionUnDuplicate(hi);
    } else if (is(k->IsSwimmingCar(), T::SwimmingCarPosition)) {
      House = spawn->GetSwimmingCarPostionUnDuplicate(hi, mt);
    } else if (is(k->IsFlamer(), T::FlamePosition)) {
      House = spawn->GetFlamePostionUnDuplicate(hi, mt);
    } else if (is(k->IsFlowFlamer(), T::FlowFlamePosition)) {
      House = spawn->GetFlowFlamePostionUnDuplicate(hi, mt);
    } else if (is(k->IsThrowerFlamer(), T::ThrowerFlamePosition)) {
      House = spawn->GetThrowerFlamePostionUnDuplicate(hi, mt);
    } else if (is(k->IsBallFlamer(), T::BallFlamePosition)) {
      House = spawn->GetBallFlamePostionUnDuplicate(hi, mt);
    } else if (is(k->IsSpecialFlamer(), T::SpecialFlamePosition)) {
      House = spawn->GetSpecialFlamePostionUnDuplicate(hi, mt);
    } else if (is(k->IsHe111(), T::He111Position)) {
      House = spawn->GetHe111PostionUnDuplicate(hi);
    } else if (is(k->IsHeavy(), T::HeavyPosition)) {
      House = spawn->GetHeavyPositionUnDuplicate(hi, mt);
    } else if (is(k->IsBattleShip(), T::BattleShipPosition)) {
      if (nav) nav->IsMove = false;
      House = spawn->GetBattleShipPositionUnDuplicate(hi);
    } else if (is(k->IsArmorRocket(), T::ArmorRocketPosition)) {
      House = spawn->GetArmorRocketPositionUnDuplicate(hi, mt);
    } else if (is(k->IsHeliTransport(), T::HeliTransportPosition)) {
      House = spawn->GetHeliTransportPositionUnDuplicate(hi, mt);
    } else if (is(k->IsFlameTank(), T::FlameTankPosition)) {
      House = spawn->GetFlameTankPositionUnDuplicate(hi);
    } else if (is(k->IsJeepCar(), T::JeepCarPosition)) {
      House = spawn->GetJeepCarPositionUnDuplicate(hi, mt);
    } else if (is(k->IsBTRP(), T::BTRPosition)) {
      House = spawn->GetBTRPPositionUnDuplicate(hi, mt);
    } else if (is(k->IsStuGIVP(), T::StuGIVPPosition)) {
      House = spawn->GetStuGIVPPositionUnDuplicate(hi, mt);
    } else if (is(k->IsVehicleBossPositition(), T::VehicleBossPositition)) {
      House = spawn->GetVehicleBossPosititionUnDuplicate(hi, mt);
    } else if (is(k->IsContainer(), T::ContainerPositions)) {
      House = spawn->GetContainerPostionUnDuplicate(hi, mt);
    }
  }
  // A bot with a follow gets its house but is not placed by it.
  if (updatePosition && House && !HaveFollow()) {
    if (House->SpawnPoints) {
      // The index is drawn from 0 up to but not including the size, so three points give 0, 1 or
      // 2. The look direction below has its own draw and is not paired with the chosen point.
      const auto& points = *House->SpawnPoints;
      // A house its map gives no spawn point has no place for the bot: it is not put at the map's
      // origin, under the gun (check-map names such a house).
      if (points.empty())
        Debug::LogError("the house " + std::to_string(House->HouseIndex) + " given to " + GetGameObject()->Name() +
                        " has no spawn point");
      else
        GetTransform()->SetPosition(V(points[BattleRandom::Source().Range(0, static_cast<int>(points.size()))]));
    }
    if (House->LookPositions) {
      const auto& looks = *House->LookPositions;
      // An empty list turns the bot to zero angles, while a null list leaves its rotation alone.
      // The angles are relative to the parent, unlike the spawn position, which is set in world
      // space.
      Vector3 e =
          looks.empty() ? Vector3::Zero() : V(looks[BattleRandom::Source().Range(0, static_cast<int>(looks.size()))]);
      GetTransform()->SetLocalEulerAngles(e);
    }
  }
}

// Applies the current House to speed, way points and destination, so UpdateHouse has to choose the
// house first.
void BotNetwork::UpdateProfile(bool updatePosition) {
  if (!state) return;
  Ref<EnemyStats> k = Kind();
  Ref<EnemyNavMesh> nav = state->NavMeshController();
  // A missing kind gives 0, and 0 means the agent keeps the speed it has.
  float speed = k ? (k->IsHeavy() ? k->LowSpeed : k->moveSpeed) : 0;
  if (speed != 0 && nav) nav->SetMoveSpeed(speed, false);
  // This must come before the destination is set: it refills wayPointList and draws the
  // nextWayPoint that is read below.
  UpdateWayPoint();
  if (nav && !nav->IsMove) {
    if (House && House->AttackPoint && !Dead)
      nav->SetMoveDestination(V(House->AttackPoint), !GetTransform()->Parent(), true);
  } else if (nav && nav->IsMove && updatePosition) {
    int i = state->nextWayPoint;
    // A house without destinations leaves the list empty, so every index is refused here. With
    // three way points, 0 to 2 pass.
    if (i < 0 || i >= static_cast<int>(state->wayPointList.size())) {
      Debug::LogError("UpdateProfile: index " + std::to_string(i) + " is out of the way points of " +
                      GetGameObject()->Name());
      return;
    }
    nav->TurnAround(state->wayPointList[i], false);
    nav->ResumeAgent(false);
  }
}

void BotNetwork::UpdateWayPoint() {
  if (!state) return;
  // Both lists are emptied before the house is checked, so a bot without a house keeps no points
  // of an earlier one.
  state->wayPointList.clear();
  state->hidePointList.clear();
  if (!House) return;
  if (House->HouseHidePositions)
    for (const auto& h : *House->HouseHidePositions) {
      if (!h) continue;
      StateController::HidePoint point;
      point.Hide = V(h->Hide);
      // A hide point without look positions is still added, with an empty list.
      if (h->LookPositions)
        for (const auto& l : *h->LookPositions) point.LookPositions.push_back(V(l));
      state->hidePointList.push_back(std::move(point));
    }
  bool any = false;
  if (House->BotDestinations)
    for (const auto& d : *House->BotDestinations) {
      state->wayPointList.push_back(V(d));
      any = true;
    }
  // A draw needs at least one way point; with none, this method leaves nextWayPoint unchanged.
  if (any) state->RandomWayPoint();
}

void BotNetwork::OnLocalPlayerSwap(Vector3 housePos) {
  if (follow) {
    if (IsActiveAndEnabled())
      follow->StartCoroutine(follow->SmoothLerp(housePos));
    else
      follow->SetPos(housePos);
  }
  // A gun mount starts its aim again from the AI's first state.
  if (state && state->Turret && IsActiveAndEnabled()) state->Turret->ResetState();
}

// Returns the entry of legals closest in angle to the forward direction of currentPosition;
// distance plays no part. Without a list the single legal is the answer, even for a null
// currentPosition.
Ref<Transform> BotNetwork::FindLegal(const Ref<Transform>& currentPosition) const {
  if (legals.empty()) return legal;
  if (!currentPosition) return {};
  Ref<Transform> best;
  // The strict comparison against 90 drops everything beside or behind. Angles of 120, 40 and 70
  // give the second entry, 95 and 120 give null, and of two equal angles the earlier entry wins.
  float bestAngle = 90;
  for (const Ref<Transform>& l : legals) {
    if (!l) continue;
    float a = Vector3::Angle(l->Position() - currentPosition->Position(), currentPosition->Forward());
    if (a < bestAngle) {
      best = l;
      bestAngle = a;
    }
  }
  return best;
}

void BotNetwork::OnStartActtack() {
  Ref<EnemyStats> k = Kind();
  if (!k || !k->IsHeavy() || !state) return;
  // A heavy that fires single bullets, or a heavy suicide bot, changes its place as its attack
  // starts.
  if ((shooter && shooter->GetFireABullet()) || k->IsHeavySuicide()) {
    Ref<EnemyNavMesh> nav = state->NavMeshController();
    int i = state->nextWayPoint;
    if (nav && i >= 0 && i < static_cast<int>(state->wayPointList.size())) {
      nav->ResetPath();
      nav->MovingTo(state->wayPointList[i], false);
      nav->ResumeAgent(false);
      // The new way point is drawn after the move has been ordered, so it serves the next attack
      // and not this one.
      state->RandomWayPoint();
    }
  }
  // Counts down even when no move was possible. Starting from 2, two attacks bring it to 0, and
  // OnStartPatrol then begins the final run; that test is for exactly 0, not for less.
  if (k->IsHeavySuicide()) maxAttack -= 1;
}

void BotNetwork::OnStartPatrol() {
  Ref<EnemyStats> k = Kind();
  if (!k || !k->IsHeavySuicide() || maxAttack != 0 || !explosion || !state) return;
  // The final run: no more attacks, straight at the player.
  state->aiActive = false;
  // The notice and the hidden weapon come before the agent is checked, so they happen even for a
  // bot that has none.
  Suicide.Publish();
  if (shooter) shooter->HideWeapon();
  Ref<EnemyNavMesh> nav = state->NavMeshController();
  if (!nav) return;
  if (k->moveSpeed != 0) nav->SetMoveSpeed(k->moveSpeed, false);
  nav->ResetPath();
  // The goal is the point the agent gives for the player's position, not the raw position. Without
  // a player no new goal is set.
  if (Ref<Transform> player = PlayerManager::myPlayer) nav->MovingTo(nav->GetClosesPoint(player->Position()), false);
  nav->ResumeAgent(false);
}

void BotNetwork::SetExplosion() {
  if (explosion) explosion->IsExplosion = true;
}

void BotNetwork::FireBulletEvent() {
  if (!Kind()) return;
  StartCoroutine(turretLookAt ? FireTurretTask() : FireBulletTask());
}

// Runs n rounds, each a search for a target, a burst at it and a pause. It uses turretLookAt
// unchecked, because FireBulletEvent starts it only when that is set.
Routine BotNetwork::FireTurretTask() {
  // Machine-gun mounts follow their target and fire bullets; the other mounts fire rockets.
  constexpr int kMachineGunMount = 6;
  constexpr int kSearchTries = 10;
  constexpr int kShotsPerTarget = 100;
  Ref<EnemyStats> k = Kind();
  if (!k || !shooter || !state) co_return;
  int n = ShotCount(k->attackDuration, k->attackRate, -1);
  for (int round = 0; round < n; ++round) {
    // A round that finds nobody waits searchInterval ten times here and once more at its end: with
    // 0.5 seconds that is 5.5 seconds.
    for (int attempt = 0; attempt < kSearchTries; ++attempt) {
      if (state->Finder) state->chaseTarget = state->Finder->FindTarget(true);
      if (state->chaseTarget) break;
      co_await WaitForSeconds(k->searchInterval);
    }
    Ref<Transform> target = state->chaseTarget;
    // The target may be a part below the bot, so the bot is looked up through its parents. A
    // target without one gets no shots in this round.
    Ref<BotNetwork> victim = target ? target->GetGameObject()->GetComponentInParent<BotNetwork>() : nullptr;
    if (victim) {
      shooter->bullets = kShotsPerTarget;
      // The victim is checked again before each shot, since it can die or be disabled during the
      // waits.
      for (int shot = 0; shot < kShotsPerTarget && !victim->Dead && victim->IsActiveAndEnabled(); ++shot) {
        co_await WaitForSeconds(k->AttackShowTime);
        // Read again after the wait, because chaseTarget is shared state that may have changed or
        // been cleared meanwhile.
        Ref<Transform> aim = state->chaseTarget;
        if (!aim) break;
        if (k->Type == kMachineGunMount) {
          turretLookAt->SetTarget(aim);
          shooter->Fire_FireABullet(aim);
        } else {
          shooter->Fire_FireOtherBullet(aim, false, true);
        }
      }
      if (k->Type == kMachineGunMount) {
        co_await WaitForSeconds(k->AttackShowTime);
        turretLookAt->TurnBack();
      }
    }
    co_await WaitForSeconds(k->searchInterval);
  }
}

Routine BotNetwork::FireBulletTask() {
  Ref<EnemyStats> k = Kind();
  if (!k || !shooter) co_return;
  int n = ShotCount(k->attackDuration, k->attackRate, -1);
  shooter->bullets = n;
  // Counts against the local n, so changes to shooter->bullets do not alter the number of shots.
  for (int i = 0; i < n; ++i) {
    co_await WaitForSeconds(k->AttackShowTime);
    shooter->Fire_FireABullet(PlayerManager::myPlayer);
  }
}

void BotNetwork::FireBzkEvent() {
  if (!Kind()) return;
  StartCoroutine(FireBzkTask());
}

Routine BotNetwork::FireBzkTask() {
  Ref<EnemyStats> k = Kind();
  if (!k || !shooter) co_return;
  shooter->bullets = ShotCount(k->attackDuration, k->attackRate, -1);
  // The limit is read from the shooter on each pass, so a change to bullets during a wait changes
  // how many shots follow. If it drops from 5 to 2 after two shots, the loop ends.
  for (int i = 0; i < shooter->bullets; ++i) {
    co_await WaitForSeconds(k->AttackShowTime);
    Ref<Transform> target = PlayerManager::myPlayer;
    if (turretLookAt && state) {
      if (state->Finder) state->chaseTarget = state->Finder->FindTarget(true);
      target = state->chaseTarget;
    }
    shooter->Fire_FireOtherBullet(target, false, true);
  }
}

void BotNetwork::FireBombEvent(const Ref<Transform>& muzzle) {
  if (shooter) shooter->Fire_Bomb(PlayerManager::myPlayer, muzzle);
}
