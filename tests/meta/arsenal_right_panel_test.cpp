// The new hub's weapon panel and strip on their own: attribute values at a reached level, the stars
// and buttons of owned and unowned weapons, and the strip's container width and scroll position.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/BuildPaths.h"
#include "engine/core/Application.h"
#include "engine/io/Input.h"
#include "engine/loop/Engine.h"
#include "engine/text/FontFace.h"
#include "engine/text/Localization.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "meta/arsenal/ArsenalRightPanel.h"
#include "meta/arsenal/ArsenalStrips.h"
#include "services/RequestResponeHandler.h"
#include "ui/headless/LayoutCheck.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/texts/UITextContent.h"

namespace meta_test {
namespace {

namespace CM = Korvane::ConfigData::Models;
namespace CE = Korvane::ConfigData::Enums;

Ref<CM::GunAttribute> Gun(float damage, float recoil) {
  auto g = New<CM::GunAttribute>();
  g->PVEDamage = damage;
  g->SpreadNormal = recoil;
  return g;
}

Ref<CM::WeaponUpgradeLevelInfo> PanelStep(Ref<CM::GunAttribute> gun, Ref<CM::AmmoAttribute> ammo = nullptr) {
  auto s = New<CM::WeaponUpgradeLevelInfo>();
  s->GunAttribute = std::move(gun);
  s->AmmoAttribute = std::move(ammo);
  return s;
}

Ref<CM::AmmoAttribute> AmmoStep(float velocity, bool withAreas) {
  auto a = New<CM::AmmoAttribute>();
  a->MaxVelocity = velocity;
  a->RadiusDamageAreas = NewList<Ref<CM::RadiusDamageArea>>();
  if (withAreas) a->RadiusDamageAreas->push_back(New<CM::RadiusDamageArea>());
  return a;
}

// The values reached level by level: recoil keeps two decimals after every step, a step without a
// gun attribute adds nothing to the gun values, and an ammunition step adds velocity only with
// damage areas; levels past the configured steps add nothing more.
TEST(WeaponPanel, ValuesAddTheReachedStepsOnly) {
  auto weapon = New<CM::Weapon>();
  weapon->GunAttribute = Gun(10, 0.1f);
  weapon->LevelUpgradeInfos = NewList<Ref<CM::WeaponUpgradeLevelInfo>>({PanelStep(Gun(5, 0.004f)),
                                                                        PanelStep(Gun(5, 0.004f), AmmoStep(3, false)),
                                                                        PanelStep(nullptr, AmmoStep(7, true))});
  struct Row {
    int32_t level;
    float damage, recoil, velocity;
  };
  const Row rows[] = {{0, 10, 0.1f, 0}, {1, 15, 0.1f, 0}, {2, 20, 0.1f, 0}, {3, 20, 0.1f, 7}, {9, 20, 0.1f, 7}};
  for (const Row& r : rows) {
    ArsenalWeaponRigthPanelInfo::Values v = ArsenalWeaponRigthPanelInfo::ValuesAt(*weapon, r.level);
    EXPECT_FLOAT_EQ(v.damage, r.damage) << r.level;
    EXPECT_FLOAT_EQ(v.recoil, r.recoil) << r.level;
    EXPECT_FLOAT_EQ(v.velocity, r.velocity) << r.level;
  }
  EXPECT_EQ(ArsenalWeaponRigthPanelInfo::General(0.1f), "0.1");
  EXPECT_EQ(ArsenalWeaponRigthPanelInfo::General(1234567.0f), "1234567");
}

class PanelTest : public ::testing::Test {
 protected:
  PanelTest() {
    Ref<GameObject> root = RectTransform::Create("Hub");
    switcher_ = ArsenalRigthPanelnfo::Create(root);
    panel_ = switcher_->GetArsenalWeaponRigthPanelInfoScript();
  }
  // Shows the weapon and lets the delayed content steps run.
  void Show(const Ref<WeaponCellDto>& record, const Ref<CM::Weapon>& weapon) {
    switcher_->ShowWeaponRigthPanelInfo(record, weapon);
    engine_.RunFor(0.6f);
  }
  Engine engine_;
  Ref<ArsenalRigthPanelnfo> switcher_;
  Ref<ArsenalWeaponRigthPanelInfo> panel_;
};

// Stars and buttons by ownership, level and prices: yellow stars for an owned weapon's steps, grey
// covers from its level on, the upgrade button while steps remain, equip or the equipped mark.
TEST_F(PanelTest, StarsAndButtonsFollowOwnershipLevelAndPrices) {
  struct Row {
    const char* what;
    bool owned, equipped;
    int32_t level, steps, gold, cash;
    int yellow, greyFrom;
    bool upgrade, equip, goldShown, cashShown;
  };
  const Row rows[] = {
      {"unowned", false, false, 0, 3, 1000, 50, 0, 0, false, false, true, true},
      {"owned at 2 of 3", true, false, 2, 3, 1000, 0, 3, 2, true, true, true, false},
      {"owned at the top", true, true, 3, 3, 0, 0, 3, 3, false, false, false, false},
      {"owned, level 0", true, false, 0, 5, 0, 50, 5, 0, true, true, false, true},
  };
  for (const Row& r : rows) {
    auto weapon = New<CM::Weapon>();
    weapon->Id = 7;
    weapon->Name = Str("carbine");
    weapon->GunAttribute = Gun(10, 0.1f);
    weapon->GoldPrice = r.gold;
    weapon->CashPrice = r.cash;
    weapon->LevelUpgradeInfos = NewList<Ref<CM::WeaponUpgradeLevelInfo>>();
    for (int32_t i = 0; i < r.steps; ++i) weapon->LevelUpgradeInfos->push_back(PanelStep(Gun(1, 0)));
    auto record = New<WeaponCellDto>();
    record->ID = 7;
    record->IsPurchase = r.owned;
    record->WeaponState = r.equipped ? CE::WeaponState::Equipped : CE::WeaponState::None;
    record->Level = r.level;
    Show(record, weapon);
    EXPECT_EQ(panel_->nameTxt->GetText().ValueOr(""), "CARBINE") << r.what;
    int yellow = 0, greyFrom = 5;
    for (int i = 4; i >= 0; --i) {
      if (panel_->starYellow[static_cast<size_t>(i)]->ActiveSelf()) ++yellow;
      if (panel_->starGray[static_cast<size_t>(i)]->Enabled()) greyFrom = i;
    }
    EXPECT_EQ(yellow, r.yellow) << r.what;
    EXPECT_EQ(greyFrom, r.greyFrom) << r.what;
    EXPECT_EQ(panel_->buyGroup->ActiveSelf(), !r.owned) << r.what;
    EXPECT_EQ(panel_->upgradeGroup->ActiveSelf(), r.owned) << r.what;
    EXPECT_EQ(panel_->upgradeButton->GetGameObject()->ActiveSelf(), r.upgrade) << r.what;
    EXPECT_EQ(panel_->equipButton->GetGameObject()->ActiveSelf(), r.equip) << r.what;
    EXPECT_EQ(panel_->equipedButton->ActiveSelf(), r.equipped) << r.what;
    EXPECT_EQ(panel_->goldButton->GetGameObject()->ActiveSelf(), r.goldShown) << r.what;
    EXPECT_EQ(panel_->cashButton->GetGameObject()->ActiveSelf(), r.cashShown) << r.what;
  }
}

// A weapon with ammunition kinds goes to the launcher panel; the buttons hand the shown id (0
// before any show) to the handlers.
class PanelHandlers : public Component {
 public:
  std::vector<std::string> calls;
  void Equip(int32_t id) { calls.push_back("equip " + std::to_string(id)); }
  void Buy(int32_t id, bool cash) { calls.push_back((cash ? "cash " : "gold ") + std::to_string(id)); }
  void Upgrade(Ref<WeaponCellDto> record, Ref<CM::Weapon>) {
    calls.push_back("upgrade " + std::to_string(record ? record->ID : 0));
  }
};

TEST_F(PanelTest, LaunchersGetTheirPanelAndButtonsHandTheShownId) {
  Ref<PanelHandlers> h = GameObject::Create("Handlers")->AddComponent<PanelHandlers>();
  for (bool ammo : {false, true})
    switcher_->SetButtonEvent(
        UiCall<int32_t>::Bind<&PanelHandlers::Equip>(h), UiCall<int32_t, bool>::Bind<&PanelHandlers::Buy>(h),
        UiCall<Ref<WeaponCellDto>, Ref<CM::Weapon>>::Bind<&PanelHandlers::Upgrade>(h),
        ArsenalRigthPanelnfo::ShowTurret(), ArsenalRigthPanelnfo::ShowSupporter(), ArsenalTabType::Machinegun, ammo);
  Ref<ArsenalWeaponRigthPanelInfo> launcher = switcher_->GetArsenalBazokaRigthPanelInfoScript();
  launcher->goldButton->onClick.Invoke();
  auto weapon = New<CM::Weapon>();
  weapon->Id = 12;
  weapon->GunAttribute = Gun(10, 0);
  weapon->AmmoInfos = NewList<Ref<CM::Ammo>>();
  auto record = New<WeaponCellDto>();
  record->ID = 12;
  Show(record, weapon);
  EXPECT_EQ(launcher->currentItemData.Get(), record.Get());
  EXPECT_TRUE(launcher->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(panel_->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(panel_->currentItemData);
  launcher->cashButton->onClick.Invoke();
  launcher->upgradeButton->onClick.Invoke();
  launcher->equipButton->onClick.Invoke();
  EXPECT_EQ(h->calls, (std::vector<std::string>{"gold 0", "cash 12", "upgrade 12", "equip 12"}));
}

// An attribute name opens the explanation bubble beside it with the text its name picks; the touch
// that opened it cannot close it, the next one after 0.2 s does. A weapon show puts the power icon
// in at 70 by 70.
TEST_F(PanelTest, AttributeBubbleOpensAtTheButtonAndTheNextTouchClosesIt) {
  ASSERT_EQ(switcher_->gunAttributesButton.size(), 6u);
  const Ref<Button> recoil = switcher_->gunAttributesButton[4];
  ASSERT_EQ(recoil->GetGameObject()->Name(), "Recoil");
  switcher_->notifyContent->SetText(Str("before"));
  InputScript::SetKey(KeyCode::Mouse0, true);
  recoil->onClick.Invoke();
  engine_.RunFrames(2);
  ASSERT_TRUE(switcher_->notifyObj->ActiveSelf()) << "the opening touch leaves it open";
  EXPECT_EQ(switcher_->notifyObj->GetTransform()->Parent().Get(), recoil->GetGameObject()->GetTransform().Get());
  EXPECT_FLOAT_EQ(RectTransform::Of(switcher_->notifyObj->GetTransform().Get())->AnchoredPosition().x,
                  -(RectTransform::Of(recoil->GetGameObject()->GetTransform().Get())->Width() * 0.5f + 5));
  EXPECT_EQ(switcher_->notifyContent->GetText(), UITextContent::GetI2(Str("des_recoil")));
  InputScript::SetKey(KeyCode::Mouse0, false);
  engine_.RunFor(0.3f);
  EXPECT_TRUE(switcher_->notifyObj->ActiveSelf()) << "no touch yet";
  InputScript::SetKey(KeyCode::Mouse0, true);
  engine_.RunFrames(2);
  EXPECT_FALSE(switcher_->notifyObj->ActiveSelf());
  InputScript::Reset();
  EXPECT_STREQ(ArsenalRigthPanelnfo::NotifyKey("Velocity"), "") << "other names keep the text";

  auto weapon = New<CM::Weapon>();
  weapon->Name = Str("Gun");
  Show(New<WeaponCellDto>(), weapon);
  EXPECT_EQ(panel_->powerImage->sprite.Get(), panel_->powerIcon.Get());
  EXPECT_FLOAT_EQ(RectTransform::Of(panel_->powerImage->GetGameObject()->GetTransform().Get())->Width(), 70);
}

// The strip's container fits its cells (never narrower than the strip), and scrolling keeps the
// cell before the selection at the left edge, stopping at the container's end.
TEST(WeaponStrip, ContainerWidthAndScrollPosition) {
  Engine engine;
  Ref<GameObject> root = RectTransform::Create("Strip");
  RectTransform::Of(root->GetTransform().Get())->SetSizeDelta({500, 200});
  Ref<WeaponScrollViewNew> strip = root->AddComponent<WeaponScrollViewNew>();
  strip->scrollParent = RectTransform::Create("Viewport", root->GetTransform());
  strip->cellContainerRect = RectTransform::Create("Cells", strip->scrollParent->GetTransform());
  strip->layoutGroup = strip->cellContainerRect->AddComponent<GridLayoutGroup>();
  strip->layoutGroup->cellSize = {200, 180};
  strip->layoutGroup->spacing = {10, 0};
  strip->layoutGroup->padding.left = 20;
  struct Row {
    int records;
    float viewport;
    int selected;
    float width, x;
  };
  const Row rows[] = {{8, 600, 5, 1710, -880}, {8, 900, 5, 1710, -810}, {8, 600, 0, 1710, 0}, {1, 600, 0, 500, 0}};
  for (const Row& r : rows) {
    strip->ListWeaponCellDto = NewList<Ref<WeaponCellDto>>();
    for (int i = 0; i < r.records; ++i) strip->ListWeaponCellDto->push_back(New<WeaponCellDto>());
    RectTransform::Of(strip->scrollParent->GetTransform().Get())->SetSizeDelta({r.viewport, 200});
    strip->SetScrollRectSetting();
    strip->UpdateScrollPositon(r.selected);
    RectTransform* cells = RectTransform::Of(strip->cellContainerRect->GetTransform().Get());
    EXPECT_FLOAT_EQ(cells->Width(), r.width) << r.records << " " << r.viewport;
    EXPECT_FLOAT_EQ(cells->AnchoredPosition().x, r.x) << r.records << " " << r.viewport;
  }
}

// A turret cell redraws for another id, ownership, level, state or upgrade time, or a lock
// countdown that has changed since it was stored; the same record leaves it as it is.
TEST(TurretStrip, CellRedrawsOnlyForAChangedRecord) {
  const DateTime past = RequestResponeHandler::UtcNow().AddHours(-1);
  auto stored = New<TurretCellDto>(7, true, CE::TurretState::None, 2, past, 0, false, true);
  struct Row {
    const char* change;
    void (*apply)(TurretCellDto&);
    bool redraw;
  };
  const Row rows[] = {
      {"nothing", [](TurretCellDto&) {}, false},
      {"id", [](TurretCellDto& r) { r.ID = 8; }, true},
      {"ownership", [](TurretCellDto& r) { r.IsPurchase = false; }, true},
      {"level", [](TurretCellDto& r) { r.TurretLevel = 3; }, true},
      {"state", [](TurretCellDto& r) { r.TurretState = CE::TurretState::Equipped; }, true},
      {"upgrade running", [](TurretCellDto& r) { r.UpgradeTime = RequestResponeHandler::UtcNow().AddHours(1); }, true},
      {"ad count only", [](TurretCellDto& r) { r.Ad = 4; }, false},
  };
  for (const Row& row : rows) {
    TurretCellDto record = *stored;
    row.apply(record);
    EXPECT_EQ(TurretScrollViewCellNew::CompareWeaponCellDto(stored, record), row.redraw) << row.change;
  }
  EXPECT_TRUE(TurretScrollViewCellNew::CompareWeaponCellDto(nullptr, *stored)) << "no copy yet";
}

// A turret's stars count its upgrade steps past the first entry, shown only when owned; the grey
// covers start at the level reached.
TEST(TurretStrip, StarsCountTheStepsPastTheFirstEntry) {
  Engine engine;
  Ref<GameObject> list = RectTransform::Create("List");
  Ref<TurretScrollViewNew> strip = ArsenalStrips::Create<TurretScrollViewNew>(list);
  Ref<ArsenalTurretScrollCellContent> content = strip->cellElement->GetComponent<ArsenalTurretScrollCellContent>();
  ASSERT_TRUE(content);
  auto turret = New<CM::Turret>();
  turret->Name = Str("Bastion");
  turret->GoldPrice = 300;
  turret->UpgradeInfos = NewList<Ref<CM::TurretUpgradeInfo>>();
  for (int i = 0; i < 4; ++i) turret->UpgradeInfos->push_back(New<CM::TurretUpgradeInfo>());
  const DateTime past = RequestResponeHandler::UtcNow().AddHours(-1);
  for (bool owned : {true, false}) {
    auto record = New<TurretCellDto>(7, owned, CE::TurretState::None, 1, past, 0, !owned, true);
    content->UpdateContent(record, turret);
    for (size_t i = 0; i < 5; ++i) {
      EXPECT_EQ(content->starYellow[i]->ActiveSelf(), owned && i < 3) << owned << " " << i;
      EXPECT_EQ(content->starGray[i]->Enabled(), i >= 1) << owned << " " << i;
    }
    EXPECT_EQ(content->BuyGroup->ActiveSelf(), !owned);
    EXPECT_EQ(content->lockBG->ActiveSelf(), !owned) << "the lock comes from the record";
    EXPECT_EQ(content->itemName->GetText().ValueOr(""), "BASTION");
  }
}

// Every value of the weapon and turret panels has its name level with it and clear of it, and
// the power's name fits beside the power and above the requirement's "power / required", in every
// packaged language: a machine gun's, a launcher's and a turret's panel as a campaign stage shows
// them, each held to the legibility check.
TEST(PanelLayout, WeaponAndTurretPanelsAreLegibleInEveryLanguage) {
  Engine engine;
  // Measured in the face the pictures draw, as the menus are.
  TextMetrics::SetFace(FontFace::Default());
  Application::SetPackagedDataPath(SHOREHOLD_PACKAGED_DATA_DIR);
  auto gun = New<CM::Weapon>();
  gun->Name = Str("Marten AR");
  gun->GunAttribute = Gun(66, 2.5f);
  gun->GunAttribute->FiringRate = 9;
  gun->GunAttribute->MagazineSize = 30;
  gun->GunAttribute->ReloadTime = 1.5f;
  auto launcher = New<CM::Weapon>();
  launcher->Name = Str("Gull RL");
  launcher->GunAttribute = Gun(120, 0);
  launcher->GunAttribute->RMagazineSize = 30;
  launcher->PiercingArmorPower = 2;
  launcher->AmmoInfos = NewList<Ref<CM::Ammo>>();
  auto turret = New<CM::Turret>();
  turret->Name = Str("Bulwark MG");
  turret->UpgradeInfos = NewList<Ref<CM::TurretUpgradeInfo>>();
  auto step = New<CM::TurretUpgradeInfo>();
  step->TurretParam = New<CM::TurretParam>();
  step->TurretParam->Reduce = 14;
  step->TurretParam->Health = 1900;
  turret->UpgradeInfos->push_back(step);
  PowerRequireData stage;
  stage.haveCampaign = true;
  stage.requireMachinePower = stage.requireBzkPower = stage.requireTurretPower = Str("19005");
  auto owned = New<WeaponCellDto>();
  owned->IsPurchase = true;
  const DateTime past = RequestResponeHandler::UtcNow().AddHours(-1);
  for (const Str& language : Localization::Languages()) {
    ASSERT_TRUE(Localization::SetCurrentLanguage(language));
    Ref<GameObject> root = LayerTemplates::Root("E_LArsenal_New");
    Ref<ArsenalRigthPanelnfo> switcher = ArsenalRigthPanelnfo::Create(root);
    // Every value of the panel has a name in the same row (the check above fails on a raw key).
    const auto check = [&](const char* what, const Ref<GameObject>& panel) {
      engine.RunFor(0.6f);
      for (const std::string& finding : LayoutCheck::Run(*root, what)) ADD_FAILURE() << language << ": " << finding;
      const Ref<Transform> values = panel->GetTransform()->Find("Attributes");
      const Ref<Transform> names = panel->GetTransform()->Find("AttributeNames");
      ASSERT_TRUE(values && names) << what;
      ASSERT_GT(values->ChildCount(), 0) << what;
      for (int i = 0; i < values->ChildCount(); ++i) {
        const Ref<Transform> value = values->GetChild(i);
        const Ref<Transform> name = names->Find(value->GetGameObject()->Name());
        ASSERT_TRUE(name) << what << ": " << value->GetGameObject()->Name();
        const Ref<Text> caption = name->GetGameObject()->GetComponentInChildren<Text>(true);
        ASSERT_TRUE(caption) << what << ": " << value->GetGameObject()->Name();
        EXPECT_FALSE(caption->GetText().IsNullOrEmpty())
            << language << " " << what << ": " << value->GetGameObject()->Name();
        EXPECT_FLOAT_EQ(RectTransform::Of(name.Get())->AnchoredPosition().y,
                        RectTransform::Of(value.Get())->AnchoredPosition().y)
            << what << ": " << value->GetGameObject()->Name();
      }
    };
    for (const Ref<CM::Weapon>& weapon : {gun, launcher}) {
      switcher->ShowWeaponRigthPanelInfo(owned, weapon, false);
      Ref<ArsenalWeaponRigthPanelInfo> panel = weapon->AmmoInfos ? switcher->GetArsenalBazokaRigthPanelInfoScript()
                                                                 : switcher->GetArsenalWeaponRigthPanelInfoScript();
      panel->UpdateContent(owned, weapon, stage, false, {});
      check(weapon->AmmoInfos ? "launcher panel" : "machine-gun panel", panel->GetGameObject());
      // A pressed name's bubble reads its own explanation from the catalogue, inside the bubble.
      for (const Ref<Button>& name :
           weapon->AmmoInfos ? switcher->bazokaAttributesButton : switcher->gunAttributesButton) {
        const std::string key = ArsenalRigthPanelnfo::NotifyKey(name->GetGameObject()->Name());
        ASSERT_FALSE(key.empty()) << name->GetGameObject()->Name();
        name->onClick.Invoke();
        const Str shown = switcher->notifyContent->GetText();
        EXPECT_EQ(shown, UITextContent::GetI2(Str(key))) << language << " " << key;
        EXPECT_NE(shown.ValueOr(""), key) << language;
        EXPECT_FALSE(Localization::GetTranslation(Str(key)).IsNullOrEmpty()) << language << " has no " << key;
        // It stands beside the name, not over it.
        EXPECT_LE(RectTransform::Of(switcher->notifyObj->GetTransform().Get())->WorldCorners()[2].x,
                  RectTransform::Of(name->GetTransform().Get())->WorldCorners()[0].x)
            << key;
        for (const std::string& finding : LayoutCheck::Run(*switcher->notifyObj, key))
          ADD_FAILURE() << language << ": " << finding;
        switcher->notifyObj->SetActive(false);
      }
      EXPECT_EQ(panel->powerName->GetText(),
                UITextContent::GetI2(Str(weapon->AmmoInfos ? "bazooka_power" : "machinegun_power")));
    }
    switcher->ShowTurretRigthPanelInfo(New<TurretCellDto>(7, true, CE::TurretState::None, 0, past, 0, false, true),
                                       turret, false);
    switcher->arsenalTurretRigthPanelInfo->UpdateContent(
        New<TurretCellDto>(7, true, CE::TurretState::None, 0, past, 0, false, true), turret, stage, false, {});
    check("turret panel", switcher->arsenalTurretRigthPanelInfo->GetGameObject());
    EXPECT_EQ(switcher->arsenalTurretRigthPanelInfo->powerName->GetText(), UITextContent::GetI2(Str("turret_power")));
  }
  ASSERT_TRUE(Localization::SetCurrentLanguage(Localization::Languages().front()));
}

}  // namespace
}  // namespace meta_test
