// The player's rocket launcher on the real frame loop: how it splits the owned rockets between
// magazine, reserve and backup, a homing rocket that finds an enemy off its line and hits it
// through the shooter's hit routine, and the switch that makes rockets fly straight (the enemy
// still hears of the lock: its counter-measures answer any rocket that chose it); held beside the
// gun in the hands, the launcher still answers its own button.
#include <gtest/gtest.h>

#include "ProjectileFixture.h"

namespace battle_test {
namespace {

using ProjectileLauncherTest = ProjectileFixture;

// Counts the notices an enemy's hub gets when a rocket locks on to it.
struct LockLog {
  int notices = 0;
  void Take(const Ref<Transform>&) { ++notices; }
};

TEST_F(ProjectileLauncherTest, TheLauncherSplitsTheOwnedRockets) {
  // A main-mode secondary with a magazine of 2: the backup is taken only when more than a
  // magazine remains after filling it.
  struct Row {
    int owned, loaded, reserve, backup;
  };
  for (const Row& r : {Row{5, 2, 0, 3}, Row{4, 2, 2, 0}, Row{1, 1, 0, 0}}) {
    SCOPED_TRACE(r.owned);
    Ref<LocalPlayer> rig = MakeLauncherRig(r.owned);
    Ref<LocalRPG> rpg = Launcher(rig);
    ASSERT_TRUE(rpg) << "a main-mode secondary uses the packaged launcher";
    EXPECT_EQ(rpg->currentAmmo, r.loaded);
    EXPECT_EQ(rpg->ammo, r.reserve);
    EXPECT_EQ(rpg->backupAmmo, r.backup);
    Destroy(rig->GetGameObject());
    engine.Step();
  }
}

TEST_F(ProjectileLauncherTest, AHomingRocketTurnsOntoAnEnemyAndHitsIt) {
  // The enemy stands 8.5 degrees off the launcher's line, inside the rockets' 15; a straight
  // rocket passes it by. Homing is the switch's setting, read at launch.
  Stats(11).Type = 4;  // a kind rockets lock on to
  for (bool homing : {true, false}) {
    SCOPED_TRACE(homing ? "homing" : "straight");
    Ref<LocalPlayer> rig = MakeLauncherRig(5);
    Ref<BotManager> manager = MakeManager();
    Ref<BotNetwork> bot = Bot(manager, {6, 0, 40});
    Ref<ChangePlayerRocketType> rocketSwitch =
        GameObject::Create("RocketSwitch")->AddComponent<ChangePlayerRocketType>();
    if (!homing) rocketSwitch->HandleSwitchRocketClicked();
    LockLog locks;
    bot->SocketO_OnIsTargetOfRocket.AddListener(VelmorFW::EventDriven::Bind<&LockLog::Take>(&locks));
    auto sink = StartTrace();
    InputScript::SetButton("Fire2", true);
    engine.Step();
    InputScript::SetButton("Fire2", false);
    ASSERT_EQ(Events(sink, "rocket").size(), 1u);
    EXPECT_EQ(Launcher(rig)->currentAmmo, 1);
    EXPECT_EQ(player->WeaponDatas->front()->AmmoAmount->Get(9), 4) << "one owned rocket spent";
    // The fuse is the flight time over the range: 200 at 40, 5 s.
    RunSeconds(5.5f);
    std::vector<TraceEvent> blasts = Events(sink, "explosion");
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ(locks.notices, 1);
    if (homing) {
      EXPECT_LT(blasts[0].t, 2) << "it hit on the way, not by its fuse";
      // Within 2 of the lock point: the rocket's 200 falls off over the rings from there.
      EXPECT_GT(1000 - bot->Health, 100);
    } else {
      EXPECT_EQ(bot->Health, 1000);
    }
    bot->SocketO_OnIsTargetOfRocket.RemoveListener(VelmorFW::EventDriven::Bind<&LockLog::Take>(&locks));
    BattleTrace::Stop();
    Destroy(rig->GetGameObject());
    Destroy(bot->GetGameObject());
    Destroy(manager->GetGameObject());
    Destroy(rocketSwitch->GetGameObject());
    engine.Step();
  }
}

TEST_F(ProjectileLauncherTest, TheSecondaryLauncherFiresBesideTheGunInHand) {
  // The machine gun in the hands and the launcher beside it: each answers its own button.
  auto gun = New<BM::WeaponData>();
  gun->WeaponId = 1;
  auto rockets = New<BM::WeaponData>();
  rockets->WeaponId = 2;
  rockets->AmmoAmount = NewMap<int32_t, int32_t>();
  rockets->AmmoAmount->Set(9, 5);
  player->WeaponDatas = NewList<Ref<BM::WeaponData>>({gun, rockets});
  player->CurrentWeaponIndex = 0;
  Ref<LocalPlayer> rig = MakeRig();
  Ref<PlayerInventory> inventory = rig->PlayerInventory;
  ASSERT_EQ(inventory->weapons.size(), 2u);
  Ref<LocalWeapon> inHand = inventory->currentWeapon;
  auto rpg = std::dynamic_pointer_cast<LocalRPG>(inventory->secondWeapon.Shared());
  ASSERT_TRUE(rpg);
  ASSERT_NE(inHand.Get(), rpg.get());
  const int32_t gunLoaded = inHand->currentAmmo;
  auto sink = StartTrace();
  InputScript::SetButton("Fire2", true);
  engine.Step();
  InputScript::SetButton("Fire2", false);
  EXPECT_EQ(Events(sink, "rocket").size(), 1u) << "the launcher beside the gun fired";
  EXPECT_EQ(rpg->currentAmmo, 1);
  EXPECT_EQ(inHand->currentAmmo, gunLoaded) << "the gun in the hands did not";
  EXPECT_EQ(inventory->currentWeapon.Get(), inHand.Get());
  BattleTrace::Stop();
}

}  // namespace
}  // namespace battle_test
