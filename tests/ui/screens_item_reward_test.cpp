// The item-reward cell: the amount text by kind and by the screen it lies on, the accessory's
// quality badge, a missing reward, the pictures' places by layout, ticket models with their
// labels, chest pictures, and the count-up of a doubled amount on the frame clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/gen/Records.h"
#include "engine/assets/Assets.h"
#include "engine/render/Render.h"
#include "engine/ui/Controls.h"
#include "services/download/AssetsManager.h"
#include "services/download/TicketItem.h"
#include "tests/ui/MenuFixture.h"
#include "ui/screens/hub/ItemReward.h"

namespace ui_test {
namespace {

namespace CM = services_detail::CM;
using RewardType = services_detail::CE::RewardType;

// A packaged picture, registered once for the whole run.
void PackagedSprite(const std::string& path) {
  // Registers only when the path does not resolve yet, so several tests can ask for the same
  // picture. The sprite's name equals its path, and the tests recognise it by that.
  if (!Resources::LoadSprite(path))
    Resources::RegisterSprite(path, std::make_shared<Sprite>(path, nullptr, Rect(0, 0, 64, 64)));
}

// A ticket model as a package would hold one: a picture and its label.
void TicketModel(const std::string& model) {
  const std::string path = "Ticket/" + model;
  // A second request for the same model leaves the first factory in place, so tests sharing a
  // ticket need not agree on who registers it.
  if (Templates::Contains(path)) return;
  // The name is captured by value because the factory is kept and runs after this function has
  // returned.
  Templates::Register(path, [model] {
    Ref<GameObject> root = RectTransform::Create(model);
    root->AddComponent<Image>();
    root->AddComponent<TicketItem>()->myText =
        RectTransform::Create("Rate", root->GetTransform())->AddComponent<Text>();
    return root;
  });
}

// Takes any component, a plain transform included, and reads the place from the RectTransform of
// its object, so pictures, texts and the ticket holder are compared alike.
Vector3 At(const Ref<Component>& c) { return RectTransform::Of(c->GetTransform().Get())->AnchoredPosition3D(); }
Vector2 SizeOf(const Ref<Component>& c) { return RectTransform::Of(c->GetTransform().Get())->SizeDelta(); }

Ref<CM::RewardItem> Item(RewardType type, int32_t id, int32_t quantity, int32_t quality = 0) {
  Ref<CM::RewardItem> r = New<CM::RewardItem>();
  r->RewardType = type;
  r->ItemId = id;
  // The fixed amount and both ends of the range are the same, so the result does not depend on
  // which of them the cell reads.
  r->Quantity = r->QuantityMin = r->QuantityMax = quantity;
  r->Quality = quality;
  return r;
}

class ItemRewardCell : public ::testing::Test {
 protected:
  void SetUp() override {
    d.Boot();
    // The cells' ticket models need an AssetsManager present; the fixture keeps a reference to its
    // object next to those of the screens.
    holders.push_back(GameObject::Create("Assets"));
    holders.back()->AddComponent<AssetsManager>();
  }
  // A cell on a screen object of that name.
  Ref<C_ItemReward> CellOn(const std::string& screen, int32_t layout = 0) {
    // The holder is a bare object: its name is the only thing that tells the cell which screen it
    // lies on.
    Ref<GameObject> holder = RectTransform::Create(screen);
    holders.push_back(holder);
    return E_ItemReward::Create(holder->GetTransform(), "Cell", layout);
  }
  // A cell without a ticket holder, with the small currency picture beside its amount.
  Ref<C_ItemReward> CellWithSmallIcon(int32_t layout) {
    Ref<C_ItemReward> cell = CellOn("E_LShop", layout);
    // A ticket holder changes where layout 1 puts the amount: currency 2 lies at (25, -1.8)
    // without one and at (-4.6, 25.2) with one. The placement rows expect the places without it.
    cell->ticketParent = nullptr;
    cell->SmallIcon = RectTransform::Create("Small", cell->GetTransform())->AddComponent<Image>();
    return cell;
  }
  MenuDriver d{Packaged()};
  std::vector<Ref<GameObject>> holders;
};

TEST_F(ItemRewardCell, TheAmountDependsOnTheKindAndOnTheScreenItLiesOn) {
  struct Row {
    const char* screen;
    Ref<CM::RewardItem> item;
    const char* prefix;
    const char* shown;
  };
  // The same booster reads "2" on the reward popup but "+2" in the shop. Currency takes the prefix
  // it is given and is grouped, 1500 giving "+1,500"; a weapon shows no amount, and Exp gets no
  // plus even in the shop.
  const std::vector<Row> rows = {
      {"E_LPopupReward", Item(RewardType::Booster, 3, 2), "", "2"},
      {"E_LShop", Item(RewardType::Booster, 3, 2), "", "+2"},
      {"E_LShop", Item(RewardType::Currency, 2, 1500), "+", "+1,500"},
      {"E_LPopupReward", Item(RewardType::Currency, 1, 40), "", "40"},
      {"E_LShop", Item(RewardType::Weapon, 1, 1), "", ""},
      {"E_LShop", Item(RewardType::Exp, 0, 250), "", "250"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.screen) + " " + row.shown);
    Ref<C_ItemReward> cell = CellOn(row.screen);
    cell->SetItem(row.item, Str(row.prefix), 0);
    EXPECT_EQ(cell->QuanlityTxt->GetText(), Str(row.shown));
  }
  Ref<C_ItemReward> missing = CellOn("E_LShop");
  // A null reward arrives through the socket, and the cell answers by switching its own object off
  // instead of showing an empty amount.
  missing->SocketO->Item->Set(Ref<CM::RewardItem>());
  EXPECT_FALSE(missing->GetGameObject()->ActiveSelf());
}

TEST_F(ItemRewardCell, AnAccessoryShowsItsQualityBadgeFrameAndBackground) {
  Ref<C_ItemReward> cell = CellOn("E_LShop", 11);
  auto image = [&](const char* name) {
    return RectTransform::Create(name, cell->GetTransform())->AddComponent<Image>();
  };
  cell->levelAccessory = image("Badge");
  cell->FrameImage = image("Frame");
  cell->BgItemAccessory = image("Background");
  // Four names and four colours that differ, so a wrong index shows. Quality 3 is expected to pick
  // badge 1, background 2 (blue) and frame material 1: the three lists are not indexed alike.
  for (int i = 0; i < 4; ++i) cell->ImageLeveAcc.push_back(New<UiSprite>(UiSprite{"badge" + std::to_string(i), {}}));
  cell->Bgcolor = {Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1), Color(1, 1, 0, 1)};
  cell->frameMaterials = {std::make_shared<Material>(nullptr, "frame4"), std::make_shared<Material>(nullptr, "frame3")};
  cell->SetItem(Item(RewardType::Accessory, 4, 1, 3), Str(""), 0);
  EXPECT_EQ(cell->levelAccessory->sprite->name, "badge1");
  EXPECT_TRUE(cell->FrameImage->GetGameObject()->ActiveSelf());
  EXPECT_EQ(cell->FrameImage->material, cell->frameMaterials[1]);
  EXPECT_EQ(cell->BgItemAccessory->color, Color(0, 0, 1, 1));
  // The frame materials run against the quality: 4 takes the first entry and 3 the second, while 2
  // below has no frame at all.
  cell->SetItem(Item(RewardType::Accessory, 4, 1, 4), Str(""), 0);
  EXPECT_EQ(cell->FrameImage->material, cell->frameMaterials[0]);
  cell->SetItem(Item(RewardType::Accessory, 4, 1, 2), Str(""), 0);
  EXPECT_FALSE(cell->FrameImage->GetGameObject()->ActiveSelf());
  // Quality 2 came just before, so the badge is first brought back to a known one. Quality 5 has
  // no badge of its own here and must leave badge1 standing.
  cell->SetItem(Item(RewardType::Accessory, 4, 1, 3), Str(""), 0);
  cell->SetItem(Item(RewardType::Accessory, 4, 1, 5), Str(""), 0);
  EXPECT_EQ(cell->levelAccessory->sprite->name, "badge1");
}

TEST_F(ItemRewardCell, PicturesAndAmountsArePlacedByLayout) {
  PackagedSprite("Sprite/Item/Chest1");
  struct Row {
    const char* what;
    // The day is an argument of the fill while dayID is a field of the cell; they are separate
    // inputs, and the "day 6" row sets only the first.
    int32_t layout, day, dayID;
    Ref<CM::RewardItem> item;
    const char* part;  // "icon", "small" or "quantity"
    Vector3 at;
    Vector2 size;  // (-1, -1): not checked
  };
  const Vector2 any{-1, -1};
  // Rows in the same layout differ by kind and id: in layout 1 the amount starts at x 25 for
  // currency 2 but at 42.9 for currency 1, and in layout 11 chest 100001 sits at y 22 where chest
  // 1 sits at 78.
  const std::vector<Row> rows = {
      {"weapon", 3, 0, 0, Item(RewardType::Weapon, 49, 1), "icon", {0, -13, 0}, {400, 300}},
      {"weapon in layout 5", 5, 0, 0, Item(RewardType::Weapon, 49, 1), "icon", {0, -13, 0}, {385, 325}},
      {"cash in layout 1", 1, 0, 0, Item(RewardType::Currency, 2, 10), "icon", {0, -9, 0}, any},
      {"cash's coin", 1, 0, 0, Item(RewardType::Currency, 2, 10), "small", {10, -0.5f, 0}, any},
      {"cash's amount", 1, 0, 0, Item(RewardType::Currency, 2, 10), "quantity", {25, -1.800003f, 0}, any},
      {"gold's amount", 1, 0, 0, Item(RewardType::Currency, 1, 10), "quantity", {42.9f, 1.800003f, 0}, any},
      {"gift layout", 0, 0, 0, Item(RewardType::Booster, 3, 2), "small", {-58.6f, 45.9f, 0}, {55, 55}},
      {"gift layout amount", 0, 0, 0, Item(RewardType::Booster, 3, 2), "quantity", {52.855f, 45.9f, 0}, {128, 53}},
      {"day 6 in layout 1",
       1,
       6,
       0,
       Item(RewardType::Booster, 3, 2),
       "icon",
       {-0.000014782f, 0.0000027418f, 0},
       {325.0061f, 257.1787f}},
      {"currency in layout 13", 13, 0, 0, Item(RewardType::Currency, 2, 10), "quantity", {0, 45, 0}, any},
      {"level in layout 5", 5, 0, 0, Item(RewardType::Level, 0, 3), "icon", {-115, 0, 0}, any},
      {"chest", 3, 0, 0, Item(RewardType::Chest, 1, 1), "icon", {0, -9.5f, 0}, any},
      {"chest in layout 11", 11, 0, 0, Item(RewardType::Chest, 1, 1), "icon", {-0.8f, 78, 0}, {124.78f, 124.78f}},
      {"chest 100001", 11, 0, 0, Item(RewardType::Chest, 100001, 1), "icon", {0, 22, 0}, {124.78f, 124.78f}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // A new cell for each row, so no place or size left by an earlier layout can make a row pass.
    Ref<C_ItemReward> cell = CellWithSmallIcon(row.layout);
    // Has to be set before SetItem, which does the placing.
    cell->dayID = row.dayID;
    cell->SetItem(row.item, Str(""), row.day);
    const std::string part = row.part;
    // The casts give the three branches one common type, which the conditional operator needs, as
    // an image and a text reference are different types.
    Ref<Component> c = part == "icon"    ? Ref<Component>(cell->IconImg)
                       : part == "small" ? Ref<Component>(cell->SmallIcon)
                                         : Ref<Component>(cell->QuanlityTxt);
    EXPECT_EQ(At(c), row.at);
    if (!(row.size == any)) {
      EXPECT_EQ(SizeOf(c), row.size);
    }
  }
}

TEST_F(ItemRewardCell, AChestShowsItsClosedPictureScaledByDay) {
  PackagedSprite("Sprite/Item/Chest1");
  // Without a day the chest is drawn at 1.3 times its size, on day 6 at 1.6, equally on all three
  // axes.
  for (auto [dayID, scale] : {std::pair{0, 1.3f}, std::pair{6, 1.6f}}) {
    Ref<C_ItemReward> cell = CellOn("E_LShop", 3);
    cell->dayID = dayID;
    cell->SetItem(Item(RewardType::Chest, 1, 1), Str(""), 0);
    ASSERT_TRUE(cell->IconImg->sprite);
    EXPECT_EQ(cell->IconImg->sprite->name, "Sprite/Item/Chest1");
    EXPECT_TRUE(cell->IconImg->GetGameObject()->ActiveSelf());
    EXPECT_EQ(cell->IconImg->GetTransform()->LocalScale(), Vector3(scale, scale, scale));
  }
}

TEST_F(ItemRewardCell, AWeaponTurnsInLayoutOneExceptTheUprightOnes) {
  for (auto [id, turned] : {std::pair{49, true}, std::pair{50, false}}) {
    SCOPED_TRACE(id);
    Ref<C_ItemReward> cell = CellOn("E_LShop", 1);
    cell->SetItem(Item(RewardType::Weapon, id, 1), Str(""), 0);
    // Compares the outcome of the test with the flag: weapon 49 must stand at exactly 35 degrees,
    // while weapon 50 need only stand at some other angle.
    EXPECT_EQ(cell->IconImg->GetTransform()->LocalRotation() == Quaternion::Euler({0, 0, 35}), turned);
  }
}

TEST_F(ItemRewardCell, ATicketShowsItsLabelledModelAndEveryFillRemovesIt) {
  Ref<CM::Ticket> ticket = ConfigDataHelper::GetTicketById(1);
  ASSERT_TRUE(ticket);
  // The model's name comes from the ticket's own record, and its template must be registered
  // before the fill that asks for it.
  TicketModel(ticket->Model.ValueOr(""));
  Ref<C_ItemReward> cell = CellOn("E_LShop", 1);
  cell->SetItem(Item(RewardType::Ticket, 1, 2), Str(""), 0);
  ASSERT_EQ(cell->ticketParent->ChildCount(), 1);
  Ref<TicketItem> model = cell->ticketParent->GetChild(0)->GetGameObject()->GetComponent<TicketItem>();
  ASSERT_TRUE(model && model->myText);
  // The expected label is worked out from the same attributes, so this holds for whatever effect
  // the packaged ticket has; the wording itself is tested in TicketLabel.
  EXPECT_EQ(model->myText->GetText(), Str(TicketItem::Label(*ticket->TicketAttribute)));
  EXPECT_EQ(model->GetTransform()->LocalPosition(), Vector3::Zero());
  EXPECT_FALSE(cell->IconImg->GetGameObject()->ActiveSelf());
  // The icon is moved even though it is hidden behind the model.
  EXPECT_EQ(At(cell->IconImg), Vector3(0, -20, 0));
  EXPECT_EQ(cell->QuanlityTxt->GetText(), Str("2"));
  EXPECT_EQ(At(cell->QuanlityTxt), Vector3(19.18395f, 0, 0));
  // A currency in a cell that still has its ticket holder, the counterpart of the placement rows,
  // which remove it.
  Ref<C_ItemReward> held = CellOn("E_LShop", 1);
  held->SetItem(Item(RewardType::Currency, 2, 10), Str(""), 0);
  EXPECT_EQ(At(held->QuanlityTxt), Vector3(-4.6f, 25.2f, 0)) << "a ticket holder moves layout 1's amount";

  // Layout 11 tilts the holder; the next fill takes the earlier model away.
  Ref<C_ItemReward> tilted = CellOn("E_LShop", 11);
  tilted->SetItem(Item(RewardType::Ticket, 1, 1), Str(""), 0);
  EXPECT_EQ(At(tilted->ticketParent), Vector3(-2, 3, 0));
  EXPECT_EQ(tilted->ticketParent->LocalRotation(), Quaternion::Euler({0, 0, 12}));
  cell->SetItem(Item(RewardType::Booster, 3, 1), Str(""), 0);
  // Frame time passes before the children are counted, so that a removal finished only at the end
  // of a frame is seen as well.
  d.Advance(0.1f);
  EXPECT_EQ(cell->ticketParent->ChildCount(), 0);
  // The ticket had hidden the icon; a fill of another kind must bring it back.
  EXPECT_TRUE(cell->IconImg->GetGameObject()->ActiveSelf());

  // Layout 6 shows the ticket picture instead of a model; an unknown ticket places no model.
  PackagedSprite("Sprite/Item/Ticket1");
  Ref<C_ItemReward> pictured = CellOn("E_LShop", 6);
  pictured->SetItem(Item(RewardType::Ticket, 1, 1), Str(""), 0);
  EXPECT_EQ(pictured->ticketParent->ChildCount(), 0);
  ASSERT_TRUE(pictured->IconImg->sprite);
  EXPECT_EQ(pictured->IconImg->sprite->name, "Sprite/Item/Ticket1");
  Ref<C_ItemReward> unknown = CellOn("E_LShop", 1);
  // An id without a record must neither fail nor leave a child under the holder.
  unknown->SetItem(Item(RewardType::Ticket, 999, 1), Str(""), 0);
  EXPECT_EQ(unknown->ticketParent->ChildCount(), 0);
}

TEST(TicketLabel, TheFirstEffectSetNamesTheTicket) {
  struct Row {
    const char* shown;
    CM::TicketAttribute a;
  };
  // Starts from attributes with nothing set and applies one setter, so a row names only the
  // effects it is about.
  auto with = [](auto set) {
    CM::TicketAttribute a;
    set(a);
    return a;
  };
  // Rows with two effects fix the order of precedence: an assassin rate beats a time, a sub rate
  // beats the rate for all, a time beats a reward scale and an armour bonus beats a repair kit.
  // Rates become percent, 0.125 giving "12.5%", and no effect gives an empty label.
  const std::vector<Row> rows = {
      {"20%", with([](CM::TicketAttribute& a) { a.AssassinSpawnRate = 0.2f, a.Time = 30; })},
      {"15%", with([](CM::TicketAttribute& a) { a.SubSpawnRate = 0.15f, a.AllSpawnRate = 0.5f; })},
      {"45s", with([](CM::TicketAttribute& a) { a.Time = 45, a.MainRewardScale = 1.5f; })},
      {"12.5%", with([](CM::TicketAttribute& a) { a.ArmorBonus = 0.125f, a.RepairKit = 2; })},
      {"+2", with([](CM::TicketAttribute& a) { a.RepairKit = 2; })},
      {"x1.5", with([](CM::TicketAttribute& a) { a.ScaleAmmoSupportGun = 1.5f; })},
      {"", CM::TicketAttribute()},
  };
  for (const Row& row : rows) EXPECT_EQ(TicketItem::Label(row.a), row.shown);
}

TEST_F(ItemRewardCell, LayoutTwelveCountsTheOfferProductsTickets) {
  Ref<CM::Ticket> ticket = ConfigDataHelper::GetTicketById(1);
  ASSERT_TRUE(ticket);
  TicketModel(ticket->Model.ValueOr(""));
  List<Ref<CM::IAPProduct>> products = ConfigDataHelper::GetListIAPProduct();
  ASSERT_TRUE(products);
  // The list is shared config data that this test grows and changes, so its entries are copied
  // first to be put back later.
  const std::vector<Ref<CM::IAPProduct>> packaged(products->begin(), products->end());
  // Too short a list keeps the ticket's own amount.
  Ref<C_ItemReward> cell = CellOn("E_LShop", 12);
  cell->SetItem(Item(RewardType::Ticket, 1, 3), Str(""), 0);
  EXPECT_EQ(cell->QuanlityTxt->GetText(), Str("+3"));
  while (products->size() < 99) products->push_back(New<CM::IAPProduct>());
  // The offer is read at index 98, which is why the list was padded to 99 entries first.
  Ref<CM::IAPProduct> offer = (*products)[98] = New<CM::IAPProduct>();
  offer->Rewards = NewList<Ref<CM::RewardItem>>();
  // The first two rewards are not counted: the result is 1 + 2 + 4 = 7. Their large amounts would
  // show at once if they slipped into the sum.
  for (int32_t q : {100, 200, 1, 2, 4}) offer->Rewards->push_back(Item(RewardType::Ticket, 1, q));
  cell->SetItem(Item(RewardType::Ticket, 1, 3), Str(""), 0);
  // Restored before the check, so the packaged list is back whatever the outcome and later tests
  // do not meet the made-up offer.
  products->assign(packaged.begin(), packaged.end());
  EXPECT_EQ(cell->QuanlityTxt->GetText(), Str("+7"));
}

TEST_F(ItemRewardCell, ADoubledAmountCountsUpAndEndsGrouped) {
  struct Row {
    int32_t from, to;
    const char* end;
    bool atOnce;
  };
  // A rise from 1000 to 2000 goes by 20, so 1020 shows first; from 0 to 5 the step 5 / 50 rounds
  // down to 0 and is raised to 1. The end is grouped, or padded to two digits as "05". A lower
  // amount, 300 to 100, does not count at all.
  for (Row row : {Row{1000, 2000, "2,000", false}, Row{0, 5, "05", false}, Row{300, 100, "100", true}}) {
    SCOPED_TRACE(row.end);
    Ref<C_ItemReward> cell = CellOn("E_LPopupReward");
    cell->SetItem(Item(RewardType::Currency, 2, row.from), Str(""), 0);
    // The count starts from the amount the fill before it has shown, so the two calls cannot
    // change places.
    cell->SocketO->X2Reward->Set(Item(RewardType::Currency, 2, row.to));
    if (row.atOnce) {
      EXPECT_EQ(cell->QuanlityTxt->GetText(), Str(row.end));
      continue;
    }
    // The first tick shows one step (50 ticks over half a second), plain digits.
    EXPECT_EQ(cell->QuanlityTxt->GetText(), Str(std::to_string(row.from + std::max(1, (row.to - row.from) / 50))));
    // The doubling effect is looked for only in rows that count; the row that jumps to its end has
    // already left the loop body.
    EXPECT_TRUE(cell->Efx_x2->ActiveSelf());
    // A tick waits at least one frame: fifty of them at the fixed frame rate.
    d.Advance(2.0f);
    EXPECT_EQ(cell->QuanlityTxt->GetText(), Str(row.end));
  }
}

}  // namespace
}  // namespace ui_test
