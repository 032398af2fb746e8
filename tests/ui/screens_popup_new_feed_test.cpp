// The news-feed popup opened through the router with a list of weapons: pages in order, the
// "don't show again" choice kept per weapon, the buy button into the arsenal, owned weapons passed
// over, and the popup closing after its last page.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "config/gen/Records.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "tests/ui/MenuFixture.h"
#include "ui/screens/popups/PopupNewFeed.h"

namespace ui_test {
namespace {

class NewFeed : public ::testing::Test {
 protected:
  void SetUp() override {
    d.Boot();
    d.Settle();
    auto account = d.Router().SocketI->GetAccount->Call();
    ASSERT_TRUE(account && account->Data);
    List<Ref<services_detail::CM::Weapon>> all = ConfigDataHelper::GetAllWeapon();
    ASSERT_TRUE(all);
    for (const auto& w : *all) {
      if (!w) continue;
      const bool have = account->Data->WeaponInfos &&
                        std::any_of(account->Data->WeaponInfos->begin(), account->Data->WeaponInfos->end(),
                                    [&](const auto& i) { return i && i->WeaponID == w->Id; });
      (have ? owned : unowned).push_back(w->Id);
    }
    ASSERT_GE(unowned.size(), 3u);
    for (int32_t id : unowned) Config::SetBool(C_LPopupNewFeed::Key(id), false);
  }
  Ref<C_LPopupNewFeed> Open(std::vector<int32_t> ids) {
    List<int32_t> list = NewList<int32_t>();
    list->assign(ids.begin(), ids.end());
    d.Command("ShowPopupNewFeed", list);
    d.Settle();
    Ref<E_LPopupNewFeed> layer = d.Layer<E_LPopupNewFeed>();
    return layer ? layer->GetGameObject()->GetComponent<C_LPopupNewFeed>() : nullptr;
  }

  MenuDriver d{Packaged()};
  std::vector<int32_t> owned, unowned;
};

TEST_F(NewFeed, TheToggleKeepsAWeaponAwayAndBuyingOpensTheArsenalWithoutStoringIt) {
  EXPECT_EQ(C_LPopupNewFeed::Key(7), "new_feed7");
  Recording arsenal(Message(SetOf(d.Router().SocketO), "ShowArsenalWithTab"));
  const int32_t a = unowned[0], b = unowned[1], c = unowned[2];
  Ref<C_LPopupNewFeed> popup = Open({a, b, c});
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->currentDataIndex, 0);
  // Close with the toggle on: the first weapon is put away, the second page shows.
  popup->tgl_Again->SetIsOnWithoutNotify(true);
  ASSERT_TRUE(d.Press("layer:E_LPopupNewFeed/Content/btn_Close"));
  EXPECT_TRUE(Config::GetBool(C_LPopupNewFeed::Key(a), false));
  EXPECT_EQ(popup->currentDataIndex, 1);
  // Buying opens the arsenal at the weapon and stores nothing, even with the toggle on.
  ASSERT_TRUE(d.Press("layer:E_LPopupNewFeed/Content/btn_Buy"));
  ASSERT_EQ(arsenal.Calls().size(), 1u);
  EXPECT_EQ(arsenal.Calls()[0][0], std::to_string(b));
  EXPECT_FALSE(Config::GetBool(C_LPopupNewFeed::Key(b), false));
  // OK on the last page closes the popup.
  popup->tgl_Again->SetIsOnWithoutNotify(false);
  ASSERT_TRUE(d.Press("layer:E_LPopupNewFeed/Content/btn_Ok"));
  d.Settle();
  EXPECT_FALSE(d.Layer<E_LPopupNewFeed>());
  EXPECT_FALSE(Config::GetBool(C_LPopupNewFeed::Key(c), false));

  // A later opening passes over the weapon put away.
  popup = Open({a, b});
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->currentDataIndex, 1);
  d.Command("HidePopupNewFeed");
  d.Settle();
}

TEST_F(NewFeed, APopupWithNothingToShowClosesAtOnce) {
  struct Case {
    const char* what;
    std::vector<int32_t> ids;
  };
  std::vector<Case> cases = {{"an empty list", {}}};
  Config::SetBool(C_LPopupNewFeed::Key(unowned[0]), true);
  Config::SetBool(C_LPopupNewFeed::Key(unowned[1]), true);
  cases.push_back({"every weapon put away", {unowned[0], unowned[1]}});
  if (!owned.empty()) cases.push_back({"only weapons the account owns", {owned[0]}});
  for (const Case& c : cases) {
    Open(c.ids);
    EXPECT_FALSE(d.Layer<E_LPopupNewFeed>()) << c.what;
  }
  // An owned weapon is passed over for the next one.
  if (!owned.empty()) {
    Ref<C_LPopupNewFeed> popup = Open({owned[0], unowned[2]});
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->currentDataIndex, 1);
  }
}

}  // namespace
}  // namespace ui_test
