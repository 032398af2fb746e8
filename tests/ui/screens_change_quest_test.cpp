// The change-quest popup through the router on the booted menus: the decision between a free
// change, a change for a video and none left, from the account's change count and the configured
// rules, and what its action button does in each case.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "config/gen/Records.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Scene.h"
#include "services/ApiEnvelopes.h"
#include "services/app/AdmobManager.h"
#include "tests/ui/MenuFixture.h"
#include "ui/screens/quests/PopupChangeQuest.h"
#include "ui/texts/InGameContent.h"
#include "ui/texts/PopupContent.h"

namespace ui_test {
namespace {

namespace CM = Korvane::ConfigData::Models;
using Condition = Korvane::ConfigData::Enums::ChangeQuestCondition;
using VelmorFW::EventDriven::Bind;

struct Rewarded {
  int count = 0;
  void On() { ++count; }
};

class ChangeQuest : public ::testing::Test {
 protected:
  void SetUp() override {
    d.Boot();
    d.Settle();
    d.Command("HideAllLayer");
    d.Stack().SetLastLayer(Str(""));
    ads = GameObject::Create("AdmobManager")->AddComponent<AdmobManager>();
    ads->service = std::make_shared<ScriptedAdService>();
    d.engine().Step();
    quests = ConfigDataHelper::GetQuestConfig();
    ASSERT_TRUE(quests);
    kept = quests->ChangeQuestInfos;
  }
  void TearDown() override {
    if (quests) quests->ChangeQuestInfos = kept;
  }

  void Rules(std::vector<std::pair<int32_t, Condition>> rules) {
    auto list = NewList<Ref<CM::ChangeQuestInfo>>();
    for (auto [number, condition] : rules) list->push_back(New<CM::ChangeQuestInfo>(number, condition));
    quests->ChangeQuestInfos = list;
  }
  Ref<C_LPopupChangeQuest> Open(int32_t changes) {
    d.Command("HideAllLayer");
    d.Stack().SetLastLayer(Str(""));
    auto account = d.Router().SocketI->GetAccount->Call();
    EXPECT_TRUE(account && account->Data && account->Data->AccountInfo);
    if (account && account->Data && account->Data->AccountInfo)
      account->Data->AccountInfo->NumberOfTimesChangedQuest = changes;
    d.Command("ShowPopupChangeQuest");
    d.engine().Step();
    d.engine().Step();
    Ref<E_LPopupChangeQuest> e = d.Layer<E_LPopupChangeQuest>();
    EXPECT_TRUE(e && e->C_LPopupChangeQuest);
    return e ? e->C_LPopupChangeQuest : Ref<C_LPopupChangeQuest>();
  }
  static std::string Shown(const Ref<Text>& t) { return t->GetText().ValueOr(""); }

  MenuDriver d{Packaged()};
  Ref<AdmobManager> ads;
  Ref<CM::QuestConfig> quests;
  List<Ref<CM::ChangeQuestInfo>> kept;
};

TEST_F(ChangeQuest, TheNextChangeIsFreeForAVideoOrNotAllowed) {
  using Mode = PopupChangeQuestEnum;
  struct Case {
    std::vector<std::pair<int32_t, Condition>> rules;
    int32_t changes;
    Mode mode;
    std::string action, content;
  };
  const std::vector<std::pair<int32_t, Condition>> usual = {
      {1, Condition::Free}, {2, Condition::ViewAds}, {3, Condition::ViewAds}};
  const std::string loading = ButtonContent::Loading().ValueOr(""), change = PopupContent::ChangeQuest().ValueOr("");
  const std::string back = ButtonContent::Back().ValueOr(""), none = PopupContent::OutOfReroll().ValueOr("");
  const Case cases[] = {
      {usual, 0, Mode::Free, ButtonContent::Continue().ValueOr(""), PopupContent::ChangeQuestFree().ValueOr("")},
      {usual, 1, Mode::Have, loading, change},
      {usual, 2, Mode::Have, loading, change},
      {usual, 3, Mode::Full, back, none},
      // No rule numbered 1: nothing is found for the first change.
      {{{2, Condition::Free}, {3, Condition::ViewAds}}, 0, Mode::Full, back, none},
      // A condition the popup does not know keeps the template's texts.
      {{{1, static_cast<Condition>(7)}}, 0, Mode::Full, "", ""},
      {{}, 0, Mode::Full, back, none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rules.size()) + " rules, " + std::to_string(c.changes) + " changes");
    Rules(c.rules);
    Ref<C_LPopupChangeQuest> p = Open(c.changes);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->PopupChangeQuestEnum, c.mode);
    EXPECT_EQ(Shown(p->txt_Action), c.action);
    EXPECT_EQ(Shown(p->txt_Content), c.content);
    EXPECT_EQ(p->obj_Loading->ActiveSelf(), c.mode == Mode::Have);
  }
}

// The action button: a free change ends at once as a watched video (the quest screen then sends
// it) and leaves the popup open for that screen to close; with no change left it closes the popup.
TEST_F(ChangeQuest, TheActionButtonOfEachMode) {
  auto rewarded = std::make_shared<Rewarded>();
  ads->OnVideoRewarded.AddListener(Bind<&Rewarded::On>(rewarded));
  Rules({{1, Condition::Free}});
  Ref<C_LPopupChangeQuest> p = Open(0);
  ASSERT_TRUE(p);
  ASSERT_TRUE(p->btn_Action->Press());
  d.engine().Step();
  EXPECT_EQ(rewarded->count, 1);
  EXPECT_TRUE(d.Layer<E_LPopupChangeQuest>());

  p = Open(1);
  ASSERT_TRUE(p);
  ASSERT_TRUE(p->btn_Action->Press());
  d.engine().Step();
  EXPECT_EQ(rewarded->count, 1);
  EXPECT_FALSE(d.Layer<E_LPopupChangeQuest>());
  ads->OnVideoRewarded.RemoveListener(Bind<&Rewarded::On>(rewarded));
}

}  // namespace
}  // namespace ui_test
