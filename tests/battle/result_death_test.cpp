// The death screen in a main-mode battle offline: the player falls to a bot, the screen offers a
// revival, and giving up (by the button, by the count-down, or with no revival left) brings the
// failed game's end five seconds later, which sends the result once; a gold revival pays the
// price of its count and puts the player back with the configured health.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ModeFixture.h"
#include "battle/result/UIDeath.h"
#include "config/helper/Config.h"
#include "engine/ui/UiDriver.h"

namespace battle_test {
namespace {

class DeathScreenTest : public ModeFixture {
 protected:
  void SetUp() override {
    ModeFixture::SetUp();
    auto& respawn = config->BattleConfig->PVEConfig->ShoreHoldReSpawnConfig;
    respawn->GoldRespawn->Set(0, 20);
    respawn->GoldRespawn->Set(1, 40);
    respawn->MaxRespawn = 2;
    respawn->Health = 0.5f;
    respawn->ProtectTime = 4;
    config->BattleConfig->PVEConfig->TimeEnd = 6;
  }

  // Starts the battle, waits for a bot and lets it kill the player.
  void StartAndDie() {
    StartModeBattle();
    death = UIManager::Instance()->uiDeath;
    ASSERT_TRUE(death);
    ASSERT_TRUE(RunUntil([&] { return !LiveBots().empty(); }, 10));
    KillPlayer();
  }
  void KillPlayer() {
    std::vector<Ref<BotNetwork>> bots = LiveBots();
    ASSERT_FALSE(bots.empty());
    InfoExtensions::TakeDamage(bots[0]->Id(), 10000, InfoExtensions::DamageSlot::Body, {});
    diedAt = Time::TimeSinceStart();
    engine.Step();
    engine.Step();
  }
  bool Shown(const Ref<Component>& c) { return c && UiDriver().Visible(c->GetGameObject()); }

  Ref<UIDeath> death;
  float diedAt = 0;
};

enum class GiveUp { Button, CountDown, NoRevivalLeft };

TEST_F(DeathScreenTest, GivingUpEndsTheFailedGameFiveSecondsLaterWithOneSend) {
  struct Row {
    GiveUp how;
    float endAfterDeath;  // seconds from the death to the game-over view
  };
  // The count-down is the battle's 6 s; the button is pressed a second after the death.
  for (const Row& row : {Row{GiveUp::Button, 1 + 5}, Row{GiveUp::CountDown, 6 + 5}, Row{GiveUp::NoRevivalLeft, 5}}) {
    SCOPED_TRACE(static_cast<int>(row.how));
    if (row.how == GiveUp::NoRevivalLeft) config->BattleConfig->PVEConfig->ShoreHoldReSpawnConfig->MaxRespawn = 0;
    StartAndDie();
    if (row.how != GiveUp::NoRevivalLeft) {
      EXPECT_TRUE(death->isShowing);
      EXPECT_EQ(death->respawnRemainTxt->GetText().ValueOr(""), "1");
      EXPECT_TRUE(Shown(death->skipToEndGameBtn));
      EXPECT_FALSE(Shown(death->respawnWithGoldPVEBtn));  // no gold in the account
      EXPECT_TRUE(Shown(death->respawnByPVE));
    }
    if (row.how == GiveUp::Button) {
      RunSeconds(1 - 2 * kFrame);
      ASSERT_TRUE(UiDriver().Click(death->skipToEndGameBtn->GetGameObject()));
    }
    ASSERT_TRUE(RunUntil([&] { return !recorder->endGames.empty(); }, 20));
    EXPECT_NEAR(recorder->endGames[0] - diedAt, row.endAfterDeath, 3 * kFrame);
    Ref<PlayerStats> stats = Config::PlayerStats;
    ASSERT_TRUE(stats);
    RunUntil([&] { return stats->sendSuccess; }, 3);
    EXPECT_EQ(stats->sendCount, 1);
    ASSERT_TRUE(stats->reqData);
    EXPECT_FALSE(stats->reqData->IsLastManStanding);
    EXPECT_FALSE(death->GetGameObject()->ActiveSelf());  // the game-over view took its place
    // Nothing asks for the end again: not the count-down, not a second request of the screen.
    RunSeconds(12);
    EXPECT_EQ(recorder->endGames.size(), 1u);
    EXPECT_EQ(stats->sendCount, 1);
    TearDown();
    SetUp();
  }
}

TEST_F(DeathScreenTest, AGoldRevivalPaysItsCountsPriceAndRestoresTheConfiguredHealth) {
  player->Gold = 30;
  StartAndDie();
  ASSERT_TRUE(Shown(death->respawnWithGoldPVEBtn));
  EXPECT_EQ(death->goldRespawnPvETxt->GetText().ValueOr(""), "20");
  ASSERT_TRUE(UiDriver().Click(death->respawnWithGoldPVEBtn->GetGameObject()));
  engine.Step();
  EXPECT_EQ(player->Gold, 10);
  EXPECT_EQ(player->GoldReSpawn, 1);
  EXPECT_EQ(player->AmountReSpawn, 1);
  EXPECT_EQ(InfoExtensions::GetHealth(), InfoExtensions::maxHealth / 2);
  EXPECT_FALSE(InfoExtensions::IsDead());
  EXPECT_FALSE(death->isShowing);
  EXPECT_FALSE(Shown(death->skipToEndGameBtn));
  // Revived, the player's count-down to the end no longer runs.
  RunSeconds(15);
  EXPECT_TRUE(recorder->endGames.empty());

  // The second death: 40 is more than the 10 left, so only the video and the give-up remain.
  KillPlayer();
  EXPECT_TRUE(death->isShowing);
  EXPECT_EQ(death->respawnRemainTxt->GetText().ValueOr(""), "0");
  EXPECT_FALSE(Shown(death->respawnWithGoldPVEBtn));
  EXPECT_EQ(death->goldRespawnPvETxt->GetText().ValueOr(""), "40");
  ASSERT_TRUE(UiDriver().Click(death->skipToEndGameBtn->GetGameObject()));
  ASSERT_TRUE(RunUntil([&] { return Config::PlayerStats && Config::PlayerStats->sendSuccess; }, 10));
  EXPECT_EQ(Config::PlayerStats->reqData->GoldRepawn, 1);
}

// The packaged revival prices: every revival the battle offers has a price of its own (none shows
// the "100" of a count the table lacks), and the first is within what a campaign account holds.
TEST_F(DeathScreenTest, ThePackagedPricesSellACampaignAccountItsFirstRevival) {
  const Ref<Korvane::ConfigData::GameConfig> packaged = PackagedBattleConfig();
  ASSERT_TRUE(packaged && packaged->BattleConfig && packaged->BattleConfig->PVEConfig);
  const Ref<BM::RespawnConfig> prices = packaged->BattleConfig->PVEConfig->ShoreHoldReSpawnConfig;
  ASSERT_TRUE(prices && prices->GoldRespawn);
  for (int32_t bought = 0; bought < prices->MaxRespawn; ++bought)
    EXPECT_TRUE(prices->GoldRespawn->Find(bought)) << "no price for the revival after " << bought << " bought";
  config->BattleConfig->PVEConfig->ShoreHoldReSpawnConfig = prices;
  player->Gold = 17;  // the least a campaign account holds
  StartAndDie();
  ASSERT_TRUE(Shown(death->respawnWithGoldPVEBtn));
  const int32_t price = *prices->GoldRespawn->Find(0);
  EXPECT_EQ(death->goldRespawnPvETxt->GetText().ValueOr(""), std::to_string(price));
  ASSERT_TRUE(UiDriver().Click(death->respawnWithGoldPVEBtn->GetGameObject()));
  engine.Step();
  EXPECT_EQ(player->Gold, 17 - price);
  EXPECT_EQ(player->GoldReSpawn, 1);
  EXPECT_FALSE(InfoExtensions::IsDead());
}

TEST_F(DeathScreenTest, TooLittleGoldOpensTheDialogAndTheCountDownGoesOn) {
  player->Gold = 30;
  StartAndDie();
  player->Gold = 5;  // spent elsewhere after the offer was made
  ASSERT_TRUE(UiDriver().Click(death->respawnWithGoldPVEBtn->GetGameObject()));
  EXPECT_TRUE(ui->PopupOkOpen());
  EXPECT_EQ(player->Gold, 5);
  EXPECT_TRUE(death->isShowing);
  EXPECT_FALSE(death->isRespawning);
  ui->PressPopupOk();
  ASSERT_TRUE(RunUntil([&] { return !recorder->endGames.empty(); }, 20));
  EXPECT_EQ(player->AmountReSpawn, 0);
}

TEST_F(DeathScreenTest, NoDeathViewOnceTheClockHasEndedTheMatch) {
  StartModeBattle();
  death = UIManager::Instance()->uiDeath;
  ASSERT_TRUE(death);
  KillAtPace(2, 200);
  ASSERT_EQ(recorder->endGames.size(), 1u);
  EXPECT_TRUE(InfoExtensions::IsDead());
  EXPECT_FALSE(death->isShowing);
  EXPECT_FALSE(Shown(death->skipToEndGameBtn));
}

// How the revival of one row is paid for.
enum class Paid { Gold, Cash, FreeCountDown };

// The roads of a revival by the battle's kind: in a PvE battle a cash revival restores the
// configured health and counts as a revival only, as a video one does; outside PvE modes (the versus battles and the
// tutorial) gold, cash or the end of the free count-down restore full health and start a new
// round for the controls, counting only what was paid. None of them lets the battle end as given up.
TEST_F(DeathScreenTest, EachRevivalRoadPaysItsPriceRestoresItsHealthAndCountsWhatWasPaid) {
  using Mode = Korvane::ConfigData::Enums::ModeType;
  struct Row {
    const char* road;
    Mode mode;
    Paid paid;
    float health;  // of full health
    int32_t gold, cash, goldRevivals, cashRevivals, revivals;
    bool newRound;
  };
  const Row rows[] = {
      {"PvE, cash", Mode::ShoreHold, Paid::Cash, 0.5f, 30, 400, 0, 0, 1, false},
      {"tutorial, gold", Mode::Tutorial, Paid::Gold, 1, 10, 500, 1, 0, 0, true},
      {"versus, cash", Mode::DeathMatchPVP, Paid::Cash, 1, 30, 300, 0, 1, 0, true},
      {"versus, free count-down", Mode::DeathMatchPVP, Paid::FreeCountDown, 1, 30, 500, 0, 0, 0, true},
  };
  struct Rounds {
    std::vector<int32_t> seen;
    void On(int32_t round) { seen.push_back(round); }
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.road);
    config->BattleConfig->PVEConfig->CashRespawn = NewMap<int32_t, int32_t>();
    config->BattleConfig->PVEConfig->CashRespawn->Set(0, 100);
    if (!config->BattleConfig->PVPConfig) config->BattleConfig->PVPConfig = New<BM::PVPConfig>();
    config->BattleConfig->PVPConfig->CashRespawn = NewMap<int32_t, int32_t>();
    config->BattleConfig->PVPConfig->CashRespawn->Set(0, 200);
    config->BattleConfig->PVPConfig->TimeRespawn = 3;
    player->Gold = 30;
    player->Cash = 500;
    StartAndDie();
    ASSERT_TRUE(death->isShowing);
    // The death view is the same in every battle; the account's kind decides the road.
    player->ModeType = row.mode;
    auto rounds = std::make_shared<Rounds>();
    death->SocketO_NewRound.AddListener(VelmorFW::EventDriven::Bind<&Rounds::On>(rounds));
    switch (row.paid) {
      case Paid::Gold:
        death->ReSpawnWithGoldPVPClicked();
        break;
      case Paid::Cash:
        death->ReSpawnWithCashPVPClicked();
        break;
      case Paid::FreeCountDown:
        death->RespawnPVP();
        RunSeconds(2.5f);
        EXPECT_TRUE(InfoExtensions::IsDead()) << "not before the count-down ends";
        RunSeconds(1);
        break;
    }
    engine.Step();
    EXPECT_FALSE(InfoExtensions::IsDead());
    EXPECT_EQ(InfoExtensions::GetHealth(), InfoExtensions::maxHealth * row.health);
    EXPECT_EQ(player->Gold, row.gold);
    EXPECT_EQ(player->Cash, row.cash);
    EXPECT_EQ(player->GoldReSpawn, row.goldRevivals);
    EXPECT_EQ(player->CashReSpawn, row.cashRevivals);
    EXPECT_EQ(player->AmountReSpawn, row.revivals);
    EXPECT_EQ(rounds->seen, row.newRound ? std::vector<int32_t>{-1} : std::vector<int32_t>{});
    EXPECT_FALSE(death->isShowing);
    EXPECT_FALSE(Shown(death->skipToEndGameBtn));
    RunSeconds(15);
    EXPECT_TRUE(recorder->endGames.empty()) << "the revived player's battle went on";
    TearDown();
    SetUp();
  }
}

TEST_F(DeathScreenTest, TooLittleCashOpensTheDialogAndTheLayoutWithoutCashRevival) {
  config->BattleConfig->PVEConfig->CashRespawn = NewMap<int32_t, int32_t>();
  config->BattleConfig->PVEConfig->CashRespawn->Set(0, 100);
  player->Cash = 150;
  StartAndDie();
  const Ref<Button> firstGold = death->respawnWithGoldPVPBtn;
  death->ReSpawnWithCashPVPClicked();
  EXPECT_EQ(player->Cash, 50);
  EXPECT_EQ(death->respawnWithGoldPVPBtn, death->respawnWithGoldPVPBtn2) << "50 pays for no second one";
  EXPECT_EQ(death->respawnLoading, death->respawnLoading2);
  EXPECT_NE(death->respawnWithGoldPVPBtn, firstGold);

  RunSeconds(5);  // past the revival's protection
  KillPlayer();
  ASSERT_TRUE(death->isShowing);
  death->ReSpawnWithCashPVPClicked();
  EXPECT_TRUE(ui->PopupOkOpen());
  EXPECT_EQ(player->Cash, 50);
  EXPECT_TRUE(InfoExtensions::IsDead());
  EXPECT_TRUE(death->isShowing);
  EXPECT_FALSE(death->isRespawning);
  ui->PressPopupOk();
}

}  // namespace
}  // namespace battle_test
