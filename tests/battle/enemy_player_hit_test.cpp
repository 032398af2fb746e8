// What one hostile bullet costs the local player: the body scale, the turret's armour, the floor
// of 1, a dead player, and the tutorial that never kills.
#include <gtest/gtest.h>

#include "BotsFixture.h"
#include "battle/enemy/TUtilities.h"

namespace battle_test {
namespace {

struct FireLog {
  int shots = 0;
  void OnFire() { ++shots; }
};

using PlayerHitTest = BotsFixture;

struct PlayerHitCase {
  const char* name;
  float damage;  // both ends of the bot's range
  float bodyScale;
  int reduce;
  bool tutorial;
  int healthBefore;
  int healthAfter;
};

TEST_F(PlayerHitTest, OneHitCosts) {
  const PlayerHitCase cases[] = {
      {"raw damage less the turret's armour", 6, 1, 2, false, 1000, 996},
      {"scaled by the body scale, truncated", 4, 2.5f, 0, false, 1000, 990},
      {"armour above the damage still costs one", 4, 1, 9, false, 1000, 999},
      {"a fraction of a point truncates to the floor", 0.5f, 1, 0, false, 1000, 999},
      {"a dead player takes nothing", 6, 1, 0, false, 0, 0},
      {"the tutorial never kills", 6, 1, 0, true, 5, 5},
      {"the tutorial hurts short of a kill", 4, 1, 0, true, 5, 1},
  };
  Ref<BotManager> manager = MakeManager();
  for (const PlayerHitCase& c : cases) {
    SCOPED_TRACE(c.name);
    config->BattleConfig->ShoreHoldDamageConfig->BodyScale = c.bodyScale;
    for (auto& info : *(*config->Turrets)[0]->UpgradeInfos) info->TurretParam->Reduce = c.reduce;
    player->ModeType =
        c.tutorial ? Korvane::ConfigData::Enums::ModeType::Tutorial : Korvane::ConfigData::Enums::ModeType::ShoreHold;
    Stats(11).damageMinPercent = Stats(11).damageMaxPercent = c.damage;
    Ref<BotNetwork> bot = SpawnOne(manager, 11);
    FireLog fire;
    bot->Fire.AddListener(VelmorFW::EventDriven::Bind<&FireLog::OnFire>(&fire));
    InfoExtensions::SetDefaultStats(c.healthBefore, true);
    TUtilities::ProcessBulletsHitNonRaycast(bot, 1);
    EXPECT_EQ(InfoExtensions::GetHealth(), c.healthAfter);
    EXPECT_EQ(fire.shots, 1);  // the shot's moment, whether it hurt or not
    bot->Fire.RemoveListener(VelmorFW::EventDriven::Bind<&FireLog::OnFire>(&fire));
  }
}

TEST_F(PlayerHitTest, TheHitNamesItsShooterAndTheBody) {
  Ref<BotNetwork> bot = SpawnOne(MakeManager(), 11);
  TUtilities::ProcessBulletsHitNonRaycast(bot, 1);
  EXPECT_EQ(InfoExtensions::GetShooterId(), bot->Profile->CurrentHouseID);
  EXPECT_EQ(InfoExtensions::GetDamageSlot(), Korvane::ConfigData::Enums::DamageSlot::Body);
  // Without statistics no hit is applied at all.
  bot->state->enemyStats = nullptr;
  int before = InfoExtensions::GetHealth();
  TUtilities::ProcessBulletsHitNonRaycast(bot, 1);
  EXPECT_EQ(InfoExtensions::GetHealth(), before);
}

}  // namespace
}  // namespace battle_test
