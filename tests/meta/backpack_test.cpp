// The backpack's slots and detail panel on the packaged configuration: the buttons the panel
// offers for each kind of record, and what a slot's toggle shows, clears and asks for.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/BuildPaths.h"
#include "config/gen/arsenal.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/server/ExtendedPlayerData.h"
#include "engine/io/Network.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "meta/accessories/Backpack.h"
#include "meta/accessories/BackpackItem.h"
#include "meta/screens/ArsenalScreens.h"
#include "tests/ui/MenuFixture.h"
#include "ui/headless/MenuDriver.h"
#include "ui/texts/PopupContent.h"

namespace meta_test {
namespace {

namespace CM = Korvane::ConfigData::Models;
namespace E = Korvane::ConfigData::Enums;

// Listener target for the toggle test. It is bound by address to the slot's auto-equip signal, so
// `count` is the number of times the slot asked for a ticket.
struct Taps {
  int count = 0;
  void Tap() { ++count; }
};

// Boots the menus on the packaged configuration, then lets each test build its own panel and slots
// by hand. The configuration lists are shared by the whole process, so whatever a test adds to
// them has to come out again in `TearDown`.
class BackpackSlotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    d.Boot();
    d.Settle();
  }
  // The menus' offline boot marks the network unreachable; later tests expect it as it was.
  ~BackpackSlotTest() override { Network::SetInternetReachability(reachability); }
  // Takes the added booster out by reference, so the entry it was copied from stays. When the test
  // added nothing, `added` is null and the list is left alone. This runs before the fixture's
  // members, the driver among them, are destroyed.
  void TearDown() override {
    if (auto all = ConfigDataHelper::GetAllBooster(); all && added)
      all->erase(std::remove(all->begin(), all->end(), added), all->end());
  }

  // The packaged configuration sells no hunting booster yet: a copy of the first booster as one,
  // taken out again after the test.
  void AddHuntingBooster() {
    auto all = ConfigDataHelper::GetAllBooster();
    // A failed assertion here leaves only this helper, not the calling test. `added` then stays
    // null and `TearDown` has nothing to remove.
    ASSERT_TRUE(all && !all->empty());
    added = New<CM::Booster>(all->front());
    // Changing the type on the copy is what lets a hunting booster record find a configuration
    // entry. The first booster itself keeps its own type.
    added->BoosterType = E::BoosterType::HBandage;
    all->push_back(added);
  }

  // Makes a bare object with no button component. The tests look only at whether it is active and
  // call the screen's click methods directly.
  static Ref<GameObject> Button(const Ref<GameObject>& parent, const char* name) {
    return RectTransform::Create(name, parent->GetTransform());
  }
  static Ref<Image> Mark(const Ref<GameObject>& parent, const char* name) {
    return RectTransform::Create(name, parent->GetTransform())->AddComponent<Image>();
  }
  // Reads the object's own flag and ignores its parents, so a button's state can be checked
  // whether or not the panel around it is showing.
  static bool Shown(const Ref<GameObject>& g) { return g->ActiveSelf(); }
  // For a mark, what counts is whether its object is active, not whether the image component is
  // enabled.
  static bool Shown(const Ref<Image>& i) { return i->GetGameObject()->ActiveSelf(); }

  // The panel and its four buttons, hidden as the screen opens with it.
  Ref<DetailBackpackItem> Panel() {
    Ref<GameObject> root = RectTransform::Create("DetailBackpackItem");
    Ref<DetailBackpackItem> p = root->AddComponent<DetailBackpackItem>();
    p->equipBtn = Button(root, "equipBtn");
    p->unequipBtn = Button(root, "unequipBtn");
    p->buyBtn = Button(root, "buyBtn");
    p->viewUpgradeBtn = Button(root, "viewUpgradeBtn");
    p->ntfImg = Mark(root, "ntfImg");
    p->newImg = Mark(root, "newImg");
    p->nameTxt = RectTransform::Create("nameTxt", root->GetTransform())->AddComponent<Text>();
    p->quanlityTxt = RectTransform::Create("quanlityTxt", root->GetTransform())->AddComponent<Text>();
    root->SetActive(false);
    return p;
  }
  // A grid slot: the toggle is set before the slot first wakes, as the template places it.
  Ref<BackpackItem> Slot(const Ref<DetailBackpackItem>& panel) {
    Ref<GameObject> root = RectTransform::Create("BackpackItem");
    // Hidden before the component is added, so the slot cannot wake while its toggle and marks are
    // still unset.
    root->SetActive(false);
    Ref<BackpackItem> s = root->AddComponent<BackpackItem>();
    s->myTgl = root->AddComponent<Toggle>();
    s->ntfImg = Mark(root, "ntfImg");
    s->newImg = Mark(root, "newImg");
    s->iconImg = Mark(root, "iconImg");
    s->ticketImg = RectTransform::Create("ticketImg", root->GetTransform())->GetTransform();
    s->quanlityTxt = RectTransform::Create("quanlityTxt", root->GetTransform())->AddComponent<Text>();
    // May be null: the unknown-booster test passes no panel and never turns the toggle on.
    s->detailItem = panel;
    // The slot wakes here, with every field above already assigned.
    root->SetActive(true);
    return s;
  }
  // Returns the first entry that is not null, or null if there is none, so callers assert the
  // result. The list itself is not checked, so the configuration must be loaded first.
  static Ref<CM::Ticket> AnyTicket() {
    for (const Ref<CM::Ticket>& t : *ConfigDataHelper::GetAllTicket())
      if (t) return t;
    return nullptr;
  }
  // Works like `AnyTicket`. The panel test uses the weapon's id both for the record and for the
  // equipped weapon it is compared with.
  static Ref<CM::Weapon> AnyWeapon() {
    for (const Ref<CM::Weapon>& w : *ConfigDataHelper::GetAllWeapon())
      if (w) return w;
    return nullptr;
  }

  // Must stay declared before the driver. Members are initialized in declaration order, so this
  // reads the reachability before the driver exists, and the destructor can put that value back.
  NetworkReachability reachability = Network::InternetReachability();
  MenuDriver d{MenuDriver::Options{SHOREHOLD_PACKAGED_DATA_DIR, "", ""}};
  // Null unless the test called `AddHuntingBooster`. The reference is kept so that `TearDown` can
  // find exactly this entry.
  Ref<CM::Booster> added;
};

// Shows eight records one after another on the same panel. Each case therefore also checks that
// buttons left on by the case before it are turned off again.
TEST_F(BackpackSlotTest, ThePanelOffersTheButtonsOfEachKindOfRecord) {
  const Ref<CM::Weapon> weapon = AnyWeapon();
  const Ref<CM::Ticket> ticket = AnyTicket();
  ASSERT_TRUE(weapon && ticket) << "the packaged configuration has weapons and tickets";
  // The cases name supporter 1 and the health kit outright, so a configuration without them fails
  // here rather than as a puzzling button mismatch.
  ASSERT_TRUE(ConfigDataHelper::GetSupporterById(1));
  ASSERT_TRUE(ConfigDataHelper::GetBoosterByType(E::BoosterType::HealthKit));
  AddHuntingBooster();
  const Ref<DetailBackpackItem> panel = Panel();
  auto weaponRecord = New<CM::WeaponInfo>();
  weaponRecord->WeaponID = weapon->Id;
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas capture nothing and get the weapon record and the
    // ids as arguments. It lets one table reach the different `SetData` overloads.
    void (*show)(DetailBackpackItem&, const Ref<CM::WeaponInfo>&, int32_t ticketId, int32_t weaponId);
    bool equip, unequip, buy, viewUpgrade;
  };
  // The two weapon cases differ only in the equipped weapon's id. With `id + 1` it cannot match
  // the record, so equip is offered; with `id` it matches, so unequip is offered instead.
  const Case cases[] = {
      {"a supporter",
       [](DetailBackpackItem& p, const Ref<CM::WeaponInfo>&, int32_t, int32_t) {
         p.SetData(New<CM::SupporterInfo>(1, 3, 0.0f, DateTime()), false);
       },
       false, false, false, true},
      {"a weapon that is not the equipped one",
       [](DetailBackpackItem& p, const Ref<CM::WeaponInfo>& w, int32_t, int32_t id) { p.SetData(w, false, id + 1); },
       true, false, false, false},
      {"the equipped weapon",
       [](DetailBackpackItem& p, const Ref<CM::WeaponInfo>& w, int32_t, int32_t id) { p.SetData(w, false, id); }, false,
       true, false, false},
      {"a sniper-mode booster",
       [](DetailBackpackItem& p, const Ref<CM::WeaponInfo>&, int32_t, int32_t) {
         p.SetData(New<CM::BoosterInfo>(E::BoosterType::HealthKit, 4, E::BoosterState::None), false);
       },
       false, false, true, false},
      {"a hunting booster not packed",
       [](DetailBackpackItem& p, const Ref<CM::WeaponInfo>&, int32_t, int32_t) {
         // Needs the copy made by `AddHuntingBooster`. Unlike the health kit above, which is also
         // in state `None`, a hunting booster can be packed, so equip appears beside buy.
         p.SetData(New<CM::BoosterInfo>(E::BoosterType::HBandage, 2, E::BoosterState::None), false);
       },
       true, false, true, false},
      {"a packed hunting booster",
       [](DetailBackpackItem& p, const Ref<CM::WeaponInfo>&, int32_t, int32_t) {
         // Same type and amount as the case before. Only the state differs, and it swaps equip for
         // unequip while buy stays.
         p.SetData(New<CM::BoosterInfo>(E::BoosterType::HBandage, 2, E::BoosterState::Equipped), false);
       },
       false, true, true, false},
      {"a ticket not packed",
       [](DetailBackpackItem& p, const Ref<CM::WeaponInfo>&, int32_t id, int32_t) {
         // A ticket gets equip or unequip from its state, as a hunting booster does, but no buy
         // button.
         p.SetData(New<CM::TicketInfo>(id, 3, E::TicketState::None), false);
       },
       true, false, false, false},
      {"a packed ticket",
       [](DetailBackpackItem& p, const Ref<CM::WeaponInfo>&, int32_t id, int32_t) {
         p.SetData(New<CM::TicketInfo>(id, 3, E::TicketState::Equipped), false);
       },
       false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.show(*panel, weaponRecord, ticket->Id, weapon->Id);
    EXPECT_EQ(Shown(panel->equipBtn), c.equip);
    EXPECT_EQ(Shown(panel->unequipBtn), c.unequip);
    EXPECT_EQ(Shown(panel->buyBtn), c.buy);
    EXPECT_EQ(Shown(panel->viewUpgradeBtn), c.viewUpgrade);
  }
  // The panel always draws with its notice flag on; a weapon's mark there never means "worn".
  panel->SetData(weaponRecord, false, weapon->Id);
  // The id passed is the weapon's own, so this is the equipped weapon, and still the mark stays
  // off.
  EXPECT_FALSE(Shown(panel->ntfImg));
  panel->SetData(New<CM::TicketInfo>(ticket->Id, 7, E::TicketState::Equipped), false);
  // The same mark does come on for a packed ticket, which shows that the weapon check above is not
  // passing on a mark that never lights.
  EXPECT_TRUE(Shown(panel->ntfImg));
  EXPECT_EQ(panel->quanlityTxt->GetText(), Str("x7"));
}

// Takes one slot through being filled, selected, refilled, emptied and hidden. The steps depend on
// each other: each starts from the toggle, panel and record state the previous one left.
TEST_F(BackpackSlotTest, ASlotsToggleShowsItsRecordInThePanelAndAnEmptyTicketSlotAsksForOne) {
  const Ref<CM::Ticket> ticket = AnyTicket();
  ASSERT_TRUE(ticket);
  const Ref<DetailBackpackItem> panel = Panel();
  const Ref<BackpackItem> slot = Slot(panel);
  // The last argument marks the record as new. That lights the slot's new mark and is the flag
  // that selecting the slot clears.
  auto record = New<CM::TicketInfo>(ticket->Id, 2, E::TicketState::None, true);
  slot->SetData(record, true);
  EXPECT_TRUE(Shown(slot->newImg));
  EXPECT_FALSE(Shown(slot->ntfImg)) << "an unpacked ticket's notice is off";
  // `GetTicket` gives the configuration entry found for the record, while `GetTicketInfo` gives
  // the player's own record.
  EXPECT_EQ(slot->GetTicket(), ticket);

  // Stands for the player's tap: the slot hands its record to the panel, which opens.
  slot->myTgl->SetIsOn(true);
  EXPECT_TRUE(panel->GetActive());
  EXPECT_EQ(panel->GetTicketInfo(), record) << "the panel shows the same record, not a copy";
  // The slot, the panel and this test hold the same record, so the cleared flag can be read here
  // directly.
  EXPECT_FALSE(record->IsNew) << "looking at a new ticket clears the cached flag";
  EXPECT_FALSE(Shown(slot->newImg));
  EXPECT_TRUE(Shown(panel->equipBtn));

  // New data for the selected slot closes the panel: the selection is dropped with the old record.
  record->State = E::TicketState::Equipped;
  // Even the same record object counts as new data. The slot turns its toggle off, and that closes
  // the panel.
  slot->SetData(record, true);
  EXPECT_FALSE(slot->GetToggleActive());
  EXPECT_FALSE(panel->GetActive());
  EXPECT_FALSE(panel->GetTicketInfo()) << "a hidden panel forgets what it showed";
  EXPECT_TRUE(Shown(slot->ntfImg));

  Taps taps;
  slot->SocketO_AutoEquipTicket->AddListener(VelmorFW::EventDriven::Bind<&Taps::Tap>(&taps));
  // Turns the slot into an empty ticket slot: its record and quantity text go, and a tap now asks
  // for a ticket instead of opening the panel.
  slot->SetMoreTicket(true);
  EXPECT_FALSE(slot->GetTicketInfo());
  EXPECT_EQ(slot->quanlityTxt->GetText(), Str(""));
  // The refill above left the toggle off, so this is a real change and raises the request exactly
  // once.
  slot->myTgl->SetIsOn(true);
  EXPECT_EQ(taps.count, 1);
  EXPECT_FALSE(panel->GetActive()) << "an empty slot has nothing to show";

  // Hiding a slot also makes it forget its contents, so a hidden slot cannot answer with an old
  // record.
  slot->SetActive(false);
  EXPECT_FALSE(slot->GetTicket());
  EXPECT_FALSE(slot->GetBoosterInfo());
}

TEST_F(BackpackSlotTest, AnUnknownBoosterStillReadsAsABoosterWithEmptyTexts) {
  const Ref<BackpackItem> slot = Slot(nullptr);
  // No configured booster has type 99, so the lookup finds nothing. Whether the slot reads as a
  // booster depends on the record, not on that entry.
  slot->SetData(New<CM::BoosterInfo>(static_cast<E::BoosterType>(99), 5, E::BoosterState::None), false);
  EXPECT_TRUE(slot->IsBooster());
  EXPECT_FALSE(slot->GetBooster());
  EXPECT_EQ(slot->quanlityTxt->GetText(), Str(""));
  // Added before the slot is filled again, so that this time the lookup finds an entry. The amount
  // is 5 both times, but only the known booster shows it, as "x5".
  AddHuntingBooster();
  slot->SetData(New<CM::BoosterInfo>(E::BoosterType::HBandage, 5, E::BoosterState::None), false);
  EXPECT_TRUE(slot->IsHuntingBooster());
  EXPECT_FALSE(Shown(slot->ntfImg)) << "an unpacked hunting booster has no notice";
  EXPECT_EQ(slot->quanlityTxt->GetText(), Str("x5"));
  // Refilled with a supporter, the slot keeps the old booster record but no longer equips as one.
  slot->SetData(New<CM::SupporterInfo>(1, 3, 0.0f, DateTime()), false);
  EXPECT_TRUE(slot->IsSupporter());
  EXPECT_FALSE(slot->IsHuntingBooster());
}

// The first number is the end of the page, twelve entries a page, capped at the count. Page 2 of
// 30 entries would end at 36, so the label reads "30/30"; page 1 of 24 ends exactly at "24/24".
TEST(BackpackPager, TheLabelCountsTheEntriesUpToTheEndOfThePage) {
  struct Case {
    int32_t page, count;
    const char* label;
  } cases[] = {{0, 12, "12/12"}, {0, 30, "12/30"}, {1, 30, "24/30"}, {2, 30, "30/30"}, {1, 24, "24/24"}};
  for (const Case& c : cases) EXPECT_EQ(backpack::PageLabel(c.page, c.count), Str(c.label)) << c.page << " " << c.count;
}

// Records what the screen announces: the text of each notice popup, and how often it shows
// loading. The tests take a loading notice as the sign that a request was sent.
struct Notices {
  std::vector<Str> texts;
  int loading = 0;
  void Ok(Str text) { texts.push_back(text); }
  void Loading() { ++loading; }
};

// Adds the real backpack screen to the slot fixture. Its tests open the screen by command or from
// the menu and then read the controller's slots, toggles and pager directly.
class BackpackScreenTest : public BackpackSlotTest {
 protected:
  void SetUp() override {
    BackpackScreens::Register();
    // The backpack opens the arsenal hubs, whose routes, once added, stay for the run.
    ArsenalScreens::Register();
    // Comes last because it boots the driver, and the routes registered above have to be in place
    // by then.
    BackpackSlotTest::SetUp();
  }
  // Returns null if the layer did not open, so callers assert it. Settling first gives the command
  // time to put the layer up.
  Ref<C_LBackpack> Open() {
    d.Command("ShowBackpack");
    d.Settle();
    Ref<E_LBackpack> layer = d.Layer<E_LBackpack>();
    return layer ? layer->C_LBackpack : nullptr;
  }
  // Counts the active slots of the grid only, not those of the ticket or booster rows. The name
  // hides both `Shown` overloads of the base fixture, so the screen tests call `ActiveSelf` on
  // objects themselves.
  static int Shown(const Ref<C_LBackpack>& c) {
    int n = 0;
    for (const Ref<BackpackItem>& slot : c->BackpackItems) n += slot->GetGameObject()->ActiveSelf();
    return n;
  }
  // `n` owned main-mode tickets held as the screen's ticket answer, the first `packed` equipped.
  static void HoldTickets(const Ref<C_LBackpack>& c, int n, int packed) {
    // All the tickets share the first id, so only their state and position tell them apart.
    // `HoldTickets(c, 7, 5)` makes eight records: five packed, two free and one used up. The
    // screen sees them only after the caller runs `InitTicket`.
    const List<int32_t> ids = ConfigDataHelper::GetTicketShorehold();
    ASSERT_TRUE(ids && !ids->empty()) << "the packaged configuration has main-mode tickets";
    // A fresh answer each time, so tickets from an earlier call do not add up.
    c->TicketResponseData = New<backpack::RS::GetTicketResponseData>();
    c->TicketResponseData->TicketInfos = NewList<Ref<CM::TicketInfo>>();
    for (int i = 0; i < n; ++i)
      c->TicketResponseData->TicketInfos->push_back(
          New<CM::TicketInfo>(ids->front(), 2, i < packed ? E::TicketState::Equipped : E::TicketState::None));
    // A used-up ticket is dropped from the held list and from every view.
    c->TicketResponseData->TicketInfos->push_back(New<CM::TicketInfo>(ids->front(), 0, E::TicketState::None));
  }
};

TEST_F(BackpackScreenTest, ShowBackpackOpensTheScreenOnTheSupportersItsPlayerHasUnlocked) {
  const Ref<C_LBackpack> c = Open();
  ASSERT_TRUE(c) << "ShowBackpack opens the backpack, not a stand-in";
  EXPECT_EQ(d.Top(), "E_LBackpack");
  int unlocked = 0;
  // The expected count comes from the configuration and the account's level, so the test holds
  // when unlock levels change. Ids without a supporter are skipped.
  for (int32_t id = 1; id <= 5; ++id)
    if (auto s = ConfigDataHelper::GetSupporterById(id); s && s->LevelUnlock <= Config::PlayerData->AccountLevel)
      ++unlocked;
  EXPECT_EQ(Shown(c), unlocked);
  for (const Ref<BackpackItem>& slot : c->BackpackItems)
    if (slot->GetGameObject()->ActiveSelf()) {
      EXPECT_TRUE(slot->IsSupporter());
    }
  EXPECT_FALSE(c->bottomObj->ActiveSelf()) << "the supporters never page";
  d.Command("HideBackpack");
  d.Settle();
  EXPECT_FALSE(d.Layer<E_LBackpack>());
}

// From the menu's button the backpack stands under the top bar, whose back button leaves it. In
// the campaign the supporters stand once: in the grid on the boosters tab, in the row under the
// tickets on the tickets tab, where each empty ticket slot says it is empty.
TEST_F(BackpackScreenTest, FromTheMenusButtonItCanBeLeftAndListsTheSupportersOnce) {
  d.Command("ShowMainMenu");
  d.Settle();
  // The tutorial may open over the menu and would keep the backpack button from being reached, so
  // it is closed only if it is on top.
  if (d.Top() == "E_LTutorial") d.Command("HideTutorial");
  d.Settle();
  ui_test::CloseTheDailyGift(d);
  d.Advance(1.5f);                        // the menu takes no press in its first second
  Config::PlayerData->AccountLevel = 10;  // past every supporter's unlock level
  ASSERT_TRUE(d.Press("layer:E_LMainMenu/Content/UI_Control/BackpackBtn"));
  d.Settle();
  ASSERT_EQ(d.Top(), "E_LBackpack");
  ASSERT_TRUE(d.Visible("bar:CloseBtn")) << "the top bar is drawn over the backpack";
  const Ref<C_LBackpack> c = d.Layer<E_LBackpack>()->C_LBackpack;
  ASSERT_TRUE(c);
  auto supporters = [](const std::vector<Ref<BackpackItem>>& slots) {
    int n = 0;
    // Checks the whole chain of parents, unlike `Shown`, because a slot can be active itself while
    // the row or tab around it is hidden.
    for (const Ref<BackpackItem>& slot : slots) n += slot->GetGameObject()->ActiveInHierarchy() && slot->IsSupporter();
    return n;
  };
  EXPECT_GT(supporters(c->BackpackItems), 0);
  EXPECT_EQ(supporters(c->BoosterItems), 0) << "the row does not list the grid's supporters again";

  ASSERT_TRUE(d.Press("layer:E_LBackpack/ContentTabs/ticketTgl"));
  d.Settle();
  // Changing tabs moves the supporters from the grid to the row, so the two counts trade places
  // and neither tab lists them twice.
  EXPECT_EQ(supporters(c->BackpackItems), 0);
  EXPECT_GT(supporters(c->BoosterItems), 0) << "beside the tickets, the row shows what the campaign packs";
  for (const Ref<BackpackItem>& slot : c->TicketItems) {
    // Stops at a slot that holds a ticket, since the "Empty" label is only expected without one.
    ASSERT_FALSE(slot->GetTicketInfo()) << "the account holds no ticket";
    EXPECT_EQ(slot->nameTxt->GetText(), Str("Empty"));
  }

  ASSERT_TRUE(d.Press("bar:CloseBtn"));
  d.Settle();
  EXPECT_FALSE(d.Layer<E_LBackpack>());
  EXPECT_EQ(d.Top(), "E_LMainMenu");
}

// The steps run in order on one screen, and each press starts from the page the step before it
// reached. Reordering the table would change the expected pages.
TEST_F(BackpackScreenTest, TheTicketGridFillsTwelveAPageAndThePagerStopsAtBothEnds) {
  const Ref<C_LBackpack> c = Open();
  ASSERT_TRUE(c);
  c->ticketTgl->SetIsOn(true);
  struct Step {
    const char* what;
    int tickets;
    // Null means the step loads a new set of tickets and starts again at page 0. Otherwise it is
    // the pager method to call on the tickets already held.
    void (C_LBackpack::*press)();
    int32_t page;
    int shown;
    bool pager;
    const char* label;
  } steps[] = {
      {"eleven tickets: one page, no pager", 11, nullptr, 0, 11, false, ""},
      {"twelve tickets: the pager shows", 12, nullptr, 0, 12, true, "12/12"},
      {"thirty tickets", 30, nullptr, 0, 12, true, "12/30"},
      {"next", 30, &C_LBackpack::NextClicked, 1, 12, true, "24/30"},
      {"next to the last page", 30, &C_LBackpack::NextClicked, 2, 6, true, "30/30"},
      {"next on the last page stays", 30, &C_LBackpack::NextClicked, 2, 6, true, "30/30"},
      {"previous", 30, &C_LBackpack::PreClicked, 1, 12, true, "24/30"},
      {"previous to the first page", 30, &C_LBackpack::PreClicked, 0, 12, true, "12/30"},
      {"previous on the first page stays", 30, &C_LBackpack::PreClicked, 0, 12, true, "12/30"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    if (!s.press) {
      c->currentPage = 0;
      HoldTickets(c, s.tickets, 0);
      c->InitTicket();
    } else {
      (c.Get()->*s.press)();
      // Fills the grid again after the press, which also checks that a refill keeps the current
      // page.
      c->InitTicket();
    }
    EXPECT_EQ(c->currentPage, s.page);
    // The last page shows only what is left: 30 tickets less two full pages of 12 gives 6.
    EXPECT_EQ(Shown(c), s.shown);
    // The pager depends on a full page, not on a second one: it is hidden at 11 tickets and shown
    // at 12, though 12 still fit on one page.
    EXPECT_EQ(c->bottomObj->ActiveSelf(), s.pager);
    if (s.pager) {
      EXPECT_EQ(c->pageTxt->GetText(), Str(s.label));
    }
    // The list keeps the tickets of all pages but not the used-up one, so 31 held records count as
    // 30.
    EXPECT_EQ(static_cast<int>(c->ShoreholdTicketInfos->size()), s.tickets);
  }
}

TEST_F(BackpackScreenTest, ASixthTicketIsRefusedAndAnEmptyRowSlotPacksTheFirstFreeTicket) {
  const Ref<C_LBackpack> c = Open();
  ASSERT_TRUE(c);
  c->ticketTgl->SetIsOn(true);
  Notices notices;
  c->SocketO->ShowPopupOk->AddListener(VelmorFW::EventDriven::Bind<&Notices::Ok>(&notices));
  c->SocketO->ShowLoading->AddListener(VelmorFW::EventDriven::Bind<&Notices::Loading>(&notices));

  HoldTickets(c, 7, 5);
  c->InitTicket();
  for (const Ref<BackpackItem>& slot : c->TicketItems) EXPECT_TRUE(slot->GetTicketInfo()) << "five packed";
  // With five of seven packed, index 6 is the second free ticket. Selecting it opens the panel
  // with equip on offer, even though the row is already full.
  c->BackpackItems[6]->myTgl->SetIsOn(true);
  ASSERT_TRUE(c->DetailBackpackItem->GetActive());
  EXPECT_TRUE(c->DetailBackpackItem->equipBtn->ActiveSelf());
  // The limit is checked on the click: the player gets the notice and no request goes out.
  c->EquipClicked();
  ASSERT_EQ(notices.texts.size(), 1u);
  EXPECT_EQ(notices.texts[0], PopupContent::TicketFull());
  EXPECT_EQ(notices.loading, 0) << "nothing is sent";

  // Three packed tickets take row slots 0 to 2, so index 3 is the first empty one.
  HoldTickets(c, 7, 3);
  c->InitTicket();
  EXPECT_FALSE(c->TicketItems[3]->GetTicketInfo()) << "the fourth row slot is empty";
  c->TicketItems[3]->myTgl->SetIsOn(true);
  EXPECT_EQ(notices.loading, 1) << "the empty slot sent the first unpacked ticket";
  EXPECT_EQ(notices.texts.size(), 1u);
  // The toggle has to go off first, since setting it on again would otherwise be no change and no
  // second tap.
  c->TicketItems[3]->myTgl->SetIsOn(false);
  c->TicketItems[3]->myTgl->SetIsOn(true);
  EXPECT_EQ(notices.loading, 1) << "a second tap while the first call waits would undo it on the server";
  d.Settle();
  // Delivers the server's answer by hand. The second loading notice then comes without another
  // tap.
  c->HandleEquipTicket(ConfigDataHelper::GetTicketShorehold()->front());
  EXPECT_EQ(notices.loading, 2) << "the answer frees the next call";
}

// Fills the same row twice, first in sniper mode and then with hunting boosters, so the second
// fill must also clear what the first left behind.
TEST_F(BackpackScreenTest, TheRowCarriesTheSwapInSniperModeAndPackedHuntingBoostersFromTheFourthSlot) {
  const Ref<C_LBackpack> c = Open();
  ASSERT_TRUE(c);
  auto booster = [](E::BoosterType type, int32_t amount, E::BoosterState state) {
    return New<CM::BoosterInfo>(type, amount, state);
  };
  auto sniper = NewList<Ref<CM::BoosterInfo>>({booster(E::BoosterType::HealthKit, 1, E::BoosterState::None),
                                               booster(E::BoosterType::Finder, 2, E::BoosterState::None),
                                               booster(E::BoosterType::Bandage, 3, E::BoosterState::None)});
  // In sniper mode the list fills the first three slots in order. The swap is not in the list; the
  // screen supplies it for the fourth.
  c->ShowBooster(sniper, true);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(c->BoosterItems[i]->GetBoosterInfo(), (*sniper)[i]) << i;
  ASSERT_TRUE(c->BoosterItems[3]->GetBoosterInfo());
  EXPECT_EQ(c->BoosterItems[3]->GetBoosterInfo()->BoosterType, E::BoosterType::Swap);
  EXPECT_TRUE(c->BoosterItems[3]->GetGameObject()->ActiveSelf());

  // Packed hunting boosters take the fourth, second, third and first slots in turn; an empty
  // slot shows its "more" mark. An unpacked or used-up booster is not packed.
  auto hunting = NewList<Ref<CM::BoosterInfo>>({booster(E::BoosterType::HBandage, 2, E::BoosterState::None),
                                                booster(E::BoosterType::HFinder, 1, E::BoosterState::Equipped),
                                                booster(E::BoosterType::PowerDrink, 0, E::BoosterState::Equipped),
                                                booster(E::BoosterType::Anesthetic, 4, E::BoosterState::Equipped)});
  // `HBandage` is not packed and `PowerDrink` has amount 0, so both are passed over. `HFinder` is
  // the first one packed and takes index 3, `Anesthetic` is the second and takes index 1, which
  // leaves indices 0 and 2 empty.
  c->ShowBooster(hunting, false);
  EXPECT_EQ(c->BoosterItems[3]->GetBoosterInfo(), (*hunting)[1]);
  EXPECT_EQ(c->BoosterItems[1]->GetBoosterInfo(), (*hunting)[3]);
  for (size_t i : {size_t{0}, size_t{2}}) EXPECT_TRUE(c->BoosterItems[i]->ntfImg->GetGameObject()->ActiveSelf()) << i;
}

// Records the tabs the screen asks the arsenal to open, in order. The signal's first argument is
// ignored.
struct ArsenalTabs {
  std::vector<ArsenalTab> opened;
  void Open(int32_t, ArsenalTab tab) { opened.push_back(tab); }
};

TEST_F(BackpackScreenTest, MoreWithoutASelectionOpensTheArsenalOnTheTabOfTheContentAndMode) {
  const Ref<C_LBackpack> c = Open();
  ASSERT_TRUE(c);
  ArsenalTabs tabs;
  c->SocketO->ShowArsenalWithTab->AddListener(VelmorFW::EventDriven::Bind<&ArsenalTabs::Open>(&tabs));
  struct Case {
    // Pointers to members, so that each case can name the two toggles to switch on: one for the
    // content and one for the mode.
    Ref<Toggle> C_LBackpack::*content;
    Ref<Toggle> C_LBackpack::*mode;
    ArsenalTab tab;
  } cases[] = {
      {&C_LBackpack::boosterTgl, &C_LBackpack::huntingTgl, ArsenalTab::HuntingBooster},
      {&C_LBackpack::boosterTgl, &C_LBackpack::shoreholdTgl, ArsenalTab::Supporter},
      {&C_LBackpack::boosterTgl, &C_LBackpack::sniperTgl, ArsenalTab::Booster},
      {&C_LBackpack::ticketTgl, &C_LBackpack::shoreholdTgl, ArsenalTab::ShoreholdTicket},
      {&C_LBackpack::ticketTgl, &C_LBackpack::sniperTgl, ArsenalTab::Ticket},
      {&C_LBackpack::weaponTgl, &C_LBackpack::huntingTgl, ArsenalTab::Sniper},
  };
  for (const Case& k : cases) {
    (c.Get()->*k.mode)->SetIsOn(true);
    (c.Get()->*k.content)->SetIsOn(true);
    // Called once both toggles are set, so the screen works from the finished pair and not from a
    // mix with the previous case.
    c->ValidateToggles();
    // Cleared after the toggles change, so that only what `MoreClicked` opens is counted.
    tabs.opened.clear();
    c->MoreClicked();
    ASSERT_EQ(tabs.opened.size(), 1u);
    EXPECT_EQ(tabs.opened[0], k.tab) << static_cast<int>(k.tab);
  }
}

}  // namespace
}  // namespace meta_test
