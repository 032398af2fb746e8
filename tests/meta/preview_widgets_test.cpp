// The item screens' small widgets: the notice bubble that the opening tap cannot close, the
// press-and-hold tooltip with its "$" filled in, the two widget sets of the weapon modes, and the
// accessories a first-person machine gun wears in battle, made from the running player data.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "config/gen/root.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/io/Input.h"
#include "engine/loop/Engine.h"
#include "engine/ui/RectTransform.h"
#include "meta/preview/ItemPlacement.h"
#include "meta/preview/PreviewWidgets.h"

namespace meta_test {
namespace {

namespace CM = Korvane::ConfigData::Models;

// Plays a tap as two frames: one with a finger that has just gone down, one with no touches at
// all. No Ended phase is sent, so widgets tested through it must react to Began or to the finger
// vanishing. Each call also moves the engine clock on by two frames.
void WidgetTap(Engine& engine) {
  InputScript::SetTouches({Touch{0, {10, 10}, {}, TouchPhase::Began}});
  engine.Step();
  InputScript::SetTouches({});
  engine.Step();
}

TEST(PreviewWidgets, TheBubbleOpensSizedAndOnlyATapAfterAFifthOfASecondClosesIt) {
  Engine engine;
  Ref<NShowNotify> notify = GameObject::Create("notify")->AddComponent<NShowNotify>();
  notify->notifyObj = RectTransform::Create("bubble");
  // Hidden beforehand, so that the first expectation proves that ShowNotify itself turns the
  // bubble on.
  notify->notifyObj->SetActive(false);
  Ref<GameObject> text = RectTransform::Create("content", notify->notifyObj->GetTransform());
  RectTransform::Of(text->GetTransform().Get())->SetSizeDelta({300, 80});
  notify->contentTxt = text->AddComponent<Text>();
  notify->addedValueTxt = RectTransform::Create("added")->AddComponent<Text>();

  notify->ShowNotify("Fire rate", "+12");
  EXPECT_TRUE(notify->notifyObj->ActiveSelf());
  EXPECT_EQ(notify->contentTxt->GetText(), "Fire rate");
  EXPECT_EQ(notify->addedValueTxt->GetText(), "+12");
  // The content rect was given 300 by 80 above. The two ways of opening the bubble expect
  // different second components, 240 here and 220 for the inventory variant below, so their sizing
  // must stay separate.
  EXPECT_EQ(RectTransform::Of(notify->notifyObj->GetTransform().Get())->SizeDelta(), Vector2(80, 240));
  WidgetTap(engine);  // the opening tap's own frames
  EXPECT_TRUE(notify->notifyObj->ActiveSelf());
  // These twelve frames, on top of the two spent by the first tap, carry the bubble past its fifth
  // of a second. With fewer, the next tap could still count as the opening one and leave the
  // bubble up.
  engine.RunFrames(12);
  WidgetTap(engine);
  EXPECT_FALSE(notify->notifyObj->ActiveSelf());
  EXPECT_FALSE(notify->isShowNotify);

  notify->ShowNotifyOnInventory("Magazine");
  EXPECT_EQ(RectTransform::Of(notify->notifyObj->GetTransform().Get())->SizeDelta(), Vector2(80, 220));
  // Closes the bubble directly, with neither a tap nor the waiting time that a tap has to respect.
  notify->DisableObj();
  EXPECT_FALSE(notify->notifyObj->ActiveSelf());
}

TEST(PreviewWidgets, TheTooltipShowsTheRowsTextsWhilePressed) {
  Engine engine;
  Ref<GetMouseDownEvent> row = RectTransform::Create("Damage")->AddComponent<GetMouseDownEvent>();
  Ref<GameObject> popup = RectTransform::Create("popup");
  Ref<Text> content = RectTransform::Create("Content", popup->GetTransform())->AddComponent<Text>();
  Ref<Text> title = RectTransform::Create("Title", popup->GetTransform())->AddComponent<Text>();
  Ref<GameObject> container = RectTransform::Create("container");
  // The container starts hidden, so the press alone can account for it being shown.
  container->SetActive(false);
  // SetAbility fills in the text at once and keeps it in the row's content map; the press only
  // copies it to the popup's texts and shows the container. Both "$" signs must be replaced, not
  // just the first.
  row->SetAbility(popup, "Damage", "Deals $ damage, $ per shot", 12.5f, container->GetTransform());
  EXPECT_EQ(row->content["Damage"], "Deals 12.5 damage, 12.5 per shot");
  PointerEventData e;
  row->OnPointerDown(e);
  EXPECT_TRUE(container->ActiveSelf());
  EXPECT_EQ(content->GetText(), "Deals 12.5 damage, 12.5 per shot");
  EXPECT_EQ(title->GetText(), "Damage");
  row->OnPointerUp(e);
  EXPECT_FALSE(container->ActiveSelf());
  // Seven significant digits, never an exponent below ten million (the row keeps its texts under its
  // own name).
  for (auto [value, shown] : {std::pair{1234567.0f, "1234567"}, std::pair{0.25f, "0.25"}}) {
    // A default C++ stream keeps six digits and would show 1234567 as 1.23457e+06, so this value
    // catches a careless change of the number formatting. 0.25 checks that no trailing zeros are
    // added.
    row->SetAbility(popup, "Range", "$ m", value, container->GetTransform());
    EXPECT_EQ(row->content["Damage"], std::string(shown) + " m");
  }
}

TEST(PreviewWidgets, TheWeaponModeSwitchEnablesOneSetAndDisablesTheOther) {
  Engine engine;
  Ref<UIEnableByWeaponMode> mode = GameObject::Create("mode")->AddComponent<UIEnableByWeaponMode>();
  Ref<Component> a = RectTransform::Create("a")->AddComponent<Text>();
  Ref<Component> b = RectTransform::Create("b")->AddComponent<Text>();
  mode->behaviour1s = {a};
  // The empty slot checks that a set with an unassigned entry is walked without failing on it.
  mode->behaviour2s = {b, nullptr};
  // Running true and then false covers both directions: the second pass has to undo what the first
  // one did to each set.
  for (bool own : {true, false}) {
    mode->SetEnable(own);
    EXPECT_EQ(a->Enabled(), own);
    EXPECT_EQ(b->Enabled(), !own);
  }
}

// Gives each test its own accessory configuration and player data by replacing two globals that
// the controller reads. The destructor puts the former player data back and clears the
// configuration, so tests must fill Config::PlayerData before they build a gun.
class InGameAccessoriesTest : public ::testing::Test {
 protected:
  InGameAccessoriesTest() {
    auto config = New<Korvane::ConfigData::GameConfig>();
    config->Accessories = NewList<Ref<CM::AccessoryItem>>();
    for (int32_t id : {350, 450, 150}) {
      auto item = New<CM::AccessoryItem>();
      item->Id = id;
      // The model name is the stem of the template names registered below: item 350 at quality 1
      // is found as FP_Deco350, item 450 at quality 2 as FP_Deco450_Quality_2.
      item->Model = Str("Deco" + std::to_string(id));
      config->Accessories->push_back(item);
    }
    ConfigDataHelper::data = config;
    // A charm placed by its stored place on gun 26; a special accessory without placement data.
    Register("FP_Deco350", true);
    Register("FP_Deco450_Quality_2", false);
    saved_ = Config::PlayerData;
    Config::PlayerData = New<ExtendedPlayerData>();
  }
  ~InGameAccessoriesTest() override {
    Config::PlayerData = saved_;
    ConfigDataHelper::data = nullptr;
  }
  // Templates outlive a single test while the fixture is built anew for each, hence the early
  // return for a path already known. The factory captures its arguments by value because it runs
  // long after this call has returned.
  static void Register(const std::string& name, bool placed) {
    std::string path = "Weapons/FP/Shorehold/DecoItems/" + name;
    if (Templates::Contains(path)) return;
    Templates::Register(path, [name, placed] {
      Ref<GameObject> g = GameObject::Create(name);
      if (placed) {
        auto place = g->AddComponent<AccessoryPositionController>();
        place->PosInGun[26] = New<ObjTrans>();
        place->PosInGun[26]->Postion = Vector3(0.1f, 0.2f, 0.3f);
      }
      return g;
    });
  }
  static Ref<CM::AccessoryInfo> Info(int32_t item, int32_t weapon, int32_t quality) {
    auto info = New<CM::AccessoryInfo>();
    info->ItemID = item;
    info->WeaponID = weapon;
    info->Quality = quality;
    return info;
  }
  // Builds the gun inactive, so that the controller has its three parent nodes before activation
  // lets it start. Activating earlier would let it run with empty nodes. The gun's own transform
  // serves as the first accessory parent.
  Ref<AccessoryInGameController> Gun() {
    Ref<GameObject> gun = GameObject::Create("gun");
    gun->SetActive(false);
    Ref<AccessoryInGameController> c = gun->AddComponent<AccessoryInGameController>();
    c->AccessoriesParent = gun->GetTransform();
    c->CharmParent = GameObject::Create("charm", gun->GetTransform())->GetTransform();
    c->SpecialAccessoriesParent = GameObject::Create("special", gun->GetTransform())->GetTransform();
    gun->SetActive(true);
    return c;
  }
  Engine engine_;
  Ref<ExtendedPlayerData> saved_;
};

TEST_F(InGameAccessoriesTest, TheGunWearsItsOwnAccessoriesOnTheirTypeNodes) {
  auto weapon = [](int32_t id) {
    auto w = New<CM::WeaponData>();
    w->WeaponId = id;
    return w;
  };
  // The first weapon, 26, is expected to be taken as the machine gun. Item 150 sits on weapon 12,
  // which matches neither entry, so it must be filtered out.
  Config::PlayerData->WeaponDatas = NewList<Ref<CM::WeaponData>>({weapon(26), weapon(38)});
  Config::PlayerData->AccessoryInfos =
      NewList<Ref<CM::AccessoryInfo>>({Info(350, 26, 1), Info(150, 12, 1), Info(450, 26, 2)});
  Ref<AccessoryInGameController> c = Gun();
  engine_.Step();
  EXPECT_EQ(c->MachineGunId, 26);
  ASSERT_EQ(c->accessoryInfos->size(), 2u) << "only the machine gun's own accessories";
  // The special accessory has no placement: it stays where it was made, under the node the charm
  // left as the current one.
  ASSERT_EQ(c->CharmParent->ChildCount(), 2);
  Ref<Transform> charm = c->CharmParent->GetChild(0);
  EXPECT_EQ(charm->GetGameObject()->GetComponent<AccessoryPositionController>() != nullptr, true);
  EXPECT_EQ(charm->LocalPosition(), Vector3(0.1f, 0.2f, 0.3f));
  EXPECT_EQ(c->SpecialAccessoriesParent->ChildCount(), 0);
  // AccessoriesParent is a moving pointer to the current node, not a fixed one: it starts as the
  // gun's transform and ends on the special node, even though nothing was attached there.
  EXPECT_EQ(c->AccessoriesParent.Get(), c->SpecialAccessoriesParent.Get());
}

TEST_F(InGameAccessoriesTest, NothingIsWornWithoutTwoWeaponsOrAccessories) {
  // One weapon is too few, while the accessory list does hold an entry, so the weapon count alone
  // has to hold the controller back.
  Config::PlayerData->WeaponDatas = NewList<Ref<CM::WeaponData>>({New<CM::WeaponData>()});
  Config::PlayerData->AccessoryInfos = NewList<Ref<CM::AccessoryInfo>>({Info(350, 0, 1)});
  Ref<AccessoryInGameController> c = Gun();
  engine_.Step();
  EXPECT_EQ(c->CharmParent->ChildCount(), 0);
  // The list stays null rather than empty, which shows that the controller stopped before it began
  // collecting.
  EXPECT_FALSE(c->accessoryInfos);
}

}  // namespace
}  // namespace meta_test
