// The split blast on the player's weapon: charging only while the view looks down within its pitch
// and an enemy is near, one shell at the aimed ground point per full charge (a second waits for
// the first's flight), and the burst pattern of each quality.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "AccessoryFixture.h"
#include "battle/enemy/TUtilities.h"
#include "battle/support/SpecialAccessoryUI.h"
#include "battle/support/SplitBlastController.h"

namespace battle_test {
namespace {

// Drives a split blast controller on a test rig frame by frame and checks it against positions,
// times and flags worked out by hand. The fixture lays the ground, the panel and a view aimed at
// kAim; Launcher builds a controller, ChargeFull marks its panel ready to attack, and the next
// engine step fires. Results come from the shell objects in the scene and from the explosion
// events in the trace, which grows over the whole test.
const Vector3 kAim{0, 0, 20};

Vector3 PointOf(const nlohmann::json& p) { return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()}; }

class SplitBlastTest : public AccessoryFixture {
 protected:
  void SetUp() override {
    AccessoryFixture::SetUp();
    UI_SpecialEquipment::Reset();
    // One unit thick and centred at y = -0.5, so its top is at y = 0, the height of kAim.
    Box({0, -0.5f, 0}, {400, 1, 400});
    Ref<GameObject> panel = GameObject::Create("SpecialEquipment");
    panel->AddComponent<UI_SpecialEquipment>()->shootButtonTransforms = {
        GameObject::Create("Fire", panel->GetTransform())->GetTransform()};
    view = GameObject::Create("View")->GetTransform();
    view->SetPosition({0, 2, 0});
    // From 2 up and 20 away this looks down atan(2 / 20), about 5.7 degrees.
    view->LookAt(kAim);
    // One enemy serves all three qualities: 6 + 8 + 20 blasts of 300 come to 10200, far below
    // this.
    Stats(11).health = 1000000;
    Item({0, 1, 2, 3}, [](int32_t, BM::SpecialAccessoryAttributes& a) {
      // The fraction shows how damage becomes an integer: the blasts must report 300, where
      // rounding would give 301.
      a.PercentPVEDamage = 300.7f;
      a.CooldownTime = 1;
      a.HoldFireTime = 1;
      a.TargetAngleX = 60;
      a.FireRange = 50;
      a.MaxVelocity = 10;
    });
    trace = StartTrace();
  }
  void TearDown() override {
    UI_SpecialEquipment::Reset();
    AccessoryFixture::TearDown();
  }
  // The launcher on the rig, aimed along `view` from its first frame.
  Ref<SplitBlastController> Launcher(int32_t quality) {
    Ref<SplitBlastController> b = SplitBlastController::Build(rig->GetTransform());
    // Set before activation, so the quality is known by the first frame.
    b->accessoryInfo = Equipped(quality);
    b->GetGameObject()->SetActive(true);
    engine.Step();
    // The camera and its starting pitch are set by hand after that frame, so that charging is
    // judged against `view`.
    b->cameraTransform = view;
    b->xRadianCameraOnEnable = TUtilities::ConvertAngle180(view->EulerAngles().x);
    return b;
  }
  // Waits out the panel's cooldown, then charges one ring full.
  void ChargeFull(const Ref<SplitBlastController>& b) {
    // A failed ASSERT leaves only this helper; the caller runs on without a charge.
    ASSERT_TRUE(RunUntil([&] { return b->specialAccessoryUI->HaveBulletInEquipment(); }, 3));
    b->specialAccessoryUI->SetCanAttack(true);
  }
  std::vector<TraceEvent> Blasts() const { return Events(trace, "explosion"); }
  // The shells on their way.
  static std::vector<Ref<SplitBlastBullet>> Shells() {
    std::vector<Ref<SplitBlastBullet>> out;
    // The search covers the whole scene, so a launcher left over from an earlier row could add its
    // shells here.
    for (const Ref<SplitBlastBullet>& s : Component::FindObjectsOfType<SplitBlastBullet>())
      if (s->GetGameObject()->ActiveInHierarchy() && !s->isAttackDone) out.push_back(s);
    return out;
  }
  Ref<Transform> view;
  std::shared_ptr<MemoryTraceSink> trace;
};

TEST_F(SplitBlastTest, EachQualityBurstsInItsPatternWhereTheShellLands) {
  struct Row {
    int32_t quality;
    std::vector<Vector3> offsets;  // from the landing point, in the order they go off
  };
  const float c = std::sqrt(0.5f);
  std::vector<Row> rows = {{1, {}}, {2, {}}, {3, {}}};
  // Pairs along x, right then left, at 2, 4 and 6 from the landing point.
  for (int i = 0; i < 3; ++i)
    rows[0].offsets.insert(rows[0].offsets.end(), {{2.0f * i + 2, 0, 0}, {-2.0f * i - 2, 0, 0}});
  for (int i = 0; i < 4; ++i)
    rows[1].offsets.insert(rows[1].offsets.end(), {{2.0f * i + 2, 0, 0}, {-2.0f * i - 2, 0, 0}});
  // Degrees to radians, for the two arms that point backwards.
  const float back1 = 125 * 0.017453292f, back2 = 219 * 0.017453292f;
  // Four blasts a step: two on the forward diagonals at r = 2, 4 ... 10, and two on the back arms
  // at s = 0, 1 ... 4, so the first step puts both back blasts on the landing point itself.
  for (int i = 0; i < 5; ++i) {
    const float r = 2.0f * i + 2, s = static_cast<float>(i);
    rows[2].offsets.insert(rows[2].offsets.end(), {{c * r, 0, c * r},
                                                   {-c * r, 0, c * r},
                                                   {std::sin(back1) * s, 0, std::cos(back1) * s},
                                                   {std::sin(back2) * s, 0, std::cos(back2) * s}});
  }
  Standing(11, kAim + Vector3{0, 0, 5});
  for (const Row& row : rows) {
    Ref<SplitBlastController> b = Launcher(row.quality);
    ASSERT_TRUE(b->specialAccessoryUI) << row.quality;
    EXPECT_EQ(b->specialAccessoryUI->totalBullet, row.quality);
    ChargeFull(b);
    engine.Step();
    ASSERT_TRUE(b->isAttacking) << row.quality;
    const std::vector<Ref<SplitBlastBullet>> shells = Shells();
    ASSERT_EQ(shells.size(), 1u);
    Ref<SplitBlastBullet> shell = shells[0];
    EXPECT_LT(Vector3::Distance(shell->target, kAim), 0.01f);
    // Distance over the MaxVelocity of 10: a shell with 20 to go has 2 s.
    const float flight = shell->distanceToTarget / 10;
    // Blasts of earlier rows are still in the trace; this count lets them be cut off below.
    const size_t before = Blasts().size();
    const float fired = Time::TimeSinceStart();
    // It closes in on the point, there at the latest after d / speed.
    ASSERT_TRUE(RunUntil([&] { return shell->isAttackDone; }, flight + 0.5f)) << row.quality;
    EXPECT_LE(Time::TimeSinceStart() - fired, flight + kFrame);
    EXPECT_LT(Vector3::Distance(shell->GetTransform()->Position(), kAim), 1e-3f);
    EXPECT_FALSE(shell->bulletBody->ActiveSelf());
    // A quality has quality + 2 steps, so quality 3 starts its last at 0.4 s and is given 0.6 s.
    RunSeconds(0.1f * (row.quality + 2) + 0.1f);
    std::vector<TraceEvent> blasts = Blasts();
    blasts.erase(blasts.begin(), blasts.begin() + static_cast<long>(before));
    ASSERT_EQ(blasts.size(), row.offsets.size()) << row.quality;
    for (size_t k = 0; k < blasts.size(); ++k) {
      const Vector3 at = PointOf(blasts[k].data["at"]);
      EXPECT_LT(Vector3::Distance(at, kAim + row.offsets[k]), 0.02f) << row.quality << " blast " << k;
      EXPECT_EQ(blasts[k].data["damage"].get<int>(), 300);
      // The integer division below turns a blast's index into its step: at quality 3, blast 7 is
      // in step 7 / 4 = 1, due at 0.1 s.
      EXPECT_EQ(blasts[k].data["radius"].get<float>(), 3);
      // The steps go off 0.1 s apart.
      EXPECT_NEAR(blasts[k].t - blasts[0].t, 0.1 * static_cast<double>(k / (row.quality > 2 ? 4 : 2)), 2 * kFrame);
    }
    EngineObject::Destroy(b->GetGameObject());
    RunSeconds(0.5f);
  }
}

TEST_F(SplitBlastTest, ChargingIsOffWhenTheViewLeavesItsPitchOrNoEnemyIsNear) {
  struct Row {
    const char* what;
    float pitchDown;  // of the view, degrees
    int32_t enemyId;
    float enemyDistance;
    bool charges;
  };
  const Row rows[] = {
      {"down within the pitch, an enemy near", 20, 11, 30, true},
      {"looking up past the set-up pitch", -5, 11, 30, false},
      {"looking down past the steepest", 70, 11, 30, false},
      {"the enemy beyond the radius", 20, 11, 55, false},
      {"only an enemy of id 58", 20, 58, 30, false},
  };
  for (const Row& row : rows) {
    // The id needs a stats entry before such an enemy can stand; one is added only if the
    // configuration has none.
    if (row.enemyId != 11 && !std::any_of(config->BotStats->begin(), config->BotStats->end(),
                                          [&](const auto& s) { return s->Id == row.enemyId; })) {
      auto other = FixtureRifleman();
      other->Id = row.enemyId;
      config->BotStats->push_back(other);
    }
    Ref<BotNetwork> enemy = Standing(row.enemyId, {0, 0, row.enemyDistance});
    ASSERT_TRUE(enemy) << row.what;
    Ref<SplitBlastController> b = Launcher(1);
    // Turned after Launcher has recorded its starting pitch: about 5.7 degrees in the first row,
    // and the previous row's pitch in later ones, so the order of rows matters.
    view->SetRotation(Quaternion::Euler(row.pitchDown, 0, 0));
    ASSERT_TRUE(RunUntil([&] { return b->specialAccessoryUI->HaveBulletInEquipment(); }, 3));
    engine.Step();
    EXPECT_EQ(b->specialAccessoryUI->GetCanCharge(), row.charges) << row.what;
    // Apart from the pitch: rows two and three have an enemy in range and still may not charge.
    EXPECT_EQ(b->HaveBotInRange(), row.enemyId == 11 && row.enemyDistance < 50) << row.what;
    EngineObject::Destroy(b->GetGameObject());
    // An enemy left standing at 30 would count as near in the row that puts its own at 55.
    manager->HideBot(enemy, false, 0);
    engine.RunFrames(2);
  }
}

TEST_F(SplitBlastTest, ASecondFullChargeWaitsForTheFirstShellsFlight) {
  Standing(11, kAim + Vector3{0, 0, 5});
  Ref<SplitBlastController> b = Launcher(2);
  ChargeFull(b);
  engine.Step();
  ASSERT_EQ(Shells().size(), 1u);
  const float flight = Shells()[0]->distanceToTarget / 10;
  const float first = Time::TimeSinceStart();
  // Charged while the first shell flies; the flag stays set until the second shot is taken, so the
  // moment it clears dates that shot.
  b->specialAccessoryUI->SetCanAttack(true);
  ASSERT_TRUE(RunUntil([&] { return !b->specialAccessoryUI->GetCanAttack(); }, 5));
  EXPECT_NEAR(Time::TimeSinceStart() - first, flight, 2 * kFrame);
  EXPECT_FALSE(b->specialAccessoryUI->HaveBulletInEquipment()) << "both shots of quality 2 used";
}

}  // namespace
}  // namespace battle_test
