#pragma once
// The foot soldiers' world: the vehicles' world with the infantry templates registered, a heavy
// rocket soldier of kind 30 (statistics 31, 3 m/s, 400 health) whose rocket pack carries three
// backpack rockets (statistics 23, placed at once) a salvo, and a shield maniac (statistics 32,
// 4 m/s) carrying backpack rockets as grenades and a riot shield (statistics 33, 50 health), and
// the simplest rifleman (statistics 34: 7 damage on bots, a 0.15 spread at them), a deer
// (statistics 35), a root-motion rider walking 3 m/s (statistics 36) and the stance rifleman on
// the same base (statistics 37: 1 to 3 shots a magazine, fire bottles within 60 m, 10 s apart),
// the rifle-and-bazooka bandit (statistics 38, 3 m/s) and the half-track's rocketeer (statistics
// 39: the heavy soldier's numbers, a 3 s hold behind cover) and the gunman aimed by inverse
// kinematics (statistics 40, 3 m/s), and the rocket boss's walker (statistics 41).
#include "VehiclesFixture.h"
#include "battle/enemy/SoldierAnimator.h"
#include "enemies/infantry/BotBanditMove.h"
#include "enemies/infantry/BotSoldierGunMove.h"
#include "enemies/infantry/InfantryTemplates.h"
#include "enemies/infantry/ManiacMove.h"
#include "enemies/infantry/SoldierHeavyMove.h"

namespace enemies_test {

// Counts the messages it hears.
struct Tally {
  int n = 0;
  void On() { ++n; }
};

class InfantryFixture : public VehiclesFixture {
 protected:
  static constexpr int32_t kHeavy = 31, kManiac = 32, kShield = 33, kSimple = 34, kDeer = 35, kRider = 36,
                           kStanceRifleman = 37, kBandit = 38, kRocketeer = 39, kIKGunman = 40, kRocketBoss = 41;

  void SetUp() override {
    VehiclesFixture::SetUp();
    config->BotStats->push_back(HeavyStats(kHeavy, "enemy_heavy_rocket"));
    auto rocketeer = HeavyStats(kRocketeer, "enemy_halftrack_rocketeer");
    rocketeer->attackOnBotDuration = 3;
    config->BotStats->push_back(rocketeer);
    auto maniac = FixtureRifleman();
    maniac->Id = kManiac;
    maniac->Model = "enemy_shield_maniac";
    maniac->health = 300;
    maniac->moveSpeed = 4;
    auto kit = New<BM::CarryAttribute>();
    kit->Amount = 1;
    kit->BotStatConfig = NewList<Ref<BM::BotSpawnConfig>>({FixtureSpawn(23, 1), FixtureSpawn(kShield, 1)});
    maniac->CarryAttributes = NewList<Ref<BM::CarryAttribute>>({kit});
    config->BotStats->push_back(maniac);
    auto shield = FixtureRifleman();
    shield->Id = kShield;
    shield->Model = "enemy_riot_shield";
    shield->Type = 4;
    shield->health = 50;
    shield->TimeSpawn = 0;
    config->BotStats->push_back(shield);
    auto simple = FixtureRifleman();
    simple->Id = kSimple;
    simple->Model = "enemy_simple_rifleman";
    simple->damageOnBot = 7;
    simple->attackOnBotInaccuracy = 0.15f;
    config->BotStats->push_back(simple);
    auto deer = FixtureRifleman();
    deer->Id = kDeer;
    deer->Model = "animal_deer";
    config->BotStats->push_back(deer);
    auto rider = FixtureRifleman();
    rider->Id = kRider;
    rider->Model = "enemy_bandit_rider";
    rider->moveSpeed = 3;
    config->BotStats->push_back(rider);
    auto stance = FixtureRifleman();
    stance->Id = kStanceRifleman;
    stance->Model = "enemy_stance_rifleman";
    stance->moveSpeed = 3;
    stance->AmmoAttribute = New<BM::AmmoAttribute>();
    stance->AmmoAttribute->Cooldown = 10;
    stance->AmmoAttribute->Range = 60;
    stance->AmmoAttribute->Bounciness = 50;
    config->BotStats->push_back(stance);
    auto bandit = FixtureRifleman();
    bandit->Id = kBandit;
    bandit->Model = "enemy_bazooka_bandit";
    bandit->moveSpeed = 3;
    config->BotStats->push_back(bandit);
    auto ikGunman = FixtureRifleman();
    ikGunman->Id = kIKGunman;
    ikGunman->Model = "enemy_ik_gunman";
    ikGunman->moveSpeed = 3;
    config->BotStats->push_back(ikGunman);
    auto boss = FixtureRifleman();
    boss->Id = kRocketBoss;
    boss->Model = "enemy_rocket_boss";
    boss->moveSpeed = 2;
    config->BotStats->push_back(boss);
    // Rockets fly the moment they are launched.
    Stats(23).TimeSpawn = 0;
  }

  static Ref<BM::EnemyStats> HeavyStats(int32_t id, const char* model) {
    auto heavy = FixtureRifleman();
    heavy->Id = id;
    heavy->BotName = "Heavy";
    heavy->Model = model;
    heavy->Type = 30;
    heavy->health = 400;
    heavy->moveSpeed = 3;
    auto rockets = New<BM::CarryAttribute>();
    rockets->Amount = 1;
    rockets->BotStatConfig = NewList<Ref<BM::BotSpawnConfig>>({FixtureSpawn(23, 3)});
    heavy->CarryAttributes = NewList<Ref<BM::CarryAttribute>>({rockets});
    return heavy;
  }

  // A heavy soldier standing at `at` facing +z with the given house destinations; its release
  // polling has not run yet.
  Ref<BotNetwork> SpawnHeavy(Vector3 at, std::initializer_list<Vector3> destinations) {
    return SpawnKind(kHeavy, at, destinations);
  }
  Ref<BotNetwork> SpawnKind(int32_t statId, Vector3 at, std::initializer_list<Vector3> destinations) {
    Ref<BotNetwork> bot = SpawnOne(Manager(), statId, at);
    if (!bot) return bot;
    bot->House = VehicleHouse(destinations);
    bot->GetTransform()->SetPositionAndRotation(at, Quaternion::Identity());
    return bot;
  }
  // The living bots of a statistics id.
  int Living(int32_t statId) const {
    int n = 0;
    for (const Ref<BotNetwork>& b : LiveBots()) n += b->Kind() && b->Kind()->Id == statId;
    return n;
  }
  static Ref<SoldierHeavyMove> Heavy(const Ref<BotNetwork>& bot) { return bot->GetComponent<SoldierHeavyMove>(); }
  static bool Walking(const Ref<HumanMoveBase>& m) { return m->botAction.Contains("BotMoveAction"); }
  static float DeadType(const Ref<HumanMoveBase>& m) { return m->ator->GetFloat("DeadType"); }
  void Kill(const Ref<BotNetwork>& bot) { bot->BotTakeDamage(true, 0, 100000, false); }
  // An empty holder `height` metres above the ground at `at`, the bot seated under it.
  Ref<Transform> SeatUnder(const Ref<BotNetwork>& bot, Vector3 at) {
    Ref<Transform> seat = GameObject::Create("Seat")->GetTransform();
    seat->SetPosition(at);
    bot->GetTransform()->SetParent(seat, false);
    bot->GetTransform()->SetLocalPosition(Vector3::Zero());
    return seat;
  }
};

}  // namespace enemies_test
