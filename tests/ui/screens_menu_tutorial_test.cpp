// The menu tutorial on the engine's frame clock, opened through the router: the mask's hole and
// the one control it lets a press through to; the steps its layer events and actions lead to,
// with their hints, progress events and targets; the skip and the close at the end. Also the
// router opening the chest and turret tutorials' menu halves with the links they use.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "config/gen/Forward.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/server/ExtendedPlayerData.h"
#include "engine/ui/Ui.h"
#include "services/data/C_DataManager.h"
#include "tests/ui/FakeScreens.h"
#include "tests/ui/MenuFixture.h"
#include "ui/screens/hub/LoadingMap.h"
#include "ui/screens/popups/PopupReward.h"
#include "ui/screens/tutorials/MenuTutorial.h"
#include "ui/screens/tutorials/TutorialLayers.h"
#include "ui/shell/GuideMask.h"
#include "ui/shell/Topbar.h"
#include "ui/texts/TutorialTexts.h"

namespace ui_test {
namespace {

namespace RS = services_detail::RS;
using Calls = std::vector<std::vector<std::string>>;

// Two buttons under a full-screen mask whose hole is over the first: the corners of the hole, and
// a press reaches only the button in it.
TEST(GuideMaskHole, OnlyTheTargetTakesAPress) {
  Engine engine;
  GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  auto canvas = [](const char* name, int order) {
    Ref<GameObject> g = RectTransform::Create(name);
    g->AddComponent<Canvas>()->SetSortingOrder(order);
    g->AddComponent<CanvasScaler>();
    g->AddComponent<GraphicRaycaster>();
    return g;
  };
  auto rect = [](const char* name, const Ref<GameObject>& parent, Vector2 at, Vector2 size) {
    Ref<GameObject> g = RectTransform::Create(name, parent->GetTransform());
    Ref<RectTransform> r = g->GetComponent<RectTransform>();
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(at);
    return g;
  };
  Ref<GameObject> screen = canvas("Screen", 0);
  std::vector<Ref<Button>> buttons;
  for (auto [name, at] : std::vector<std::pair<const char*, Vector2>>{{"Target", {-400, 0}}, {"Other", {400, 0}}}) {
    Ref<GameObject> g = rect(name, screen, at, {200, 100});
    g->AddComponent<Image>();
    buttons.push_back(g->AddComponent<Button>());
  }
  Ref<GameObject> overlay = canvas("Overlay", 10);
  Ref<GameObject> maskObject = rect("Mask", overlay, {0, 0}, {1920, 1080});
  maskObject->AddComponent<Image>()->color = Color(0, 0, 0, 0.6f);
  Ref<GuideMask> mask = maskObject->AddComponent<GuideMask>();
  Ref<RectTransform> arena = rect("Arena", maskObject, {0, 0}, {10, 10})->GetComponent<RectTransform>();
  Ref<RectTransform> target = rect("Hole", overlay, {-400, 0}, {200, 100})->GetComponent<RectTransform>();
  mask->Init(arena);
  EXPECT_FALSE(mask->IsShown());
  mask->Play(target);
  ASSERT_TRUE(mask->IsShown());
  engine.Step();
  EXPECT_EQ(mask->TargetMin(), Vector2(-500, -50));
  EXPECT_EQ(mask->TargetMax(), Vector2(-300, 50));
  // The frame round the hole covers the rest of the mask: below, above, left and right.
  float framed = 0;
  for (const ::Rect& part : mask->Frame()) framed += part.width * part.height;
  EXPECT_FLOAT_EQ(framed, 1920 * 1080 - 200 * 100);
  // What a touch at a button's centre reaches first (the overlay canvases are 1920 x 1080 pixels).
  auto hit = [&](const Ref<Button>& b) {
    PointerEventData e;
    e.position = b->GetComponent<RectTransform>()->AnchoredPosition() + Vector2(960, 540);
    std::vector<RaycastResult> results;
    EventSystem::Current()->RaycastAll(e, results);
    return results.empty() ? Ref<GameObject>() : results.front().gameObject;
  };
  EXPECT_EQ(hit(buttons[1]), maskObject) << "outside the hole the mask takes the touch";
  EXPECT_EQ(hit(buttons[0]), buttons[0]->GetGameObject());
  mask->Close();
  engine.Step();
  EXPECT_EQ(hit(buttons[1]), buttons[1]->GetGameObject());
}

class MenuTutorial : public ::testing::Test {
 protected:
  void SetUp() override {
    FakeScreens::Register();
    d.Boot();
    d.Command("HideAllLayer");
    d.Stack().SetLastLayer(Str(""));
    Config::PlayerData->Gold = 100;
  }

  Ref<C_LTutorial> Open() {
    d.Command("ShowTutorial");
    d.engine().Step();  // its first frame
    Ref<E_LTutorial> layer = d.Layer<E_LTutorial>();
    EXPECT_TRUE(layer);
    return layer ? layer->C_LTutorial : nullptr;
  }

  // A layer of the named screen, as the router would announce it.
  static Ref<E_VMF_UI_Layer> Layer(const char* type) {
    const std::string t = type;
    Ref<GameObject> g = GameObject::Create(t);
    // The arsenal's screens are the meta-game's: a layer of that name stands for each.
    if (t == "E_LArsenal" || t == "E_LArsenalWeapon") return g->AddComponent<E_VMF_UI_Layer>();
    if (t == "E_LLoadingMap") return g->AddComponent<E_LLoadingMap>();
    if (t == "E_LPopupLevel") return g->AddComponent<E_LPopupLevel>();
    return g->AddComponent<E_LPopupReward>();
  }

  MenuDriver d{Packaged()};
};

// One event of the tutorial's path: a layer the router announces, or an action it relays.
struct Step {
  const char* name;
  enum { Create, Destroy, UpgradeAll, UpgradeAllByCash, Upgraded } on;
  const char* layer;  // the layer, or the weapon id for actions
  int32_t hint;       // -1: the hints stay as they were
  Calls tutEvents;
  Ref<RectTransform> C_LTutorial::*target;  // null: the hole stays where it was
};

TEST_F(MenuTutorial, StepsAdvanceOnTheirEvents) {
  Ref<C_LTutorial> c = Open();
  ASSERT_TRUE(c);
  Recording tutEvents(Message(SetOf(d.Router().SocketO), "TutEvent"));
  // Opened over no popup: the arsenal button.
  EXPECT_EQ(c->ShownTut(), 1);
  EXPECT_EQ(c->GuideMask->Hole(), c->arsenalRectTransform);
  EXPECT_EQ(c->effectTransform->Parent(), c->arsenalRectTransform);
  EXPECT_FALSE(c->closeButton->interactable);

  using C = C_LTutorial;
  const Step path[] = {
      {"arsenal up", Step::Create, "E_LArsenal", 2, {{"1111"}}, &C::sakoRectTransform},
      {"weapon screen up", Step::Create, "E_LArsenalWeapon", 3, {{"2"}}, &C::upgradeAllRectTransform},
      {"another weapon's upgrade-all", Step::UpgradeAll, "12", -1, {}, nullptr},
      {"upgrade-all chosen", Step::UpgradeAll, "38", 4, {{"3"}}, &C::goldUpgradeRectTransform},
      {"paid with cash", Step::UpgradeAllByCash, "38", 9, {{"7"}}, &C::CashUpgradeRectTransform},
      {"upgraded", Step::Upgraded, "38", 5, {}, &C::backRectTransform},
      {"reward popup up", Step::Create, "E_LPopupReward", 8, {{"1"}}, &C::okRectTransform},
      {"reward popup closed over the arsenal", Step::Destroy, "E_LPopupReward", 3, {}, &C::sakoRectTransform},
      {"level-up popup up", Step::Create, "E_LPopupLevel", -1, {}, &C::okRectTransform},
      {"level-up popup closed", Step::Destroy, "E_LPopupLevel", 8, {}, nullptr},
      {"arsenal closed", Step::Destroy, "E_LArsenal", 6, {}, &C::endRectTransform},
  };
  // The arsenal hub is open for the reward popup's close.
  ASSERT_TRUE(d.Stack().ShowLayer(Str("E_LArsenal")));
  for (const Step& s : path) {
    SCOPED_TRACE(s.name);
    const size_t before = tutEvents.Calls().size();
    const int32_t shown = c->ShownTut();
    const Ref<RectTransform> hole = c->GuideMask->Hole();
    auto& router = *d.Router().SocketO;
    switch (s.on) {
      case Step::Create:
        router.LayerCreate->Publish(Layer(s.layer));
        break;
      case Step::Destroy:
        router.LayerDestroy->Publish(Layer(s.layer));
        break;
      case Step::UpgradeAll:
        router.ChooseUpgradeAll->Publish(std::stoi(s.layer));
        break;
      case Step::UpgradeAllByCash:
        router.OnChooseUpgradeAllByCash->Publish(std::stoi(s.layer));
        break;
      case Step::Upgraded:
        router.UnlockUpgradeWeaponSuccess->Publish(
            New<services_detail::RQ::UpgradeAllWeaponRequestData>(std::stoi(s.layer), false));
        EXPECT_EQ(c->ShownTut(), shown) << "the back button a frame later";
        d.engine().Step();
        break;
    }
    EXPECT_EQ(c->ShownTut(), s.hint >= 0 ? s.hint : shown);
    const Calls calls = tutEvents.Calls();
    EXPECT_EQ(Calls(calls.begin() + static_cast<long>(before), calls.end()), s.tutEvents);
    EXPECT_EQ(c->GuideMask->Hole(), s.target ? (*c).*s.target : hole);
  }
}

// Leaving the arsenal is the tutorial's end: the skip goes, the close button takes presses, and
// it offers the account link, closes, and stores the last step, unless the account already holds
// a later one (the tutorial weapon's upgrade stores one), which the close keeps.
TEST_F(MenuTutorial, TheCloseButtonEndsItAfterTheArsenal) {
  struct Case {
    int32_t before, after;
  };
  for (const Case& k : {Case{1, 3}, Case{4, 4}}) {
    SCOPED_TRACE(k.before);
    Config::PlayerData->TutStep = k.before;
    Config::SetAccountID(Str(""));
    Config::SetLinkedGG(0);
    Ref<C_LTutorial> c = Open();
    ASSERT_TRUE(c);
    Recording link(Message(SetOf(c->SocketO), "LinkGoogle"));
    EXPECT_FALSE(d.Press("layer:E_LTutorial/CloseBtn"));
    c->SocketO->LayerDestroy->Call(Layer("E_LArsenal"));
    EXPECT_FALSE(c->skipButton->GetGameObject()->ActiveSelf());
    EXPECT_EQ(c->ShownTut(), 6);
    ASSERT_TRUE(d.Press("layer:E_LTutorial/CloseBtn"));
    EXPECT_EQ(link.Calls(), (Calls{{"true"}}));
    EXPECT_FALSE(d.Layer<E_LTutorial>());
    EXPECT_EQ(Config::PlayerData->TutStep, k.after);
  }
}

// The close at the end is announced like every closed screen's: the top bar then reads the
// account again and shows the free name change that waited for the tutorial's end.
TEST_F(MenuTutorial, ItsCloseIsAnnouncedAndTheTopBarShowsWhatWaitedForIt) {
  Ref<RS::GetAccountResponseData> cached = C_DataManager::GetAccountData();
  ASSERT_TRUE(cached && cached->AccountInfo);
  Ref<C_Topbar> bar = d.Router().E_Topbar() ? d.Router().E_Topbar()->C_Topbar : nullptr;
  ASSERT_TRUE(bar && bar->ChangeNameFreeButton);
  const auto freeWas = cached->AccountInfo->UpdateNameRegion;
  cached->AccountInfo->UpdateNameRegion = NewList<int32_t>({1});
  Config::PlayerData->TutStep = ConfigDataHelper::GetUpgradeAllStepId();
  Ref<C_LTutorial> c = Open();
  ASSERT_TRUE(c);
  c->SocketO->LayerDestroy->Call(Layer("E_LArsenal"));
  bar->ChangeNameFreeButton->GetGameObject()->SetActive(false);
  Recording closes(Message(SetOf(d.Router().SocketO), "LayerDestroy"));
  ASSERT_TRUE(d.Press("layer:E_LTutorial/CloseBtn"));
  EXPECT_FALSE(d.Layer<E_LTutorial>());
  EXPECT_EQ(closes.Calls().size(), 1u);
  EXPECT_TRUE(bar->ChangeNameFreeButton->GetGameObject()->ActiveSelf());
  cached->AccountInfo->UpdateNameRegion = freeWas;
}

// The skip asks first; confirmed, the progress event goes at once and the layer closes when the
// request has ended.
TEST_F(MenuTutorial, AConfirmedSkipClosesTheTutorial) {
  Ref<C_LTutorial> c = Open();
  ASSERT_TRUE(c);
  d.engine().Step();
  Recording tutEvents(Message(SetOf(d.Router().SocketO), "TutEvent"));
  ASSERT_TRUE(d.Press("layer:E_LTutorial/SkipBtn"));
  ASSERT_EQ(d.Top(), "E_LPopupConfirm");
  EXPECT_EQ(d.Text("layer:E_LPopupConfirm/Content"), Tutorial::Skip());
  EXPECT_TRUE(tutEvents.Calls().empty()) << "nothing before the player confirms";
  d.engine().Step();
  ASSERT_TRUE(d.Press("layer:E_LPopupConfirm/Buttons/btn_Ok"));
  EXPECT_EQ(tutEvents.Calls(), (Calls{{"5"}}));
  d.Settle();
  EXPECT_FALSE(d.Layer<E_LTutorial>());
}

// Choosing the main mode's first level selects the tutorial battle and points at the start
// button; the battle's loading screen closes the tutorial. Other choices change nothing.
TEST_F(MenuTutorial, TheFirstLevelLeadsToTheTutorialBattle) {
  Ref<C_LTutorial> c = Open();
  ASSERT_TRUE(c);
  auto& router = *d.Router().SocketO;
  const Ref<RectTransform> before = c->GuideMask->Hole();
  router.ChooseModeAndMap->Publish(services_detail::CE::ModeType::ShoreHold, 1);
  EXPECT_EQ(c->GuideMask->Hole(), before);
  router.ChooseModeAndMap->Publish(services_detail::CE::ModeType::ShoreHold, 0);
  EXPECT_EQ(Config::PlayerData->ModeType, services_detail::CE::ModeType::Tutorial);
  EXPECT_EQ(c->GuideMask->Hole(), c->startRectTransform);
  EXPECT_FALSE(c->tutObj->ActiveSelf());
  router.LayerCreate->Publish(Layer("E_LLoadingMap"));
  EXPECT_FALSE(d.Layer<E_LTutorial>());
}

// With 9 gold the weapon screen points at the cash upgrade-all after the gold one.
TEST_F(MenuTutorial, WithLittleGoldTheWeaponScreenPointsAtCash) {
  Config::PlayerData->Gold = 9;
  Ref<C_LTutorial> c = Open();
  ASSERT_TRUE(c);
  Recording tutEvents(Message(SetOf(c->SocketO), "TutEvent"));
  c->SocketO->LayerCreate->Call(Layer("E_LArsenalWeapon"));
  EXPECT_EQ(tutEvents.Calls(), (Calls{{"2"}, {"6"}}));
  EXPECT_EQ(c->ShownTut(), 10);
  EXPECT_EQ(c->GuideMask->Hole(), c->upgradeAllByCashRectTransform);
}

// The router opens the chest and turret tutorials' menu halves: their progress reaches the
// router, the router's step commands and announced layers reach them, and their Hide closes them.
TEST_F(MenuTutorial, TheRouterOpensTheChestAndTurretTutorials) {
  Recording tutEvents(Message(SetOf(d.Router().SocketO), "TutEvent"));
  Recording turretEvents(Message(SetOf(d.Router().SocketO), "TutEvent2"));
  Config::PlayerData->TutStep = 0;
  d.Command("ShowTutorialChest");
  d.engine().Step();
  Ref<E_LTutorialChest> chest = d.Layer<E_LTutorialChest>();
  ASSERT_TRUE(chest);
  Ref<C_LTutorialChest> c = chest->C_LTutorialChest;
  EXPECT_TRUE(c->menuObj->ActiveSelf());
  d.Router().SocketO->UpdateChestTutStep->Publish(6);
  d.Advance(1.1f);
  EXPECT_EQ(c->ShownTut(), 6);
  EXPECT_EQ(c->GuideMask->Hole(), c->EquipRectTransform);
  EXPECT_FALSE(tutEvents.Calls().empty());
  EXPECT_EQ(tutEvents.Calls().back(), (std::vector<std::string>{"10"}));
  d.Command("HideTutorialChest");
  EXPECT_FALSE(d.Layer<E_LTutorialChest>());

  d.Command("ShowTutorialTurret");
  Ref<E_LTutorialTurret> turret = d.Layer<E_LTutorialTurret>();
  ASSERT_TRUE(turret);
  d.engine().Step();
  EXPECT_EQ(turretEvents.Calls(), (Calls{{"128"}}));
  Config::PlayerData->TurretTutStep = NewList<int32_t>({1, 2});
  d.Router().SocketO->LayerCreate->Publish(Layer("E_LArsenal_New"));
  EXPECT_EQ(turret->C_LTutorialTurret->GuideMask->Hole(), turret->C_LTutorialTurret->PurchaseRectTransform);
  d.Command("HideTutorialTurret");
  EXPECT_FALSE(d.Layer<E_LTutorialTurret>());
}

}  // namespace
}  // namespace ui_test
