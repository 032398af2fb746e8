// The arsenal's steps beyond the common route procedure, on recording fakes of the screens. The
// older hub: the tab and the item value each tab names, the reopen case (front, re-created, tab
// switched, wired once) and its link to the top bar. The item screens: the id forms, the reopen
// case, who hears its own creation, and what the back entry runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/ui/FakeScreens.h"
#include "tests/ui/MenuFixture.h"

namespace ui_test {
namespace {

// Every test starts from a booted menu with an empty layer stack. A test that loops over cases
// shares one driver between them, so each case has to leave the stack empty again before the next
// one begins.
class ArsenalRoutes : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fakes are registered before the boot, so they are in place before any command asks for a
    // layer.
    FakeScreens::Register();
    d.Boot();
    d.Command("HideAllLayer");
    // Hiding the layers is followed by resetting the stack's last layer. The looped tests repeat
    // this step after each case, so that no case starts with the last layer of the one before.
    d.Stack().SetLastLayer(Str(""));
  }

  // Null when no layer of that name is open, so callers check the stack or the result before they
  // use it.
  Ref<C_FakeScreen> Screen(const char* layer) {
    Ref<E_VMF_UI_Layer> l = d.LayerNamed(layer);
    return l ? l->GetComponent<C_FakeScreen>() : nullptr;
  }

  // The item values the hub was handed, as "Name=value".
  std::vector<std::string> ItemValues(const Ref<C_FakeScreen>& hub) {
    std::vector<std::string> values;
    // A call counts when its name starts with "Set" and ends with "Id": "SetWeaponId" with "5"
    // becomes "SetWeaponId=5", while "SetTab" is passed over. Call order and repeats are kept, so
    // comparing the list also catches an id that was sent twice.
    for (const C_FakeScreen::Call& call : hub->Calls()) {
      if (call.message.rfind("Set", 0) == 0 && call.message.size() > 2 &&
          call.message.compare(call.message.size() - 2, 2, "Id") == 0)
        values.push_back(call.message + "=" + (call.args.empty() ? "" : call.args[0]));
    }
    return values;
  }

  // Calls the top bar's socket directly, which runs whichever back entry is on top at that moment,
  // not the entry of a particular screen.
  void Back() { d.Router().E_Topbar()->C_Topbar->SocketO->HideCurrentLayer->Call(); }

  MenuDriver d{Packaged()};
};

struct TabCase {
  const char* command;
  std::vector<std::string> args;
  const char* tabValue;  // the value that takes the tab
  std::string tab;
  // The complete list of item values expected; an empty list means the hub must get no item id at
  // all.
  std::vector<std::string> items;
};

TEST_F(ArsenalRoutes, EachTabWritesTheItemIdWhereItsTableSays) {
  // ShowArsenal takes only an item id and lands on tab 1. ShowArsenalWithTab takes the item id
  // first and the tab second, so {"12", "17"} is item 12 on tab 17. An id of -1 is handed on
  // unchanged, and tabs 0, 10 and 18 take no item.
  const TabCase cases[] = {
      {"ShowArsenal", {"5"}, "SetTab", "1", {"SetWeaponId=5"}},
      {"ShowArsenalWithTab", {"-1", "3"}, "SetTab", "3", {"SetWeaponId=-1"}},
      {"ShowArsenalWithTab", {"12", "17"}, "SetTab", "17", {"SetWeaponId=12"}},
      {"ShowArsenalWithTab", {"7", "4"}, "SetTab", "4", {"SetArmorId=7"}},
      {"ShowArsenalWithTab", {"7", "7"}, "SetTab", "7", {"SetTurretId=7"}},
      {"ShowArsenalWithTab", {"7", "10"}, "SetTab", "10", {}},
      {"ShowArsenalWithTab", {"7", "0"}, "SetTab", "0", {}},
      {"ShowArsenalWithTab", {"7", "18"}, "SetTab", "18", {}},
  };
  for (const TabCase& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : ""));
    d.Command(c.command, c.args);
    const char* layer = "E_LArsenal";
    ASSERT_EQ(d.Top(), layer);
    Ref<C_FakeScreen> hub = Screen(layer);
    ASSERT_TRUE(hub);
    EXPECT_TRUE(hub->Called(c.tabValue, {c.tab}));
    // The whole list is compared, so {"7", "4"} passes only with SetArmorId=7 and fails if a
    // weapon or turret id is sent as well.
    EXPECT_EQ(ItemValues(hub), c.items);
    // The hub must go before the next case, because calls left over from this one would break the
    // exact comparison above.
    d.Command("HideAllLayer");
    d.Stack().SetLastLayer(Str(""));
  }
}

TEST_F(ArsenalRoutes, AnOpenHubComesToTheFrontOnTheNewTabWiredOnce) {
  struct HubCase {
    const char* command;
    const char* layer;
    const char* tabCommand;
  };
  for (const HubCase& c : {HubCase{"ShowArsenalWithTab", "E_LArsenal", "ShowTab"}}) {
    SCOPED_TRACE(c.layer);
    d.Command(c.command, {"5", "1"});
    Ref<E_VMF_UI_Layer> hub = d.LayerNamed(c.layer);
    ASSERT_TRUE(hub);
    // Taken after the first opening as the baseline: a reopen that wired the hub a second time
    // would raise this number.
    const size_t links = d.Router().LinksOf(hub);
    // Another screen's back entry above the hub's.
    d.Router().TopbarHideLayerName(Str("E_Other"), Action());
    // Both recordings begin after the first opening, so the single call expected of each belongs
    // to the reopen alone.
    Recording front(Message(SetOf(d.Router().SocketO), "SetAsLastSibling"));
    Recording recreated(Message(SetOf(d.Router().SocketO), "LayerReCreate"));
    d.Command(c.command, {"8", "4"});
    EXPECT_EQ(d.StackNames().size(), 1u);
    EXPECT_EQ(d.Router().LinksOf(hub), links);
    EXPECT_EQ(front.Calls().size(), 1u);
    EXPECT_EQ(recreated.Calls().size(), 1u);
    Ref<C_FakeScreen> screen = hub->GetComponent<C_FakeScreen>();
    // An open hub is switched with ShowTab, whereas a newly created one is given its tab through
    // SetTab.
    EXPECT_TRUE(screen->Called(c.tabCommand, {"4"}));
    // The one value counted is from the first opening with item 5; passing on item 8 would make it
    // two.
    EXPECT_EQ(ItemValues(screen).size(), 1u) << "the new item id is not passed";
    // The hub's back entry is on top again: one back closes the hub.
    Back();
    EXPECT_TRUE(d.StackNames().empty());
    EXPECT_EQ(d.Router().LinksOf(hub), 0u);
    d.Stack().SetLastLayer(Str(""));
  }
}

TEST_F(ArsenalRoutes, TheOlderHubSetsTheTopBarAlphaWhileOpen) {
  d.Command("ShowArsenal", {"1"});
  Ref<E_FakeArsenal> hub = d.LayerNamed("E_LArsenal").As<E_FakeArsenal>();
  ASSERT_TRUE(hub);
  // This reference is kept past the close, so the screen can still publish afterwards and show
  // that its link to the top bar is gone.
  Ref<C_FakeArsenal> screen = hub->screen;
  Spy alpha(Message(SetOf(d.Router().E_Topbar()->C_Topbar->SocketO), "ShowTopBarAlpha"));
  screen->SocketO->ShowTopBarAlpha->Publish(1);
  EXPECT_EQ(alpha.Count(), 1);
  screen->SocketO->HideThis->Publish();
  EXPECT_TRUE(d.StackNames().empty());
  // The count stays at 1 because closing the hub cut the link.
  screen->SocketO->ShowTopBarAlpha->Publish(1);
  EXPECT_EQ(alpha.Count(), 1);
}

// A back entry of an inner view of a screen.
struct Inner {
  // Shared with the test, which reads the count after the object itself has been handed to the
  // binding.
  std::shared_ptr<int> runs;
  void Run() { ++*runs; }
};

// Matches the name whatever the arguments, over all calls recorded so far, so callers compare with
// an earlier count to see what one step added.
size_t Count(const Ref<C_FakeScreen>& screen, const std::string& message) {
  size_t n = 0;
  for (const C_FakeScreen::Call& c : screen->Calls()) n += c.message == message;
  return n;
}

// Has the same signature as the id getters of ConfigDataHelper, so it can fill the ids column of
// the table below.
List<int32_t> WeaponIds() {
  List<int32_t> ids = NewList<int32_t>();
  for (const auto& w : *ConfigDataHelper::GetAllWeapon()) ids->push_back(w->Id);
  return ids;
}

struct IdCase {
  const char* command;
  const char* layer;
  const char* infoValue;
  const char* itemValue;
  List<int32_t> (*ids)();
};

TEST_F(ArsenalRoutes, AnIdFormOpensTheScreenOnItsItemAndAnUnknownIdOpensNothing) {
  const IdCase cases[] = {
      {"ShowArsenalShieldWithID", "E_LArsenalShield", "SetArmorInfo", "SetArmor", &ConfigDataHelper::GetArmors},
      {"ShowArsenalTurretWithID", "E_LArsenalTurret", "SetTurretInfo", "SetTurret", &ConfigDataHelper::GetAllTurretId},
      {"ShowArsenalTurretUpgradeWithID", "E_LArsenalTurretUpgrade", "SetTurretInfo", "SetTurret",
       &ConfigDataHelper::GetAllTurretId},
      {"ShowArsenalSupporterWithID", "E_LArsenalSupporter", "SetSupporterInfo", "SetSupporter",
       &ConfigDataHelper::GetAllSupporterId},
      {"ShowArsenalSupporterUpgradeWithID", "E_LArsenalSupporterUpgrade", "SetSupporterInfo", "SetSupporter",
       &ConfigDataHelper::GetAllSupporterId},
      {"ShowArsenalAccessoryWithID", "E_LArsenalAccessory", "SetWeaponInfo", "SetWeapon", &WeaponIds},
  };
  for (const IdCase& c : cases) {
    SCOPED_TRACE(c.command);
    // The unknown id goes first, while the stack is still empty, so any layer found afterwards was
    // opened by it.
    d.Command(c.command, {"-4242"});
    EXPECT_TRUE(d.StackNames().empty());
    List<int32_t> ids = c.ids();
    ASSERT_TRUE(ids && !ids->empty());
    d.Command(c.command, {std::to_string(ids->front())});
    ASSERT_EQ(d.Top(), c.layer);
    std::vector<std::string> values;
    for (const C_FakeScreen::Call& call : Screen(c.layer)->Calls())
      if (call.message == c.infoValue || call.message == c.itemValue)
        values.push_back(call.message + "=" + (call.args.empty() || call.args[0] == "none" ? "none" : "record"));
    // Order and number matter too: the shield screen must get SetArmorInfo with none, then
    // SetArmor with a record, each once.
    EXPECT_EQ(values,
              (std::vector<std::string>{std::string(c.infoValue) + "=none", std::string(c.itemValue) + "=record"}));
    d.Command("HideAllLayer");
    d.Stack().SetLastLayer(Str(""));
  }
}

struct ItemCase {
  const char* command;
  std::vector<std::string> args;
  const char* layer;
  const char* hide;
  // Whether the announcement of its own opening reaches the screen as LayerCreate; in the table
  // this holds just for the three New screens.
  bool hearsOwnCreation;
  bool hearsLayers;
  // When true, back only calls OnBack and the screen stays until its hide command; when false,
  // back closes it directly.
  bool backRunsOnBack;
  const char* resent;  // a value the reopen case sends again
};

TEST_F(ArsenalRoutes, AnOpenItemScreenComesToTheFrontWiredOnceAndItsBackEntryRunsItsClose) {
  // Ids come from the packaged data, so the cases hold for whatever items it lists, as long as no
  // list is empty.
  const std::string turret = std::to_string(ConfigDataHelper::GetAllTurretId()->front());
  const std::string supporter = std::to_string(ConfigDataHelper::GetAllSupporterId()->front());
  const std::string armor = std::to_string(ConfigDataHelper::GetArmors()->front());
  const std::string weapon = std::to_string(WeaponIds()->front());
  const ItemCase cases[] = {
      {"ShowArsenalWeapon", {"none"}, "E_LArsenalWeapon", "HideArsenalWeapon", false, true, true, "SetWeapon"},
      {"ShowArsenalShieldWithID", {armor}, "E_LArsenalShield", "HideArsenalShield", false, true, false, "SetArmor"},
      {"ShowArsenalTurretWithID", {turret}, "E_LArsenalTurret", "HideArsenalTurret", false, true, true, "SetTurret"},
      {"ShowArsenalTurretUpgradeWithID",
       {turret},
       "E_LArsenalTurretUpgrade",
       "HideArsenalTurretUpgrade",
       false,
       true,
       true,
       "SetTurret"},
      {"ShowArsenalSupporterWithID",
       {supporter},
       "E_LArsenalSupporter",
       "HideArsenalSupporter",
       false,
       true,
       true,
       "SetSupporter"},
      {"ShowArsenalSupporterUpgradeWithID",
       {supporter},
       "E_LArsenalSupporterUpgrade",
       "HideArsenalSupporterUpgrade",
       false,
       true,
       true,
       "SetSupporter"},
      {"ShowArsenalWeaponNew",
       {"none", "none"},
       "E_LArsenalWeapon_New",
       "HideArsenalWeaponNew",
       true,
       true,
       false,
       nullptr},
      {"ShowArsenalTurretNew",
       {"none", "none"},
       "E_LArsenalTurret_New",
       "HideArsenalTurretNew",
       true,
       true,
       false,
       nullptr},
      {"ShowArsenalSupporterNew",
       {"none", "none"},
       "E_LArsenalSupporter_New",
       "HideArsenalSupporterNew",
       true,
       true,
       false,
       nullptr},
      {"ShowArsenalAccessoryWithID",
       {weapon},
       "E_LArsenalAccessory",
       "HideArsenalAccessory",
       false,
       true,
       true,
       "SetWeapon"},
  };
  for (const ItemCase& c : cases) {
    SCOPED_TRACE(c.layer);
    d.Command(c.command, c.args);
    ASSERT_EQ(d.Top(), c.layer);
    Ref<E_VMF_UI_Layer> layer = d.LayerNamed(c.layer);
    Ref<C_FakeScreen> screen = layer->GetComponent<C_FakeScreen>();
    EXPECT_EQ(screen->Called("LayerCreate"), c.hearsOwnCreation);
    const size_t links = d.Router().LinksOf(layer);

    // This entry covers the screen's own, so the back further down reaches the screen only if the
    // reopen puts its entry on top again.
    d.Router().TopbarHideLayerName(Str("E_Other"), Action());
    Recording recreated(Message(SetOf(d.Router().SocketO), "LayerReCreate"));
    // The first opening already sent this value, so the reopen is measured as one more: a turret
    // screen goes from one SetTurret to two.
    const size_t resentBefore = c.resent ? Count(screen, c.resent) : 0;
    d.Command(c.command, c.args);
    EXPECT_EQ(d.StackNames().size(), 1u);
    EXPECT_EQ(d.Router().LinksOf(layer), links);
    EXPECT_EQ(recreated.Calls().size(), 1u);
    if (c.resent) {
      EXPECT_EQ(Count(screen, c.resent), resentBefore + 1);
    }

    // A later layer's announcement reaches it (whether or not it heard its own), unless it hears
    // of no layers.
    const size_t creates = Count(screen, "LayerCreate");
    d.Router().SocketO->LayerCreate->Publish(layer);
    EXPECT_EQ(Count(screen, "LayerCreate"), creates + (c.hearsLayers ? 1 : 0));

    // Its back entry is on top again.
    Back();
    // For the other screens the back alone must have emptied the stack, which the check after this
    // block confirms.
    if (c.backRunsOnBack) {
      EXPECT_TRUE(screen->Called("OnBack"));
      EXPECT_EQ(d.Top(), c.layer);
      d.Command(c.hide);
    }
    EXPECT_TRUE(d.StackNames().empty());
    EXPECT_EQ(d.Router().LinksOf(layer), 0u);
    d.Stack().SetLastLayer(Str(""));
  }
}

TEST_F(ArsenalRoutes, AnItemScreenReachesTheTopBarAndPutsItsOwnBackEntriesWhileOpen) {
  d.Command("ShowArsenalTurretWithID", {std::to_string(ConfigDataHelper::GetAllTurretId()->front())});
  Ref<E_FakeTurret> layer = d.LayerNamed("E_LArsenalTurret").As<E_FakeTurret>();
  ASSERT_TRUE(layer);
  Ref<C_FakeTurret> screen = layer->screen;
  Spy alpha(Message(SetOf(d.Router().E_Topbar()->C_Topbar->SocketO), "ShowTopBarAlpha"));
  // The screen's ShowTopBar arrives at the top bar under another name, ShowTopBarAlpha.
  screen->SocketO->ShowTopBar->Publish(1);
  EXPECT_EQ(alpha.Count(), 1);
  // An inner view of the screen puts its own entry: the next back runs it, not the screen's.
  auto inner = std::make_shared<int>(0);
  screen->SocketO->TopbarHideLayerName->Publish(
      Str("Inner"), VelmorFW::EventDriven::Bind<&Inner::Run>(std::make_shared<Inner>(Inner{inner})));
  Back();
  EXPECT_EQ(*inner, 1);
  // Back ran the topmost entry only, so the screen's own entry was left untouched.
  EXPECT_FALSE(screen->Called("OnBack"));
  screen->SocketO->HideThis->Publish();
  EXPECT_TRUE(d.StackNames().empty());
  screen->SocketO->ShowTopBar->Publish(1);
  EXPECT_EQ(alpha.Count(), 1);
}

// The top bar the hub shows runs along the display's top edge, at the layout's reference and on a
// taller display alike (where the middle of the screen is further from the top).
TEST(TopBar, RunsAlongTheTopEdgeOnEveryDisplay) {
  for (Vector2 display : {Vector2{1920, 1080}, Vector2{1440, 1080}}) {
    // Each display gets its own driver, and the size is set before the boot so the menu is laid
    // out for it from the start.
    MenuDriver d{Packaged()};
    UiDisplay::SetSize(display);
    FakeScreens::Register();
    d.Boot();
    d.Command("ShowArsenal", {"1"});
    d.Settle();
    Ref<E_Topbar> bar = d.Router().E_Topbar();
    ASSERT_TRUE(bar && bar->GetGameObject()->ActiveInHierarchy()) << display.x;
    const auto* root = RectTransform::Of(bar->GetGameObject()->GetTransform().Get());
    const auto* strip = RectTransform::Of(bar->C_Topbar->BackgroundImg->GetTransform().Get());
    // Corner 1 is an upper corner and corner 0 a lower one, with y growing upwards.
    const float top = root->WorldCorners()[1].y, stripTop = strip->WorldCorners()[1].y;
    const float stripBottom = strip->WorldCorners()[0].y;
    EXPECT_NEAR(stripTop, top, 0.5f) << display.x << "x" << display.y;
    // Without this check, a strip collapsed to no height at the top edge would pass.
    EXPECT_LT(stripBottom, top) << display.x << "x" << display.y;
  }
}

}  // namespace
}  // namespace ui_test
