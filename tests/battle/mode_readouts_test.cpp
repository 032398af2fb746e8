// The main-mode panel's read-outs in a main-mode battle: the clock, the round caption, the
// enemies left this round with the map name, the machine gun's rounds and reload button, the
// reload countdown, the low-health tip, the rocket launcher's overlay running dry and clearing on a pick-up, and the
// gun position's health segments laid out under their bar.
#include <gtest/gtest.h>

#include "ModeFixture.h"
#include "battle/flow/GameClient.h"
#include "battle/hud/UIControl.h"
#include "battle/mode/ShoreholdTip.h"
#include "battle/mode/UIShoreHold.h"
#include "battle/player/LocalPlayer.h"
#include "battle/player/LocalWeapon.h"
#include "battle/player/PlayerInventory.h"
#include "battle/player/UIItemLoading.h"
#include "config/gen/arsenal.h"
#include "engine/io/Input.h"
#include "engine/ui/Ui.h"

namespace battle_test {
namespace {

class ReadoutsTest : public ModeFixture {
 protected:
  void Start() {
    CarryMachineGun();
    config->WeaponTypeConfig->ShoreHoldSecondaries = NewList<int32_t>({kLauncher});
    StartModeBattle();
    panel = Component::FindObjectOfType<UIShoreHold>(true);
    ASSERT_TRUE(panel);
    ASSERT_TRUE(RunUntil([&] { return !LiveBots().empty(); }, 10));
  }
  static std::string TextOf(const Ref<Text>& t) { return std::string(t->GetText().ValueOr("")); }
  static constexpr int32_t kLauncher = 7;
  Ref<UIShoreHold> panel;
};

TEST_F(ReadoutsTest, ClockRoundEnemiesLeftAndMapNameFollowTheBattle) {
  Start();
  // The mode's rocket button is the controls' own, shown only with a second main-mode weapon.
  Ref<UIControl> controls = Component::FindObjectOfType<UIControl>(true);
  ASSERT_TRUE(controls && controls->fireRocketControls && panel->ShoreHold_Fire);
  EXPECT_EQ(panel->ShoreHold_Fire, controls->fireRocketControls->GetGameObject());
  EXPECT_EQ(panel->ShoreHold_Fire->ActiveSelf(), player->HaveSecondShoreHoldWeapon());
  engine.RunFor(2.05f);
  EXPECT_EQ(TextOf(panel->timeText), "00:02");
  EXPECT_FALSE(TextOf(panel->roundInfoText).empty()) << "the first round's caption";
  Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance();
  EXPECT_EQ(TextOf(panel->mapNameTxt),
            std::string(client->GetMissionName().ValueOr("")) + " " + std::to_string(client->GetMissionLevel()));
  const int before = std::stoi(TextOf(panel->enemyRemaining));
  ASSERT_GT(before, 0);
  LiveBots().front()->BotTakeDamage(true, 1, 10000, false);
  engine.Step();
  EXPECT_EQ(TextOf(panel->enemyRemaining), std::to_string(before - 1));
  // The next round's caption replaces it.
  KillAtPace(0.5f, 20);
  ASSERT_FALSE(recorder->captions.empty());
  EXPECT_EQ(TextOf(panel->roundInfoText), recorder->captions.back());
  // The clock's format: minutes and seconds, two digits each at least.
  const std::pair<int32_t, const char*> times[] = {{0, "00:00"}, {125, "02:05"}, {3600, "60:00"}};
  for (auto [seconds, shown] : times) {
    panel->SocketO_TimeChange.Call(seconds);
    EXPECT_EQ(TextOf(panel->timeText), shown);
  }
  // An empty kill table leaves nobody to kill.
  panel->SocketO_Mission.Call(NewMap<int32_t, int32_t>(), false);
  EXPECT_EQ(TextOf(panel->enemyRemaining), "0");
}

// Each change of the enemies left rebuilds their layout at once and once more 0.1 s after the
// latest change; changes within that 0.1 s move the late rebuild on instead of adding more.
TEST_F(ReadoutsTest, TheEnemiesLeftLayoutIsRebuiltAgainATenthOfASecondAfterTheLatestChange) {
  Start();
  engine.RunFor(0.2f);
  auto left = [](int32_t n) {
    auto m = NewMap<int32_t, int32_t>();
    m->Set(1, n);
    return m;
  };
  auto pending = [&] { return panel->IsInvoking("LateRemainLayout"); };
  panel->SocketO_Mission.Call(left(5), false);
  EXPECT_TRUE(pending());
  engine.RunFor(0.05f);
  panel->SocketO_Mission.Call(left(4), false);
  engine.RunFor(0.07f);
  EXPECT_TRUE(pending()) << "0.12 s after the first change, 0.07 s after the latest";
  engine.RunFor(0.05f);
  EXPECT_FALSE(pending()) << "0.12 s after the latest change";
  // A later change asks again.
  panel->SocketO_Mission.Call(left(3), false);
  EXPECT_TRUE(pending());
  engine.RunFor(0.12f);
  EXPECT_FALSE(pending());
  EXPECT_EQ(TextOf(panel->enemyRemaining), "3");
}

TEST_F(ReadoutsTest, TheGunsRoundsTheReloadButtonAndTheReloadCountdown) {
  Start();
  Ref<LocalPlayer> rig = PlayerManager::GetLocalPlayer();
  InputScript::SetButton("Fire", true);
  engine.RunFor(0.35f);
  InputScript::SetButton("Fire", false);
  engine.Step();
  const int32_t left = rig->PlayerInventory->currentWeapon->currentAmmo;
  ASSERT_LT(left, 30);
  EXPECT_EQ(TextOf(panel->ammoText), std::to_string(left));
  // The button reloads the gun; its 2 s reload runs the countdown: the time, then whole seconds,
  // hidden at the end.
  UiDriver driver;
  ASSERT_TRUE(driver.Click(panel->reloadButton->GetGameObject())) << UiGate::Describe(driver.LastRefusal());
  EXPECT_TRUE(rig->PlayerInventory->currentWeapon->isReloading);
  Ref<UIItemLoading> countdown = panel->weaponReloading;
  EXPECT_TRUE(countdown->ItemLoading->ActiveSelf());
  EXPECT_EQ(TextOf(countdown->txt_Countdown), "2");
  engine.RunFor(0.5f);
  EXPECT_EQ(TextOf(countdown->txt_Countdown), "01");
  engine.RunFor(1.6f);
  EXPECT_FALSE(countdown->ItemLoading->ActiveSelf());
  EXPECT_EQ(TextOf(panel->ammoText), "30");
}

TEST_F(ReadoutsTest, TheRocketLauncherRunningDryFillsItsOverlayAndAPickUpClearsIt) {
  Start();
  Ref<Image> overlay = panel->rocketLauncherFireImage;
  ASSERT_TRUE(overlay);
  panel->SocketO_RocketLauncherFire.Call(4);
  engine.RunFor(1);
  EXPECT_NEAR(overlay->FillAmount(), 0.75f, 0.02f);
  panel->SocketO_UpdateAmmo.Call(kLauncher, 0, 0, false);
  EXPECT_TRUE(panel->outOfAmmo);
  EXPECT_FLOAT_EQ(overlay->FillAmount(), 1);
  EXPECT_TRUE(overlay->raycastTarget);
  engine.RunFor(1);
  EXPECT_FLOAT_EQ(overlay->FillAmount(), 1) << "the cooldown started earlier no longer drains it";
  panel->SocketO_UpdateAmmo.Call(kLauncher, 3, 0, false);
  EXPECT_FALSE(panel->outOfAmmo);
  EXPECT_FALSE(overlay->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(overlay->raycastTarget);
  // The machine gun's news leaves the overlay alone and writes the rounds.
  panel->SocketO_UpdateAmmo.Call(1, 17, 100, false);
  EXPECT_EQ(TextOf(panel->ammoText), "17");
  EXPECT_FALSE(overlay->GetGameObject()->ActiveSelf());
}

// The tips the panel raised.
struct TipLog {
  std::vector<std::string> texts;
  void OnTip(Str text, int32_t delay) {
    EXPECT_EQ(delay, 0);
    texts.push_back(std::string(text.ValueOr("")));
  }
};

TEST_F(ReadoutsTest, TheLowHealthTipComesOnceUntilHealthRisesBackToThirtyPercent) {
  Start();
  TipLog log;
  using VelmorFW::EventDriven::Bind;
  panel->SocketO_ShowWarning.AddListener(Bind<&TipLog::OnTip>(&log));
  Ref<UIControl> controls = Component::FindObjectOfType<UIControl>(true);
  std::vector<size_t> after;
  for (float v : {0.5f, 0.25f, 0.2f, 0.35f, 0.25f}) {
    controls->SocketO_HealthVal.Publish(v);
    after.push_back(log.texts.size());
  }
  // Fewer than 21 live enemies: the supporter tips stay away, whatever the stock.
  EXPECT_EQ(after, (std::vector<size_t>{0, 1, 1, 1, 2}));
  for (const std::string& t : log.texts) EXPECT_EQ(t, std::string(ShoreholdTip::Tip1().ValueOr("")));
  panel->SocketO_ShowWarning.RemoveListener(Bind<&TipLog::OnTip>(&log));
}

TEST_F(ReadoutsTest, TheGunPositionsHealthSegmentsMoveUnderTheBarKeepingTheirPlace) {
  Ref<GameObject> bar = RectTransform::Create("HealthBar");
  Ref<GameObject> holder = GameObject::Create("Health");
  holder->SetActive(false);
  auto health = holder->AddComponent<UIShoreHoldHealth>();
  health->parent = bar->GetTransform().As<RectTransform>();
  for (float x : {-200.0f, 0.0f, 200.0f}) {
    Ref<GameObject> fill = RectTransform::Create("Segment", holder->GetTransform());
    fill->GetTransform()->SetLocalPosition({x, 3, 0});
    health->fills.push_back(fill->GetTransform().As<RectTransform>());
  }
  holder->SetActive(true);
  engine.Step();
  for (size_t i = 0; i < health->fills.size(); ++i) {
    const Ref<RectTransform>& fill = health->fills[i];
    EXPECT_EQ(fill->Parent(), health->parent->GetTransform());
    EXPECT_FLOAT_EQ(fill->LocalPosition().x, -200.0f + 200.0f * static_cast<float>(i));
    EXPECT_EQ(fill->SizeDelta(), Vector2(752, 28));
  }
}

}  // namespace
}  // namespace battle_test
