// The chest and turret tutorials on the engine's frame clock: the chest tutorial's menu half from
// its creation through the layer events and step commands of its usual path to the chest reward's
// claim button, its skip and the battle half's way back to the menu; the turret tutorial's steps
// from the turret steps the end of the battle left, and its battle half's offer.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "tests/ui/FakeScreens.h"
#include "tests/ui/MenuFixture.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/screens/popups/PopupChestReward.h"
#include "ui/screens/tutorials/TutorialLayers.h"
#include "ui/shell/C_LayerManager.h"
#include "ui/shell/GuideMask.h"
#include "ui/texts/TutorialTexts.h"
#include "ui/texts/UITextContent.h"

namespace ui_test {
namespace {

enum class On { Create, Destroy, Step };

// One event of the tutorial's path and what it leads to: the layer to the top or not, the hint
// shown after its delay, the progress event, and the target under the mask's hole.
struct PathStep {
  const char* name;
  On on;
  const char* layer;  // the entity type, for layer events
  int32_t step;       // for step commands
  bool toTop;
  int32_t hint;  // -1: the hints stay as they were
  float delay;
  std::optional<int32_t> tutEvent;
  Ref<RectTransform> C_LTutorialChest::*target;  // null: the mask stays where it was
  bool fight = false;                            // the battle button stands
};

class Tutorials : public ::testing::Test {
 protected:
  void SetUp() override {
    // These tutorials' own tests: the chest tutorial switched on (the packaged data has it off),
    // which also keeps the level check from raising the menu tutorial over them.
    Ref<Korvane::ConfigData::Models::FeatureConfig> features = ConfigDataHelper::GetFeatureConfig();
    ASSERT_TRUE(features);
    features->NotUseTutorialChest = false;
    FakeScreens::Register();
    d.Boot();
    d.Command("HideAllLayer");
    d.Stack().SetLastLayer(Str(""));
    E_LTutorialChest::RegisterTemplate();
    E_LTutorialTurret::RegisterTemplate();
  }
  void TearDown() override {
    for (LinkToken& t : links) t.Undo();
  }

  // Puts the layer up as the menu would, its query answered by the router's.
  Ref<C_LTutorialChest> Open() {
    return OpenLayer<E_LTutorialChest, C_LTutorialChest, &E_LTutorialChest::C_LTutorialChest>();
  }

  template <class E, class C, Ref<C> E::*Component>
  Ref<C> OpenLayer() {
    Ref<E> layer = d.Stack().ShowLayer(Str(LayerType::Of<E>().Name())).template As<E>();
    EXPECT_TRUE(layer);
    if (!layer) return nullptr;
    Ref<C> c = (*layer).*Component;
    links.push_back(LinkTyped(LinkMode::Reach, c->SocketI->GetLayer.Shared(), d.Router().SocketI->GetLayer.Shared()));
    return c;
  }

  Ref<E_VMF_UI_Layer> Layer(const char* type) {
    const std::string t = type;
    Ref<GameObject> g = GameObject::Create(t);
    // The arsenal's screens are the meta-game's: a layer of that name stands for each.
    if (t == "E_LArsenal_New" || t == "E_LArsenalAccessory_New" || t == "E_LArsenalTurretNew")
      return g->AddComponent<E_VMF_UI_Layer>();
    if (t == "E_LMainMenu") return g->AddComponent<E_LMainMenu>();
    if (t == "E_LPopupBuyWeapon") return g->AddComponent<E_LPopupBuyWeapon>();
    if (t == "E_LPopupLevel") return g->AddComponent<E_LPopupLevel>();
    if (t == "E_LPopupReward") return g->AddComponent<E_LPopupReward>();
    Ref<E_LPopupChestReward_New> popup = g->AddComponent<E_LPopupChestReward_New>();
    popup->C_LPopupChestReward_New = g->AddComponent<C_LPopupChestReward_New>();
    return popup;
  }

  // Checks the hint comes after its delay alone, the previous one gone at once.
  void ExpectHint(const Ref<TutorialLayerComponent>& c, int32_t hint, float delay) {
    EXPECT_EQ(c->ShownTut(), -1) << "the previous hint goes at once";
    d.Advance(delay - 0.1f);
    EXPECT_EQ(c->ShownTut(), -1) << "hint " << hint << " before " << delay << " s";
    d.Advance(0.2f);
    EXPECT_EQ(c->ShownTut(), hint);
  }

  MenuDriver d{Packaged()};
  std::vector<LinkToken> links;
};

TEST_F(Tutorials, FollowsTheUsualPathFromTheChestToTheArsenalAndBack) {
  Config::PlayerData->TutStep = 0;
  Ref<C_LTutorialChest> c = Open();
  ASSERT_TRUE(c);
  Recording tutEvents(Message(SetOf(c->SocketO), "TutEvent"));
  Recording toTop(Message(SetOf(c->SocketO), "SetAsLastSibling"));
  // In the menu scene only the menu half is up, and the mask has its area.
  EXPECT_TRUE(c->menuObj->ActiveSelf());
  EXPECT_FALSE(c->gameObj->ActiveSelf());
  EXPECT_EQ(c->GuideMask->Arena(), c->TargetArena);
  // Creation: the chest to open.
  d.engine().Step();
  ExpectHint(c, 0, 1);
  EXPECT_EQ(tutEvents.Calls(), (std::vector<std::vector<std::string>>{{"1"}}));
  EXPECT_EQ(c->GuideMask->Hole(), c->OpenChestRewardRectTransform);

  using C = C_LTutorialChest;
  const PathStep path[] = {
      {"chest opened", On::Step, nullptr, 1, false, 1, 3, std::nullopt, &C::OpenChestRewardRectTransform},
      {"chest reward up", On::Create, "E_LPopupChestReward_New", 0, true, 2, 7, 8, &C::CloseChestRewardRectTransform},
      {"chest reward closed", On::Destroy, "E_LPopupChestReward_New", 0, true, 3, 1, 115, &C::ArsenalRectTransform},
      {"arsenal up", On::Create, "E_LArsenal_New", 0, true, 4, 1, 9, &C::SpecialTabRectTransform},
      {"accessory screen up", On::Create, "E_LArsenalAccessory_New", 0, true, 5, 1, 1122,
       &C::SpecialAccessoryRectTransform},
      {"accessory chosen", On::Step, nullptr, 6, false, 6, 1, 10, &C::EquipRectTransform},
      {"accessory equipped", On::Step, nullptr, 7, false, 7, 1, 11, &C::BackRectTransform},
      {"an unknown step", On::Step, nullptr, 5, false, -1, 0, std::nullopt, nullptr},
      {"arsenal closed", On::Destroy, "E_LArsenal_New", 0, true, 8, 1, std::nullopt, nullptr, true},
      {"level-up popup up", On::Create, "E_LPopupLevel", 0, true, 9, 1, std::nullopt, &C::OkLevelUpTransform, true},
      {"level-up popup closed", On::Destroy, "E_LPopupLevel", 0, false, -1, 0, std::nullopt, nullptr, true},
      {"reward popup up", On::Create, "E_LPopupReward", 0, true, 10, 1, std::nullopt, &C::OkRewardTransform, true},
      {"reward popup closed", On::Destroy, "E_LPopupReward", 0, true, 0, 1, 1, &C::OpenChestRewardRectTransform, true},
  };
  // The battle button waits for the step that invites to battle.
  EXPECT_FALSE(c->menuLetFightBtn->GetGameObject()->ActiveSelf());
  for (const PathStep& s : path) {
    SCOPED_TRACE(s.name);
    const size_t events = tutEvents.Calls().size();
    const size_t tops = toTop.Calls().size();
    const int32_t shown = c->ShownTut();
    const Ref<RectTransform> hole = c->GuideMask->Hole();
    if (s.on == On::Step)
      c->SocketO->UpdateChestTutStep->Call(s.step);
    else if (s.on == On::Create)
      c->SocketO->LayerCreate->Call(Layer(s.layer));
    else
      c->SocketO->LayerDestroy->Call(Layer(s.layer));
    if (s.hint >= 0) {
      ExpectHint(c, s.hint, s.delay);
    } else {
      d.Advance(1.5f);
      EXPECT_EQ(c->ShownTut(), shown);
    }
    const std::vector<std::vector<std::string>> calls = tutEvents.Calls();
    if (s.tutEvent) {
      ASSERT_EQ(calls.size(), events + 1);
      EXPECT_EQ(calls.back(), std::vector<std::string>{std::to_string(*s.tutEvent)});
    } else {
      EXPECT_EQ(calls.size(), events);
    }
    EXPECT_EQ(toTop.Calls().size(), tops + (s.toTop ? 1 : 0));
    EXPECT_EQ(c->GuideMask->Hole(), s.target ? (*c).*s.target : hole);
    EXPECT_EQ(c->menuLetFightBtn->GetGameObject()->ActiveSelf(), s.fight);
  }
}

TEST_F(Tutorials, TheChestRewardsClaimButtonLeadsToClosingTheReward) {
  Config::PlayerData->TutStep = 0;
  Ref<C_LTutorialChest> c = Open();
  ASSERT_TRUE(c);
  d.Advance(1.5f);
  Ref<E_VMF_UI_Layer> popup = Layer("E_LPopupChestReward_New");
  c->SocketO->LayerCreate->Call(popup);
  d.Advance(8);
  c->SocketO->UpdateChestTutStep->Call(6);
  d.Advance(1.5f);
  ASSERT_EQ(c->ShownTut(), 6);
  Recording tutEvents(Message(SetOf(c->SocketO), "TutEvent"));
  popup->GetComponent<C_LPopupChestReward_New>()->SocketO->ShowClaimButton->Call();
  ExpectHint(c, 2, 7);
  EXPECT_EQ(tutEvents.Calls(), (std::vector<std::vector<std::string>>{{"8"}}));
  EXPECT_EQ(c->GuideMask->Hole(), c->CloseChestRewardRectTransform);
}

// Opened over a popup, the tutorial starts on that popup's button; past the chest step it starts
// at the arsenal.
TEST_F(Tutorials, OpensOnThePopupThatIsUp) {
  struct Case {
    const char* name;
    const char* popup;  // shown through the router first, or none
    int32_t tutStep;
    int32_t hint;
    std::optional<int32_t> tutEvent;
  };
  const Case cases[] = {
      {"level-up popup", "ShowPopupLevelUp", 0, 9, std::nullopt},
      {"past the chest", nullptr, 7, 3, 115},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    d.Command("HideAllLayer");
    d.Stack().SetLastLayer(Str(""));
    Config::PlayerData->TutStep = k.tutStep;
    if (k.popup) d.Command(k.popup, NewList<Ref<services_detail::CM::RewardItem>>(), int32_t{2});
    Ref<C_LTutorialChest> c = Open();
    ASSERT_TRUE(c);
    Recording tutEvents(Message(SetOf(c->SocketO), "TutEvent"));
    d.engine().Step();
    ExpectHint(c, k.hint, 1);
    if (k.tutEvent)
      EXPECT_EQ(tutEvents.Calls(), (std::vector<std::vector<std::string>>{{std::to_string(*k.tutEvent)}}));
    else
      EXPECT_TRUE(tutEvents.Calls().empty());
  }
}

TEST_F(Tutorials, SkipAndTheBattleButtonCloseTheLayer) {
  Ref<C_LTutorialChest> c = Open();
  ASSERT_TRUE(c);
  d.engine().Step();
  Recording tutEvents(Message(SetOf(c->SocketO), "TutEvent"));
  Recording confirm(Message(SetOf(c->SocketO), "ShowPopupConfirmWithContentAction"));
  Spy closes(Message(SetOf(c->SocketO), "HideThis"));
  ASSERT_TRUE(d.Press("layer:E_LTutorialChest/Menu/SkipBtn"));
  ASSERT_EQ(confirm.Calls().size(), 1u);
  EXPECT_EQ(confirm.Calls()[0][0], Tutorial::Skip().ValueOr(""));
  EXPECT_EQ(tutEvents.Calls(), (std::vector<std::vector<std::string>>{{"999"}}));
  EXPECT_EQ(closes.Count(), 0) << "nothing closes before the player confirms";
  // The battle button, once the arsenal has closed.
  c->SocketO->LayerDestroy->Call(Layer("E_LArsenal_New"));
  ASSERT_TRUE(d.Press("layer:E_LTutorialChest/Menu/LetFightBtn"));
  EXPECT_EQ(closes.Count(), 1);
}

TEST_F(Tutorials, TheConfirmedSkipClosesTheLayerWhenTheRequestHasEnded) {
  Ref<C_LTutorialChest> c = Open();
  ASSERT_TRUE(c);
  d.engine().Step();
  links.push_back(LinkTyped(LinkMode::Reach, c->SocketO->ShowPopupConfirmWithContentAction.Shared(),
                            d.Router().SocketO->ShowPopupConfirmWithContentAction.Shared()));
  Spy closes(Message(SetOf(c->SocketO), "HideThis"));
  ASSERT_TRUE(d.Press("layer:E_LTutorialChest/Menu/SkipBtn"));
  ASSERT_EQ(d.Top(), "E_LPopupConfirm");
  d.engine().Step();
  ASSERT_TRUE(d.Press("layer:E_LPopupConfirm/Buttons/btn_Ok"));
  d.Advance(0.5f);
  EXPECT_EQ(closes.Count(), 1);
}

void BuildBattle(Scene&) {}

// A battle result being sent, confirmed when the test says so.
class SendingResult final : public IBattleResultFlags {
 public:
  bool confirmed = false;
  bool isOnlyShowMainMenu() const override { return false; }
  void SetOnlyShowMainMenu(bool) override {}
  bool haveSend() const override { return true; }
  bool sendSuccess() const override { return confirmed; }
  bool sendError() const override { return false; }
};

// In a battle scene only the battle half is up. Its home button, pressed twice within 2 s, goes
// back to the menu once, raising the won main-mode map's progress once, and only after the
// battle result being sent has been confirmed.
TEST_F(Tutorials, TheBattleHalfGoesBackToTheMenuOnceTheResultIsConfirmed) {
  SceneManager::Register("scene_ShoreHold3", &BuildBattle);
  SceneManager::LoadScene("scene_ShoreHold3");
  d.engine().Step();
  ASSERT_EQ(SceneManager::GetActiveScene().Name(), "scene_ShoreHold3");
  Ref<GameObject> layer = Templates::Instantiate(LayerTemplates::PathOf("E_LTutorialChest"));
  Ref<C_LTutorialChest> c = layer->GetComponent<C_LTutorialChest>();
  ASSERT_TRUE(c);
  d.engine().Step();
  EXPECT_TRUE(c->gameObj->ActiveSelf());
  EXPECT_FALSE(c->menuObj->ActiveSelf());
  EXPECT_FALSE(c->GuideMask->Arena());
  auto result = std::make_shared<SendingResult>();
  IBattleResultFlags::Install(result);
  Config::PlayerData->ModeType = Korvane::ConfigData::Enums::ModeType::ShoreHold;
  Config::PlayerData->PvEWin = true;
  Config::PlayerData->CurrentShoreHoldProgress = 3;
  Config::PlayerData->CurrentWeaponIndex = 2;
  c->HandleGameHomneClicked();
  d.Advance(1);
  c->HandleGameHomneClicked();
  EXPECT_EQ(Config::PlayerData->CurrentShoreHoldProgress, 4);
  EXPECT_EQ(Config::PlayerData->CurrentMapPlayed, 4);
  d.Advance(3);
  EXPECT_EQ(SceneManager::GetActiveScene().Name(), "scene_ShoreHold3");
  result->confirmed = true;
  d.Advance(0.5f);
  EXPECT_EQ(SceneManager::GetActiveScene().Name(), "scene_Feature");
  EXPECT_EQ(Config::PlayerData->CurrentWeaponIndex, 0);
  EXPECT_EQ(Config::PlayerData->CurrentShoreHoldProgress, 4);
  IBattleResultFlags::Install(nullptr);
}

// The turret tutorial's steps from the turret steps the end of the battle left: what the arsenal
// hub, the buy popup, the turret screen and their closing lead to.
TEST_F(Tutorials, TheTurretTutorialFollowsItsTurretSteps) {
  using T = C_LTutorialTurret;
  struct TurretStep {
    const char* name;
    std::vector<int32_t> turretSteps;
    On on;
    const char* layer;
    int32_t hint;
    float delay;
    int32_t tutEvent;
    Ref<RectTransform> T::*target;
    Ref<GameObject> T::*arenaParent;  // null: under the mask
  };
  const TurretStep steps[] = {
      {"owned: equip", {0, 2}, On::Create, "E_LArsenal_New", 1, 1, 123, &T::EquipRectTransform, &T::UpgradeGroup},
      {"not owned: buy", {1, 2}, On::Create, "E_LArsenal_New", 2, 1, 123, &T::PurchaseRectTransform, nullptr},
      {"bought, an upgrade to come",
       {1, 2},
       On::Destroy,
       "E_LPopupBuyWeapon",
       4,
       1,
       123,
       &T::UpgradeRectTransform,
       nullptr},
      {"bought, nothing to come", {1}, On::Destroy, "E_LPopupBuyWeapon", 6, 1, 126, &T::BackRectTransform, nullptr},
      {"equipped: upgrade", {2}, On::Create, "E_LArsenal_New", 4, 1, 123, &T::UpgradeRectTransform, nullptr},
      {"turret screen",
       {2},
       On::Create,
       "E_LArsenalTurretNew",
       5,
       2,
       124,
       &T::CashUpgradeRectTransform,
       &T::UpgradeButtonGroup},
      {"arsenal closed", {2}, On::Destroy, "E_LArsenal_New", 7, 1, 127, nullptr, nullptr},
      {"main menu", {2}, On::Create, "E_LMainMenu", -1, 0, 128, nullptr, nullptr},
  };
  Ref<C_LTutorialTurret> c = OpenLayer<E_LTutorialTurret, C_LTutorialTurret, &E_LTutorialTurret::C_LTutorialTurret>();
  ASSERT_TRUE(c);
  Recording tutEvents(Message(SetOf(c->SocketO), "TutEvent2"));
  d.engine().Step();
  EXPECT_EQ(tutEvents.Calls(), (std::vector<std::vector<std::string>>{{"128"}}));
  for (const TurretStep& s : steps) {
    SCOPED_TRACE(s.name);
    Config::PlayerData->TurretTutStep = NewList<int32_t>();
    for (int32_t step : s.turretSteps) Config::PlayerData->TurretTutStep->push_back(step);
    const Ref<RectTransform> hole = c->GuideMask->Hole();
    const Ref<Transform> arenaParent = c->TargetArena->Parent();
    if (s.on == On::Create)
      c->SocketO->LayerCreate->Call(Layer(s.layer));
    else
      c->SocketO->LayerDestroy->Call(Layer(s.layer));
    if (s.hint >= 0) ExpectHint(c, s.hint, s.delay);
    EXPECT_EQ(tutEvents.Calls().back(), std::vector<std::string>{std::to_string(s.tutEvent)});
    EXPECT_EQ(c->GuideMask->Hole(), s.target ? (*c).*s.target : hole);
    if (s.arenaParent)
      EXPECT_EQ(c->TargetArena->Parent(), ((*c).*s.arenaParent)->GetTransform());
    else if (s.tutEvent == 126)
      EXPECT_EQ(c->TargetArena->Parent(), c->GuideMask->GetGameObject()->GetTransform());
    else
      EXPECT_EQ(c->TargetArena->Parent(), arenaParent);
  }
  // With no steps left the arsenal hub closes the tutorial.
  Spy closes(Message(SetOf(c->SocketO), "HideThis"));
  Config::PlayerData->TurretTutStep = NewList<int32_t>();
  c->SocketO->LayerCreate->Call(Layer("E_LArsenal_New"));
  EXPECT_EQ(closes.Count(), 1);
}

// A change of the tutorial's turret leads, on the next frame, to the buy popup's step while that
// popup is open, to the upgrade step while no turret screen is, and on the turret screen to its
// cash upgrade while the turret's level is below the one asked, else back; another turret changes
// nothing. A cash upgrade hides the hints at once.
TEST_F(Tutorials, TheTurretTutorialFollowsTheTurretsChanges) {
  Config::PlayerData->TurretTutId = 4;
  Config::PlayerData->TurretTutLevel = 2;
  Ref<C_LTutorialTurret> c = OpenLayer<E_LTutorialTurret, C_LTutorialTurret, &E_LTutorialTurret::C_LTutorialTurret>();
  ASSERT_TRUE(c);
  d.engine().Step();
  auto turrets = [](int32_t id, int32_t level = 1) {
    auto turret = New<services_detail::CM::TurretInfo>();
    turret->TurretID = id;
    turret->Level = level;
    return NewList<Ref<services_detail::CM::TurretInfo>>({turret});
  };
  c->SocketO->OnTurretChanged->Call(turrets(5));
  d.Advance(2);
  EXPECT_EQ(c->ShownTut(), -1);
  c->SocketO->OnTurretChanged->Call(turrets(4));
  d.engine().Step();
  ExpectHint(c, 4, 1);
  EXPECT_EQ(c->GuideMask->Hole(), c->UpgradeRectTransform);
  d.Command("ShowPopupBuyWeapon", New<services_detail::CM::Weapon>(), Str("BUY"), Action());
  ASSERT_EQ(d.Top(), "E_LPopupBuyWeapon");
  c->SocketO->OnTurretChanged->Call(turrets(4));
  d.engine().Step();
  ExpectHint(c, 3, 1);
  EXPECT_EQ(c->GuideMask->Hole(), c->EquipPurchaseRectTransform);
  c->SocketO->UpgradeTurretWithCash->Call();
  EXPECT_EQ(c->ShownTut(), -1);
  d.Advance(2);
  EXPECT_EQ(c->ShownTut(), -1);
  d.Command("HidePopupBuyWeapon");
  d.Settle(2);
  // On the turret screen the stored level counts: a timed upgrade paid for is done for the tutorial.
  ASSERT_TRUE(d.Stack().ShowLayer(Str("E_LArsenalTurret_New")));
  const struct {
    int32_t level;
    int32_t hint;
    float delay;
    Ref<RectTransform> C_LTutorialTurret::*target;
  } onTheScreen[] = {{1, 5, 2, &C_LTutorialTurret::CashUpgradeRectTransform},
                     {2, 6, 1, &C_LTutorialTurret::BackRectTransform}};
  for (const auto& row : onTheScreen) {
    SCOPED_TRACE(row.level);
    c->SocketO->OnTurretChanged->Call(turrets(4, row.level));
    d.engine().Step();
    ExpectHint(c, row.hint, row.delay);
    EXPECT_EQ(c->GuideMask->Hole(), (*c).*row.target);
  }
}

// The battle half's offer: accepting shows the follow-up, declining empties the turret steps and
// closes the layer; the menu half's buttons open the arsenal on the turret and go to battle.
// Over the main menu, the tutorials point at the menu's own arsenal button: the chest tutorial's
// target and the turret tutorial's button stand where it stands, and the turret tutorial's Fight
// lies clear of the menu's offers and of its battle-chest slots.
TEST_F(Tutorials, TheMenuHalvesStandOverTheMenusOwnControls) {
  d.Command("ShowMainMenu");
  d.Settle();
  Ref<E_LMainMenu> menu = d.Layer<E_LMainMenu>();
  ASSERT_TRUE(menu);
  const auto rectOf = [](const Ref<GameObject>& g) {
    const auto c = RectTransform::Of(g->GetTransform().Get())->WorldCorners();
    return std::array<float, 4>{c[0].x, c[0].y, c[2].x, c[2].y};
  };
  const auto find = [](const Ref<GameObject>& root, const char* path) {
    Ref<Transform> t = root->GetTransform()->Find(path);
    EXPECT_TRUE(t) << path;
    return t ? t->GetGameObject() : Ref<GameObject>();
  };
  const auto apart = [](const std::array<float, 4>& a, const std::array<float, 4>& b) {
    return a[2] <= b[0] || b[2] <= a[0] || a[3] <= b[1] || b[3] <= a[1];
  };
  const Ref<GameObject> menuRoot = menu->GetGameObject();
  const auto arsenal = rectOf(find(menuRoot, "Content/GearBtn"));
  Ref<C_LTutorialChest> chest = Open();
  ASSERT_TRUE(chest && chest->ArsenalRectTransform);
  EXPECT_EQ(rectOf(chest->ArsenalRectTransform->GetGameObject()), arsenal);
  Ref<C_LTutorialTurret> turret =
      OpenLayer<E_LTutorialTurret, C_LTutorialTurret, &E_LTutorialTurret::C_LTutorialTurret>();
  ASSERT_TRUE(turret && turret->menuArsenalBtn && turret->menuLetFightBtn);
  EXPECT_EQ(rectOf(turret->menuArsenalBtn->GetGameObject()), arsenal);
  const auto fight = rectOf(turret->menuLetFightBtn->GetGameObject());
  for (const char* part : {"Content/OfferPanel", "Content/GearBtn"})
    EXPECT_TRUE(apart(fight, rectOf(find(menuRoot, part)))) << part;
}

// Every hint a step shows says what the step asks in the catalogue's words, not the hint's name.
TEST_F(Tutorials, EachHintSaysItsStepsText) {
  Ref<C_LTutorialChest> chest = Open();
  Ref<C_LTutorialTurret> turret =
      OpenLayer<E_LTutorialTurret, C_LTutorialTurret, &E_LTutorialTurret::C_LTutorialTurret>();
  ASSERT_TRUE(chest && turret);
  ASSERT_EQ(chest->menuTuts.size(), 11u);
  ASSERT_EQ(turret->menuTuts.size(), 8u);
  const std::vector<std::string> missing = UITextContent::MissingKeys();
  const auto expectWorded = [&](const std::vector<Ref<GameObject>>& hints, size_t first, const char* tutorial) {
    for (size_t i = first; i < hints.size(); ++i) {
      SCOPED_TRACE(std::string(tutorial) + " hint " + std::to_string(i));
      Ref<Text> text = hints[i]->GetComponentInChildren<Text>(true);
      ASSERT_TRUE(text);
      const std::string said = text->GetText().ValueOr("");
      EXPECT_NE(said.find(' '), std::string::npos) << said;
      EXPECT_EQ(std::count(missing.begin(), missing.end(), said), 0) << said;
    }
  };
  expectWorded(chest->menuTuts, 0, "chest");
  expectWorded(turret->menuTuts, 1, "turret");  // its hint 0 belongs to no step
}

TEST_F(Tutorials, TheTurretTutorialsButtons) {
  Config::PlayerData->TurretTutId = 4;
  Config::PlayerData->TurretTutStep = NewList<int32_t>({1, 2});
  Ref<C_LTutorialTurret> c = OpenLayer<E_LTutorialTurret, C_LTutorialTurret, &E_LTutorialTurret::C_LTutorialTurret>();
  ASSERT_TRUE(c);
  d.engine().Step();
  Recording arsenal(Message(SetOf(c->SocketO), "ShowArsenalNewWithTab"));
  Spy campaign(Message(SetOf(c->SocketO), "ShowCampaign"));
  Spy closes(Message(SetOf(c->SocketO), "HideThis"));
  ASSERT_TRUE(d.Press("layer:E_LTutorialTurret/Menu/ArsenalBtn"));
  EXPECT_EQ(arsenal.Calls(), (std::vector<std::vector<std::string>>{{"4", "3"}}));
  // The battle button stands once the arsenal has closed.
  EXPECT_FALSE(c->menuLetFightBtn->GetGameObject()->ActiveSelf());
  c->SocketO->LayerDestroy->Call(Layer("E_LArsenal_New"));
  ASSERT_TRUE(d.Press("layer:E_LTutorialTurret/Menu/LetFightBtn"));
  EXPECT_TRUE(Config::PlayerData->TurretTutStep->empty());
  EXPECT_EQ(campaign.Count(), 1);
  d.Advance(0.5f);
  EXPECT_EQ(closes.Count(), 1) << "the skip request has ended";
  c->HandleGameOkClicked();
  EXPECT_FALSE(c->gameTuts[0]->ActiveSelf());
  EXPECT_TRUE(c->gameTuts[1]->ActiveSelf());
  Config::PlayerData->TurretTutStep->push_back(2);
  c->HandleGameCancelClicked();
  EXPECT_TRUE(Config::PlayerData->TurretTutStep->empty());
  EXPECT_EQ(closes.Count(), 2);
}

}  // namespace
}  // namespace ui_test
