// The supporter upgrade screen booted in the menus on the packaged configuration, offline, through
// the real data manager and the on-device database: the material slots of a step, a cash step
// short of materials bought and asked again, the last level, and back after a material tap.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "config/helper/ConfigDataHelper.h"
#include "engine/io/Network.h"
#include "meta/items/ArsenalSupporterUpgrade.h"
#include "meta/screens/ArsenalScreens.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "tests/meta/ArsenalBoot.h"
#include "tests/meta/ArsenalFixture.h"
#include "tests/ui/MenuFixture.h"

namespace meta_test {
namespace {

namespace CM = Korvane::ConfigData::Models;
namespace CE = Korvane::ConfigData::Enums;
using ui_test::Message;
using ui_test::Packaged;
using ui_test::Recording;
using Account = Ref<Korvane::API::SharedData::Models::ResponseData::GetAccountResponseData>;

// The fixture overwrites one supporter's rows and the price table in the loaded configuration, so
// prices and the level count are known. A test first sets the step's needs with Needs and the
// holdings with Own, then calls Open and drives the screen. Results are read both from the widgets
// and from the account behind them.
class SupporterUpgradeScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    BootArsenalHidden(d);
    List<int32_t> ids = ConfigDataHelper::GetAllSupporterId();
    // A fatal failure here skips the test body, and it also keeps front() from running on an empty
    // list.
    ASSERT_TRUE(ids && !ids->empty());
    id_ = ids->front();
    supporter_ = keep_.Keep(ConfigDataHelper::GetSupporterById(id_));
    ASSERT_TRUE(supporter_);
    // Five steps over the bought row, each 200 gold or 100 cash.
    supporter_->UpgradeGoldPrice = 1000;
    supporter_->UpgradeCashPrice = 500;
    supporter_->UpgradeInfos = NewList<Ref<CM::SupporterUpgradeInfo>>();
    // Row 0 is the supporter as bought and rows 1 to 5 are the steps, hence a last level of 5.
    // Every row gets its own UpgradeInfo, so a change to row 1 leaves the others alone.
    for (int i = 0; i < 6; ++i)
      supporter_->UpgradeInfos->push_back(New<CM::SupporterUpgradeInfo>(nullptr, New<CM::UpgradeInfo>()));
    Ref<CM::GunPriceSystem> prices = keep_.KeepPrices();
    ASSERT_TRUE(prices);
    // Key 6 is the number of rows, and its fractions line up with them: 0.2 of 1000 gold is 200,
    // 0.2 of 500 cash is 100. The packaged entry has to go before the new one takes its key.
    prices->LevelUpradeTree->Remove(6);
    prices->LevelUpradeTree->Add(6, NewList<float>({0.0f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f}));
    Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::GetGameConfig();
    // The tests need two distinct materials, and the size check must come before the indexing
    // below.
    ASSERT_TRUE(config->Materials && config->Materials->size() >= 2);
    a_ = (*config->Materials)[0]->Id;
    b_ = (*config->Materials)[1]->Id;
  }
  void TearDown() override { Network::SetInternetReachability(reachability_); }

  // The supporter owned at `level`, the backpack holding exactly `held` (id, amount).
  void Own(int32_t level, const std::vector<std::pair<int32_t, int32_t>>& held) {
    // The account the screen is served and the one in the local database get the same contents, so
    // an offline purchase and the screen start from equal balances.
    for (auto* a : {Cached().Get(), C_LocalDatabaseManager::NeedAccount().Get()}) {
      a->AccountInfo->Gold = 100000;
      a->AccountInfo->Cash = 100000;
      if (!a->SupporterInfos) a->SupporterInfos = NewList<Ref<CM::SupporterInfo>>();
      // Dropping the old record first makes repeated calls replace the level. After Own(0) and
      // Own(5) a leftover record would come first, and Level() would still return 0.
      std::erase_if(*a->SupporterInfos, [&](const Ref<CM::SupporterInfo>& s) { return s && s->Id == id_; });
      a->SupporterInfos->push_back(New<CM::SupporterInfo>(id_, level, 0.0f, DateTime::UtcNow().AddDays(-1)));
    }
    for (auto* b :
         {d.Router().SocketI->GetBackpackItems->Call()->Data.Get(), C_LocalDatabaseManager::NeedBackpack().Get()}) {
      // A new list discards whatever the backpack held before; an empty `held` gives an empty
      // list, not a null one.
      b->MaterialInfos = NewList<Ref<CM::MaterialInfo>>();
      for (auto [id, amount] : held) b->MaterialInfos->push_back(New<CM::MaterialInfo>(id, amount));
    }
    C_LocalDatabaseManager::SaveBackpackData();  // a material purchase reads the backpack's file
  }
  // Sets the materials for row 1, the step from level 0 to 1, so it matters to a supporter owned
  // at level 0.
  void Needs(const std::vector<std::pair<int32_t, int32_t>>& needs) {
    auto items = NewList<Ref<CM::RewardItem>>();
    for (auto [id, amount] : needs)
      items->push_back(New<CM::RewardItem>(CE::RewardType::Material, id, amount, amount, amount));
    (*supporter_->UpgradeInfos)[1]->UpgradeInfo->ItemRequires = items;
  }
  Account Cached() { return d.Router().SocketI->GetAccount->Call()->Data; }
  // Returns the stored level; -1 marks a missing record, which can't be confused with the valid
  // level 0.
  int32_t Level() {
    for (const Ref<CM::SupporterInfo>& s : *Cached()->SupporterInfos)
      if (s->Id == id_) return s->Level;
    return -1;
  }
  // Returns null when the layer didn't open, after recording the failure with the layer stack.
  // ASSERT can't be used in a function that returns a value, so callers assert the result
  // themselves.
  Ref<C_LArsenalSupporterUpgrade> Open() {
    d.Command("ShowArsenalSupporterUpgradeWithID", id_);
    d.Settle();
    Ref<E_LArsenalSupporterUpgrade> layer = d.Layer<E_LArsenalSupporterUpgrade>();
    EXPECT_TRUE(layer && layer->C_LArsenalSupporterUpgrade) << ::testing::PrintToString(d.StackNames());
    return layer ? layer->C_LArsenalSupporterUpgrade : nullptr;
  }
  static std::string TextOf(const Ref<Text>& t) { return t->GetText().ValueOr(""); }
  static bool Shown(const Ref<Button>& b) { return b->GetGameObject()->ActiveSelf(); }

  // Members are initialised in declaration order, so this reads the reachability before the driver
  // exists and before SetUp boots the menus. TearDown puts that value back.
  NetworkReachability reachability_ = Network::InternetReachability();
  MenuDriver d{Packaged()};
  ConfigKeeper keep_;
  int32_t id_ = 0, a_ = 0, b_ = 0;
  Ref<CM::Supporter> supporter_;
};

TEST_F(SupporterUpgradeScreen, AStepShortOfMaterialsBuysExactlyTheMissingAndIsAskedAgain) {
  Needs({{a_, 3}, {b_, 2}});
  // Each row five points of damage more than the row before.
  for (int32_t i = 0; i < 6; ++i) {
    auto attribute = New<CM::SupporterAttribute>();
    attribute->Damage = 20 + 5 * i;
    (*supporter_->UpgradeInfos)[static_cast<size_t>(i)]->SupporterAttribute = attribute;
  }
  // One of three a_ is held and both b_, so the step lacks exactly two a_.
  Own(0, {{a_, 1}, {b_, 2}});
  Ref<C_LArsenalSupporterUpgrade> screen = Open();
  ASSERT_TRUE(screen);
  // The screen's own bars show the level held with the next level's gain, beside the preview.
  EXPECT_FLOAT_EQ(screen->damage.CurrentValue(), 20);
  // Level 0 reads 20 from row 0 and row 1 holds 25, which gives the +5.
  EXPECT_NE(TextOf(screen->damage.currentValue).find("+5"), std::string::npos) << TextOf(screen->damage.currentValue);
  EXPECT_FLOAT_EQ(screen->iconRender->GetTransform()->LocalPosition().x, -335);
  EXPECT_TRUE(screen->renderTexture && screen->renderTexture->IsCreated());
  EXPECT_EQ(TextOf(screen->materialAmountTxts[0]), "1/3");
  // Red and white share a full red channel, so the green one tells them apart.
  EXPECT_EQ(screen->materialAmountTxts[0]->color.g, 0.0f) << "short: red";
  EXPECT_EQ(TextOf(screen->materialAmountTxts[1]), "2/2");
  EXPECT_EQ(screen->materialAmountTxts[1]->color.g, 1.0f) << "exactly enough: white";
  EXPECT_TRUE(screen->lockObjs[2]->ActiveSelf()) << "a slot past the entries is locked";
  EXPECT_EQ(TextOf(screen->currentLevelTxt), "Lv  <color=#F8AE00>0/5</color>");
  // The map lists shortfalls alone: a_ is 3 - 1 = 2, while b_, at 2 - 2 = 0, has no entry.
  ASSERT_EQ(screen->materialNeed->Count(), 1);
  EXPECT_EQ(*screen->materialNeed->Find(a_), 2);

  // The recording must exist before the tap, or the popup message would go by unseen.
  Recording confirm(Message(SetOf(screen->SocketO), "ShowPopupConfirmWithActionValue"));
  screen->cashButton->onClick.Invoke();
  d.Settle();
  ASSERT_EQ(confirm.Calls().size(), 1u);
  EXPECT_EQ(confirm.Calls()[0][0], std::to_string(static_cast<int>(PopupConfirmEnum::MoreMaterial)));
  EXPECT_EQ(Level(), 0);

  // Gold and price are read before the confirmation, since the purchase lowers the gold the later
  // check compares with.
  const int32_t gold = Cached()->AccountInfo->Gold;
  const int32_t price =
      ConfigDataHelper::GetMaterialById(a_)->GetGoldUpgradeItemWithLevel(Cached()->AccountInfo->Level);
  // A quick OK, within the tap guard of the cash tap that asked: the step is still asked again.
  ConfirmMissingMaterials(d, a_, 2);
  d.Settle();
  // The step itself is paid in cash, so the whole drop in gold comes from the materials.
  EXPECT_EQ(Cached()->AccountInfo->Gold, gold - 2 * price) << "exactly the two missing";
  EXPECT_EQ(Level(), 1) << "the cash step went through with the bought materials";
  EXPECT_EQ(Cached()->AccountInfo->Cash, 100000 - 100);
  EXPECT_TRUE(screen->effectUpgrade->ActiveSelf());
  EXPECT_EQ(TextOf(screen->LevelValueTxt), "1") << "reloaded from the account";
}

TEST_F(SupporterUpgradeScreen, TheLastLevelOffersNothingAndBackFollowsAMaterialTap) {
  (*supporter_->UpgradeInfos)[1]->UpgradeInfo->GoldOnly = true;
  Own(0, {});
  Ref<C_LArsenalSupporterUpgrade> screen = Open();
  ASSERT_TRUE(screen);
  EXPECT_TRUE(Shown(screen->goldButton));
  EXPECT_FALSE(Shown(screen->cashButton)) << "a gold-only step";

  // The screen is still open on level 0 when the records change underneath it; setting the same id
  // again makes it load level 5.
  Own(5, {});
  screen->SetSupporterId(id_);
  EXPECT_TRUE(screen->maxButton->ActiveSelf());
  EXPECT_FALSE(Shown(screen->goldButton));
  EXPECT_FALSE(Shown(screen->cashButton));
  EXPECT_FALSE(screen->currentLevelTxt->GetGameObject()->ActiveSelf());
  EXPECT_EQ(TextOf(screen->nextLevelTxt), "Lv 5");
  // No step follows level 5, so there are no entries and even the first slot is locked.
  for (size_t i = 0; i < C_LArsenalSupporterUpgrade::kSlots; ++i) EXPECT_TRUE(screen->lockObjs[i]->ActiveSelf());

  Recording tab(Message(SetOf(screen->SocketO), "ShowArsenalWithTab"));
  screen->materialBtns[0]->onClick.Invoke();
  screen->OnBack();
  const auto calls = tab.Calls();
  // The material tap sends the first message and OnBack the second. The second carries the
  // supporter's id and tab, so back returns to this supporter and not to the materials.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1],
            (std::vector<std::string>{std::to_string(id_), std::to_string(static_cast<int>(ArsenalTab::Supporter))}));
  d.Settle();
  EXPECT_FALSE(d.Layer<E_LArsenalSupporterUpgrade>());
}

}  // namespace
}  // namespace meta_test
