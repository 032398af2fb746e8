// The rifle-and-bazooka bandit: rifle bursts and single rockets alternate, rifle first, the swap
// clip carrying the weapons between hands and back; the burst length; the soldiers' sound list
// and hit effects.
#include "InfantryFixture.h"
#include "battle/pool/ObjectPool.h"
#include "enemies/infantry/BotEffects.h"

namespace enemies_test {
namespace {

using VelmorFW::EventDriven::Bind;

class BanditTest : public InfantryFixture {
 protected:
  Ref<BotBanditMove> Bandit(std::initializer_list<Vector3> destinations) {
    Ref<BotNetwork> bot = SpawnKind(kBandit, kStart, destinations);
    return bot ? bot->GetComponent<BotBanditMove>() : nullptr;
  }
};

TEST_F(BanditTest, RifleBurstsAndRocketsAlternateRifleFirst) {
  Ref<BotBanditMove> b = Bandit({{35, 0, 42}, {48, 0, 28}});
  ASSERT_TRUE(b);
  Ref<BotBanditChangeParent> holder = b->botBanditChangeWeaponParent;
  ASSERT_TRUE(holder);
  EXPECT_EQ(holder->Gun->Parent(), holder->RightHand);
  EXPECT_EQ(holder->Bazoka->Parent(), holder->Spine);
  Tally rifle;
  b->botNet->Fire.AddListener(Bind<&Tally::On>(&rifle));
  Ref<AudioSource> sound = b->botSounds->soundDatas[0].audioSource;
  // A rocket's blast changes the battle's time scale; this test's stops run at full speed.
  auto fullSpeed = [&](auto done) {
    return [done] {
      Time::SetTimeScale(1);
      return done();
    };
  };
  // First stop: one rifle round (a burst of 1 s is one shot), then the swap while he walks on.
  ASSERT_TRUE(RunUntil([&] { return rifle.n == 1; }, 30));
  EXPECT_TRUE(b->IsAttackGun) << "still the rifle's stop";
  ASSERT_TRUE(RunUntil([&] { return !b->IsAttackGun; }, 2));
  EXPECT_FALSE(b->ChangeBazokaDone);
  EXPECT_FLOAT_EQ(b->ator->GetFloat("BanditAttackType"), 1);
  EXPECT_TRUE(Walking(b));
  // The swap clip moves both weapons through the left hand: the rifle to the back, the bazooka
  // to the right hand.
  RunSeconds(SoldierAnimator::kSwapLength + 0.1f);
  EXPECT_EQ(holder->Gun->Parent(), holder->Spine);
  EXPECT_EQ(holder->Bazoka->Parent(), holder->RightHand);
  // Second stop: one rocket with its sound and flash, and no rifle round.
  ASSERT_TRUE(RunUntil(fullSpeed([&] { return b->IsAttackGun; }), 30));
  EXPECT_EQ(rifle.n, 1);
  EXPECT_EQ(sound->OneShotLog().size(), 1u);
  EXPECT_TRUE(b->bzkEffect->ActiveSelf());
  EXPECT_FLOAT_EQ(b->ator->GetFloat("BanditAttackType"), 0);
  // Third stop: the rifle again.
  ASSERT_TRUE(RunUntil(fullSpeed([&] { return rifle.n == 2; }), 30));
  EXPECT_EQ(sound->OneShotLog().size(), 1u);
  b->botNet->Fire.RemoveListener(Bind<&Tally::On>(&rifle));
}

TEST_F(BanditTest, ABurstFiresOneRoundForEachStartedSecondAndAHalf) {
  for (auto [seconds, rounds] : {std::pair{1.0f, 1}, {3.0f, 2}, {3.1f, 3}}) {
    SCOPED_TRACE(seconds);
    Ref<BotBanditMove> b = Bandit({{35, 0, 42}});
    b->GetGameObject()->SetActive(false);
    b->AttackTime = seconds;
    b->GetGameObject()->SetActive(true);
    EXPECT_EQ(b->attacktTimes, rounds);
    Manager()->HideBot(b->botNet, false, 0);
  }
}

TEST_F(BanditTest, TheSoundListPlaysOnlyEntriesItHasWithAnEnabledSource) {
  Ref<BotBanditMove> b = Bandit({{35, 0, 42}});
  Ref<BotSounds> sounds = b->botSounds;
  Ref<AudioSource> source = sounds->soundDatas[0].audioSource;
  sounds->PlaySound(1);
  sounds->PlaySound(-1);
  EXPECT_TRUE(source->OneShotLog().empty());
  sounds->PlaySound(0);
  EXPECT_EQ(source->OneShotLog().size(), 1u);
  source->SetEnabled(false);
  sounds->PlaySound(0);
  EXPECT_EQ(source->OneShotLog().size(), 1u);
}

TEST_F(BanditTest, AHitPutsTheBloodWhereTheRifleLastHitOrNowhereWithoutATemplate) {
  Ref<BotBanditMove> b = Bandit({{35, 0, 42}});
  Ref<BotEffects> effects = b->GetGameObject()->AddComponent<BotEffects>();
  effects->audioSource = b->botSounds->soundDatas[0].audioSource;
  effects->GetHit = {std::make_shared<AudioClip>("hit", 0.3f)};
  engine.Step();
  // No template: silent.
  b->botNet->IsHit1.Publish();
  EXPECT_TRUE(effects->audioSource->OneShotLog().empty());
  effects->BloodImpact = Templates::Get(InfantryTemplates::kBulletHit);
  Ref<ObjectPool> pool = ObjectPool::Instance();
  ASSERT_TRUE(pool);
  // Before any stored hit the blood goes to the record's zero point; then to the stored point.
  b->botNet->IsHit2.Publish();
  EXPECT_EQ(effects->audioSource->OneShotLog().size(), 1u);
  RaycastHit struck;
  struck.point = {35, 1.5f, 28};
  effects->SetHitPoin(struck);
  b->botNet->IsHit3.Publish();
  EXPECT_EQ(effects->audioSource->OneShotLog().size(), 2u);
  int atZero = 0, atHit = 0;
  for (const Ref<ObjectPool_Effect>& mark : EngineObject::FindObjectsOfType<ObjectPool_Effect>()) {
    if (mark->GetGameObject()->Name().find("EnemyBulletHit") == std::string::npos) continue;
    atZero += mark->GetTransform()->Position() == Vector3::Zero();
    atHit += mark->GetTransform()->Position() == struck.point;
  }
  EXPECT_EQ(atZero, 1);
  EXPECT_EQ(atHit, 1);
}

}  // namespace
}  // namespace enemies_test
