// The battle panel's weapon list and soldier picture, on the packaged configuration offline: the
// list the arsenal installs shows the account's weapons with the equipped one first, a second tap
// opens a weapon's detail, an equip goes to the on-device database and its notice redraws the list,
// and the panel shows the character camera's picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "config/gen/arsenal.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/io/Network.h"
#include "engine/render/Camera.h"
#include "engine/render/Render.h"
#include "engine/ui/Graphic.h"
#include "meta/arsenal/BattleWeapons.h"
#include "services/download/AssetsManager.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "tests/ui/MenuFixture.h"
#include "ui/headless/MenuDriver.h"
#include "ui/screens/maps/Battle.h"

namespace meta_test {
namespace {

namespace CM = Korvane::ConfigData::Models;
namespace CE = Korvane::ConfigData::Enums;
namespace RS = Korvane::API::SharedData::Models::ResponseData;
using ui_test::Message;
using ui_test::Recording;

// Each test starts from a booted, settled menu with every layer hidden. The tests read the same
// account through two routes, the cached response behind SocketI and the on-device database, and
// Open puts the panel up only once a test has prepared its data.
class BattlePanelWeapons : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registration comes before the boot and before a panel opens, since the tests cast the
    // panel's scrollView_Weapon to the list the arsenal installs.
    BattleWeapons::Register();
    d.Boot();
    d.Settle();
    d.Command("HideAllLayer");
    d.Settle();
  }
  ~BattlePanelWeapons() override { Network::SetInternetReachability(reachability_); }

  // Returns null when the layer did not come up, so callers assert the result before using it.
  Ref<C_LBattle> Open() {
    d.Stack().SetLastLayer(Str(""));
    d.Command("ShowSelectMode");
    d.Settle();
    Ref<E_LBattle> layer = d.Layer<E_LBattle>();
    return layer ? layer->C_LBattle : nullptr;
  }
  List<Ref<CM::WeaponInfo>> Weapons() { return d.Router().SocketI->GetAccount->Call()->Data->WeaponInfos; }
  // Index of the first worn weapon, or -1 when none is worn. The list is dereferenced unchecked,
  // so it must not be null.
  static int32_t EquippedAt(const List<Ref<CM::WeaponInfo>>& weapons) {
    for (size_t i = 0; i < weapons->size(); ++i)
      if ((*weapons)[i]->WeaponState == CE::WeaponState::Equipped) return static_cast<int32_t>(i);
    return -1;
  }
  // Copies the ids out, so a snapshot taken earlier still shows the old order if the list changes
  // afterwards.
  static std::vector<int32_t> Ids(const List<Ref<CM::WeaponInfo>>& weapons) {
    std::vector<int32_t> ids;
    for (const Ref<CM::WeaponInfo>& w : *weapons) ids.push_back(w->WeaponID);
    return ids;
  }
  // Searches only the cells on view, so a row scrolled out of sight gives null even though the
  // list holds it. The index is the row's place in the list, not among the visible cells.
  static BattleWeaponCell* CellAt(const Ref<ArsenalBattleWeaponList>& list, int32_t index) {
    for (auto* cell : list->scrollView_Weapon->VisibleCells())
      if (cell->Index() == index) return static_cast<BattleWeaponCell*>(cell);
    return nullptr;
  }

  // Declared before the driver, so the reachability is read before the driver is built. The
  // destructor puts it back, as the setting is static and would otherwise carry over into later
  // tests.
  NetworkReachability reachability_ = Network::InternetReachability();
  MenuDriver d{ui_test::Packaged()};
};

TEST_F(BattlePanelWeapons, TheEquippedWeaponComesFirstAndASecondTapOpensItsDetail) {
  const List<Ref<CM::WeaponInfo>> weapons = Weapons();
  ASSERT_TRUE(weapons && weapons->size() >= 2);
  const std::vector<int32_t> before = Ids(weapons);
  const int32_t equipped = EquippedAt(weapons);
  ASSERT_GE(equipped, 0) << "the packaged account wears a weapon";
  std::vector<int32_t> expected = before;
  // A swap, not a rotation: ids 5, 7, 9 with 9 worn become 9, 7, 5. With the worn weapon already
  // first, nothing moves.
  std::swap(expected[0], expected[static_cast<size_t>(equipped)]);

  Ref<C_LBattle> panel = Open();
  ASSERT_TRUE(panel);
  Ref<ArsenalBattleWeaponList> list = panel->scrollView_Weapon.As<ArsenalBattleWeaponList>();
  ASSERT_TRUE(list) << "the arsenal's list sits on the panel";
  EXPECT_EQ(list->ShownIds(), expected);
  EXPECT_EQ(list->Selected(), 0);
  EXPECT_EQ(Ids(Weapons()), before) << "the account's own list keeps its order";

  Recording detail(Message(SetOf(d.Router().SocketO), "ShowArsenalAccessory"));
  BattleWeaponCell* second = CellAt(list, 1);
  ASSERT_TRUE(second);
  // Row 0 is selected at this point, so the first tap on row 1 only moves the selection. The
  // detail opens on a tap that finds its row already selected.
  second->OnPress();  // selects
  EXPECT_EQ(list->Selected(), 1);
  EXPECT_EQ(panel->weaponIndex, 1);
  EXPECT_TRUE(detail.Calls().empty());
  second->OnPress();  // opens
  ASSERT_EQ(detail.Calls().size(), 1u);
}

TEST_F(BattlePanelWeapons, AnEquipReachesTheDatabaseAndItsNoticeRedrawsTheList) {
  // A second primary owned and not worn, in the cached account and on the device.
  int32_t id = -1;
  const List<int32_t> primaries = ConfigDataHelper::GetPrimaries();
  const std::vector<int32_t> owned = Ids(Weapons());
  for (int32_t p : *primaries)
    if (std::find(owned.begin(), owned.end(), p) == owned.end()) {
      id = p;
      break;
    }
  ASSERT_NE(id, -1);
  // The loop body creates a separate record for each account, so a change to one is not seen
  // through the other. Both are filled before the panel opens, so that the list includes the new
  // weapon.
  for (const Ref<RS::GetAccountResponseData>& account :
       {d.Router().SocketI->GetAccount->Call()->Data, C_LocalDatabaseManager::NeedAccount()})
    account->WeaponInfos->push_back(
        New<CM::WeaponInfo>(id, CE::WeaponState::None, nullptr, nullptr, nullptr, 0, nullptr, nullptr, 1));
  Ref<C_LBattle> panel = Open();
  ASSERT_TRUE(panel);
  Ref<ArsenalBattleWeaponList> list = panel->scrollView_Weapon.As<ArsenalBattleWeaponList>();
  ASSERT_TRUE(list);
  const std::vector<int32_t> shownIds = list->ShownIds();
  // The place is looked up in the shown order, which can differ from the account's. A missing id
  // would give the list's size, which the next check rejects.
  const int32_t target = static_cast<int32_t>(std::find(shownIds.begin(), shownIds.end(), id) - shownIds.begin());
  ASSERT_LT(target, static_cast<int32_t>(shownIds.size()));
  ui_test::Spy loading(Message(SetOf(d.Router().SocketO), "ShowLoadingListener"));
  ui_test::Spy loaded(Message(SetOf(d.Router().SocketO), "HideLoadingListener"));

  // Selecting the row first brings it into view, which CellAt needs.
  list->scrollView_Weapon->UpdateSelection(target, false);
  BattleWeaponCell* cell = CellAt(list, target);
  ASSERT_TRUE(cell && cell->equipButton->GetGameObject()->ActiveSelf());
  cell->equipButton->onClick.Invoke();
  d.Settle();
  EXPECT_EQ(loading.Count(), 1);
  EXPECT_GE(loaded.Count(), 1) << "the overlay comes down after the answer";

  const List<Ref<CM::WeaponInfo>> after = Weapons();
  const auto worn = std::find_if(after->begin(), after->end(), [id](const Ref<CM::WeaponInfo>& w) {
    return w->WeaponID == id && w->WeaponState == CE::WeaponState::Equipped;
  });
  EXPECT_NE(worn, after->end()) << "the database wears the weapon now";
  // Redrawn from the notice in the account's order, the first worn weapon chosen where it stands.
  EXPECT_EQ(list->ShownIds(), Ids(after));
  // Unlike on opening, the worn weapon is not moved to the front: ids 3, 8, 5 with 5 worn stay in
  // that order and the selection is 2.
  EXPECT_EQ(list->Selected(), EquippedAt(after));
}

TEST_F(BattlePanelWeapons, ThePanelShowsTheCharacterCamerasPicture) {
  // The tagged camera exists before the panel opens. The test assigns it no target texture itself,
  // so the check below also shows that it has one by then.
  Ref<GameObject> holder = GameObject::Create("PivotCamera");
  holder->SetTag(AssetsManager::kCharacterCameraTag);
  Ref<Camera> camera = holder->AddComponent<Camera>();
  Ref<C_LBattle> panel = Open();
  ASSERT_TRUE(panel && panel->CharacterImage);
  Ref<RawImage> image = panel->CharacterImage;
  ASSERT_TRUE(image->texture && camera->TargetTexture());
  EXPECT_EQ(image->texture->name, camera->TargetTexture()->Name());
  EXPECT_TRUE(image->Enabled());
}

}  // namespace
}  // namespace meta_test
