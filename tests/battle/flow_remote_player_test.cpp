// A player-like avatar: its animator follows its movement, aim and hits, its first show comes 5 s
// after its creation or last hit, its death vanishes it 5 s later, weapon classes switch its
// controller; its zone colliders grow once while it ranks above the hit-box top; its tag shows
// health, stars and friends' size on screen; its muzzle flash hides after 0.1 s.
#include <gtest/gtest.h>

#include "BotsFixture.h"
#include "battle/flow/RemotePlayerCollider.h"
#include "battle/flow/RemotePlayerModel.h"
#include "battle/flow/UIRemotePlayerInfo.h"
#include "battle/hud/UIControl.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace battle_test {
namespace {

struct Aim {
  float degrees = 0;
  float Read() { return degrees; }
};

class RemotePlayerTest : public BotsFixture {
 protected:
  void SetUp() override {
    BotsFixture::SetUp();
    config->WeaponTypeConfig = New<Korvane::ConfigData::Models::WeaponTypeConfig>();
    config->WeaponTypeConfig->Primaries = NewList<int32_t>({1, 2});
    config->WeaponTypeConfig->Secondaries = NewList<int32_t>({10, 11});
    config->WeaponTypeConfig->Tertiaries = NewList<int32_t>({20});
  }
  // An avatar with a controller holding the parameters the component sets, a renderer and a
  // collider, and its tag object.
  Ref<RemotePlayerAnimator> Avatar() {
    Ref<GameObject> g = GameObject::Create("Avatar");
    g->SetActive(false);
    auto controller = std::make_shared<AnimatorController>("Avatar");
    for (const char* f : {"WalkAngle", "VerAimAngle"})
      controller->AddParameter(f, AnimatorControllerParameterType::Float);
    for (const char* b : {"IsHit1", "IsHit2", "IsDead", "IsMoving", "IsCrouching", "IsDBNO"})
      controller->AddParameter(b, AnimatorControllerParameterType::Bool);
    controller->AddLayer("Base Layer").AddState("Idle", nullptr);
    auto animator = g->AddComponent<Animator>();
    animator->SetRuntimeController(controller);
    auto avatar = g->AddComponent<RemotePlayerAnimator>();
    GameObject::Create("Body", g->GetTransform())->AddComponent<MeshRenderer>();
    g->AddComponent<BoxCollider>();
    avatar->uiRemotePlayerInfo = GameObject::Create("Tag", g->GetTransform());
    avatar->uiRemotePlayerInfo->SetActive(false);
    g->SetActive(true);
    return avatar;
  }
  static bool Shown(const Ref<RemotePlayerAnimator>& a) {
    return a->GetComponentInChildren<MeshRenderer>(true)->Enabled() && a->GetComponent<BoxCollider>()->Enabled();
  }
};

TEST_F(RemotePlayerTest, TheAnimatorFollowsMovementAimAndHits) {
  Ref<RemotePlayerAnimator> avatar = Avatar();
  Ref<Animator> animator = avatar->animator;
  EXPECT_TRUE(avatar->primaryController);
  EXPECT_EQ(animator->RuntimeController(), avatar->primaryController);
  Aim aim;
  avatar->SocketI_AimVertical.Register(VelmorFW::EventDriven::Bind<&Aim::Read>(&aim));
  struct Row {
    float aim, shown;
  };
  for (Row r : {Row{80, -280}, Row{70, 70}, Row{-10, -10}}) {
    aim.degrees = r.aim;
    engine.Step();
    EXPECT_FLOAT_EQ(animator->GetFloat("VerAimAngle"), r.shown) << r.aim;
  }
  // Walking to the avatar's right while it faces +z: moving, at -90 degrees.
  Ref<Transform> t = avatar->GetTransform();
  t->SetPosition(t->Position() + Vector3(1, 0, 0));
  engine.Step();
  EXPECT_TRUE(animator->GetBool("IsMoving"));
  EXPECT_NEAR(animator->GetFloat("WalkAngle"), -90, 1e-3f);
  engine.Step();
  EXPECT_FALSE(animator->GetBool("IsMoving"));
  EXPECT_FLOAT_EQ(animator->GetFloat("WalkAngle"), 0);

  // Two hits 0.3 s apart: the first reaction, then the second; both gone 1.1 s after the second.
  RunSeconds(1);
  avatar->SocketO_TakeDamage.Call();
  EXPECT_TRUE(animator->GetBool("IsHit1"));
  RunSeconds(0.3f);
  avatar->SocketO_TakeDamage.Call();
  EXPECT_TRUE(animator->GetBool("IsHit2"));
  RunSeconds(0.9f);
  EXPECT_TRUE(animator->GetBool("IsHit1") && animator->GetBool("IsHit2"));
  RunSeconds(0.2f);
  EXPECT_FALSE(animator->GetBool("IsHit1") || animator->GetBool("IsHit2"));
}

TEST_F(RemotePlayerTest, TheAvatarShowsFiveSecondsAfterItsLastHitAndVanishesFiveSecondsAfterDeath) {
  Ref<RemotePlayerAnimator> avatar = Avatar();
  // Hidden until first shown: switch everything off as a fresh avatar starts.
  avatar->IsShow = true;
  avatar->OnShow(false);
  EXPECT_FALSE(Shown(avatar));
  RunSeconds(3);
  avatar->TakeDamage();
  RunSeconds(4.9f);
  EXPECT_FALSE(Shown(avatar));
  RunSeconds(0.2f);
  EXPECT_TRUE(Shown(avatar));
  EXPECT_TRUE(avatar->uiRemotePlayerInfo->ActiveSelf());

  avatar->SocketO_Dead.Call(true);
  EXPECT_TRUE(avatar->animator->GetBool("IsDead"));
  // Down while dead changes nothing; up always clears.
  avatar->OnPlayerDBNO(true);
  EXPECT_FALSE(avatar->animator->GetBool("IsDBNO"));
  RunSeconds(4.9f);
  EXPECT_TRUE(Shown(avatar));
  RunSeconds(0.2f);
  EXPECT_FALSE(Shown(avatar));
  // Revived: shown again at once; a new death replaces the one still running.
  avatar->OnPlayerDead(true);
  RunSeconds(2);
  avatar->OnPlayerDead(false);
  EXPECT_TRUE(Shown(avatar));
  RunSeconds(4);
  EXPECT_TRUE(Shown(avatar));
  avatar->isDead = false;
  avatar->OnPlayerDBNO(true);
  EXPECT_TRUE(avatar->animator->GetBool("IsDBNO"));
  avatar->OnPlayerDBNO(false);
  EXPECT_FALSE(avatar->animator->GetBool("IsDBNO"));
}

TEST_F(RemotePlayerTest, AWeaponClassChangeSwitchesTheController) {
  using W = RemotePlayerAnimator::WeaponClass;
  struct Row {
    int from, to;
    bool change;
    W kind;
  };
  for (Row r : {Row{1, 10, true, W::Secondary}, Row{10, 11, false, W::Secondary}, Row{10, 2, true, W::Primary},
                Row{1, 99, false, W::None}, Row{99, 20, true, W::Tertiary}}) {
    W kind = W::Primary;
    EXPECT_EQ(RemotePlayerAnimator::IsChangeController(r.from, r.to, kind), r.change) << r.from << "->" << r.to;
    EXPECT_EQ(kind, r.kind) << r.from << "->" << r.to;
  }
  Ref<RemotePlayerAnimator> avatar = Avatar();
  auto other = std::make_shared<AnimatorController>("Pistol");
  avatar->tertiaryController = other;
  avatar->SocketO_ChangeController.Call(1, 10);
  EXPECT_EQ(avatar->animator->RuntimeController(), other);
  avatar->SocketO_ChangeController.Call(10, 2);
  EXPECT_EQ(avatar->animator->RuntimeController(), avatar->primaryController);
}

TEST_F(RemotePlayerTest, ZoneCollidersGrowOnceWhileTheAvatarRanksAboveTheTop) {
  config->PVPHitBoxConfig = New<Korvane::ConfigData::Models::HitBoxConfig>(2, 3, 4, 1.5f, 1.2f, 10, 1.1f);
  Ref<GameObject> g = GameObject::Create("Avatar");
  auto zones = g->AddComponent<RemotePlayerCollider>();
  struct Zone {
    const char* tag;
    float grown;
  };
  const Zone table[] = {{"Head", 2},          {"Heart", 2},   {"Eye", 2},     {"Body", 1.5f},
                        {"AutoPodium", 1.2f}, {"Bird", 1.1f}, {"Untagged", 1}};
  for (const Zone& z : table) {
    Ref<GameObject> part = GameObject::Create(z.tag, g->GetTransform());
    part->SetTag(z.tag);
    zones->allColliders.push_back(part->AddComponent<BoxCollider>());
  }
  zones->SocketO_TopChanged.Call(3);
  for (size_t i = 0; i < std::size(table); ++i)
    EXPECT_FLOAT_EQ(zones->allColliders[i]->GetTransform()->LocalScale().x, table[i].grown) << table[i].tag;
  // The same side twice scales once: a hand-set scale stays.
  zones->allColliders[0]->GetTransform()->SetLocalScale({7, 7, 7});
  zones->SocketO_TopChanged.Call(5);
  EXPECT_FLOAT_EQ(zones->allColliders[0]->GetTransform()->LocalScale().x, 7);
  zones->SocketO_TopChanged.Call(10);
  for (const Ref<Collider>& c : zones->allColliders) EXPECT_FLOAT_EQ(c->GetTransform()->LocalScale().x, 1);
}

TEST_F(RemotePlayerTest, TheTagShowsHealthStarsAndAFriendsSizeOnScreen) {
  Ref<GameObject> g = RectTransform::Create("Tag", nullptr);
  g->SetActive(false);
  auto tag = g->AddComponent<UIRemotePlayerInfo>();
  tag->playerHeath = RectTransform::Create("Bar", g->GetTransform())->AddComponent<Image>();
  Ref<GameObject> stars = RectTransform::Create("Stars", g->GetTransform());
  tag->gridLayoutGroup = stars->AddComponent<GridLayoutGroup>();
  for (int i = 0; i < 5; ++i) tag->starObjs.push_back(RectTransform::Create("Star", stars->GetTransform()));
  tag->infoGroup = RectTransform::Create("Info", g->GetTransform());
  tag->infoGroup->AddComponent<CanvasGroup>();
  Aim star{2.5f};
  tag->SocketI_PlayerStar.Register(VelmorFW::EventDriven::Bind<&Aim::Read>(&star));
  tag->HandleBotFriend(true);
  // The first frame lays the stars out, the next one leaves them there.
  engine.Step();
  engine.Step();
  std::vector<bool> on;
  for (const Ref<GameObject>& s : tag->starObjs) on.push_back(s->ActiveSelf());
  EXPECT_EQ(on, (std::vector<bool>{true, true, true, false, false}));
  EXPECT_FALSE(tag->gridLayoutGroup->Enabled());
  EXPECT_FLOAT_EQ(tag->CanvasGroup()->Alpha(), 1);

  tag->SocketO_HealthChange.Call(50);
  EXPECT_FLOAT_EQ(tag->playerHeath->GetTransform()->LocalScale().x, 0.5f);
  tag->SocketO_DefaultHealth.Call(150);
  EXPECT_FLOAT_EQ(tag->maxHealth, 150);
  tag->SocketO_DefaultHealth.Call(80);
  EXPECT_FLOAT_EQ(tag->maxHealth, 150);
  tag->UpdateHealth(300);
  EXPECT_FLOAT_EQ(tag->playerHeath->GetTransform()->LocalScale().x, 1);

  // A friend keeps its size on screen: 2 d tan(fov/2) / height x factor, within the bounds.
  Ref<GameObject> eye = GameObject::Create("Eye");
  eye->SetTag("MainCamera");
  auto camera = eye->AddComponent<Camera>();
  camera->SetFieldOfView(60);
  g->GetTransform()->SetPosition({0, 0, 100});
  tag->isDBNO = true;
  engine.Step();
  const float expected =
      2 * 100 * std::tan(30 * Mathf::Deg2Rad) / static_cast<float>(Screen::Height()) * tag->m_ScaleFactor;
  EXPECT_NEAR(g->GetTransform()->LocalScale().x, expected, 1e-5f);
  EXPECT_FALSE(tag->isShowButtonRescue);
  g->GetTransform()->SetPosition({0, 0, 1.5f});
  engine.Step();
  EXPECT_TRUE(tag->isShowButtonRescue);
  EXPECT_FLOAT_EQ(g->GetTransform()->LocalScale().x, tag->m_MinScaleFactor);
}

TEST_F(RemotePlayerTest, AnEnemysTagShowsOnlyWhileThePlayerAimsOrIsDead) {
  Ref<GameObject> g = RectTransform::Create("Tag", nullptr);
  auto tag = g->AddComponent<UIRemotePlayerInfo>();
  // Not a friend: it switched its object off when made.
  EXPECT_FALSE(g->ActiveSelf());
  tag->infoGroup = RectTransform::Create("Info", g->GetTransform());
  tag->infoGroup->AddComponent<CanvasGroup>();
  g->SetActive(true);
  engine.Step();
  EXPECT_FLOAT_EQ(tag->CanvasGroup()->Alpha(), 0);
  tag->SocketO_Aim.Call(true);
  EXPECT_FLOAT_EQ(tag->CanvasGroup()->Alpha(), 1);
  EXPECT_FLOAT_EQ(tag->m_ScaleFactor, tag->m_ZoomScaleFactor);
  tag->SocketO_Aim.Call(false);
  EXPECT_FLOAT_EQ(tag->CanvasGroup()->Alpha(), 0);
  EXPECT_FALSE(tag->Enabled());
  tag->SocketO_LocalPlayerDead.Call(true);
  EXPECT_FLOAT_EQ(tag->CanvasGroup()->Alpha(), 1);
  // A warning keeps it shown whatever the aim.
  tag->SocketO_Warning.Call(true);
  tag->SocketO_Aim.Call(false);
  EXPECT_FLOAT_EQ(tag->CanvasGroup()->Alpha(), 1);
}

TEST_F(RemotePlayerTest, ABotsTagTakesItsHealthStarsAndDamageFromTheBattle) {
  (*Level()->FightRounds)[0] = FixtureRound(8, {{0, 1}}, {});
  StartBattle();
  Stats(11).Star = 2;
  Ref<BotNetwork> bot = SpawnOne(Manager(), 11, {0, 0, 30});
  Ref<GameObject> g = RectTransform::Create("Tag", bot->GetTransform());
  auto tag = g->AddComponent<UIRemotePlayerInfo>();
  tag->playerHeath = RectTransform::Create("Bar", g->GetTransform())->AddComponent<Image>();
  bot->UIPlayerInfo = tag;
  // Hidden and placed again, the bot hands its tag its health and stars.
  Manager()->HideBot(bot, false, 0);
  RunSeconds(0.1f);
  Ref<BotNetwork> again = SpawnOne(Manager(), 11, {0, 0, 30});
  ASSERT_EQ(again, bot);
  EXPECT_FLOAT_EQ(tag->maxHealth, 120);
  EXPECT_FLOAT_EQ(tag->SocketI_PlayerStar.Call(), 2);
  EXPECT_EQ(tag->SocketI_HealthValue.Call(), 120);
  bot->BotTakeDamage(true, 1, 30, false);
  EXPECT_FLOAT_EQ(tag->playerHeath->GetTransform()->LocalScale().x, 0.75f);
  EXPECT_EQ(tag->SocketI_HealthValue.Call(), 90);
  // Brought back, the bot gives its tag its whole health, and the tag shows as the player aims now.
  tag->infoGroup = RectTransform::Create("Info", g->GetTransform());
  tag->infoGroup->AddComponent<CanvasGroup>();
  Ref<UIControl> controls = Component::FindObjectOfType<UIControl>(true);
  ASSERT_TRUE(controls);
  controls->isAiming = true;
  Manager()->Respawn(bot);
  EXPECT_FLOAT_EQ(tag->playerHeath->GetTransform()->LocalScale().x, 1);
  EXPECT_FLOAT_EQ(tag->CanvasGroup()->Alpha(), 1);
}

TEST_F(RemotePlayerTest, AMuzzleFlashTurnsAtRandomAndHidesAfterATenthOfASecond) {
  Ref<GameObject> flash = GameObject::Create("Flash");
  auto muzzle = flash->AddComponent<RemoteMuzzleFlash>();
  flash->SetActive(false);
  muzzle->ShootInternal();
  EXPECT_TRUE(flash->ActiveSelf());
  const float roll = flash->GetTransform()->LocalEulerAngles().z;
  EXPECT_NEAR(roll, std::round(roll), 1e-2f);
  RunSeconds(0.07f);
  EXPECT_TRUE(flash->ActiveSelf());
  RunSeconds(0.05f);
  EXPECT_FALSE(flash->ActiveSelf());
}

}  // namespace
}  // namespace battle_test
