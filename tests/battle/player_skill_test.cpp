// The weapon skills and thermal vision: medals count toward the first primary weapon's skill
// requirements and a met requirement hands out its boosts (the timed zoom reaching the gun in
// hand); thermal vision clears the scene's fog and gives it back.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "RigFixture.h"
#include "battle/player/PlayerSkill.h"
#include "config/gen/root.h"
#include "engine/render/Render.h"

namespace battle_test {
namespace {

using MedalType = Korvane::ConfigData::Enums::MedalType;
using SkillType = Korvane::ConfigData::Enums::SkillType;
using Triple = std::tuple<SkillType, int32_t, int32_t>;

// Records what the skill component publishes, one list per socket. The listeners are bound to the
// log's address, so a log has to stay alive until the last call on the component it is linked to.
struct SkillLog {
  // Medals hold the skill, the count reached and the count needed; skills hold the skill, the
  // amount handed out and a third value that the tests expect to be 0.
  std::vector<Triple> medals, skills;
  std::vector<std::pair<int32_t, int32_t>> zooms, walls;
  std::vector<float> thermal;
  std::vector<Ref<BM::WeaponSkillConfig>> sets;
  void Medal(SkillType t, int32_t a, int32_t b) { medals.emplace_back(t, a, b); }
  void Skill(SkillType t, int32_t a, int32_t b) { skills.emplace_back(t, a, b); }
  void Zoom(int32_t zoom, int32_t time) { zooms.emplace_back(zoom, time); }
  void Wall(int32_t power, int32_t time) { walls.emplace_back(power, time); }
  void Thermal(float time) { thermal.push_back(time); }
  void Set(Ref<BM::WeaponSkillConfig> set) { sets.push_back(set); }
};

class PlayerSkillTest : public RigFixture {
 protected:
  void SetUp() override {
    RigFixture::SetUp();
    config->WeaponTypeConfig->Primaries = NewList<int32_t>({1});
    // Wall is named by the weapon but has no entry in the battle's SkillConfigs below, so building
    // the set also meets a skill type without requirements.
    weapon->SkillTypes = NewList<SkillType>({SkillType::Head, SkillType::Wall});
    // Three head shots: a zoom of 4 for 10 s, a wall piercing of 50 for 5 s and 12.5 s of thermal.
    auto zoom = New<BM::SkillEffect>();
    zoom->ZoomX = 4;
    zoom->Time = 10;
    auto wall = New<BM::SkillEffect>();
    wall->WallPiercing = 50;
    wall->Time = 5;
    auto thermal = New<BM::SkillEffect>();
    thermal->ThermalTime = 12.5f;
    head = New<BM::WeaponSkillRequire>();
    // Seven differs from the 12 that the skill log expects, so a test can tell this amount from
    // the thermal time that replaces it.
    head->Amount = 7;
    head->Requires = NewMap<MedalType, int32_t>();
    head->Requires->Set(MedalType::Headshot, 3);
    head->InGames = NewMap<MedalType, int32_t>();
    // If these two were kept, the first head shot would already be reported as 3 of 3 and would
    // fire the skill.
    head->InGames->Set(MedalType::Headshot, 2);  // left over from another battle
    // Each effect carries a single kind of boost, so a met requirement has to go through the whole
    // list to fill the zoom, wall and thermal logs.
    head->SkillEffects = NewList<Ref<BM::SkillEffect>>({zoom, wall, thermal});
    // The eye skill is the battle's, but not the weapon's.
    auto eye = New<BM::WeaponSkillRequire>();
    eye->Requires = NewMap<MedalType, int32_t>();
    // One medal would be enough here, so a single eye shot would show up in the logs if this skill
    // slipped into the weapon's set.
    eye->Requires->Set(MedalType::Eyeshot, 1);
    auto set = New<BM::WeaponSkillConfig>();
    set->SkillConfigs = NewMap<SkillType, List<Ref<BM::WeaponSkillRequire>>>();
    set->SkillConfigs->Set(SkillType::Head, NewList<Ref<BM::WeaponSkillRequire>>({head}));
    set->SkillConfigs->Set(SkillType::Eye, NewList<Ref<BM::WeaponSkillRequire>>({eye}));
    set->ThermalSkills = NewList<SkillType>({SkillType::Head});
    // Both battle kinds get the same set, so the outcome does not depend on which of the two the
    // component reads.
    config->PVEWeaponSkillConfig = set;
    config->PVPWeaponSkillConfig = set;
  }
  // Builds the component with every socket linked to the log. It has been given no weapon yet: a
  // test first calls SocketO_WeaponChanged, which publishes the set that medals are counted
  // against.
  Ref<PlayerSkill> MakeSkill(SkillLog& log) {
    using VelmorFW::EventDriven::Bind;
    Ref<PlayerSkill> skill = GameObject::Create("Skill")->AddComponent<PlayerSkill>();
    skill->SocketO_MedalAdd.AddListener(Bind<&SkillLog::Medal>(&log));
    skill->SocketO_SkillAdd.AddListener(Bind<&SkillLog::Skill>(&log));
    skill->SocketO_PickupZoomXWithTime.AddListener(Bind<&SkillLog::Zoom>(&log));
    skill->SocketO_PickupWallPiercingWithTime.AddListener(Bind<&SkillLog::Wall>(&log));
    skill->SocketO_PickupThermal.AddListener(Bind<&SkillLog::Thermal>(&log));
    skill->SocketO_WeaponSkillConfig.AddListener(Bind<&SkillLog::Set>(&log));
    return skill;
  }
  // Only the id is filled in; the skill types that matter to these tests are set on the fixture's
  // weapon record.
  static Ref<BM::WeaponData> Carried(int32_t id) {
    auto data = New<BM::WeaponData>();
    data->WeaponId = id;
    return data;
  }
  Ref<BM::WeaponSkillRequire> head;
};

TEST_F(PlayerSkillTest, TheThirdHeadShotFiresTheSkillAndCountingStartsAgain) {
  SkillLog log;
  Ref<PlayerSkill> skill = MakeSkill(log);
  skill->SocketO_WeaponChanged.Call(Carried(1));
  ASSERT_EQ(log.sets.size(), 1u);
  ASSERT_TRUE(log.sets[0]);
  EXPECT_TRUE(log.sets[0]->SkillConfigs->ContainsKey(SkillType::Head));
  EXPECT_FALSE(log.sets[0]->SkillConfigs->ContainsKey(SkillType::Eye)) << "only the weapon's skill types";
  EXPECT_EQ(log.sets[0]->ThermalSkills->size(), 1u);

  // The returned flag tells whether the medal counted toward a skill. The eye shot returns false
  // and must also leave no entry in the medal log compared below.
  EXPECT_FALSE(skill->SocketO_MedalTypeReturn.Call(MedalType::Eyeshot)) << "no skill of the weapon needs it";
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(skill->SocketO_MedalTypeReturn.Call(MedalType::Headshot));
  EXPECT_EQ(log.medals,
            (std::vector<Triple>{{SkillType::Head, 1, 3}, {SkillType::Head, 2, 3}, {SkillType::Head, 3, 3}}))
      << "the counts left from before are cleared";
  // The thermal time takes the place of the requirement's amount.
  EXPECT_EQ(log.skills, (std::vector<Triple>{{SkillType::Head, 12, 0}}));
  EXPECT_EQ(log.zooms, (std::vector<std::pair<int32_t, int32_t>>{{4, 10}}));
  EXPECT_EQ(log.walls, (std::vector<std::pair<int32_t, int32_t>>{{50, 5}}));
  EXPECT_EQ(log.thermal, std::vector<float>{12.5f});

  // This socket counts in the same way but gives no answer. The fourth head shot is reported as 1
  // of 3, which shows that firing the skill put the count back to zero.
  skill->SocketO_MedalType.Call(MedalType::Headshot);
  EXPECT_EQ(log.medals.back(), (Triple{SkillType::Head, 1, 3}));
  EXPECT_EQ(log.skills.size(), 1u);
  // Later weapon changes keep the set; a change to nothing stops the counting.
  skill->SocketO_WeaponChanged.Call(Carried(1));
  EXPECT_EQ(log.sets.size(), 1u);
  // Without a weapon there is nothing to count toward, so the same medal that returned true above
  // now returns false.
  skill->SocketO_WeaponChanged.Call(nullptr);
  EXPECT_FALSE(skill->SocketO_MedalTypeReturn.Call(MedalType::Headshot));
}

TEST_F(PlayerSkillTest, NoSetIsBuiltForAWeaponWithoutSkillsOrNotPrimary) {
  struct Case {
    const char* name;
    bool primary;
    bool skills;
    bool built;
  } cases[] = {{"a primary with skills", true, true, true},
               {"not a primary weapon", false, true, false},
               {"a primary without skills", true, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The list is emptied rather than removed, so the lookup of weapon 1 runs and fails to find
    // it.
    config->WeaponTypeConfig->Primaries = c.primary ? NewList<int32_t>({1}) : NewList<int32_t>();
    weapon->SkillTypes = c.skills ? NewList<SkillType>({SkillType::Head}) : NewList<SkillType>();
    SkillLog log;
    Ref<PlayerSkill> skill = MakeSkill(log);
    skill->SocketO_WeaponChanged.Call(Carried(1));
    // A weapon that is not a primary publishes nothing; a primary publishes its set or none.
    EXPECT_EQ(log.sets.size(), c.primary ? 1u : 0u);
    // The log's size alone cannot separate the first case from the third: both publish once, but a
    // primary without skills publishes an empty set. The component's own field tells them apart.
    EXPECT_EQ(static_cast<bool>(skill->WeaponSkillConfig), c.built);
    // Every pass makes its own component and log, so the old component goes before the next pass
    // starts.
    EngineObject::Destroy(skill->GetGameObject());
  }
}

// The skill's timed zoom, linked to the rig's inventory, reaches the gun in hand for its time.
TEST_F(PlayerSkillTest, TheSkillsTimedZoomReachesTheGunInHand) {
  Ref<LocalPlayer> rig = MakeRig();
  Ref<PlayerInventory> inventory = rig->PlayerInventory;
  SkillLog log;
  Ref<PlayerSkill> skill = MakeSkill(log);
  // MakeSkill has already linked the log to this socket; the inventory becomes a second listener
  // and receives the same zoom and time.
  skill->SocketO_PickupZoomXWithTime.AddListener(
      VelmorFW::EventDriven::Bind<&PlayerInventory::HandlePickupZoomXWithTime>(inventory));
  skill->SocketO_WeaponChanged.Call(Carried(1));
  for (int i = 0; i < 3; ++i) skill->SocketO_MedalType.Call(MedalType::Headshot);
  // The field of view changes by 0.75 for each unit of zoom: 4 x -0.75 = -3.
  EXPECT_FLOAT_EQ(inventory->currentWeapon->bonusFOV, -3.0f);
  // The boost lasts 10 s; the extra 0.1 s leaves room for the frame in which its end is noticed.
  RunSeconds(10.1f);
  EXPECT_FLOAT_EQ(inventory->currentWeapon->bonusFOV, 0);
  skill->SocketO_PickupZoomXWithTime.RemoveListener(
      VelmorFW::EventDriven::Bind<&PlayerInventory::HandlePickupZoomXWithTime>(inventory));
}

struct ThermalShown {
  std::vector<float> seconds;
  void Take(float s) { seconds.push_back(s); }
};

TEST_F(PlayerSkillTest, ThermalVisionClearsTheFogAndGivesBackOnlyTheScenesOwn) {
  Ref<LocalPlayer> rig = MakeRig();
  Ref<PlayerShooter> shooter = rig->PlayerShooter;
  ThermalShown shown;
  shooter->SocketO_UpdateThermal.AddListener(VelmorFW::EventDriven::Bind<&ThermalShown::Take>(&shown));
  // The scene without fog comes first: a toggle that simply switched fog on when thermal vision
  // ends would pass the second half of the test but fail here.
  RenderSettings::SetFog(false);
  shooter->SocketO_ToggleThermal.Call(true);
  shooter->SocketO_ToggleThermal.Call(false);
  EXPECT_FALSE(RenderSettings::Fog()) << "a scene without fog stays without";
  RenderSettings::SetFog(true);
  shooter->SocketO_ToggleThermal.Call(true);
  EXPECT_TRUE(shooter->IsUsingThermal);
  EXPECT_FALSE(RenderSettings::Fog());
  shooter->SocketO_ToggleThermal.Call(false);
  EXPECT_FALSE(shooter->IsUsingThermal);
  EXPECT_TRUE(RenderSettings::Fog());

  // Each pickup adds to the time left and the new total is published: 20 + 5 = 25, then 25 + 2.5 =
  // 27.5. No frame runs between the calls, so the totals can be compared exactly.
  shooter->ThermalRemain = 20;
  shooter->SocketO_PickupThermal.Call(5);
  shooter->SocketO_PickupThermal.Call(2.5f);
  EXPECT_EQ(shown.seconds, (std::vector<float>{25, 27.5f}));
  shooter->SocketO_UpdateThermal.RemoveListener(VelmorFW::EventDriven::Bind<&ThermalShown::Take>(&shown));
  // The fog setting belongs to the whole program and not to this fixture, so it is switched off
  // again for the tests that follow.
  RenderSettings::SetFog(false);
}

}  // namespace
}  // namespace battle_test
