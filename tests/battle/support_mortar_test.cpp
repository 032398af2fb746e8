// The mortar on the player's weapon: its cooldown panel, the marker that follows the aimed ground
// point in the last seconds of the cooldown, and the salvo of 2 x quality shells that lands
// around the marker once an enemy stands inside it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AccessoryFixture.h"
#include "battle/projectile/C_RangeDamage.h"
#include "battle/projectile/MortalBullet.h"
#include "battle/support/MortarLauncherController.h"
#include "engine/ui/Graphic.h"

namespace battle_test {
namespace {

const Vector3 kAim{0, 0, 20};

class MortarTest : public AccessoryFixture {
 protected:
  void SetUp() override {
    AccessoryFixture::SetUp();
    UI_SpecialEquipment::Reset();
    MortarLauncer_UI::Reset();
    Box({0, -0.5f, 0}, {400, 1, 400});
    GameObject::Create("SpecialEquipment")->AddComponent<UI_SpecialEquipment>();
    view = GameObject::Create("View")->GetTransform();
    view->SetPosition({0, 2, 0});
    view->LookAt(kAim);
    Stats(11).health = 1000000;
  }
  void TearDown() override {
    UI_SpecialEquipment::Reset();
    MortarLauncer_UI::Reset();
    AccessoryFixture::TearDown();
  }
  void Record(float cooldown) {
    Item({0, 1, 2, 3}, [cooldown](int32_t, BM::SpecialAccessoryAttributes& a) {
      a.PVEDamage = 400;
      a.CooldownTime = cooldown;
      a.MaxVelocity = 1;
      a.FiringRate = 1;
      a.SpreadArena = 4;
      a.FireRange = 100;
    });
  }
  // The mortar on the rig, aimed along `view` from its first frame.
  Ref<MortarLauncherController> Mortar(Ref<BM::AccessoryInfo> info) {
    Ref<MortarLauncherController> m = MortarLauncherController::Build(rig->GetTransform());
    m->accessoryInfo = std::move(info);
    m->GetGameObject()->SetActive(true);
    engine.Step();
    m->cameraTransform = view;
    return m;
  }
  static bool MarkerShown(const Ref<MortarLauncherController>& m) {
    return m->rangeDamage && m->rangeDamage->ActiveInHierarchy();
  }
  // The shells in flight.
  static std::vector<Ref<MortalBullet>> Shells() {
    std::vector<Ref<MortalBullet>> out;
    for (const Ref<MortalBullet>& b : Component::FindObjectsOfType<MortalBullet>())
      if (b->GetGameObject()->ActiveInHierarchy() && b->isAttack) out.push_back(b);
    return out;
  }
  Ref<Transform> view;
};

TEST_F(MortarTest, SixShellsLeaveInOneFrameAndLandWithinTwoUnitsOfTheAimedGroundPoint) {
  Record(10);
  Ref<BotNetwork> enemy = Standing(11, kAim);
  const int health = enemy->Health;
  const float start = Time::TimeSinceStart();
  Ref<MortarLauncherController> m = Mortar(Equipped(3));
  ASSERT_TRUE(m->mortarLauncerUi);
  // Cooling down: no marker until four seconds are left.
  RunSeconds(5.9f);
  EXPECT_FALSE(MarkerShown(m));
  RunSeconds(0.2f);
  ASSERT_TRUE(MarkerShown(m));
  EXPECT_LT(Vector3::Distance(m->rangeDamage->GetTransform()->Position(), kAim), 0.01f);
  // The cooldown ends at 10 s with the enemy inside the marker: 0.2 s later six shells leave at once.
  ASSERT_TRUE(RunUntil([&] { return !Shells().empty(); }, 4.5f));
  EXPECT_NEAR(Time::TimeSinceStart() - start, 10.2f, 3 * kFrame);
  const std::vector<Ref<MortalBullet>> shells = Shells();
  ASSERT_EQ(shells.size(), 6u);
  for (const Ref<MortalBullet>& s : shells) {
    EXPECT_LE(Vector3::Distance(s->target, kAim), 2.01f);
    EXPECT_EQ(s->explosionDamage, 400);
    EXPECT_EQ(s->radious, 4);
  }
  EXPECT_FALSE(m->mortarLauncerUi->GetIsCountingDone()) << "the cooldown starts again with the salvo";
  // Each flies d / 18 seconds and bursts where it was sent: the enemy takes the blasts.
  ASSERT_TRUE(RunUntil([&] { return Shells().empty(); }, 3));
  for (const Ref<MortalBullet>& s : shells)
    EXPECT_LT(Vector3::Distance(s->GetTransform()->Position(), s->target), 0.01f);
  EXPECT_LT(enemy->Health, health);
  // The marker goes when the salvo has ended (1 s, then the flight less 0.5 s), and the next
  // cooldown has more than four seconds left, so it stays hidden.
  RunSeconds(1.5f);
  EXPECT_FALSE(m->isAttack);
  EXPECT_FALSE(MarkerShown(m));
}

TEST_F(MortarTest, TheCountdownShowsItsLastSecondsAndCommonQualityFiresNoShellButStillCycles) {
  Record(3);
  Ref<MortarLauncherController> m = Mortar(Equipped(0));
  Ref<MortarLauncer_UI> ui = m->mortarLauncerUi;
  ASSERT_TRUE(ui);
  // A 3 s cooldown is inside the last four seconds throughout: the marker shows from the start.
  engine.Step();
  EXPECT_TRUE(ui->StartCountdown());
  EXPECT_TRUE(MarkerShown(m));
  EXPECT_EQ(ui->countTimeTxt->VisibleText(), "2");
  RunSeconds(2.1f);
  EXPECT_EQ(ui->countTimeTxt->VisibleText(), "0");
  ASSERT_TRUE(RunUntil([&] { return ui->GetIsCountingDone(); }, 1));
  EXPECT_EQ(ui->countTimeTxt->VisibleText(), "");
  // No enemy in the marker: ready, but nothing fires.
  RunSeconds(1);
  EXPECT_TRUE(ui->GetIsCountingDone());
  EXPECT_FALSE(m->isAttack);
  // An enemy steps in: the salvo of a common mortar has no shell, yet the barrels rise and the
  // cooldown starts again.
  Standing(11, kAim);
  ASSERT_TRUE(RunUntil([&] { return m->isAttack; }, 1));
  RunSeconds(0.3f);
  EXPECT_TRUE(Shells().empty());
  EXPECT_FALSE(ui->GetIsCountingDone());
  EXPECT_NEAR(m->motarLauncherAtkAnimation->mortarParrentTransforms[0]->LocalEulerAngles().x, 40, 0.5f);
}

TEST_F(MortarTest, TheMarkerHidesWhenTheViewLeavesTheGroundAndGrowsAgainWhenItComesBack) {
  Record(3);
  Ref<MortarLauncherController> m = Mortar(Equipped(1));
  RunSeconds(1);
  ASSERT_TRUE(MarkerShown(m));
  EXPECT_NEAR(m->rangeDamage->GetTransform()->LocalScale().x, 5, 0.01f);
  view->LookAt(view->Position() + Vector3(0, 1, 1));
  engine.Step();
  EXPECT_FALSE(MarkerShown(m));
  view->LookAt(kAim + Vector3(3, 0, 0));
  engine.Step();
  ASSERT_TRUE(MarkerShown(m));
  EXPECT_LT(m->rangeDamage->GetTransform()->LocalScale().x, 1);
  EXPECT_LT(Vector3::Distance(m->rangeDamage->GetTransform()->Position(), kAim + Vector3(3, 0, 0)), 0.01f);
}

TEST_F(MortarTest, WithoutARecordTheMortarNeverAims) {
  Ref<MortarLauncherController> m = Mortar(Equipped(3));  // no item in the configuration
  Standing(11, kAim);
  RunSeconds(12);
  ASSERT_TRUE(m->mortarLauncerUi);
  EXPECT_TRUE(m->mortarLauncerUi->GetIsCountingDone()) << "a cooldown of 0 is over at once";
  EXPECT_FALSE(MarkerShown(m));
  EXPECT_FALSE(m->isAttack);
}

TEST_F(MortarTest, TheMarkerCountsALiveEnemyInsideHalfItsScaleButNoFriendAndNoneOfTheNeverAimedKinds) {
  Ref<GameObject> marker = pool->PopFromPool(Templates::Get(ProjectileTemplates::kMortarMarker));
  ASSERT_TRUE(marker);
  marker->GetTransform()->SetPosition(kAim);
  Ref<C_RangeDamage> range = marker->GetComponent<C_RangeDamage>();
  EXPECT_LT(marker->GetTransform()->LocalScale().x, 0.5f) << "it grows from nothing";
  RunSeconds(0.6f);
  ASSERT_NEAR(marker->GetTransform()->LocalScale().x, 5, 1e-3f);
  struct Row {
    const char* what;
    float offset;
    bool isFriend;
    int32_t id;
    bool inRange;
  };
  const Row rows[] = {
      {"an enemy inside", 2.4f, false, 12, true}, {"an enemy at half the scale", 2.5f, false, 12, false},
      {"a friend inside", 0, true, 12, false},    {"kind 58 inside", 0, false, 58, false},
      {"kind 171 inside", 0, false, 171, false},
  };
  for (const Row& row : rows) {
    Ref<BotNetwork> bot = Standing(12, kAim + Vector3(row.offset, 0, 0));
    ASSERT_TRUE(bot && bot->Kind()) << row.what;
    bot->Kind()->IsFriend = row.isFriend;
    bot->Kind()->Id = row.id;
    EXPECT_EQ(range->HaveBotInRange(), row.inRange) << row.what;
    bot->Kind()->IsFriend = false;
    bot->Kind()->Id = 12;
    manager->HideBot(bot, false, 0);
    engine.Step();
    EXPECT_FALSE(range->HaveBotInRange()) << "a hidden enemy does not count: " << row.what;
  }
}

}  // namespace
}  // namespace battle_test
