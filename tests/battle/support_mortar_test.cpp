// The mortar on the player's weapon: its cooldown panel, the marker that follows the aimed ground
// point in the last seconds of the cooldown, and the salvo of 2 x quality shells that lands
// around the marker once an enemy stands inside it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AccessoryFixture.h"
#include "battle/accessory/MortarLauncherController.h"
#include "battle/hud/C_RangeDamage.h"
#include "battle/projectile/MortalBullet.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace battle_test {
namespace {

constexpr const char* kShell = "Test/MortarShell";
constexpr const char* kMarker = "Test/MortarMarker";
constexpr const char* kHud = "Test/MortarHud";
const Vector3 kAim{0, 0, 20};

class MortarTest : public AccessoryFixture {
 protected:
  void SetUp() override {
    AccessoryFixture::SetUp();
    UI_SpecialEquipment::Reset();
    MortarLauncer_UI::Reset();
    if (!Templates::Contains(kShell)) {
      Templates::Register(kShell, [] {
        Ref<GameObject> shell = GameObject::Create("MortarShell");
        shell->AddComponent<MortalBullet>()->explosionObject = Templates::Get(ProjectileTemplates::kEnemyExplosion);
        shell->AddComponent<ObjectPool_Effect>()->waitTime = 5;
        return shell;
      });
      Templates::Register(kMarker, [] {
        Ref<GameObject> marker = GameObject::Create("MortarMarker");
        marker->AddComponent<C_RangeDamage>();
        marker->AddComponent<ObjectPool_Effect>();
        return marker;
      });
      Templates::Register(kHud, [] {
        Ref<GameObject> hud = RectTransform::Create("MortarHud");
        Ref<MortarLauncer_UI> ui = hud->AddComponent<MortarLauncer_UI>();
        ui->fillImage = RectTransform::Create("Fill", hud->GetTransform())->AddComponent<Image>();
        ui->countTimeTxt = RectTransform::Create("Count", hud->GetTransform())->AddComponent<Text>();
        ui->boderHighlight = RectTransform::Create("Border", hud->GetTransform())->AddComponent<CanvasGroup>();
        return hud;
      });
    }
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
  // A mortar on the rig with six barrels, aimed along `view` from its first frame.
  Ref<MortarLauncherController> Mortar(Ref<BM::AccessoryInfo> info) {
    Ref<GameObject> holder = GameObject::Create("Mortar", rig->GetTransform());
    Ref<MortarLauncherController> m = holder->AddComponent<MortarLauncherController>();
    Ref<MotarLauncherAtkAnimation> barrels = holder->AddComponent<MotarLauncherAtkAnimation>();
    Ref<Transform> mount = GameObject::Create("Mount", holder->GetTransform())->GetTransform();
    barrels->mortarParrentTransforms = {mount};
    for (int i = 0; i < 6; ++i) {
      Ref<Transform> mouth = GameObject::Create("Mouth", mount)->GetTransform();
      mouth->SetLocalPosition({0.1f * static_cast<float>(i), 0.5f, 0});
      barrels->attackPositions.push_back(mouth);
    }
    m->motarLauncherAtkAnimation = barrels;
    m->mortarRocketSource = Templates::Get(kShell);
    m->rangeDamageSource = Templates::Get(kMarker);
    m->mortarLauncher_UI = Templates::Get(kHud);
    m->accessoryInfo = std::move(info);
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

}  // namespace
}  // namespace battle_test
