// The straight bazooka on the player's weapon: a full charge fires the volley of its quality from
// the tubes in turn (some rockets a moment later, from where their tube was at the volley), the
// charge panel counts every rocket at once, and the alternative countdown-and-fire panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "AccessoryFixture.h"
#include "battle/support/SpecialAccessoryUI.h"
#include "battle/support/StraightBazokaController.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace battle_test {
namespace {

constexpr const char* kRocket = "Test/BazookaRocket";

class StraightBazookaTest : public AccessoryFixture {
 protected:
  void SetUp() override {
    AccessoryFixture::SetUp();
    UI_SpecialEquipment::Reset();
    if (!Templates::Contains(kRocket))
      Templates::Register(kRocket, [] {
        Ref<GameObject> root = GameObject::Create("BazookaRocket");
        root->AddComponent<ObjectPool_Effect>()->waitTime = 5;
        auto rocket = root->AddComponent<GravityRocket>();
        rocket->explosionObj = Templates::Get(ProjectileTemplates::kEnemyExplosion);
        rocket->hitLayer = 1 << 0;
        return root;
      });
    SpecialAccessoryUI::RegisterTemplate();
    Ref<GameObject> panel = RectTransform::Create("SpecialEquipment");
    panel->AddComponent<UI_SpecialEquipment>()->shootButtonTransforms = {
        RectTransform::Create("Fire", panel->GetTransform())->GetTransform()};
    Item({1, 2, 3}, [](int32_t, BM::SpecialAccessoryAttributes& a) {
      a.DelayTime = 2;
      a.HoldFireTime = 1;
      a.MaxVelocity = 60;
      a.TargetAngleY = 0.2f;
      a.ammoAttribute = Rings({Ring(6.5f, 200.5f)});
    });
  }
  void TearDown() override {
    UI_SpecialEquipment::Reset();
    AccessoryFixture::TearDown();
  }
  // A launcher with `tubes` tubes 2 apart, set up on its first frames.
  Ref<StraightBazokaController> Launcher(int32_t quality, int tubes) {
    Ref<GameObject> holder = GameObject::Create("StraightBazoka", rig->GetTransform());
    holder->SetActive(false);
    Ref<StraightBazokaController> b = holder->AddComponent<StraightBazokaController>();
    Ref<GameObject> tubesObject = GameObject::Create("Tubes", holder->GetTransform());
    tubesObject->SetActive(false);
    Ref<StraightBazokaLaunchPos> launch = tubesObject->AddComponent<StraightBazokaLaunchPos>();
    for (int i = 0; i < tubes; ++i) {
      Ref<Transform> tube = GameObject::Create("Tube", tubesObject->GetTransform())->GetTransform();
      tube->SetLocalPosition({2.0f * static_cast<float>(i), 1, 0});
      launch->LaunchPositions.push_back(tube);
    }
    b->straightBazokaLaunchPos = launch;
    b->rocketSource = Templates::Get(kRocket);
    b->ui_Source = Templates::Get(SpecialAccessoryUI::kTemplate)->GetComponent<SpecialAccessoryUI>();
    b->accessoryInfo = Equipped(quality);
    holder->SetActive(true);
    engine.RunFrames(10);
    return b;
  }
  struct Launch {
    float at;
    Vector3 from;
    Ref<GravityRocket> rocket;
  };
  // The rockets taken from the pool in the coming frames, with where each started.
  std::vector<Launch> Launches(float seconds) {
    std::vector<Launch> out;
    const float start = Time::TimeSinceStart();
    for (int f = static_cast<int>(seconds / kFrame + 0.5f); f > 0; --f) {
      engine.Step();
      for (const Ref<GravityRocket>& r : Component::FindObjectsOfType<GravityRocket>()) {
        if (!r->GetGameObject()->ActiveInHierarchy() || r->countTime > 2 * kFrame) continue;
        if (std::any_of(out.begin(), out.end(), [&](const Launch& l) { return l.rocket.Get() == r.Get(); })) continue;
        out.push_back({Time::TimeSinceStart() - start, r->GetTransform()->Position(), r});
      }
    }
    return out;
  }
};

TEST_F(StraightBazookaTest, AFullChargeAtQualityThreeRecoilsThreeTubesAtOnceAndFiresAtZeroHalfAndOneSecond) {
  Ref<StraightBazokaController> b = Launcher(3, 3);
  ASSERT_TRUE(b->specialAccessoryUI);
  EXPECT_TRUE(b->straightBazokaLaunchPos->GetGameObject()->ActiveSelf());
  EXPECT_EQ(b->specialAccessoryUI->totalBullet, 3);
  EXPECT_FLOAT_EQ(b->specialAccessoryUI->coolDownTime, 2);
  RunSeconds(2.5f);  // the first cooldown
  ASSERT_TRUE(b->specialAccessoryUI->HaveBulletInEquipment());
  b->specialAccessoryUI->SetCanAttack(true);  // a ring charged full
  std::vector<Vector3> tubesAtVolley;
  for (const Ref<Transform>& t : b->straightBazokaLaunchPos->LaunchPositions) tubesAtVolley.push_back(t->Position());
  const std::vector<Launch> launches = Launches(1.5f);
  ASSERT_EQ(launches.size(), 3u);
  const float at[] = {0, 0.5f, 1};
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(launches[i].at, at[i] + kFrame, 2 * kFrame) << i;
  // The volley used every shot at once, so the panel cools down again.
  EXPECT_FALSE(b->specialAccessoryUI->HaveBulletInEquipment());
  EXPECT_FALSE(b->specialAccessoryUI->GetCanAttack());
  // Each tube recoiled once, in order, and each rocket carries the record's damage and radius
  // (200.5 and 6.5, rounded to even).
  EXPECT_EQ(b->straightBazokaLaunchPos->countLaunch, 3);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(launches[i].from.x, tubesAtVolley[i].x, 0.3f) << "from tube " << i + 1;
    EXPECT_EQ(launches[i].rocket->damage, 200);
    EXPECT_EQ(launches[i].rocket->radious, 6);
  }
}

TEST_F(StraightBazookaTest, QualityTwoWithOneTubeFiresBothFromItInOneFrameAndCommonFiresNothing) {
  Ref<StraightBazokaController> two = Launcher(2, 1);
  RunSeconds(2.5f);
  two->specialAccessoryUI->SetCanAttack(true);
  const std::vector<Launch> launches = Launches(0.2f);
  ASSERT_EQ(launches.size(), 2u);
  EXPECT_FLOAT_EQ(launches[0].at, launches[1].at);
  EXPECT_EQ(two->straightBazokaLaunchPos->countLaunch, 2);
  EngineObject::Destroy(two->GetGameObject());
  RunSeconds(6);

  Ref<StraightBazokaController> common = Launcher(0, 3);
  RunSeconds(3);
  EXPECT_FALSE(common->specialAccessoryUI->HaveBulletInEquipment()) << "no shots per cooldown";
  common->FireRocket();
  EXPECT_TRUE(Launches(1.2f).empty());
}

TEST_F(StraightBazookaTest, TheAlternativePanelFiresOnceFireIsHeldThreeSecondsAfterItsCountdown) {
  Ref<StraightBazokaController> b = Launcher(1, 1);
  Ref<GameObject> root = RectTransform::Create("BazookaPanel");
  Ref<StraightBazokaUI> ui = root->AddComponent<StraightBazokaUI>();
  ui->Text_IconTime = RectTransform::Create("Time", root->GetTransform())->AddComponent<Text>();
  ui->Image_IconFiller = RectTransform::Create("Filler", root->GetTransform())->AddComponent<Image>();
  ui->Button_ButtonFire = RectTransform::Create("FireButton", root->GetTransform())->AddComponent<Button>();
  ui->Image_ButtonFire = ui->Button_ButtonFire->GetGameObject()->AddComponent<Image>();
  ui->Setup(b, 5, 3);
  EXPECT_FALSE(ui->Button_ButtonFire->GetGameObject()->ActiveSelf());
  RunSeconds(2.5f);
  EXPECT_TRUE(ui->Button_ButtonFire->GetGameObject()->ActiveSelf()) << "shown in the last 3 s";
  EXPECT_EQ(ui->Text_IconTime->VisibleText(), "2.5");
  RunSeconds(3);
  // Held 2.9 s and released: nothing, and the hold starts over.
  InputScript::SetButton("Fire", true);
  EXPECT_TRUE(Launches(2.9f).empty());
  InputScript::SetButton("Fire", false);
  engine.Step();
  EXPECT_FLOAT_EQ(ui->CountHoldTime, 0);
  // Held 3 s: one volley, and the countdown starts again from the top.
  InputScript::SetButton("Fire", true);
  const std::vector<Launch> launches = Launches(3.2f);
  InputScript::SetButton("Fire", false);
  EXPECT_EQ(launches.size(), 1u);
  EXPECT_GT(ui->CurrentDelay, 4.5f);
  EXPECT_FALSE(ui->Button_ButtonFire->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace battle_test
