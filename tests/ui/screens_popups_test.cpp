// The popups whose Show does more than the common route procedure: the OK-setting popup's texts
// and delayed lines, the player-row popup taking a second row, the chest-reward popup raised
// instead of opened twice, and the feature popup's close action. Driven through the router's
// commands on the booted menus and pressed through the toolkit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "config/gen/arsenal.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Scene.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "services/data/DataManagerSockets.h"
#include "tests/ui/MenuFixture.h"
#include "ui/headless/LayoutCheck.h"
#include "ui/screens/popups/Feature.h"
#include "ui/screens/popups/PopupChestReward.h"
#include "ui/screens/popups/PopupOkSetting.h"
#include "ui/texts/PopupContent.h"

namespace ui_test {
namespace {

using VelmorFW::EventDriven::Bind;
namespace CM = services_detail::CM;

// Records the order in which the popups' actions ran. The tests compare the whole list, so an
// action that ran twice, or the wrong one of the pair, fails as surely as one that never ran.
struct Log {
  std::vector<std::string> ran;
  void Ok() { ran.push_back("ok"); }
  void Cancel() { ran.push_back("cancel"); }
};

// Booted menus with the layers hidden, so that what Count and Top report comes from the popups a
// test opens itself. The log is shared because the bound actions are handed the same object the
// test reads afterwards.
class Popups : public ::testing::Test {
 protected:
  void SetUp() override {
    d.Boot();
    d.Command("HideAllLayer");
    // The remembered last layer is emptied as well as the stack, so a test does not start with a
    // layer name left from the boot.
    d.Stack().SetLastLayer(Str(""));
  }

  // How many times a layer is on the stack: 0 once closed, 1 while open, 2 if a second Show had
  // opened it again instead of reusing it. That is why tests use this and not just a look at the
  // top.
  size_t Count(const std::string& layer) {
    size_t n = 0;
    for (const std::string& name : d.StackNames()) n += name == layer;
    return n;
  }

  // The heading's anchor is fixed and the lines' anchor varies. The stray spaces around the texts
  // are deliberate: the tests expect "  Mission locked " to be shown as "Mission locked". Two
  // lines are given although the popup has places Line0 to Line3, which leaves two to be hidden.
  Ref<PopupOkeSettingData> Request(TextAnchor lines, Str popupTitle) {
    return New<PopupOkeSettingData>(TextAnchor::MiddleCenter, lines, Str("  Mission locked "),
                                    NewArray<Str>({Str(" first line "), Str("second")}), Bind<&Log::Ok>(log),
                                    Bind<&Log::Cancel>(log), popupTitle);
  }

  // A chest's record of cash rewards of these amounts.
  static Ref<ChestReward> CashChest(std::initializer_list<int32_t> amounts) {
    Ref<ChestReward> reward = New<ChestReward>();
    reward->rewards = NewList<Ref<CM::RewardItem>>();
    for (int32_t amount : amounts) {
      Ref<CM::RewardItem> cash = New<CM::RewardItem>();
      cash->RewardType = services_detail::CE::RewardType::Currency;
      cash->ItemId = 2;
      cash->Quantity = amount;
      reward->rewards->push_back(cash);
    }
    return reward;
  }

  // The path has to name an existing object, as the result of Find is used directly.
  float Width(const std::string& path) { return RectTransform::Of(d.Find(path)->GetTransform().Get())->Width(); }
  float Height(const std::string& path) { return RectTransform::Of(d.Find(path)->GetTransform().Get())->Height(); }

  MenuDriver d{Packaged()};
  std::shared_ptr<Log> log = std::make_shared<Log>();
};

TEST_F(Popups, TheOkSettingPopupFillsItsLinesAfterAFifthOfASecondAndClosesBeforeItsAction) {
  struct Row {
    TextAnchor anchor;
    bool asWideAsTheHeading;
  };
  // Left-aligned lines are resized to the heading's width and a fixed height; centred ones keep
  // the width they had in the template. One pass covers each case.
  for (Row row : {Row{TextAnchor::MiddleLeft, true}, Row{TextAnchor::UpperCenter, false}}) {
    SCOPED_TRACE(static_cast<int>(row.anchor));
    d.Command("ShowPopupOkWithAnchorAndAction", Request(row.anchor, Str(" Locked ")));
    const std::string at = "layer:E_LPopupOkSetting/";
    ASSERT_EQ(d.Top(), "E_LPopupOkSetting");
    // Measured before the delayed fill, since the fill is what may resize the lines. The centred
    // pass compares against this width afterwards.
    const float templateWidth = Width(at + "Line0");
    EXPECT_EQ(d.Text(at + "PopupTitle"), Str("Locked"));
    EXPECT_EQ(d.Text(at + "ContentTitle"), Str("Mission locked"));
    // Half of the 0.2 s delay: the lines are still blank, and even the unused Line3 is still
    // visible, because hiding it is part of the fill.
    d.Advance(0.1f);
    EXPECT_EQ(d.Text(at + "Line0"), Str(""));
    EXPECT_TRUE(d.Visible(at + "Line3"));
    // 0.1 + 0.15 = 0.25 s, just past the delay.
    d.Advance(0.15f);
    EXPECT_EQ(d.Text(at + "Line0"), Str("first line"));
    EXPECT_EQ(d.Text(at + "Line1"), Str("second"));
    EXPECT_FALSE(d.Visible(at + "Line2"));
    EXPECT_FALSE(d.Visible(at + "Line3"));
    if (row.asWideAsTheHeading) {
      EXPECT_FLOAT_EQ(Width(at + "Line1"), Width(at + "ContentTitle"));
      EXPECT_FLOAT_EQ(Height(at + "Line1"), C_LPopupOkSetting::kLeftLineHeight);
    } else {
      EXPECT_FLOAT_EQ(Width(at + "Line1"), templateWidth);
    }

    ASSERT_TRUE(d.Press(at + "btn_Ok"));
    EXPECT_EQ(Count("E_LPopupOkSetting"), 0u);
    EXPECT_EQ(log->ran, std::vector<std::string>{"ok"});
    // The log lives across both passes; left uncleared, the second would find two "ok" entries
    // where one is expected.
    log->ran.clear();
    // Puts back the state SetUp left, as the next pass opens the same popup again.
    d.Stack().SetLastLayer(Str(""));
  }
}

TEST_F(Popups, AnOkSettingRequestWithoutATitleIsANotificationAndOneClosedEarlyIsNotFilled) {
  Ref<PopupOkeSettingData> data = Request(TextAnchor::MiddleLeft, Str());
  // The default title is already in the request before any popup is shown, so it comes from
  // building the data and not from the Show.
  EXPECT_EQ(data->popupTitle, PopupLabel::NOTIFICATION());
  d.Command("ShowPopupOkWithAnchorAndAction", data);
  // The layer's type is spelled with "Oke", while its name on the stack and in paths has "Ok".
  Ref<E_LPopupOkeSetting> layer = d.Layer<E_LPopupOkeSetting>();
  ASSERT_TRUE(layer);
  EXPECT_EQ(d.Text("layer:E_LPopupOkSetting/PopupTitle"), PopupLabel::NOTIFICATION());
  d.engine().Step();
  ASSERT_TRUE(d.Press("layer:E_LPopupOkSetting/btn_Close"));
  EXPECT_EQ(log->ran, std::vector<std::string>{"cancel"});
  // Runs well past the 0.2 s at which the lines would have been filled, so a fill still pending
  // for the closed popup would come due here.
  d.Advance(0.5f);
  EXPECT_EQ(Count("E_LPopupOkSetting"), 0u);
  // A null request opens nothing.
  d.Command("ShowPopupOkWithAnchorAndAction", Ref<PopupOkeSettingData>());
  EXPECT_EQ(Count("E_LPopupOkSetting"), 0u);
}

TEST_F(Popups, ASecondPlayerRowRetargetsTheOpenListButtonPopup) {
  Ref<CM::PlayerInfoLeaderboard> first = New<CM::PlayerInfoLeaderboard>();
  Ref<CM::PlayerInfoLeaderboard> second = New<CM::PlayerInfoLeaderboard>();
  d.Command("ShowPopupListButton", first, Vector3{1, 2, 0});
  Ref<E_LPopupListButton> layer = d.Layer<E_LPopupListButton>();
  ASSERT_TRUE(layer);
  // Taken before the second Show: an equal count afterwards means that retargeting the popup did
  // not subscribe it to the router a second time.
  const size_t links = d.Router().LinksOf(layer);
  d.Command("ShowPopupListButton", second, Vector3{5, 6, 0});
  EXPECT_EQ(Count("E_LPopupListButton"), 1u);
  EXPECT_EQ(d.Router().LinksOf(layer), links);
  EXPECT_EQ(layer->C_LPopupListButton->playerInfo, second);
}

TEST_F(Popups, AnOpenChestRewardPopupIsRaisedKeepsTheNextChestForLaterAndHearsTutorialStepsUntilClosed) {
  Ref<ChestReward> reward = New<ChestReward>();
  reward->content = Str("From the gold chest");
  reward->chestModel = Str("chest_gold");
  d.Command("ShowPopupChestReward", reward);
  Ref<E_LPopupChestReward_New> layer = d.Layer<E_LPopupChestReward_New>();
  ASSERT_TRUE(layer);
  Ref<C_LPopupChestReward_New> popup = layer->C_LPopupChestReward_New;
  EXPECT_EQ(popup->contentText->GetText().ValueOr(""), "From the gold chest");
  EXPECT_EQ(popup->chestModel.ValueOr(""), "chest_gold");

  // Something has to lie above the chest popup, or the later check that it is on top would hold
  // without its being raised.
  d.Command("ShowPopupOk", Str("above"));
  // Set up after the first Show, so the one call counted belongs to the second.
  Spy recreated(Message(SetOf(d.Router().SocketO), "LayerReCreate"));
  Ref<ChestReward> other = New<ChestReward>();
  other->chestModel = Str("chest_wood");
  d.Command("ShowPopupChestReward", other);
  EXPECT_EQ(recreated.Count(), 1);
  EXPECT_EQ(Count("E_LPopupChestReward_New"), 1u);
  EXPECT_EQ(d.Top(), "E_LPopupChestReward_New");
  EXPECT_EQ(popup->chestModel.ValueOr(""), "chest_gold") << "the open chest is not replaced";

  MessageHandle step = Message(SetOf(d.Router().SocketO), "TutEvent");
  // Listens on the popup's own socket while the step is sent on the router's, so a call heard here
  // was passed on by the popup's link.
  Spy heard(Message(SetOf(popup->SocketO), "TutEvent"));
  InvokeWithText(step, {"3"});
  EXPECT_EQ(heard.Count(), 1);
  // Closing shows the chest that waited in the same popup; closing again closes it.
  d.Command("HidePopupChestReward");
  ASSERT_EQ(Count("E_LPopupChestReward_New"), 1u);
  EXPECT_EQ(popup->chestModel.ValueOr(""), "chest_wood");
  d.Command("HidePopupChestReward");
  EXPECT_EQ(Count("E_LPopupChestReward_New"), 0u);
  // After the final close the link is gone: the count stays at 1 although the router's message was
  // sent again.
  InvokeWithText(step, {"4"});
  EXPECT_EQ(heard.Count(), 1);
}

// The rewards' summary is laid out while the chest opens: hidden, in reward order, one card every
// 0.2 s from 0.2 s on, so a popup closed at once has built none of it.
TEST_F(Popups, TheChestRewardSummaryIsLaidOutHiddenOneCardEveryFifthOfASecondWhileTheChestOpens) {
  Ref<ChestReward> reward = CashChest({10, 20, 30});
  d.Command("ShowPopupChestReward", reward);
  Ref<E_LPopupChestReward_New> layer = d.Layer<E_LPopupChestReward_New>();
  ASSERT_TRUE(layer);
  Ref<C_LPopupChestReward_New> popup = layer->C_LPopupChestReward_New;
  EXPECT_TRUE(popup->listCardInfo.empty());
  // Cards are due at 0.2, 0.4 and 0.6 s. The checks fall at 0.3, 0.5 and 0.9 s, between or after
  // those times, and so expect 1, 2 and 3 cards.
  d.Advance(0.3f);
  EXPECT_EQ(popup->listCardInfo.size(), 1u);
  d.Advance(0.2f);
  EXPECT_EQ(popup->listCardInfo.size(), 2u);
  d.Advance(0.4f);
  ASSERT_EQ(popup->listCardInfo.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(popup->listCardInfo[i]->reward->Quantity, 10 * static_cast<int32_t>(i + 1));
    EXPECT_FALSE(popup->listCardInfo[i]->GetGameObject()->ActiveSelf()) << "card " << i;
  }
  d.Advance(2.0f);
  EXPECT_EQ(popup->listCardInfo.size(), 3u) << "each reward has one summary card";
}

// A player who opens a chest sees each reward's large card, then the summary of all of them, each
// card's name and amount drawn inside it.
TEST_F(Popups, TheChestRewardPopupShowsEachRewardsCardThenTheSummaryLegibly) {
  Ref<ChestReward> reward = CashChest({150, 320});
  d.Command("ShowPopupChestReward", reward);
  Ref<E_LPopupChestReward_New> layer = d.Layer<E_LPopupChestReward_New>();
  ASSERT_TRUE(layer);
  const std::string at = "layer:E_LPopupChestReward_New/";
  // Checks the layout as it is at the moment of the call, so it is run again after each change of
  // card; an empty result means nothing was found.
  auto legible = [&] { return LayoutCheck::Run(*layer->GetGameObject(), "E_LPopupChestReward_New"); };
  // Long enough for the chest to open and the first large card to appear without a press.
  d.Advance(5.5f);
  Ref<C_LPopupChestReward_New> popup = layer->C_LPopupChestReward_New;
  ASSERT_TRUE(popup->shownCard);
  ASSERT_TRUE(d.Visible(at + "Cards/Card/Quantity"));
  EXPECT_EQ(d.Text(at + "Cards/Card/Quantity"), Str("150"));
  EXPECT_FALSE(d.Text(at + "Cards/Card/Name").IsNullOrEmpty());
  EXPECT_THAT(legible(), ::testing::IsEmpty());

  ASSERT_TRUE(d.Press(at + "nextCardBtn"));
  d.Advance(1.0f);
  EXPECT_EQ(popup->shownCard->quantityTxt->GetText(), Str("320"));
  EXPECT_TRUE(popup->shownCard->GetGameObject()->ActiveInHierarchy());
  EXPECT_THAT(legible(), ::testing::IsEmpty());

  // No reward is left after the second, so the same button now leads to the summary, whose cards
  // were built hidden and become active here.
  ASSERT_TRUE(d.Press(at + "nextCardBtn"));
  d.Advance(1.5f);
  ASSERT_EQ(popup->listCardInfo.size(), 2u);
  for (const Ref<ChestCard_Info>& card : popup->listCardInfo) {
    EXPECT_TRUE(card->GetGameObject()->ActiveInHierarchy());
    EXPECT_GT(RectTransform::Of(card->quantityTxt->GetTransform().Get())->Width(), 0.0f);
  }
  EXPECT_THAT(legible(), ::testing::IsEmpty());
}

// An accessory's card shows the badge of its own quality (1 common to 4 legendary) and one star per
// level.
TEST_F(Popups, AnAccessorysCardShowsTheBadgeOfItsQualityAndAStarPerLevel) {
  struct Case {
    int32_t quality, level;
    int32_t badge;
  };
  // The badge is a child's index, one less than the quality: quality 3 lights child 2. Level 0
  // lights no star, level 2 the stars 0 and 1.
  for (const Case& c : {Case{1, 0, 0}, Case{3, 2, 2}, Case{4, 5, 3}}) {
    SCOPED_TRACE(c.quality);
    Ref<ChestReward> reward = New<ChestReward>();
    Ref<CM::RewardItem> accessory = New<CM::RewardItem>();
    accessory->RewardType = services_detail::CE::RewardType::Accessory;
    accessory->ItemId = 403;
    accessory->Quantity = 1;
    accessory->Quality = c.quality;
    accessory->Level = c.level;
    reward->rewards = NewList<Ref<CM::RewardItem>>({accessory});
    d.Command("ShowPopupChestReward", reward);
    Ref<E_LPopupChestReward_New> layer = d.Layer<E_LPopupChestReward_New>();
    ASSERT_TRUE(layer);
    d.Advance(5.5f);
    Ref<ChestCard_Info> card = layer->C_LPopupChestReward_New->shownCard;
    ASSERT_TRUE(card && card->qualityIconGroup);
    const Ref<Transform> badges = card->qualityIconGroup->GetTransform();
    // Every badge is checked, not just the expected one, so a second badge left on would fail.
    for (int32_t i = 0; i < badges->ChildCount(); ++i)
      EXPECT_EQ(badges->GetChild(i)->GetGameObject()->ActiveSelf(), i == c.badge) << "badge " << i;
    for (size_t i = 0; i < card->stars.size(); ++i)
      EXPECT_EQ(card->stars[i]->ActiveSelf(), static_cast<int32_t>(i) < c.level) << "star " << i;
    // Needed between passes: a chest shown while the popup is open waits its turn, and the next
    // case would still see this one's card.
    d.Command("HidePopupChestReward");
  }
}

// A card shows its reward's picture: a weapon's at the weapon size of the large card and of the
// summary's; a ticket its model in the picture's stead.
TEST_F(Popups, ARewardCardShowsItsPictureSizedForItsCardAndATicketItsModel) {
  Ref<CM::Ticket> ticket = ConfigDataHelper::GetTicketById(1);
  ASSERT_TRUE(ticket);
  const std::string model = "Ticket/" + ticket->Model.ValueOr("");
  // Registers a plain model only where none exists, so a template already there is kept.
  if (!Templates::Contains(model)) Templates::Register(model, [] { return RectTransform::Create("TicketModel"); });
  Ref<ChestReward> reward = New<ChestReward>();
  reward->rewards = NewList<Ref<CM::RewardItem>>();
  // The order matters: the weapon is the first large card and summary card 0, the ticket the
  // second and card 1.
  for (auto [type, id] : {std::pair{services_detail::CE::RewardType::Weapon, 26},
                          std::pair{services_detail::CE::RewardType::Ticket, 1}}) {
    Ref<CM::RewardItem> r = New<CM::RewardItem>();
    r->RewardType = type;
    r->ItemId = id;
    r->Quantity = 1;
    reward->rewards->push_back(r);
  }
  d.Command("ShowPopupChestReward", reward);
  Ref<E_LPopupChestReward_New> layer = d.Layer<E_LPopupChestReward_New>();
  ASSERT_TRUE(layer);
  Ref<C_LPopupChestReward_New> popup = layer->C_LPopupChestReward_New;
  const auto size = [](const Ref<ChestCard_Info>& card) {
    return RectTransform::Of(card->iconImg->GetTransform().Get())->SizeDelta();
  };
  d.Advance(5.5f);
  ASSERT_TRUE(popup->shownCard && popup->shownCard->iconImg);
  EXPECT_TRUE(popup->shownCard->iconImg->Enabled());
  EXPECT_EQ(size(popup->shownCard), (Vector2{305.82f, 152.9f}));
  ASSERT_TRUE(d.Press("layer:E_LPopupChestReward_New/nextCardBtn"));
  d.Advance(1.0f);
  EXPECT_FALSE(popup->shownCard->iconImg->Enabled()) << "a ticket shows its model";
  // The picture is switched off and exactly one model hangs in its place.
  EXPECT_EQ(popup->shownCard->ticketParent->ChildCount(), 1);
  ASSERT_TRUE(d.Press("layer:E_LPopupChestReward_New/nextCardBtn"));
  d.Advance(1.5f);
  ASSERT_EQ(popup->listCardInfo.size(), 2u);
  EXPECT_EQ(size(popup->listCardInfo[0]), (Vector2{134.53f, 67.27f}));
  EXPECT_EQ(popup->listCardInfo[1]->ticketParent->ChildCount(), 1);
  EXPECT_THAT(LayoutCheck::Run(*layer->GetGameObject(), "E_LPopupChestReward_New"), ::testing::IsEmpty());
}

TEST_F(Popups, TheFeaturePopupRunsTheActionItWasOpenedWithWhenClosed) {
  d.Command("ShowPopupFeatureWithAction", int32_t{3}, Action(Bind<&Log::Ok>(log)));
  ASSERT_EQ(d.Top(), "E_LFeature");
  Ref<E_LFeature> layer = d.Layer<E_LFeature>();
  ASSERT_TRUE(layer);
  d.engine().Step();
  // The path is built from the button's own object name, so the test does not depend on what it is
  // called.
  ASSERT_TRUE(d.Press("layer:E_LFeature/" + layer->C_LFeature->closeBtn->GetGameObject()->Name()));
  EXPECT_EQ(Count("E_LFeature"), 0u);
  EXPECT_EQ(log->ran, std::vector<std::string>{"ok"});
}

}  // namespace
}  // namespace ui_test
