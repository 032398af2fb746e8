// The scripted gunner on the fixture map: it kills ten riflemen by the head zone through the rig's
// real shots, and the battle statistics agree with the trace; it follows a rig that replaces its own.
#include <gtest/gtest.h>

#include <algorithm>

#include "RigFixture.h"
#include "battle/player/LocalPlayer.h"
#include "battle/player/ScriptedGunner.h"

namespace battle_test {
namespace {

class PlayerGunnerTest : public RigFixture {
 protected:
  // A gunner on `rig` that outlives the riflemen's fire.
  static Ref<ScriptedGunner> Gunner(const Ref<LocalPlayer>& rig, bool heads) {
    InfoExtensions::maxHealth = 1000000;
    InfoExtensions::SetDefaultStats(1000000, true);
    Ref<ScriptedGunner> gunner = rig->GetGameObject()->AddComponent<ScriptedGunner>();
    gunner->Configure(kSeed, 0, heads);
    return gunner;
  }
};

TEST_F(PlayerGunnerTest, TheGunnerKillsTenRiflemenByTheHeadAndTheStatisticsMatch) {
  // Body armour that leaves a body round 1 point: the riflemen fall to the head zone.
  Stats(11).armorBody = 59;
  auto sink = StartTrace();
  StartBattle();
  Ref<LocalPlayer> rig = PlayerManager::_localPlayer;
  ASSERT_TRUE(rig);
  Ref<ScriptedGunner> gunner = Gunner(rig, true);
  // Counted on the raw lines as they come: parsing the whole trace every frame would be quadratic.
  size_t seen = 0;
  int playerKills = 0;
  auto kills = [&] {
    for (; seen < sink->lines.size(); ++seen) {
      const std::string& line = sink->lines[seen];
      if (line.find("\"ev\":\"kill\"") != std::string::npos && line.find("\"by\":\"player\"") != std::string::npos)
        ++playerKills;
    }
    return playerKills;
  };
  // The next round's riflemen come when a round's are all down, as the mode's round loop would send them.
  // A rifleman's hit reaction holds him still, often behind his cover, so the game time allowed is
  // generous.
  float nextRound = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        if (LiveBots().empty() && Time::TimeSinceStart() > nextRound) {
          Manager()->HideAll(NewList<Ref<BM::BotSpawnConfig>>({FixtureSpawn(11, 3)}), 0);
          nextRound = Time::TimeSinceStart() + 3;
        }
        return kills() >= 10;
      },
      360))
      << "kills: " << kills() << " live " << LiveBots().size() << " dead " << rig->PlayerHealth->isDead << " health "
      << InfoExtensions::GetHealth() << " error " << gunner->AimError() << " target "
      << (gunner->Target() ? gunner->Target()->Id() : -1) << " ammo "
      << rig->PlayerInventory->currentWeapon->currentAmmo << " reloading "
      << rig->PlayerInventory->currentWeapon->isReloading << " t " << Time::TimeSinceStart();
  BattleTrace::Stop();

  const std::vector<TraceEvent> events = BattleTraceReader::Parse(sink->lines);
  int killingHits = 0, headKills = 0, effective = 0;
  for (const TraceEvent& e : BattleTraceReader::Only(events, "hit")) {
    if (e.data["by"] != "player") continue;
    const int damage = e.data["damage"].get<int>(), left = e.data["health"].get<int>();
    effective += std::min(damage + left, damage);  // what counted against the health before
    if (left <= 0) {
      ++killingHits;
      // 60 a round through the head scale of 2.5; a body round takes 1.
      if (damage == 150) ++headKills;
    }
  }
  const int total = kills();
  EXPECT_EQ(killingHits, total);
  EXPECT_EQ(headKills, total) << "every kill by the head zone";
  for (const TraceEvent& e : BattleTraceReader::Only(events, "kill")) {
    if (e.data["by"] != "player") continue;
    EXPECT_EQ(e.data["kind"].get<int>(), 0) << "riflemen";
  }

  Ref<PlayerStats> stats = Config::PlayerStats;
  ASSERT_TRUE(stats);
  int statKills = 0;
  for (const auto& info : *stats->KillInfos) {
    EXPECT_EQ(info->WeaponID, 1);
    statKills += info->Kill;
  }
  EXPECT_EQ(statKills, total);
  EXPECT_EQ(stats->EffectiveDamage, effective);
  // Killing pellets are not counted as shots; every other pellet of the gunner is.
  const int pellets = static_cast<int>(std::count_if(
      events.begin(), events.end(), [](const TraceEvent& e) { return e.ev == "shot" && e.data["by"] == "player"; }));
  EXPECT_EQ(stats->TotalShot + killingHits, pellets);
  // Every hit that did not kill was a pellet on a body.
  const int hits = static_cast<int>(std::count_if(
      events.begin(), events.end(), [](const TraceEvent& e) { return e.ev == "hit" && e.data["by"] == "player"; }));
  EXPECT_GE(stats->TotalShotOnTarget, hits - killingHits);
  EXPECT_LE(stats->TotalShotOnTarget, stats->TotalShot);
}

// The gunner keeps its rig from frame to frame; a rig that takes the place of a gone one (here
// made while the object is off, holding the same parts) is the one it aims and fires through.
TEST_F(PlayerGunnerTest, TheGunnerAimsThroughARigThatTakesTheGoneOnesPlace) {
  StartBattle();
  Ref<LocalPlayer> old = PlayerManager::_localPlayer;
  ASSERT_TRUE(old);
  Ref<GameObject> object = old->GetGameObject();
  Ref<ScriptedGunner> gunner = Gunner(old, false);
  Manager()->HideAll(NewList<Ref<BM::BotSpawnConfig>>({FixtureSpawn(11, 3)}), 0);
  ASSERT_TRUE(RunUntil([] { return Input::GetButton("Fire"); }, 60)) << "error " << gunner->AimError();

  object->SetActive(false);
  Ref<LocalPlayer> fresh = object->AddComponent<LocalPlayer>();
  fresh->PlayerHealth = old->PlayerHealth;
  fresh->PlayerInventory = old->PlayerInventory;
  fresh->PlayerRotate = old->PlayerRotate;
  fresh->PlayerInfo = old->PlayerInfo;
  fresh->PlayerShooter = old->PlayerShooter;
  fresh->PlayerController = old->PlayerController;
  fresh->CameraRotate = old->CameraRotate;
  fresh->CameraDeath = old->CameraDeath;
  EngineObject::Destroy(old);
  engine.Step();
  ASSERT_FALSE(old);
  PlayerManager::_localPlayer = fresh;
  object->SetActive(true);
  EXPECT_FALSE(Input::GetButton("Fire"));
  EXPECT_TRUE(RunUntil([] { return Input::GetButton("Fire"); }, 60)) << "error " << gunner->AimError();
}

// A bot the view cannot turn to (here every rifleman stands below the gun, under a lowest pitch
// set above the horizon) is not taken: the gunner holds fire rather than aim at it for ever, and
// takes a rifleman as soon as the pitch reaches down to him.
TEST_F(PlayerGunnerTest, TheGunnerTakesOnlyBotsTheViewCanTurnTo) {
  StartBattle();
  Ref<LocalPlayer> rig = PlayerManager::_localPlayer;
  ASSERT_TRUE(rig);
  Ref<ScriptedGunner> gunner = Gunner(rig, false);
  rig->CameraRotate->SocketO_ChangeYLimit.Call(5, 45);
  Manager()->HideAll(NewList<Ref<BM::BotSpawnConfig>>({FixtureSpawn(11, 3)}), 0);
  ASSERT_TRUE(RunUntil([&] { return !LiveBots().empty(); }, 30));
  for (int frame = 0; frame < 300; ++frame) {
    engine.Step();
    ASSERT_FALSE(gunner->Target()) << "frame " << frame;
    ASSERT_FALSE(Input::GetButton("Fire")) << "frame " << frame;
  }
  rig->CameraRotate->SocketO_ChangeYLimit.Call(-45, 45);
  EXPECT_TRUE(RunUntil([] { return Input::GetButton("Fire"); }, 60)) << "error " << gunner->AimError();
  EXPECT_TRUE(gunner->Target());
}

}  // namespace
}  // namespace battle_test
