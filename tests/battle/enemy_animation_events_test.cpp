// Clip events of enemy templates on the fixture battle: the single gun's fire frame starts the
// hub's shots and a bomb comes back in sight 5 s after each drop; the double gun shoots and loops
// with the guns it still has; a death during the bullet camera lets the enemy animate until the
// camera is done; reload frames move magazines and warheads, and a bazooka soldier launches only a
// warhead he holds, also in a reused life with reload objects his model gained meanwhile; a flame
// thrower's effect follows its kind.
#include <gtest/gtest.h>

#include "BotsFixture.h"
#include "battle/enemy/EnemyAnimationEvents.h"
#include "battle/enemy/EnemyShooter.h"
#include "battle/enemy/FlameThrow.h"
#include "battle/flow/BattleTrace.h"
#include "battle/player/CameraManager.h"
#include "battle/pool/ObjectPool.h"
#include "battle/scene/BattleTraceReader.h"
#include "battle/scene/BotTemplates.h"

namespace battle_test {
namespace {

struct ShotCount {
  int shots = 0;
  void OnFire() { ++shots; }
};

class AnimationEventsTest : public BotsFixture {
 protected:
  void SetUp() override {
    BotsFixture::SetUp();
    (*Level()->FightRounds)[0] = FixtureRound(8, {{0, 1}}, {});
    StartBattle();
    bot = SpawnOne(Manager(), 11, {0, 0, 30});
    bot->state->aiActive = false;
    bot->Fire.AddListener(VelmorFW::EventDriven::Bind<&ShotCount::OnFire>(&count));
    BattleTrace::Start(trace);
  }
  void TearDown() override {
    BattleTrace::Stop();
    BotsFixture::TearDown();
  }
  // Bullets fired so far, from the battle trace.
  size_t Bullets() const { return BattleTraceReader::Only(BattleTraceReader::Parse(trace->lines), "shot").size(); }
  // `T` added to the bot while it is switched off, set up, and the bot switched on again.
  template <class T, class Setup>
  Ref<T> Give(Setup setup) {
    Ref<GameObject> object = bot->GetGameObject();
    object->SetActive(false);
    Ref<T> part = object->AddComponent<T>();
    part->bot = bot;
    setup(part);
    object->SetActive(true);
    return part;
  }
  Ref<GameObject> Child(const char* name, const Ref<Transform>& parent = {}) {
    return GameObject::Create(name, parent ? parent : bot->GetTransform());
  }
  // Reload objects in the bot's model: magazines and warheads on a weapon, the magazine shown in
  // hand before they are switched on.
  Ref<ReloadAnimatorEvents> ReloadObjects() {
    Ref<GameObject> weapon = Child("Weapon");
    Ref<GameObject> holder = GameObject::Create("Reload", bot->GetTransform());
    holder->SetActive(false);
    auto reload = holder->AddComponent<ReloadAnimatorEvents>();
    reload->BulletCabinOnGun = Child("OnGun", weapon->GetTransform());
    reload->BulletCabinOnHand = Child("InHand", weapon->GetTransform());
    reload->WarheadOnWeapon = Child("Warhead", weapon->GetTransform());
    reload->WarheadOnHand = Child("WarheadInHand", weapon->GetTransform());
    reload->BulletCabinOnHand->SetActive(true);
    holder->SetActive(true);
    return reload;
  }
  // The shooter made a bazooka soldier with a rocket template.
  static void ArmWithBazooka(const Ref<EnemyShooter>& shooter) {
    shooter->botnetType = 3;
    shooter->projectiletertiary = GameObject::Create("RocketTemplate");
    shooter->projectiletertiary->SetActive(false);
    shooter->projectiletertiary->AddComponent<ObjectPool_Effect>();
  }
  Ref<BotNetwork> bot;
  // Rockets and bombs launched (the hub's fire event; bullets also raise it for their hits).
  ShotCount count;
  std::shared_ptr<MemoryTraceSink> trace = std::make_shared<MemoryTraceSink>();
};

TEST_F(AnimationEventsTest, TheFireFrameStartsTheHubsShotsAndABombComesBackFiveSecondsAfterADrop) {
  Ref<EnemyFireAnimationEvent> events = Give<EnemyFireAnimationEvent>([&](const Ref<EnemyFireAnimationEvent>& e) {
    e->MuzzleFlash = Child("Flash");
    e->Bhole = Child("Hole");
    e->BomOjbect = Child("Bomb");
  });
  engine.Step();
  // Without a bomb muzzle the carried bomb is put away on the first frame.
  EXPECT_FALSE(events->BomOjbect->ActiveSelf());
  events->CallOperation("EnableBholeEvent");
  EXPECT_TRUE(events->Bhole->ActiveSelf() && events->MuzzleFlash->ActiveSelf());
  events->CallOperation("DisableBholeEvent");
  EXPECT_FALSE(events->Bhole->ActiveSelf() || events->MuzzleFlash->ActiveSelf());
  // The fixture rifleman: 2 s at 0.5 gives four shots, 1 s apart.
  events->CallOperation("FireEvent");
  RunSeconds(4.5f);
  EXPECT_EQ(Bullets(), 4u);

  events->BomOjbect->SetActive(true);
  events->Aim_BombEvent();
  EXPECT_TRUE(events->BomOjbect->ActiveSelf()) << "no bomb without a muzzle and an ammunition record";
  bot->state->enemyStats->AmmoAttribute = New<BM::AmmoAttribute>();
  events->Muzzle_EnemyShooter = Child("BombMuzzle")->GetTransform();
  events->Aim_BombEvent();
  EXPECT_FALSE(events->BomOjbect->ActiveSelf());
  RunSeconds(4.9f);
  EXPECT_FALSE(events->BomOjbect->ActiveSelf());
  RunSeconds(0.2f);
  EXPECT_TRUE(events->BomOjbect->ActiveSelf());
}

TEST_F(AnimationEventsTest, ADoubleGunShootsAndLoopsWithTheGunsItStillHas) {
  Ref<EnemyDoubleFireAnimationEvent> events =
      Give<EnemyDoubleFireAnimationEvent>([&](const Ref<EnemyDoubleFireAnimationEvent>& e) {
        for (int i = 0; i < 2; ++i) {
          Ref<GameObject> gun = Child("Gun");
          e->Guns.push_back(gun);
          e->Bholes.push_back(Child("Hole", gun->GetTransform()));
          e->Bholes.back()->SetActive(false);
          Ref<GameObject> holder = Child("Holder");
          e->MuzzleFlashs.push_back(Child("Flash", holder->GetTransform()));
        }
      });
  auto holderShown = [&](int i) {
    return events->MuzzleFlashs[static_cast<size_t>(i)]->GetTransform()->Parent()->GetGameObject()->ActiveSelf();
  };
  events->Guns[0]->SetActive(false);
  events->RandomLoopEvent();
  EXPECT_EQ(events->currentLoopIndex, 1);
  EXPECT_FALSE(holderShown(0));
  EXPECT_TRUE(holderShown(1));
  events->EnableBholeEvent(0);
  EXPECT_FALSE(events->Bholes[0]->ActiveSelf());
  events->EnableBholeEvent(1);
  EXPECT_TRUE(events->Bholes[1]->ActiveSelf());
  events->FireEvent();
  RunSeconds(1.5f);
  EXPECT_EQ(Bullets(), 1u);

  RunSeconds(4);
  const size_t fired = Bullets();
  events->Guns[1]->SetActive(false);
  events->RandomLoopEvent();
  EXPECT_FALSE(holderShown(0));
  EXPECT_FALSE(holderShown(1));
  events->CallOperation("FireEvent");
  RunSeconds(5);
  EXPECT_EQ(Bullets(), fired);
}

TEST_F(AnimationEventsTest, AnEnemyKilledDuringTheBulletCameraAnimatesUntilTheCameraIsDone) {
  Ref<CameraManager> camera = CameraManager::Instance();
  ASSERT_TRUE(camera);
  Ref<EnemyFireAnimationEvent> events = Give<EnemyFireAnimationEvent>([&](const Ref<EnemyFireAnimationEvent>& e) {
    e->moveAnimator = Child("Body")->AddComponent<Animator>();
    e->audioSource = Child("Engine")->AddComponent<AudioSource>();
    e->MuzzleFlash = Child("Flash");
  });
  camera->SetEnabled(true);
  bot->IsDead.Publish(true);
  EXPECT_FALSE(events->audioSource->Enabled());
  RunSeconds(1);
  EXPECT_TRUE(events->moveAnimator->Enabled());
  EXPECT_TRUE(events->MuzzleFlash->ActiveSelf());
  camera->HitTarget = true;
  RunSeconds(0.05f);
  EXPECT_FALSE(events->moveAnimator->Enabled());
  EXPECT_FALSE(events->MuzzleFlash->ActiveSelf());
  // Brought back: sound and animation on again.
  bot->IsDead.Publish(false);
  RunSeconds(0.05f);
  EXPECT_TRUE(events->audioSource->Enabled());
  EXPECT_TRUE(events->moveAnimator->Enabled());
}

TEST_F(AnimationEventsTest, ReloadFramesMoveMagazinesAndWarheadsAndABazookaNeedsItsWarhead) {
  Ref<ReloadAnimatorEvents> reload = ReloadObjects();
  EXPECT_EQ(reload->eShooter, bot->shooter);
  EXPECT_TRUE(reload->BulletCabinOnGun->ActiveSelf());
  EXPECT_FALSE(reload->BulletCabinOnHand->ActiveSelf());
  struct Row {
    int isOn;
    bool shown;
  };
  for (Row r : {Row{1, true}, Row{2, false}, Row{0, false}}) {
    reload->CallOperation("SetCabinOnHand", OperationArg(r.isOn));
    EXPECT_EQ(reload->BulletCabinOnHand->ActiveSelf(), r.shown) << r.isOn;
  }

  // A bazooka soldier with these reload objects: one rocket per warhead, then a reload.
  Ref<EnemyShooter> shooter = bot->shooter;
  shooter->reloadAnimatorEvents = reload;
  ArmWithBazooka(shooter);
  shooter->Fire_FireOtherBullet(PlayerManager::myPlayer, false, true);
  EXPECT_EQ(count.shots, 1);
  EXPECT_FALSE(reload->CheckWarHeadOnWeapon());
  shooter->Fire_FireOtherBullet(PlayerManager::myPlayer, false, true);
  EXPECT_EQ(count.shots, 1) << "no warhead, no rocket";
  // The reload puts the warhead back on the weapon at its end.
  RunSeconds(2.6f);
  EXPECT_TRUE(reload->CheckWarHeadOnWeapon());
  shooter->Fire_FireOtherBullet(PlayerManager::myPlayer, false, true);
  EXPECT_EQ(count.shots, 2);
}

// The reload objects are looked for when a shot or a reload needs them: ones that joined the
// model after the bot's first life serve the life it is reused for.
TEST_F(AnimationEventsTest, AReusedBazookaSoldierFindsTheReloadObjectsOfItsModel) {
  bot->BotTakeDamage(true, 1, 10000, false);
  Manager()->HideBot(bot, false, 0);
  RunSeconds(0.1f);
  Ref<ReloadAnimatorEvents> reload = ReloadObjects();
  Ref<BotNetwork> again = SpawnOne(Manager(), 11, {0, 0, 30});
  ASSERT_EQ(again, bot) << "the hidden bot is reused";
  again->state->aiActive = false;
  Ref<EnemyShooter> shooter = again->shooter;
  ArmWithBazooka(shooter);
  ASSERT_TRUE(reload->CheckWarHeadOnWeapon());
  shooter->Fire_FireOtherBullet(PlayerManager::myPlayer, false, true);
  EXPECT_EQ(count.shots, 1);
  EXPECT_EQ(shooter->reloadAnimatorEvents, reload);
  EXPECT_FALSE(reload->CheckWarHeadOnWeapon());
  shooter->Fire_FireOtherBullet(PlayerManager::myPlayer, false, true);
  EXPECT_EQ(count.shots, 1) << "no warhead, no rocket";
  RunSeconds(2.6f);
  EXPECT_TRUE(reload->CheckWarHeadOnWeapon());
}

TEST_F(AnimationEventsTest, AFlameThrowersEffectFollowsItsKind) {
  auto flame = GameObject::Create("Flames")->AddComponent<EnemyFlame>();
  auto effect = [&](const char* name) { return Child(name)->AddComponent<FlameThrow>(); };
  flame->flamethrowerCurve = effect("Curve");
  flame->FlameFlow = effect("Flow");
  flame->flameSweep = effect("Sweep");
  flame->FlameFlow->currentLiveTime = 0.7f;
  struct Row {
    int kind;
    Ref<FlameThrow> shown;
    float lifeTime;
  };
  for (const Row& r : {Row{25, flame->FlameFlow, 0.7f}, Row{28, flame->flamethrowerCurve, 1},
                       Row{26, flame->flameSweep, 1}, Row{0, nullptr, EnemyFlame::kNoFlameLifeTime}}) {
    flame->ActiveFlameByBotType(r.kind);
    for (const Ref<FlameThrow>& e : {flame->flamethrowerCurve, flame->FlameFlow, flame->flameSweep})
      EXPECT_EQ(e->GetGameObject()->ActiveSelf(), e == r.shown) << r.kind;
    EXPECT_FLOAT_EQ(flame->GetLifeTime(), r.lifeTime) << r.kind;
  }
}

TEST_F(AnimationEventsTest, AFlamersShooterPicksItsFlameAndStopsItWhenTheFlashEnds) {
  // The flamer's template carries the three flames on its shooter.
  BotTemplates::RegisterAll();
  Ref<GameObject> flamer = Templates::Get("Bot/enemy_flamer");
  ASSERT_TRUE(flamer);
  Ref<EnemyShooter> built = flamer->GetComponent<EnemyShooter>();
  ASSERT_TRUE(built->EnemyFlame);
  EXPECT_TRUE(built->EnemyFlame->flamethrowerCurve && built->EnemyFlame->FlameFlow && built->EnemyFlame->flameSweep);

  Ref<EnemyShooter> shooter = bot->shooter;
  auto flame = Child("Flames")->AddComponent<EnemyFlame>();
  auto effect = [&](const char* name) {
    Ref<FlameThrow> e = Child(name, flame->GetTransform())->AddComponent<FlameThrow>();
    e->setEffectDistance = false;
    e->particle = e->GetGameObject()->AddComponent<ParticleSystem>();
    e->particle->Emission().rateOverTime = 40;
    return e;
  };
  flame->flamethrowerCurve = effect("Curve");
  flame->FlameFlow = effect("Flow");
  flame->flameSweep = effect("Sweep");
  flame->FlameFlow->currentLiveTime = 0.7f;
  shooter->EnemyFlame = flame;
  shooter->MuzzleFlash = Child("Flash");
  auto stats = New<BM::EnemyStats>(*bot->state->enemyStats);
  stats->Type = 25;
  bot->state->enemyStats = stats;
  shooter->Setup(bot->state);
  EXPECT_TRUE(flame->FlameFlow->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(flame->flamethrowerCurve->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(flame->flameSweep->GetGameObject()->ActiveSelf());

  // The flash waits its time less the flame's life (none here), then the flame's life, and stops
  // the flame, not the flash.
  shooter->StartCoroutine(shooter->ShowMuzzleFlashAsync());
  RunSeconds(0.6f);
  EXPECT_EQ(flame->FlameFlow->particle->Emission().rateOverTime, 40);
  RunSeconds(0.2f);
  EXPECT_EQ(flame->FlameFlow->particle->Emission().rateOverTime, 0);
  EXPECT_TRUE(shooter->MuzzleFlash->ActiveSelf());
}

}  // namespace
}  // namespace battle_test
