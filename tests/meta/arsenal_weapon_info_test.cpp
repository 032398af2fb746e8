// The weapon information panel: level sums at the level held on the server clock, the prices with
// old prices and event discounts, the level lock, the preview state and the upgrade previews.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/server/ExtendedPlayerData.h"
#include "engine/loop/Engine.h"
#include "engine/ui/RectTransform.h"
#include "framework/Delegate.h"
#include "meta/items/ArsenalWeaponInfo.h"
#include "services/RequestResponeHandler.h"

namespace meta_test {
namespace {

namespace CM = Korvane::ConfigData::Models;
namespace CE = Korvane::ConfigData::Enums;
using VelmorFW::EventDriven::Bind;

// Noon UTC on a fixed day. The event starts and upgrade ends below are offsets from this instant,
// so no result depends on when the tests run.
const DateTime kWeaponInfoNow(2026, 3, 1, 12, 0, 0, 0, DateTimeKind::Utc);

// Writes each tap as a word and the weapon's id, in order of arrival. Comparing the whole list
// therefore checks the handler, the id, the order and that nothing else was reported.
struct WeaponTapSpy {
  std::vector<std::string> taps;
  void Lock(int32_t id) { taps.push_back("lock " + std::to_string(id)); }
  void Purchase(int32_t id, bool cash) { taps.push_back((cash ? "cash " : "gold ") + std::to_string(id)); }
  void Equip(int32_t id) { taps.push_back("equip " + std::to_string(id)); }
};

// Config data, server clock and account level are shared by the whole process, so the constructor
// sets them and the destructor puts them back. A test that changes one of them needs no cleanup of
// its own.
class WeaponInfoTest : public ::testing::Test {
 protected:
  WeaponInfoTest() {
    config_ = New<Korvane::ConfigData::GameConfig>();
    ConfigDataHelper::data = config_;
    RequestResponeHandler::SetTime(kWeaponInfoNow);
    // Level 10 stays below the unlock level of 12 used by the lock test. Raising it to 12 or more
    // would unlock that weapon and turn its lock tap into a purchase.
    Config::PlayerData->AccountLevel = 10;

    weapon_ = New<CM::Weapon>();
    weapon_->Id = 4;
    weapon_->Name = Str("Falcon");
    weapon_->GunAttribute = New<CM::GunAttribute>();
    weapon_->GunAttribute->Damage = 40;
    weapon_->GunAttribute->FiringRate = 2;
    weapon_->LevelUpgradeInfos = NewList<Ref<CM::WeaponUpgradeLevelInfo>>();
    // Each entry holds what its level adds, not a total. Three of them take damage from 40 to 40 +
    // 3 * 5 = 55, which is the maximum in every preview text below.
    for (int i = 0; i < 3; ++i) {
      auto gun = New<CM::GunAttribute>();
      gun->Damage = 5;
      gun->FiringRate = 0.5f;
      weapon_->LevelUpgradeInfos->push_back(New<CM::WeaponUpgradeLevelInfo>(gun, nullptr, New<CM::UpgradeInfo>()));
    }

    info_ = std::make_shared<ArsenalWeaponInfo>();
    Ref<GameObject> root = RectTransform::Create("panel");
    // Every row gets a parent of its own because a row's visibility is read from the parent of its
    // value text. Rows sharing one parent could not be told apart.
    auto row = [&](WeaponAbility& r, const char* name) {
      Ref<GameObject> parent = RectTransform::Create(name, root->GetTransform());
      r.currentValue = RectTransform::Create("value", parent->GetTransform())->AddComponent<Text>();
      r.progressBar = RectTransform::Create("bar", parent->GetTransform())->AddComponent<Image>();
      r.borderObj = RectTransform::Create("border", parent->GetTransform());
    };
    row(info_->damageInfo, "damage");
    row(info_->fireRateInfo, "fireRate");
    row(info_->rangeInfo, "range");
    row(info_->UpgradeInfo, "upgrade");
    info_->UpgradeInfo.nameTxt = RectTransform::Create("caption", root->GetTransform())->AddComponent<Text>();
    info_->UpgradeInfo.weaponLevelObj = RectTransform::Create("level", root->GetTransform());
    // The three lists grow in step, so one index leads to a group, the text under it and the
    // button on it. Tests index them with the panel's slot constants and no bounds check, so the
    // count must stay above the largest constant used.
    for (int i = 0; i < 12; ++i) {
      Ref<GameObject> group = RectTransform::Create("group", root->GetTransform());
      info_->buttonGroup.push_back(group);
      info_->buttonText.push_back(RectTransform::Create("text", group->GetTransform())->AddComponent<Text>());
      info_->buttons.push_back(group->AddComponent<Button>());
    }
    info_->lockObj = RectTransform::Create("lock", root->GetTransform());
    spy_ = New<WeaponTapSpy>();
    info_->OnLock = Bind<&WeaponTapSpy::Lock>(spy_);
    info_->OnPurchase = Bind<&WeaponTapSpy::Purchase>(spy_);
    info_->OnEquipment = Bind<&WeaponTapSpy::Equip>(spy_);
  }
  ~WeaponInfoTest() override {
    ConfigDataHelper::data = nullptr;
    Config::PlayerData->AccountLevel = 0;
    // The server clock is the process's: a later test in this program must not read this one's
    // fixed minute.
    RequestResponeHandler::SetTime();
  }

  // The level includes a step that is still running, and the end is when that step finishes.
  // Owned(2, now + 10 minutes) is one finished level plus one in progress, while an end in the
  // past makes every level count.
  static Ref<WeaponCellDto> Owned(int32_t level, DateTime end) {
    auto r = New<WeaponCellDto>();
    r->ID = 4;
    r->IsPurchase = true;
    r->WeaponState = CE::WeaponState::None;
    r->Level = level;
    r->UpgradeTime = NewList<DateTime>({end});
    return r;
  }
  // Only the id is set; the purchase flag and the level keep their defaults, which the tests take
  // as a weapon not bought.
  static Ref<WeaponCellDto> NotOwned() {
    auto r = New<WeaponCellDto>();
    r->ID = 4;
    return r;
  }
  // A text that was never set also reads as empty, so a comparison with "" cannot tell an
  // untouched slot from a cleared one.
  std::string TextAt(int32_t slot) const { return info_->buttonText[static_cast<size_t>(slot)]->GetText().ValueOr(""); }
  // Reads the group's own flag only; a hidden ancestor would not change the answer.
  bool GroupShown(int32_t slot) const { return info_->buttonGroup[static_cast<size_t>(slot)]->ActiveSelf(); }

  // Declared first so that it exists before the constructor body creates game objects, and is
  // destroyed after the other members have released theirs.
  Engine engine_;
  Ref<Korvane::ConfigData::GameConfig> config_;
  Ref<CM::Weapon> weapon_;
  std::shared_ptr<ArsenalWeaponInfo> info_;
  Ref<WeaponTapSpy> spy_;
};

// Shows one weapon three times on the same panel, so each step also checks that the values of the
// show before are replaced.
TEST_F(WeaponInfoTest, RowsSumTheLevelsHeldOnTheServerClock) {
  // Not owned: the base, against the base and every level.
  info_->Show(NotOwned(), weapon_, false);
  // No level is held, so the current value is the base 40, while the maximum already counts all
  // three levels.
  EXPECT_FLOAT_EQ(info_->damageInfo.CurrentValue(), 40);
  EXPECT_FLOAT_EQ(info_->damageInfo.MaxValue(), 55);
  EXPECT_FALSE(info_->damageInfo.currentValue->GetTransform()->Parent()->GetGameObject()->ActiveSelf())
      << "the damage row is hidden by the final visibility";
  EXPECT_TRUE(info_->fireRateInfo.currentValue->GetTransform()->Parent()->GetGameObject()->ActiveSelf());
  // The upgrade row's level badge is the owned weapon's, its caption set beside it.
  auto captionX = [&] {
    // The position is read anew at each call, so the same lambda sees the caption at 159 without
    // the badge and at 199 beside it.
    return RectTransform::Of(info_->UpgradeInfo.nameTxt->GetTransform().Get())->AnchoredPosition().x;
  };
  EXPECT_FALSE(info_->UpgradeInfo.weaponLevelObj->ActiveSelf());
  EXPECT_FLOAT_EQ(captionX(), 159);

  // Owned with two of three levels, the second still timing: one level counts.
  info_->Show(Owned(2, kWeaponInfoNow.AddMinutes(10)), weapon_, false);
  // The clock stands at 12:00 and the second step ends at 12:10, so 2 - 1 = 1 level counts: damage
  // 40 + 5 = 45 and fire rate 2 + 0.5 = 2.5.
  EXPECT_TRUE(info_->UpgradeInfo.weaponLevelObj->ActiveSelf());
  EXPECT_FLOAT_EQ(captionX(), 199);
  EXPECT_FLOAT_EQ(info_->damageInfo.CurrentValue(), 45);
  EXPECT_FLOAT_EQ(info_->fireRateInfo.CurrentValue(), 2.5f);
  EXPECT_FLOAT_EQ(info_->UpgradeInfo.CurrentValue(), 1);
  EXPECT_FLOAT_EQ(info_->UpgradeInfo.MaxValue(), 3);
  EXPECT_FALSE(info_->IsFinishCountDown());
  EXPECT_TRUE(GroupShown(ArsenalWeaponInfo::kEquip));
  info_->ShowItemUpgrade();
  EXPECT_EQ(info_->damageInfo.currentValue->GetText().Value(), "45 <color=#1EFF00FF>+5</color>/55")
      << "the next level's gain is that of the running step";
  // The full preview covers all that is left, the running step included: 55 - 45 = 10.
  info_->ShowFullUpgrade();
  EXPECT_EQ(info_->damageInfo.currentValue->GetText().Value(), "45 <color=#1EFF00FF>+10</color>/55");
  // Default stats carry no gain, so the coloured part goes and only value and maximum remain.
  info_->SetUpgradeInfo(WeaponStats{});
  EXPECT_EQ(info_->damageInfo.currentValue->GetText().Value(), "45/55");

  // Once the step has ended, both levels count.
  RequestResponeHandler::SetTime(kWeaponInfoNow.AddMinutes(10));
  // The clock now equals the end time exactly, and that moment already counts as finished: 40 + 2
  // * 5 = 50.
  info_->Show(Owned(2, kWeaponInfoNow.AddMinutes(10)), weapon_, false);
  EXPECT_FLOAT_EQ(info_->damageInfo.CurrentValue(), 50);
  EXPECT_TRUE(info_->IsFinishCountDown());
}

TEST_F(WeaponInfoTest, PricesTakeOldPricesAndTheEventDiscount) {
  weapon_->GoldPrice = 1000;
  weapon_->CashPrice = 1000;
  weapon_->OldCashPrice = 1500;
  auto event = New<CM::EventData>();
  event->EventType = CE::EventType::NotBuyWeapons;
  event->TimeStart = kWeaponInfoNow.AddHours(-1);
  event->LifeTimeHour = 24;
  // The second parameter is the id of the weapon on offer and has to match the record's 4. The
  // checks at the end change just this element to lose the discount.
  event->Parameters = NewList<int32_t>({0, 4});
  auto effect = New<CM::RewardItem>();
  // The discount is a whole percentage here and a fraction from the panel: 20 becomes 0.2.
  effect->QuantityMin = 20;
  event->ItemEffects = NewList<Ref<CM::RewardItem>>({effect});
  Ref<WeaponCellDto> record = NotOwned();
  record->EventData = NewList<Ref<CM::EventData>>({event});

  info_->Show(record, weapon_, false);
  EXPECT_FLOAT_EQ(info_->GetDiscountWeaponEvent(), 0.2f);
  // 1000 * (1 - 0.2) = 800. No old gold price is configured, so the undiscounted 1,000 takes the
  // old price's place.
  EXPECT_EQ(TextAt(ArsenalWeaponInfo::kGoldPriceText), "800");
  EXPECT_EQ(TextAt(ArsenalWeaponInfo::kOldGoldText), "1,000");
  EXPECT_EQ(TextAt(ArsenalWeaponInfo::kGoldDiscountText), "20%");
  EXPECT_EQ(TextAt(ArsenalWeaponInfo::kCashPriceText), "1,000") << "a cash price never takes the event discount";
  EXPECT_EQ(TextAt(ArsenalWeaponInfo::kOldCashText), "1,500");
  // This percentage comes from the two cash prices: (1500 - 1000) / 1500 is 33.3, shown as 33.
  EXPECT_EQ(TextAt(ArsenalWeaponInfo::kCashDiscountText), "33%");
  EXPECT_TRUE(GroupShown(ArsenalWeaponInfo::kOldGoldAndDiscount));
  EXPECT_EQ(TextAt(ArsenalWeaponInfo::kLevelNeededText), "");

  info_->buttons[ArsenalWeaponInfo::kGoldBuy]->onClick.Invoke();
  info_->buttons[ArsenalWeaponInfo::kCashBuy]->onClick.Invoke();
  EXPECT_EQ(spy_->taps, (std::vector<std::string>{"gold 4", "cash 4"}));

  // An event for another weapon, or an expired one, gives no discount.
  (*event->Parameters)[1] = 5;
  // The record shares this event object and the discount is worked out at each call, so the edit
  // counts without another Show.
  EXPECT_FLOAT_EQ(info_->GetDiscountWeaponEvent(), 0.0f);
  (*event->Parameters)[1] = 4;
  // A start 25 hours ago with a life of 24 hours ended one hour before the clock.
  event->TimeStart = kWeaponInfoNow.AddHours(-25);
  EXPECT_FLOAT_EQ(info_->GetDiscountWeaponEvent(), 0.0f);
}

// Account level 10 is below the unlock level 12. The price button stays in place, but its tap goes
// to the lock handler instead of the purchase.
TEST_F(WeaponInfoTest, ALevelLockedWeaponShowsItsLevelAndReportsTheLockedTap) {
  weapon_->CashPrice = 300;
  weapon_->LevelUnlock = 12;
  info_->Show(NotOwned(), weapon_, false);
  EXPECT_EQ(TextAt(ArsenalWeaponInfo::kLevelNeededText), "12");
  EXPECT_TRUE(info_->lockObj->ActiveSelf());
  info_->buttons[ArsenalWeaponInfo::kCashBuy]->onClick.Invoke();
  EXPECT_EQ(spy_->taps, (std::vector<std::string>{"lock 4"}));

  // The weapon's own lock flag acts on top of the level lock, which still holds: the cash group
  // gives way to the locked group.
  weapon_->Lock = true;
  info_->Show(NotOwned(), weapon_, false);
  EXPECT_TRUE(GroupShown(ArsenalWeaponInfo::kLocked));
  EXPECT_FALSE(GroupShown(ArsenalWeaponInfo::kCashBuy));
}

TEST_F(WeaponInfoTest, APartOrAnAmmunitionKindPreviewsTheGainOfItsNextLevel) {
  // The muzzle's entries hold its totals per level; the rocket's entry 0 is its base state.
  auto muzzle = NewList<Ref<CM::AccessoryUpgradeInfo>>();
  // Totals, so a gain is a difference: level 0 gains the first entry's 2, level 2 gains 9 - 5 = 4,
  // and level 3 has no entry left.
  for (float damage : {2.0f, 5.0f, 9.0f}) {
    auto gun = New<CM::GunAttribute>();
    gun->Damage = damage;
    gun->Range = 7;  // a part shows no range
    muzzle->push_back(New<CM::AccessoryUpgradeInfo>(gun, New<CM::UpgradeInfo>()));
  }
  weapon_->AccessoryInfos = NewList<Ref<CM::Accessory>>({New<CM::Accessory>(CE::AccessoryType::Muzzle, muzzle)});
  auto rocket = New<CM::Ammo>();
  rocket->AmmoType = CE::AmmoType::Rocket;
  rocket->AmmoUpgradeInfos = NewList<Ref<CM::AmmoUpgradeInfo>>();
  // Entry 0 is what level 0 already has, so the first gain is entry 1 less entry 0: damage 14 - 10
  // = 4, radius 3 - 2 = 1, range 120 - 100 = 20. Level 1 gains 6, 0.5 and 0.
  for (auto [damage, radius, range] : {std::tuple{10.0f, 2.0f, 100.0f}, {14.0f, 3.0f, 120.0f}, {20.0f, 3.5f, 120.0f}}) {
    auto ammo = New<CM::AmmoAttribute>();
    auto area = New<CM::RadiusDamageArea>();
    area->Damage = damage;
    area->Radius = radius;
    ammo->RadiusDamageAreas = NewList<Ref<CM::RadiusDamageArea>>({area});
    ammo->Range = range;
    rocket->AmmoUpgradeInfos->push_back(New<CM::AmmoUpgradeInfo>(ammo, New<CM::UpgradeInfo>()));
  }
  weapon_->AmmoInfos = NewList<Ref<CM::Ammo>>({rocket});
  struct Case {
    const char* name;
    CE::AccessoryType type;
    int32_t level;
    float damage, radius, range;
  };
  const Case cases[] = {
      {"a part at level 0 gains its first entry", CE::AccessoryType::Muzzle, 0, 2, 0, 0},
      {"then the step between two entries", CE::AccessoryType::Muzzle, 2, 4, 0, 0},
      {"past its last entry nothing", CE::AccessoryType::Muzzle, 3, 0, 0, 0},
      {"a part the weapon lacks", CE::AccessoryType::Grip, 0, 0, 0, 0},
      {"a kind at level 0 gains over its base", CE::AccessoryType::Rocket, 0, 4, 1, 20},
      {"a kind one level up", CE::AccessoryType::Rocket, 1, 6, 0.5f, 0},
      {"a kind at its last entry", CE::AccessoryType::Rocket, 2, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<WeaponCellDto> record = Owned(0, kWeaponInfoNow.AddMinutes(-1));
    // Twelve zeros, one per kind, with a kind's level at its enum value less one. Only the kind
    // under test is raised.
    record->AccessoryLevel = New<ListVec<int32_t>>(12, 0);
    (*record->AccessoryLevel)[static_cast<size_t>(c.type) - 1] = c.level;
    info_->Show(record, weapon_, false);
    // Enum values below Rocket are parts and the others ammunition kinds. The two read their
    // entries differently, so each has its own getter.
    const bool part = static_cast<int32_t>(c.type) < static_cast<int32_t>(CE::AccessoryType::Rocket);
    const WeaponStats gain =
        part ? info_->GetUpgradeAttributeWithAccessory(c.type) : info_->GetUpgradeAttributeWithAmmo(c.type);
    EXPECT_FLOAT_EQ(gain.damage, c.damage);
    EXPECT_FLOAT_EQ(gain.radius, c.radius);
    EXPECT_FLOAT_EQ(gain.range, c.range);
    info_->ShowItemUpgrade(c.type);
    const std::string damage = info_->damageInfo.currentValue->GetText().Value();
    if (c.damage == 0) {
      EXPECT_EQ(damage, "40/55") << "zero gains clear the preview";
    } else {
      EXPECT_EQ(damage, "40 <color=#1EFF00FF>+" + WeaponAbility::Number(c.damage) + "</color>/55");
    }
    const std::string range = info_->rangeInfo.currentValue->GetText().Value();
    // A plus sign may appear only for an ammunition kind with a range gain. The muzzle's
    // configured range of 7 must not show, nor the rocket's unchanged 120.
    EXPECT_EQ(range.find('+') != std::string::npos, !part && c.range != 0) << range;
  }
  // Undefined leaves the preview as it stands.
  info_->ShowItemUpgrade(CE::AccessoryType::Muzzle);
  // The record left by the last case has the muzzle at level 0, so the call before set a gain of
  // 2. That gives this call something visible to keep.
  info_->ShowItemUpgrade(CE::AccessoryType::Undefined);
  EXPECT_EQ(info_->damageInfo.currentValue->GetText().Value(), "40 <color=#1EFF00FF>+2</color>/55");
}

TEST_F(WeaponInfoTest, ThePreviewStateReportsOnlyAChange) {
  info_->Show(Owned(1, kWeaponInfoNow.AddMinutes(-1)), weapon_, false);
  // The result is true only when the state differs from the last one. Here 1 selects the next
  // level's preview and 2 the preview of all levels, and repeating 1 returns false.
  EXPECT_TRUE(info_->ShowUpgradeALl(false, 1));
  EXPECT_FALSE(info_->ShowUpgradeALl(false, 1));
  EXPECT_TRUE(info_->IsUpgradeNext());
  EXPECT_TRUE(info_->ShowUpgradeALl(false, 2));
  EXPECT_TRUE(info_->IsUpgradeAll());
}

}  // namespace
}  // namespace meta_test
