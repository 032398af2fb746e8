// The friendly air drop on the fixture battle: the packages the supporter's attributes ask for,
// each a pooled crate settled on the ground, announced and listed; crates stacked on a taken one
// fall onto what lies below. Also the supporters' radio calls, the weapon model's shooting loop,
// the text looks, and the carrier's carry-list log.
#include <gtest/gtest.h>

#include <string>

#include "BotsFixture.h"
#include "battle/enemy/EnemyAirDrop.h"
#include "battle/enemy/EnemyCarry.h"
#include "battle/hud/TextEffects.h"
#include "battle/player/SupportSounds.h"
#include "battle/pool/ObjectPool.h"
#include "battle/support/BoosterDropManager.h"
#include "engine/anim/Controller.h"
#include "engine/physics/Collider.h"
#include "engine/text/Culture.h"
#include "engine/ui/RectTransform.h"

namespace battle_test {
namespace {

// Counts the drop announcements of a pass; neither argument is looked at. The count runs on
// between drops, so a test that compares it has to set it to zero before each drop.
struct DropLog {
  int announced = 0;
  void OnDrop(Ref<Transform>, std::shared_ptr<Sprite>) { ++announced; }
};

class AirDropTest : public BotsFixture {
 protected:
  void SetUp() override {
    BotsFixture::SetUp();
    (*Level()->FightRounds)[0] = FixtureRound(8, {{0, 1}}, {});
    // The round is already replaced at this point, so the battle starts with the fixture's own
    // round. Manager() is used only after this call.
    StartBattle();
    health = Package("HealthPackage");
    rockets = Package("RocketPackage");
    // The height of 40 and the z of 20 are what the landing checks below rely on: a crate left at
    // the plane's height fails y < 1, and the spread is measured around z = 20.
    Ref<GameObject> plane = GameObject::Create("Transport");
    plane->GetTransform()->SetPosition({0, 40, 20});
    drop = plane->AddComponent<FriendAirDrop>();
    drop->healthPrefab = health;
    drop->bzkPrefab = rockets;
    drop->srouces = {std::make_shared<Sprite>("health", nullptr, Rect(0, 0, 8, 8)),
                     std::make_shared<Sprite>("rockets", nullptr, Rect(0, 0, 8, 8))};
    // The listener keeps the address of `log`, which is why the log is a member of the fixture and
    // not a local of SetUp: it has to outlive this function and collect through the test body.
    Manager()->SocketO_AirDropSpawn.AddListener(VelmorFW::EventDriven::Bind<&DropLog::OnDrop>(&log));
  }
  // An inactive crate template: a pickup that does not fly, with a visible model.
  static Ref<GameObject> Package(const char* name) {
    Ref<GameObject> t = GameObject::Create(name);
    // Switched off before the components are added, so the template itself does not start acting
    // as a crate in the running battle.
    t->SetActive(false);
    t->AddComponent<ObjectPool_Pickup>()->isFly = false;
    auto crate = t->AddComponent<EnemyAirDrop>();
    crate->model = GameObject::Create("Model", t->GetTransform());
    return t;
  }
  // Builds a fresh attribute record on each call, so no value from an earlier row carries over
  // into the next drop.
  void Supporter(int quantity, float healthRegen) {
    player->airDropAttribute = New<Korvane::ConfigData::Models::SupporterAttribute>();
    player->airDropAttribute->Quantity = quantity;
    player->airDropAttribute->HealthRegen = healthRegen;
  }
  // The crates made from `prefab` now listed by the bot manager, with their pickup values.
  std::vector<int> Listed(const Ref<GameObject>& prefab) {
    std::vector<int> values;
    // A crate is told apart by the template its pool object was made from, not by its name. The
    // pool object is used unchecked, so this works only while the listed crates came from the
    // pool; the hand-built crates of the stacking test must not be passed through here.
    for (const Ref<EnemyAirDrop>& c : Manager()->listAirDropSpawn)
      if (ObjectPool::PoolObjectOf(c->GetGameObject())->Prefab() == prefab)
        values.push_back(c->GetComponent<ObjectPool_Pickup>()->CustomValue);
    return values;
  }

  Ref<GameObject> health, rockets;
  Ref<FriendAirDrop> drop;
  DropLog log;
};

TEST_F(AirDropTest, TheSupportersAttributesChooseThePackagesAndEachSettlesOnTheGround) {
  struct Row {
    int quantity;
    float healthRegen;
    std::vector<int> healths, rocketCounts;
  };
  // The quantity is the value carried by one rocket crate, not a number of crates: {3, 40} gives
  // one health crate worth 40 and one rocket crate worth 3. Zero leaves out that kind, and a
  // regeneration of 25.7 is cut to 25, not rounded to 26.
  for (const Row& r : {Row{3, 40, {40}, {3}}, Row{0, 0, {}, {}}, Row{0, 25.7f, {25}, {}}}) {
    Manager()->listAirDropSpawn.clear();
    log.announced = 0;
    Supporter(r.quantity, r.healthRegen);
    drop->SpawnBot();
    EXPECT_EQ(Listed(health), r.healths) << r.quantity;
    EXPECT_EQ(Listed(rockets), r.rocketCounts) << r.quantity;
    // One announcement per crate: two for the first row, none for the second, one for the third.
    EXPECT_EQ(log.announced, static_cast<int>(r.healths.size() + r.rocketCounts.size()));
    for (const Ref<EnemyAirDrop>& c : Manager()->listAirDropSpawn) {
      Vector3 at = c->GetTransform()->Position();
      EXPECT_LT(at.y, 1) << "on the ground, not at the plane's height";
      // Taking 20 from z makes the offset relative to the plane, whose x is 0; what is left is the
      // horizontal distance, with a small allowance for float rounding.
      EXPECT_LE(Vector2(at.x, at.z - 20).Magnitude(), FriendAirDrop::kSpread + 1e-3f);
    }
  }
  // A negative quantity drops exactly one of the two.
  Manager()->listAirDropSpawn.clear();
  Supporter(-2, 40);
  drop->SpawnBot();
  std::vector<int> h = Listed(health), b = Listed(rockets);
  // Either kind may be the one dropped, so the test fixes the total at one and then accepts both
  // outcomes: health worth 40, or rockets worth 2, the quantity without its sign.
  EXPECT_EQ(h.size() + b.size(), 1u);
  EXPECT_TRUE(h == std::vector<int>{40} || b == std::vector<int>{2});
  // Without the supporter nothing falls.
  Manager()->listAirDropSpawn.clear();
  player->airDropAttribute = nullptr;
  drop->SpawnBot();
  EXPECT_TRUE(Manager()->listAirDropSpawn.empty());
}

TEST_F(AirDropTest, ACrateStackedOnATakenOneFallsOntoTheGroundOnlyWhileAnotherCrateRemains) {
  // The taken crate carries a box the upper one rests on; the upper one is 3 m up.
  auto crateAt = [&](Vector3 at, bool box) {
    // These crates are built by hand and put on the manager's list directly, so the test controls
    // their positions and their number. The small controller has one way from Falling to Landed,
    // the isDropDone trigger, so being in Landed shows that the trigger was set.
    Ref<GameObject> g = GameObject::Create("Crate");
    g->GetTransform()->SetPosition(at);
    auto crate = g->AddComponent<EnemyAirDrop>();
    if (box) g->AddComponent<BoxCollider>()->SetSize({1, 2.5f, 1});
    auto controller = std::make_shared<AnimatorController>("Crate");
    controller->AddParameter("isDropDone", AnimatorControllerParameterType::Trigger);
    AnimatorControllerLayer& base = controller->AddLayer("Base Layer");
    base.AddState("Falling", nullptr);
    base.AddState("Landed", nullptr);
    base.AddTransition("Falling", "Landed").If("isDropDone");
    crate->modelAnimator = g->AddComponent<Animator>();
    crate->modelAnimator->SetRuntimeController(controller);
    Manager()->listAirDropSpawn.push_back(crate);
    return crate;
  };
  auto landed = [](const Ref<EnemyAirDrop>& c) {
    return c->modelAnimator->GetCurrentAnimatorStateInfo(0).IsName("Landed");
  };
  struct Row {
    bool third;
    bool falls;
  };
  // With the third crate the list goes from three to two and the upper crate falls; without it the
  // list goes from two to one and the upper crate stays at 3. The third stands 60 m away, so it
  // matters by being listed, not by its place.
  for (Row r : {Row{true, true}, Row{false, false}}) {
    Manager()->listAirDropSpawn.clear();
    Ref<EnemyAirDrop> lower = crateAt({30, 0, 30}, true);
    Ref<EnemyAirDrop> upper = crateAt({31, 3, 30.5f}, false);
    if (r.third) crateAt({-30, 0, 30}, false);
    // Gives the new crates a frame of their own before one of them is taken.
    engine.Step();
    // Switching the crate off stands for taking it. The list is checked with no frame in between,
    // so the crate has to leave it during this very call.
    lower->GetGameObject()->SetActive(false);
    EXPECT_EQ(Manager()->listAirDropSpawn.size(), r.third ? 2u : 1u);
    RunSeconds(0.1f);
    // Comparing the two flags covers both rows: after 0.1 s the falling crate must already be
    // below 3, and the other must not have moved down. The final height is read 0.25 s later.
    EXPECT_EQ(upper->GetTransform()->Position().y < 3, r.falls);
    RunSeconds(0.25f);
    EXPECT_NEAR(upper->GetTransform()->Position().y, r.falls ? 0 : 3, 0.05f) << r.third;
    EXPECT_EQ(landed(upper), r.falls) << r.third;
  }
}

TEST_F(AirDropTest, ACrateJoinsTheFirstSupportDropOnItsFirstFrame) {
  Ref<BoosterDropManager> drops = BoosterDropManager::Instance();
  ASSERT_TRUE(drops);
  drops->SupportDrops.clear();
  Ref<GameObject> lonely = GameObject::Create("Crate");
  lonely->AddComponent<EnemyAirDrop>();
  engine.Step();
  // With no support drop to join, the crate is simply left out; no entry is created for it.
  EXPECT_TRUE(drops->SupportDrops.empty());
  drops->SupportDrops.resize(2);
  Ref<GameObject> crate = GameObject::Create("Crate");
  crate->AddComponent<EnemyAirDrop>();
  engine.Step();
  // The list must hold this crate alone. The lonely one is still in the scene but had its first
  // frame while there were no drops, and it does not join later.
  EXPECT_EQ(drops->SupportDrops[0].dropInstances, std::vector<Ref<GameObject>>{crate});
  EXPECT_TRUE(drops->SupportDrops[1].dropInstances.empty());
}

TEST_F(AirDropTest, ASupportCallIsAnsweredASecondAfterItsChannelFallsSilent) {
  Ref<GameObject> radio = GameObject::Create("Radio");
  auto sound = radio->AddComponent<BoosterSound>();
  for (int i = 0; i < 6; ++i)
    sound->supportAudioClips.push_back(std::make_shared<AudioClip>("call" + std::to_string(i), 0.5f));
  for (int i = 0; i < 4; ++i) sound->supportAudioSources.push_back(radio->AddComponent<AudioSource>());
  auto played = [&](int source) {
    std::vector<std::string> names;
    // Reads the log of started one-shots, not what is sounding now, so a call that has already
    // ended still counts.
    for (const auto& shot : sound->supportAudioSources[static_cast<size_t>(source)]->OneShotLog())
      names.push_back(shot.clip);
    return names;
  };
  sound->PlayAudio(1, 1);
  EXPECT_EQ(played(1), (std::vector<std::string>{"call1"}));
  // The call lasts 0.5 s, then a second's pause.
  RunSeconds(1.4f);
  // The answer is due at 0.5 + 1 = 1.5 s. At 1.4 s only the call is logged; 0.2 s later, at 1.6 s,
  // the answer is there too.
  EXPECT_EQ(played(1).size(), 1u);
  RunSeconds(0.2f);
  EXPECT_EQ(played(1), (std::vector<std::string>{"call1", "call4"}));
  // The air drop's call plays at once on its own channel; indices out of range play nothing.
  sound->PlayAirdropAudio(3, 0);
  EXPECT_EQ(played(3), (std::vector<std::string>{"call0"}));
  sound->PlayAudio(7, 0);
  sound->PlayAudio(0, 9);
  sound->PlayAirdropAudio(2, 9);
  // Longer than the 1.5 s an answer takes, so a late one to the rejected calls would show up as
  // well.
  RunSeconds(2);
  EXPECT_TRUE(played(0).empty());
  EXPECT_TRUE(played(2).empty());
}

TEST_F(AirDropTest, AWeaponModelShootsEveryShootRateWhileAutoShootingIsOn) {
  Ref<GameObject> gun = GameObject::Create("Gun");
  auto anim = gun->AddComponent<Animation>();
  // Keeps the clip from playing before AutoShoot starts it, which would spoil the count of starts.
  anim->SetPlayAutomatically(false);
  anim->AddClip(std::make_shared<AnimationClip>("Shoot", 0.1f), "Shoot");
  auto play = gun->AddComponent<PlaySound>();
  engine.Step();
  // The component found the Animation on its own object; the test never assigns it.
  EXPECT_EQ(play->anim, anim);
  play->ShootAni = "Shoot";
  play->isAutoShoot = true;
  // Starts of the shooting clip, counted frame by frame.
  auto starts = [&](float seconds) {
    // A start is a frame in which the clip plays after one in which it did not. This works because
    // the 0.1 s clip ends before the next shot at 0.2 s, leaving a gap. A clip already playing on
    // entry is not counted, so the first shot is left out below.
    int n = 0;
    bool was = anim->IsPlaying("Shoot");
    for (int frame = static_cast<int>(seconds / kFrame); frame > 0; --frame) {
      engine.Step();
      bool now = anim->IsPlaying("Shoot");
      if (now && !was) ++n;
      was = now;
    }
    return n;
  };
  play->StartCoroutine(play->AutoShoot());
  EXPECT_TRUE(anim->IsPlaying("Shoot"));
  // At 0, 0.2, 0.4, 0.6 and 0.8 s: four more after the first.
  EXPECT_EQ(starts(0.9f), 4);
  play->isAutoShoot = false;
  // A shot already under way when the flag is cleared may still come, so one more start is allowed
  // here; the second after that must have none.
  EXPECT_LE(starts(1), 1);
  EXPECT_EQ(starts(1), 0);
}

TEST_F(AirDropTest, TextLooksGradeTheGlyphsAndShowCapitals) {
  Ref<GameObject> label = RectTransform::Create("Label", nullptr);
  auto text = label->AddComponent<Text>();
  text->SetText(Str("Ready"));
  auto gradient = label->AddComponent<D_TextGradient>();
  gradient->topColor = Color(1, 0, 0, 1);
  gradient->bottomColor = Color(0, 0, 1, 1);
  std::vector<UiVertex> mesh = {
      {{0, 0, 0}, Color::White(), {}}, {{0, 10, 0}, Color::White(), {}}, {{5, 5, 0}, Color::White(), {}}};
  // Colours follow each vertex's height between the lowest and the highest of the mesh: y = 0
  // takes the bottom colour, y = 10 the top one, and y = 5 lies half-way.
  gradient->ModifyMesh(mesh);
  EXPECT_EQ(mesh[0].color, Color(0, 0, 1, 1));
  EXPECT_EQ(mesh[1].color, Color(1, 0, 0, 1));
  // Half-way: 127 of 255 in each blended channel.
  EXPECT_FLOAT_EQ(mesh[2].color.r, 127 / 255.0f);
  // Both channels move 127 steps from the bottom colour: red 0 + 127, blue 255 - 127 = 128.
  EXPECT_FLOAT_EQ(mesh[2].color.b, 128 / 255.0f);
  // Both vertices have the same height, so there is no range to grade over; such a mesh takes the
  // bottom colour.
  std::vector<UiVertex> flat = {{{0, 2, 0}, Color::White(), {}}, {{4, 2, 0}, Color::White(), {}}};
  gradient->ModifyMesh(flat);
  EXPECT_EQ(flat[1].color, Color(0, 0, 1, 1));
  gradient->SetEnabled(false);
  std::vector<UiVertex> off = {{{0, 0, 0}, Color::White(), {}}};
  gradient->ModifyMesh(off);
  EXPECT_EQ(off[0].color, Color::White());

  // The label is off while the component is added, so its text can be assigned before it is first
  // enabled. Enabling then stores the wording in text1 and shows it in capitals.
  label->SetActive(false);
  auto caps = label->AddComponent<D_Text_ui>();
  caps->text = text;
  label->SetActive(true);
  EXPECT_EQ(text->GetText(), Str("READY"));
  EXPECT_EQ(caps->text1, Str("Ready"));
  // A translation set just after enabling is caught by the late pass.
  text->SetText(Str("Bereit"));
  RunSeconds(0.1f);
  EXPECT_EQ(text->GetText(), Str("BEREIT"));
  EXPECT_EQ(caps->text1, Str("Bereit"));
}

TEST_F(AirDropTest, ACarrierLogsItsOwnCarryList) {
  std::vector<std::string> logs;
  // The handler writes into a local vector by reference, so the previous one is put back before
  // the first assertion: a failed ASSERT returns early and would otherwise leave it installed.
  Debug::Handler saved = Debug::SetHandler([&](LogLevel level, const std::string& m) {
    if (level == LogLevel::Info) logs.push_back(m);
  });
  auto carry = GameObject::Create("Carrier")->AddComponent<EnemyCarry>();
  auto batch = New<BM::CarryAttribute>();
  batch->Amount = 2;
  batch->BotStatConfig = NewList<Ref<BM::BotSpawnConfig>>({FixtureSpawn(11, 3)});
  carry->Init(NewList<Ref<BM::CarryAttribute>>({batch}));
  // Changed after Init, so the log tells copy from original: 2 means the carrier kept its own
  // batch, 7 would mean it still shares this one.
  batch->Amount = 7;
  carry->DeBugCarryAttributes();
  Debug::SetHandler(saved);
  ASSERT_EQ(logs.size(), 1u);
  // rfind with position 0 can match only at the start, so this checks the prefix.
  EXPECT_EQ(logs[0].rfind("EnemyCarry Init [", 0), 0u) << logs[0];
  // The carrier's copy, not the configuration it came from.
  EXPECT_NE(logs[0].find("\"Amount\":2"), std::string::npos) << logs[0];
}

}  // namespace
}  // namespace battle_test
