// The machine gun's fire cycle and magazine on the real frame loop: the rate in whole frames, a
// main-mode weapon's reload that fills the magazine at half its time and leaves the reserve, what
// the inventory reports, and the tracer a shot draws.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>

#include <vector>

#include "RigFixture.h"
#include "battle/flow/InfoExtensions.h"
#include "battle/player/BulletTrail.h"
#include "battle/player/LocalWeapon.h"
#include "battle/player/PlayerInventory.h"
#include "battle/pool/ObjectPool.h"
#include "battle/projectile/Grenade.h"
#include "battle/projectile/LocalRPG.h"
#include "config/gen/battle_maps.h"
#include "framework/SoundManager.h"

namespace battle_test {
namespace {

struct AmmoLog {
  struct Entry {
    int weapon, loaded, reserve;
    bool reload;
  };
  std::vector<Entry> entries;
  void Take(int32_t weapon, int32_t loaded, int32_t reserve, bool reload) {
    entries.push_back({weapon, loaded, reserve, reload});
  }
};

using PlayerWeaponTest = RigFixture;

TEST_F(PlayerWeaponTest, TheMachineGunFiresAtItsRateInWholeFrames) {
  Ref<LocalPlayer> rig = MakeRig();
  Ref<LocalWeapon> gun = rig->PlayerInventory->currentWeapon;
  ASSERT_TRUE(gun);
  EXPECT_TRUE(std::dynamic_pointer_cast<LocalMachine>(gun.Shared())) << "weapon 1 uses the packaged machine gun";
  auto sink = StartTrace();
  InputScript::SetButton("Fire", true);
  RunSeconds(2);
  InputScript::SetButton("Fire", false);
  const size_t shots = Events(sink, "shot").size();
  // A shot waits 1/10 s, then the next frame starts the next cycle: at most 10 a second, and no
  // fewer than one every seven frames at 60 frames a second.
  EXPECT_LE(shots, 20u);
  EXPECT_GE(shots, 2 * 60 / 7u);
  EXPECT_EQ(gun->currentAmmo, 30 - static_cast<int>(shots));
}

TEST_F(PlayerWeaponTest, AMainModeReloadFillsTheMagazineAtHalfTimeAndKeepsTheReserve) {
  Ref<LocalPlayer> rig = MakeRig();
  Ref<LocalWeapon> gun = rig->PlayerInventory->currentWeapon;
  AmmoLog log;
  rig->PlayerInventory->SocketO_UpdateAmmo.AddListener(VelmorFW::EventDriven::Bind<&AmmoLog::Take>(&log));
  engine.Step();
  gun->currentAmmo = 1;
  const int reserve = gun->ammo;
  EXPECT_EQ(reserve, 300) << "an empty reserve holds ten magazines";
  InputScript::SetButton("Fire", true);
  engine.Step();  // the last round
  InputScript::SetButton("Fire", false);
  ASSERT_EQ(gun->currentAmmo, 0);
  ASSERT_TRUE(RunUntil([&] { return gun->isReloading; }, 0.5f));
  RunSeconds(0.95f);
  EXPECT_EQ(gun->currentAmmo, 0) << "not before half the reload";
  RunSeconds(0.1f);
  EXPECT_EQ(gun->currentAmmo, 30);
  EXPECT_EQ(gun->ammo, reserve) << "a main-mode weapon keeps its reserve";
  EXPECT_TRUE(gun->isReloading);
  ASSERT_TRUE(RunUntil([&] { return !gun->isReloading; }, 1.1f));
  ASSERT_FALSE(log.entries.empty());
  EXPECT_EQ(log.entries.back().weapon, 1);
  EXPECT_EQ(log.entries.back().loaded, 30);
  EXPECT_EQ(log.entries.back().reserve, reserve);
  rig->PlayerInventory->SocketO_UpdateAmmo.RemoveListener(VelmorFW::EventDriven::Bind<&AmmoLog::Take>(&log));
}

TEST_F(PlayerWeaponTest, BoostsReachTheShotThroughTheRigsLinks) {
  Ref<LocalPlayer> rig = MakeRig();
  Ref<BotManager> manager = MakeManager();
  Stats(11).health = 1000;
  Ref<BotNetwork> bot = SpawnOne(manager, 11, {0, 0, 12});
  Ref<Transform> body = bot->GetTransform()->Find("Body");
  // Three 10-damage shots replace the 5-damage ones; the fourth shot has no boost.
  rig->PlayerShooter->SocketO_Pickup5Damage.Publish(4);
  rig->PlayerShooter->SocketO_Pickup10Damage.Publish(3);
  const int expected[] = {65, 65, 65, 55};
  for (int dealt : expected) {
    const int before = bot->Health;
    AimAt(rig, body->Position());
    rig->PlayerShooter->Fire(0, weapon, false, 1);
    EXPECT_EQ(before - bot->Health, dealt);
  }
  EXPECT_EQ(rig->PlayerInventory->Damage5Amount(), 0);
}

// Held for 2 s at 10 a second: the one-shot cycle loses the part of each frame past the shot's
// wait, while the fire-time queue fires what the burst clock counted.
TEST_F(PlayerWeaponTest, TheFireTimeQueueFiresTheBurstClocksCountWhereOneShotCyclesFallBehind) {
  struct Row {
    bool queue;
    size_t least, most;
  };
  for (const Row row : {Row{false, 17, 18}, Row{true, 20, 21}}) {
    SCOPED_TRACE(row.queue ? "fire-time queue" : "one shot a cycle");
    Ref<LocalPlayer> rig = MakeRig();
    Ref<LocalWeapon> gun = rig->PlayerInventory->currentWeapon;
    gun->OnRealBullet = row.queue;
    gun->currentAmmo = 30;
    auto sink = StartTrace();
    InputScript::SetButton("Fire", true);
    RunSeconds(2);
    const int32_t counted = gun->fireTimeOnThisTurn;
    InputScript::SetButton("Fire", false);
    engine.Step();
    const size_t shots = Events(sink, "shot").size();
    EXPECT_GE(shots, row.least);
    EXPECT_LE(shots, row.most);
    if (row.queue) {
      EXPECT_LE(static_cast<int32_t>(shots), counted + 1);
    }
    EXPECT_TRUE(gun->fireTimeQueue.empty()) << "letting go of the button empties the queue";
    EXPECT_EQ(gun->lastFireTime, -1);
    EngineObject::Destroy(rig->GetGameObject());
    engine.Step();
  }
}

// The scope's lens shows at once on aiming and goes 0.05 s after leaving it; the reflections and
// the scope part's two objects take the other side; a reload leaves them as they are.
TEST_F(PlayerWeaponTest, AimingSwitchesTheLensAtOnceAndLeavingSwitchesItBackLater) {
  Ref<LocalPlayer> rig = MakeRig();
  Ref<LocalWeapon> gun = rig->PlayerInventory->currentWeapon;
  Ref<Transform> model = gun->GetTransform();
  Ref<GameObject> lens = GameObject::Create("Lens");
  Ref<GameObject> reflect = GameObject::Create("Reflect");
  Ref<GameObject> scope = GameObject::Create("Scope");
  for (const Ref<GameObject>& part : {lens, reflect, scope}) part->GetTransform()->SetParent(model, false);
  gun->LensClipping = {lens};
  gun->LensReflect = {reflect};
  gun->localScope = scope->AddComponent<LocalScope>();
  gun->localScope->Zoom = GameObject::Create("Zoom");
  gun->localScope->NotZoom = GameObject::Create("NotZoom");
  engine.Step();
  gun->UIAimClick(true);
  EXPECT_TRUE(lens->ActiveSelf());
  EXPECT_FALSE(reflect->ActiveSelf());
  EXPECT_TRUE(gun->localScope->Zoom->ActiveSelf());
  EXPECT_FALSE(gun->localScope->NotZoom->ActiveSelf());
  gun->UIAimClick(false);
  EXPECT_TRUE(lens->ActiveSelf()) << "still shown in the frame the aim was left";
  RunSeconds(0.1f);
  EXPECT_FALSE(lens->ActiveSelf());
  EXPECT_TRUE(reflect->ActiveSelf());
  EXPECT_FALSE(gun->localScope->Zoom->ActiveSelf());
  EXPECT_TRUE(gun->localScope->NotZoom->ActiveSelf());
  gun->isReloading = true;
  gun->UIAimClick(true);
  EXPECT_FALSE(lens->ActiveSelf()) << "ignored while reloading";
  gun->isReloading = false;
}

// A drop package hands each item to its pickup; armour items and unknown names change nothing.
TEST_F(PlayerWeaponTest, ADropPackageHandsEachItemToItsPickup) {
  Ref<LocalPlayer> rig = MakeRig();
  Ref<PlayerInventory> inventory = rig->PlayerInventory;
  auto item = [](const char* name, int32_t amount) {
    auto made = New<BM::DropItem>();
    made->Name = name;
    made->Amount = amount;
    return made;
  };
  auto package = New<BM::PackageDropConfig>();
  package->DropItems = NewArray<Ref<BM::DropItem>>({item("HealthKitMapBonus", 2), item("10DamageMapBouns", 3),
                                                    item("WallPiercingMapBouns", 40), item("BodyArmorMapBouns", 5),
                                                    item("NoSuchBonus", 7), item("HealthKitMapBonus", 1)});
  inventory->SocketO_AddSupportItem.Call(package);
  EXPECT_EQ(inventory->HealthKitAmount(), 3);
  EXPECT_EQ(inventory->Damage10Amount(), 3);
  EXPECT_EQ(inventory->WallPiercing(), 40);
  EXPECT_EQ(inventory->BandageKitAmount(), 0);
  EXPECT_EQ(inventory->ArmorPiercing(), 0);
  inventory->SocketO_AddSupportItem.Call(nullptr);
  EXPECT_EQ(inventory->HealthKitAmount(), 3) << "no package, nothing";
}

// The emergency regeneration heals at once and then each second, five times in all.
TEST_F(PlayerWeaponTest, TheEmergencyRegenerationHealsFiveTimesOneSecondApart) {
  Ref<LocalPlayer> rig = MakeRig();
  InfoExtensions::maxHealth = 1000;
  InfoExtensions::SetDefaultStats(100, true);
  rig->PlayerInventory->SocketO_GameKitStart.Call(30);
  EXPECT_EQ(InfoExtensions::GetHealth(), 130);
  RunSeconds(3.05f);
  EXPECT_EQ(InfoExtensions::GetHealth(), 220);
  RunSeconds(3);
  EXPECT_EQ(InfoExtensions::GetHealth(), 250) << "the fifth heal comes at 4 s, then no more";
}

// The bandage's regeneration heals its amount every tick time until its duration is used up;
// using a bandage itself heals nothing.
TEST_F(PlayerWeaponTest, TheBandageHealsEachTickUntilItsDurationAndTheUseItselfHealsNothing) {
  auto bandage = New<BM::Booster>();
  bandage->BoosterType = Korvane::ConfigData::Enums::BoosterType::Bandage;
  bandage->BoosterAttribute = New<BM::BoosterAttribute>();
  bandage->BoosterAttribute->HealthRegen = 10;
  bandage->BoosterAttribute->Duration = 10;
  bandage->BoosterAttribute->Time = 2;
  config->Boosters = NewList<Ref<BM::Booster>>({bandage});
  Ref<LocalPlayer> rig = MakeRig();
  Ref<PlayerInventory> inventory = rig->PlayerInventory;
  InfoExtensions::SetDefaultStats(500, true);
  std::vector<std::pair<float, int32_t>> seen;  // (seconds after the start, health)
  const float start = Time::TimeSinceStart();
  inventory->SocketO_BandageKitStart.Call();
  for (int frame = 0; frame < 14 * 60; ++frame) {
    engine.Step();
    if (InfoExtensions::GetHealth() != (seen.empty() ? 500 : seen.back().second))
      seen.emplace_back(Time::TimeSinceStart() - start, InfoExtensions::GetHealth());
  }
  ASSERT_EQ(seen.size(), 5u) << "five ticks for a duration of 10 s and a tick of 2 s";
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_NEAR(seen[i].first, 2.0f * static_cast<float>(i + 1), 0.05f) << i;
    EXPECT_EQ(seen[i].second, 510 + 10 * static_cast<int32_t>(i)) << i;
  }
  // A tick time of 0 would never move the regeneration on: it ends at once.
  bandage->BoosterAttribute->Time = 0;
  inventory->SocketO_BandageKitStart.Call();
  RunSeconds(1);
  EXPECT_EQ(InfoExtensions::GetHealth(), 550);
  // Without the booster nothing starts.
  config->Boosters = NewList<Ref<BM::Booster>>();
  inventory->SocketO_BandageKitStart.Call();
  RunSeconds(3);
  EXPECT_EQ(InfoExtensions::GetHealth(), 550);
}

// The maximum health the screen reports, for a rig standing without one.
struct MaxHealth {
  int32_t value = 1000;
  int32_t Get() { return value; }
};

// The repair-kit allowance is the supporter's amount at the account's level, or 50 in the
// tutorial, where the count never falls below one; a kit heals its percentage of the maximum.
TEST_F(PlayerWeaponTest, RepairKitsComeFromTheSupporterAndHealAPercentageOfTheMaximum) {
  struct Case {
    Korvane::ConfigData::Enums::ModeType mode;
    int32_t allowance;
    int32_t afterTwoUses;
  };
  const Case cases[] = {{Korvane::ConfigData::Enums::ModeType::ShoreHold, 2, 0},
                        {Korvane::ConfigData::Enums::ModeType::Tutorial, 50, 48}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    auto attribute = New<BM::SupporterAttribute>();
    attribute->Amount = 2;
    attribute->HealthRegen = 20;
    auto step = New<BM::SupporterUpgradeInfo>();
    step->SupporterAttribute = attribute;
    auto kit = New<BM::Supporter>();
    kit->Id = 1;
    kit->UpgradeInfos = NewList<Ref<BM::SupporterUpgradeInfo>>({step});
    config->Supporters = NewList<Ref<BM::Supporter>>({kit});
    player->SupporterDatas = NewList<Ref<BM::SupporterData>>({New<BM::SupporterData>()});
    (*player->SupporterDatas)[0]->Id = 1;
    player->ModeType = c.mode;
    Ref<LocalPlayer> rig = MakeRig();
    Ref<PlayerInventory> inventory = rig->PlayerInventory;
    MaxHealth max;
    inventory->SocketI_GetMaxHealth.Register(VelmorFW::EventDriven::Bind<&MaxHealth::Get>(&max));
    EXPECT_EQ(inventory->MaxRepairKit(), c.allowance);
    EXPECT_EQ(inventory->RepairKitAmount(), c.allowance);

    // Without a battle client the health component hears of no change: both are set.
    auto health = [&](int32_t value) {
      InfoExtensions::SetDefaultStats(value, true);
      rig->PlayerHealth->SetHealth(value);
    };
    health(1000);
    inventory->SocketO_UseRepairKit.Call();
    EXPECT_EQ(inventory->RepairKitAmount(), c.allowance) << "at full health nothing is used";

    health(500);
    inventory->SocketO_UseRepairKit.Call();
    EXPECT_EQ(InfoExtensions::GetHealth(), 700) << "20 % of 1000";
    health(500);
    inventory->SocketO_UseRepairKit.Call();
    EXPECT_EQ(inventory->RepairKitAmount(), c.afterTwoUses);
    health(500);
    inventory->SocketO_UseRepairKit.Call();
    EXPECT_EQ(InfoExtensions::GetHealth(), c.afterTwoUses > 0 ? 700 : 500) << "no kit left, no heal";

    // Bought kits add to the count; other kinds leave it.
    const int32_t before = inventory->RepairKitAmount();
    inventory->SocketO_MoreSuppoter.Call(3, Korvane::ConfigData::Enums::BoosterType::RepairKit);
    inventory->SocketO_MoreSuppoter.Call(3, Korvane::ConfigData::Enums::BoosterType::ArmySupport);
    EXPECT_EQ(inventory->RepairKitAmount(), before + 3);
    inventory->SocketI_GetMaxHealth.UnRegister();
    EngineObject::Destroy(rig->GetGameObject());
    engine.Step();
  }
}

// In the tutorial a spent last kit comes back, so its lesson can always be taken.
TEST_F(PlayerWeaponTest, TheTutorialsLastRepairKitIsNeverSpent) {
  player->ModeType = Korvane::ConfigData::Enums::ModeType::Tutorial;
  Ref<LocalPlayer> rig = MakeRig();
  Ref<PlayerInventory> inventory = rig->PlayerInventory;
  MaxHealth max;
  inventory->SocketI_GetMaxHealth.Register(VelmorFW::EventDriven::Bind<&MaxHealth::Get>(&max));
  inventory->SetRepairKitAmount(1);
  InfoExtensions::SetDefaultStats(500, true);
  rig->PlayerHealth->SetHealth(500);
  inventory->SocketO_UseRepairKit.Call();
  EXPECT_EQ(inventory->RepairKitAmount(), 1);
  EXPECT_EQ(InfoExtensions::GetHealth(), 500) << "the tutorial's account has no repair-kit supporter";
  inventory->SocketI_GetMaxHealth.UnRegister();
}

struct ZoomLog {
  int closed = 0;
  void Closed() { ++closed; }
};

// A timed zoom reaches the weapon in hand and ends after its time; a new zoom replaces the old
// one's end.
TEST_F(PlayerWeaponTest, ATimedZoomEndsAfterItsTimeAndANewOneReplacesTheOldEnd) {
  Ref<LocalPlayer> rig = MakeRig();
  Ref<PlayerInventory> inventory = rig->PlayerInventory;
  Ref<LocalWeapon> gun = inventory->currentWeapon;
  ZoomLog log;
  inventory->SocketO_ZoomXClose.AddListener(VelmorFW::EventDriven::Bind<&ZoomLog::Closed>(&log));
  inventory->SocketO_PickupZoomXWithTime.Call(10, 2);
  EXPECT_FLOAT_EQ(gun->bonusFOV, -7.5f);
  RunSeconds(1);
  inventory->SocketO_PickupZoomXWithTime.Call(4, 2);
  EXPECT_FLOAT_EQ(gun->bonusFOV, -3.0f);
  RunSeconds(1.5f);
  EXPECT_EQ(log.closed, 0) << "the first zoom's end was replaced";
  RunSeconds(0.6f);
  EXPECT_EQ(log.closed, 1);
  EXPECT_FLOAT_EQ(gun->bonusFOV, 0);
  inventory->SocketO_ZoomXClose.RemoveListener(VelmorFW::EventDriven::Bind<&ZoomLog::Closed>(&log));
}

struct PiercingLog {
  std::vector<std::pair<float, int>> shown;  // (battle time, power)
  void Take(int32_t power) { shown.emplace_back(Time::TimeSinceStart(), power); }
};

TEST_F(PlayerWeaponTest, ATimedPiercingBoostAppliesForItsTimeAndARenewalRestartsItsEnd) {
  Ref<LocalPlayer> rig = MakeRig();
  Ref<PlayerInventory> inventory = rig->PlayerInventory;
  PiercingLog log;
  inventory->SocketO_UpdateWallPiercing.AddListener(VelmorFW::EventDriven::Bind<&PiercingLog::Take>(&log));
  inventory->HandlePickupWallPiercing(80);
  inventory->HandlePickupWallPiercingWithTime(60, 10);
  EXPECT_EQ(inventory->GetWallPiercing(), 80) << "no stronger than the permanent power: refused";
  inventory->HandlePickupWallPiercingWithTime(90, 10);
  EXPECT_EQ(rig->PlayerShooter->SocketI_GetWallPiercing.Call(), 90) << "the shooter asks through the rig's link";
  RunSeconds(5);
  inventory->HandlePickupWallPiercingWithTime(95, 10);
  RunSeconds(9);
  EXPECT_EQ(inventory->GetWallPiercing(), 95);
  RunSeconds(1.1f);
  EXPECT_EQ(inventory->GetWallPiercing(), 80);
  // 80, 90, 95, then one fall back to 80 at the renewed end: the first end never came.
  ASSERT_EQ(log.shown.size(), 4u);
  EXPECT_EQ(log.shown[0].second, 80);
  EXPECT_EQ(log.shown[1].second, 90);
  EXPECT_EQ(log.shown[2].second, 95);
  EXPECT_EQ(log.shown[3].second, 80);
  EXPECT_NEAR(log.shown[3].first - log.shown[2].first, 10, 0.05f);
  inventory->SocketO_UpdateWallPiercing.RemoveListener(VelmorFW::EventDriven::Bind<&PiercingLog::Take>(&log));
}

TEST_F(PlayerWeaponTest, AWeaponsSoundsPlayThroughTheEffectsGroup) {
  Ref<GameObject> manager = GameObject::Create("SoundManager");
  Ref<SoundManager> sound = manager->AddComponent<SoundManager>();
  sound->soundSource = manager->AddComponent<AudioSource>();
  std::shared_ptr<AudioMixer> mixer = AudioMixer::Create("Mixer");
  sound->soundMixerMaster = mixer->AddGroup("Sound");
  Ref<LocalPlayer> rig = MakeRig();
  Ref<LocalWeapon> gun = rig->PlayerInventory->currentWeapon;
  ASSERT_TRUE(gun && gun->myAudioSource) << "the packaged machine gun has its own source";
  EXPECT_EQ(gun->myAudioSource->OutputAudioMixerGroup(), sound->soundMixerMaster);
  // The footsteps too, from the controller's first frame.
  Ref<PlayerController> walker = rig->PlayerController;
  walker->myAudioSource = GameObject::Create("Steps", walker->GetTransform())->AddComponent<AudioSource>();
  walker->SetEnabled(true);
  engine.Step();
  EXPECT_EQ(walker->myAudioSource->OutputAudioMixerGroup(), sound->soundMixerMaster);
}

// The owned level's upgrade rows add to the record: a gun row to the gun's values and its rounds'
// flight, an ammunition row to the damage, the reload and the flight and blast of its rounds; a
// launcher writes the sums over its ammunition.
TEST_F(PlayerWeaponTest, UpgradeRowsAddTheirGunAndAmmunitionValues) {
  auto flight = New<BM::AmmoAttribute>();
  flight->MaxVelocity = 40;
  flight->Gravity = 9;
  flight->TargetAngle = 30;
  flight->ThrowAngleOffset = 5;
  flight->RadiusDamageAreas = NewList<Ref<BM::RadiusDamageArea>>({New<BM::RadiusDamageArea>(0.0f, 2.0f, 100.0f, 0.0f)});
  auto rockets = New<BM::Ammo>();
  rockets->AmmoType = static_cast<decltype(rockets->AmmoType)>(9);
  rockets->AmmoUpgradeInfos = NewList<Ref<BM::AmmoUpgradeInfo>>({New<BM::AmmoUpgradeInfo>(flight, nullptr)});
  weapon->AmmoInfos = NewList<Ref<BM::Ammo>>({rockets});
  auto gunRow = New<BM::GunAttribute>();
  gunRow->PVEDamage = 10;
  gunRow->MaxVelocity = 5;
  auto ammoRow = New<BM::AmmoAttribute>();
  ammoRow->ReloadTime = 1;
  ammoRow->TargetAngle = 10;
  ammoRow->RadiusDamageAreas = NewList<Ref<BM::RadiusDamageArea>>({New<BM::RadiusDamageArea>(0.0f, 0.5f, 60.0f, 0.0f)});
  weapon->LevelUpgradeInfos =
      NewList<Ref<BM::WeaponUpgradeLevelInfo>>({New<BM::WeaponUpgradeLevelInfo>(gunRow, nullptr, nullptr),
                                                New<BM::WeaponUpgradeLevelInfo>(nullptr, ammoRow, nullptr)});
  struct Case {
    int32_t level;
    float damage, reload, maxVelocity, targetAngle, radius;
  };
  const Case cases[] = {{0, 60, 2, 40, 30, 2}, {1, 70, 2, 45, 30, 2}, {2, 130, 3, 45, 40, 2.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level);
    auto owned = New<BM::WeaponData>();
    owned->WeaponId = 1;
    owned->Level = c.level;
    owned->AmmoAmount = NewMap<int32_t, int32_t>();
    owned->AmmoAmount->Set(9, 10);
    Ref<LocalWeapon> gun = GameObject::Create("Gun")->AddComponent<LocalWeapon>();
    gun->Init(owned);
    EXPECT_FLOAT_EQ(gun->damage, c.damage);
    EXPECT_FLOAT_EQ(gun->reloadTime, c.reload);
    EXPECT_FLOAT_EQ(gun->maxVelocity, c.maxVelocity);
    EXPECT_FLOAT_EQ(gun->gravity, 9);
    EXPECT_FLOAT_EQ(gun->throwAngleOffset, 5);
    EXPECT_FLOAT_EQ(gun->targetAngle, c.targetAngle);
    EXPECT_FLOAT_EQ(gun->radiusEffect, c.radius);
    Ref<LocalRPG> launcher = GameObject::Create("Launcher")->AddComponent<LocalRPG>();
    launcher->Init(owned);
    ASSERT_TRUE(launcher->ammoAttribute);
    EXPECT_FLOAT_EQ(launcher->ammoAttribute->MaxVelocity, c.maxVelocity);
    EXPECT_FLOAT_EQ(launcher->ammoAttribute->TargetAngle, c.targetAngle);
    EXPECT_FLOAT_EQ(launcher->ammoAttribute->RadiusDamageAreas->front()->Radius, c.radius);
  }
  EXPECT_FLOAT_EQ(flight->MaxVelocity, 40) << "the configuration's own row is left as it was";
}

// ---- the bow: a bullet-drop weapon whose shots fly

class BowTest : public RigFixture {
 protected:
  static constexpr float kSpeed = 70, kDrop = 6, kOffset = 2;
  void SetUp() override {
    RigFixture::SetUp();
    ObjectPool::Reset();
    GameObject::Create("ObjectPool")->AddComponent<ObjectPool>();
  }
  void TearDown() override {
    ObjectPool::Reset();
    RigFixture::TearDown();
  }
  // The account carries the bow (the packaged record's flight: no ammunition, the arrow's speed,
  // drop and throw offset in its gun values) at `level`, bullet drop simulated from level 3.
  Ref<LocalWeapon> CarryBow(int32_t level) {
    auto bow = New<BM::Weapon>();
    bow->Id = 5;
    bow->GunType = 7;
    auto g = New<BM::GunAttribute>();
    g->PVEDamage = 300;
    g->MagazineSize = 1;
    g->ReloadTime = 1.2f;
    g->FiringRate = 0.8f;
    g->Range = 90;
    g->SpreadNormal = 1e-4f;
    g->ProjectileCount = 1;
    g->MaxVelocity = kSpeed;
    g->Gravity = kDrop;
    g->ThrowAngleOffset = kOffset;
    bow->GunAttribute = g;
    config->Weapons->push_back(bow);
    config->WeaponTypeConfig->ShoreHoldPrimaries = NewList<int32_t>({5});
    config->MaximumStatsConfig = New<BM::MaximumStatsConfig>();
    config->MaximumStatsConfig->LevelRequire = 3;
    player->AccountLevel = level;
    (*player->WeaponDatas)[0]->WeaponId = 5;
    rig = MakeRig();
    return rig->PlayerInventory->currentWeapon;
  }
  void PullOnce() {
    InputScript::SetButton("Fire", true);
    engine.Step();
    InputScript::SetButton("Fire", false);
  }
  // The arrows in flight.
  static std::vector<Ref<Grenade>> Flying() {
    std::vector<Ref<Grenade>> out;
    for (const Ref<Grenade>& g : EngineObject::FindObjectsOfType<Grenade>())
      if (g->IsFlying()) out.push_back(g);
    return out;
  }
  Ref<LocalPlayer> rig;
};

TEST_F(BowTest, TheArrowFliesAtItsSpeedDropsUnderItsGravityAndHitsTheEnemyWhereItLands) {
  Ref<LocalWeapon> bow = CarryBow(3);
  ASSERT_TRUE(bow);
  EXPECT_TRUE(bow->isBulletDrop && bow->HaveProjectile());
  Ref<BotManager> manager = MakeManager();
  (*config->BotStats)[0]->health = 1000;
  Ref<BotNetwork> bot = SpawnOne(manager, 11, {0, 0, 35});
  ASSERT_TRUE(bot);
  KeepOffTheMesh(bot);
  const Ref<Transform> body = bot->GetTransform()->Find("Body");
  ASSERT_TRUE(body);
  AimAt(rig, {0, Eye(rig)->Position().y, 35});
  auto sink = StartTrace();
  PullOnce();
  const std::vector<Ref<Grenade>> arrows = Flying();
  ASSERT_EQ(arrows.size(), 1u) << "the shot is an arrow, not a ray";
  EXPECT_TRUE(Events(sink, "shot").empty());
  const Ref<Transform> arrow = arrows[0]->GetTransform();

  // Frame by frame: 70 a second along the aim, rising at the throw offset and falling 6 a second
  // faster each second.
  std::vector<Vector3> p{arrow->Position()};
  for (int i = 0; i < 6; ++i) {
    engine.Step();
    p.push_back(arrow->Position());
  }
  for (size_t i = 1; i + 1 < p.size(); ++i) {
    EXPECT_NEAR(Vector3::Distance(p[i + 1], p[i]), kSpeed * kFrame, 0.05f) << "frame " << i;
    EXPECT_NEAR((p[i + 1].y - p[i].y) - (p[i].y - p[i - 1].y), -kDrop * kFrame * kFrame, 1e-4f) << "frame " << i;
  }
  EXPECT_GT(p[1].y, p[0].y) << "thrown 2 degrees above the aim";

  // Put the enemy's body where the arrow's arc crosses its distance, then let it land.
  const Vector3 v = (p[2] - p[1]) / kFrame;
  const float t = (35 - p[2].z) / v.z;
  const Vector3 crossing = p[2] + v * t + Vector3(0, -0.5f * kDrop * t * t, 0);
  bot->GetTransform()->SetPosition(bot->GetTransform()->Position() + (crossing - body->Position()));
  const int before = bot->Health;
  ASSERT_TRUE(RunUntil([&] { return !arrows[0]->IsFlying(); }, 2));
  engine.Step();
  EXPECT_LT(bot->Health, before) << "the arrow's landing is the player's bullet on the enemy";
  const std::vector<TraceEvent> shots = Events(sink, "shot");
  ASSERT_EQ(shots.size(), 1u);
  const auto& to = shots[0].data["to"];
  const Vector3 landing(to[0].get<float>(), to[1].get<float>(), to[2].get<float>());
  EXPECT_LT(Vector3::Distance(landing, crossing), 1);
  // Straight on at its launch it would have passed 0.75 higher (6 / 2 x 0.5 s squared).
  EXPECT_LT(landing.y, p[2].y + v.y * t - 0.5f) << "the arrow dropped on its way";
}

TEST_F(BowTest, BelowTheBulletDropLevelTheBowShootsARayAtOnce) {
  Ref<LocalWeapon> bow = CarryBow(2);
  ASSERT_TRUE(bow);
  EXPECT_FALSE(bow->isBulletDrop);
  auto sink = StartTrace();
  PullOnce();
  EXPECT_TRUE(Flying().empty());
  EXPECT_EQ(Events(sink, "shot").size(), 1u);
}

// ---- a machine gun's tracer

class TracerTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    ObjectPool::Reset();
    GameObject::Create("ObjectPool")->AddComponent<ObjectPool>();
  }
};

// The trail's heading and length are the normalised way to the end and the distance to it, bit for
// bit, also for an end at the start and one too near to give a heading.
TEST_F(TracerTest, ATrailsHeadingAndLengthAreTheWayToTheEndNormalisedAndItsDistance) {
  struct InitCase {
    const char* name;
    Vector3 from, end;
  };
  const std::vector<InitCase> cases = {
      {"across the field", {1.25f, 2, -3.5f}, {40.1f, -0.3f, 77.7f}},
      {"straight ahead", {0, 1.5f, 0}, {0, 1.5f, 120}},
      {"at the start itself", {3, 4, 5}, {3, 4, 5}},
      {"too near for a heading", {3, 4, 5}, {3, 4, 5.000001f}},
  };
  auto bits = [](Vector3 v) {
    return std::vector<uint32_t>{std::bit_cast<uint32_t>(v.x), std::bit_cast<uint32_t>(v.y),
                                 std::bit_cast<uint32_t>(v.z)};
  };
  for (const InitCase& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<GameObject> line = GameObject::Create("Line");
    Ref<BulletTrail> trail = line->AddComponent<BulletTrail>();
    line->GetTransform()->SetPosition(c.from);
    trail->_curDistance = 7;
    trail->Init(c.end);
    EXPECT_EQ(bits(trail->Direction), bits((c.end - c.from).Normalized()));
    EXPECT_EQ(std::bit_cast<uint32_t>(trail->_maxDistance), std::bit_cast<uint32_t>(Vector3::Distance(c.from, c.end)));
    EXPECT_EQ(trail->_curDistance, 0);
    Destroy(line);
  }
  engine.Step();
}

TEST_F(TracerTest, ATracerLeavesTheMuzzleHeadingForTheShotsEndWhateverPooledComponentComesFirst) {
  const Vector3 muzzleAt{1, 2, 3};
  const Vector3 end{4, 6, 3};
  for (bool effectFirst : {false, true}) {
    SCOPED_TRACE(effectFirst ? "another pooled component before the trail" : "the trail alone");
    Ref<GameObject> line = GameObject::Create(effectFirst ? "LineAfterEffect" : "Line");
    if (effectFirst) line->AddComponent<ObjectPool_Effect>();
    line->AddComponent<BulletTrail>();
    line->SetActive(false);
    Ref<GameObject> object = GameObject::Create("Gun");
    object->SetActive(false);
    Ref<LocalMachine> gun = object->AddComponent<LocalMachine>();
    // A turned gun: the tracer takes the gun's own world rotation.
    object->GetTransform()->SetRotation(Quaternion::Euler(10, 30, 0));
    gun->muzzle = GameObject::Create("Muzzle", object->GetTransform())->GetTransform();
    gun->muzzle->SetPosition(muzzleAt);
    gun->lineprefab = line;

    gun->DrawBulletTrail(end);
    Ref<BulletTrail> drawn;
    for (const Ref<BulletTrail>& t : EngineObject::FindObjectsOfType<BulletTrail>())
      if (t->GetGameObject().Get() != line.Get()) drawn = t;
    ASSERT_TRUE(drawn);
    EXPECT_TRUE(drawn->GetGameObject()->ActiveSelf());
    EXPECT_EQ(drawn->GetTransform()->Position(), muzzleAt);
    const Quaternion facing = drawn->GetTransform()->Rotation(), gunFacing = gun->GetTransform()->Rotation();
    using Lanes = std::array<uint32_t, 4>;
    EXPECT_EQ(std::bit_cast<Lanes>(facing), std::bit_cast<Lanes>(gunFacing));
    EXPECT_NEAR(drawn->_maxDistance, 5.0f, 1e-5f);
    EXPECT_NEAR(drawn->Direction.x, 0.6f, 1e-6f);
    EXPECT_NEAR(drawn->Direction.y, 0.8f, 1e-6f);
    EXPECT_NEAR(drawn->Direction.z, 0.0f, 1e-6f);
    Destroy(drawn->GetGameObject());
    Destroy(object);
    Destroy(line);
    engine.Step();
  }
}

}  // namespace
}  // namespace battle_test
