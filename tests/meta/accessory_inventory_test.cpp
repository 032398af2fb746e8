// The accessory inventory tab of the arsenal hub, booted in the menus on the packaged configuration:
// the sale and the equip through the real data manager and the on-device database, the dialogs
// pressed on the router's own popups; the ticket toggle against a loopback game server.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "base/BuildPaths.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/server/ExtendedPlayerData.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/io/Input.h"
#include "engine/io/Network.h"
#include "engine/io/Workers.h"
#include "engine/net/Gzip.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "framework/VMF_FileHelper.h"
#include "meta/accessories/AccessoryEquip.h"
#include "meta/accessories/AccessoryInventory.h"
#include "meta/accessories/AccessoryInventoryLists.h"
#include "meta/accessories/AccessoryPack.h"
#include "meta/accessories/AccessoryUpgrade.h"
#include "meta/accessories/AccessoryUpgradeLists.h"
#include "meta/arsenal/ArsenalHub.h"
#include "meta/arsenal/ArsenalRightPanel.h"
#include "meta/items/UpgradeScreensNew.h"
#include "meta/preview/ItemPlacement.h"
#include "meta/preview/MenuModels.h"
#include "meta/preview/PreviewNodes.h"
#include "meta/preview/PreviewWidgets.h"
#include "meta/screens/ArsenalScreens.h"
#include "services/api/C_ApiManager.h"
#include "services/data/C_DataManager.h"
#include "services/download/AssetsManager.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "tests/services/LoopbackServer.h"
#include "ui/headless/MenuDriver.h"

namespace meta_test {
namespace {

namespace CM = Korvane::ConfigData::Models;
namespace CE = Korvane::ConfigData::Enums;
namespace RS = Korvane::API::SharedData::Models::ResponseData;
using accessories::AccessoryCellInformation;
using accessories::AccessoryInventoryController;
using accessories::AccessoryScrollView;
using accessories::C_LAccessoryPack;
using accessories::C_LAccessoryUpgrade;
using accessories::E_LAccessoryPack;
using accessories::E_LAccessoryUpgrade;

// Listens to an event and keeps each call's arguments as text.
class InventoryHeard {
 public:
  explicit InventoryHeard(const MessageHandle& m) : sink_(std::make_shared<Sink>()), token_(SinkMessage(m, sink_)) {}
  ~InventoryHeard() { token_.Undo(); }
  InventoryHeard(const InventoryHeard&) = delete;
  InventoryHeard& operator=(const InventoryHeard&) = delete;
  std::vector<std::vector<std::string>> Calls() const {
    std::lock_guard lock(sink_->m);
    return sink_->calls;
  }

 private:
  struct Sink final : MessageSink {
    std::mutex m;
    std::vector<std::vector<std::string>> calls;
    void Receive(const MessageOps& ops, const void* const* argv) override {
      std::vector<std::string> args = ops.describeArgs(argv);
      std::lock_guard lock(m);
      calls.push_back(std::move(args));
    }
  };
  std::shared_ptr<Sink> sink_;
  LinkToken token_;
};

MessageHandle InventoryMessage(const SetHandle& set, std::string_view name) {
  MessageHandle m = set.Find(name);
  EXPECT_TRUE(m) << "no message " << name;
  return m;
}

// The first configured accessory kind in an id range.
Ref<CM::AccessoryItem> KindIn(int32_t first, int32_t last) {
  for (const Ref<CM::AccessoryItem>& k : *ConfigDataHelper::GetAccessoryItemsConfig())
    if (k && k->Id >= first && k->Id <= last) return k;
  return nullptr;
}

// One PVE damage line.
Map<int32_t, float> Lines() {
  auto m = NewMap<int32_t, float>();
  m->Set(2, 10.0f);
  return m;
}

// The suppressor slot opens at `level`.
Map<int32_t, int32_t> SlotLevels(int32_t level) {
  auto m = NewMap<int32_t, int32_t>();
  m->Set(1, level);
  return m;
}

// Keeps the quantities of each reward popup asked for.
struct RewardCatch {
  std::vector<std::vector<int32_t>> shown;
  void On(List<Ref<CM::RewardItem>> rewards, bool) {
    std::vector<int32_t> q;
    if (rewards)
      for (const Ref<CM::RewardItem>& r : *rewards) q.push_back(r->Quantity);
    shown.push_back(q);
  }
};

constexpr const char* kConfirmOk = "layer:E_LPopupConfirm/Buttons/btn_Ok";

class AccessoryInventory : public ::testing::Test {
 protected:
  void SetUp() override {
    ArsenalScreens::Register();
    d.Boot();
    d.Settle();
    d.Command("HideAllLayer");
    d.Settle();
    // A flash light and a suppressor kind, and sale prices of round figures: quality index
    // 0-3 worth 1-4, star index 0-4 worth 10-50, type index 0-4 worth 100-500.
    Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::GetGameConfig();
    ASSERT_TRUE(config);
    savedKinds_ = config->Accessories;
    savedEconomy_ = config->AccessoryConfig;
    config->Accessories =
        savedKinds_ ? New<ListVec<Ref<CM::AccessoryItem>>>(*savedKinds_) : NewList<Ref<CM::AccessoryItem>>();
    for (auto [id, type] : {std::pair{150, 2}, std::pair{50, 1}}) {
      auto kind = New<CM::AccessoryItem>();
      kind->Id = id;
      kind->Type = type;
      kind->Name = Str("kind" + std::to_string(id));
      kind->Active = true;
      config->Accessories->insert(config->Accessories->begin(), kind);
    }
    auto economy = savedEconomy_ ? New<CM::AccessoryConfig>(*savedEconomy_) : New<CM::AccessoryConfig>();
    economy->SellPoint = New<CM::AccessoryPoint>(NewArray<float>({1, 2, 3, 4}), NewArray<float>({10, 20, 30, 40, 50}),
                                                 NewArray<float>({100, 200, 300, 400, 500}));
    config->AccessoryConfig = economy;
    flashLight = KindIn(101, 200);
    suppressor = KindIn(1, 100);
    ASSERT_TRUE(flashLight && suppressor);
  }
  void TearDown() override {
    if (Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::GetGameConfig()) {
      config->Accessories = savedKinds_;
      config->AccessoryConfig = savedEconomy_;
    }
  }
  // The driver takes the device offline; the tests after these find the network as it was.
  ~AccessoryInventory() override { Network::SetInternetReachability(reachability_); }

  Ref<RS::GetAccountResponseData> Cached() { return d.Router().SocketI->GetAccount->Call()->Data; }
  int32_t EquippedGun() { return Config::PlayerData->GetEquippedShoreHoldMachineWeapon(Cached()); }

  // An owned accessory, in the data manager's cached account and in the on-device database.
  void Give(const char* objectId, const Ref<CM::AccessoryItem>& kind, int32_t quality, int32_t level, int32_t weaponId,
            int32_t exp = 0) {
    for (const Ref<RS::GetAccountResponseData>& account : {Cached(), C_LocalDatabaseManager::NeedAccount()}) {
      if (!account->AccessoryInfos) account->AccessoryInfos = NewList<Ref<CM::AccessoryInfo>>();
      account->AccessoryInfos->push_back(
          New<CM::AccessoryInfo>(Str(objectId), kind->Id, weaponId, level, Lines(), quality, exp));
    }
  }
  // An owned accessory with its own lines, in both accounts.
  void GiveLines(const char* objectId, const Ref<CM::AccessoryItem>& kind, int32_t quality, int32_t level,
                 int32_t weaponId, const Map<int32_t, float>& lines) {
    for (const Ref<RS::GetAccountResponseData>& account : {Cached(), C_LocalDatabaseManager::NeedAccount()}) {
      if (!account->AccessoryInfos) account->AccessoryInfos = NewList<Ref<CM::AccessoryInfo>>();
      account->AccessoryInfos->push_back(
          New<CM::AccessoryInfo>(Str(objectId), kind->Id, weaponId, level, lines, quality, 0));
    }
  }
  // A preview model for the kind, placed by its inventory placement and centred on a child.
  static std::string GiveModel(const Ref<CM::AccessoryItem>& kind) {
    const std::string name = "InventoryDeco" + std::to_string(kind->Id);
    kind->Model = Str(name);
    const std::string path = "Weapons/FM/Shorehold/DecoItems/" + name;
    if (Templates::Contains(path)) return path;
    Templates::Register(path, [name] {
      Ref<GameObject> g = GameObject::Create(name);
      Ref<AccessoryPositionController> place = g->AddComponent<AccessoryPositionController>();
      place->inventoryPosition = Vector3(0, 1, 0);
      place->centerTrans = GameObject::Create("Centre", g->GetTransform())->GetTransform();
      return g;
    });
    return path;
  }
  static Ref<accessories::AccessoryInventoryScrollViewCell> GridCell(
      const Ref<accessories::AccessoryInventoryScrollViewBase>& list, const char* objectId) {
    for (const auto& c : list->cells)
      if (c->accessory && c->accessory->ObjectID == objectId) return c;
    return nullptr;
  }
  static Ref<CM::AccessoryInfo> Find(const Ref<RS::GetAccountResponseData>& account, const char* objectId) {
    if (account->AccessoryInfos)
      for (const Ref<CM::AccessoryInfo>& a : *account->AccessoryInfos)
        if (a->ObjectID == objectId) return a;
    return nullptr;
  }
  static Ref<AccessoryCellDto> Cell(const ArsenalHelpper::Cells& cells, const char* objectId) {
    for (const Ref<AccessoryCellDto>& c : *cells)
      if (c->ObjectID == objectId) return c;
    return nullptr;
  }

  Ref<AccessoryInventoryController> Open() {
    d.Command("ShowArsenalNewWithTab", -1, ArsenalTabType::AccessoryInventory);
    d.Settle();
    Ref<E_LArsenal_New> layer = d.Layer<E_LArsenal_New>();
    EXPECT_TRUE(layer && layer->C_LArsenal_New && layer->C_LArsenal_New->accessoryInventoryController);
    if (!layer || !layer->C_LArsenal_New) return nullptr;
    Ref<AccessoryInventoryController> c = layer->C_LArsenal_New->accessoryInventoryController;
    if (c) c->Open();
    return c;
  }

  NetworkReachability reachability_ = Network::InternetReachability();
  MenuDriver d{{SHOREHOLD_PACKAGED_DATA_DIR, "", ""}};
  Ref<CM::AccessoryItem> flashLight, suppressor;
  List<Ref<CM::AccessoryItem>> savedKinds_;
  Ref<CM::AccessoryConfig> savedEconomy_;
};

// The hub's accessories tab takes the right panel's place: the panel fades out and takes no touch,
// the equipped machine gun's part slots go with it, and the inventory's own buttons take the
// presses; back on the machine guns the panel and the slots return and the inventory goes.
TEST_F(AccessoryInventory, TheTabTakesTheRightPanelsPlaceAndItsButtonsArePressed) {
  Give("mine", flashLight, 3, 3, 0);
  d.Command("ShowArsenalNewWithTab", -1, ArsenalTabType::Machinegun);
  d.Settle();
  d.Advance(1.5f);
  Ref<E_LArsenal_New> layer = d.Layer<E_LArsenal_New>();
  ASSERT_TRUE(layer && layer->C_LArsenal_New);
  const Ref<C_LArsenal_New>& hub = layer->C_LArsenal_New;
  Ref<CanvasGroup> panel = hub->arsenalRigthPanelInfo->rigthPanelCanvas, slots = hub->accessoryGroupCanvas;
  EXPECT_FLOAT_EQ(slots->Alpha(), 1) << "the owned machine gun's slots";
  EXPECT_TRUE(slots->blocksRaycasts);

  ASSERT_TRUE(d.Press("Content/Tabs/AccessoryInventoryToggle"));
  d.Settle();
  d.Advance(1.5f);
  EXPECT_FLOAT_EQ(panel->Alpha(), 0);
  EXPECT_FALSE(panel->blocksRaycasts) << "the faded panel's buttons take no press";
  EXPECT_FLOAT_EQ(slots->Alpha(), 0);
  EXPECT_FALSE(slots->blocksRaycasts);
  Ref<AccessoryInventoryController> inv = hub->accessoryInventoryController;
  ASSERT_TRUE(inv && inv->GetGameObject()->ActiveInHierarchy());
  EXPECT_FLOAT_EQ(inv->GetGameObject()->GetComponent<CanvasGroup>()->Alpha(), 1);
  ASSERT_TRUE(inv->currentAccessory);
  EXPECT_EQ(inv->currentAccessory->ObjectID, "mine");
  InventoryHeard confirms(InventoryMessage(SetOf(inv->SocketO), "ShowPopupConfirmWithContentAction"));
  ASSERT_TRUE(d.Press("Content/AccessoryInventory/AccessoryPanel/btn_Sell"));
  d.Settle();
  EXPECT_EQ(confirms.Calls().size(), 1u) << "the sale is asked";
  d.Command("HidePopupConfirm");
  d.Settle();

  ASSERT_TRUE(d.Press("Content/Tabs/MachineGunToggle"));
  d.Settle();
  d.Advance(1.5f);
  EXPECT_FLOAT_EQ(panel->Alpha(), 1);
  EXPECT_TRUE(panel->blocksRaycasts);
  EXPECT_FLOAT_EQ(slots->Alpha(), 1);
  EXPECT_FALSE(inv->GetGameObject()->ActiveInHierarchy());
}

// The dialog offers the configured price; its OK sells the accessory it named although the list
// was rebuilt and another accessory selected behind it; the reward popup shows the whole cash and
// the accessory is in no list any more.
TEST_F(AccessoryInventory, TheSaleSellsTheAccessoryTheDialogNamed) {
  Give("sold", flashLight, 3, 3, 0);
  Ref<AccessoryInventoryController> inv = Open();
  ASSERT_TRUE(inv);
  InventoryHeard confirms(InventoryMessage(SetOf(inv->SocketO), "ShowPopupConfirmWithContentAction"));
  auto rewards = std::make_shared<RewardCatch>();
  inv->SocketO->ShowPopupReward->AddListener(VelmorFW::EventDriven::Bind<&RewardCatch::On>(rewards));
  ASSERT_TRUE(Cell(inv->allAccessory, "sold"));
  inv->SelectAccessory(Cell(inv->allAccessory, "sold"));
  EXPECT_TRUE(inv->sellButton->ActiveSelf());
  inv->OnSellAccessory();
  d.Settle();
  // Quality index 2, type index 1, star index 2.
  const int32_t price = 3 + 200 + 30;
  ASSERT_EQ(ConfigDataHelper::GetCashSellAccessory(2, 1, 2), price);
  ASSERT_EQ(confirms.Calls().size(), 1u);
  ASSERT_FALSE(flashLight->Name.ValueOr("").empty());
  EXPECT_NE(confirms.Calls()[0][0].find("sell <color=#FFAE00>" + flashLight->Name.ValueOr("") + "</color> for " +
                                        std::to_string(price) + " CASH?"),
            std::string::npos)
      << confirms.Calls()[0][0];

  // Behind the dialog: a better accessory arrives, the list is rebuilt and it is selected.
  Give("kept", suppressor, 4, 5, 0);
  inv->ReloadData(nullptr, Str("kept"));
  ASSERT_EQ(inv->currentAccessory->ObjectID, "kept");
  const int64_t cashBefore = Cached()->AccountInfo->Cash;
  ASSERT_TRUE(d.Press(kConfirmOk));
  d.Settle();

  EXPECT_FALSE(Find(Cached(), "sold"));
  EXPECT_FALSE(Find(C_LocalDatabaseManager::NeedAccount(), "sold"));
  EXPECT_TRUE(Find(Cached(), "kept"));
  ASSERT_EQ(rewards->shown.size(), 1u);
  EXPECT_EQ(rewards->shown[0], std::vector<int32_t>({price}));
  // The cash is the reward's: credited once, when the player takes it.
  EXPECT_EQ(Cached()->AccountInfo->Cash, cashBefore);
  ASSERT_TRUE(d.Press("layer:E_LPopupReward/btn_Ok"));
  d.Settle();
  EXPECT_EQ(Cached()->AccountInfo->Cash, cashBefore + price);
  for (AccessoryTabType tab : {AccessoryTabType::All, AccessoryTabType::FlashLight})
    EXPECT_FALSE(Cell(inv->AccessoriesOf(tab), "sold"));
  EXPECT_EQ(inv->currentAccessory->ObjectID, "kept");

  // A confirm for an accessory no longer owned sells nothing.
  inv->SellAccessory(Str("sold"), flashLight->Id, static_cast<float>(price));
  d.Settle();
  EXPECT_EQ(Cached()->AccountInfo->Cash, cashBefore + price);
  inv->SocketO->ShowPopupReward->RemoveListener(VelmorFW::EventDriven::Bind<&RewardCatch::On>(rewards));
}

// The hub's part slots mark the types that have a part on the selected weapon, 0.1 s after the
// selection, from the parts the account held when the hub opened.
TEST_F(AccessoryInventory, TheHubsSlotsMarkThePartTypesOnTheSelectedWeapon) {
  const int32_t gun = EquippedGun();
  Give("on-gun", flashLight, 0, 1, gun);
  Give("elsewhere", suppressor, 0, 1, gun + 1000);
  d.Command("ShowArsenalNewWithTab", -1, ArsenalTabType::Machinegun);
  d.Settle();
  Ref<E_LArsenal_New> layer = d.Layer<E_LArsenal_New>();
  ASSERT_TRUE(layer && layer->C_LArsenal_New);
  Ref<C_LArsenal_New> hub = layer->C_LArsenal_New;
  d.Advance(0.2f);
  ASSERT_TRUE(hub->allAccessory);
  for (size_t i = 0; i < hub->allAccessory->size(); ++i)
    EXPECT_EQ((*hub->allAccessory)[i]->Index, static_cast<int32_t>(i));
  const size_t flash = static_cast<size_t>(AccessoryTabType::FlashLight),
               silencer = static_cast<size_t>(AccessoryTabType::Suppessor);
  auto place = [&](int32_t id) {
    for (size_t i = 0; i < hub->ListMachineGun->size(); ++i)
      if ((*hub->ListMachineGun)[i]->Id == id) return static_cast<int32_t>(i);
    return -1;
  };
  ASSERT_GE(place(gun), 0);
  hub->SelectWeapon(place(gun));
  d.Advance(0.2f);
  EXPECT_TRUE(hub->accessoryTypeHaveEquip[flash]);
  EXPECT_TRUE(hub->equipedImage[flash]->ActiveSelf());
  EXPECT_FALSE(hub->accessoryTypeHaveEquip[silencer]);
  EXPECT_FALSE(hub->equipedImage[silencer]->ActiveSelf());

  // Another weapon carries none of them.
  Ref<CM::Weapon> other;
  for (const Ref<CM::Weapon>& w : *ConfigDataHelper::GetAllWeapon())
    if (w->Id != gun) other = w;
  ASSERT_TRUE(other);
  hub->currentWeaponSelected = other;
  hub->ShowAccessoryHaveEquipUI();
  EXPECT_FALSE(hub->accessoryTypeHaveEquip[flash]);
  EXPECT_FALSE(hub->equipedImage[flash]->ActiveSelf());
}

// The equip rules on the equipped machine gun, one row per case: what the player is told, and
// after OK (or at once) where the accessories sit in the records and in the cached account.
TEST_F(AccessoryInventory, EquipRules) {
  const int32_t gun = EquippedGun();
  ASSERT_NE(gun, 0);
  Ref<CM::Weapon> config = ConfigDataHelper::GetWeaponById(gun);
  ASSERT_TRUE(config);
  const int32_t otherGun = gun == 1 ? 2 : 1;
  ASSERT_TRUE(ConfigDataHelper::GetWeaponById(otherGun));
  enum class Told { Ok, Confirm, Nothing };
  struct Row {
    const char* name;
    int32_t startsOn;     // the weapon the accessory starts on
    bool anotherOnGun;    // another accessory of the type sits on the gun
    bool unfit;           // the kind names the gun among the weapons it does not fit
    int32_t levelNeeded;  // the gun's slot opens at this level
    Told told;
    const char* text;  // part of what the player is told
  };
  const Row rows[] = {
      {"does not fit", 0, false, true, 0, Told::Ok, "don't support for your current weapon"},
      {"gun level too low", 0, false, false, 99, Told::Ok, "doesn't enough level"},
      {"another on the gun's slot", 0, true, false, 0, Told::Confirm, "is equipping another accessory"},
      {"on another weapon", otherGun, false, false, 0, Told::Confirm, "have equiped on"},
      {"free", 0, false, false, 0, Told::Nothing, ""},
  };
  Ref<AccessoryInventoryController> inv = Open();
  ASSERT_TRUE(inv);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    for (const Ref<RS::GetAccountResponseData>& account : {Cached(), C_LocalDatabaseManager::NeedAccount()})
      account->AccessoryInfos = NewList<Ref<CM::AccessoryInfo>>();
    Give("mine", suppressor, 2, 2, r.startsOn);
    if (r.anotherOnGun) Give("old", suppressor, 1, 1, gun);
    auto oldIds = suppressor->WeaponIds;
    auto oldUnlock = config->UnlockAccessoryType;
    suppressor->WeaponIds = r.unfit ? NewList<int32_t>({gun}) : nullptr;
    config->UnlockAccessoryType = r.levelNeeded ? SlotLevels(r.levelNeeded) : nullptr;

    inv->Open();
    d.Advance(0.1f);  // the grid selects its first cell once shown
    InventoryHeard oks(InventoryMessage(SetOf(inv->SocketO), "ShowPopupOk"));
    InventoryHeard confirms(InventoryMessage(SetOf(inv->SocketO), "ShowPopupConfirmWithContentAction"));
    inv->SelectAccessory(Cell(inv->allAccessory, "mine"));
    inv->OnEquipAccessory();
    d.Settle();
    suppressor->WeaponIds = oldIds;
    config->UnlockAccessoryType = oldUnlock;

    const InventoryHeard& shown = r.told == Told::Ok ? oks : confirms;
    if (r.told != Told::Nothing) {
      ASSERT_EQ(shown.Calls().size(), 1u);
      EXPECT_NE(shown.Calls()[0][0].find(r.text), std::string::npos) << shown.Calls()[0][0];
    } else {
      EXPECT_TRUE(oks.Calls().empty());
      EXPECT_TRUE(confirms.Calls().empty());
    }
    if (r.told == Told::Confirm) {
      ASSERT_TRUE(d.Press(kConfirmOk));
    }
    d.Settle();
    const bool equips = r.told != Told::Ok;
    EXPECT_EQ(Find(Cached(), "mine")->WeaponID, equips ? gun : r.startsOn);
    EXPECT_EQ(Cell(inv->allAccessory, "mine")->WeaponsUsing, equips ? gun : r.startsOn);
    EXPECT_EQ(inv->equipedButton->ActiveSelf(), equips);
    if (r.anotherOnGun) {
      EXPECT_EQ(Find(Cached(), "old")->WeaponID, 0);
      EXPECT_EQ(Cell(inv->allAccessory, "old")->WeaponsUsing, 0);
    }
    if (r.told == Told::Ok) {
      ASSERT_TRUE(d.Press("layer:E_LPopupOk/btn_Ok"));
      d.Settle();
    }
  }
}

// The equip screen on the hub's selected machine gun, opened on the suppressor tab: each equip
// button outcome, on the records the screen, its list cells and the cached account hold.
class AccessoryEquipScreen : public AccessoryInventory {
 protected:
  Ref<accessories::C_LArsenalAccessoryNew> OpenScreen() {
    d.Command("ShowArsenalNewWithTab", int32_t(-1), ArsenalTabType::Machinegun);
    d.Settle();
    d.Advance(1);  // the hub's strip fills and selects its weapon
    d.Command("ShowArsenalAccessoryWithTab", AccessoryTabType::Suppessor);
    d.Settle();
    Ref<accessories::E_LArsenalAccessoryNew> layer = d.Layer<accessories::E_LArsenalAccessoryNew>();
    EXPECT_TRUE(layer && layer->C_LArsenalAccessoryNew);
    return layer ? layer->C_LArsenalAccessoryNew : nullptr;
  }
  void CloseScreen() {
    d.Command("HideArsenalAccessoryNew");
    d.Settle();
  }
  void Clear() {
    for (const Ref<RS::GetAccountResponseData>& account : {Cached(), C_LocalDatabaseManager::NeedAccount()})
      account->AccessoryInfos = NewList<Ref<CM::AccessoryInfo>>();
  }
  static int32_t CellOf(const accessories::AccessoryViewControllerBase& list, const char* objectId) {
    for (const accessories::AccessoryScrollViewCell& c : list.cells)
      if (c.accessory->ObjectID == objectId) return c.myIndex;
    return -1;
  }
  // A tap on a list's cell: its toggle goes on.
  static void Tap(accessories::AccessoryViewControllerBase& list, int32_t cell) {
    ASSERT_GE(cell, 0);
    ASSERT_TRUE(list.cells[static_cast<size_t>(cell)].myToggle);
    list.cells[static_cast<size_t>(cell)].myToggle->SetIsOn(true);
  }
  // A press of one of the panel's buttons, admitted as a player's press is.
  static bool Press(const Ref<GameObject>& button) {
    Ref<Button> b = button ? button->GetComponent<Button>() : nullptr;
    return b && b->Press();
  }
};

TEST_F(AccessoryEquipScreen, EquipButtonOutcomes) {
  Ref<accessories::C_LArsenalAccessoryNew> probe = OpenScreen();
  ASSERT_TRUE(probe);
  const int32_t gun = probe->WeaponId();
  ASSERT_NE(gun, 0) << "the hub offers its selected machine gun";
  CloseScreen();
  Ref<CM::Weapon> config = ConfigDataHelper::GetWeaponById(gun);
  const int32_t otherGun = gun == 1 ? 2 : 1;
  ASSERT_TRUE(config && ConfigDataHelper::GetWeaponById(otherGun));
  enum class Told { Ok, Confirm, Nothing };
  struct Row {
    const char* name;
    int32_t startsOn;     // the weapon "mine" starts on (-1: this gun)
    bool anotherOnGun;    // "old", of the same type, sits on the gun
    bool unfit;           // the kind does not fit the gun
    int32_t levelNeeded;  // the gun's suppressor slot opens at this level
    bool noneCell;        // the empty slot is chosen before the button
    Told told;
    const char* text;  // part of the OK popup's text
    int32_t endsOn;    // where "mine" ends (-1: this gun)
  };
  const Row rows[] = {
      {"does not fit", 0, false, true, 0, false, Told::Ok, "don't support for your current weapon", 0},
      {"slot not opened", 0, false, false, 99, false, Told::Ok, "doesn't enough level", 0},
      {"replaces the slot's one, off another weapon", otherGun, true, false, 0, false, Told::Nothing, "", -1},
      {"off another weapon onto an empty slot", otherGun, false, false, 0, false, Told::Confirm, "have equiped on", -1},
      {"free", 0, false, false, 0, false, Told::Nothing, "", -1},
      {"the empty slot takes it off", -1, false, false, 0, true, Told::Nothing, "", 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Clear();
    Give("mine", suppressor, 2, 2, r.startsOn == -1 ? gun : r.startsOn);
    if (r.anotherOnGun) Give("old", suppressor, 1, 1, gun);
    auto oldIds = suppressor->WeaponIds;
    auto oldUnlock = config->UnlockAccessoryType;
    suppressor->WeaponIds = r.unfit ? NewList<int32_t>({gun}) : nullptr;
    config->UnlockAccessoryType = r.levelNeeded ? SlotLevels(r.levelNeeded) : nullptr;

    Ref<accessories::C_LArsenalAccessoryNew> screen = OpenScreen();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->tabLocked[0], r.levelNeeded != 0);
    // The tab's border says whether it is locked.
    EXPECT_EQ(screen->accessoryBoder[0]->sprite, screen->boders[r.levelNeeded ? 1 : 0]);
    accessories::AccessoryViewControllerBase& list = screen->viewControllers[0];
    if (r.levelNeeded) {
      // A locked tab shows the level it needs instead of its list; the button still refuses an
      // accessory of that type chosen anyhow.
      EXPECT_TRUE(screen->notifyShown);
      EXPECT_EQ(screen->notifyContent, "Yêu cầu nâng cấp level 99");
      EXPECT_FALSE(screen->ListAccessoryGroup[0]->ActiveSelf());
      // It goes by itself a little over 3 s later.
      d.Advance(2.9f);
      EXPECT_TRUE(screen->notifyShown);
      d.Advance(0.3f);
      EXPECT_FALSE(screen->notifyShown);
      list.Shown();
    }
    const int32_t mine = CellOf(list, "mine");
    ASSERT_GE(mine, 0);
    if (r.noneCell) {
      // Opened on the worn suppressor, whose cell the list selected.
      ASSERT_EQ(list.selectedIndex, mine);
      EXPECT_TRUE(list.cells[static_cast<size_t>(mine)].myToggle->IsOn());
      ASSERT_TRUE(list.noneToggle);
      list.noneToggle->SetIsOn(true);
      EXPECT_TRUE(screen->isNoneCellClicked);
      EXPECT_FALSE(list.cells[static_cast<size_t>(mine)].myToggle->IsOn());
      EXPECT_EQ(screen->arsenalAccessoryRigthPanelInfo.nameTxt, "NONE");
    } else if (r.levelNeeded) {
      // The locked tab's list is not shown: nothing of it can be tapped.
      list.OnCellValueChange(mine, true);
    } else {
      Tap(list, mine);
      EXPECT_FALSE(list.noneToggle->IsOn());
    }
    ASSERT_EQ(screen->currentAccessorySelected->ObjectID, Str("mine"));
    InventoryHeard oks(InventoryMessage(SetOf(screen->SocketO), "ShowPopupOk"));
    ASSERT_TRUE(Press(screen->arsenalAccessoryRigthPanelInfo.equipButton));
    d.Settle();
    suppressor->WeaponIds = oldIds;
    config->UnlockAccessoryType = oldUnlock;

    if (r.told == Told::Ok) {
      ASSERT_EQ(oks.Calls().size(), 1u);
      EXPECT_NE(oks.Calls()[0][0].find(r.text), std::string::npos) << oks.Calls()[0][0];
    } else {
      EXPECT_TRUE(oks.Calls().empty());
    }
    const std::vector<std::string> pressable = d.PressablePaths();
    // The confirm popup on top (paths are the top layer's own).
    const bool asked = std::find(pressable.begin(), pressable.end(), "Buttons/btn_Cancel") != pressable.end();
    EXPECT_EQ(asked, r.told == Told::Confirm);
    if (asked) {
      ASSERT_TRUE(d.Press(kConfirmOk));
    }
    d.Settle();
    const int32_t ends = r.endsOn == -1 ? gun : r.endsOn;
    EXPECT_EQ(Find(Cached(), "mine")->WeaponID, ends);
    EXPECT_EQ(Cell(screen->allAccessory, "mine")->WeaponsUsing, ends);
    EXPECT_EQ(list.cells[static_cast<size_t>(mine)].equipedMark, ends == gun) << "the cell is drawn again";
    if (r.told != Told::Ok) {
      EXPECT_EQ(screen->equipedImage[0]->ActiveSelf(), ends == gun);
    }
    if (r.anotherOnGun) {
      EXPECT_EQ(Find(Cached(), "old")->WeaponID, 0);
      EXPECT_EQ(Cell(screen->allAccessory, "old")->WeaponsUsing, 0);
    }
    if (r.told == Told::Ok) {
      ASSERT_TRUE(d.Press("layer:E_LPopupOk/btn_Ok"));
      d.Settle();
    }
    CloseScreen();
  }
}

// The tutorial steps raise the render, buttons and panel above the overlay, then put them back
// below it and move the top bar; 999 lifts the overlay.
// Choosing an accessory tints the panel towards its quality's colour over the next seconds.
TEST_F(AccessoryEquipScreen, TheChosenQualityTintsThePanel) {
  Clear();
  Give("blue", suppressor, 3, 1, 0);
  Ref<accessories::C_LArsenalAccessoryNew> screen = OpenScreen();
  ASSERT_TRUE(screen);
  accessories::AccessoryViewControllerBase& list = screen->viewControllers[0];
  list.Shown();
  const int32_t blue = CellOf(list, "blue");
  ASSERT_GE(blue, 0);
  const Color target = list.backgroundColor[2];
  accessories::ArsenalAccessoryRigthPanelInfo& panel = screen->arsenalAccessoryRigthPanelInfo;
  ASSERT_TRUE(panel.background);
  const Color before = panel.background->color;
  ASSERT_FALSE(before == target);
  list.OnCellValueChange(blue, true);
  d.Advance(0.1f);
  EXPECT_GT(std::abs(panel.background->color.b - target.b), 0.01f) << "not there at once";
  d.Advance(2.5f);
  EXPECT_NEAR(panel.background->color.r, target.r, 0.01f);
  EXPECT_NEAR(panel.background->color.g, target.g, 0.01f);
  EXPECT_NEAR(panel.background->color.b, target.b, 0.01f);
  CloseScreen();
}

// The tooltip names its button; the tap that opened it does not close it, a later press does.
TEST_F(AccessoryEquipScreen, TheTooltipClosesOnAPressAfterAFifthOfASecond) {
  Ref<accessories::C_LArsenalAccessoryNew> screen = OpenScreen();
  ASSERT_TRUE(screen && screen->notifyObj);
  auto press = [this] {
    InputScript::SetKey(KeyCode::Mouse0, true);
    d.Advance(0.02f);
    InputScript::SetKey(KeyCode::Mouse0, false);
    d.Advance(0.02f);
  };
  screen->ShowNotify(screen->ButtonGroup);
  EXPECT_TRUE(screen->notifyObj->ActiveSelf());
  EXPECT_EQ(screen->_notifyContent->GetText(),
            "Lorem Ipsum is simply dummy text of the printing and typesetting  industry: ButtonGroup");
  press();
  EXPECT_TRUE(screen->notifyObj->ActiveSelf());
  d.Advance(0.3f);
  press();
  EXPECT_FALSE(screen->notifyObj->ActiveSelf());
  EXPECT_FALSE(screen->isShowNotify);
  CloseScreen();
}

// The fourth tab's icon turns white a moment after its tab opens, and back to amber when it
// closes.
TEST_F(AccessoryEquipScreen, TheFourthTabsIconFollowsItsTabAMomentLater) {
  Ref<accessories::C_LArsenalAccessoryNew> screen = OpenScreen();
  ASSERT_TRUE(screen && screen->iconsTab[3]);
  const Color amber(1, 178.0f / 255, 0, 1);
  ASSERT_TRUE(screen->iconsTab[3]->color == amber);
  screen->tabLocked.fill(false);  // whatever the weapon's level opens
  screen->SpecialAccessoriesToggle->SetIsOn(true);
  EXPECT_TRUE(screen->iconsTab[3]->color == amber);
  EXPECT_TRUE(screen->ListAccessoryGroup[3]->ActiveSelf());
  EXPECT_FALSE(screen->ListAccessoryGroup[0]->ActiveSelf()) << "the suppressor tab went off";
  d.Advance(0.1f);
  EXPECT_TRUE(screen->iconsTab[3]->color == Color::White());
  screen->CharmToggle->SetIsOn(true);
  d.Advance(0.1f);
  EXPECT_TRUE(screen->iconsTab[3]->color == amber);
  EXPECT_EQ(screen->currentTab, AccessoryTabType::Charm);
  CloseScreen();
}

// A locked tab shows its level notice on the side away from the screen's edge the pointer is
// near; its icon is greyed (the special tab's faded amber).
TEST_F(AccessoryEquipScreen, ALockedTabsNoticeStandsBesideThePointer) {
  Ref<accessories::C_LArsenalAccessoryNew> screen = OpenScreen();
  ASSERT_TRUE(screen);
  const int32_t gun = screen->WeaponId();
  CloseScreen();
  Ref<CM::Weapon> config = ConfigDataHelper::GetWeaponById(gun);
  ASSERT_TRUE(config);
  auto oldUnlock = config->UnlockAccessoryType;
  auto levels = NewMap<int32_t, int32_t>();
  for (int32_t type = 1; type <= 5; ++type) levels->Set(type, type == 1 ? 0 : 99);
  config->UnlockAccessoryType = levels;
  screen = OpenScreen();
  ASSERT_TRUE(screen);
  const auto magazine = static_cast<size_t>(AccessoryTabType::Magazine);
  const auto special = static_cast<size_t>(AccessoryTabType::SpecialAccessories);
  EXPECT_EQ(screen->accessoryBoder[magazine]->sprite, screen->boders[1]);
  EXPECT_TRUE(screen->accessoryIcon[magazine]->color == Color(101.0f / 255, 101.0f / 255, 101.0f / 255, 1));
  EXPECT_NEAR(screen->accessoryIcon[special]->color.a, 90.0f / 255, 1e-4);
  EXPECT_TRUE(screen->accessoryIcon[static_cast<size_t>(AccessoryTabType::Suppessor)]->color == Color::White());
  struct Row {
    Ref<Toggle> tab;
    float x;
    int notice;
    float offset;
  };
  for (const Row& r : {Row{screen->MagazineToggle, 961, 0, -25}, Row{screen->FlashLightToggle, 960, 1, 29.5f}}) {
    InputScript::SetMousePosition({r.x, 500, 0});
    r.tab->SetIsOn(true);
    EXPECT_TRUE(screen->notifyShown);
    EXPECT_EQ(screen->notifyIndex, r.notice);
    EXPECT_FLOAT_EQ(screen->notifyOffset, r.offset);
    EXPECT_EQ(screen->notifyContent, "Yêu cầu nâng cấp level 99");
  }
  // The tapped locked tab hid the list that was shown, and shows none.
  for (const Ref<GameObject>& list : screen->ListAccessoryGroup) EXPECT_FALSE(list->ActiveSelf());
  InputScript::SetMousePosition({0, 0, 0});
  config->UnlockAccessoryType = oldUnlock;
  CloseScreen();
}

// The upgrade button opens the feeding screen on the chosen accessory.
TEST_F(AccessoryEquipScreen, TheUpgradeButtonFeedsTheChosenAccessory) {
  Clear();
  Give("blue", suppressor, 3, 1, 0);
  // Every slot of the hub's gun open, so that the suppressor tab shows its list.
  Ref<CM::Weapon> gun = ConfigDataHelper::GetWeaponById(EquippedGun());
  ASSERT_TRUE(gun);
  struct Restore {
    Ref<CM::Weapon> w;
    Map<int32_t, int32_t> m;
    ~Restore() { w->UnlockAccessoryType = m; }
  } restore{gun, gun->UnlockAccessoryType};
  gun->UnlockAccessoryType = nullptr;
  Ref<accessories::C_LArsenalAccessoryNew> screen = OpenScreen();
  ASSERT_TRUE(screen);
  accessories::AccessoryViewControllerBase& list = screen->viewControllers[0];
  ASSERT_EQ(list.cells.size(), 1u);
  Tap(list, CellOf(list, "blue"));
  ASSERT_TRUE(Press(screen->arsenalAccessoryRigthPanelInfo.upgradeButton));
  d.Settle();
  Ref<E_LAccessoryUpgrade> feeding = d.Layer<E_LAccessoryUpgrade>();
  ASSERT_TRUE(feeding && feeding->C_LAccessoryUpgrade && feeding->C_LAccessoryUpgrade->accessoryUpgrade);
  EXPECT_EQ(feeding->C_LAccessoryUpgrade->accessoryUpgrade->ObjectID, "blue");
}

TEST_F(AccessoryEquipScreen, TutorialStepsRaiseAndLowerTheGroups) {
  Ref<accessories::C_LArsenalAccessoryNew> screen = OpenScreen();
  ASSERT_TRUE(screen);
  auto at = [](const Ref<GameObject>& g) { return g->GetTransform()->GetSiblingIndex(); };
  screen->SocketO->TutEvent->Call(10);
  EXPECT_TRUE(screen->PanelTUT->ActiveSelf());
  EXPECT_LT(screen->upgradeTint.r, 0.5f) << "the upgrade button is greyed";
  const int overlay = at(screen->PanelTUT);
  EXPECT_GT(at(screen->rawImage), overlay);
  EXPECT_GT(at(screen->ButtonGroup), overlay);
  EXPECT_GT(at(screen->RightPanelInfo), overlay);
  screen->SocketO->TutEvent->Call(11);
  EXPECT_LT(at(screen->rawImage), at(screen->PanelTUT));
  EXPECT_LT(at(screen->RightPanelInfo), at(screen->PanelTUT));
  const Vector3 bar = RectTransform::Of(screen->PanelTopbar->GetTransform().Get())->AnchoredPosition3D();
  EXPECT_FLOAT_EQ(bar.x, 106.6633f);
  EXPECT_FLOAT_EQ(bar.y, -43.86996f);
  screen->SocketO->TutEvent->Call(999);
  EXPECT_FALSE(screen->PanelTUT->ActiveSelf());
  EXPECT_FLOAT_EQ(screen->upgradeTint.r, 1);
}

// While open the equip screen borrows the hub's view: the pivot turns back to the model, the camera
// animator stops and the 3D group sits under the screen; an open tab centres the camera on the
// model's node of its type in that type's close-up. Closing gives it all back.
TEST_F(AccessoryEquipScreen, TheScreenBorrowsTheHubsViewWhileOpen) {
  d.Command("ShowArsenalNewWithTab", int32_t(-1), ArsenalTabType::Machinegun);
  d.Settle();
  d.Advance(1);
  Ref<C_LArsenal_New> hub = d.Layer<E_LArsenal_New>()->C_LArsenal_New;
  ASSERT_TRUE(hub && hub->RendererGroup && hub->cameraAtor);
  // The packaged machine gun has no menu model on the device: one shown by hand.
  Ref<GameObject> model = GameObject::Create("WeaponModel");
  model->GetTransform()->SetParent(hub->listItemRenderer[0]->GetTransform(), false);
  Ref<ViewItemController> view = model->AddComponent<ViewItemController>();
  view->itemPosition = {0.25f, 0, 0};
  view->SuppessorViewPositon = {1, 0, 0};
  view->SuppessorRawImage = {300, 200};
  Ref<C_TPSAccessoryPath> path = model->AddComponent<C_TPSAccessoryPath>();
  for (auto [node, name] : {std::pair{&path->TT, "TT"}, std::pair{&path->suppessor, "suppessor"}}) {
    Ref<GameObject> g = GameObject::Create(name);
    g->GetTransform()->SetParent(model->GetTransform(), false);
    *node = g->GetTransform();
  }
  ASSERT_GE(hub->lastSelectedIndex, 0);
  hub->listMachineGunRenderer[static_cast<size_t>(hub->lastSelectedIndex)] = model;
  hub->SetUpCameraAccessory(model, hub->cameraRotation);
  hub->isTapToGun = false;
  // Every part type open on the gun.
  ASSERT_TRUE(hub->currentWeaponSelected);
  auto unlock = hub->currentWeaponSelected->UnlockAccessoryType;
  hub->currentWeaponSelected->UnlockAccessoryType = nullptr;

  d.Command("ShowArsenalAccessoryWithTab", AccessoryTabType::Suppessor);
  d.Settle();
  Ref<accessories::C_LArsenalAccessoryNew> screen =
      d.Layer<accessories::E_LArsenalAccessoryNew>()->C_LArsenalAccessoryNew;
  ASSERT_TRUE(screen && screen->ContentObj);
  EXPECT_TRUE(hub->isTapToGun);
  EXPECT_EQ(hub->cameraAtor->Speed(), 0);
  EXPECT_EQ(hub->RendererGroup->GetTransform()->Parent().Get(), screen->ContentObj->GetTransform().Get());
  EXPECT_EQ(screen->viewItemScript.Get(), view.Get());
  EXPECT_EQ(hub->centerTrans.Get(), path->suppessor.Get());
  EXPECT_EQ(model->GetTransform()->LocalPosition(), (Vector3{1, 0, 0}));
  Ref<RectTransform> picture = screen->rawImage->GetTransform().As<RectTransform>();
  const float before = Vector2::Distance(picture->AnchoredPosition(), {300, 200});
  d.Advance(0.5f);
  EXPECT_LT(Vector2::Distance(picture->AnchoredPosition(), {300, 200}), before) << "the picture moves to the spot";

  d.Command("HideArsenalAccessoryNew");
  d.Settle();
  EXPECT_EQ(model->GetTransform()->LocalPosition(), (Vector3{0.25f, 0, 0}));
  EXPECT_FALSE(hub->centerTrans);
  EXPECT_EQ(hub->cameraAtor->Speed(), 1);
  EXPECT_EQ(hub->RendererGroup->GetTransform()->Parent().Get(), hub->ContentObj->GetTransform().Get());
  EXPECT_FALSE(view->LerpAnchor) << "the close-up's pending steps are cleared";
  hub->currentWeaponSelected->UnlockAccessoryType = unlock;
}

// Opened from the weapon upgrade screen's part button, the screen hands the 3D group back to that
// screen on closing (whose part buttons follow the model again); without it, to the hub.
TEST_F(AccessoryEquipScreen, ClosingOverTheWeaponUpgradeScreenGivesItTheViewBack) {
  d.Command("ShowArsenalNewWithTab", int32_t(-1), ArsenalTabType::Machinegun);
  d.Settle();
  d.Advance(1);
  Ref<C_LArsenal_New> hub = d.Layer<E_LArsenal_New>()->C_LArsenal_New;
  ASSERT_TRUE(hub && hub->RendererGroup && hub->currentWeaponSelected && hub->currentWeaponCellDtoSelected);
  auto unlock = hub->currentWeaponSelected->UnlockAccessoryType;
  hub->currentWeaponSelected->UnlockAccessoryType = nullptr;
  d.Command("ShowArsenalWeaponNew", hub->currentWeaponCellDtoSelected, hub->currentWeaponSelected);
  d.Settle();
  Ref<E_LArsenalWeaponNew> upgrade = d.Layer<E_LArsenalWeaponNew>();
  ASSERT_TRUE(upgrade && upgrade->C_LArsenalWeapon) << ::testing::PrintToString(d.StackNames());
  upgrade->C_LArsenalWeapon->SetHaveMoveNode(false);
  d.Command("ShowArsenalAccessoryWithTab", AccessoryTabType::Suppessor);
  d.Settle();
  Ref<accessories::C_LArsenalAccessoryNew> screen =
      d.Layer<accessories::E_LArsenalAccessoryNew>()->C_LArsenalAccessoryNew;
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->C_LArsenalWeapon, upgrade->C_LArsenalWeapon);
  EXPECT_EQ(hub->RendererGroup->GetTransform()->Parent().Get(), screen->ContentObj->GetTransform().Get());
  CloseScreen();
  EXPECT_EQ(hub->RendererGroup->GetTransform()->Parent().Get(),
            upgrade->C_LArsenalWeapon->GetContentObj()->GetTransform().Get());
  EXPECT_TRUE(upgrade->C_LArsenalWeapon->haveMoveNode);
  hub->currentWeaponSelected->UnlockAccessoryType = unlock;
}

// The hub shows the menu model of its machine gun (its package on the device); a chosen accessory
// goes on that model's mount of the open tab in its placement for this gun, and goes again with
// the none cell.
TEST_F(AccessoryEquipScreen, TheChosenAccessorySitsOnTheOpenTabsMountOfTheHubsWeapon) {
  Clear();
  Give("muzzle", suppressor, 1, 1, 0);
  const std::string name = "OnGunDeco" + std::to_string(suppressor->Id);
  suppressor->Model = Str(name);
  const int32_t gun = EquippedGun();
  const std::string factory = "Tests.AccessoryEquip.MenuWeapon" + std::to_string(gun);
  if (!AssetFactories::HasTemplate(factory))
    AssetFactories::RegisterTemplate(factory, [gun] { return MenuModelTemplates::Build(MenuModelKind::Weapon, gun); });
  const std::string package = VMF_FileHelper::GetPath(Str(AssetsManager::WeaponPackage(gun)), true);
  std::filesystem::create_directories(std::filesystem::path(package).parent_path());
  std::ofstream(package) << R"({"templates": [{"name": "Weapon)" << gun << R"(", "factory": ")" << factory << "\"}]}";
  ASSERT_TRUE(AssetsManager::HaveFmWeapon(gun));
  // Every part type open on the gun.
  Ref<CM::Weapon> config = ConfigDataHelper::GetWeaponById(gun);
  ASSERT_TRUE(config);
  auto unlock = config->UnlockAccessoryType;
  config->UnlockAccessoryType = nullptr;
  Ref<accessories::C_LArsenalAccessoryNew> screen = OpenScreen();
  std::filesystem::remove(package);
  ASSERT_TRUE(screen);
  ASSERT_EQ(screen->WeaponId(), gun);
  ASSERT_TRUE(screen->centerItemFollow) << "the hub holds its weapon's model";
  ASSERT_TRUE(screen->centerItemFollow->suppessor && screen->viewItemScript);
  EXPECT_EQ(d.Layer<E_LArsenal_New>()->C_LArsenal_New->centerTrans.Get(), screen->centerItemFollow->suppessor.Get())
      << "the open tab centres the view on its mount";
  const std::string path = "Weapons/FM/Shorehold/DecoItems/" + name;
  if (!Templates::Contains(path))
    Templates::Register(path, [name, gun] {
      Ref<GameObject> g = GameObject::Create(name);
      Ref<AccessoryPositionController> place = g->AddComponent<AccessoryPositionController>();
      place->OnWeaponTrans[static_cast<size_t>(gun)] = New<ObjTrans>(ObjTrans{{0, 0.1f, 0}, {0, 90, 0}, {2, 2, 2}});
      return g;
    });
  accessories::AccessoryViewControllerBase& list = screen->viewControllers[0];
  list.Shown();
  const int32_t muzzle = CellOf(list, "muzzle");
  ASSERT_GE(muzzle, 0);
  list.OnCellValueChange(muzzle, true);
  ASSERT_TRUE(screen->currentAccessoryClicked);
  const Ref<Transform>& shown = screen->currentAccessoryClicked->GetTransform();
  EXPECT_EQ(shown->Parent().Get(), screen->centerItemFollow->suppessor.Get());
  EXPECT_EQ(shown->LocalPosition(), (Vector3{0, 0.1f, 0}));
  EXPECT_EQ(shown->LocalScale(), (Vector3{2, 2, 2}));
  screen->ShowNoneCell();
  d.Settle();
  EXPECT_FALSE(screen->currentAccessoryClicked);
  CloseScreen();
  config->UnlockAccessoryType = unlock;
}

// The panel's comparison on a weapon of plain figures: the change each line would bring (rounded
// to two places, halves to even), a worn accessory's figures, the lines listed as special.
TEST(AccessoryEquipPanel, ComparesTheChosenAccessoryWithTheWeapon) {
  auto weapon = New<CM::Weapon>();
  weapon->GunAttribute = New<CM::GunAttribute>();
  weapon->GunAttribute->PVEDamage = 10;
  weapon->GunAttribute->FiringRate = 5;
  auto cell = New<WeaponCellDto>();
  cell->ID = 7;
  cell->UpgradeTime = NewList<DateTime>();
  using A = AccessoryAttributeType;
  auto accessory = [](int32_t on, std::vector<std::pair<A, float>> lines) {
    auto attrs = NewList<Ref<NAttribute::AccessoryAttribute>>();
    for (auto [t, v] : lines) attrs->push_back(New<NAttribute::AccessoryAttribute>(t, v));
    auto a = New<AccessoryCellDto>();
    a->Name = Str("Brake");
    a->Level = 2;
    a->WeaponsUsing = on;
    a->AccessoryDetail = New<AccessoryDetail>(AccessoryQuality::Rare, attrs);
    return a;
  };
  struct Row {
    const char* name;
    int32_t on;
    std::vector<std::pair<A, float>> lines;
    const char* damageChange;  // nullptr: hidden
    const char* damageFigure;
  };
  const Row rows[] = {
      {"a quarter-cent half rounds to even", 0, {{A::PVEDamage, 0.125f}}, "+0.12", "10"},
      {"the other half rounds up", 0, {{A::PVEDamage, 0.135f}}, "+0.14", "10"},
      {"worn by the weapon: its figures, no change", 7, {{A::PVEDamage, 2.5f}}, nullptr, "12.5"},
      {"a line it lacks changes nothing", 0, {{A::FiringRate, 1}}, nullptr, "10"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    accessories::ArsenalAccessoryRigthPanelInfo panel;
    panel.UpdateContent(cell, weapon, PowerRequireData{});
    EXPECT_EQ(panel.figureTxt[0], "10");
    panel.UpdateAccessoryContent(accessory(r.on, r.lines));
    EXPECT_EQ(panel.nameTxt, "BRAKE");
    EXPECT_EQ(panel.qualityTxt, "RARE");
    EXPECT_EQ(panel.figureTxt[0], r.damageFigure);
    EXPECT_EQ(panel.addedShown[0] && panel.addedTxt[0] != "0", r.damageChange != nullptr) << panel.addedTxt[0];
    if (r.damageChange) {
      EXPECT_EQ(panel.addedTxt[0], r.damageChange);
    }
    EXPECT_FALSE(panel.addedPowerShown && r.on == 7) << "a worn accessory shows no power change";
  }
  // Five special lines of listable kinds and one pair kind: the pair kind takes no slot, its value
  // line is listed under the pair's name, and the first four are listed.
  accessories::ArsenalAccessoryRigthPanelInfo panel;
  panel.UpdateContent(cell, weapon, PowerRequireData{});
  panel.UpdateAccessoryContent(accessory(0, {{A::IncreaseDamageType, 3},
                                             {A::IncreaseDamageValue, 0.1234f},
                                             {A::EarnCash, 1},
                                             {A::EarnExp, 2},
                                             {A::EarnRank, 3},
                                             {A::BzkSpawnRate, 4}}));
  EXPECT_EQ(panel.specialAttributeName[0],
            ArsenalHelpper::GetIncreaseValueAttributeNameByIncreaseType(A::IncreaseDamageValue));
  EXPECT_FLOAT_EQ(panel.specialAttributeValue[0], 0.123f);
  EXPECT_EQ(panel.specialAttributeName[3], "EarnRank");
  EXPECT_TRUE(std::all_of(panel.specialShown.begin(), panel.specialShown.end(), [](bool b) { return b; }));
}

// The list's container is at least the viewport wide and scrolls the selected cell into view,
// never beyond its end.
TEST(AccessoryEquipList, ScrollsTheSelectedCellIntoView) {
  struct Row {
    size_t count;
    int32_t selected;
    float viewport, width, offset;
  };
  // Cells of 200 with spacing 10 and padding 10.
  const Row rows[] = {
      {3, 1, 500, 850, 0},        // the second cell: one step before it is none
      {10, 5, 1200, 2320, 840},   // 4 steps of 210
      {10, 9, 1200, 2320, 1120},  // clamped to the container's end
      {2, 0, 1200, 1200, 0},      // a short list fills the viewport
  };
  for (const Row& r : rows) {
    accessories::AccessoryViewControllerBase list;
    list.viewportWidth = r.viewport;
    list.ListAccessoryCellDto = NewList<Ref<AccessoryCellDto>>();
    for (size_t i = 0; i < r.count; ++i) list.ListAccessoryCellDto->push_back(New<AccessoryCellDto>());
    list.SetScrollRectSetting();
    list.UpdateScrollPositon(r.selected);
    EXPECT_FLOAT_EQ(list.containerWidth, r.width) << r.count;
    EXPECT_FLOAT_EQ(list.containerOffset, r.offset) << r.count << " at " << r.selected;
  }
}

// Feeding with an economy of round figures: a common consumable is worth 40 experience and 7 Cash,
// a rare one 90 and 11; a common accessory's steps from level 1 to 4 take 100, 200, 300 and 400.
class AccessoryFeeding : public AccessoryInventory {
 protected:
  void SetUp() override {
    AccessoryInventory::SetUp();
    Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::GetGameConfig();
    ASSERT_TRUE(config && config->AccessoryConfig);
    saved_ = config->AccessoryConfig;
    auto economy = New<CM::AccessoryConfig>(*saved_);
    economy->UpgradePoint = New<CM::AccessoryPoint>(NewArray<float>({40, 90, 0, 0}), NewArray<float>({0, 0, 0, 0, 0}),
                                                    NewArray<float>({0}));
    economy->UpgradeExp = NewMap<int32_t, int32_t>();
    // The rows of the quality index and of the stored quality alike.
    for (int32_t row : {0, 10})
      for (int32_t level = 1; level <= 4; ++level) economy->UpgradeExp->Set(row + level, level * 100);
    auto cash = NewMap<int32_t, int32_t>();
    cash->Set(1, 7);
    auto rare = NewMap<int32_t, int32_t>();
    rare->Set(1, 11);
    economy->MuzzleCash = NewMap<int32_t, Map<int32_t, int32_t>>();
    economy->MuzzleCash->Set(1, cash);
    economy->MuzzleCash->Set(2, rare);
    config->AccessoryConfig = economy;
  }
  void TearDown() override {
    ConfigDataHelper::GetGameConfig()->AccessoryConfig = saved_;
    AccessoryInventory::TearDown();
  }

  // The feeding screen of the accessory `id`, opened from the inventory (kept in `from`) with it
  // picked.
  Ref<C_LAccessoryUpgrade> OpenFeeding(const char* id, Ref<AccessoryInventoryController>* from = nullptr) {
    Ref<AccessoryInventoryController> inv = Open();
    if (from) *from = inv;
    EXPECT_TRUE(inv);
    if (!inv) return nullptr;
    inv->SelectAccessory(Cell(inv->allAccessory, id));
    inv->ShowAccessoryUpgrade();
    d.Settle();
    Ref<E_LAccessoryUpgrade> layer = d.Layer<E_LAccessoryUpgrade>();
    EXPECT_TRUE(layer && layer->C_LAccessoryUpgrade);
    return layer ? layer->C_LAccessoryUpgrade : nullptr;
  }
  void SetCash(int64_t cash) {
    for (const Ref<RS::GetAccountResponseData>& account : {Cached(), C_LocalDatabaseManager::NeedAccount()})
      account->AccountInfo->Cash = cash;
  }
  int32_t Picked(const Ref<C_LAccessoryUpgrade>& s, const char* objectId) {
    int32_t n = 0;
    for (const Str& id : *s->ConsumeIds) n += id == objectId;
    return n;
  }

  Ref<CM::AccessoryConfig> saved_;
};

// A special row's notice names its line and value and what one level adds: a fifth, to two
// places.
TEST_F(AccessoryFeeding, ASpecialRowsNoticeShowsItsLineAndALevelsGain) {
  Give("up", suppressor, 1, 1, 0);
  Ref<C_LAccessoryUpgrade> s = OpenFeeding("up");
  ASSERT_TRUE(s && s->specialAttributes[1] && s->showNotify[1]);
  s->specialAttributeName[1] = "Crit";
  s->specialAttributeValue[1] = 3.33f;
  s->specialAttributes[1]->SetActive(true);
  Ref<Button> row = s->specialAttributes[1]->GetComponent<Button>();
  ASSERT_TRUE(row && row->Press());
  EXPECT_TRUE(s->showNotify[1]->notifyObj->ActiveSelf());
  EXPECT_EQ(s->showNotify[1]->contentTxt->GetText(), "Crit 3.33");
  EXPECT_EQ(s->showNotify[1]->addedValueTxt->GetText(), "+0.67");
  EXPECT_FALSE(s->showNotify[0]->notifyObj->ActiveSelf());
}

TEST_F(AccessoryFeeding, PicksPreviewTheStepsAndTheUpgradeEatsThem) {
  const int32_t gun = EquippedGun();
  Give("up", suppressor, 1, 1, 0, 30);
  for (const char* id : {"c1", "c2", "c3", "c4", "c6"}) Give(id, suppressor, 1, 1, 0);
  Give("rare", suppressor, 2, 1, 0);
  Give("eq", suppressor, 1, 1, gun);
  Ref<AccessoryInventoryController> inv;
  Ref<C_LAccessoryUpgrade> s = OpenFeeding("up", &inv);
  ASSERT_TRUE(s);
  ASSERT_TRUE(s->accessoryUpgrade);
  EXPECT_EQ(s->accessoryUpgrade->ObjectID, "up");
  EXPECT_EQ(s->expValueTxt, "30/100");
  EXPECT_EQ(s->ConsumeIds->size(), 5u);

  // One common consumable: a second fill up to 70 of the first step, the stars one level up.
  s->OnCellTapped(Str("c1"));
  EXPECT_EQ(s->tempAddedExp, 40);
  EXPECT_EQ(s->tempCashUpgrade, 7);
  EXPECT_FLOAT_EQ(s->currentExpFill, 0.3f);
  EXPECT_FLOAT_EQ(s->addedExpFill, 0.7f);
  EXPECT_EQ(s->expValueTxt, "70/100");
  EXPECT_EQ(s->previewLevel, 2);
  EXPECT_EQ(s->cashUpgradeValueTxt, "7");
  // Its slot shows it.
  ASSERT_TRUE(s->ElementScripts[0] && s->ElementScripts[0]->accessoryInventoryScrollCellContent);
  EXPECT_TRUE(s->ElementScripts[0]->GetGameObject()->ActiveSelf());
  ASSERT_TRUE(s->ElementScripts[0]->accessoryInventoryScrollCellContent->currentItemData);
  EXPECT_EQ(s->ElementScripts[0]->accessoryInventoryScrollCellContent->currentItemData->ObjectID, "c1");
  // Tapped again it is taken back.
  s->OnCellTapped(Str("c1"));
  EXPECT_EQ(s->tempAddedExp, 0);
  EXPECT_EQ(s->GetCurrentSlotPicked(), 0);
  EXPECT_TRUE(s->upgradeButton->ActiveSelf());
  // A tap on its slot puts it back as well.
  s->OnCellTapped(Str("c1"));
  ASSERT_EQ(s->GetCurrentSlotPicked(), 1);
  ASSERT_TRUE(s->ElementScripts[0]->myButton && s->ElementScripts[0]->myButton->Press());
  EXPECT_EQ(s->tempAddedExp, 0);
  EXPECT_EQ(s->GetCurrentSlotPicked(), 0);
  EXPECT_FALSE(s->ElementScripts[0]->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(s->emptyObjs[0]->ActiveSelf());
  // A rare one carries past the first step: 120 - 100 of the second step, in one fill.
  s->OnCellTapped(Str("rare"));
  EXPECT_EQ(s->expValueTxt, "20/200");
  EXPECT_FLOAT_EQ(s->currentExpFill, 0.1f);
  EXPECT_EQ(s->previewLevel, 3);
  EXPECT_EQ(s->cashUpgradeValueTxt, "11");
  // The accessory itself is no consumable.
  s->OnCellTapped(Str("up"));
  EXPECT_EQ(Picked(s, "up"), 0);
  // An equipped one is asked about; its yes picks it.
  s->OnCellTapped(Str("eq"));
  d.Settle();
  EXPECT_EQ(Picked(s, "eq"), 0);
  ASSERT_TRUE(d.Press(kConfirmOk));
  d.Settle();
  EXPECT_EQ(Picked(s, "eq"), 1);
  for (const char* id : {"c2", "c3", "c4"}) s->OnCellTapped(Str(id));
  ASSERT_EQ(s->GetCurrentSlotPicked(), 5);
  // A sixth is refused.
  s->OnCellTapped(Str("c6"));
  EXPECT_EQ(Picked(s, "c6"), 0);
  EXPECT_TRUE(s->isFullSlotPickAccessory);
  const int32_t price = 11 + 7 * 4;
  ASSERT_EQ(s->tempCashUpgrade, price);
  EXPECT_EQ(s->tempAddedExp, 90 + 40 * 4);

  // One Cash short: the Cash dialog and nothing sent.
  InventoryHeard moreCash(InventoryMessage(SetOf(s->SocketO), "ShowPopupConfirm"));
  SetCash(price - 1);
  ASSERT_TRUE(s->cashUpgradeButton && s->cashUpgradeButton->Press());
  d.Settle();
  ASSERT_EQ(moreCash.Calls().size(), 1u);
  EXPECT_EQ(moreCash.Calls()[0][0], std::to_string(static_cast<int>(PopupConfirmEnum::MoreCash)));
  EXPECT_EQ(s->GetCurrentSlotPicked(), 5);
  EXPECT_TRUE(Find(Cached(), "c2"));

  // Enough: 30 + 250 experience make one level (100) with 180 over, the five are eaten.
  SetCash(price);
  s->OnUpgradeAccessory();
  d.Settle();
  Ref<CM::AccessoryInfo> up = Find(Cached(), "up");
  ASSERT_TRUE(up);
  EXPECT_EQ(up->Level, 2);
  EXPECT_EQ(up->Exp, 180);
  EXPECT_EQ(Cached()->AccountInfo->Cash, 0);
  for (const char* id : {"rare", "eq", "c2", "c3", "c4"}) {
    EXPECT_FALSE(Find(Cached(), id)) << id;
    EXPECT_FALSE(Cell(inv->allAccessory, id)) << id;
    EXPECT_FALSE(Cell(s->allAccessory, id)) << id;
  }
  EXPECT_TRUE(Find(Cached(), "c6"));
  ASSERT_TRUE(s->accessoryUpgrade);
  EXPECT_EQ(s->accessoryUpgrade->Level, 2);
  EXPECT_EQ(s->accessoryUpgrade->Exp, 180);
  EXPECT_EQ(s->GetCurrentSlotPicked(), 0);
  EXPECT_EQ(s->tempAddedExp, 0);
  EXPECT_TRUE(s->upgradeButton->ActiveSelf());
  EXPECT_FALSE(s->cashButton->ActiveSelf());
  EXPECT_EQ(s->expValueTxt, "180/200");
}

// The pack preview: a seeded roll gives the same sample twice; the sample holds 30, none common
// from the fifth on; each type tab lists exactly the sample's records of its type, once.
TEST_F(AccessoryInventory, PackPreviewRollsItsSampleAndTabsIt) {
  d.Command("ShowAccessoryPack");
  d.Settle();
  Ref<E_LAccessoryPack> layer = d.Layer<E_LAccessoryPack>();
  ASSERT_TRUE(layer && layer->C_LAccessoryPack);
  Ref<C_LAccessoryPack> pack = layer->C_LAccessoryPack;
  auto describe = [](const ArsenalHelpper::Cells& cells) {
    std::vector<std::string> rows;
    for (const Ref<AccessoryCellDto>& c : *cells)
      rows.push_back(std::to_string(c->ID) + "/" + std::to_string(c->Level) + "/" +
                     std::to_string(static_cast<int>(c->AccessoryDetail->Quality)) + "/" +
                     std::to_string(c->AccessoryDetail->Attributes->size()));
    return rows;
  };
  Random first(97), second(97);
  pack->random = &first;
  ArsenalHelpper::Cells a = pack->GetAllAccessory();
  pack->random = &second;
  ArsenalHelpper::Cells b = pack->GetAllAccessory();
  EXPECT_EQ(describe(a), describe(b));
  ASSERT_EQ(pack->GetAllItem()->size(), 30u);
  for (size_t i = 4; i < 30; ++i)
    EXPECT_NE((*pack->GetAllItem())[i]->AccessoryDetail->Quality, AccessoryQuality::Common);

  const struct {
    int tab;
    int type;  // -1 all, -2 none
  } tabs[] = {{0, -1}, {1, 1}, {2, 0}, {3, 2}, {4, 3}, {5, -2}, {6, 4}};
  for (const auto& t : tabs) {
    SCOPED_TRACE(t.tab);
    pack->tabToggles[static_cast<size_t>(t.tab)]->SetIsOn(true);
    d.Settle();
    Ref<AccessoryScrollView> list =
        pack->ListAccessoryElement[static_cast<size_t>(t.tab)]->GetComponent<AccessoryScrollView>();
    ASSERT_TRUE(list);
    size_t want = 0;
    for (const Ref<AccessoryCellDto>& c : *pack->GetAllItem())
      want += t.type == -1 || static_cast<int>(c->Type) == t.type;
    if (t.type == -2) want = 0;
    EXPECT_EQ(list->cells.size(), want);
    for (const Ref<AccessoryCellInformation>& cell : list->cells)
      if (t.type >= 0) {
        EXPECT_EQ(static_cast<int>(cell->accessory->Type), t.type);
      }
  }
  EXPECT_EQ(pack->currentTab, AccessoryTabType::SpecialAccessories);
  // A tapped cell fills the panel: one row per line.
  Ref<AccessoryScrollView> all = pack->ListAccessoryElement[0]->GetComponent<AccessoryScrollView>();
  ASSERT_FALSE(all->cells.empty());
  Ref<AccessoryCellInformation> cell = all->cells.front();
  cell->OnClick();
  EXPECT_EQ(pack->Type, cell->type);
  const size_t lines = cell->accessory->AccessoryDetail->Attributes->size();
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(pack->options[i], i < lines);
}

// The ticket toggle against a game server: the five-ticket limit, one request for a double press
// while the answer is held, and a refusal leaves the buttons as the ticket is.
class TicketInventory : public AccessoryInventory {
 protected:
  void SetUp() override {
    AccessoryInventory::SetUp();
    server.On("/api/token/get", [](const httplib::Request&, httplib::Response& res) {
      res.status = 200;
      res.set_content("\"tok-1\"", "application/octet-stream");
    });
    Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
    C_ApiManager::SetServerOverride(server.Url("/"));
  }
  void TearDown() override {
    C_ApiManager::SetServerOverride("");
    Workers::SetDeterministic(true);
    if (savedTickets_) {
      ConfigDataHelper::GetGameConfig()->Tickets = savedTickets_;
      ConfigDataHelper::GetGameConfig()->TicketTypeConfig = savedTypes_;
    }
    AccessoryInventory::TearDown();
  }
  // The server answers `path` with `code` (an empty record with 200), once `hold` is let go.
  void AnswerAt(const char* path, int code, std::shared_ptr<std::atomic<bool>> hold) {
    server.On(path, [code, hold](const httplib::Request&, httplib::Response& res) {
      while (hold && hold->load()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
      res.status = 200;
      std::string body = "{\"ReturnCode\":" + std::to_string(code) + ",\"Message\":null";
      if (code == 200) body += ",\"Data\":{}";
      res.set_content(Gzip::Compress(body + "}"), "application/octet-stream");
    });
  }
  // How many requests reached `path`.
  size_t RequestsTo(const char* path) {
    size_t n = 0;
    for (const services_test::SeenRequest& r : server.Requests()) n += r.path == path;
    return n;
  }
  void Answer(int code, std::shared_ptr<std::atomic<bool>> hold = nullptr) {
    AnswerAt("/api/ticket/EquipTicket/", code, std::move(hold));
  }
  size_t Requests() { return RequestsTo("/api/ticket/EquipTicket/"); }
  // Steps the main loop until the screen's call under `key` has had its answer handed back, then
  // puts the workers back in step with the frames. A held call runs on a free worker thread, which
  // Settle cannot see once it has started and which a loaded machine may hold up for many frames;
  // the wall clock only bounds a call that never ends.
  template <class Screen>
  void AnswerArrives(const Screen& screen, const std::string& key) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (screen.InFlight(key) && std::chrono::steady_clock::now() < until) {
      d.Advance(1.0f / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Workers::SetDeterministic(true);
    ASSERT_FALSE(screen.InFlight(key)) << key << " was never answered";
    d.Settle();
  }
  // The cached tickets: one of each shown Shorehold kind, the first `equipped` of them equipped.
  std::vector<int32_t> HoldTickets(size_t equipped) {
    // Six Shorehold kinds at least: copies of the first configured ticket where the data has fewer.
    Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::GetGameConfig();
    savedTickets_ = config->Tickets;
    savedTypes_ = config->TicketTypeConfig;
    config->Tickets = New<ListVec<Ref<CM::Ticket>>>(*savedTickets_);
    config->TicketTypeConfig = New<CM::TicketTypeConfig>(*savedTypes_);
    config->TicketTypeConfig->Shorehold = New<ListVec<int32_t>>(*savedTypes_->Shorehold);
    for (int32_t id = 9001; config->TicketTypeConfig->Shorehold->size() < 6; ++id) {
      auto t = New<CM::Ticket>(*savedTickets_->front());
      t->Id = id;
      t->Hide = false;
      config->Tickets->push_back(t);
      config->TicketTypeConfig->Shorehold->push_back(id);
    }
    std::vector<int32_t> ids;
    auto held = NewList<Ref<CM::TicketInfo>>();
    for (const Ref<CM::Ticket>& t : *ConfigDataHelper::GetAllTicket()) {
      List<int32_t> shorehold = ConfigDataHelper::GetTicketShorehold();
      if (!t || t->Hide || std::find(shorehold->begin(), shorehold->end(), t->Id) == shorehold->end()) continue;
      ids.push_back(t->Id);
      held->push_back(
          New<CM::TicketInfo>(t->Id, 3, ids.size() <= equipped ? CE::TicketState::Equipped : CE::TicketState::None));
    }
    std::lock_guard lock(C_DataManager::StoreLock());
    auto backpack = New<Korvane::API::SharedData::Models::Core::HttpResponse<Ref<RS::GetBackpackItemsResponseData>>>();
    backpack->ReturnCode = Korvane::API::SharedData::Enums::ReturnCode::OK;
    backpack->Data = New<RS::GetBackpackItemsResponseData>();
    backpack->Data->TicketInfos = held;
    C_DataManager::GetBackpackItemsResponseData = backpack;
    C_DataManager::GetTicketResponseData = nullptr;
    return ids;
  }
  static Ref<BoosterCellDto> Ticket(const Ref<AccessoryInventoryController>& inv, int32_t id) {
    for (const Ref<BoosterCellDto>& t : *inv->allTicket)
      if (t->ID == id) return t;
    return nullptr;
  }

  services_test::LoopbackServer server;
  List<Ref<CM::Ticket>> savedTickets_;
  Ref<CM::TicketTypeConfig> savedTypes_;
};

TEST_F(TicketInventory, FiveEquippedIsTheLimitButUnequipIsSent) {
  std::vector<int32_t> ids = HoldTickets(5);
  ASSERT_GE(ids.size(), 6u);
  Ref<AccessoryInventoryController> inv = Open();
  ASSERT_TRUE(inv);
  d.Advance(0.1f);  // the grid selects its first cell once shown
  InventoryHeard oks(InventoryMessage(SetOf(inv->SocketO), "ShowPopupOk"));
  Answer(200);
  inv->SelectTicket(Ticket(inv, ids[5]));
  ASSERT_TRUE(inv->equipTicketButton->ActiveSelf());
  inv->OnEquipTicket();
  d.Settle();
  ASSERT_EQ(oks.Calls().size(), 1u);
  EXPECT_NE(oks.Calls()[0][0].find("5"), std::string::npos);
  EXPECT_EQ(Requests(), 0u);
  inv->SelectTicket(Ticket(inv, ids[0]));
  ASSERT_TRUE(inv->unEquipTicketButton->ActiveSelf());
  inv->OnEquipTicket();
  d.Settle();
  EXPECT_EQ(Requests(), 1u);
  EXPECT_EQ(inv->CountTicketEquiped(), 4);
  EXPECT_TRUE(inv->equipTicketButton->ActiveSelf());
  EXPECT_FALSE(inv->unEquipTicketButton->ActiveSelf());
}

TEST_F(TicketInventory, ADoublePressTogglesOnceAndARefusalSwapsNoButtons) {
  std::vector<int32_t> ids = HoldTickets(0);
  ASSERT_FALSE(ids.empty());
  Ref<AccessoryInventoryController> inv = Open();
  ASSERT_TRUE(inv);
  d.Advance(0.1f);  // the grid selects its first cell once shown
  inv->SelectTicket(Ticket(inv, ids[0]));
  auto hold = std::make_shared<std::atomic<bool>>(true);
  Answer(200, hold);
  Workers::SetDeterministic(false);
  inv->OnEquipTicket();
  d.Advance(0.6f);
  ASSERT_TRUE(inv->InFlight("EquipTicket:" + std::to_string(ids[0])));
  inv->OnEquipTicket();
  hold->store(false);
  AnswerArrives(*inv, "EquipTicket:" + std::to_string(ids[0]));
  EXPECT_EQ(Requests(), 1u);
  EXPECT_TRUE(Ticket(inv, ids[0])->isEquip);
  EXPECT_TRUE(inv->unEquipTicketButton->ActiveSelf());
  EXPECT_FALSE(inv->equipTicketButton->ActiveSelf());

  Answer(613);
  inv->OnEquipTicket();
  d.Settle();
  EXPECT_EQ(Requests(), 2u);
  EXPECT_TRUE(Ticket(inv, ids[0])->isEquip);
  EXPECT_TRUE(inv->unEquipTicketButton->ActiveSelf()) << "the refused unequip leaves the ticket equipped";
  EXPECT_FALSE(inv->equipTicketButton->ActiveSelf());
}

// The equip screen against a game server (the ticket fixture's): a double press while the answer
// is held sends one equip; a refusal takes the loading overlay down and changes no record, cell or
// tab mark.
class AccessoryEquipServer : public TicketInventory {
 protected:
  void Answer(int code, std::shared_ptr<std::atomic<bool>> hold = nullptr) {
    AnswerAt("/api/accessory/EquipAccessory/", code, std::move(hold));
  }
  size_t Requests() { return RequestsTo("/api/accessory/EquipAccessory/"); }
};

TEST_F(AccessoryEquipServer, ADoublePressSendsOneEquipAndARefusalChangesNothing) {
  for (const Ref<RS::GetAccountResponseData>& account : {Cached(), C_LocalDatabaseManager::NeedAccount()})
    account->AccessoryInfos = NewList<Ref<CM::AccessoryInfo>>();
  d.Command("ShowArsenalNewWithTab", int32_t(-1), ArsenalTabType::Machinegun);
  d.Settle();
  d.Advance(1);
  Give("a", suppressor, 2, 2, 0);
  Give("b", suppressor, 1, 1, 0);
  // Every slot of the hub's gun open.
  Ref<CM::Weapon> gunConfig = ConfigDataHelper::GetWeaponById(EquippedGun());
  ASSERT_TRUE(gunConfig);
  auto oldUnlock = gunConfig->UnlockAccessoryType;
  gunConfig->UnlockAccessoryType = nullptr;
  struct Restore {
    Ref<CM::Weapon> w;
    Map<int32_t, int32_t> m;
    ~Restore() { w->UnlockAccessoryType = m; }
  } restore{gunConfig, oldUnlock};
  d.Command("ShowArsenalAccessoryWithTab", AccessoryTabType::Suppessor);
  d.Settle();
  Ref<accessories::E_LArsenalAccessoryNew> layer = d.Layer<accessories::E_LArsenalAccessoryNew>();
  ASSERT_TRUE(layer && layer->C_LArsenalAccessoryNew);
  Ref<accessories::C_LArsenalAccessoryNew> screen = layer->C_LArsenalAccessoryNew;
  const int32_t gun = screen->WeaponId();
  ASSERT_NE(gun, 0);
  accessories::AccessoryViewControllerBase& list = screen->viewControllers[0];
  ASSERT_EQ(list.cells.size(), 2u);
  auto at = [&](const char* id) {
    for (const accessories::AccessoryScrollViewCell& c : list.cells)
      if (c.accessory->ObjectID == id) return c.myIndex;
    return -1;
  };
  InventoryHeard hidden(InventoryMessage(SetOf(screen->SocketO), "HideLoading"));

  list.OnCellValueChange(at("a"), true);
  auto hold = std::make_shared<std::atomic<bool>>(true);
  Answer(200, hold);
  Workers::SetDeterministic(false);
  screen->OnEquipAccessory();
  d.Advance(0.6f);
  ASSERT_TRUE(screen->InFlight("Equip:a"));
  screen->OnEquipAccessory();
  hold->store(false);
  AnswerArrives(*screen, "Equip:a");
  EXPECT_EQ(Requests(), 1u);
  EXPECT_EQ(Cell(screen->allAccessory, "a")->WeaponsUsing, gun);
  EXPECT_TRUE(screen->equipedImage[0]->ActiveSelf());

  // Replacing it with "b" is refused: both stay as they were.
  list.OnCellValueChange(at("b"), true);
  Answer(600);
  const size_t hides = hidden.Calls().size();
  screen->OnEquipAccessory();
  d.Settle();
  EXPECT_EQ(Requests(), 2u);
  EXPECT_EQ(hidden.Calls().size(), hides + 1) << "the loading overlay goes";
  EXPECT_EQ(Cell(screen->allAccessory, "a")->WeaponsUsing, gun);
  EXPECT_EQ(Cell(screen->allAccessory, "b")->WeaponsUsing, 0);
  EXPECT_TRUE(list.cells[static_cast<size_t>(at("a"))].equipedMark);
  EXPECT_FALSE(list.cells[static_cast<size_t>(at("b"))].equipedMark);
  EXPECT_TRUE(screen->arsenalAccessoryRigthPanelInfo.equipButton->ActiveSelf()) << "b is still not worn";
}

// The feeding grids: the fed accessory marked, a tap on a cell picking and a tap back giving it up,
// a grid shown late showing the picks made before, the eaten cells gone after the upgrade.
TEST_F(AccessoryFeeding, TheGridsMarkPicksAndLoseTheEatenCells) {
  Give("up", suppressor, 1, 1, 0, 30);
  for (const char* id : {"c1", "c2"}) Give(id, suppressor, 1, 1, 0);
  Give("light", flashLight, 1, 1, 0);
  Ref<C_LAccessoryUpgrade> s = OpenFeeding("up");
  ASSERT_TRUE(s);
  d.Advance(0.1f);
  ASSERT_EQ(s->lists.size(), 6u);
  const auto& all = s->lists[0];
  ASSERT_EQ(all->cells.size(), 4u);
  auto cellOf = [](const Ref<accessories::AccessoryUpgradeScrollViewBase>& list, const char* id) {
    for (const auto& c : list->cells)
      if (c->accessory->ObjectID == id) return c;
    return Ref<accessories::AccessoryUpgradeScrollViewCell>();
  };
  auto shown = [](const Ref<Image>& mark) { return mark->GetGameObject()->ActiveSelf(); };
  EXPECT_TRUE(shown(cellOf(all, "up")->upgradeSelectedImage));
  EXPECT_FALSE(shown(cellOf(all, "c1")->upgradeSelectedImage));

  cellOf(all, "c1")->myToggle->SetIsOn(true);
  EXPECT_EQ(Picked(s, "c1"), 1);
  EXPECT_TRUE(shown(cellOf(all, "c1")->selectedBG));
  // The suppressor grid, first shown now, marks the pick and leaves the flash light out.
  const auto& suppressors = s->lists[1];
  suppressors->GetGameObject()->SetActive(true);
  d.Advance(0.1f);
  ASSERT_EQ(suppressors->cells.size(), 3u);
  EXPECT_TRUE(shown(cellOf(suppressors, "c1")->selectedBG));
  // Another pick, then a tap back on the first gives it up; the marks follow in both grids.
  cellOf(all, "c2")->myToggle->SetIsOn(true);
  cellOf(all, "c1")->myToggle->SetIsOn(true);
  EXPECT_EQ(Picked(s, "c1"), 0);
  EXPECT_EQ(Picked(s, "c2"), 1);
  EXPECT_FALSE(shown(cellOf(suppressors, "c1")->selectedBG));
  EXPECT_TRUE(shown(cellOf(suppressors, "c2")->selectedBG));
  // The fed accessory is no consumable.
  cellOf(all, "up")->myToggle->SetIsOn(true);
  EXPECT_EQ(Picked(s, "up"), 0);

  SetCash(1000);
  s->OnUpgradeAccessory();
  d.Settle();
  ASSERT_FALSE(Find(Cached(), "c2"));
  EXPECT_EQ(all->cells.size(), 3u);
  EXPECT_EQ(suppressors->cells.size(), 2u);
  for (const auto& list : {all, suppressors}) {
    EXPECT_FALSE(cellOf(list, "c2"));
    for (const auto& c : list->cells) EXPECT_FALSE(shown(c->selectedBG)) << c->accessory->ObjectID.ValueOr("");
  }
  EXPECT_TRUE(shown(cellOf(all, "up")->upgradeSelectedImage));
}

// The feeding screen opens on the All grid scrolled to the fed accessory's row; a tab toggle shows
// its grid alone; after an upgrade the open grid scrolls to the fed accessory's row again.
TEST_F(AccessoryFeeding, TabsSwitchGridsAndTheUpgradeScrollsToTheFedAccessory) {
  for (const Ref<RS::GetAccountResponseData>& account : {Cached(), C_LocalDatabaseManager::NeedAccount()})
    account->AccessoryInfos = NewList<Ref<CM::AccessoryInfo>>();
  Give("light", flashLight, 4, 1, 0);
  std::vector<std::string> food;
  for (int i = 0; i < 16; ++i) {
    food.push_back("s" + std::to_string(i));
    Give(food.back().c_str(), suppressor, 2, 1, 0);
  }
  Give("up", suppressor, 1, 1, 0);  // sorts last
  Ref<C_LAccessoryUpgrade> s = OpenFeeding("up");
  ASSERT_TRUE(s);
  d.Advance(0.2f);
  // The panel: the fed accessory's damage line with the gain of one level, the lines it lacks
  // dashed with no gain.
  const double stat = ConfigDataHelper::GetAccessoryConfig()->UpgradeStat;
  EXPECT_EQ(s->qualityTxt, "COMMON");
  EXPECT_EQ(s->attributesValue[1], "10");
  EXPECT_TRUE(s->addedShown[1]);
  ASSERT_FALSE(s->addedsValue[1].empty());
  EXPECT_EQ(s->addedsValue[1][0], '+');
  EXPECT_NEAR(std::stod(s->addedsValue[1].substr(1)), 10 * stat, 0.005);
  EXPECT_EQ(s->attributesValue[0], "---");
  EXPECT_FALSE(s->addedShown[0]);
  const auto& all = s->lists[0];
  ASSERT_EQ(s->currentScrollView, all);
  ASSERT_EQ(all->cells.size(), 18u);
  EXPECT_GT(all->ContentPosition(), 0) << "the last row is brought into view";

  s->tabToggles[1]->SetIsOn(true);
  const auto& suppressors = s->lists[1];
  EXPECT_EQ(s->currentTab, AccessoryTabType::Suppessor);
  EXPECT_EQ(s->GetCurrentTabIndex(), 1);
  EXPECT_EQ(s->currentScrollView, suppressors);
  EXPECT_TRUE(suppressors->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(all->GetGameObject()->ActiveSelf());
  d.Advance(0.1f);
  ASSERT_EQ(suppressors->cells.size(), 17u);
  EXPECT_FLOAT_EQ(suppressors->ContentPosition(), 0);
  for (size_t i = 0; i < 3; ++i) s->OnCellTapped(Str(food[i]));
  ASSERT_EQ(s->GetCurrentSlotPicked(), 3);
  SetCash(1000);
  s->OnUpgradeAccessory();
  d.Settle();
  ASSERT_FALSE(Find(Cached(), food[0].c_str()));
  ASSERT_EQ(suppressors->cells.size(), 14u);
  EXPECT_EQ(suppressors->cells.back()->accessory->ObjectID, "up");
  EXPECT_GT(suppressors->ContentPosition(), 0) << "the fed accessory's row is brought into view";
}

TEST(AccessoryInventoryText, ConvertStringToFloatReadsNumbersAndDashes) {
  const std::pair<const char*, float> cases[] = {{"---", 0}, {"3.25", 3.25f}, {"12", 12}, {"n/a", 0}};
  for (const auto& [text, value] : cases)
    EXPECT_FLOAT_EQ(AccessoryInventoryController::ConvertStringToFloat(text), value) << text;
}

namespace grid_test {

using accessories::AccessoryInventoryScrollViewBase;
using accessories::InventoryGrid;

// Four columns of 158 with 10 between and 10 above; a viewport of 480.
TEST(AccessoryInventoryGrid, HeightAndScrollShowTheSelectedRowSecond) {
  struct Row {
    const char* name;
    size_t cells;
    int32_t selected;
    float height, position;
  };
  const Row rows[] = {
      // 40 cells and the filler: 11 rows.
      {"first row stays at the top", 40, 0, 10 * 10 + 158 * 11 + 10, 0},
      {"third row moves up one row and the padding", 40, 9, 10 * 10 + 158 * 11 + 10, 168 + 10},
      {"last row stops at the content's end", 39, 38, 10 * 9 + 158 * 10 + 10, 1680 - 480},
      {"short content never moves", 5, 4, 480, 0},
      {"no selection", 40, -1, 10 * 10 + 158 * 11 + 10, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const float h = InventoryGrid::ContentHeight(r.cells, 158, 10, 10, 480);
    EXPECT_FLOAT_EQ(h, r.height);
    EXPECT_FLOAT_EQ(InventoryGrid::ScrollPosition(r.selected, 158, 10, 10, h, 480), r.position);
  }
}

}  // namespace grid_test

// The grids on the hub: cells built on first showing, a tap selecting and clearing the new mark,
// a sale dropping the cell, the last accessory of a type leaving the placeholder.
TEST_F(AccessoryInventory, TheGridsBuildCellsFollowTapsAndDropSoldCells) {
  for (const Ref<RS::GetAccountResponseData>& account : {Cached(), C_LocalDatabaseManager::NeedAccount()})
    account->AccessoryInfos = NewList<Ref<CM::AccessoryInfo>>();
  std::vector<std::string> ids;
  for (int i = 0; i < 13; ++i) {
    ids.push_back("f" + std::to_string(i));
    Give(ids.back().c_str(), flashLight, 1 + i % 4, 1 + i % 5, 0);
  }
  for (const Ref<RS::GetAccountResponseData>& account : {Cached(), C_LocalDatabaseManager::NeedAccount()})
    Find(account, "f7")->IsNew = true;
  Ref<AccessoryInventoryController> inv = Open();
  ASSERT_TRUE(inv);
  d.Advance(0.1f);  // the grid is filled once shown
  Ref<accessories::AccessoryInventoryScrollViewBase> all = inv->ListOf(AccessoryTabType::All);
  ASSERT_EQ(all->cells.size(), 13u);
  EXPECT_TRUE(all->scrollBar->ActiveSelf());
  EXPECT_FLOAT_EQ(all->layoutGroup->cellSize.x, 156.6f);
  EXPECT_EQ(inv->currentAccessory, all->cells[0]->accessory);
  EXPECT_TRUE(all->cells[0]->selectedBG->GetGameObject()->ActiveSelf());

  Ref<accessories::AccessoryInventoryScrollViewCell> fresh;
  for (const auto& c : all->cells)
    if (c->accessory->ObjectID == "f7") fresh = c;
  ASSERT_TRUE(fresh);
  EXPECT_TRUE(fresh->notifyNewImg->GetGameObject()->ActiveSelf());
  fresh->myToggle->SetIsOn(true);
  EXPECT_EQ(inv->currentAccessory, fresh->accessory);
  EXPECT_FALSE(fresh->notifyNewImg->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(fresh->accessory->IsNew);
  EXPECT_FALSE(all->cells[0]->selectedBG->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(fresh->selectedBG->GetGameObject()->ActiveSelf());

  // The type tab builds its own cells; a consumed accessory leaves both grids.
  inv->ShowInventoryWithTab(AccessoryTabType::FlashLight);
  d.Advance(0.1f);
  Ref<accessories::AccessoryInventoryScrollViewBase> lights = inv->ListOf(AccessoryTabType::FlashLight);
  ASSERT_EQ(lights->cells.size(), 13u);
  for (const Ref<RS::GetAccountResponseData>& account : {Cached(), C_LocalDatabaseManager::NeedAccount()})
    account->AccessoryInfos->erase(
        std::find(account->AccessoryInfos->begin(), account->AccessoryInfos->end(), Find(account, "f3")));
  inv->ReloadData(NewList<Str>({Str("f3")}), Str("f5"));
  d.Settle();
  for (const auto& list : {all, lights}) {
    EXPECT_EQ(list->cells.size(), 12u);
    for (const auto& c : list->cells) EXPECT_NE(c->accessory->ObjectID, "f3");
  }
  ASSERT_EQ(inv->currentAccessory->ObjectID, "f5");
  EXPECT_EQ(lights->cells[static_cast<size_t>(lights->selectedIndex)]->accessory->ObjectID, "f5");

  // Every accessory gone: the type grid shows its placeholder and the panel hides.
  auto gone = NewList<Str>();
  for (const std::string& id : ids) gone->push_back(Str(id));
  for (const Ref<RS::GetAccountResponseData>& account : {Cached(), C_LocalDatabaseManager::NeedAccount()})
    account->AccessoryInfos = NewList<Ref<CM::AccessoryInfo>>();
  inv->ReloadData(gone, nullptr);
  d.Settle();
  EXPECT_TRUE(lights->cells.empty());
  EXPECT_TRUE(lights->noneCellContent);
  EXPECT_FALSE(inv->accessoryPanel->ActiveSelf());
  EXPECT_FALSE(inv->currentAccessory);
}

// The detail panel of a picked accessory: the quality in its colour, a basic line it has to two
// places in the first colour and one it lacks as "---" in the second, a damage pair as one special
// row named by its type with a bubble of name and value, the stars, the power of its level and the
// weapon it is on.
TEST_F(AccessoryInventory, TheDetailPanelShowsThePickedAccessory) {
  const int32_t gun = EquippedGun();
  auto lines = NewMap<int32_t, float>();
  lines->Set(1, 3.14159f);
  lines->Set(13, 2.0f);
  lines->Set(14, 7.5f);
  lines->Set(17, 0.125f);
  GiveLines("shown", flashLight, 3, 1, gun, lines);
  Give("free", suppressor, 1, 4, 0);
  Ref<AccessoryInventoryController> inv = Open();
  ASSERT_TRUE(inv);
  d.Advance(0.1f);
  Ref<AccessoryCellDto> shown = Cell(inv->allAccessory, "shown");
  ASSERT_TRUE(shown);
  inv->SelectAccessory(shown);

  EXPECT_EQ(inv->qualityTxt->GetText().ValueOr(""), "EPIC");
  EXPECT_EQ(inv->qualityTxt->color, inv->qualityColor[2]);
  auto row = [&](const char* name) -> size_t {
    for (size_t r = 0; r < inv->attributes.size(); ++r)
      if (inv->attributes[r]->Name() == name) return r;
    ADD_FAILURE() << "no row " << name;
    return 0;
  };
  const size_t piercing = row("PiercingArmorPower"), reload = row("ReloadTime");
  EXPECT_EQ(inv->attributesValue[piercing]->GetText().ValueOr(""), "3.14");
  EXPECT_EQ(inv->attributesValue[piercing]->color, inv->attributeColor[0]);
  EXPECT_EQ(inv->iconAttributes[piercing]->color, inv->attributeColor[0]);
  EXPECT_EQ(inv->attributesValue[reload]->GetText().ValueOr(""), "---");
  EXPECT_EQ(inv->attributesValue[reload]->color, inv->attributeColor[1]);

  EXPECT_EQ(inv->specialAttributeName[0], "IncreaseDamageType");
  EXPECT_EQ(inv->specialAttributeName[1], "EarnCash");
  EXPECT_TRUE(inv->specialAttributes[0]->ActiveSelf());
  EXPECT_TRUE(inv->specialAttributes[1]->ActiveSelf());
  EXPECT_FALSE(inv->specialAttributes[2]->ActiveSelf());
  inv->ShowNotify(0);
  ASSERT_TRUE(inv->showNotify[0]);
  EXPECT_TRUE(inv->showNotify[0]->notifyObj->ActiveSelf());
  EXPECT_EQ(inv->showNotify[0]->contentTxt->GetText().ValueOr(""), "IncreaseDamageType 7.5");

  EXPECT_FLOAT_EQ(inv->weaponUsingCanvas->Alpha(), 1);
  EXPECT_TRUE(inv->equipedButton->ActiveSelf());

  // A free accessory of level 4 hides the weapon icon, lights four stars, shows the power of its
  // level and only the special rows of its own lines.
  Ref<AccessoryCellDto> free = Cell(inv->allAccessory, "free");
  inv->SelectAccessory(free);
  EXPECT_FLOAT_EQ(inv->weaponUsingCanvas->Alpha(), 0);
  EXPECT_FALSE(inv->specialAttributes[0]->ActiveSelf());
  EXPECT_EQ(inv->qualityTxt->GetText().ValueOr(""), "COMMON");
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(inv->starGray[i]->GetGameObject()->ActiveSelf(), i >= 4) << "star " << i;
  const double stat = ConfigDataHelper::GetAccessoryConfig()->UpgradeStat;
  ASSERT_GT(free->PowerBase, 0);
  EXPECT_EQ(inv->combatPowerTxt->GetText().ValueOr(""),
            std::to_string(static_cast<int64_t>(std::nearbyint(stat * free->PowerBase * 3 + free->PowerBase))));
}

// The model: shown on the first pick, kept for another accessory of the same item once the
// re-click window has closed, replaced for another item, placed under the inventory's 3D root with
// the hub's camera on its centre, and gone when the hub leaves the tab.
TEST_F(AccessoryInventory, TheModelFollowsThePickedItem) {
  for (const Ref<RS::GetAccountResponseData>& account : {Cached(), C_LocalDatabaseManager::NeedAccount()})
    account->AccessoryInfos = NewList<Ref<CM::AccessoryInfo>>();
  const std::string lightModel = GiveModel(flashLight), muzzleModel = GiveModel(suppressor);
  Give("top", suppressor, 4, 5, 0);
  Give("light-a", flashLight, 2, 1, 0);
  Give("light-b", flashLight, 1, 1, 0);
  Ref<AccessoryInventoryController> inv = Open();
  ASSERT_TRUE(inv);
  d.Advance(0.1f);
  Ref<E_LArsenal_New> hub = d.Layer<E_LArsenal_New>();
  Ref<accessories::AccessoryInventoryScrollViewBase> all = inv->ListOf(AccessoryTabType::All);
  ASSERT_EQ(inv->currentAccessory->ObjectID, "top");
  ASSERT_TRUE(inv->currentAccessoryClicked);
  EXPECT_EQ(inv->currentAccessoryClicked->Name(), muzzleModel);
  EXPECT_EQ(inv->currentAccessoryClicked->GetTransform()->Parent(), inv->renderParent);
  EXPECT_EQ(inv->currentAccessoryClicked->GetTransform()->LocalPosition(), Vector3(0, 1, 0));
  EXPECT_EQ(hub->C_LArsenal_New->centerTrans, inv->accessoryPositionController->centerTrans);

  d.Advance(1.1f);  // the re-click window and the hub's tab change are over
  GridCell(all, "light-a")->myToggle->SetIsOn(true);
  Ref<GameObject> light = inv->currentAccessoryClicked;
  ASSERT_TRUE(light);
  EXPECT_EQ(light->Name(), lightModel);
  GridCell(all, "light-b")->myToggle->SetIsOn(true);
  EXPECT_EQ(inv->currentAccessory->ObjectID, "light-b");
  EXPECT_EQ(inv->currentAccessoryClicked, light) << "the same item keeps its model";

  hub->C_LArsenal_New->ShowTab(ArsenalTabType::Machinegun);
  d.Settle();
  EXPECT_FALSE(inv->currentAccessoryClicked);
}

// A tab toggle shows its page with its selected background (the fourth tab's icon turns white while
// it is open); the inventory reopened after the ticket tab shows All.
TEST_F(AccessoryInventory, TabTogglesShowTheirPagesAndTheTicketTabIsNotReopened) {
  Give("light", flashLight, 1, 1, 0);
  Ref<AccessoryInventoryController> inv = Open();
  ASSERT_TRUE(inv);
  d.Advance(0.1f);
  const auto tab = [&](AccessoryTabType t) { return static_cast<size_t>(AccessoryInventoryController::TabIndexOf(t)); };
  EXPECT_TRUE(inv->tabToggles[tab(AccessoryTabType::All)]->IsOn());
  inv->tabToggles[tab(AccessoryTabType::SpecialAccessories)]->SetIsOn(true);
  EXPECT_EQ(inv->currentTab, AccessoryTabType::SpecialAccessories);
  EXPECT_TRUE(inv->ListOf(AccessoryTabType::SpecialAccessories)->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(inv->ListOf(AccessoryTabType::All)->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(inv->listSelectedBG[tab(AccessoryTabType::SpecialAccessories)]->Enabled());
  EXPECT_FALSE(inv->listSelectedBG[tab(AccessoryTabType::All)]->Enabled());
  EXPECT_EQ(inv->iconsTab[3]->color, Color(1, 1, 1, 1));
  ASSERT_EQ(inv->GetCurrentTabIndex(), 4);
  EXPECT_EQ(inv->listScrollView[4], inv->ListOf(AccessoryTabType::SpecialAccessories));

  inv->tabToggles[tab(AccessoryTabType::Ticket)]->SetIsOn(true);
  EXPECT_EQ(inv->currentTab, AccessoryTabType::Ticket);
  EXPECT_EQ(inv->GetCurrentTabIndex(), 6);
  EXPECT_TRUE(inv->ticketInventoryScrollView->GetGameObject()->ActiveSelf());
  EXPECT_EQ(inv->iconsTab[3]->color, Color(1, 0.698f, 0, 1));
  EXPECT_FALSE(inv->renderParent->GetGameObject()->ActiveSelf());

  inv->Open();
  EXPECT_EQ(inv->currentTab, AccessoryTabType::All);
  EXPECT_TRUE(inv->tabToggles[tab(AccessoryTabType::All)]->IsOn());
  EXPECT_FALSE(inv->tabToggles[tab(AccessoryTabType::Ticket)]->IsOn());
  EXPECT_FALSE(inv->ticketInventoryScrollView->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(inv->ListOf(AccessoryTabType::All)->GetGameObject()->ActiveSelf());
}

// The type badges count the new accessories; each seen one lowers its type's count, and the last
// one hides the hub's badge and clears the cached account's flags.
TEST_F(AccessoryInventory, SeeingTheNewAccessoriesClearsTheBadges) {
  for (const Ref<RS::GetAccountResponseData>& account : {Cached(), C_LocalDatabaseManager::NeedAccount()})
    account->AccessoryInfos = NewList<Ref<CM::AccessoryInfo>>();
  Give("light-1", flashLight, 1, 1, 0);
  Give("light-2", flashLight, 2, 1, 0);
  Give("muzzle", suppressor, 1, 1, 0);
  Give("old", suppressor, 4, 1, 0);
  for (const char* id : {"light-1", "light-2", "muzzle"}) Find(Cached(), id)->IsNew = true;
  d.Command("ShowArsenalNewWithTab", -1, ArsenalTabType::AccessoryInventory);
  d.Settle();
  Ref<E_LArsenal_New> hub = d.Layer<E_LArsenal_New>();
  ASSERT_TRUE(hub && hub->C_LArsenal_New);
  Ref<AccessoryInventoryController> inv = hub->C_LArsenal_New->accessoryInventoryController;
  d.Advance(0.2f);
  EXPECT_TRUE(hub->C_LArsenal_New->accessoryNotify->ActiveSelf());
  const size_t lights = static_cast<size_t>(AccessoryTabType::FlashLight),
               muzzles = static_cast<size_t>(AccessoryTabType::Suppessor);
  EXPECT_EQ(inv->countNew[lights], 2);
  EXPECT_EQ(inv->countNew[muzzles], 1);
  EXPECT_TRUE(inv->notifyObj[lights]->ActiveSelf());
  EXPECT_TRUE(inv->notifyObj[muzzles]->ActiveSelf());
  EXPECT_FALSE(inv->notifyObj[static_cast<size_t>(AccessoryTabType::Charm)]->ActiveSelf());

  Ref<accessories::AccessoryInventoryScrollViewBase> all = inv->ListOf(AccessoryTabType::All);
  GridCell(all, "light-1")->myToggle->SetIsOn(true);
  EXPECT_TRUE(inv->notifyObj[lights]->ActiveSelf());
  GridCell(all, "light-2")->myToggle->SetIsOn(true);
  EXPECT_FALSE(inv->notifyObj[lights]->ActiveSelf());
  EXPECT_TRUE(hub->C_LArsenal_New->accessoryNotify->ActiveSelf());
  GridCell(all, "muzzle")->myToggle->SetIsOn(true);
  EXPECT_FALSE(inv->notifyObj[muzzles]->ActiveSelf());
  EXPECT_FALSE(hub->C_LArsenal_New->accessoryNotify->ActiveSelf());
  d.Settle();
  for (const char* id : {"light-1", "light-2", "muzzle"}) EXPECT_FALSE(Find(Cached(), id)->IsNew) << id;
}

// With no accessories the All grid holds the owned tickets and selects the first; the Ticket tab's
// grid shows an equip's mark after the answer.
TEST_F(TicketInventory, TheGridsShowTicketCellsAndTheirEquippedMarks) {
  std::vector<int32_t> ids = HoldTickets(1);
  ASSERT_GE(ids.size(), 2u);
  for (const Ref<RS::GetAccountResponseData>& account : {Cached(), C_LocalDatabaseManager::NeedAccount()})
    account->AccessoryInfos = NewList<Ref<CM::AccessoryInfo>>();
  Ref<AccessoryInventoryController> inv = Open();
  ASSERT_TRUE(inv);
  d.Advance(0.1f);  // the grid is filled once shown
  Ref<accessories::AccessoryInventoryScrollViewBase> all = inv->ListOf(AccessoryTabType::All);
  EXPECT_TRUE(all->cells.empty());
  ASSERT_EQ(all->listTicketCell.size(), ids.size());
  ASSERT_TRUE(inv->currentTicketSelected);
  EXPECT_EQ(inv->currentTicketSelected->ID, ids[0]);
  EXPECT_TRUE(inv->ticketPanel->ActiveSelf());
  EXPECT_TRUE(all->listTicketCell[0]->equipIcon->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(all->listTicketCell[1]->equipIcon->GetGameObject()->ActiveSelf());
  EXPECT_EQ(all->listTicketCell[1]->ownTxt->GetText(), "3");
  // The panel's label is the selected ticket's, on one side only.
  EXPECT_EQ(inv->ticketRigthTxt->GetText().ValueOr(""), all->listTicketCell[0]->ticketRate);
  EXPECT_NE(inv->ticketLeftTxt->GetGameObject()->ActiveSelf(), inv->ticketRigthTxt->GetGameObject()->ActiveSelf());

  inv->ShowInventoryWithTab(AccessoryTabType::Ticket);
  d.Advance(0.1f);
  Ref<accessories::TicketInventoryScrollView> tickets = inv->ticketInventoryScrollView;
  ASSERT_EQ(tickets->cells.size(), ids.size());
  EXPECT_EQ(inv->currentTicketSelected->ID, ids[0]);
  Answer(200);
  tickets->cells[1]->myToggle->SetIsOn(true);
  ASSERT_EQ(inv->currentTicketSelected->ID, ids[1]);
  inv->OnEquipTicket();
  d.Settle();
  EXPECT_EQ(Requests(), 1u);
  EXPECT_TRUE(tickets->cells[1]->equipIcon->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(inv->unEquipTicketButton->ActiveSelf());
}

// A ticket bought on the hub refills its cell and the panel's owned count; a ticket the grids do not
// show is not added.
TEST_F(TicketInventory, ABoughtTicketRefillsItsCells) {
  std::vector<int32_t> ids = HoldTickets(0);
  ASSERT_GE(ids.size(), 2u);
  {
    // The second kind is not owned yet.
    std::lock_guard lock(C_DataManager::StoreLock());
    C_DataManager::GetBackpackItemsResponseData->Data->TicketInfos->at(1)->Amount = 0;
  }
  Ref<AccessoryInventoryController> inv = Open();
  ASSERT_TRUE(inv);
  inv->ShowInventoryWithTab(AccessoryTabType::Ticket);
  d.Advance(0.1f);
  Ref<accessories::TicketInventoryScrollView> tickets = inv->ticketInventoryScrollView;
  const size_t shown = tickets->cells.size();
  ASSERT_GE(shown, 1u);
  ASSERT_EQ(tickets->cells[0]->ticketCellDto->ID, ids[0]);
  ASSERT_EQ(inv->currentTicketSelected->ID, ids[0]);
  Ref<CM::TicketInfo> bought, fresh;
  {
    std::lock_guard lock(C_DataManager::StoreLock());
    bought = C_DataManager::GetBackpackItemsResponseData->Data->TicketInfos->at(0);
    bought->Amount = 8;
    fresh = C_DataManager::GetBackpackItemsResponseData->Data->TicketInfos->at(1);
    fresh->Amount = 2;
  }
  // The hub's purchase answer hands the bought ticket on.
  Ref<E_LArsenal_New> hub = d.Layer<E_LArsenal_New>();
  ASSERT_TRUE(hub && hub->C_LArsenal_New);
  auto answer = New<Korvane::API::SharedData::Models::Core::HttpResponse<Ref<RS::BuyTicketResponseData>>>();
  answer->ReturnCode = Korvane::API::SharedData::Enums::ReturnCode::OK;
  answer->Data = New<RS::BuyTicketResponseData>(bought);
  hub->C_LArsenal_New->OnBuyTicketAnswer(ids[0], answer);
  EXPECT_EQ(tickets->cells[0]->ownTxt->GetText(), "8");
  EXPECT_EQ(inv->ownTxt->GetText(), "8");
  inv->UpdateTicketInfo(fresh);
  EXPECT_EQ(tickets->cells.size(), shown);
  for (const auto& c : tickets->cells) EXPECT_NE(c->ticketCellDto->ID, ids[1]);
}

}  // namespace
}  // namespace meta_test
