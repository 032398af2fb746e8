// The weapon bar of the battle screen: a slot's rounds, colours, out-of-ammunition look and
// follow-rocket switch; and the bar in a main-mode battle with two launchers, fed by the rig's
// rounds, picking from its list through presses, switching on a click and refusing a change the
// rig does not allow.
#include <gtest/gtest.h>

#include <string>

#include "ModeFixture.h"
#include "ProjectileFixture.h"
#include "battle/hud/UIManagerWeapon.h"
#include "battle/hud/UIWeaponItem.h"
#include "battle/player/LocalPlayer.h"
#include "battle/player/PlayerInventory.h"
#include "config/helper/Config.h"
#include "engine/ui/UiDriver.h"

namespace battle_test {
namespace {

using UIBattle::UIWeaponItem;
using UIBattle::WeaponAmmo;

// Tests the bar at two levels. The slot tests assemble a single item by hand and call it directly.
// The bar tests call Start, which gives the player two launchers before the battle begins, then
// act through published rounds, slot clicks and timed presses, and compare the bar with the weapon
// the player's data says is in hand. Game time has to be run between steps, because press length,
// the closing of the list and the redraw depend on it. AmmoOf reads a missing text as an empty
// one, so its callers cannot tell the two apart.
std::string AmmoOf(const Ref<UIWeaponItem>& item) { return std::string(item->ammoTxt->GetText().ValueOr("")); }

class WeaponItemTest : public BotsFixture {
 protected:
  // The canvas and event system are made on the first call and shared by later items of the same
  // test, so the slot table can ask for a fresh item per row. The rocket button and its pictures
  // are left unset; the test that needs them adds them.
  Ref<UIWeaponItem> MakeItem() {
    if (!canvas) {
      canvas = RectTransform::Create("Canvas");
      canvas->AddComponent<Canvas>();
      GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }
    Ref<GameObject> g = RectTransform::Create("Item", canvas->GetTransform());
    auto item = g->AddComponent<UIWeaponItem>();
    item->ammoTxt = RectTransform::Create("Ammo", g->GetTransform())->AddComponent<Text>();
    item->nameWeaponTxt = RectTransform::Create("Name", g->GetTransform())->AddComponent<Text>();
    item->iconImg = RectTransform::Create("Icon", g->GetTransform())->AddComponent<Image>();
    item->outOfAmmoImg = RectTransform::Create("Out", g->GetTransform())->AddComponent<Image>();
    item->myEventTrigger = g->AddComponent<EventTrigger>();
    // The order counts: index 0 is the normal colour and index 1 the out-of-ammunition colour.
    item->colors = {kNormal, kEmpty};
    return item;
  }
  Ref<GameObject> canvas;
  static constexpr Color kNormal{1, 1, 1, 1};
  static constexpr Color kEmpty{0.5f, 0.5f, 0.5f, 1};
};

// One update to a slot and the look expected afterwards. A false `record` passes a null ammo
// record instead of `current` and `reserve`.
struct SlotCase {
  const char* name;
  int32_t slotWeapon;  // the slot's weapon before the update (0: empty)
  int32_t updateWeapon;
  bool record, showAmmo, force;
  int32_t current, reserve;
  const char* text;  // null: the update is ignored
  bool pressable, outOfAmmo;
};

TEST_F(WeaponItemTest, UpdatesShowTheRoundsColourTheEmptyAndIgnoreOtherWeapons) {
  // Rounds read as current/reserve, so 30 and 120 give "30/120", or just "30" with showAmmo off. A
  // slot counts as dry when both are zero; 0 with 5 in reserve can still be pressed. Forcing a dry
  // slot makes it pressable but keeps the empty look, and a missing record blocks the press
  // without that look.
  const SlotCase cases[] = {
      {"loaded with reserve", 2, 2, true, true, false, 30, 120, "30/120", true, false},
      {"loaded only", 2, 2, true, false, false, 30, 120, "30", true, false},
      {"reserve only", 2, 2, true, true, false, 0, 5, "0/5", true, false},
      {"dry", 2, 2, true, true, false, 0, 0, "0/0", false, true},
      {"dry but forced", 2, 2, true, true, true, 0, 0, "0/0", true, true},
      {"no record", 2, 2, false, true, false, 0, 0, "", false, false},
      {"another weapon", 2, 3, true, true, true, 9, 9, nullptr, false, false},
      {"an empty slot takes any", 0, 3, true, true, false, 4, 8, "4/8", true, false},
  };
  for (const SlotCase& c : cases) {
    Ref<UIWeaponItem> item = MakeItem();
    item->weaponId = c.slotWeapon;
    item->showAmmo = c.showAmmo;
    // Starting values an update has to overwrite: the text shows whether the update was ignored,
    // and the disabled trigger shows that a pressable slot was really switched on.
    item->ammoTxt->SetText("untouched");
    item->myEventTrigger->SetEnabled(false);
    item->UpdateData(c.updateWeapon, c.record ? New<WeaponAmmo>(c.current, c.reserve) : nullptr, c.force);
    if (!c.text) {
      EXPECT_EQ(AmmoOf(item), "untouched") << c.name;
      continue;
    }
    EXPECT_EQ(AmmoOf(item), c.text) << c.name;
    EXPECT_EQ(item->myEventTrigger->Enabled(), c.pressable) << c.name;
    EXPECT_EQ(item->outOfAmmoImg->Enabled(), c.outOfAmmo) << c.name;
    // The colour follows the out-of-ammunition look, not whether the slot can be pressed, so the
    // forced dry row still expects the empty colour.
    const Color want = c.outOfAmmo ? kEmpty : kNormal;
    EXPECT_EQ(item->ammoTxt->color, want) << c.name;
    EXPECT_EQ(item->iconImg->color, want) << c.name;
    EXPECT_EQ(item->nameWeaponTxt->color, want) << c.name;
  }
}

TEST_F(WeaponItemTest, TheRocketSwitchFlipsTheStoredSettingAndTheSlotsPictures) {
  Ref<UIWeaponItem> item = MakeItem();
  Ref<GameObject> button = RectTransform::Create("Follow", item->GetTransform());
  item->changeRocketBtn = button->AddComponent<Button>();
  item->changeRocketBtn->targetGraphic = button->AddComponent<Image>();
  auto follow = std::make_shared<UiSprite>(), straight = std::make_shared<UiSprite>();
  auto fireFollow = std::make_shared<UiSprite>(), fireStraight = std::make_shared<UiSprite>();
  // In both lists index 0 is the follow picture and index 1 the straight one. The first click
  // turns following off and must select index 1 in each.
  item->sources = {follow, straight};
  item->sourceFires = {fireFollow, fireStraight};
  item->fireActiveImg = RectTransform::Create("Fire", item->GetTransform())->AddComponent<Image>();
  Config::SetToggleFollowRocket(true);
  // The parts and the stored setting are in place before this step; by its end the item must have
  // picked up the setting as true.
  engine.Step();
  ASSERT_TRUE(item->isFollowRocket);
  UiDriver driver;
  ASSERT_TRUE(driver.Click(button));
  EXPECT_FALSE(item->isFollowRocket);
  EXPECT_FALSE(Config::ToggleFollowRocket);
  EXPECT_EQ(item->iconImg->sprite, straight);
  EXPECT_EQ(item->fireActiveImg->sprite, fireStraight);
  ASSERT_TRUE(driver.Click(button));
  EXPECT_TRUE(Config::ToggleFollowRocket);
  EXPECT_EQ(item->iconImg->sprite, follow);
  // A slot with its own rocket pictures keeps them when it takes a weapon.
  item->SetData(2, New<WeaponAmmo>(1, 1), {}, {}, false, true);
  EXPECT_EQ(item->iconImg->sprite, follow);
}

// Denies every weapon change it is asked about.
struct Refuser {
  bool No() { return false; }
};

class WeaponBarTest : public ModeFixture {
 protected:
  // Config and player data are filled in before StartModeBattle, so the battle starts with both
  // launchers owned. It returns void because gtest's fatal assertions require that.
  void Start() {
    CarryMachineGun();
    for (int32_t id : {kFirst, kSecond}) {
      Ref<BM::Weapon> launcher = FixtureLauncher();
      launcher->Id = id;
      config->Weapons->push_back(launcher);
      auto owned = New<BM::WeaponData>();
      owned->WeaponId = id;
      owned->AmmoAmount = NewMap<int32_t, int32_t>();
      owned->AmmoAmount->Set(9, 6);
      player->WeaponDatas->push_back(owned);
    }
    // Lists the two launchers but not the machine gun, whose rounds the bar is later shown to
    // ignore.
    config->WeaponTypeConfig->ShoreHoldSecondaries = NewList<int32_t>({kFirst, kSecond});
    StartModeBattle();
    bar = Component::FindObjectOfType<UIManagerWeapon>(true);
    ASSERT_TRUE(bar);
    ASSERT_EQ(bar->UIWeapons.size(), 3u);
    inventory = PlayerManager::GetLocalPlayer()->PlayerInventory;
    engine.Step();
  }
  // Reads the player's own data rather than the bar, so a test can tell a real weapon change from
  // a mere redraw.
  int32_t InHand() const { return player->GetWeaponData()->WeaponId; }
  // A press held on the current item for `seconds` of game time, then let go.
  void Hold(float seconds) {
    // The press goes straight to the item's handlers, with game time run in between. The tests use
    // 0.1 s as a click and 1.2 s as a long press.
    Ref<GameObject> item = bar->UICurrentWeapon->GetGameObject();
    PointerEventData e;
    ExecuteEvents::Execute<IPointerDownHandler>(item, e, &IPointerDownHandler::OnPointerDown);
    engine.RunFor(seconds);
    ExecuteEvents::Execute<IPointerUpHandler>(item, e, &IPointerUpHandler::OnPointerUp);
  }
  static constexpr int32_t kFirst = 2, kSecond = 3;
  Ref<UIManagerWeapon> bar;
  Ref<PlayerInventory> inventory;
};

TEST_F(WeaponBarTest, TheBarShowsTheLaunchersAndFollowsTheRigsRounds) {
  Start();
  // The first launcher is in the current item and marked in slot 0; slot 2 is empty.
  EXPECT_EQ(bar->selectWeaponId, kFirst);
  EXPECT_EQ(bar->UICurrentWeapon->weaponId, kFirst);
  EXPECT_FALSE(bar->UICurrentWeapon->highlightObj->ActiveSelf());
  EXPECT_EQ(bar->UIWeapons[0]->weaponId, kFirst);
  EXPECT_TRUE(bar->UIWeapons[0]->highlightObj->ActiveSelf());
  EXPECT_EQ(bar->UIWeapons[1]->weaponId, kSecond);
  EXPECT_FALSE(bar->UIWeapons[1]->highlightObj->ActiveSelf());
  EXPECT_EQ(bar->UIWeapons[2]->weaponId, 0);
  EXPECT_FALSE(bar->ListShown());
  // Kept to prove that the first launcher's rounds do not leak into the second launcher's slot.
  const std::string second = AmmoOf(bar->UIWeapons[1]);
  // The rig's rounds of the first launcher reach the current item (forced on) and its slot.
  inventory->SocketO_UpdateAmmo.Publish(kFirst, 0, 0, false);
  EXPECT_EQ(AmmoOf(bar->UICurrentWeapon), "0/0");
  EXPECT_TRUE(bar->UICurrentWeapon->myEventTrigger->Enabled());
  EXPECT_FALSE(bar->UIWeapons[0]->myEventTrigger->Enabled());
  EXPECT_EQ(AmmoOf(bar->UIWeapons[1]), second) << "the second launcher's slot keeps its own rounds";
  EXPECT_EQ(AmmoOf(bar->UIWeapons[2]), "0/0") << "an empty slot shows any rounds";
  inventory->SocketO_UpdateAmmo.Publish(kFirst, 2, 4, false);
  EXPECT_EQ(AmmoOf(bar->UIWeapons[0]), "2/4");
  // The machine gun's rounds change nothing; a weapon not yet on the bar joins its end only.
  inventory->SocketO_UpdateAmmo.Publish(1, 99, 99, false);
  EXPECT_FALSE(bar->WeaponAmmos->ContainsKey(1));
  EXPECT_EQ(AmmoOf(bar->UICurrentWeapon), "2/4");
  inventory->SocketO_UpdateAmmo.Publish(7, 1, 1, false);
  // Weapon 7 is added after 2 and 3 in the ammo map, yet slot 2 still has weapon id 0: showing a
  // weapon's rounds does not claim an empty slot.
  EXPECT_EQ(bar->WeaponAmmos->Keys(), (std::vector<int32_t>{kFirst, kSecond, 7}));
  EXPECT_EQ(bar->UIWeapons[2]->weaponId, 0);
}

TEST_F(WeaponBarTest, ALongPressOpensTheListAndASlotPressChangesTheRigsWeapon) {
  Start();
  // The bar has the first launcher selected while the rig still holds the machine gun, so the pick
  // below has to change the rig's weapon as well as the bar.
  ASSERT_EQ(InHand(), 1);
  Hold(1.2f);
  ASSERT_TRUE(bar->ListShown()) << "held past a second";
  UiDriver driver;
  ASSERT_TRUE(driver.Click(bar->UIWeapons[1]->GetGameObject()));
  EXPECT_FALSE(bar->ListShown());
  EXPECT_EQ(bar->selectWeaponId, kSecond);
  EXPECT_EQ(InHand(), kSecond) << "the rig took the pick";
  EXPECT_EQ(bar->UICurrentWeapon->weaponId, kSecond);
  EXPECT_TRUE(bar->UIWeapons[1]->highlightObj->ActiveSelf());
  EXPECT_FALSE(bar->UIWeapons[0]->highlightObj->ActiveSelf());
  // A list opened by a long press closes by itself three seconds after the press began.
  Hold(1.2f);
  ASSERT_TRUE(bar->ListShown());
  // The 1.2 s hold counts towards the limit: 1.2 + 1.9 = 3.1 s since the press began, just past
  // three seconds.
  engine.RunFor(1.9f);
  EXPECT_FALSE(bar->ListShown());
}

TEST_F(WeaponBarTest, AClickSwitchesToTheNextWeaponOrOnlyClosesAnOpenList) {
  Start();
  const int32_t before = InHand();
  // A click while the list is open only closes it.
  bar->OnLongPress(true);
  Hold(0.1f);
  EXPECT_FALSE(bar->ListShown());
  EXPECT_EQ(InHand(), before);
  Hold(0.1f);
  // Checks just that the weapon changed, so the test does not depend on which one comes next.
  EXPECT_NE(InHand(), before) << "the rig switched to its next weapon";
  // The bar may redraw a little after the rig switches, so it gets 0.15 s before the two are
  // compared.
  engine.RunFor(0.15f);
  EXPECT_EQ(bar->UICurrentWeapon->weaponId, InHand()) << "the bar redrew for the weapon in hand";
}

TEST_F(WeaponBarTest, ARefusedChangePublishesNothing) {
  Start();
  Refuser refuser;
  // Added after Start, so it has no say while the battle is being set up.
  bar->SocketO_ConditionChangeWeapon.AddListener(VelmorFW::EventDriven::Bind<&Refuser::No>(&refuser));
  const int32_t before = InHand();
  bar->OnLongPress(true);
  UiDriver driver;
  ASSERT_TRUE(driver.Click(bar->UIWeapons[1]->GetGameObject()));
  // The refusal has to hold on both sides: the rig keeps its weapon and the bar keeps showing the
  // first launcher.
  EXPECT_EQ(InHand(), before);
  EXPECT_EQ(bar->UICurrentWeapon->weaponId, kFirst) << "not redrawn";
  Hold(0.1f);
  // Longer than the 0.15 s the click test allows for a redraw, so a late change would show here
  // too.
  engine.RunFor(0.2f);
  EXPECT_EQ(InHand(), before);
  // The binding points at a local object, so it is taken off, with the same method and object,
  // before `refuser` goes out of scope.
  bar->SocketO_ConditionChangeWeapon.RemoveListener(VelmorFW::EventDriven::Bind<&Refuser::No>(&refuser));
}

}  // namespace
}  // namespace battle_test
