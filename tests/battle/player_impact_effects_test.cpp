// Where the player's bullets land, through real rays: the mark on a wall that stopped a shot, the
// blood or ordinary impact on an enemy by its kind, the bonus bullet effect's variants, and the
// pooled copies going back so that a long fight reuses them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ImpactTemplate.h"
#include "RigFixture.h"
#include "battle/flow/BonusBulletEffect.h"
#include "battle/player/ImpactEffects.h"

namespace battle_test {
namespace {

// A bonus bullet effect in force for as long as it lives.
class ShotEffect : public BonusBulletEffect {
 public:
  explicit ShotEffect(BulletEffect effect) {
    CurrentEffect = effect;
    Install();
  }
  ~ShotEffect() { Uninstall(); }
  Future<bool> UpdateSkyrook() override { return {}; }
};

class ImpactEffectsTest : public RigFixture {
 protected:
  void SetUp() override {
    RigFixture::SetUp();
    rig = MakeRig();
    manager = MakeManager();
    pool = ObjectPool::Instance();
    if (!pool) pool = GameObject::Create("Pool")->AddComponent<ObjectPool>();
    normal = ImpactTemplate("Normal");
    blood = ImpactTemplate("Blood");
    shooter()->impactShoreHold = normal;
    shooter()->impactblood = blood;
    wall = GameObject::Create("Cover");
    wall->GetTransform()->SetPosition({0, 1, 6});
    wall->AddComponent<BoxCollider>()->SetSize({3, 3, 0.5f});
  }
  Ref<PlayerShooter> shooter() const { return rig->PlayerShooter; }
  // The impact copies in the scene now.
  static std::vector<Ref<BulletImpactEffect>> Showing() {
    std::vector<Ref<BulletImpactEffect>> out;
    for (const Ref<BulletImpactEffect>& e : EngineObject::FindObjectsOfType<BulletImpactEffect>())
      if (e->Prefab()) out.push_back(e);
    return out;
  }
  // Gives every shown copy back, so the next case starts with none.
  void ClearShown() {
    for (const Ref<BulletImpactEffect>& e : Showing()) {
      Ref<GameObject> g = e->GetGameObject();
      pool->PushToPool(g);
    }
  }
  // A collider hit on the wall at a distance, as a traced bullet would hand it.
  RaycastHit WallHit(float distance) const {
    RaycastHit hit;
    hit.collider = wall->GetComponent<BoxCollider>();
    hit.point = {0, 1, 5.75f};
    hit.distance = distance;
    return hit;
  }

  Ref<LocalPlayer> rig;
  Ref<BotManager> manager;
  Ref<ObjectPool> pool;
  Ref<GameObject> normal, blood, wall;
};

enum class Target { Wall, Bot, Direct };
enum class Shown { Nothing, Decal, Blood };

struct ImpactCase {
  const char* name;
  Target target;
  const char* wallTag;  // the wall's tag
  int botType;          // the kind code of the bot shot at, or handed to the blood impact
  bool weapon;          // the shot carries its weapon record
  bool weakPoint;       // handed to the blood impact
  bool bullet;          // handed to the blood impact
  Shown expected;
};

TEST_F(ImpactEffectsTest, EachSurfaceAndKindShowsItsImpactOrNone) {
  const ImpactCase cases[] = {
      {"a concrete wall takes a mark", Target::Wall, "concrete", 0, true, false, true, Shown::Decal},
      {"an untagged wall takes a mark", Target::Wall, "Untagged", 0, true, false, true, Shown::Decal},
      {"the map's border takes none", Target::Wall, "mapborder", 0, true, false, true, Shown::Nothing},
      {"a surface outside the list takes none", Target::Wall, "grass", 0, true, false, true, Shown::Nothing},
      {"a rifleman bleeds", Target::Bot, "", 0, true, false, true, Shown::Blood},
      {"the last flesh kind bleeds", Target::Bot, "", 30, true, false, true, Shown::Blood},
      {"a kind of another code takes the ordinary impact", Target::Bot, "", 2, true, false, true, Shown::Decal},
      {"the code after the last flesh kind takes the ordinary impact", Target::Bot, "", 31, true, false, true,
       Shown::Decal},
      {"a shot without its weapon record shows nothing", Target::Bot, "", 0, false, false, true, Shown::Nothing},
      {"a weak point of a flesh kind takes the ordinary impact", Target::Direct, "", 0, true, true, true, Shown::Decal},
      {"only bullets show an impact", Target::Direct, "", 0, true, false, false, Shown::Nothing},
  };
  for (const ImpactCase& c : cases) {
    SCOPED_TRACE(c.name);
    ClearShown();
    Ref<BotNetwork> bot;
    Vector3 at;
    if (c.target == Target::Wall) {
      wall->SetActive(true);
      wall->SetTag(c.wallTag);
      // Level with the eye, so the shot stops on the wall's near face.
      const float eye = Eye(rig)->Position().y;
      at = Vector3(0, eye, 5.75f);
      AimAt(rig, {0, eye, 12});
      shooter()->Fire(0, weapon, false, 1);
    } else if (c.target == Target::Bot) {
      wall->SetActive(false);
      Stats(11).health = 1000;
      Stats(11).Type = c.botType;
      bot = SpawnOne(manager, 11, {0, 0, 12});
      at = bot->GetTransform()->Find("Body")->Position();
      const int before = bot->Health;
      AimAt(rig, at);
      shooter()->Fire(0, c.weapon ? weapon : Ref<BM::Weapon>(), false, 1);
      ASSERT_LT(bot->Health, before) << "the shot reached the bot";
    } else {
      at = Vector3(2, 1, 8);
      shooter()->DrawImpactBlood(at, c.botType, c.weakPoint, c.bullet);
    }
    const std::vector<Ref<BulletImpactEffect>> shown = Showing();
    if (c.expected == Shown::Nothing) {
      EXPECT_TRUE(shown.empty());
    } else {
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0]->Prefab(), c.expected == Shown::Blood ? blood : normal);
      Ref<Transform> t = shown[0]->GetTransform();
      // A wall's mark sits where the shot stopped, facing the player; an enemy's impact sits on the
      // hit point unturned.
      EXPECT_NEAR((t->Position() - at).Magnitude(), 0, c.target == Target::Bot ? 0.6f : 1e-3f);
      if (c.target == Target::Wall)
        EXPECT_GT(Vector3::Dot(t->Forward(), (PlayerManager::myPlayer->Position() - t->Position()).Normalized()),
                  0.999f);
      else
        EXPECT_EQ(t->Rotation(), Quaternion::Identity());
    }
    if (bot) {
      Destroy(bot->GetGameObject());
      engine.Step();
    }
  }
}

TEST_F(ImpactEffectsTest, AFarWallTakesAMarkOnlyWhileAiming) {
  wall->SetTag("concrete");
  struct Row {
    float distance;
    bool aiming;
    bool marked;
  };
  for (const Row& r : {Row{300, false, true}, Row{300.5f, false, false}, Row{1000, true, true}}) {
    SCOPED_TRACE(testing::Message() << r.distance << (r.aiming ? " aiming" : ""));
    ClearShown();
    shooter()->OnAim(r.aiming);
    shooter()->DrawDecal(WallHit(r.distance), {0, 1, 5.75f});
    EXPECT_EQ(Showing().size(), r.marked ? 1u : 0u);
  }
}

TEST_F(ImpactEffectsTest, TheBonusEffectPicksItsVariantWhenTheListHasIt) {
  const Ref<GameObject> variants[] = {ImpactTemplate("Break"), ImpactTemplate("Electric"), ImpactTemplate("Fire")};
  struct Row {
    BulletEffect effect;
    size_t listed;  // how many of the three variants the shooter has
    int expected;   // the variant's index, -1 for the impact given
  };
  const Row rows[] = {
      {BulletEffect::Fire, 3, 2},      {BulletEffect::Fire, 2, -1}, {BulletEffect::Electric, 2, 1},
      {BulletEffect::Electric, 1, -1}, {BulletEffect::Break, 1, 0}, {BulletEffect::Break, 0, -1},
      {BulletEffect::None, 3, -1},
  };
  EXPECT_EQ(shooter()->ChangeEffect(normal), normal) << "no effect installed";
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "effect " << static_cast<int>(r.effect) << ", " << r.listed << " listed");
    ShotEffect bonus(r.effect);
    shooter()->impactEffect.assign(variants, variants + r.listed);
    EXPECT_EQ(shooter()->ChangeEffect(normal), r.expected < 0 ? normal : variants[r.expected]);
  }

  // Through a shot: a rifleman hit under the Fire effect shows the Fire variant, not blood.
  ShotEffect fire(BulletEffect::Fire);
  shooter()->impactEffect.assign(std::begin(variants), std::end(variants));
  wall->SetActive(false);
  Stats(11).health = 1000;
  Ref<BotNetwork> bot = SpawnOne(manager, 11, {0, 0, 12});
  AimAt(rig, bot->GetTransform()->Find("Body")->Position());
  shooter()->Fire(0, weapon, false, 1);
  const std::vector<Ref<BulletImpactEffect>> shown = Showing();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->Prefab(), variants[2]);
}

TEST_F(ImpactEffectsTest, TheElectricChainShowsTheShootersElectricVariantOnEachEnemyItReaches) {
  const Ref<GameObject> variants[] = {ImpactTemplate("Break"), ImpactTemplate("Electric")};
  shooter()->impactEffect.assign(std::begin(variants), std::end(variants));
  ShotEffect electric(BulletEffect::Electric);
  wall->SetActive(false);
  Stats(11).health = 1000;
  Ref<BotNetwork> shot = SpawnOne(manager, 11, {0, 0, 12});
  Ref<BotNetwork> near = SpawnOne(manager, 11, {2, 0, 12});
  const Vector3 nearAim = near->legal ? near->legal->Position() : near->GetTransform()->Position();
  AimAt(rig, shot->GetTransform()->Find("Body")->Position());
  shooter()->Fire(0, weapon, false, 1);
  // One on the hit in place of blood, one on the enemy the chain reached.
  int onNear = 0, electricShown = 0;
  for (const Ref<BulletImpactEffect>& e : Showing()) {
    EXPECT_EQ(e->Prefab(), variants[1]);
    ++electricShown;
    if ((e->GetTransform()->Position() - nearAim).Magnitude() < 1e-3f) ++onNear;
  }
  EXPECT_EQ(electricShown, 2);
  EXPECT_EQ(onNear, 1);
}

TEST_F(ImpactEffectsTest, ImpactsGoBackToThePoolSoALongFightReusesThem) {
  // Each mark plays 0.2 s and lives 0.3 s more, so it is back by the second half-second check.
  shooter()->impactShoreHold = normal = ImpactTemplate("Short", 0.2f, 0.3f);
  wall->SetTag("concrete");
  AimAt(rig, {0, 1, 12});
  for (int shot = 0; shot < 100; ++shot) {
    shooter()->Fire(0, weapon, false, 1);
    RunSeconds(0.1f);
  }
  // At most about a second of marks is ever out at once: the copies made stay that few.
  const std::vector<Ref<BulletImpactEffect>> all = EngineObject::FindObjectsOfType<BulletImpactEffect>(true);
  int made = 0;
  for (const Ref<BulletImpactEffect>& e : all)
    if (e->Prefab() == normal) ++made;
  EXPECT_GT(made, 0);
  EXPECT_LE(made, 12);
  RunSeconds(1.5f);
  EXPECT_TRUE(Showing().empty());
  EXPECT_EQ(pool->QueuedCount(normal), made);
}

}  // namespace
}  // namespace battle_test
